#include "game/levels/level3/inventory3.h"

namespace game {

inventory3::inventory3(plat::Platform& p) : plat::Module(p) { Bind("Init", &inventory3::Init); }

void inventory3::Init() {}

}  // namespace game
