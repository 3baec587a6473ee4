#pragma once
// The game's strategy-guide button skin `int_button_guide_impl`
// ("assets/interface/int_button_guide_impl"): click, then the menu click
// sound; a glow under the pointer on every platform. It stands at x 965 and
// does not move on wide screens.
#include <string_view>

#include "game/interface/button_skin.h"

namespace game {

class int_button_guide_impl : public ClickGlowSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_guide_impl";

  explicit int_button_guide_impl(plat::Platform& p);

  void Init() override;
};

}  // namespace game
