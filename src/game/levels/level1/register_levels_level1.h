#pragma once
// Registration of chapter 1's modules (src/game/levels/level1/).
namespace plat {
class Modules;
}

namespace game {
void RegisterLevelsLevel1(plat::Modules& modules);
}  // namespace game
