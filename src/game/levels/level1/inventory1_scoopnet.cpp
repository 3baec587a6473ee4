// The broken scoop net's knot puzzle: four stages, three knots of ten each.
//
// The state is {stage, [slot1, slot2, slot3]} in "state" of the record
// "win_brokenscoopnet" of the progress type in use; it is read from the
// record at every step and written back at once, so the profile always holds
// the position and nothing here refers to a table that a reset or skip replaces.
#include <algorithm>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/inventory1.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::Value;
using Part = StorySteps::Part;

// A fade's or timer's end finds the module again by name: a chapter load may
// have replaced it meanwhile.
template <class F>
Part Again(plat::Platform& p, F f) {
  return ctx::Again<inventory1>(p, inventory1::kName, std::move(f));
}

constexpr int kKnots = 10;
constexpr int kLastStage = 4;
// Stages 1 to 4 are played and 5 means finished. The net has a picture for each of the five, while
// patterns exist only for the first four, so loops and guards over patterns stop at kLastStage.
constexpr int kMended = 5;
constexpr std::string_view kTimer = "tmr_complex_brokenscoopnet_timer";
constexpr std::string_view kGame = "obj_complex_brokenscoopnet_game";
constexpr std::string_view kNetGet = "obj_complex_brokenscoopnet_scoopnet_get";
constexpr std::string_view kLoupe = "obj_complex_brokenscoopnet_loupe";
constexpr std::string_view kStart = "spr_complex_brokenscoopnet_button_start";
constexpr std::string_view kStartFocus = "spr_complex_brokenscoopnet_button_start_focus";
constexpr std::string_view kStartOn = "spr_complex_brokenscoopnet_button_start_on";
constexpr std::string_view kHoverSound = "assets/levels/level1/mg_memories/audio/aud_cloud_menter";
constexpr std::string_view kChooseSound = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kRightSound = "assets/levels/level1/inv_complex/inv_brokenscoopnet/audio/aud_right";
constexpr std::string_view kStageSound =
    "assets/levels/level1/inv_complex/inv_brokenscoopnet/audio/aud_right_combination";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kTouchSound = "assets/levels/level1/inv_complex/inv_brokenscoopnet/audio/aud_use_wood_box";
// Seconds for a full hover fade. A fade that starts part way is shortened in proportion: from
// alpha 0.5 up to 1 it takes 0.15.
constexpr double kHover = 0.3;

std::string Name(std::string_view head, int n, std::string_view tail = {}) {
  std::string s(head);
  s += std::to_string(n);
  s += tail;
  return s;
}
std::string Knot(int n, std::string_view tail = {}) { return Name("spr_complex_brokenscoopnet_nod_", n, tail); }
std::string Net(int s) { return Name("spr_complex_brokenscoopnet_net_", s); }
std::string Pattern(int s) { return Name("obj_complex_brokenscoopnet_pattern_", s); }
// Both numbers count from 1: stage 2, element 3 and "_right" give
// "spr_complex_brokenscoopnet_pattern_2_3_right".
std::string PatternMark(int s, int j, std::string_view mark) {
  return Name("spr_complex_brokenscoopnet_pattern_", s, "_" + std::to_string(j) + std::string(mark));
}
std::string Counter(int k) { return Name("spr_complex_brokenscoopnet_button_left_", k); }

std::vector<plat::Key> Keys(double a, double b, double t, double hold = 0, int mode = 0) {
  std::vector<plat::Key> k{{0, mode, {a}}, {t, mode, {b}}};
  if (hold > t) k.push_back({hold, mode, {b}});
  return k;
}
// `a` held to `t1`, then to `b` at `t2`.
std::vector<plat::Key> Held(double a, double b, double t1, double t2) {
  return {{0, 0, {a}}, {t1, 0, {a}}, {t2, 0, {b}}};
}

// The bounds are compared as doubles before the cast, so a huge stored number becomes `hi` instead
// of overflowing the int. Fractions are dropped: 2.7 gives 2.
int Clamp(double v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : static_cast<int>(v)); }

}  // namespace

