// The thicket itself: its entry, its close-ups, the hammer, the emblem, the
// stones and the touches that compute.
#include "game/levels/level2/rm_forestthicket/rm_forestthicket.h"

#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/platform.h"

namespace game {

namespace {

using ctx::Cmn;

constexpr std::string_view kAudio = "assets/levels/level2/rm_forestthicket/audio/";
constexpr std::string_view kHammer = "inv_gnomeshammer";
// One name serves as both the event InitSteps subscribes to and the step both win handlers test
// with Done.
constexpr std::string_view kWin = "win_fencegates";

// Both parts become std::string first, because two string_views cannot be joined with +.
std::string Audio(std::string_view name) { return std::string(kAudio) + std::string(name); }

}  // namespace

rm_forestthicket::rm_forestthicket(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), bridge_(p, std::string(kBridgeView)), fence_(p) {
  RegisterOps();
  // The puzzle names its own operations; the lambda binds each one in this module with fence_ as
  // the target, so fence_ must live as long as the bindings do.
  fence_.BindTo([this](std::string n, auto fn) { Bind(std::move(n), &fence_, fn); });
}

void rm_forestthicket::RegisterOps() {
  Bind("use_gnomeshammer", &rm_forestthicket::use_gnomeshammer);
  Bind("use_wolffaceemblem", &rm_forestthicket::use_wolffaceemblem);
  Bind("use_shiningstone", &rm_forestthicket::use_shiningstone);
  Bind("get_scull", &rm_forestthicket::get_scull);
  Bind("get_shiningstone1", &rm_forestthicket::get_shiningstone1);
  Bind("touch_boards", &rm_forestthicket::touch_boards);
  Bind("touch_fencedoor", &rm_forestthicket::touch_fencedoor);
  Bind("thicket_env", [this] { ThicketEnv(); });
}

void rm_forestthicket::Init() {
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  DefineCloseUps();
  fence_.Init_Fencegates();
  InitSteps();
}

// Subscribes both halves of the win, then loads the room's table and the bridge base's. Without a
// common hub the subscriptions are skipped, but both tables still load.
void rm_forestthicket::InitSteps() {
  CmnHub* cmn = Cmn(plat_);
  // The win's subscribers come before the steps' as the puzzle registers them.
  if (cmn) {
    cmn->AddSubscriber(kWin, ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) { m.win_fencegates_loc(); }),
                       kRoom);
    cmn->AddSubscriber(kWin, ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) { m.win_fencegates_task(); }));
  }
  steps_.Load(kPath);
  // LiveSteps is known only after Load. The name is captured by value because the loop variable is
  // gone by the time the operation runs.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });
  // The bridge rows are a side table under the key bridge_steps of the room's own data, kept apart
  // so that they are found and played through bridge_.
  bridge_.LoadValue(StorySteps::SideTable(plat_, kPath, "bridge_steps"), std::string(kPath) + ".json (bridge)");
}

// The ambience hook runs before the puzzle's own hook, both on opening and on closing. Close has
// no ambience part, since PreClose has already brought the thicket's loop back.
void rm_forestthicket::DefineCloseUps() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& fence = sr->Define("zz_fencegates");
  fence.PreOpen = [this] {
    FencegatesPreOpen();
    fence_.PreOpen();
  };
  fence.PreClose = [this] {
    FencegatesPreClose();
    fence_.PreClose();
  };
  fence.Close = [this] { fence_.Close(); };
}

// The room's table is asked first, so a name in both would give the room's row. The result is null
// when neither has it, and callers must check for that.
StorySteps* rm_forestthicket::StepsOf(std::string_view step) {
  if (steps_.FindRow(step)) return &steps_;
  if (bridge_.FindRow(step)) return &bridge_;
  return nullptr;
}

void rm_forestthicket::Load() { fence_.Load(); }

