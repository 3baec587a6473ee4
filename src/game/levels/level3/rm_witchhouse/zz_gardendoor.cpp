// The light rays on the garden door (see zz_gardendoor.h).
#include "game/levels/level3/rm_witchhouse/zz_gardendoor.h"

#include "platform/platform.h"
#include "platform/value.h"

namespace game {

gardendoor_view::gardendoor_view(plat::Platform& p) : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)) {}

void gardendoor_view::Init_Gardendoor() {}
void gardendoor_view::Load() {}
void gardendoor_view::PreOpen() {}
void gardendoor_view::Open() {}
void gardendoor_view::PreClose() {}
void gardendoor_view::Start() {}
void gardendoor_view::StartDrag(int) {}
void gardendoor_view::DropMirror(int) {}
void gardendoor_view::Reset() {}
void gardendoor_view::Skip() {}
std::vector<std::string> gardendoor_view::ViewState() const { return {}; }
gardendoor_board::Board gardendoor_view::Board() const { return gardendoor_board::StartConditions(); }
bool gardendoor_view::Playable() const { return false; }

}  // namespace game
