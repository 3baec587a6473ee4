// Hidden-object scenes: entry, finds, marks, the scene's end.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterHoOps() {}

}  // namespace game
