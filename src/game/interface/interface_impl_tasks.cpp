// The global task and the clues panel: the game's control.
#include "game/interface/interface_impl.h"

namespace game {

void interface_impl::RegisterTasksOps() {}

}  // namespace game
