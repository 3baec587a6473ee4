// Standard cursors, dialog button hover, the custom game mode and scene effects.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterCustomOps() {}

}  // namespace game
