/*
 * Passes "menu" to ClickGlowSkin and adds no behaviour here.
 */
#include "game/interface/int_button_menu_impl.h"

namespace game {

int_button_menu_impl::int_button_menu_impl(plat::Platform& p) : ClickGlowSkin(p, "menu") {}

}  // namespace game
