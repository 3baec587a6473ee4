#pragma once
// Registration of every game module with the platform's module registry.
// Each folder of src/game/ has one registration function listing its modules
// with their load paths and public names; RegisterAll calls them all.
#include <memory>
#include <string>
#include <string_view>

#include "platform/modules.h"

namespace game {

// Registers every module of the game under its load path.
void RegisterAll(plat::Modules& modules);

// One module class T at `path`, published as `public_name`.
template <class T>
void RegisterModule(plat::Modules& modules, std::string_view path, std::string_view public_name) {
  modules.Register(std::string(path), std::string(public_name),
                   [](plat::Platform& p) { return std::make_unique<T>(p); });
}

}  // namespace game
