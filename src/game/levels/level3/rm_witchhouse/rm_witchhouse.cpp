#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"

#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

rm_witchhouse::rm_witchhouse(plat::Platform& p) : RoomModule(p) {}

void rm_witchhouse::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
}

}  // namespace game
