#pragma once

namespace plat {
class Modules;
}  // namespace plat

namespace game {

// The bonus chapter's modules with their load paths.
void RegisterLevelsLevel4(plat::Modules& modules);

}  // namespace game
