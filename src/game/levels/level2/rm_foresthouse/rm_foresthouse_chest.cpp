// The bell chest's memory puzzle in the forest house's close-up: the rules
// are chest_bells.h's, here the rings, the chest's looks and the lock.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/count_words.h"
#include "game/levels/level2/rm_foresthouse/rm_foresthouse.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using ctx::Cmn;
using Part = StorySteps::Part;
namespace cb = chest_bells;

constexpr std::string_view kName = "chest";
constexpr std::string_view kOpen = "obj_chest_open";
constexpr std::string_view kOpenLook = "spr_chest_chest_open";
constexpr std::string_view kRoomChest = "anm_foresthouse_chest";
constexpr std::string_view kRoomChestOpen = "spr_foresthouse_chest_open";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";

std::string Bell(int n) { return "anm_chest_bell_" + std::to_string(n); }
std::string StageClip(int stage) { return "func_mmg_lvl_" + std::to_string(stage); }
std::string Audio(std::string_view name) { return std::string(rm_foresthouse::kAudio) + std::string(name); }

}  // namespace

void rm_foresthouse::Init_Chest() {
  // Gives the module a valid state even if ChestLoad later finds no record and returns without
  // touching it.
  chest_ = cb::StartConditions();
  rung_.clear();
  // The open chest; a load queues it also for a puzzle merely started.
  steps_.On(
      kRecord,
      [self = steps_]() mutable {
        // The flag tells a won chest from one merely started; without the test a load would show
        // the chest open in mid-puzzle.
        if (!self.Done(kRecord)) return;
        self.Show(kOpen, true);
        self.Show(kOpenLook);
        self.Input(kBellLayer, false);
        self.Show(kRoomChestOpen);
        self.Delete(kChestLook);
        self.Delete(kRoomChest);
      },
      true);
  // The minigame buttons look in the open close-up's table.
  auto* sr = plat_.modules().Get<subroom>("subroom");
  // Finds the table only if Init_Subroom has already defined the close-up.
  CloseUp* zz = sr ? sr->Find(kChest) : nullptr;
  if (!zz) {
    plat_.trace().Seam("no close-up table " + std::string(kChest) + " for the bell chest");
    return;
  }
  // Each button passes its call on to the room's op of the same name, such as `zz_chest.Reset`,
  // which RegisterOps binds. The name is copied into the op as a string.
  for (const char* op : {"Reset", "Skip"})
    zz->ops[op] = [pp = &plat_, op = std::string(op)](const plat::Value& args) {
      pp->modules().Call(kRoom, std::string(kChest) + "." + op, args);
      return plat::Value();
    };
}

void rm_foresthouse::ChestLoad() {
  // No record: the profile did not load, and nothing may be written into it.
  const plat::Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  std::optional<cb::Saved> saved = cb::Read(*record);
  if (!saved) {
    // Only a `state` that is there but does not fit is logged. A record without one is simply new,
    // and both start from stage 1.
    if (!plat::Member(*record, "state").is_null())
      plat_.trace().Log("[chest] the saved bells cannot be read; the puzzle starts over");
    saved = cb::StartConditions();
  }
  chest_ = *saved;
  // A save at stage 2 with 3 clicks comes back as stage 2 with none. A solved chest stays at stage
  // 4, so the next opening goes straight to the win.
  chest_.state = cb::Reloaded(chest_.state);
  rung_.clear();
  // Written back at once, so the record agrees with the module after the clicks were dropped or
  // the puzzle started over.
  Store();
}

void rm_foresthouse::Store() { cb::Write(progress::RecordInUse(plat_, kRecord), chest_); }

// A puzzle that is solved but whose step is not done yet still counts as in play. That is how a
// chest left during its win sequence gets it again at the next opening.
bool rm_foresthouse::ChestInPlay() const { return BellsHung() && !steps_.Done(kRecord); }

// The chest's animation shows the stage at its first frame.
void rm_foresthouse::Look(int stage) {
  // Set before the early returns, since CheckWin and WinSequence choose their clip by it even when
  // the chest object was missing here.
  look_ = stage;
  plat::Scene& s = plat_.scene();
  const plat::Object* o = s.Find(kChestLook);
  if (!o) return;
  const auto clip = o->clips.find(StageClip(stage));
  if (clip == o->clips.end()) {
    plat_.trace().Seam("no clip " + StageClip(stage) + " on " + std::string(kChestLook));
    return;
  }
  // Stopped first, or a clip still running would move the frame on from the one set below.
  plat_.anim().Stop(kChestLook, plat::Channel::Frame);
  s.Set(kChestLook, plat::Prop::Frame, clip->second.first);
}

