#pragma once
// The main menu.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_menu : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_menu/mod_menu";
  explicit rm_menu(plat::Platform& p);
  void Init() override;

  // The main theme was started in this run of the menu chapter (the extras
  // room clears it when it stops the theme).
  bool playing_main_theme = false;
  // The gear submenu is open.
  bool sub_menu_active = false;
};

}  // namespace game
