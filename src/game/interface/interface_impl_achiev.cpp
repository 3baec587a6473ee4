// Achievement and collectable notices and the achievements popup: the game's control.
#include "game/interface/interface_impl.h"

namespace game {

void interface_impl::RegisterAchievOps() {}

}  // namespace game
