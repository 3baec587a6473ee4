#pragma once

namespace plat {
class Modules;
}  // namespace plat

namespace game {

// Chapter 3's modules with their load paths.
void RegisterLevelsLevel3(plat::Modules& modules);

}  // namespace game