// ---- state ----------------------------------------------------------------------------

inventory1::PuzzleState inventory1::ReadState() const {
  // The result keeps two rules the other methods build on: the stage is within 1 to 5, so stage -
  // 1 is a valid index into stages_, and the filled slots come first without duplicates. With no
  // record the default state is returned.
  PuzzleState st;
  const Value* record = progress::FindInUse(plat_, kScoopnetRecord);
  if (!record) return st;
  const Value& state = plat::Member(*record, "state");
  st.stage = Clamp(plat::Num(plat::At(state, 0), 1), 1, kMended);
  // Filled slots first, each knot once: what a hand-edited profile breaks is left out.
  const Value& chosen = plat::At(state, 1);
  std::size_t filled = 0;
  for (std::size_t i = 0; i < st.chosen.size(); ++i) {
    const double v = plat::Num(plat::At(chosen, i));
    const int knot = v >= 1 && v <= kKnots ? static_cast<int>(v) : 0;
    // An empty, out-of-range or repeated entry is skipped without advancing `filled`, which closes
    // the gaps: a stored [0, 7, 7] is read as [7, 0, 0].
    if (knot == 0 || std::find(st.chosen.begin(), st.chosen.end(), knot) != st.chosen.end()) continue;
    st.chosen[filled++] = knot;
  }
  return st;
}

// Replaces the whole "state" entry and leaves the record's other fields, such as "skip", as they
// are.
void inventory1::WriteState(const PuzzleState& st) {
  progress::RecordInUse(plat_, kScoopnetRecord)["state"] =
      Value::array({st.stage, Value::array({st.chosen[0], st.chosen[1], st.chosen[2]})});
}

void inventory1::StartConditions() {
  progress::RecordInUse(plat_, kScoopnetRecord)["skip"] = 0;
  WriteState(PuzzleState{});
}

// Returns the slot counted from 1, or 0 when the knot is not chosen. Pass a real knot number: 0
// would match the first empty slot and look like a chosen knot.
int inventory1::CheckForChosen(int nod) const {
  const PuzzleState st = ReadState();
  for (int i = 0; i < 3; ++i)
    if (st.chosen[static_cast<std::size_t>(i)] == nod) return i + 1;
  return 0;
}

// Counting stops at the first empty slot, which is enough because ReadState packs the filled ones
// to the front. The count is therefore also the zero-based index of the next free slot, as
// ChooseNod uses it.
int inventory1::CountPatterns() const {
  const PuzzleState st = ReadState();
  int n = 0;
  while (n < 3 && st.chosen[static_cast<std::size_t>(n)] != 0) ++n;
  return n;
}

// `ind` is a slot from 1 to 3, as CheckForChosen returns it; 0 would index before the array. Later
// knots move down so that no gap is left: removing slot 1 from [3, 1, 5] gives [1, 5, 0]. For slot
// 3 the loop does not run and only the last slot is cleared.
void inventory1::RemoveNod(int ind) {
  PuzzleState st = ReadState();
  for (int i = ind - 1; i < 2; ++i) st.chosen[static_cast<std::size_t>(i)] = st.chosen[static_cast<std::size_t>(i) + 1];
  st.chosen[2] = 0;
  WriteState(st);
}

// Three chosen: only they (to release one) and the start button take clicks.
void inventory1::CheckPatterns() {
  plat::Scene& s = plat_.scene();
  const bool full = CountPatterns() == 3;
  s.SetInput(kStart, full);
  for (int n = 1; n <= kKnots; ++n) s.SetInput(Knot(n), !full || CheckForChosen(n) != 0);
}

// The puzzle's waits share one timer name. ChooseNod, Reset and Skip each start it after taking
// the input lock.
void inventory1::Timer(double seconds, Part done) { plat_.scene().TimerStart(kTimer, seconds, std::move(done)); }

// ---- set-up and drawing ------------------------------------------------------------------

