// The replay results window: opening it when a replay is won.
#include "game/interface/interface_impl.h"

namespace game {

void interface_impl::RegisterResultsOps() {}

}  // namespace game
