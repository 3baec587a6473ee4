// The study's close-ups, their item steps, touch captions and tutorials.
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"

#include "platform/platform.h"

namespace game {

void rm_doctorstudy::InitCloseUps() { InitCardRegister(); }

}  // namespace game
