// The forest house itself: its close-ups, the bells' drops, the flashback,
// the takes that close their close-up, the first entry and the end.
#include "game/levels/level2/rm_foresthouse/rm_foresthouse.h"

#include <array>
#include <string>
#include <utility>

#include "game/levels/common/chapter_end.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;
using Part = StorySteps::Part;

constexpr std::string_view kThicket = "rm_forestthicket";
constexpr std::string_view kGates = "obj_foresthouse_gates";
constexpr std::string_view kGranny = "anm_foresthouse_granny";
constexpr std::string_view kBellArea = "obj_chest_use_bell1";
constexpr std::string_view kChestTouch = "obj_chest_chest_touch";
constexpr std::string_view kChestIdle = "anm_chest_chest";
// The drop ops, the rows and the done flags of the bells all go by these names.
constexpr std::array<std::string_view, 3> kBellSteps = {"use_bell1", "use_bell2", "use_bell3"};

std::string Audio(std::string_view name) { return std::string(rm_foresthouse::kAudio) + std::string(name); }

}  // namespace

rm_foresthouse::rm_foresthouse(plat::Platform& p)
    : RoomModule(p), steps_(p, std::string(kRoom)), thicket_(p, std::string(kThicket)) {
  RegisterOps();
}

void rm_foresthouse::RegisterOps() {
  // `n` is copied into each op, so each keeps its own bell number after the loop has ended.
  for (int n = 1; n <= 3; ++n) Bind("use_bell" + std::to_string(n), [this, n] { use_bell(n); });
  Bind("use_crowfigurine", &rm_foresthouse::use_crowfigurine);
  Bind("use_bellknot", &rm_foresthouse::use_bellknot);
  Bind("get_staff", &rm_foresthouse::get_staff);
  Bind("get_spade", &rm_foresthouse::get_spade);
  Bind("touch_chest", &rm_foresthouse::touch_chest);
  Bind("touch_chest_bells", &rm_foresthouse::touch_chest_bells);
  Bind("touch_bell", &rm_foresthouse::touch_bell);
  Bind("PlayOutro", &rm_foresthouse::PlayOutro);
  Bind("zz_chest.ClickBell", &rm_foresthouse::ClickBell);
  Bind("zz_chest.Reset", &rm_foresthouse::Reset);
  Bind("zz_chest.Skip", &rm_foresthouse::Skip);
  Bind("ViewState", &rm_foresthouse::ViewState);
}

// The order matters: Init_Subroom defines the close-up `zz_chest`, and Init_Chest then looks it up
// to hang Reset and Skip on it. The other way round, Init_Chest would find no table and leave the
// two buttons without ops.
void rm_foresthouse::Init() {
  look_ = 1;
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  Init_Subroom();
  Init_Chest();
  InitSteps();
}

void rm_foresthouse::Init_Subroom() {
  auto* sr = plat_.modules().Get<subroom>("subroom");
  if (!sr) return;
  CloseUp& chest = sr->Define(kChest);
  // These hooks test ChestInPlay at each call, not once here, because bells are hung and the chest
  // is won while the room lives. Before the third bell and after the win they do nothing.
  chest.PreOpen = [this] {
    if (ChestInPlay()) DrawScene();
  };
  chest.Open = [this] {
    if (ChestInPlay()) ChestOpen();
  };
  chest.PreClose = [this] {
    if (ChestInPlay()) ChestPreClose();
  };
  // Not tied to the puzzle: the note is hidden at each close, whatever state the chest is in.
  chest.Close = [this] {
    if (CmnHub* cmn = Cmn(plat_)) cmn->HideNote(0);
  };
}

void rm_foresthouse::InitSteps() {
  steps_.Load(kPath);
  // The step name is copied into the op, since the loop's reference is gone by the time the op
  // runs.
  for (const std::string& step : steps_.LiveSteps()) Bind(step, [this, step] { steps_.Live(step); });

  // Whichever bell hangs third clears the chest for the puzzle; the tests
  // read only the flags, so they hold at a load as live.
  for (std::string_view step : kBellSteps) {
    const std::string s(step);
    steps_.On(s, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
                if (r.BellsHung()) r.ThirdBellBeg();
              }),
              true);
    // The `_beg` part runs before use_bell sets the step's flag, so the step itself is left out of
    // the test. With bells 1 and 3 hung, `use_bell2_beg` finds BellsHung("use_bell2") true and
    // clears the chest.
    steps_.On(s + "_beg", ctx::Again<rm_foresthouse>(plat_, [s](rm_foresthouse& r) {
                if (r.BellsHung(s)) r.ThirdBellBeg();
              }),
              true);
    // No test is needed here: ThirdBellEnd reads the three flags itself and returns while one is
    // missing.
    steps_.On(s, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.ThirdBellEnd(); }), true);
    steps_.On(s + "_end", ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.ThirdBellEnd(); }), true);
  }

  // The open door shows in the thicket once it is next entered.
  const auto door_in_thicket = [self = thicket_]() mutable { self.Show("spr_forestthicket_zz_homedoor"); };
  // Hooked to both the step and its `_end_forestthicket` part, which use_bellknot calls when the
  // step has played.
  thicket_.On("use_bellknot", door_in_thicket, true);
  thicket_.On("use_bellknot_end_forestthicket", door_in_thicket, true);

  steps_.On(kEnd, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.EndLook(); }), true);
}

