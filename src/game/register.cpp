/*
 * Hands one module registry to nine registration functions in turn: the shared modules first, then
 * the two interface groups, the common level modules, the menu and the four numbered levels; no
 * result comes back, so control simply runs down the list.
 */
#include "game/register.h"

#include "game/interface/register_interface.h"
#include "game/levels/common/register_levels_common.h"
#include "game/levels/level1/register_levels_level1.h"
#include "game/levels/level2/register_levels_level2.h"
#include "game/levels/level3/register_levels_level3.h"
#include "game/levels/level4/register_levels_level4.h"
#include "game/levels/menu/register_levels_menu.h"
#include "game/shared/interface/register_interface_core.h"
#include "game/shared/register_shared.h"
#include "platform/modules.h"

namespace game {

void RegisterAll(plat::Modules& modules) {
  RegisterShared(modules);
  RegisterInterfaceCore(modules);
  RegisterInterface(modules);
  RegisterLevelsCommon(modules);
  RegisterLevelsMenu(modules);
  RegisterLevelsLevel1(modules);
  RegisterLevelsLevel2(modules);
  RegisterLevelsLevel3(modules);
  RegisterLevelsLevel4(modules);
}

}  // namespace game