void rm_forestthicket::PreOpen() {
  ThicketEnv();
  CmnHub* cmn = Cmn(plat_);
  if (cmn && cmn->IsCollectableAvailible(4)) steps_.Morph("spr_col_4_1", "spr_col_4_2");
}

void rm_forestthicket::Open() {
  if (!steps_.OpenFirst("opn_forestthicket", "forestthicket_open")) return;
  if (auto* ii = ctx::Panels(plat_)) ii->ShowGlobalTask();
}

// Stopping comes before playing, so the loop is started again even if it was already running. Used
// on entering the room, on leaving the fence close-up and as the operation thicket_env.
void rm_forestthicket::ThicketEnv() {
  if (CmnHub* cmn = Cmn(plat_)) {
    cmn->StopAllEnv(kEnv);
    cmn->PlayAudio("env", kEnv);
  }
}

// ---- the fence gates ----------------------------------------------------------------------

void rm_forestthicket::FencegatesPreOpen() {
  CmnHub* cmn = Cmn(plat_);
  // Once use_scull is done the fence ambience is no longer started here, and the close-up opens
  // with whatever is already playing.
  if (cmn && !steps_.Done("use_scull")) cmn->PlayAudio("env", kFenceEnv);
}

void rm_forestthicket::FencegatesPreClose() { ThicketEnv(); }

void rm_forestthicket::OpenPuzzle() { fence_.OpenMg(1); }

// Does nothing until the win is marked done, so the event alone cannot open the way to the forest
// house.
void rm_forestthicket::win_fencegates_loc() {
  if (!steps_.Done(kWin)) return;
  steps_.Show("grm_forestthicket_foresthouse", true);
  if (plat_.scene().Exists("spr_forestthicket_zz_fencegates"))
    plat_.scene().Set("spr_forestthicket_zz_fencegates", plat::Prop::Alpha, 1);
  if (auto* pt = plat_.modules().Get<port>("port")) pt->GrmEventLightOn("grm_forestthicket_foresthouse_focus");
  steps_.Delete("gzz_forestthicket_fencegates");
}

// Each call after the win takes one more task off the room's map count, so this must run once per
// win; nothing here remembers an earlier call.
void rm_forestthicket::win_fencegates_task() {
  if (!steps_.Done(kWin)) return;
  if (auto* map = plat_.modules().Get<int_map_impl>("int_map_impl")) map->DecreaseRoomTasks(kRoom);
}

// The emblem opens the lock, and the lock's opening opens the puzzle.
void rm_forestthicket::use_wolffaceemblem() {
  const StorySteps::Row* row = steps_.FindRow("use_wolffaceemblem");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    // A stone still in the fence is collected through its own step before the lock begins to open.
    if (!steps_.Done("get_shiningstone1")) steps_.PlayStep("get_shiningstone1");
    // The row is looked up again when the drop is carried out, so the callback does not depend on
    // the pointer found above.
    const StorySteps::Row* r = steps_.FindRow("use_wolffaceemblem");
    steps_.Call("use_wolffaceemblem_inv");
    steps_.Call("use_wolffaceemblem_beg");
    steps_.Lock(true);
    if (r && r->sound) steps_.Sound(*r->sound);
    // These callbacks capture nothing and work on the module handed to them, first m and then t,
    // so no pointer to this is held while the animations run.
    steps_.PlaySequence("use_wolffaceemblem", ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) {
                          m.steps_.Delete("obj_fencegates_cap");
                          m.steps_.Show("spr_fencegates_mmg_stage_1");
                          m.steps_.PlayAnim("anm_fencegates_mmg_open",
                                            ctx::Again<rm_forestthicket>(m.plat_, [](rm_forestthicket& t) {
                                              // Marked only after both the sequence and the
                                              // opening animation have ended, and before the
                                              // puzzle opens. Until then the step counts as not
                                              // done.
                                              t.steps_.SetDone("use_wolffaceemblem");
                                              t.OpenPuzzle();
                                            }));
                        }));
  });
}

