#pragma once
// Registration of the modules of src/game/levels/common/.
namespace plat {
class Modules;
}

namespace game {
void RegisterLevelsCommon(plat::Modules& modules);
}  // namespace game
