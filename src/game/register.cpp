#include "game/register.h"

#include "platform/modules.h"

namespace game {

void RegisterAll(plat::Modules& /*modules*/) {}

}  // namespace game
