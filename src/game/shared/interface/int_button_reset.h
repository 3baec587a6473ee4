#pragma once
// The minigame reset button `int_button_reset`: a click sends
// "Event_ButtonReset_Click"; the gameplay core shows and hides it with the minigame.
#include <string_view>

#include "game/shared/interface/plain_button.h"

namespace game {

class int_button_reset : public SlidingButton {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_reset";
  static constexpr std::string_view kMessage = "Event_ButtonReset_Click";

  explicit int_button_reset(plat::Platform& p);
};

}  // namespace game
