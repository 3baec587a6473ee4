#include "game/levels/level2/inventory2.h"

#include "game/levels/common/port.h"
#include "platform/platform.h"

namespace game {

inventory2::inventory2(plat::Platform& p) : Module(p) { Bind("Init", &inventory2::Init); }

void inventory2::Init() {
  if (port* hub = port::Of(plat_)) hub->InventoryPopupInit(kHub);
}

}  // namespace game
