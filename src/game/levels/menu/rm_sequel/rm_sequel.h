#pragma once
// The sequel teaser screen.
#include <string_view>

#include "game/module_base.h"

namespace game {

class rm_sequel : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/menu/rm_sequel/mod_sequel";
  explicit rm_sequel(plat::Platform& p);
  void Init() override;
};

}  // namespace game
