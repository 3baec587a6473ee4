#pragma once
// Registration of the game interface under src/game/interface/: the game's
// interface manager, the skins of the framework's widgets and the game's own
// widgets.
namespace plat {
class Modules;
}

namespace game {
void RegisterInterface(plat::Modules& modules);
}  // namespace game