void inventory1::Init_Brokenscoopnet() {
  // Each entry holds the three knots of a stage's pattern and the loupe's position. The fifth
  // belongs to the mended net: it lets DrawScene index stage 5 and keeps the loupe where stage 4
  // left it. Its zero knots are never looked up, since CheckSequence returns above stage 4.
  stages_ = {{
      {{3, 1, 5}, {-51, -69}},
      {{10, 2, 9}, {72, -54}},
      {{9, 8, 4}, {-62, 19}},
      {{2, 1, 7}, {63, 75}},
      {{0, 0, 0}, {63, 75}},
  }};
  StorySteps& st = Steps("brokenscoopnet");
  // The handler keeps references to this module and to its steps object, so both have to outlive
  // the registration. It does nothing until the step is done, then swaps the game for the finished
  // net.
  st.On(
      kScoopnetRecord,
      [this, &st] {
        if (!st.Done(kScoopnetRecord)) return;
        st.Show(kNetGet, true);
        st.Delete(kGame);
      },
      true);
}

// Puts the pictures straight to the stored position, without fades. It lights the focus of chosen
// knots but does not darken the others, so whoever drops a choice has to fade those out, as Reset
// does before calling this.
void inventory1::DrawScene() {
  plat::Scene& s = plat_.scene();
  const PuzzleState st = ReadState();
  const plat::Point at = stages_[static_cast<std::size_t>(st.stage) - 1].loupe;
  s.SetPos(kLoupe, at.x, at.y);
  for (int k = 1; k <= kMended; ++k) s.Set(Net(k), plat::Prop::Alpha, k == st.stage ? 1 : 0);
  for (int k = 1; k <= kLastStage; ++k) s.Set(Pattern(k), plat::Prop::Alpha, k == st.stage ? 1 : 0);
  const int count = CountPatterns();
  for (int i = 0; i < count; ++i) s.Set(Knot(st.chosen[static_cast<std::size_t>(i)], "_focus"), plat::Prop::Alpha, 1);
  // The counter shows how many knots are still to be chosen: with one chosen, picture 2 is visible
  // and 0, 1 and 3 are hidden.
  for (int k = 0; k <= 3; ++k) s.Set(Counter(k), plat::Prop::Alpha, k == 3 - count ? 1 : 0);
  CheckPatterns();
}

// ---- hover --------------------------------------------------------------------------------

void inventory1::FocusStart(int inout) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const double a = plat_.scene().Get(kStartFocus, plat::Prop::Alpha);
  if (inout == 0) {
    cmn.ShowCursor("CURSOR_DEFAULT");
    Fade(kStartFocus, Keys(a, 0, a * kHover, 0, 2));
    return;
  }
  cmn.ShowCursor("CURSOR_HAND");
  // The sound plays only when more than two thirds of the fade is left. From alpha 0.25 the fade
  // takes 0.225 and sounds; from 0.5 it takes 0.15 and stays silent, so quick passes in and out do
  // not repeat it.
  if ((1 - a) * kHover > 0.2) cmn.PlayAudio("snd", kHoverSound);
  Fade(kStartFocus, Keys(a, 1, (1 - a) * kHover, 0, 2));
}

void inventory1::FocusNod(int nod, int inout) {
  if (nod < 1 || nod > kKnots) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.ShowCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
  // A chosen knot keeps its focus picture lit as the mark of the choice. The pulse below ends at
  // alpha 0 and would put it out.
  if (CheckForChosen(nod) != 0) return;
  const std::string focus = Knot(nod, "_focus");
  const double a = plat_.scene().Get(focus, plat::Prop::Alpha);
  if (inout != 0 && (1 - a) * kHover > 0.2) cmn.PlayAudio("snd", kHoverSound);
  // Entering and leaving both run this pulse, up by 0.2 and back to nothing by 0.4. It also
  // darkens a knot just released in ChooseNod, which does not fade the focus itself.
  Fade(focus, {{0, 2, {a}}, {0.2, 2, {1.0}}, {0.4, 2, {0.0}}});
}

