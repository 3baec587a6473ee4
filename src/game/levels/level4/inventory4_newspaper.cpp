#include "game/levels/level4/inventory4_newspaper.h"

#include <algorithm>

namespace game {

NewspaperView::NewspaperView(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {}

bool NewspaperView::Close(std::string_view x) { return std::ranges::find(kItems, x) != kItems.end(); }

bool NewspaperView::State(std::string_view x, std::vector<std::string>&) const {
  return std::ranges::find(kItems, x) != kItems.end();
}

}  // namespace game
