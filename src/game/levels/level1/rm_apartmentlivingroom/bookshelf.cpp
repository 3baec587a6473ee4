// The bookshelf's fable puzzle (see bookshelf.h).
#include "game/levels/level1/rm_apartmentlivingroom/bookshelf.h"

#include <string>
#include <utility>

#include "game/module_base.h"
#include "game/shared/subroom.h"
#include "platform/modules.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;

// The room's operations are registered through its own protected Op: the
// board is a part of the room, not a module of its own.
struct RoomOps : plat::Module {
  using plat::Module::Op;
};

void AddOp(plat::Module& room, const std::string& name, plat::Operation fn) {
  (room.*(&RoomOps::Op))(std::string(bookshelf_board::kTable) + "." + name, std::move(fn));
}

}  // namespace

bookshelf_board::bookshelf_board(plat::Platform& p)
    : plat_(p), steps_(p, std::string(kRoom)), self_(std::make_shared<bookshelf_board*>(this)) {}

bookshelf_board::~bookshelf_board() { *self_ = nullptr; }

Value bookshelf_board::ToValue(const State& s) {
  Value bushes = Value::array(), hideouts = Value::array(), clothes = Value::array();
  for (int b : s.bushes) bushes.push_back(b);
  for (int h : s.hideouts) hideouts.push_back(h);
  for (int c : s.clothes) clothes.push_back(c);
  return Value::array({s.step, Value::array({bushes, hideouts, Value::array({s.star}), clothes})});
}

std::optional<bookshelf_board::State> bookshelf_board::FromValue(const Value&) { return std::nullopt; }

void bookshelf_board::Init_Bookshelf() {}
void bookshelf_board::Load() {}
void bookshelf_board::StartConditions() {}
void bookshelf_board::DrawScene() {}
void bookshelf_board::PreClose() {}
void bookshelf_board::Close() {}
void bookshelf_board::OpenMg(int) {}
void bookshelf_board::ClickBush(int) {}
void bookshelf_board::MouseFound(int) {}
void bookshelf_board::ClickLizardHideOut(int) {}
void bookshelf_board::ClickLizard(int) {}
void bookshelf_board::StartDragStar() {}
void bookshelf_board::UseStar() {}
void bookshelf_board::ChangeClothes(int) {}
void bookshelf_board::Reset() {}
void bookshelf_board::Skip() {}
void bookshelf_board::Skip_1() {}
void bookshelf_board::Skip_2() {}
void bookshelf_board::Skip_3() {}
void bookshelf_board::Skip_4() {}
void bookshelf_board::CheckWin() {}
void bookshelf_board::Win() {}
bookshelf_board::State bookshelf_board::Current() const { return Start(); }
std::vector<std::string> bookshelf_board::ViewState() const { return {}; }

void BindBookshelf(plat::Module& room, bookshelf_board& board) {
  bookshelf_board* b = &board;
  auto num = [](const Value& args) { return plat::ToInt(plat::At(args, 0), 0); };
  const std::pair<const char*, void (bookshelf_board::*)(int)> with_number[] = {
      {"OpenMg", &bookshelf_board::OpenMg},
      {"ClickBush", &bookshelf_board::ClickBush},
      {"MouseFound", &bookshelf_board::MouseFound},
      {"ClickLizardHideOut", &bookshelf_board::ClickLizardHideOut},
      {"ClickLizard", &bookshelf_board::ClickLizard},
      {"ChangeClothes", &bookshelf_board::ChangeClothes},
  };
  for (const auto& [name, fn] : with_number)
    AddOp(room, name, [b, fn, num](const Value& args) {
      (b->*fn)(num(args));
      return Value();
    });
  const std::pair<const char*, void (bookshelf_board::*)()> plain[] = {
      {"StartDragStar", &bookshelf_board::StartDragStar}, {"UseStar", &bookshelf_board::UseStar},
      {"Reset", &bookshelf_board::Reset},                 {"Skip", &bookshelf_board::Skip},
      {"Skip_1", &bookshelf_board::Skip_1},               {"Skip_2", &bookshelf_board::Skip_2},
      {"Skip_3", &bookshelf_board::Skip_3},               {"Skip_4", &bookshelf_board::Skip_4},
  };
  for (const auto& [name, fn] : plain)
    AddOp(room, name, [b, fn](const Value&) {
      (b->*fn)();
      return Value();
    });
  // The room on screen tells the board's state in the view.
  AddOp(room, "ViewState", [b](const Value&) {
    Value out = Value::array();
    for (const std::string& line : b->ViewState()) out.push_back(line);
    return out;
  });
}

}  // namespace game
