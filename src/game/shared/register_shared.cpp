/*
 * Registers the four shared modules, pairing each class with its asset path and the short name it
 * is looked up by, such as "room" in GetCurrentRoom.
 */
#include "game/shared/register_shared.h"

#include "game/shared/cheater/cheater.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

void RegisterShared(plat::Modules& modules) {
  RegisterModule<common>(modules, common::kPath, "common");
  RegisterModule<room>(modules, room::kPath, "room");
  RegisterModule<subroom>(modules, subroom::kPath, "subroom");
  RegisterModule<cheater>(modules, cheater::kPath, "cheater");
}

}  // namespace game
