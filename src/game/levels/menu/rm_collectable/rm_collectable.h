#pragma once
// The collectables room, in the menu chapter and over a chapter.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_collectable : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_collectable/mod_collectable";
  explicit rm_collectable(plat::Platform& p);
  void Init() override;
};

}  // namespace game
