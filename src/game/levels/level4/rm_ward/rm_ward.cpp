// The ward: its entries, the dialogs' openers, the bed's uses, the puzzle
// parts, the turned takes, the tongs and the wrench.
#include "game/levels/level4/rm_ward/rm_ward.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace game {

namespace {

using ctx::Cmn;

// The things that go on the bed together, and the dialog the last of them opens.
struct BedGroup {
  int dialog;
  std::vector<std::string_view> steps;
};
const std::vector<BedGroup>& BedGroups() {
  static const std::vector<BedGroup> groups = {{3, {"use_woolball", "use_knittingneedles", "use_unfinishedsocks"}},
                                               {4, {"use_lvl4pen", "use_lvl4notebook"}}};
  return groups;
}

const BedGroup* GroupOf(std::string_view step) {
  for (const BedGroup& g : BedGroups())
    for (std::string_view s : g.steps)
      if (s == step) return &g;
  return nullptr;
}

constexpr std::string_view kTongsTray = "use_tongsfoodtray";
constexpr std::string_view kTongsBench = "use_tongsbench";
constexpr std::string_view kWrenchClock = "use_wrenchclock";
constexpr std::string_view kWrenchCase = "use_wrenchdogcase";
constexpr std::string_view kBenchPlace = "obj_bench_use_tongs";
constexpr std::string_view kBenchGate = "gzz_nearnurseshouse_bench";
constexpr std::string_view kBench = "zz_bench";
constexpr std::string_view kBenchTongs = "anm_bench_tong";
constexpr std::string_view kTongsSound = "assets/levels/level4/rm_ward/audio/aud_use_tweezers4";

}  // namespace

rm_ward::rm_ward(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), bench_(p, std::string(kNurseHouse)), dialogs_(p, steps_) {
  Bind("clk_wardfirst", &rm_ward::clk_wardfirst);
  Bind("use_volunteersign", &rm_ward::use_volunteersign);
  Bind("use_woolball", &rm_ward::use_woolball);
  Bind("use_knittingneedles", &rm_ward::use_knittingneedles);
  Bind("use_unfinishedsocks", &rm_ward::use_unfinishedsocks);
  Bind("use_lvl4pen", &rm_ward::use_lvl4pen);
  Bind("use_lvl4notebook", &rm_ward::use_lvl4notebook);
  Bind("use_puzzlepart", &rm_ward::use_puzzlepart);
  Bind("use_tongs", &rm_ward::use_tongs);
  Bind("use_wrench", &rm_ward::use_wrench);
  Bind("get_kitchenknife", &rm_ward::get_kitchenknife);
  Bind("get_twotoothedfork", &rm_ward::get_twotoothedfork);
  Bind("get_longrod", &rm_ward::get_longrod);
  dialogs_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &dialogs_, fn); });
}

