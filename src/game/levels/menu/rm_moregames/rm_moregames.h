#pragma once
// The more-games screen.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_moregames : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_moregames/mod_moregames";
  explicit rm_moregames(plat::Platform& p);
  void Init() override;
};

}  // namespace game
