#pragma once
// The game's skip button skin `int_button_skip_impl`
// ("assets/interface/int_button_skip_impl"): the hint button skin's twin
// (int_button_hint_impl.h) with "skip" in every object name. It has no
// "mac" stills (its idle look is always the video), its glow works on every
// platform, and it takes the second look only at once (the hint skin's
// animated switch changes it too).
#include <string_view>

#include "game/interface/int_button_hint_impl.h"

namespace game {

class int_button_skip_impl : public ChargeButtonLook {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_button_skip_impl";
  static constexpr std::string_view kName = "int_button_skip_impl";

  explicit int_button_skip_impl(plat::Platform& p);
};

}  // namespace game
