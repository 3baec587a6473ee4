#include "game/levels/menu/rm_obb/rm_obb.h"

#include "platform/platform.h"

namespace game {

rm_obb::rm_obb(plat::Platform& p) : RoomModule(p) {}

void rm_obb::Init() {}

}  // namespace game
