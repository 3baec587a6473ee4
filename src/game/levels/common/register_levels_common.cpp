/*
 * Enters five module classes in the platform's table, each under its path and a second name. Code
 * finds a module by that second name, as room_impl does with Get<room_impl>("room_impl"), so
 * changing one here breaks such lookups.
 */
#include "game/levels/common/register_levels_common.h"

#include "game/levels/common/cheater_ios/cheater_ios.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/room_impl.h"
#include "game/levels/common/subroom_impl.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

void RegisterLevelsCommon(plat::Modules& modules) {
  RegisterModule<common_impl>(modules, common_impl::kPath, "common_impl");
  RegisterModule<room_impl>(modules, room_impl::kPath, "room_impl");
  RegisterModule<subroom_impl>(modules, subroom_impl::kPath, "subroom_impl");
  RegisterModule<port>(modules, port::kPath, "port");
  RegisterModule<cheater_ios>(modules, cheater_ios::kPath, cheater_ios::kName);
}

}  // namespace game
