#pragma once
// The credits: 186 lines scroll up the screen in 250 s to their own music,
// under the logo that holds still for 4 s and then rises with them. The end
// of the scroll, the skip button, the back gate and the phone's back button
// leave: into the main menu, or back to the game room when the credits were
// opened over a story that is not over yet.
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_credits : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_credits/mod_credits";
  static constexpr std::string_view kRoom = "rm_credits";
  static constexpr std::string_view kTexts = "obj_credits_crop_texts";
  static constexpr std::string_view kLogo = "spr_credits_logo_flower";
  static constexpr std::string_view kBadge = "spr_credits_logo_flower_qz";
  static constexpr std::string_view kBackFocus = "grm_credits_back_focus";
  static constexpr std::string_view kBackFx = "grm_credits_back_fx";
  static constexpr std::string_view kBackFx2 = "grm_credits_back_fx_2";
  static constexpr std::string_view kBackFxClose = "grm_credits_back_fx_close";
  static constexpr std::string_view kSkip = "obj_int_credits_skip";
  static constexpr std::string_view kSkipFocus = "spr_int_credits_skip_focus";
  static constexpr std::string_view kMusic = "assets/levels/common/audio/aud_credits_mus";
  static constexpr std::string_view kFont = "assets/fonts/amarante_regular";
  static constexpr int kLines = 186;
  static constexpr double kLineX = 504;
  static constexpr double kFontSize = 24;
  static constexpr double kLineStep = 36;
  static constexpr double kTextsY = 710;
  static constexpr double kLogoY = 344;
  static constexpr double kRunTime = 250;

  explicit rm_credits(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

  void Exit();
  void ExitEnter();
  void ExitLeave();
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();
  void MouseEnter(std::string_view sender);
  void MouseLeave(std::string_view sender);
  void WideScreenUpdate();

  // The y of line i (1 to 186) inside the scrolling container.
  static double LineY(int i);
  static std::string LineName(int i) { return "txt_credits_" + std::to_string(i) + "_text"; }

  bool credits_loaded = false;

 private:
  void PlaceLines();
  void ResetPositions();

  bool interface_input_ = true;  // the interface's input when the credits came up
};

}  // namespace game
