#pragma once
// The collectables room, in the menu chapter and over a chapter.
#include <string_view>
#include <vector>

#include "game/module_base.h"

namespace game {

class rm_collectable : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_collectable/mod_collectable";
  explicit rm_collectable(plat::Platform& p);
  void Init() override;

  // One entry per collectable 1..12: 1 taken, 0 not.
  std::vector<int> rm_collectable_state;
};

}  // namespace game