// ---- the stone of tales --------------------------------------------------------------------

void rm_forestthicket::use_shiningstone() {
  const StorySteps::Row* row = steps_.FindRow("use_shiningstone");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    CmnHub* cmn = Cmn(plat_);
    if (!cmn) return;
    // Fewer than three stones fit no better than any other wrong thing.
    if (!cmn->CheckMultiObject("shiningstone", 3)) {
      cmn->WrongApply();
      return;
    }
    steps_.PlayStep("use_shiningstone");
  });
}

// ---- takes that happen only while the item is there ----------------------------------------

void rm_forestthicket::get_scull() {
  // The guard lets FirstStrike call this without knowing whether the skull was already taken by a
  // click.
  if (!steps_.Done("get_scull")) steps_.PlayStep("get_scull");
}

void rm_forestthicket::get_shiningstone1() {
  if (!steps_.Done("get_shiningstone1")) steps_.PlayStep("get_shiningstone1");
}

// ---- touches -----------------------------------------------------------------------------------

void rm_forestthicket::touch_fencedoor() {
  steps_.Touch("obj_fencegates_use_wolffaceemblem", Audio("aud_xx_clk_wood"), "anm_fencegates_door_touch");
  // Called on each touch; once the stone is taken, its own guard turns this into nothing.
  get_shiningstone1();
}

// The boards still loose wobble; the third board's wobble unlocks.
void rm_forestthicket::touch_boards() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_poinrter_use_gnomeshammer");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_wood_mid"));
  // Board 1 wobbles only between the skull's taking and its own. With the skull still in place and
  // no planks taken, only boards 2 and 3 move. Neither of the first two animations has a callback,
  // so neither releases the lock.
  if (steps_.Done("get_scull") && !steps_.Done("get_bridgeplanks1")) steps_.PlayAnim("anm_poinrter_board_1_touch");
  if (!steps_.Done("get_bridgeplanks2")) steps_.PlayAnim("anm_poinrter_board_2_touch");
  plat::Scene& s = plat_.scene();
  auto alpha = [&s](std::string_view o, double a) {
    if (s.Exists(o)) s.Set(o, plat::Prop::Alpha, a);
  };
  // While the emblem is on the board, touch_1 stands in for the resting wolf and touch_2: both are
  // hidden for the wobble, and its callback shows them again and hides touch_1. Hiding without
  // that callback would leave the emblem invisible.
  if (!steps_.Done("get_wolffaceemblem")) {
    alpha("anm_poinrter_wolf_touch", 0);
    alpha("anm_poinrter_board_3_touch_2", 0);
    steps_.PlayAnim("anm_poinrter_board_3_touch_1", ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) {
                      plat::Scene& sc = m.plat_.scene();
                      m.steps_.Lock(false);
                      for (std::string_view o : {"anm_poinrter_wolf_touch", "anm_poinrter_board_3_touch_2"})
                        if (sc.Exists(o)) sc.Set(o, plat::Prop::Alpha, 1);
                      if (sc.Exists("anm_poinrter_board_3_touch_1"))
                        sc.Set("anm_poinrter_board_3_touch_1", plat::Prop::Alpha, 0);
                    }));
    // Leaves here so that just one of the two board 3 animations plays and the lock is released
    // once.
    return;
  }
  steps_.PlayAnim("anm_poinrter_board_3_touch_2",
                  ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) { m.steps_.Lock(false); }));
}

// ---- the hammer ------------------------------------------------------------------------------------

