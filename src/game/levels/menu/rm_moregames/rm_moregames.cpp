#include "game/levels/menu/rm_moregames/rm_moregames.h"

#include "platform/platform.h"

namespace game {

rm_moregames::rm_moregames(plat::Platform& p) : RoomModule(p) {}

void rm_moregames::Init() {}

}  // namespace game
