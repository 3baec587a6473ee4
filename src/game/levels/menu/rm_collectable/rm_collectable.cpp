#include "game/levels/menu/rm_collectable/rm_collectable.h"

#include "platform/platform.h"

namespace game {

rm_collectable::rm_collectable(plat::Platform& p) : RoomModule(p) {}

void rm_collectable::Init() {}

}  // namespace game
