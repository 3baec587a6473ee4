#include "game/levels/level4/register_levels_level4.h"

#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/level4.h"
#include "game/levels/level4/rm_neargingerbreadhouse/rm_neargingerbreadhouse.h"
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/register.h"
#include "platform/modules.h"

namespace game {

void RegisterLevelsLevel4(plat::Modules& modules) {
  RegisterModule<level4>(modules, level4::kPath, "level4");
  RegisterModule<inventory4>(modules, inventory4::kPath, "inventory4");
  RegisterModule<rm_neargingerbreadhouse>(modules, rm_neargingerbreadhouse::kPath, "rm_neargingerbreadhouse");
  RegisterModule<rm_ingingerbreadhouse>(modules, rm_ingingerbreadhouse::kPath, "rm_ingingerbreadhouse");
}

}  // namespace game
