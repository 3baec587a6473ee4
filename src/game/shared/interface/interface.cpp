#include "game/shared/interface/interface.h"

#include "platform/platform.h"

namespace game {

void interface::Init() {
  if (!plat_.modules().IsRegistered(kImplPath)) return;
  if (plat::Module* impl = plat_.LoadModule(kImplPath)) impl->Call("Init");
}

}  // namespace game
