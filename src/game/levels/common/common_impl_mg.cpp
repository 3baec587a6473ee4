// Minigames: entry and exit, the skip charge per minigame, the minigame buttons.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterMgOps() {}

}  // namespace game