// ---- choosing and trying ------------------------------------------------------------------------

void inventory1::ChooseNod(int nod) {
  if (nod < 1 || nod > kKnots) return;
  PuzzleState st = ReadState();
  if (st.stage > kLastStage) return;
  const int slot = CheckForChosen(nod);
  // Taken before the click changes anything; the counter numbers below are all worked out from
  // this old count.
  const int count = CountPatterns();
  if (slot == 0 && count == 3) return;  // no fourth knot (it takes no clicks then)
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  cmn.PlayAudio("snd", kChooseSound);
  // Holds the platform and not the module, so the lock is released even if the module has been
  // replaced by then. Each path below hands it to exactly one fade or timer; a new path has to do
  // the same or input stays locked.
  auto unlock = [pp = &plat_] { HubsOf(*pp)->cmn.Lock(0); };

  if (slot != 0) {
    // RemoveNod reads and writes the record itself, so the local `st` is out of date from here on
    // and must not be written back.
    RemoveNod(slot);
    CheckPatterns();
    // With three chosen before the release, counter 0 fades out and counter 1 fades in.
    Fade(Counter(3 - count), Keys(1, 0, 0.3), unlock);
    Fade(Counter(4 - count), Keys(0, 1, 0.3));
    return;
  }
  const std::string focus = Knot(nod, "_focus");
  const double a = plat_.scene().Get(focus, plat::Prop::Alpha);
  if (a < 1) Fade(focus, Keys(a, 1, (1 - a) * kHover, 0, 2));
  // The old count is the free slot's index. The state is written before CheckPatterns, which would
  // otherwise still count the knot as missing and not enable the start button on the third choice.
  st.chosen[static_cast<std::size_t>(count)] = nod;
  WriteState(st);
  CheckPatterns();
  Fade(Counter(3 - count), Keys(1, 0, 0.3));
  Fade(Counter(2 - count), Keys(0, 1, 0.3));
  // The third knot flashes the start button, and input stays locked for the whole 0.9 seconds
  // instead of 0.3.
  if (count == 2)
    Fade(kStartOn, {{0, 0, {0.0}}, {0.3, 0, {1.0}}, {0.6, 0, {1.0}}, {0.9, 0, {0.0}}}, unlock);
  else
    Timer(0.3, unlock);
}

void inventory1::CheckSequence() {
  const PuzzleState st = ReadState();
  if (st.stage > kLastStage || CountPatterns() < 3) return;
  // Stays locked through the whole chain of tries; RejectChoice releases it after a wrong knot,
  // SolveStage after the loupe has moved on.
  HubsOf(plat_)->cmn.Lock(1);
  // wrongs[j]: element j of the pattern is in none of the slots (index 0 unused).
  std::array<int, 4> wrongs{};
  const auto& pattern = stages_[static_cast<std::size_t>(st.stage) - 1].pattern;
  // Order does not matter here. For pattern 3, 1, 5 and choice 5, 3, 7 only wrongs[2] is set,
  // because knot 1 was not chosen.
  for (int j = 1; j <= 3; ++j) wrongs[static_cast<std::size_t>(j)] = CheckForChosen(pattern[static_cast<std::size_t>(j) - 1]) == 0;
  CheckSequenceCon(1, wrongs);
}

