/*
 * Passes "info" to MinigameButtonSkin and adds no behaviour here.
 */
#include "game/interface/int_button_info_impl.h"

namespace game {

int_button_info_impl::int_button_info_impl(plat::Platform& p) : MinigameButtonSkin(p, "info") {}

}  // namespace game
