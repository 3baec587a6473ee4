// The wall map: six figures swapped two at a time until each stands on its
// own place; then the map's halves slide apart and open the niche.
//
// The figures' places live in `state` of "win_wallmap" in the progress type
// in use, looked up at every use, so each swap is in the profile at once and
// Reset and Skip may replace the list. The selection is the module's only.
#include <memory>
#include <string>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_bedroom/rm_bedroom.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Value;
using ctx::Cmn;
using ctx::Core;

constexpr std::string_view kName = "wallmap";
constexpr std::string_view kBoard = "obj_wallmap_game";
constexpr std::string_view kFly = "obj_wallmap_game_fly";
constexpr std::string_view kHalf1 = "obj_wallmap_game_1";
constexpr std::string_view kHalf2 = "obj_wallmap_game_2";
constexpr std::string_view kLeft = "spr_wallmap_map_left";
constexpr std::string_view kRight = "spr_wallmap_map_right";
constexpr std::string_view kNiche = "obj_wallmap_niche";
constexpr std::string_view kAudio = "assets/levels/level1/rm_bedroom/audio/";
constexpr std::string_view kHover = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";

std::string Audio(std::string_view n) { return std::string(kAudio) + std::string(n); }
std::string Fig(int n) { return "spr_wallmap_figure_" + std::to_string(n); }
std::string Over(int n, std::string_view o) { return Fig(n) + "_" + std::string(o); }
// Places and figures count from 1, arrays from 0. An argument of 0 would wrap to a huge index, so
// a result of FindIndex must be tested before it comes here.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

// Accepts only a permutation of 1 to 6. Each figure sets its own bit in seen, so a second 1 finds
// bit 1 already set and fails. Six distinct values in that range mean that no figure is missing,
// which FindIndex and Reset rely on.
bool IsState(const Value& v) {
  if (!v.is_array() || v.size() != 6) return false;
  int seen = 0;
  for (const Value& e : v) {
    if (!e.is_number_integer()) return false;
    const int f = e.get<int>();
    if (f < 1 || f > 6 || (seen & (1 << f))) return false;
    seen |= 1 << f;
  }
  return true;
}

Value ToValue(const rm_bedroom::State& s) {
  Value v = Value::array();
  for (int f : s) v.push_back(f);
  return v;
}

// The fade starts at the given alpha, not at the one on screen; mode goes to the last key only.
void FadeTo(plat::Platform& p, std::string_view o, double from, double to, double secs, int mode = 0) {
  p.anim().Start(o, plat::Channel::Alpha, {{0, 0, {from}}, {secs, mode, {to}}});
}

}  // namespace

void rm_bedroom::Init_Wallmap() {
  selected_figure_ = 0;
  if (auto* sr = plat_.modules().Get<subroom>("subroom")) {
    // The close-up is found only if DefineCloseUps has run before.
    if (CloseUp* zz = sr->Find(kWallmap)) {
      zz->PuzzleButtons([this] { Reset(); }, [this] { Skip(); });
    }
  }
  // The solved look, at once and again at every load.
  steps_.On(
      kRecord,
      [self = steps_, pp = &plat_]() mutable {
        // The subscriber also runs at a load, when the puzzle may still be unsolved.
        if (!self.Done(kRecord)) return;
        plat::Scene& s = pp->scene();
        self.Delete("spr_bedroom_map_map");
        self.Input(kBoard, false);
        self.Show(kNiche, true);
        // These four positions are the end keys of the slides in CheckWin. Change them together,
        // or the halves jump when the win is marked and stand elsewhere after a load.
        s.Set(kRight, plat::Prop::X, 186);
        s.Set(kLeft, plat::Prop::X, -273);
        s.Set(kHalf1, plat::Prop::X, -172);
        s.Set(kHalf2, plat::Prop::X, 66);
        // The figures ride on the opened halves and take no click: a swap would unsolve the map.
        for (int i = 1; i <= 6; ++i)
          if (s.Exists(Fig(i))) {
            s.Attach(Fig(i), i <= 3 ? kHalf1 : kHalf2);
            s.SetInput(Fig(i), false);
          }
      },
      true);
}

// ---- the record ----------------------------------------------------------------------------

void rm_bedroom::LoadWallmap() {
  selected_figure_ = 0;
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  // A record without a state is a fresh one and gets the start order silently; a state that is
  // present but not a permutation is logged first. A valid one is kept, so a half-played puzzle
  // goes on.
  if (!IsState(plat::Member(*record, "state"))) {
    if (!plat::Member(*record, "state").is_null())
      plat_.trace().Log("[wallmap] unreadable saved state, the puzzle starts over");
    StartConditions();
  }
}

