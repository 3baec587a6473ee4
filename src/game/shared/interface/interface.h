#pragma once
// The widget manager `interface` ("assets/shared/interface/mod_interface").
// The shell loads it at every start; widgets, the facade and the message
// names grow here. Its Init loads the game's implementation of the manager.
#include <string_view>

#include "platform/modules.h"

namespace game {

class interface : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/mod_interface";
  static constexpr std::string_view kImplPath = "assets/interface/mod_interface_impl";

  explicit interface(plat::Platform& p) : Module(p) {}

  // Loads and initialises the game's interface manager when it is built in.
  void Init();
};

}  // namespace game
