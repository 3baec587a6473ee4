#pragma once
// The end room: a closing room that chapter 3 loads.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_endroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_endroom/mod_endroom";
  explicit rm_endroom(plat::Platform& p);
  void Init() override;
};

}  // namespace game