// Tries slot `ind` and, if its knot is right, calls itself for the next slot when the one-second
// mark has ended. With pattern 3, 1, 5 and choice 5, 3, 7, slots 1 and 2 light elements 3 and 1,
// then slot 3 fails and element 2 is marked wrong. The first wrong knot ends the chain, so later
// slots are not tried.
void inventory1::CheckSequenceCon(int ind, std::array<int, 4> wrongs) {
  const PuzzleState st = ReadState();
  const int knot = st.chosen[static_cast<std::size_t>(ind) - 1];
  const auto& pattern = stages_[static_cast<std::size_t>(st.stage) - 1].pattern;
  // Elements count from 1, which leaves 0 to mean that the knot is not in the pattern.
  int element = 0;
  for (int j = 1; j <= 3; ++j)
    if (pattern[static_cast<std::size_t>(j) - 1] == knot) element = j;

  if (element != 0) {
    HubsOf(plat_)->cmn.PlayAudio("snd", kRightSound);
    Fade(PatternMark(st.stage, element, "_right"), Keys(0, 1, 0.5));
    Fade(Knot(knot, "_right"), Keys(0, 1, 0.5, 1), Again(plat_, [ind, wrongs](inventory1& m) {
           if (ind < 3)
             m.CheckSequenceCon(ind + 1, wrongs);
           else
             m.SolveStage();
         }));
    return;
  }
  for (int j = 1; j <= 3; ++j)
    if (wrongs[static_cast<std::size_t>(j)] != 0) Fade(PatternMark(st.stage, j, "_wrong"), Keys(0, 1, 0.5));
  Fade(Knot(knot, "_wrong"), Keys(0, 1, 0.5, 1),
       Again(plat_, [ind, wrongs](inventory1& m) { m.RejectChoice(ind, wrongs); }));
}

// A wrong knot costs the stage's three choices, nothing more.
void inventory1::RejectChoice(int failed, const std::array<int, 4>& wrongs) {
  plat::Scene& s = plat_.scene();
  PuzzleState st = ReadState();
  // The fades below still need the knots, so they are copied before the slots are cleared. The
  // record is emptied first because CheckPatterns reads it to give all ten knots their input back.
  const std::array<int, 3> aside = st.chosen;
  st.chosen = {};
  WriteState(st);
  CheckPatterns();
  for (int j = 1; j <= 3; ++j) {
    if (wrongs[static_cast<std::size_t>(j)] != 0)
      Fade(PatternMark(st.stage, j, "_wrong"), Keys(1, 0, 0.3));
    else if (s.Get(PatternMark(st.stage, j, "_right"), plat::Prop::Alpha) > 0)
      Fade(PatternMark(st.stage, j, "_right"), Keys(1, 0, 0.3));
  }
  const auto& pattern = stages_[static_cast<std::size_t>(st.stage) - 1].pattern;
  for (int k = 1; k <= 3; ++k) {
    const int knot = aside[static_cast<std::size_t>(k) - 1];
    Fade(Knot(knot, "_focus"), Keys(1, 0, 0.3));
    // Slots after the failed one were never tried, so they have a focus to fade but no right or
    // wrong mark.
    if (k > failed) continue;
    const bool in_pattern = pattern[0] == knot || pattern[1] == knot || pattern[2] == knot;
    Fade(Knot(knot, in_pattern ? "_right" : "_wrong"), Keys(1, 0, 0.3));
  }
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.PlayAudio("snd", kWrongSound);
  Fade(Counter(3), Keys(0, 1, 0.3), [pp = &plat_] { HubsOf(*pp)->cmn.Lock(0); });
  Fade(Counter(0), Keys(1, 0, 0.3));
}

