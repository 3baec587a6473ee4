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
};

}  // namespace game
