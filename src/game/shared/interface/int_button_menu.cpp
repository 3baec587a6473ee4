/*
 * Builds the menu button; its click message is all PlainButton is given.
 */
#include "game/shared/interface/int_button_menu.h"

namespace game {

int_button_menu::int_button_menu(plat::Platform& p) : PlainButton(p, kMessage) {}

}  // namespace game
