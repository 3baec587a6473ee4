#include "game/levels/level4/inventory4_picture.h"

#include <algorithm>

namespace game {

PictureViews::PictureViews(inventory4& m, plat::Platform& p, CompoundViews& views) : Inventory4Group(m, p, views) {}

bool PictureViews::Close(std::string_view x) { return std::ranges::find(kItems, x) != kItems.end(); }

bool PictureViews::State(std::string_view x, std::vector<std::string>&) const {
  return std::ranges::find(kItems, x) != kItems.end();
}

}  // namespace game
