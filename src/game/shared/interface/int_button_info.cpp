/*
 * Builds the info button as a SlidingButton that carries its own click message.
 */
#include "game/shared/interface/int_button_info.h"

namespace game {

int_button_info::int_button_info(plat::Platform& p) : SlidingButton(p, kMessage) {}

}  // namespace game
