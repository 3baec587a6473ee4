#pragma once
// What a chapter's module reaches around it: the interface, its panels, the
// core, the shell's hub, and end actions that find their module again.
//
// A timer's or a track's end action may run after a chapter load replaced
// the module that started it: it never holds `this`, it looks the module up
// by its public name and does nothing when it is gone.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game::ctx {

// Each layer's own accessor, gathered for the chapters.
inline interface* Ui(plat::Platform& p) { return interface::Of(p); }
inline interface_impl* Panels(plat::Platform& p) { return interface_impl::Of(p); }
inline common_impl* Core(plat::Platform& p) { return common_impl::Of(p); }
inline CmnHub* Cmn(plat::Platform& p) { return CmnOf(p); }

// An end action that runs f(module) when a module of type M is still
// published under `name`.
template <class M, class F>
std::function<void()> Again(plat::Platform& p, std::string_view name, F f) {
  return [pp = &p, name = std::string(name), f = std::move(f)] {
    if (auto* m = pp->modules().Get<M>(name)) f(*m);
  };
}

// The same for a module whose type names its public name (`M::kRoom`).
template <class M, class F>
std::function<void()> Again(plat::Platform& p, F f) {
  return Again<M>(p, M::kRoom, std::move(f));
}

}  // namespace game::ctx
