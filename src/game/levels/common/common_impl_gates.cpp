// Gates between rooms and into close-ups, scenes and minigames; scene popups.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterGateOps() {}

}  // namespace game
