// The town's click minigames: the saved positions, the clicks, the win, the
// take after it, the reset and the skip.
#include "game/levels/level3/dial_minigame.h"

#include <algorithm>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using plat::Value;

// Runs a click puzzle described by a Config: a row of parts, each at a position from 0 to
// positions - 1, that must match c_.goal. The row lives in the saved record, and Positions reads
// it afresh each time, so a change counts only after Save. Step turns parts, saves, draws and
// checks; a solved row goes through Win, a pause and WinEnd, and ShowWon then opens the way to
// TakeReward. Story() separates the story from a replay, which starts over on Load and has nothing
// to take.
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr double kWinPause = 1;

Value ToValue(const std::vector<int>& v) {
  Value out = Value::array();
  for (int x : v) out.push_back(x);
  return out;
}

}  // namespace

// The parameter has been moved from, so the later members read c_, which must be declared before
// them. substr(3) cuts the first three characters, so a room "mg_abc" gives "win_abc"; a name
// shorter than three would throw.
DialMinigame::DialMinigame(plat::Platform& p, Config c) : RoomModule(p), c_(std::move(c)), record_("win_" + c_.room.substr(3)), steps_(p, c_.room) {
  Bind("Reset", &DialMinigame::Reset);
  Bind("Skip", &DialMinigame::Skip);
  Bind("Step", &DialMinigame::Step);
  Bind(c_.take, &DialMinigame::TakeReward);
}

// ---- the state ----

Value& DialMinigame::Record() { return progress::RecordInUse(plat_, record_); }

Value& DialMinigame::State() {
  const int count = static_cast<int>(c_.start.size());
  const int positions = c_.positions;
  const auto readable = [count, positions](const Value& st) {
    if (!st.is_array() || static_cast<int>(st.size()) != count) return false;
    for (const Value& x : st) {
      if (!x.is_number()) return false;
      const double d = x.get<double>();
      // With 4 positions, 3 passes while 4, -1 and 1.5 fail. The number test comes first because
      // get<double> needs a number.
      if (d != static_cast<int>(d) || d < 0 || d >= positions) return false;
    }
    return true;
  };
  const std::vector<int> start = c_.start;
  return minigame::SavedState(plat_, record_, readable, [start] { return ToValue(start); },
                              c_.room, c_.what);
}

std::vector<int> DialMinigame::Positions() {
  std::vector<int> out;
  for (const Value& x : State()) out.push_back(plat::ToInt(x, 0));
  return out;
}

// Compares length as well as values, so c_.goal needs as many entries as c_.start.
bool DialMinigame::Solved() { return Positions() == c_.goal; }

bool DialMinigame::Story() { return !progress::InReplay(plat_); }

void DialMinigame::Save(const std::vector<int>& v) { Record()["state"] = ToValue(v); }

void DialMinigame::StartConditions() {
  Record()["skip"] = 0;
  Save(c_.start);
}

std::string DialMinigame::Timer() const { return "tmr_" + c_.room.substr(3) + "_timer"; }

// ---- the room ----

void DialMinigame::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The take's row, then the win's part here.
  steps_.Load(c_.path);
  h->cmn.shell().AddSubscriber(record_,
                               ctx::Again<DialMinigame>(plat_, c_.room, [](DialMinigame& m) { m.ShowWon(); }),
                               c_.room);
}

void DialMinigame::Load() {
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // The result is dropped; the call hands the stored row to SavedState with its test before the
  // room draws it.
  State();
  if (!Record().contains("skip")) Record()["skip"] = 0;
}

void DialMinigame::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  minigame::Enter(plat_, c_.env, Story(), c_.back, [this] { StartConditions(); }, c_.exit);
  // Drawn after Enter, which is given StartConditions, so the picture follows the row as Enter
  // leaves it.
  DrawScene();
  // Solved but not won (a win cut short): the win follows at Open.
  if (Story() && !cmn->IsEventDone(record_) && Solved()) cmn->Lock(1);
}

void DialMinigame::Open() {
  if (!minigame::Show(plat_, kMusic, record_, c_.room, Story(), Solved())) return;
  if (Solved()) Win();
}

void DialMinigame::PreClose() { minigame::Leave(plat_, record_, Story()); }

// ---- drawing ----

