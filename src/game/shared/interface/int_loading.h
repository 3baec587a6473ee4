#pragma once
// The loading widget `int_loading`: the logic's side of the loading screen
// that the platform shows while a level loads. It is no widget of the
// manager's table and takes no z order: it loads the game's loading skin
// itself and holds it; the shell only has the skin choose the chapter's
// loading animation (CheckLevel of int_loading_impl).
#include <string_view>

#include "platform/modules.h"

namespace game {

class int_loading : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_loading";
  static constexpr std::string_view kSkinPath = "assets/interface/int_loading_impl";
  static constexpr std::string_view kSkinRoot = "int_loading_impl";

  explicit int_loading(plat::Platform& p);

  void Init();
  void Destroy() {}
};

}  // namespace game
