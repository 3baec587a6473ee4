#pragma once
// The menu button `int_button_menu`: a click sends "Event_ButtonMenu_Click".
#include <string_view>

#include "game/shared/interface/plain_button.h"

namespace game {

class int_button_menu : public PlainButton {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_menu";
  static constexpr std::string_view kMessage = "Event_ButtonMenu_Click";

  explicit int_button_menu(plat::Platform& p);
};

}  // namespace game
