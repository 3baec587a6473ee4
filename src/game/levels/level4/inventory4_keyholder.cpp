#include "game/levels/level4/inventory4_keyholder.h"

#include <algorithm>

namespace game {

KeyholderViews::KeyholderViews(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {}

bool KeyholderViews::Close(std::string_view x) { return std::ranges::find(kItems, x) != kItems.end(); }

bool KeyholderViews::State(std::string_view x, std::vector<std::string>&) const {
  return std::ranges::find(kItems, x) != kItems.end();
}

}  // namespace game
