#pragma once
// Chapter 2's inventory: the bar items of the chapter and its compound
// items' views.
#include <string_view>

#include "game/module_base.h"

namespace game {

class inventory2 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mod_inventory2";
  static constexpr std::string_view kName = "inventory2";
  static constexpr std::string_view kHub = "inventory2_hub";
  explicit inventory2(plat::Platform& p);
  void Init();
};

}  // namespace game
