#pragma once
// Registration of every game module with the platform's module registry.
// Each folder of src/game/ has one registration function listing its modules
// with their load paths and public names (each through RegisterModule,
// game/register_module.h); RegisterAll calls them all. Only the front end
// and the tests include this.
#include "platform/modules.h"

namespace game {

// Registers every module of the game under its load path.
void RegisterAll(plat::Modules& modules);

}  // namespace game
