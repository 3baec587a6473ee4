// Time passing and the hidden-object stopwatch: the timed achievements.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterTimeOps() {}

}  // namespace game
