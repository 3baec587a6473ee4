/*
 * Hands the look shared with the hint button the word "skip", this skin's name and two flags set
 * to false.
 */
#include "game/interface/int_button_skip_impl.h"

namespace game {

int_button_skip_impl::int_button_skip_impl(plat::Platform& p) : ChargeButtonLook(p, {"skip", &kName, false, false}) {}

}  // namespace game
