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
#include <vector>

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

// Room M's `fn` once both steps are done, from each step's subscribers with
// each suffix (its load part and its live end by default): live play and a
// load reach the same look, whichever step comes second.
template <class M, class Steps>
void WhenBoth(plat::Platform& p, Steps& steps, std::string_view a, std::string_view b, void (M::*fn)(),
              const std::vector<std::string>& suffixes = {"", "_end"}) {
  for (std::string_view step : {a, b})
    for (const std::string& suffix : suffixes)
      steps.On(std::string(step) + suffix,
               Again<M>(p, [pp = &p, first = std::string(a), second = std::string(b), fn](M& r) {
                 CmnHub* cmn = Cmn(*pp);
                 if (cmn && cmn->IsEventDone(first) && cmn->IsEventDone(second)) (r.*fn)();
               }),
               true);
}

}  // namespace game::ctx
