#pragma once
// Chapter 3's inventory: the bar items of the chapter and its compound items'
// views.
#include <string_view>

#include "game/module_base.h"

namespace game {

class inventory3 : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mod_inventory3";
  static constexpr std::string_view kName = "inventory3";
  static constexpr std::string_view kHub = "inventory3_hub";
  explicit inventory3(plat::Platform& p);
  void Init();
};

}  // namespace game
