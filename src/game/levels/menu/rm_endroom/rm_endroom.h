#pragma once
// The end room: a closing room that chapter 3 loads. While it is up the game
// widgets are gone and take no input; its back button restarts the menu
// chapter into the main menu.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_endroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_endroom/mod_endroom";
  static constexpr std::string_view kExitFocus = "spr_endroom_exit_focus";
  static constexpr std::string_view kInventory = "int_inventory";

  explicit rm_endroom(plat::Platform& p);
  void Init() override;
  void PreOpen() override;
  void PreClose() override;

  void Exit();
  void MouseEnterBack();
  void MouseLeaveBack();

 private:
  void SetWidgets(bool on);
};

}  // namespace game
