#include "game/levels/level4/inventory4_clock.h"

#include <algorithm>

namespace game {

ClockViews::ClockViews(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {}

bool ClockViews::Close(std::string_view x) { return std::ranges::find(kItems, x) != kItems.end(); }

bool ClockViews::State(std::string_view x, std::vector<std::string>&) const {
  return std::ranges::find(kItems, x) != kItems.end();
}

}  // namespace game
