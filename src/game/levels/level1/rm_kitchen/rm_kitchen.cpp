// The kitchen itself: its close-ups, the takes that close the sink and the
// lace-and-hook's two places.
#include "game/levels/level1/rm_kitchen/rm_kitchen.h"

#include <fstream>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;

constexpr std::string_view kEnv = "assets/levels/common/audio/aud_kitchen_env";
constexpr std::string_view kSinkGate = "gzz_kitchen_sink";
constexpr std::string_view kBranch = "spr_sink_pumpkinbranch";
constexpr std::string_view kStickPlace = "obj_complex_stick_use_laceandhook";

}  // namespace

rm_kitchen::rm_kitchen(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), stick_(p, std::string(kStick)) {
  RegisterOps();
}

void rm_kitchen::RegisterOps() {
  Bind("get_toygun", &rm_kitchen::get_toygun);
  Bind("get_pumpkinbranch", &rm_kitchen::get_pumpkinbranch);
  Bind("use_laceandhook", &rm_kitchen::use_laceandhook);
  Bind("use_hairdryer", &rm_kitchen::use_hairdryer);
  Bind("ViewState", &rm_kitchen::ViewState);
}

void rm_kitchen::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  Init_Subroom();
  Init_Fridge();
  InitSteps();
}

void rm_kitchen::Init_Subroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& fridge = sr->Define(kFridge);
  fridge.PreOpen = [this] { FridgePreOpen(); };
  fridge.Open = [this] { FridgeOpen(); };
  fridge.PreClose = [this] { FridgePreClose(); };
}

void rm_kitchen::InitSteps() {
  steps_.Load(kPath);
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // The lace-and-hook's second use happens in the stick's view: a table of its own there.
  stick_.LoadValue(StorySteps::SideTable(plat_, kPath, "stick_steps"), std::string(kPath) + ".json (stick)");

  // The sink's gate goes once both its takes are taken, whichever was last.
  for (std::string_view step : {"get_toygun", "get_pumpkinbranch"})
    steps_.On(
        step,
        [self = steps_]() {
          if (self.Done("get_toygun") && self.Done("get_pumpkinbranch")) StorySteps(self).Delete(kSinkGate);
        },
        true);
}

void rm_kitchen::Load() {
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kFridgeRecord);
  if (!record || FridgeState()) return;
  if (!plat::Member(*record, "state").is_null())
    plat_.trace().Log("[fridgedoor] unreadable saved state, the ice starts over");
  StartConditions();
}

void rm_kitchen::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
}

void rm_kitchen::Open() { steps_.OpenFirst("opn_kitchen", "kitchen_open"); }

// ---- the sink ------------------------------------------------------------------------------

void rm_kitchen::CloseWhenDone(std::string_view other) {
  if (!steps_.Done(other)) return;
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

// Taking the toy gun opens the sink too: the branch falls.
void rm_kitchen::get_toygun() {
  steps_.PlayStep("get_toygun");
  CloseWhenDone("get_pumpkinbranch");
  if (!steps_.Done("clk_sinkfirst")) steps_.PlayStep("clk_sinkfirst");
}

// The branch flies to the bar in the pose it hangs in from the hook.
void rm_kitchen::get_pumpkinbranch() {
  plat::Scene& s = plat_.scene();
  if (s.Exists(kBranch)) {
    s.Set(kBranch, plat::Prop::Angle, 1.9297);
    s.SetPos(kBranch, 0, 0);
    s.Set(kBranch, plat::Prop::OffsetX, 0);
    s.Set(kBranch, plat::Prop::OffsetY, 0);
  }
  steps_.PlayStep("get_pumpkinbranch");
  CloseWhenDone("get_toygun");
}

void rm_kitchen::use_laceandhook() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const std::string item = "inv_laceandhook";
  if (cmn->ApplyObj(item, kSinkGate)) {
    cmn->GotoSubRoom("zz_sink");
    return;
  }
  if (cmn->ApplyObj(item, "obj_sink_use_laceandhook")) {
    LaceAndHook(1);
    return;
  }
  if (cmn->ObjIntersectCheck(item, kStickPlace, kStick)) {
    LaceAndHook(2);
    return;
  }
  cmn->WrongApply();
}

// 1: the hook pulls the branch out of the sink (the item stays); 2: the hook
// goes on the stick (the item leaves the bar).
void rm_kitchen::LaceAndHook(int n) {
  StorySteps& s = n == 1 ? steps_ : stick_;
  const std::string num = std::to_string(n);
  const std::string step = n == 1 ? "use_laceandhookkitchen" : "use_laceandhookstick";
  if (n == 2) s.Call("use_laceandhook_inv2");
  s.Call("use_laceandhook_beg" + num);
  s.Lock(true);
  if (const StorySteps::Row* r = s.FindRow(step); r && r->sound) s.Sound(*r->sound);
  s.PlaySequence(step, [self = s, step, num]() mutable {
    self.Lock(false);
    self.SetDone(step);
    self.Call("use_laceandhook_end" + num);
  });
}

// ---- the fridge door -------------------------------------------------------------------------

void rm_kitchen::use_hairdryer() {
  const StorySteps::Row* row = steps_.FindRow("use_hairdryer");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const StorySteps::Row* r = steps_.FindRow("use_hairdryer");
    const std::string sound = r && r->sound ? *r->sound : std::string();
    steps_.RunUse(
        "use_hairdryer", sound,
        [this](StorySteps::Part done) {
          if (CmnHub* cmn = Cmn(plat_)) cmn->PlayAudio("env", "assets/levels/common/audio/aud_hairdryer_env");
          // It follows from the start, and melts once it is fully there.
          DragHairdrier(true);
          steps_.PlaySequence("use_hairdryer", std::move(done));
        },
        ctx::Again<rm_kitchen>(plat_, [](rm_kitchen& k) { k.DragHairdrier(false); }));
  });
}

}  // namespace game
