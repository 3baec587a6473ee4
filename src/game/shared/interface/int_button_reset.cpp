/*
 * Builds the reset button as a SlidingButton with its own click message.
 */
#include "game/shared/interface/int_button_reset.h"

namespace game {

int_button_reset::int_button_reset(plat::Platform& p) : SlidingButton(p, kMessage) {}

}  // namespace game
