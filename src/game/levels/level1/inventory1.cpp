#include "game/levels/level1/inventory1.h"

#include "platform/platform.h"

namespace game {

inventory1::inventory1(plat::Platform& p) : Module(p) {
  OpVoid("Init", [this] { Init(); });
}

void inventory1::Init() {}

}  // namespace game
