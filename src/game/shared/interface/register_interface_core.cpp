#include "game/shared/interface/register_interface_core.h"

#include "game/register.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "platform/modules.h"

namespace game {

// One line per widget core: load path, and the name it is published as (the
// name of its root object too).
void RegisterInterfaceCore(plat::Modules& modules) {
  RegisterModule<int_inventory>(modules, int_inventory::kPath, "int_inventory");
  RegisterModule<int_complex_inv>(modules, int_complex_inv::kPath, "int_complex_inv");
  RegisterModule<int_taskheader>(modules, int_taskheader::kPath, "int_taskheader");
  RegisterModule<int_button_lock>(modules, int_button_lock::kPath, "int_button_lock");
}

}  // namespace game