void rm_foresthouse::Load() { ChestLoad(); }

void rm_foresthouse::PreOpen() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->StopAllEnv(kEnv);
  cmn->PlayAudio("env", kEnv);
  // The lock is set before Open starts the zoom and is lifted in FirstEntryBack, so clicks stay
  // out for the whole first entry.
  if (!steps_.Done("opn_foresthouse")) steps_.Lock(true);
}

void rm_foresthouse::Open() {
  if (!steps_.Done("opn_foresthouse")) FirstEntry();
  // The end under way (the game left during the outro): it plays again.
  if (steps_.Done(kEnd)) Outro(false);
}

// ---- the first entry ------------------------------------------------------------------------

void rm_foresthouse::Zoom(double from_scale, double to_scale, double from_x, double from_y, double to_x,
                          double to_y, Part done) {
  plat::Animator& a = plat_.anim();
  // With no room object to move, `done` still runs, since the rest of the first entry and its
  // unlock hang on it.
  if (!plat_.scene().Exists(kRoom)) {
    if (done) done();
    return;
  }
  // Position and scale run side by side for the same 0.7 seconds. Only the scale carries `done`,
  // so it is not called twice.
  a.Start(kRoom, plat::Channel::Pos, {{0, 0, {from_x, from_y}}, {0.7, 0, {to_x, to_y}}});
  // A result of 0 is taken as an animation that did not start, and `done` is then called here
  // instead of at its end.
  if (a.Start(kRoom, plat::Channel::Scale, {{0, 0, {from_scale, from_scale}}, {0.7, 0, {to_scale, to_scale}}},
              done) == 0 &&
      done)
    done();
}

void rm_foresthouse::FirstEntry() {
  // Set before the zoom, so an Open that comes later does not start the entry again. The step's
  // own parts wait for the Call in FirstEntryBack.
  steps_.SetDone("opn_foresthouse");
  // A chain of three, each started by the end of the one before: zoom in to 1.5 while moving to
  // (48, -100), the granny animation, then the same zoom backwards. FirstEntryBack closes it. The
  // second zoom has to start from the values the first one ends on, or the room would jump.
  Zoom(1, 1.5, 0, 0, 48, -100, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
         r.steps_.PlayAnim(kGranny, ctx::Again<rm_foresthouse>(r.plat_, [](rm_foresthouse& m) {
                             m.Zoom(1.5, 1, 48, -100, 0, 0, ctx::Again<rm_foresthouse>(m.plat_, [](rm_foresthouse& b) {
                                      b.FirstEntryBack();
                                    }));
                           }));
       }));
}

void rm_foresthouse::FirstEntryBack() {
  steps_.Lock(false);
  steps_.Call("opn_foresthouse");
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowBbt("foresthouse_open");
}

// ---- the bells -------------------------------------------------------------------------------

// All three bell steps done, or the two besides `except`.
bool rm_foresthouse::BellsHung(std::string_view except) const {
  // An empty `except` equals none of the names, so all three flags are then read. With "use_bell2"
  // only bells 1 and 3 count.
  for (std::string_view step : kBellSteps)
    if (step != except && !steps_.Done(step)) return false;
  return true;
}

void rm_foresthouse::ThirdBellBeg() {
  // The drop area for the bells and the touch area of the idle chest both go, so neither takes a
  // click once the third bell is on its way.
  steps_.Delete(kBellArea);
  steps_.Delete(kChestTouch);
}

void rm_foresthouse::ThirdBellEnd() {
  // Reached from the hooks of each bell, so the first and second end here. It reads all three
  // flags with no exception, which is why use_bell sets the flag before it calls `_end`.
  if (!BellsHung()) return;
  steps_.Delete(kChestIdle);
  // The layer that takes the puzzle's clicks opens as the idle chest gives way to the puzzle's
  // look.
  steps_.Input(kBellLayer, true);
  steps_.Show(kChestLook);
}

