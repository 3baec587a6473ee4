// Full-screen videos, cut scenes and the sound channels.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterMediaOps() {}

}  // namespace game
