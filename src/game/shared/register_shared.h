#pragma once
// Registration of the modules of src/game/shared/.
namespace plat {
class Modules;
}

namespace game {
void RegisterShared(plat::Modules& modules);
}  // namespace game
