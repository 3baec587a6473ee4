#pragma once
// The minigame info button `int_button_info`: a click sends
// "Event_ButtonInfo_Click"; the gameplay core shows and hides it with the minigame.
#include <string_view>

#include "game/shared/interface/plain_button.h"

namespace game {

class int_button_info : public SlidingButton {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_info";
  static constexpr std::string_view kMessage = "Event_ButtonInfo_Click";

  explicit int_button_info(plat::Platform& p);
};

}  // namespace game
