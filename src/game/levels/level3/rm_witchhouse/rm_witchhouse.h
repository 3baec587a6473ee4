#pragma once
// The witch's house, chapter 3's start room.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_witchhouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_witchhouse/mod_witchhouse";
  static constexpr std::string_view kRoom = "rm_witchhouse";
  explicit rm_witchhouse(plat::Platform& p);
  void Init() override;
};

}  // namespace game
