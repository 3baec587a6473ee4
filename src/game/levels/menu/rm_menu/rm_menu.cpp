#include "game/levels/menu/rm_menu/rm_menu.h"

#include "platform/platform.h"

namespace game {

rm_menu::rm_menu(plat::Platform& p) : RoomModule(p) {}

void rm_menu::Init() {}

}  // namespace game
