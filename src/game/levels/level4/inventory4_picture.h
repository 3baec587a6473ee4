#pragma once
// The views of the picture in frame, the big syringe and the thick wire.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4_group.h"

namespace game {

class PictureViews : public Inventory4Group {
 public:
  static constexpr std::array<std::string_view, 3> kItems = {"pictureinframe", "bigsyringe", "thickwire"};
  PictureViews(inventory4& m, plat::Platform& p, CompoundViews& views);
  bool Close(std::string_view x) override;
  bool State(std::string_view x, std::vector<std::string>& out) const override;
};

}  // namespace game