void rm_foresthouse::use_bell(int n) {
  const std::string step = "use_bell" + std::to_string(n);
  const StorySteps::Row* row = steps_.FindRow(step);
  if (!row) {
    plat_.trace().Seam("no step " + step + " in " + std::string(kPath) + ".json");
    return;
  }
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this, step] {
    // The row is looked up again by name when the drop happens, so no pointer from the time of the
    // call is kept.
    const StorySteps::Row* r = steps_.FindRow(step);
    if (!r) return;
    // The third bell's end starts the puzzle still locked: its first
    // sequence unlocks.
    const bool third = BellsHung(step);
    steps_.Call(step + "_inv");
    steps_.Call(step + "_beg");
    // Held from here to the end of the bell's sequence, and for the third bell on through
    // StartPlay until the first rung sequence ends.
    steps_.Lock(true);
    if (r->sound) steps_.Sound(*r->sound);
    steps_.PlaySequence(r->sequence, ctx::Again<rm_foresthouse>(plat_, [step, third](rm_foresthouse& h) {
                          // The flag goes first: the `_end` hook leads to ThirdBellEnd, which
                          // would see only two bells hung if the order were turned round.
                          h.steps_.SetDone(step);
                          h.steps_.Call(step + "_end");
                          if (third)
                            h.StartPlay();
                          else
                            h.steps_.Lock(false);
                        }));
  });
}

// ---- the idol and the flashback ----------------------------------------------------------------

void rm_foresthouse::use_crowfigurine() {
  const StorySteps::Row* row = steps_.FindRow("use_crowfigurine");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    const StorySteps::Row* r = steps_.FindRow("use_crowfigurine");
    // A missing row or a row without a sound gives an empty name here rather than a read through a
    // null pointer.
    const std::string sound = r && r->sound ? *r->sound : std::string();
    // `done` is handed along a chain: the crow animation's end passes it to Flashback, which
    // passes it to the staff animation after the cut scene. The step stays open until that last
    // animation calls it, and any link that dropped it would leave the step unfinished.
    steps_.RunUse(
        "use_crowfigurine", sound,
        [this](Part done) {
          steps_.PlayAnim("anm_woodenidol_use_crow", ctx::Again<rm_foresthouse>(plat_, [done](rm_foresthouse& h) {
                            h.Flashback(done);
                          }));
        },
        [pp = &plat_] {
          if (CmnHub* cmn = Cmn(*pp)) cmn->ShowBbt("foresthouse_after_flashback2");
        });
  });
}

// The cut scene, played or skipped, then the idol holds out the staff.
void rm_foresthouse::Flashback(Part done) {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // The lock is lifted for the length of the cut scene and set again as soon as it ends, before
  // the staff animation starts.
  steps_.Lock(false);
  // All ambient sound stops for the cut scene, so the callback has to start the house's own again.
  cmn->StopAllEnv();
  cmn->PlayCutScene(
      "flashback2", kFlashback, {0.4, 7, 15.1},
      ctx::Again<rm_foresthouse>(plat_,
                                 [done](rm_foresthouse& h) {
                                   h.steps_.Lock(true);
                                   if (CmnHub* c = Cmn(h.plat_)) c->PlayAudio("env", kEnv);
                                   h.steps_.PlayAnim("anm_woodenidol_staff_give", done);
                                   h.steps_.Delete("obj_woodenidol_woodsman");
                                   h.steps_.Delete("anm_woodenidol_use_crow");
                                   h.steps_.Sound(Audio("aud_xx_wood_low"));
                                 }),
      Audio("aud_flashback2"), Audio("aud_flashback2_voc"));
}

void rm_foresthouse::get_staff() {
  plat::Scene& s = plat_.scene();
  if (s.Exists("spr_woodenidol_staff")) s.Set("spr_woodenidol_staff", plat::Prop::Angle, 0.3419);
  steps_.PlayStep("get_staff");
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
}

// ---- the chest's takes ---------------------------------------------------------------------------

// The flute nobody asked for comes along with the spade.
void rm_foresthouse::get_spade() {
  steps_.PlayStep("get_spade");
  if (auto* shell = plat_.modules().Get<common>("common")) shell->CloseSubRoom();
  // The test keeps the flute from being taken a second time if it is already done.
  if (!steps_.Done("get_enchantedflute")) steps_.Take("get_enchantedflute", false);
}

// ---- the home door -------------------------------------------------------------------------------

