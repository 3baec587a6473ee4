#include "game/levels/menu/rm_extra/rm_extra.h"

#include "platform/platform.h"

namespace game {

rm_extra::rm_extra(plat::Platform& p) : RoomModule(p) {}

void rm_extra::Init() {}

}  // namespace game
