/*
 * Hands the module classes of level 1 to RegisterModule, in one function that makes no decisions
 * and keeps no state. Each call ties three things together: the class as template argument, the
 * path that class declares as kPath, and the class's name as a string. The compiler checks only
 * the first two, so a misspelt name string still builds. The same modules object is passed to each
 * call.
 */
#include "game/levels/level1/register_levels_level1.h"

#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/levels/level1/ho_inwardrobe/ho_inwardrobe.h"
#include "game/levels/level1/ho_infridge/ho_infridge.h"
#include "game/levels/level1/ho_intohollow/ho_intohollow.h"
#include "game/levels/level1/inventory1.h"
#include "game/levels/level1/level1.h"
#include "game/levels/level1/mg_key/mg_key.h"
#include "game/levels/level1/mg_memories/mg_memories.h"
#include "game/levels/level1/mg_pursuit/mg_pursuit.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"
#include "game/levels/level1/rm_bedroom/rm_bedroom.h"
#include "game/levels/level1/rm_castlegate/rm_castlegate.h"
#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/level1/rm_kitchen/rm_kitchen.h"
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

// A new module needs two edits in this file, its header above and its line here, because the
// template argument and kPath both need the class definition. The path comes from the class
// itself, so a changed path needs no edit here.
void RegisterLevelsLevel1(plat::Modules& modules) {
  RegisterModule<level1>(modules, level1::kPath, "level1");
  RegisterModule<inventory1>(modules, inventory1::kPath, "inventory1");
  RegisterModule<rm_doctorstudy>(modules, rm_doctorstudy::kPath, "rm_doctorstudy");
  RegisterModule<ho_debris>(modules, ho_debris::kPath, "ho_debris");
  RegisterModule<mg_pursuit>(modules, mg_pursuit::kPath, "mg_pursuit");
  RegisterModule<rm_nearhome>(modules, rm_nearhome::kPath, "rm_nearhome");
  RegisterModule<mg_memories>(modules, mg_memories::kPath, "mg_memories");
  RegisterModule<ho_inwardrobe>(modules, ho_inwardrobe::kPath, "ho_inwardrobe");
  RegisterModule<rm_apartmentlivingroom>(modules, rm_apartmentlivingroom::kPath, "rm_apartmentlivingroom");
  RegisterModule<rm_bedroom>(modules, rm_bedroom::kPath, "rm_bedroom");
  RegisterModule<rm_kitchen>(modules, rm_kitchen::kPath, "rm_kitchen");
  RegisterModule<ho_infridge>(modules, ho_infridge::kPath, "ho_infridge");
  RegisterModule<rm_castlegate>(modules, rm_castlegate::kPath, "rm_castlegate");
  RegisterModule<mg_key>(modules, mg_key::kPath, "mg_key");
  RegisterModule<ho_intohollow>(modules, ho_intohollow::kPath, "ho_intohollow");
  RegisterModule<rm_nearcastle>(modules, rm_nearcastle::kPath, "rm_nearcastle");
  RegisterModule<rm_entrancehall>(modules, rm_entrancehall::kPath, "rm_entrancehall");
}

}  // namespace game