// The third bell's end: the chest rings its first sequence at once.
void rm_foresthouse::StartPlay() {
  steps_.Lock(true);
  // ChestOpen does not run while a bell is missing, so the puzzle's controls are brought up here
  // when the third bell is hung with the close-up open.
  if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameShow();
  Look(1);
  PlaySequence(1, 1, false);
}

void rm_foresthouse::DrawScene() {
  const cb::Entry e = cb::Enter(chest_.state);
  // No clicks means that something plays on opening: a stage's sequence, which unlocks at its end,
  // or the win, which unlocks in Win. With clicks made, nothing plays and nothing would lift a
  // lock, so none is set.
  if (chest_.state.clicks == 0) steps_.Lock(true);
  Look(e.look);
}

void rm_foresthouse::ChestOpen() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameShow();
  switch (cb::Enter(chest_.state).then) {
    case cb::OnEntry::Ring:
      PlaySequence(1, chest_.state.stage, false);
      break;
    case cb::OnEntry::Win:
      WinSequence();
      break;
    case cb::OnEntry::GoOn:
      break;
  }
}

void rm_foresthouse::ChestPreClose() {
  if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameHide(kName);
}

// One bell and its sound; the animation leaves its opacity as it is.
void rm_foresthouse::Ring(int bell, Part done) {
  steps_.Sound(Audio("aud_xx_clk_bell" + std::to_string(bell)));
  if (!plat_.scene().Exists(Bell(bell))) {
    // The sequence goes on without it; the scene data lacks the bell.
    plat_.trace().Seam("no scene object " + Bell(bell));
    if (done) done();
    return;
  }
  // A clip that did not start has no end to wait for, so `done` runs here and the sequence does
  // not stall with the input locked.
  if (plat_.anim().PlayClip(Bell(bell), "play", done) == 0 && done) done();
}

// The bells of the stage from `position` on, each when the one before ends.
void rm_foresthouse::PlaySequence(int position, int stage, bool skip) {
  // Cleared only at the first bell. A skip from a later position adds its bells to those already
  // listed.
  if (position == 1) rung_.clear();
  const std::vector<int> bells = cb::Bells(stage, position);
  const auto finish = [this, skip] {
    if (skip)
      CheckWin(false);
    else
      steps_.Lock(false);
  };
  if (bells.empty()) {
    finish();
    return;
  }
  rung_.push_back(bells.front());
  Part end;
  // Each call rings one bell and lets its end call the next position. Stage 1 rings 1, 5 and 3
  // from positions 1, 2 and 3; at position 3 one bell is left, so its end unlocks or, after a
  // skip, goes to CheckWin.
  if (bells.size() > 1)
    end = ctx::Again<rm_foresthouse>(plat_, [position, stage, skip](rm_foresthouse& r) {
      r.PlaySequence(position + 1, stage, skip);
    });
  else if (skip)
    end = ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.CheckWin(false); });
  else
    end = [self = steps_]() mutable { self.Lock(false); };
  Ring(bells.front(), std::move(end));
}

void rm_foresthouse::ClickBell(int bell) {
  if (!ChestInPlay()) return;
  const cb::Judged j = cb::ClickBell(chest_.state, bell);
  if (j.verdict == cb::Verdict::Refused) return;
  // Each verdict below lifts this lock by its own path: a right bell at its end, a wrong one after
  // the sequence Reset rings, a finished stage after the next sequence or the win.
  steps_.Lock(true);
  chest_.state = j.after;
  // Stored before the bell rings, so leaving during the animation does not lose the result.
  Store();
  switch (j.verdict) {
    case cb::Verdict::Right:
      Ring(bell, [self = steps_]() mutable { self.Lock(false); });
      break;
    case cb::Verdict::StageDone:
      Ring(bell, ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.CheckWin(true); }));
      break;
    case cb::Verdict::Wrong: {
      steps_.Sound(kWrongSound);
      const Part reset = ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) { r.Reset(); });
      // `reset` runs once: at the clip's end if it started, otherwise right here. If the bell is
      // missing, the clip is not tried.
      if (!plat_.scene().Exists(Bell(bell)) || plat_.anim().PlayClip(Bell(bell), "play", reset) == 0) reset();
      break;
    }
    case cb::Verdict::Refused:
      break;
  }
}

