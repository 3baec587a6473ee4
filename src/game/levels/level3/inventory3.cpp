#include "game/levels/level3/inventory3.h"

#include "game/shared/hubs.h"

namespace game {

inventory3::inventory3(plat::Platform& p) : plat::Module(p) {
  Bind("Init", &inventory3::Init);
  // The items with no use in the rooms built so far still answer a drop, as a wrong use.
  Bind("refuse_drop", [this] {
    if (Hubs* hubs = HubsOf(plat_)) hubs->cmn.WrongApply();
  });
}

void inventory3::Init() {}

}  // namespace game
