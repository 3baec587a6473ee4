#include "game/levels/level4/inventory4_patch.h"

#include <algorithm>

namespace game {

PatchView::PatchView(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {}

bool PatchView::Close(std::string_view x) { return std::ranges::find(kItems, x) != kItems.end(); }

bool PatchView::State(std::string_view x, std::vector<std::string>&) const {
  return std::ranges::find(kItems, x) != kItems.end();
}

}  // namespace game