// For writing only; the readers use FindInUse, which may give null.
Value& rm_bedroom::Record() { return progress::RecordInUse(plat_, kRecord); }

// Replaces the whole list and sets skip with it: 0 for a start, 1 when the player skips. A swap
// writes only the state and leaves skip alone.
void rm_bedroom::StoreState(const State& s, int skip) {
  Value& r = Record();
  r["skip"] = skip;
  r["state"] = ToValue(s);
}

void rm_bedroom::StartConditions() { StoreState(kStart, 0); }

rm_bedroom::State rm_bedroom::WallmapState() const {
  const Value* record = progress::FindInUse(plat_, kRecord);
  // One branch is a temporary, so the conditional yields a value of its own and the reference
  // keeps it alive to the end of the function.
  const Value& v = record ? plat::Member(*record, "state") : Value();
  // Callers thus get a full permutation even with no record or a damaged one.
  if (!IsState(v)) return kStart;
  State s{};
  for (std::size_t i = 0; i < 6; ++i) s[i] = v[i].get<int>();
  return s;
}

// In the start state figure 5 gives 1 and figure 1 gives 6. The 0 is not a valid argument for Ix.
int rm_bedroom::FindIndex(int num) const {
  const State s = WallmapState();
  for (int i = 1; i <= 6; ++i)
    if (s[Ix(i)] == num) return i;
  return 0;
}

std::vector<std::string> rm_bedroom::ViewState() {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kWallmap) return out;
  if (steps_.Done(kRecord)) return {"wall map: solved"};
  if (!steps_.Done("use_easternprincess")) return {"wall map: figure 5 missing"};
  const State s = WallmapState();
  for (int i = 1; i <= 6; ++i) {
    std::string line = "place " + std::to_string(i) + ": figure " + std::to_string(s[Ix(i)]);
    // With nothing selected the field is 0, which matches no figure.
    if (s[Ix(i)] == selected_figure_) line += " (selected)";
    out.push_back(line);
  }
  return out;
}

// ---- the close-up ---------------------------------------------------------------------------

void rm_bedroom::WallmapPreOpen() {
  // The input stays locked while the close-up opens. WallmapOpen releases it, directly or through
  // CheckWin.
  steps_.Lock(true);
  DrawScene();
}

void rm_bedroom::WallmapOpen() {
  if (steps_.Done("use_easternprincess") && !steps_.Done(kRecord)) {
    if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameShow();
    // Swaps and the skip are stored before their animations end, so the close-up may have been
    // left with a solved state that was not yet marked as won. This check plays the win in that
    // case and otherwise only releases the lock.
    CheckWin();
    return;
  }
  steps_.Lock(false);
}

void rm_bedroom::WallmapPreClose() {
  // The same condition as in WallmapOpen, so the minigame's buttons are hidden just where they
  // were shown.
  if (steps_.Done("use_easternprincess") && !steps_.Done(kRecord))
    if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameHide(kName);
}

void rm_bedroom::DrawScene() {
  if (steps_.Done(kRecord)) return;  // the won look is the subscriber's
  plat::Scene& s = plat_.scene();
  const State st = WallmapState();
  for (int i = 1; i <= 6; ++i) {
    const int f = st[Ix(i)];
    s.SetPos(Fig(f), kFigPos[Ix(i)].x, kFigPos[Ix(i)].y);
    // A figure glows when its number equals its place. The start order has no such figure, so
    // there the six overlays are set to 0.
    s.Set(Over(f, "win"), plat::Prop::Alpha, f == i ? 1 : 0);
  }
  // Closing the close-up does not clear the selection, so its frame is drawn again here.
  if (selected_figure_ != 0) s.Set(Over(selected_figure_, "select"), plat::Prop::Alpha, 1);
}

// ---- the figures ----------------------------------------------------------------------------

void rm_bedroom::FocusFigurine(int fig, int inout) {
  if (fig < 1 || fig > 6) return;
  const std::string light = Over(fig, "light");
  const double a = plat_.scene().Get(light, plat::Prop::Alpha);
  double secs = 0;
  CmnHub* cmn = Cmn(plat_);
  if (inout == 1) {
    if (cmn) cmn->ShowCursor("CURSOR_HAND");
    // The time shrinks with the way left to go, which keeps the speed even when the pointer comes
    // back during a fade. From alpha 0.5 it takes 0.15 s and sounds; from 0.6 it takes 0.12 s and
    // stays silent, so quick passes do not repeat the sound.
    secs = (1 - a) * 0.3;
    if (secs > 0.13) steps_.Sound(kHover);
  } else {
    if (cmn) cmn->ShowCursor("CURSOR_DEFAULT");
    secs = a * 0.3;
  }
  plat_.anim().Start(light, plat::Channel::Alpha, {{0, 2, {a}}, {secs, 2, {inout == 1 ? 1.0 : 0.0}}});
}

