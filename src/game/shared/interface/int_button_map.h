#pragma once
// The map button `int_button_map`: a click sends "Event_ButtonMap_Click".
#include <string_view>

#include "game/shared/interface/plain_button.h"

namespace game {

class int_button_map : public PlainButton {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_map";
  static constexpr std::string_view kMessage = "Event_ButtonMap_Click";

  explicit int_button_map(plat::Platform& p);
};

}  // namespace game
