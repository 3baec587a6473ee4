#include "game/levels/level3/register_levels_level3.h"

#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"
#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "game/register.h"
#include "platform/modules.h"

namespace game {

void RegisterLevelsLevel3(plat::Modules& modules) {
  RegisterModule<level3>(modules, level3::kPath, "level3");
  RegisterModule<inventory3>(modules, inventory3::kPath, "inventory3");
  RegisterModule<rm_witchhouse>(modules, rm_witchhouse::kPath, "rm_witchhouse");
  RegisterModule<rm_housegarden>(modules, rm_housegarden::kPath, "rm_housegarden");
  RegisterModule<rm_policedepartment>(modules, rm_policedepartment::kPath, "rm_policedepartment");
}

}  // namespace game