void rm_ward::Init() {
  dialogs_.Init();
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  InitSubroom();
  steps_.Load(kPath);
  // The give poses are no step table: the loader keeps none of them, read once here.
  {
    std::ifstream in(plat_.AssetPath(std::string(kPath) + ".json"), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    plat::Value doc;
    if (!plat::ParseValue(text.str(), doc)) doc = plat::Value();
    poses_ = plat::Member(doc, "give_poses");
    const std::string why = poses_.is_object() ? std::string() : std::string("\"give_poses\" must map dialogs to actions");
    if (!why.empty()) plat_.trace().Log("[steps] " + std::string(kPath) + ".json: " + why);
    for (auto it = poses_.begin(); poses_.is_object() && it != poses_.end(); ++it) {
      const std::string bad = StorySteps::CheckActions(*it);
      if (!bad.empty()) plat_.trace().Log("[steps] " + std::string(kPath) + ".json: give_poses: " + bad);
    }
  }
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // Anna's items are taken from her hand: their parts one at a time.
  for (std::string_view take : {"get_pandaseye2", "get_puzzlepart4", "get_socksforsophia", "get_sophiasaddress"})
    steps_.HandTake(take);

  // The last thing of a group on the bed sets up the dialog's give pose with
  // its end part, live at the dialog's end and at every load.
  for (const BedGroup& g : BedGroups())
    for (std::string_view s : g.steps)
      for (const std::string& event : {std::string(s), std::string(s) + "_end"})
        steps_.On(event, ctx::Again<rm_ward>(plat_, [d = g.dialog](rm_ward& w) { w.GivePoseAfter(d); }), true);

  // The tongs leave the bar with the second of their two uses.
  const auto tongs_out = [pp = &plat_](std::string_view other) {
    return [pp, other = std::string(other)] {
      CmnHub* cmn = Cmn(*pp);
      if (!cmn || !cmn->IsEventDone(other)) return;
      if (interface* ui = ctx::Ui(*pp)) ui->InventoryItemRemove("inv_tongs");
    };
  };
  for (const char* event : {"use_tongsfoodtray", "use_tongs_inv1"}) steps_.On(event, tongs_out(kTongsBench), false);
  // The bench's step has no row: its place is in a room of its own.
  bench_.Hint(kTongsBench, {.type = "use", .use_place = std::string(kBenchPlace), .inv_obj = "inv_tongs",
                            .room = std::string(kNurseHouse), .zz = std::string(kBench), .zz_gate = std::string(kBenchGate)});
  for (const char* event : {"use_tongsbench", "use_tongs_inv2"}) bench_.On(event, tongs_out(kTongsTray), false);
  for (const char* event : {"use_tongsbench", "use_tongs_beg2"})
    bench_.On(event, [b = bench_]() mutable { b.Delete(kBenchPlace); }, true);
  for (const char* event : {"use_tongsbench", "use_tongs_end2"})
    bench_.On(event, [b = bench_]() mutable { b.Delete(kBenchTongs); }, true);

  // The wrench's step in the dog case: its parts are the case view's
  // (inventory4), the hint that points at it is the ward's.
  steps_.Hint(kWrenchCase, {.type = "use", .use_place = "obj_complex_brokendogcase_use_wrench", .inv_obj = "inv_wrench",
                            .room = "int_complex_inv", .zz = "inv_complex_brokendogcase", .zz_gate = "inv_brokendogcase"});

  // The second bolt piece lights the dog case once both pieces are held.
  steps_.On(
      "get_lvl4bolt2",
      [pp = &plat_] {
        CmnHub* cmn = Cmn(*pp);
        if (cmn && cmn->CheckMultiObject("lvl4bolt", 2))
          pp->modules().Call("common_impl", "StarLightOn", plat::Value::array({"inv_brokendogcase_star_light"}));
      },
      false);
}

void rm_ward::InitSubroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& tray = sr->Define(kFoodTray);
  // A note read on the tray goes with it.
  tray.Close = [pp = &plat_] {
    if (CmnHub* cmn = Cmn(*pp)) cmn->HideNote(0);
  };
}

void rm_ward::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  dialogs_.PreOpen();
}

void rm_ward::Open() {
  steps_.OpenFirst(kFirstEntry, kFirstCaption);
  dialogs_.Open();
}

// Marked before the dialog: the step's parts, which the dialog's end runs,
// show Anna in her give pose at every load and the dialog is not replayed.
void rm_ward::clk_wardfirst() {
  if (steps_.Done("clk_wardfirst")) return;
  steps_.SetDone("clk_wardfirst");
  steps_.Lock(true);
  dialogs_.Open(1);
}

// The sign on the bed, then dialog 2, whose end runs the step's end part.
void rm_ward::use_volunteersign() {
  const StorySteps::Row* row = steps_.FindRow("use_volunteersign");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place}, [this] {
    const StorySteps::Row* r = steps_.FindRow("use_volunteersign");
    steps_.Raise("use_volunteersign", "_inv");
    steps_.Raise("use_volunteersign", "_beg");
    steps_.Lock(true);
    if (r && r->sound) steps_.Sound(*r->sound);
    steps_.PlaySequence("use_volunteersign", ctx::Again<rm_ward>(plat_, [](rm_ward& w) {
                          w.steps_.Lock(false);
                          w.steps_.SetDone("use_volunteersign");
                          w.dialogs_.Open(2);
                        }));
  });
}

void rm_ward::BedUse(std::string_view step) {
  const StorySteps::Row* row = steps_.FindRow(step);
  const BedGroup* group = GroupOf(step);
  if (!row || !group) return;
  steps_.DropOn({.item = row->item, .place = row->place}, [this, name = std::string(step), group] {
    // Pen and notebook wait for the socks for Sophia, even on a shown place.
    if (group->dialog == 4 && !steps_.Done("get_socksforsophia")) {
      if (CmnHub* cmn = Cmn(plat_)) cmn->WrongApply();
      return;
    }
    const StorySteps::Row* r = steps_.FindRow(name);
    steps_.Raise(name, "_inv");
    steps_.Raise(name, "_beg");
    steps_.Lock(true);
    if (r && r->sound) steps_.Sound(*r->sound);
    steps_.PlaySequence(name, ctx::Again<rm_ward>(plat_, [name, group](rm_ward& w) {
                          w.steps_.Lock(false);
                          w.steps_.SetDone(name);
                          for (std::string_view s : group->steps)
                            if (!w.steps_.Done(s)) {
                              w.steps_.Raise(name, "_end");
                              return;
                            }
                          // The last of its group: the dialog's end runs this step's end part.
                          w.dialogs_.SetStartFunc(name.substr(4));
                          w.dialogs_.Open(group->dialog);
                        }));
  });
}

