// The potion on the witch's table (see zz_table.h).
#include "game/levels/level3/rm_witchhouse/zz_table.h"

#include "platform/platform.h"
#include "platform/value.h"

namespace game {

table_view::table_view(plat::Platform& p) : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)) {}

void table_view::Init_Table() {}
void table_view::Load() {}
void table_view::PreOpen() {}
void table_view::PreClose() {}
void table_view::Close() {}
void table_view::Start() {}
void table_view::RoomLook() {}
bool table_view::IngredientsIn(plat::Platform&) { return false; }
void table_view::Drop(int) {}
void table_view::ClickJar() {}
void table_view::OpenPaper() {}
void table_view::Reset() {}
void table_view::Skip() {}
std::vector<std::string> table_view::ViewState() const { return {}; }
bool table_view::MoveDone(int) const { return false; }
int table_view::NextMove() const { return 1; }
bool table_view::Playable() const { return false; }

}  // namespace game
