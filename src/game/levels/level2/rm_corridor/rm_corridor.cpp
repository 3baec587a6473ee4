// The corridor itself: its close-up tables, its entries and the lift.
#include "game/levels/level2/rm_corridor/rm_corridor.h"

#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

}  // namespace

rm_corridor::rm_corridor(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)), cart_(p) {
  RegisterOps();
  cart_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &cart_, fn); });
}

void rm_corridor::RegisterOps() {}

void rm_corridor::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  InitSteps();
}

void rm_corridor::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  for (std::string_view zz : {kNurse, kMedicalCart, kClothesRoomDoor, kLiftPanel}) {
    CloseUp& table = sr->Define(zz);
    table.Close = [this] {
      if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
    };
  }
}

void rm_corridor::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  cart_.Init(steps_, kPath);
}

void rm_corridor::Load() { cart_.Load(); }

void rm_corridor::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

void rm_corridor::Open() {}

}  // namespace game
