// Bonus flowers: taking them, their counts, the counter.
#include "game/interface/interface_impl.h"

namespace game {

void interface_impl::RegisterBonusOps() {}

}  // namespace game
