#pragma once
// The guide button `int_button_guide`: a click sends "Event_ButtonGuide_Click".
#include <string_view>

#include "game/shared/interface/plain_button.h"

namespace game {

class int_button_guide : public PlainButton {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_guide";
  static constexpr std::string_view kMessage = "Event_ButtonGuide_Click";

  explicit int_button_guide(plat::Platform& p);
};

}  // namespace game