void inventory1::SolveStage() {
  PuzzleState st = ReadState();
  const int solved = st.stage;
  const std::array<int, 3> aside = st.chosen;
  // The next stage is stored before any animation starts, so a chapter left during the fades
  // resumes there and the solved stage is not lost.
  st.stage = solved + 1;
  st.chosen = {};
  WriteState(st);
  HubsOf(plat_)->cmn.PlayAudio("snd", kStageSound);
  Fade(Net(solved + 1), Keys(0, 1, 1));
  Fade(Net(solved), Keys(1, 0, 1), Again(plat_, [solved, aside](inventory1& m) {
         m.CheckPatterns();
         // After the last stage there is no next pattern or loupe move. The knots' marks need no
         // fade of their own, as CheckWin fades out the whole game object.
         if (solved == kLastStage) {
           m.Fade(Pattern(solved), Held(1, 0, 0.5, 1));
           m.CheckWin();
           return;
         }
         for (int knot : aside) {
           m.Fade(Knot(knot, "_focus"), Keys(1, 0, 0.3));
           m.Fade(Knot(knot, "_right"), Keys(1, 0, 0.3));
         }
         // Counters and patterns wait until 0.5, after the knots' 0.3-second fades, and finish at
         // 1 together with the loupe.
         m.Fade(Counter(3), Held(0, 1, 0.5, 1));
         m.Fade(Counter(0), Held(1, 0, 0.5, 1));
         m.Fade(Pattern(solved), Held(1, 0, 0.5, 1));
         m.Fade(Pattern(solved + 1), Held(0, 1, 0.5, 1));
         const plat::Point from = m.stages_[static_cast<std::size_t>(solved) - 1].loupe;
         // The array counts from 0, so index `solved` is the stage after the solved one: after
         // stage 1 the loupe goes from (-51, -69) to (72, -54).
         const plat::Point to = m.stages_[static_cast<std::size_t>(solved)].loupe;
         // Runs when the loupe arrives, at the moment the old pattern's fade also ends, so its
         // right marks can be cleared at once. If Start returns 0 it is called directly, since the
         // lock would otherwise stay on.
         auto end = [pp = &m.plat_, solved] {
           HubsOf(*pp)->cmn.Lock(0);
           for (int j = 1; j <= 3; ++j) pp->scene().Set(PatternMark(solved, j, "_right"), plat::Prop::Alpha, 0);
         };
         if (m.plat_.anim().Start(kLoupe, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {1, 0, {to.x, to.y}}}, end) ==
             0)
           end();
       }));
}

// ---- in words -------------------------------------------------------------------------------------

std::vector<std::string> inventory1::ViewItemState(std::string_view item) const {
  std::vector<std::string> out;
  const plat::Scene& s = plat_.scene();
  // Seen: the view open, the tools in (the game's objects show), not yet won.
  if (item != "inv_complex_brokenscoopnet" || !s.Exists(kGame) || !s.Seen(kGame)) return out;
  const Value* record = progress::FindInUse(plat_, kScoopnetRecord);
  // A record without a stored position yields no text, although ReadState would fill in defaults
  // for it.
  if (!record || !record->contains("state")) return out;
  const PuzzleState st = ReadState();
  if (st.stage > kLastStage) {
    out.push_back("knots: mended");
    return out;
  }
  // "3, 1 and 5", in slot order; "none" when empty.
  auto list = [](const std::array<int, 3>& knots) {
    std::vector<std::string> names;
    for (int k : knots)
      if (k != 0) names.push_back(std::to_string(k));
    if (names.empty()) return std::string("none");
    std::string t = names.front();
    for (std::size_t i = 1; i < names.size(); ++i) t += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return t;
  };
  const auto& pattern = stages_[static_cast<std::size_t>(st.stage) - 1].pattern;
  out.push_back("knots: stage " + std::to_string(st.stage) + " of " + std::to_string(kLastStage) +
                ", the pattern shows knots " + list(pattern));
  out.push_back("knots chosen: " + list(st.chosen));
  out.push_back("rules: choose the three knots the pattern shows, in any order (a click on a chosen knot lets it go), "
                "then press the start button");
  const int left = 3 - CountPatterns();
  if (left > 0)
    out.push_back("start button: waits for three knots, " + std::to_string(left) + " more to choose");
  else
    out.push_back("start button: ready, it ties the three knots chosen; all in the pattern mend this stage, "
                  "a wrong one undoes the choice");
  return out;
}

// ---- win, reset, skip -------------------------------------------------------------------------------

void inventory1::CheckWin() {
  // Reached from SolveStage and from Skip's timer; both have stored stage 5 beforehand, and with a
  // lower stage the call does nothing.
  if (ReadState().stage <= kLastStage) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  // Achievements stay paused until Win, which runs when the game's fade ends at 1.5 seconds.
  if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
  cmn.MiniGameHide("brokenscoopnet");
  MinigameButtons(false);
  cmn.PlayAudio("snd", kWinSound);
  Fade(kNetGet, Held(0, 1, 1, 1.5));
  Fade(kGame, Held(1, 0, 1, 1.5), Again(plat_, [](inventory1& m) { m.Win(); }));
}

