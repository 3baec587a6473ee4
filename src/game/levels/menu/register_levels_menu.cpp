/*
 * Registers the menu chapter's module and its ten rooms with the module registry, each with its
 * type, its asset path and the name other code looks it up by.
 */
#include "game/levels/menu/register_levels_menu.h"

#include "game/levels/menu/menu.h"
#include "game/levels/menu/rm_achievements/rm_achievements.h"
#include "game/levels/menu/rm_collectable/rm_collectable.h"
#include "game/levels/menu/rm_credits/rm_credits.h"
#include "game/levels/menu/rm_endroom/rm_endroom.h"
#include "game/levels/menu/rm_extra/rm_extra.h"
#include "game/levels/menu/rm_intro/rm_intro.h"
#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/levels/menu/rm_moregames/rm_moregames.h"
#include "game/levels/menu/rm_obb/rm_obb.h"
#include "game/levels/menu/rm_sequel/rm_sequel.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

void RegisterLevelsMenu(plat::Modules& modules) {
  RegisterModule<menu>(modules, menu::kPath, "menu");
  RegisterModule<rm_intro>(modules, rm_intro::kPath, "rm_intro");
  RegisterModule<rm_obb>(modules, rm_obb::kPath, "rm_obb");
  RegisterModule<rm_menu>(modules, rm_menu::kPath, "rm_menu");
  RegisterModule<rm_extra>(modules, rm_extra::kPath, "rm_extra");
  // The name has to equal rm_achievements::kRoom, because the room's popup timer finds the module
  // again through that constant.
  RegisterModule<rm_achievements>(modules, rm_achievements::kPath, "rm_achievements");
  // The same holds here: the popup timer looks the room up by rm_collectable::kRoom, so renaming
  // one means renaming the other.
  RegisterModule<rm_collectable>(modules, rm_collectable::kPath, "rm_collectable");
  RegisterModule<rm_credits>(modules, rm_credits::kPath, "rm_credits");
  RegisterModule<rm_moregames>(modules, rm_moregames::kPath, "rm_moregames");
  RegisterModule<rm_sequel>(modules, rm_sequel::kPath, "rm_sequel");
  RegisterModule<rm_endroom>(modules, rm_endroom::kPath, "rm_endroom");
}

}  // namespace game
