/*
 * Binds a group's handlers on the inventory module behind a check that the hubs exist, and
 * forwards steps, takes and grants to the module and the compound views.
 */
#include "game/levels/level4/inventory4_group.h"

#include <utility>

#include "game/levels/common/compound_views.h"
#include "game/levels/level4/inventory4.h"
#include "game/shared/hubs.h"

namespace game {

Inventory4Group::Inventory4Group(inventory4& m, plat::Platform& p, CompoundViews& views)
    : module_(m), plat_(p), views_(views) {}

Inventory4Group::~Inventory4Group() = default;

void Inventory4Group::Op(std::string name, std::function<void()> f) {
  // The hubs are looked up on every call and not once at binding, so a handler may be bound before
  // they exist; a call without them does nothing.
  module_.Bind(std::move(name), [pp = &plat_, f = std::move(f)] {
    if (HubsOf(*pp)) f();
  });
}

void Inventory4Group::OpInt(std::string name, std::function<void(int)> f) {
  module_.Bind(std::move(name), [pp = &plat_, f = std::move(f)](int a) {
    if (HubsOf(*pp)) f(a);
  });
}

void Inventory4Group::OpInt2(std::string name, std::function<void(int, int)> f) {
  module_.Bind(std::move(name), [pp = &plat_, f = std::move(f)](int a, int b) {
    if (HubsOf(*pp)) f(a, b);
  });
}

StorySteps& Inventory4Group::Steps(std::string_view x) const { return views_.Steps(x); }

void Inventory4Group::TakeProduct(std::string_view x, std::string_view step) { module_.TakeProduct(x, step); }

void Inventory4Group::Grant(std::string_view x, std::string_view step) { views_.Grant(x, step); }

}  // namespace game
