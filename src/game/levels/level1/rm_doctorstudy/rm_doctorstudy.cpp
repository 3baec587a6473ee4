#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"

#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

rm_doctorstudy::rm_doctorstudy(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {}

void rm_doctorstudy::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitCloseUps();
}

void rm_doctorstudy::Load() { LoadCardRegister(); }
void rm_doctorstudy::PreOpen() {}
void rm_doctorstudy::Open() {}
void rm_doctorstudy::PreClose() {}

}  // namespace game
