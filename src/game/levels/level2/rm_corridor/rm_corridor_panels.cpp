// The corridor's two boards: the lift panel's switches and the store-room
// door's symbol lock, wired into the room and their close-up tables.
#include <functional>
#include <string>
#include <utility>

#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/shared/subroom.h"
#include "platform/modules.h"
#include "platform/platform.h"

namespace game {

namespace {

// The board's part after whatever the table already does there.
void Then(std::function<void()>& op, std::function<void()> board) {
  op = [before = std::move(op), board = std::move(board)] {
    if (before) before();
    board();
  };
}

}  // namespace

void rm_corridor::BindPanels() {
  lift_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &lift_, fn); });
  lock_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &lock_, fn); });
  Bind("ViewState", &rm_corridor::ViewState);
}

void rm_corridor::InitPanels() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (sr) {
    if (CloseUp* zz = sr->Find(kLiftPanel)) {
      Then(zz->PreOpen, [this] { lift_.PreOpen(); });
      Then(zz->Open, [this] { lift_.Open(); });
      Then(zz->PreClose, [this] { lift_.PreClose(); });
    }
    if (CloseUp* zz = sr->Find(kClothesRoomDoor)) {
      Then(zz->PreOpen, [this] { lock_.PreOpen(); });
      Then(zz->Open, [this] { lock_.Open(); });
      Then(zz->PreClose, [this] { lock_.PreClose(); });
    }
  }
  lift_.Init_Liftpanel();
  lock_.Init_Closetdoor();
}

}  // namespace game