void DialMinigame::DrawScene() {
  plat::Scene& s = plat_.scene();
  const std::vector<int> at = Positions();
  const bool won = HubsOf(plat_)->cmn.IsEventDone(record_);
  for (int n = 1; n <= static_cast<int>(at.size()); ++n) {
    DrawPart(n, at[static_cast<std::size_t>(n - 1)]);
    s.SetInput(Part(n), !won);
  }
  if (Story()) return;
  // A replay shows the puzzle closed, with nothing to take.
  s.Set(c_.closed, plat::Prop::Alpha, 1);
  s.Set(c_.reveal, plat::Prop::Alpha, 0);
  if (s.Exists(c_.take_obj)) s.SetInput(c_.take_obj, false);
}

// ---- the clicks ----

void DialMinigame::Step(int n) {
  CmnHub* cmn = ctx::Cmn(plat_);
  std::vector<int> at = Positions();
  // Parts count from 1. Numbers outside the row and clicks after the win change nothing.
  if (!cmn || n < 1 || n > static_cast<int>(at.size()) || cmn->IsEventDone(record_)) return;
  const int count = static_cast<int>(at.size());
  // With neighbours on and 4 parts, a click on part 1 turns 1 and 2, on part 2 turns 1 to 3, and
  // on part 4 turns 3 and 4; the ends do not wrap round.
  const int first = c_.neighbours ? std::max(1, n - 1) : n;
  const int last = c_.neighbours ? std::min(count, n + 1) : n;
  for (int k = first; k <= last; ++k) {
    int& p = at[static_cast<std::size_t>(k - 1)];
    // Wraps past the last position: with 4 positions, 3 goes to 0.
    p = (p + 1) % c_.positions;
  }
  // Must precede CheckWin, which reads the record and not `at`.
  Save(at);
  cmn->PlayAudio("snd", c_.click_sound);
  for (int k = first; k <= last; ++k) DrawPart(k, at[static_cast<std::size_t>(k - 1)]);
  CheckWin();
}

// ---- the win ----

void DialMinigame::CheckWin() {
  if (Solved()) Win();
}

void DialMinigame::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  cmn.Lock(1);
  // Keeps a further click from turning the solved row during the pause.
  for (int n = 1; n <= static_cast<int>(c_.start.size()); ++n) s.SetInput(Part(n), false);
  cmn.PlayAudio("snd", c_.win_sound);
  if (Story()) {
    cmn.MiniGameHide();
    if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
    cmn.EndTimePassing(c_.room);
  } else {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  }
  // Without the timer object the win ends at once, as no timer would ever call WinEnd.
  if (!s.Exists(Timer())) {
    s.Seam("no scene object " + Timer());
    WinEnd();
    return;
  }
  s.TimerStart(Timer(), kWinPause, ctx::Again<DialMinigame>(plat_, c_.room, [](DialMinigame& m) { m.WinEnd(); }));
}

void DialMinigame::WinEnd() { minigame::Won(plat_, record_, Story()); }

void DialMinigame::ShowWon() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Does nothing until the win event is done, so a call before the win leaves the puzzle closed.
  if (!cmn.IsEventDone(record_)) return;
  plat::Scene& s = plat_.scene();
  for (int n = 1; n <= static_cast<int>(c_.start.size()); ++n) s.SetInput(Part(n), false);
  s.Set(c_.closed, plat::Prop::Alpha, 0);
  s.Set(c_.reveal, plat::Prop::Alpha, 1);
  // Taken already: the thing's row deleted it.
  if (s.Exists(c_.take_obj)) s.SetInput(c_.take_obj, !cmn.IsEventDone(c_.take));
}

void DialMinigame::TakeReward() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Nothing to take in a replay, before the win, or twice.
  if (!Story() || !cmn.IsEventDone(record_) || cmn.IsEventDone(c_.take)) return;
  // Switched off before the step plays, so a second click cannot start the take again while it
  // runs.
  if (plat_.scene().Exists(c_.take_obj)) plat_.scene().SetInput(c_.take_obj, false);
  // The callback holds copies of what it needs, not `this`, so it does not depend on this object
  // when it runs.
  steps_.PlayStep(c_.take, [pp = &plat_, back = c_.back] {
    if (CmnHub* c = ctx::Cmn(*pp)) c->GotoRoom(back);
  });
}

// ---- reset and skip ----

void DialMinigame::Reset() {
  // An untouched row gives no sound and leaves the `skip` mark as it is.
  if (Positions() == c_.start) return;
  StartConditions();
  if (CmnHub* cmn = ctx::Cmn(plat_)) cmn->PlayAudio("snd", c_.click_sound);
  DrawScene();
}

void DialMinigame::Skip() {
  Record()["skip"] = 1;
  Save(c_.goal);
  // Must come before Win: DrawScene turns the parts' input on while the win event is not done, and
  // Win turns it off again.
  DrawScene();
  Win();
}

}  // namespace game
