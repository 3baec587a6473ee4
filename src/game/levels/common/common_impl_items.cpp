// Item use, compound items, multi-piece items and the input lock.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterItemOps() {}

}  // namespace game
