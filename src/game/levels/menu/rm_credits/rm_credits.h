#pragma once
// The credits.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_credits : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_credits/mod_credits";
  explicit rm_credits(plat::Platform& p);
  void Init() override;
};

}  // namespace game
