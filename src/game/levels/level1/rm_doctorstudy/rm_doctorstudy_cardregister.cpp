// The card register's figurine swap puzzle.
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"

#include "platform/platform.h"

namespace game {

void rm_doctorstudy::InitCardRegister() {}
void rm_doctorstudy::LoadCardRegister() {}

}  // namespace game
