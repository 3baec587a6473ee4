#pragma once
// Chapter 1's compound items: what happens inside their views, their
// products, and the broken scoop net's knot puzzle.
#include <string_view>

#include "game/module_base.h"

namespace game {

class inventory1 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_inventory1";
  explicit inventory1(plat::Platform& p);
  void Init();
};

}  // namespace game
