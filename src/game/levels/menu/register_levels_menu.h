#pragma once
// Registration of the menu chapter and its rooms (src/game/levels/menu/).
namespace plat {
class Modules;
}

namespace game {
void RegisterLevelsMenu(plat::Modules& modules);
}  // namespace game
