/*
 * Registers the chapter's level, inventory, rooms, hidden-object scenes and minigames with the
 * module table it is handed. Each entry ties a class to the load path that class declares and to a
 * short name given as a string. The function keeps no state of its own and only forwards to
 * RegisterModule, so a module added to the chapter needs both its header here and a line in the
 * function.
 */
#include "game/levels/level4/register_levels_level4.h"

#include "game/levels/level4/ho_dogarea/ho_dogarea.h"
#include "game/levels/level4/ho_honorary/ho_honorary.h"
#include "game/levels/level4/ho_introllscave/ho_introllscave.h"
#include "game/levels/level4/ho_lvl4memories/ho_lvl4memories.h"
#include "game/levels/level4/ho_pumpkins/ho_pumpkins.h"
#include "game/levels/level4/inventory4.h"
#include "game/levels/level4/level4.h"
#include "game/levels/level4/mg_angels/mg_angels.h"
#include "game/levels/level4/mg_boxdoors/mg_boxdoors.h"
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/levels/level4/mg_trollrift2/mg_trollrift2.h"
#include "game/levels/level4/rm_neargingerbreadhouse/rm_neargingerbreadhouse.h"
#include "game/levels/level4/rm_ward/rm_ward.h"
#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"
#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"
#include "game/levels/level4/rm_lvl4nearhospital/rm_lvl4nearhospital.h"
#include "game/levels/level4/rm_nearnurseshouse/rm_nearnurseshouse.h"
#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

// The class and its path come from the same type, but the short name is a separate literal that
// the compiler can't check against them. Other code finds modules by such names, as in Get or
// Call, so renaming one here means changing those strings as well.
void RegisterLevelsLevel4(plat::Modules& modules) {
  RegisterModule<level4>(modules, level4::kPath, "level4");
  RegisterModule<inventory4>(modules, inventory4::kPath, "inventory4");
  RegisterModule<mg_trollrift>(modules, mg_trollrift::kPath, "mg_trollrift");
  // The replay is a module apart from mg_trollrift, with its own path and name, though both belong
  // to the same puzzle. Its name here equals its kRoom constant, and the two should change
  // together.
  RegisterModule<mg_trollrift2>(modules, mg_trollrift2::kPath, "mg_trollrift2");
  RegisterModule<ho_introllscave>(modules, ho_introllscave::kPath, "ho_introllscave");
  RegisterModule<rm_neargingerbreadhouse>(modules, rm_neargingerbreadhouse::kPath, "rm_neargingerbreadhouse");
  RegisterModule<rm_ingingerbreadhouse>(modules, rm_ingingerbreadhouse::kPath, "rm_ingingerbreadhouse");
  RegisterModule<rm_lvl4corridor>(modules, rm_lvl4corridor::kPath, "rm_lvl4corridor");
  RegisterModule<rm_lvl4nearhospital>(modules, rm_lvl4nearhospital::kPath, "rm_lvl4nearhospital");
  RegisterModule<rm_ward>(modules, rm_ward::kPath, "rm_ward");
  RegisterModule<rm_serviceroom>(modules, rm_serviceroom::kPath, "rm_serviceroom");
  RegisterModule<rm_nearnurseshouse>(modules, rm_nearnurseshouse::kPath, "rm_nearnurseshouse");
  RegisterModule<ho_honorary>(modules, ho_honorary::kPath, "ho_honorary");
  RegisterModule<ho_lvl4memories>(modules, ho_lvl4memories::kPath, "ho_lvl4memories");
  RegisterModule<ho_pumpkins>(modules, ho_pumpkins::kPath, "ho_pumpkins");
  RegisterModule<ho_dogarea>(modules, ho_dogarea::kPath, "ho_dogarea");
  RegisterModule<mg_boxdoors>(modules, mg_boxdoors::kPath, "mg_boxdoors");
  RegisterModule<mg_angels>(modules, mg_angels::kPath, "mg_angels");
  RegisterModule<rm_insophiashouse>(modules, rm_insophiashouse::kPath, "rm_insophiashouse");
}

}  // namespace game
