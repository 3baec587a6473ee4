#pragma once
// Registration of chapter 2's modules (src/game/levels/level2/).
namespace plat {
class Modules;
}

namespace game {
void RegisterLevelsLevel2(plat::Modules& modules);
}  // namespace game
