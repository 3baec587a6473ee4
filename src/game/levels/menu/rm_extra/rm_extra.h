#pragma once
// The extras room: bonus chapter, screensaver, wallpapers, concept art, music and the replays of single scenes.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_extra : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_extra/mod_extra";
  explicit rm_extra(plat::Platform& p);
  void Init() override;

  // Whole minutes of the running replay.
  int count_timer = 0;
};

}  // namespace game
