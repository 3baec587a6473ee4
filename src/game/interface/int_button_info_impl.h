#pragma once
// The game's minigame info button skin `int_button_info_impl`
// ("assets/interface/int_button_info_impl"): slides in from beyond the right
// edge while a minigame is open; the task sound, then the click.
#include <string_view>

#include "game/interface/button_skin.h"

namespace game {

class int_button_info_impl : public MinigameButtonSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_info_impl";

  explicit int_button_info_impl(plat::Platform& p);
};

}  // namespace game
