#pragma once
// Registration of the widget cores under src/game/shared/interface/.
namespace plat {
class Modules;
}

namespace game {
void RegisterInterfaceCore(plat::Modules& modules);
}  // namespace game
