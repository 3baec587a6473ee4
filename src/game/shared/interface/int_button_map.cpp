/*
 * Builds the map button by passing its click message to PlainButton.
 */
#include "game/shared/interface/int_button_map.h"

namespace game {

int_button_map::int_button_map(plat::Platform& p) : PlainButton(p, kMessage) {}

}  // namespace game
