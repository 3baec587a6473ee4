#pragma once
// The expansion-file download screen of the Android build.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_obb : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_obb/mod_obb";
  explicit rm_obb(plat::Platform& p);
  void Init() override;
};

}  // namespace game
