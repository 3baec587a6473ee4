#include "game/levels/menu/rm_credits/rm_credits.h"

#include "platform/platform.h"

namespace game {

rm_credits::rm_credits(plat::Platform& p) : RoomModule(p) {}

void rm_credits::Init() {}

}  // namespace game
