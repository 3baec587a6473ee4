#pragma once
// The more-games screen: eight game pictures, each a link to a web page,
// that grow a little while the pointer rests on them; a badge and a back
// button to the main menu.
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_moregames : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_moregames/mod_moregames";
  static constexpr std::string_view kBadge = "spr_moregames_qz";
  static constexpr std::string_view kExitFocus = "spr_moregames_exit_focus";
  static constexpr int kImages = 8;
  static constexpr int kCaptions = 7;
  static constexpr double kMaxScale = 1.1;
  // The whole way from scale 1 to kMaxScale.
  static constexpr double kGrowTime = 0.3;

  static std::string ImageName(int n) { return "spr_moregames_kelvo_" + std::to_string(n); }
  // The string key of picture n's address on this platform.
  std::string LinkKey(int n) const;

  explicit rm_moregames(plat::Platform& p);
  void Init() override;
  void PreOpen() override;

  void ClickImage(int n);
  void MEnterImage(int n);
  void MLeaveImage(int n);
  void MouseEnterBack();
  void MouseLeaveBack();
  void Exit();
};

}  // namespace game
