#include "game/levels/menu/rm_endroom/rm_endroom.h"

#include "platform/platform.h"

namespace game {

rm_endroom::rm_endroom(plat::Platform& p) : RoomModule(p) {}

void rm_endroom::Init() {}

}  // namespace game
