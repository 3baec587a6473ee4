/*
 * Builds the guide button by handing PlainButton the message for its clicks.
 */
#include "game/shared/interface/int_button_guide.h"

namespace game {

int_button_guide::int_button_guide(plat::Platform& p) : PlainButton(p, kMessage) {}

}  // namespace game