void rm_bedroom::SelectAnim(int num, int inout) {
  const std::string sel = Over(num, "select");
  // The fade out starts from the present alpha, so a selection dropped before its fade in has
  // ended does not flash.
  if (inout == 1)
    FadeTo(plat_, sel, 0, 1, 0.2, 2);
  else
    FadeTo(plat_, sel, plat_.scene().Get(sel, plat::Prop::Alpha), 0, 0.2);
}

void rm_bedroom::ChooseFigurine(int num) {
  // A solved map takes no more choices. Otherwise the first click selects, a second on the same
  // figure drops the selection, and one on another figure swaps the two.
  if (num < 1 || num > 6 || steps_.Done(kRecord)) return;
  steps_.Sound(Audio("aud_xx_clk_detail"));
  if (selected_figure_ == 0) {
    selected_figure_ = num;
    SelectAnim(num, 1);
  } else if (selected_figure_ == num) {
    selected_figure_ = 0;
    SelectAnim(num, 0);
  } else {
    const int first = selected_figure_;
    // Cleared before the swap, so the next click starts a new selection.
    selected_figure_ = 0;
    SwitchAnim(first, num);
  }
}

void rm_bedroom::SwitchAnim(int num1, int num2) {
  // On the normal way the lock lasts through CheckPlace and is released by CheckWin, or by Win
  // after the slide.
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_move_detail"));
  SelectAnim(num1, 0);
  const int p1 = FindIndex(num1), p2 = FindIndex(num2);
  if (p1 == 0 || p2 == 0) {
    steps_.Lock(false);
    return;
  }
  State s = WallmapState();
  // The new order is stored before the figures fly, and CheckPlace later reads it from the record.
  // Choosing 5 and then 1 in the start state swaps places 1 and 6, giving 1, 4, 6, 3, 2, 5.
  std::swap(s[Ix(p1)], s[Ix(p2)]);
  Value& r = Record();
  r["state"] = ToValue(s);
  plat::Scene& sc = plat_.scene();
  // Both figures move under the fly object for the flight; the callback of the second animation
  // puts them back on the board.
  sc.Attach(Fig(num1), kFly);
  sc.Attach(Fig(num2), kFly);
  const plat::Point a = kFigPos[Ix(p1)], b = kFigPos[Ix(p2)];
  plat::Animator& an = plat_.anim();
  an.Start(Fig(num2), plat::Channel::Pos, {{0, 0, {b.x, b.y}}, {0.5, 0, {a.x, a.y}}});
  an.Start(Fig(num1), plat::Channel::Pos, {{0, 0, {a.x, a.y}}, {0.5, 0, {b.x, b.y}}},
           ctx::Again<rm_bedroom>(plat_, [num1, num2](rm_bedroom& m) {
             m.plat_.scene().Attach(Fig(num1), kBoard);
             m.plat_.scene().Attach(Fig(num2), kBoard);
           }));
  // The timer runs as long as the flight, so the places are judged once the figures have arrived.
  sc.TimerStart(kTimer, 0.5, ctx::Again<rm_bedroom>(plat_, [p1, p2](rm_bedroom& m) { m.CheckPlace(p1, p2); }));
}

void rm_bedroom::CheckPlace(int p1, int p2) {
  const State s = WallmapState();
  bool changed = false, home = false;
  // Figure p belongs on place p, so each of the two places is also the number of a figure to test.
  // It has either just come home, or left home for the other place. After the swap of places 1 and
  // 6 above, figure 1 lights up, while figure 6 was on neither place and changes nothing.
  for (const auto& [p, other] : {std::pair{p1, p2}, std::pair{p2, p1}}) {
    if (s[Ix(p)] == p) {
      FadeTo(plat_, Over(p, "win"), 0, 1, 0.2);
      changed = home = true;
    } else if (s[Ix(other)] == p) {
      FadeTo(plat_, Over(p, "win"), 1, 0, 0.2);
      changed = true;
    }
  }
  if (home) steps_.Sound(Audio("aud_right_act2"));
  // The check waits for the 0.2 s fade. A swap that solves the map always brings a figure home, so
  // the win comes only after this wait.
  if (changed)
    plat_.scene().TimerStart(kTimer, 0.2, ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& m) { m.CheckWin(); }));
  else
    CheckWin();
}