void rm_foresthouse::use_bellknot() {
  const StorySteps::Row* row = steps_.FindRow("use_bellknot");
  if (!row) return;
  steps_.DropOn({.item = row->item, .place = row->place, .gate = row->gate, .zz = row->zz}, [this] {
    // The callback holds copies of the steps object and the platform pointer and does not use
    // `this`. It tells the thicket that its door is open, then closes the close-up.
    steps_.PlayStep("use_bellknot", [pp = &plat_, self = steps_]() mutable {
      self.Call("use_bellknot_end_forestthicket");
      if (auto* shell = pp->modules().Get<common>("common")) shell->CloseSubRoom();
    });
  });
}

// ---- touches ------------------------------------------------------------------------------------------

void rm_foresthouse::touch_chest() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_chest_chest_touch");
  // Set only after the hub check above, so an early return cannot leave the input locked.
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_growl"));
  plat::Scene& s = plat_.scene();
  // The idle chest is stopped and made transparent, not deleted, because the callback below starts
  // it again. Without this both chest animations would show at once.
  if (s.Exists(kChestIdle)) {
    plat_.anim().Stop(kChestIdle, plat::Channel::Frame);
    s.Set(kChestIdle, plat::Prop::Alpha, 0);
  }
  // The touch animation is the same object the puzzle later uses as the chest's look, so it is
  // only hidden at its end. Both objects are looked up again there, since the scene may have
  // changed while it played.
  steps_.PlayAnim(kChestLook, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
                    plat::Scene& sc = r.plat_.scene();
                    if (sc.Exists(kChestLook)) sc.Set(kChestLook, plat::Prop::Alpha, 0);
                    if (sc.Exists(kChestIdle)) r.steps_.PlayAnim(kChestIdle);
                    r.steps_.Lock(false);
                  }));
}

void rm_foresthouse::touch_chest_bells() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  cmn->ShowBbt("obj_chest_use_bell");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_bell"));
  // Holds its own copy of the steps object, so it needs nothing from this call once it has
  // returned.
  const Part unlock = [self = steps_]() mutable { self.Lock(false); };
  bool waits = false;
  for (int n = 1; n <= chest_bells::kBells; ++n) {
    const std::string bell = "anm_chest_bell_" + std::to_string(n);
    if (!plat_.scene().Exists(bell)) continue;
    // A bell not hung yet rings unseen: its opacity stays.
    const bool first = n == 1;
    // All the bells start together and only bell 1 carries the unlock, so the lock is lifted once.
    // `waits` becomes true only if its clip really started.
    if (plat_.anim().PlayClip(bell, "play", first ? unlock : Part(nullptr)) != 0 && first) waits = true;
  }
  // Bell 1 is missing or its clip did not start, so no end will come to lift the lock; it is
  // lifted at once, even if other bells are still ringing.
  if (!waits) unlock();
}

void rm_foresthouse::touch_bell() {
  CmnHub* cmn = Cmn(plat_);
  if (!cmn) return;
  // The bell's own words, so a click on it after the roots says something new.
  cmn->ShowBbt("homedoor_bell_touch");
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_clk_chimes"));
  constexpr std::string_view kIdle = "anm_homedoor_bell";
  plat::Scene& s = plat_.scene();
  // Same exchange as in touch_chest: the idle bell is hidden while the touch animation plays, then
  // the callback hides that one and starts the idle bell again.
  if (s.Exists(kIdle)) {
    plat_.anim().Stop(kIdle, plat::Channel::Frame);
    s.Set(kIdle, plat::Prop::Alpha, 0);
  }
  steps_.PlayAnim("anm_homedoor_bell_touch", ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
                    plat::Scene& sc = r.plat_.scene();
                    if (sc.Exists("anm_homedoor_bell_touch")) sc.Set("anm_homedoor_bell_touch", plat::Prop::Alpha, 0);
                    if (sc.Exists("anm_homedoor_bell")) r.steps_.PlayAnim("anm_homedoor_bell");
                    r.steps_.Lock(false);
                  }));
}

// ---- the end -------------------------------------------------------------------------------------------

void rm_foresthouse::EndLook() { chapter_end::Look(plat_, kRoom, kGates); }

void rm_foresthouse::PlayOutro() {
  // A second click while the outro runs, or after it, ends here.
  if (steps_.Done(kEnd)) return;
  // The flag is set before the outro starts. If the game is left halfway, Open finds it set and
  // plays the outro again.
  steps_.SetDone(kEnd);
  Outro(true);
}

void rm_foresthouse::Outro(bool live) {
  // `live` is true from the click in PlayOutro and false when Open plays an outro that was cut
  // short.
  chapter_end::Play(plat_, steps_, kEnd,
                    {std::string(kOutro), Audio("aud_inspection"), Audio("aud_inspection_voc"),
                     std::string(kNextChapter), std::string(kNextRoom)},
                    live);
}

}  // namespace game