void rm_foresthouse::Reset() {
  // A solved puzzle is still in play until its chest opens, so the stage is tested too. It keeps
  // Reset and a second Skip from breaking into the win sequence.
  if (!ChestInPlay() || chest_.state.stage < 1 || chest_.state.stage > cb::kStages) return;
  steps_.Lock(true);
  chest_.state = cb::Reset(chest_.state).after;
  Store();
  PlaySequence(1, chest_.state.stage, false);
}

// The rest of the stage rings from the state before the skip; the puzzle is
// solved from the skip on.
void rm_foresthouse::Skip() {
  if (!ChestInPlay() || chest_.state.stage < 1 || chest_.state.stage > cb::kStages) return;
  steps_.Lock(true);
  // Copied before the state becomes solved, since the bells left to ring depend on the old stage
  // and clicks. From stage 3 with 2 clicks, position 3 is next and bells 5, 4 and 3 ring.
  const cb::State from = chest_.state;
  chest_.state = cb::Skip(from).after;
  chest_.skipped = true;
  Store();
  PlaySequence(from.clicks + 1, from.stage, true);
}

void rm_foresthouse::CheckWin(bool in_game) {
  switch (cb::CheckWin(chest_.state, in_game)) {
    case cb::Check::NextStage: {
      steps_.Sound(Audio("aud_xx_growl2"));
      // The state already names the new stage, but the look changes only when the growl ends.
      // Until then `look_` is the finished stage, and its clip is the one played below.
      const Part next = ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
        r.Look(r.chest_.state.stage);
        r.PlaySequence(1, r.chest_.state.stage, false);
      });
      if (!plat_.scene().Exists(kChestLook) || plat_.anim().PlayClip(kChestLook, StageClip(look_), next) == 0) next();
      break;
    }
    case cb::Check::Win:
      WinSequence();
      break;
    case cb::Check::Nothing:
      break;
  }
}

void rm_foresthouse::WinSequence() {
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  // Runs when the chest's last clip ends. The two fades cross over half a second, and only the one
  // of the open chest carries Win, so the win is recorded once.
  const Part opened = ctx::Again<rm_foresthouse>(plat_, [](rm_foresthouse& r) {
    r.steps_.Show(kOpen);
    r.steps_.Fade(kOpenLook, 0, 1, 0.5, ctx::Again<rm_foresthouse>(r.plat_, [](rm_foresthouse& m) { m.Win(); }));
    r.steps_.Fade(kChestLook, 1, 0, 0.5);
    r.steps_.Sound(Audio("aud_xx_opn_chest"));
  });
  if (!plat_.scene().Exists(kChestLook) || plat_.anim().PlayClip(kChestLook, StageClip(look_), opened) == 0)
    opened();
  steps_.Sound(Audio("aud_xx_growl2"));
}

void rm_foresthouse::Win() {
  steps_.PuzzleWon(kRecord);
  // Lifts the lock that was set by the last click, by Skip or by DrawScene on opening a solved
  // chest.
  steps_.Lock(false);
}

std::vector<std::string> rm_foresthouse::ViewState() const {
  std::vector<std::string> out;
  // The cases go from the end of the puzzle back: an open chest first, then bells still missing,
  // then solved but not open. What is left is a stage in play, the only case in which the clicks
  // and the rung bells mean anything.
  if (steps_.Done(kRecord)) {
    out.push_back(std::string("chest: open") + (steps_.Done("get_spade") ? ", the spade taken" : ", the spade inside"));
    return out;
  }
  if (!BellsHung()) {
    int hung = 0;
    for (const char* step : {"use_bell1", "use_bell2", "use_bell3"}) hung += steps_.Done(step) ? 1 : 0;
    out.push_back("chest: " + std::to_string(hung) + " of 3 bells hung");
    return out;
  }
  const cb::State s = chest_.state;
  if (s.stage == cb::kSolved) {
    out.push_back("chest: solved, opening");
    return out;
  }
  out.push_back("chest: stage " + std::to_string(s.stage) + " of 3, " + CountOf(s.clicks, "bell", "bells") +
                " clicked back");
  std::string rang = rung_.size() == 1 ? "the chest rang bell" : "the chest rang bells";
  for (std::size_t i = 0; i < rung_.size(); ++i) rang += (i == 0 ? " " : ", ") + std::to_string(rung_[i]);
  // The list is empty after a load until a sequence rings.
  if (rung_.empty()) rang += " none since the entry";
  out.push_back(rang);
  out.push_back("click the bells 1 to 5 in the order the chest rang them");
  return out;
}

}  // namespace game
