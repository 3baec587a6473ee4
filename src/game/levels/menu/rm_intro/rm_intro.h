#pragma once
// The intro screen: two logos, then the intro video, then the main menu.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_intro : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_intro/mod_intro";
  explicit rm_intro(plat::Platform& p);
  void Init() override;
};

}  // namespace game
