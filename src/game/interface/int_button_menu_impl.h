#pragma once
// The game's menu button skin `int_button_menu_impl`
// ("assets/interface/int_button_menu_impl"): click (the options window opens
// over the game), then the menu click sound; a glow under the pointer.
#include <string_view>

#include "game/interface/button_skin.h"

namespace game {

class int_button_menu_impl : public ClickGlowSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_menu_impl";

  explicit int_button_menu_impl(plat::Platform& p);
};

}  // namespace game
