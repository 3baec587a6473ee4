/*
 * Enters chapter 3's modules in the module table that the caller passes in: the level and its
 * inventory, then the rooms, hidden-object scenes and minigames. Each entry ties a class to the
 * load path the class itself holds and to a name given as text. The list is flat and
 * unconditional, and it keeps no state of its own.
 */
#include "game/levels/level3/register_levels_level3.h"

#include "game/levels/level3/ho_charmonlock/ho_charmonlock.h"
#include "game/levels/level3/ho_fishermans/ho_fishermans.h"
#include "game/levels/level3/ho_onbasrelief/ho_onbasrelief.h"
#include "game/levels/level3/inventory3.h"
#include "game/levels/level3/level3.h"
#include "game/levels/level3/mg_darkroom/mg_darkroom.h"
#include "game/levels/level3/mg_fightingqueen/mg_fightingqueen.h"
#include "game/levels/level3/mg_onscroll/mg_onscroll.h"
#include "game/levels/level3/mg_safe/mg_safe.h"
#include "game/levels/level3/rm_castlehall/rm_castlehall.h"
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/levels/level3/rm_nearpolicedepartment/rm_nearpolicedepartment.h"
#include "game/levels/level3/rm_street/rm_street.h"
#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"
#include "game/levels/level3/rm_relicstorage/rm_relicstorage.h"
#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

// A new module of this chapter needs its header included above and a line here. The compiler does
// not check that class, path and name belong together: a copied line that still holds another
// class's kPath builds all the same.
void RegisterLevelsLevel3(plat::Modules& modules) {
  RegisterModule<level3>(modules, level3::kPath, "level3");
  RegisterModule<inventory3>(modules, inventory3::kPath, "inventory3");
  RegisterModule<rm_witchhouse>(modules, rm_witchhouse::kPath, "rm_witchhouse");
  RegisterModule<rm_housegarden>(modules, rm_housegarden::kPath, "rm_housegarden");
  RegisterModule<ho_charmonlock>(modules, ho_charmonlock::kPath, "ho_charmonlock");
  RegisterModule<ho_fishermans>(modules, ho_fishermans::kPath, "ho_fishermans");
  RegisterModule<ho_onbasrelief>(modules, ho_onbasrelief::kPath, "ho_onbasrelief");
  RegisterModule<mg_darkroom>(modules, mg_darkroom::kPath, "mg_darkroom");
  // The path ends in mod_onscroll while the name is mg_onscroll, so neither string can stand in
  // for the other; mg_safe and mg_fightingqueen differ in the same way.
  RegisterModule<mg_onscroll>(modules, mg_onscroll::kPath, "mg_onscroll");
  RegisterModule<mg_safe>(modules, mg_safe::kPath, "mg_safe");
  RegisterModule<mg_fightingqueen>(modules, mg_fightingqueen::kPath, "mg_fightingqueen");
  RegisterModule<rm_street>(modules, rm_street::kPath, "rm_street");
  RegisterModule<rm_nearpolicedepartment>(modules, rm_nearpolicedepartment::kPath, "rm_nearpolicedepartment");
  RegisterModule<rm_policedepartment>(modules, rm_policedepartment::kPath, "rm_policedepartment");
  RegisterModule<rm_castlehall>(modules, rm_castlehall::kPath, "rm_castlehall");
  RegisterModule<rm_relicstorage>(modules, rm_relicstorage::kPath, "rm_relicstorage");
}

}  // namespace game
