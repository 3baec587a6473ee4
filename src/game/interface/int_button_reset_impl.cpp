/*
 * Supplies the word "reset" to the shared minigame button skin, which does all the work.
 */
#include "game/interface/int_button_reset_impl.h"

namespace game {

int_button_reset_impl::int_button_reset_impl(plat::Platform& p) : MinigameButtonSkin(p, "reset") {}

}  // namespace game