// ---- the win ----------------------------------------------------------------------------------

void rm_bedroom::CheckWin() {
  // The common end of opening, swapping and skipping. An unsolved map only gets its lock released;
  // a solved one keeps it until Win.
  if (WallmapState() != kSolved) {
    steps_.Lock(false);
    return;
  }
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(Audio("aud_opn_map_wall"));
  plat::Scene& s = plat_.scene();
  for (int i = 1; i <= 6; ++i) s.Attach(Fig(i), i <= 3 ? kHalf1 : kHalf2);
  s.Set(kNiche, plat::Prop::Alpha, 1);
  plat::Animator& an = plat_.anim();
  auto slide = [](double from, double to) {
    // The halves rest for one second and slide during the next: the left one stays at -101 until 1
    // s and reaches -273 at 2 s. The four slides take equally long, so the last one can carry the
    // call to Win.
    return std::vector<plat::Key>{{0, 0, {from}}, {1, 0, {from}}, {2, 0, {to}}};
  };
  an.Start(kHalf1, plat::Channel::X, slide(0, -172));
  an.Start(kHalf2, plat::Channel::X, slide(0, 66));
  an.Start(kLeft, plat::Channel::X, slide(-101, -273));
  an.Start(kRight, plat::Channel::X, slide(120, 186), ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& m) { m.Win(); }));
}

void rm_bedroom::Win() {
  // Marked, its subscribers (the won look), `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- the minigame buttons ---------------------------------------------------------------------

void rm_bedroom::Reset() {
  const State s = WallmapState();
  plat::Animator& an = plat_.anim();
  bool moved = false;
  for (int i = 1; i <= 6; ++i) {
    const int f = s[Ix(i)];
    // A figure already on its start place is not moved, and if that is true of the six the record
    // is not written.
    if (f == kStart[Ix(i)]) continue;
    // No figure is at home in the start order, so one that stands at home now is sure to lose its
    // glow.
    if (f == i) FadeTo(plat_, Over(f, "win"), 1, 0, 0.2);
    // Finds the figure's place in the start order. Both orders are permutations, so the search
    // ends within 1 to 6: figure 5 on place 5 gives 1 and flies from (114, -115) to (-242, -126).
    int j = 1;
    while (j <= 6 && kStart[Ix(j)] != f) ++j;
    const plat::Point from = kFigPos[Ix(i)], to = kFigPos[Ix(j)];
    an.Start(Fig(f), plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {0.5, 0, {to.x, to.y}}});
    moved = true;
  }
  const bool selection = selected_figure_ != 0;
  if (selection) {
    FadeTo(plat_, Over(selected_figure_, "select"), 1, 0, 0.3);
    selected_figure_ = 0;
  }
  if (moved) {
    steps_.Sound(Audio("aud_xx_move_detail"));
    StartConditions();
    steps_.LockFor(kTimer, 0.5);
  } else if (selection) {
    // Nothing flew, so the input is locked only for the fade of the selection, and the scene is
    // then drawn afresh.
    steps_.LockFor(kTimer, 0.3, ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& m) { m.DrawScene(); }));
  }
}

void rm_bedroom::Skip() {
  // Read before the solved order overwrites it, since the flights need the old places.
  const State before = WallmapState();
  // Stored at once: if the close-up is left during the flight, WallmapOpen finds the solved state
  // and plays the win.
  StoreState(kSolved, 1);
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_move_detail"));
  plat::Animator& an = plat_.anim();
  for (int i = 1; i <= 6; ++i) {
    const int f = before[Ix(i)];
    if (f == i) continue;
    // The glow stays at 0 during the flight of 0.5 s and rises in the 0.2 s after landing; the
    // timer below ends with it.
    an.Start(Over(f, "win"), plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {0.7, 0, {1}}});
    // In the solved order a figure's number is its place, so f serves as the index of the target.
    const plat::Point from = kFigPos[Ix(i)], to = kFigPos[Ix(f)];
    an.Start(Fig(f), plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {0.5, 0, {to.x, to.y}}});
  }
  if (selected_figure_ != 0) {
    FadeTo(plat_, Over(selected_figure_, "select"), 1, 0, 0.3);
    selected_figure_ = 0;
  }
  plat_.scene().TimerStart(kTimer, 0.7, ctx::Again<rm_bedroom>(plat_, [](rm_bedroom& m) { m.CheckWin(); }));
}

}  // namespace game