void inventory1::Win() {
  common_impl* core = ctx::Core(plat_);
  if (core) core->PauseAchiev(0);
  StorySteps& st = Steps("brokenscoopnet");
  // The step has to be marked done before Call, because the handler registered in
  // Init_Brokenscoopnet returns early while it is not.
  st.SetDone(kScoopnetRecord);
  st.Call(kScoopnetRecord);
  if (core) core->RecordNoSkipWin(kScoopnetRecord);
  st.Lock(false);
}

void inventory1::Reset() {
  const PuzzleState st = ReadState();
  if (st.stage > kLastStage || Steps("brokenscoopnet").Done(kScoopnetRecord)) return;
  const int count = CountPatterns();
  // An untouched puzzle has nothing to undo, so it returns before taking the lock.
  if (count == 0 && st.stage == 1) return;
  for (int i = 0; i < count; ++i) Fade(Knot(st.chosen[static_cast<std::size_t>(i)], "_focus"), Keys(1, 0, 0.5));
  if (count > 0) {
    Fade(Counter(3 - count), Keys(1, 0, 0.5));
    Fade(Counter(3), Keys(0, 1, 0.5));
  }
  // At stage 1 these moves are skipped: net 1 and pattern 1 would be faded out and in at the same
  // time.
  if (st.stage > 1) {
    const plat::Point from = stages_[static_cast<std::size_t>(st.stage) - 1].loupe;
    const plat::Point to = stages_[0].loupe;
    plat_.anim().Start(kLoupe, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {1, 0, {to.x, to.y}}});
    Fade(Net(st.stage), Keys(1, 0, 1));
    Fade(Net(1), Keys(0, 1, 1));
    Fade(Pattern(st.stage), Keys(1, 0, 1));
    Fade(Pattern(1), Keys(0, 1, 1));
  }
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  // The fades above use `st`, read before this call empties the record.
  StartConditions();
  // The wait matches the longest fade, 1 second when the stage goes back and 0.5 when only knots
  // are dropped. DrawScene then sets the final values and restores the knots' input before the
  // lock is released.
  Timer(st.stage > 1 ? 1 : 0.5, Again(plat_, [](inventory1& m) {
          m.DrawScene();
          HubsOf(m.plat_)->cmn.Lock(0);
        }));
}

void inventory1::Skip() {
  if (Steps("brokenscoopnet").Done(kScoopnetRecord)) return;
  const PuzzleState before = ReadState();
  const int count = CountPatterns();
  HubsOf(plat_)->cmn.Lock(1);
  progress::RecordInUse(plat_, kScoopnetRecord)["skip"] = 1;
  // The finished state is stored at once, with no knots chosen; CheckWin reads it from the record
  // when the timer ends. `before` keeps the old position for the fades.
  PuzzleState mended;
  mended.stage = kMended;
  WriteState(mended);
  for (int i = 0; i < count; ++i) Fade(Knot(before.chosen[static_cast<std::size_t>(i)], "_focus"), Keys(1, 0, 0.5));
  // If the last stage is already solved but the win not yet recorded, net 5 is the current picture
  // and must not be faded out and in at once.
  if (before.stage <= kLastStage) {
    Fade(Net(before.stage), Keys(1, 0, 1));
    Fade(Net(kMended), Keys(0, 1, 1));
    Fade(Pattern(before.stage), Keys(1, 0, 1));
  }
  Timer(1, Again(plat_, [](inventory1& m) { m.CheckWin(); }));
}

// ---- the untreated net ----------------------------------------------------------------------------------

void inventory1::touch_scoopnet() {
  Steps("brokenscoopnet").Touch("obj_complex_brokenscoopnet_use_scissors", kTouchSound,
                                "anm_complex_brokenscoopnet_touch");
}

}  // namespace game
