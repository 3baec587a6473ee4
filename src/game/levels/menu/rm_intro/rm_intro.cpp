#include "game/levels/menu/rm_intro/rm_intro.h"

#include "platform/platform.h"

namespace game {

rm_intro::rm_intro(plat::Platform& p) : RoomModule(p) {}

void rm_intro::Init() {}

}  // namespace game
