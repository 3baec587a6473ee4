#pragma once
// Registration of every game module with the platform's module registry.
namespace plat {
class Modules;
}

namespace game {
// Registers every module of the game under its load path.
void RegisterAll(plat::Modules& modules);
}  // namespace game
