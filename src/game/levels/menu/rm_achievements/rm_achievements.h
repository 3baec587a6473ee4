#pragma once
// The achievements room, in the menu chapter and over a chapter.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_achievements : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_achievements/mod_achievements";
  explicit rm_achievements(plat::Platform& p);
  void Init() override;

  // True while the room is shown; the extras room reads and clears it.
  bool in_rm_acievements = false;
  // Set by the flower counter before it enters the room.
  bool from_int_bonus = false;
};

}  // namespace game
