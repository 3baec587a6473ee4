#pragma once
// The views of the torn-off patch with its sewing puzzle.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4_group.h"

namespace game {

class PatchView : public Inventory4Group {
 public:
  static constexpr std::array<std::string_view, 1> kItems = {"tornoffpatch"};
  PatchView(inventory4& m, plat::Platform& p, CompoundViews& views);
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;
};

}  // namespace game