// Tried in this order: the signpost's gate, the boards before and after the
// file, the second place, the bridge base's nails; else a wrong use.
void rm_forestthicket::use_gnomeshammer() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // Both flags are read before any drop is tried, so all the branches below judge the same state.
  const bool file = steps_.Done("use_file");
  const bool first = steps_.Done("use_gnomeshammerpath1");
  if (cmn->ApplyObj(kHammer, "gzz_forestthicket_poinrter")) {
    cmn->GotoSubRoom("zz_poinrter");
    return;
  }
  // The flags pick the strike: file done and first strike not gives DoubleStrike, both done gives
  // SecondStrike, neither gives FirstStrike. With the first strike done but no file, none of the
  // three fits and the drop falls through to the bridge check or a wrong use.
  if (cmn->ApplyObj(kHammer, "obj_poinrter_use_gnomeshammer") && file && !first) return DoubleStrike();
  if (cmn->ApplyObj(kHammer, "obj_poinrter_use_hammer2") && file && first) return SecondStrike();
  if (cmn->ApplyObj(kHammer, "obj_poinrter_use_gnomeshammer") && !file && !first) return FirstStrike();
  auto* ui = ctx::Ui(plat_);
  constexpr std::string_view kNails = "obj_complex_bridgebase_use_gnomeshammer";
  // The nails count only while the bridge base's view is the open one, the nails object exists,
  // the hammer overlaps it and use_nails is done. The existence test stands before the overlap
  // test, so the overlap is not asked about an absent object.
  if (ui && ui->GetCurrentComplexInv() == kBridgeView && plat_.scene().Exists(kNails) &&
      cmn->ObjIntersectCheck(kHammer, kNails) && steps_.Done("use_nails"))
    return BridgeStrike();
  cmn->WrongApply();
}

void rm_forestthicket::FirstStrike() {
  // The skull is taken before the strike's step is played, so that step starts with get_scull
  // already requested.
  get_scull();
  steps_.PlayStep("use_gnomeshammerpath1");
}

void rm_forestthicket::SecondStrike() { steps_.PlayStep("use_gnomeshammerpath2"); }

// This row lives in the side table, so it is played through bridge_ and not steps_.
void rm_forestthicket::BridgeStrike() { bridge_.PlayStep("use_gnomeshammerbridge"); }

// The file came first: both strikes in one go, all three planks at the end.
void rm_forestthicket::DoubleStrike() {
  steps_.Call("use_gnomeshammer_beg1");
  // The lock is held across both sequences and released only in the second one's callback.
  steps_.Lock(true);
  steps_.Sound(Audio("aud_use_hammer1"));
  steps_.PlaySequence("use_hammer1", ctx::Again<rm_forestthicket>(plat_, [](rm_forestthicket& m) {
    StorySteps& st = m.steps_;
    st.Call("use_gnomeshammer_beg3");
    st.Show("spr_poinrter_bridgeplanks_2");
    st.Show("spr_poinrter_bridgeplanks");
    // Fired before they are marked: the bar counts them with the third.
    st.Call("get_bridgeplanks1");
    st.Call("get_bridgeplanks2");
    st.Sound(StorySteps::kGetSound);
    st.Delete("anm_poinrter_use_hammer");
    st.Sound(Audio("aud_use_hammer2"));
    st.PlaySequence("use_hammer2", ctx::Again<rm_forestthicket>(m.plat_, [](rm_forestthicket& t) {
      StorySteps& s = t.steps_;
      s.Lock(false);
      // Each strike is marked before its end event is raised, so a subscriber that asks Done gets
      // true. Nothing is marked until the second sequence ends; an interruption before that leaves
      // both strikes undone.
      s.SetDone("use_gnomeshammerpath1");
      s.Call("use_gnomeshammer_end1");
      s.SetDone("use_gnomeshammerpath2");
      s.Call("use_gnomeshammer_end3");
      s.SetDone("get_bridgeplanks1");
      s.SetDone("get_bridgeplanks2");
      // Planks 1 and 2 had their events raised earlier and are only marked here; the third goes
      // through its full step, last, when the other two already count as done.
      s.PlayStep("get_bridgeplanks3");
    }));
  }));
}

}  // namespace game
