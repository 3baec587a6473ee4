#include "game/register.h"

#include "game/levels/common/register_levels_common.h"
#include "game/shared/register_shared.h"
#include "platform/modules.h"

namespace game {

void RegisterAll(plat::Modules& modules) {
  RegisterShared(modules);
  RegisterLevelsCommon(modules);
}

}  // namespace game
