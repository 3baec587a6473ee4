/*
 * Hands chapter 2's modules to the module registry: the chapter itself, its inventory, and its
 * rooms and games. One function does it all, with a RegisterModule call per class that passes the
 * class as template argument, its own `kPath` and a name. The calls share nothing but the registry
 * passed in. A new module needs both its header included here and a call below.
 */
#include "game/levels/level2/register_levels_level2.h"

#include "game/levels/level2/ho_hospitalroom/ho_hospitalroom.h"
#include "game/levels/level2/ho_incarriage/ho_incarriage.h"
#include "game/levels/level2/ho_medical/ho_medical.h"
#include "game/levels/level2/inventory2.h"
#include "game/levels/level2/level2.h"
#include "game/levels/level2/mg_invendingmachine/mg_invendingmachine.h"
#include "game/levels/level2/mg_onmagicstone/mg_onmagicstone.h"
#include "game/levels/level2/mg_onposter/mg_onposter.h"
#include "game/levels/level2/rm_atshore/rm_atshore.h"
#include "game/levels/level2/rm_clothesroom/rm_clothesroom.h"
#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/levels/level2/rm_foresthouse/rm_foresthouse.h"
#include "game/levels/level2/rm_forestthicket/rm_forestthicket.h"
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/levels/level2/rm_nearhospital/rm_nearhospital.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

// The name in quotes repeats the class name, but nothing here ties the two together: a misspelt
// class fails to compile, a misspelt name does not. Each header must define its class in full, as
// a forward declaration would not give access to `kPath`.
void RegisterLevelsLevel2(plat::Modules& modules) {
  RegisterModule<level2>(modules, level2::kPath, "level2");
  RegisterModule<inventory2>(modules, inventory2::kPath, "inventory2");
  RegisterModule<ho_incarriage>(modules, ho_incarriage::kPath, "ho_incarriage");
  RegisterModule<mg_onmagicstone>(modules, mg_onmagicstone::kPath, "mg_onmagicstone");
  RegisterModule<rm_foresthouse>(modules, rm_foresthouse::kPath, "rm_foresthouse");
  RegisterModule<rm_forestthicket>(modules, rm_forestthicket::kPath, "rm_forestthicket");
  RegisterModule<rm_atshore>(modules, rm_atshore::kPath, "rm_atshore");
  RegisterModule<rm_nearhospital>(modules, rm_nearhospital::kPath, "rm_nearhospital");
  RegisterModule<rm_clothesroom>(modules, rm_clothesroom::kPath, "rm_clothesroom");
  RegisterModule<rm_corridor>(modules, rm_corridor::kPath, "rm_corridor");
  RegisterModule<ho_hospitalroom>(modules, ho_hospitalroom::kPath, "ho_hospitalroom");
  RegisterModule<ho_medical>(modules, ho_medical::kPath, "ho_medical");
  RegisterModule<mg_invendingmachine>(modules, mg_invendingmachine::kPath, "mg_invendingmachine");
  RegisterModule<rm_mermaidsward>(modules, rm_mermaidsward::kPath, "rm_mermaidsward");
  RegisterModule<mg_onposter>(modules, mg_onposter::kPath, "mg_onposter");
}

}  // namespace game
