#include "game/levels/menu/rm_sequel/rm_sequel.h"

#include "platform/platform.h"

namespace game {

rm_sequel::rm_sequel(plat::Platform& p) : RoomModule(p) {}

void rm_sequel::Init() {}

}  // namespace game