void rm_ward::GivePoseAfter(int dialog) {
  for (const BedGroup& g : BedGroups()) {
    if (g.dialog != dialog) continue;
    for (std::string_view s : g.steps)
      if (!steps_.Done(s)) return;
  }
  const plat::Value& pose = plat::Member(poses_, "anna" + std::to_string(dialog));
  if (!pose.is_array()) {
    plat_.trace().Seam("no give pose anna" + std::to_string(dialog) + " in " + std::string(kPath) + ".json");
    return;
  }
  steps_.RunActions(pose);
}

// All four pieces fit in one go; at 1.5 s the drawer unit is the scales' gate
// and the player is in the scales.
void rm_ward::use_puzzlepart() {
  const StorySteps::Row* row = steps_.FindRow("use_puzzlepart");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    if (!cmn->CheckMultiObject("puzzlepart", 4)) {
      cmn->WrongApply();
      return;
    }
    steps_.PlayStep("use_puzzlepart", ctx::Again<rm_ward>(plat_, [](rm_ward& w) {
                      if (auto* shell = w.plat_.modules().Get<common>("common")) shell->CloseSubRoom();
                      if (CmnHub* c = Cmn(w.plat_)) c->GotoRoom(kScales);
                    }));
  });
}

void rm_ward::TurnAndTake(std::string_view step, std::string_view sprite, double angle) {
  if (steps_.Done(step)) return;
  if (plat_.scene().Exists(sprite)) plat_.scene().Set(sprite, plat::Prop::Angle, angle);
  steps_.Live(step);
}

// On the tray the tongs pull the rod out of the open drawer, which is then
// taken at once; on the bench of the nurse's house they free what lies
// under it. Each use takes the tongs out of the bar when the other is done.
void rm_ward::use_tongs() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const std::string tongs = "inv_tongs";
  if (cmn->ApplyObj(tongs, "gzz_ward_foodtray")) {
    cmn->GotoSubRoom(kFoodTray);
    return;
  }
  if (cmn->ApplyObj(tongs, "obj_foodtray_use_tongs")) {
    if (!steps_.Done("use_cakeamulet")) {
      cmn->WrongApply();
      return;
    }
    // The row's end takes the rod at once.
    steps_.PlayStep(kTongsTray);
    return;
  }
  if (cmn->ApplyObj(tongs, kBenchGate)) {
    cmn->GotoSubRoom(kBench);
    return;
  }
  if (cmn->ApplyObj(tongs, kBenchPlace)) {
    TongsOnBench();
    return;
  }
  cmn->WrongApply();
}

void rm_ward::TongsOnBench() {
  bench_.Call("use_tongs_inv2");
  bench_.Call("use_tongs_beg2");
  bench_.Lock(true);
  bench_.Sound(kTongsSound);
  auto finish = ctx::Again<rm_ward>(plat_, [](rm_ward& w) {
    w.bench_.Lock(false);
    w.plat_.modules().Call(std::string(kNurseHouse), "get_lockpart2");
    w.plat_.modules().Call(std::string(kNurseHouse), "get_figurehead");
    w.bench_.SetDone(kTongsBench);
    w.bench_.Call("use_tongs_end2");
  });
  if (!plat_.scene().Exists(kBenchTongs) || plat_.anim().PlayClip(kBenchTongs, "func_use_tong", finish) == 0) finish();
}

// The clock's bolt first; anything else goes to the dog case's branch, which
// tests the overlap inside the open case (no pending dialog refuses it) and
// answers a miss with the wrong use.
void rm_ward::use_wrench() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  const std::string wrench = "inv_wrench";
  if (cmn->ApplyObj(wrench, "gzz_ward_lvl4clock")) {
    cmn->GotoSubRoom("zz_lvl4clock");
    return;
  }
  if (cmn->ApplyObj(wrench, "obj_lvl4clock_use_wrench")) {
    // The row's end takes the bolt at once.
    steps_.PlayStep(kWrenchClock);
    return;
  }
  plat_.modules().Call("inventory4", std::string(kWrenchCase));
}

}  // namespace game
