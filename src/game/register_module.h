#pragma once
// The one piece every folder's registration uses: a module class entered in
// the platform's module registry under its load path and public name. The
// folders include this, not the whole game's registration (game/register.h),
// which only the front end and the tests name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/modules.h"

namespace game {

// One module class T at `path`, published as `public_name`.
template <class T>
void RegisterModule(plat::Modules& modules, std::string_view path, std::string_view public_name) {
  modules.Register(std::string(path), std::string(public_name),
                   [](plat::Platform& p) { return std::make_unique<T>(p); });
}

}  // namespace game
