#include "game/levels/menu/rm_achievements/rm_achievements.h"

#include "platform/platform.h"

namespace game {

rm_achievements::rm_achievements(plat::Platform& p) : RoomModule(p) {}

void rm_achievements::Init() {}

}  // namespace game
