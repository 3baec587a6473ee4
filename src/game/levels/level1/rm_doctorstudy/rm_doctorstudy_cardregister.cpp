// The card register's figurine swap puzzle: five figurines in five slots;
// two chosen in turn change places, and one standing in its own slot glows.
//
// The position lives in the record "win_cardregister" of the progress type
// in use, so every swap is in the profile at once. The record is looked up
// at each use: Reset and Skip replace its `state`.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/platform.h"

namespace game {

namespace {

using plat::At;
using plat::Value;
using State = std::array<int, 5>;

constexpr std::string_view kRecord = "win_cardregister";
constexpr std::string_view kName = "cardregister";
constexpr std::string_view kGame = "obj_cardregister_game";
constexpr std::string_view kFly = "obj_cardregister_game_fly";
constexpr std::string_view kTimer = "tmr_cardregister_timer";
constexpr std::string_view kDrawerClosed = "anm_cardregister_touch_drawer";
constexpr std::string_view kDrawerOpen = "obj_cardregister_drawer_open";

// Index 0 is slot 1, so this reads as figurine 4 in slot 1, figurine 1 in slot 2 and so on. No
// figurine stands in its own slot here, and Reset relies on that: it fades glows out but has no
// code to light one.
constexpr State kStart = {4, 1, 5, 3, 2};
constexpr State kSolved = {1, 2, 3, 4, 5};
constexpr std::array<plat::Point, 5> kSlots = {{{-180, -52}, {-90, -40}, {-6, -24}, {80, -7}, {164, 9}}};

// Both the slides and the timer that follows them use this length, so the place test in CardSwap
// starts when the figurines arrive. Change it here and they stay in step.
constexpr double kMoveTime = 0.5;
constexpr double kGlowTime = 0.2;
constexpr double kHoverTime = 0.3;

constexpr std::string_view kAudio = "assets/levels/level1/rm_doctorstudy/audio/";
constexpr std::string_view kRightSound = "assets/levels/common/audio/aud_right_act";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";

std::string Audio(std::string_view name) {
  std::string s(kAudio);
  s += name;
  return s;
}

std::string Figure(int n) { return "spr_cardregister_figure_" + std::to_string(n); }
std::string Glow(int n) { return Figure(n) + "_win"; }
std::string Mark(int n) { return Figure(n) + "_select"; }
std::string Light(int n) { return Figure(n) + "_light"; }
// Slots count from 1 and the array from 0: Slot(1) is {-180, -52}. The argument must be 1 to 5; a
// 0, which SlotOf returns for "not found", would index far outside the array.
plat::Point Slot(int i) { return kSlots[static_cast<std::size_t>(i - 1)]; }

Value ToValue(const State& s) {
  Value v = Value::array();
  for (int n : s) v.push_back(n);
  return v;
}

// A list of the five figurines, each once; anything else is no state.
bool IsState(const Value& v) {
  if (!v.is_array() || v.size() != 5) return false;
  // Six entries let a figurine's number be its own index; entry 0 stays unused.
  std::array<bool, 6> seen{};
  for (const Value& e : v) {
    if (!e.is_number()) return false;
    const double d = e.get<double>();
    // The order matters: the range tests come before seen[] is indexed, so a number outside 1 to 5
    // cannot reach the array. 2.5 fails the first test because it is cut to 2, and the second 1 in
    // {1, 1, 2, 3, 4} fails the last.
    if (d != static_cast<int>(d) || d < 1 || d > 5 || seen[static_cast<std::size_t>(d)]) return false;
    seen[static_cast<std::size_t>(d)] = true;
  }
  return true;
}

// The slot (1 to 5) where figurine n stands.
int SlotOf(const State& s, int n) {
  for (int i = 1; i <= 5; ++i)
    if (s[static_cast<std::size_t>(i - 1)] == n) return i;
  // Not reached for n from 1 to 5 when the state has passed IsState, since each figurine is then
  // in it once.
  return 0;
}

int At1(const State& s, int i) { return s[static_cast<std::size_t>(i - 1)]; }

using ctx::Core;

}  // namespace

void rm_doctorstudy::InitCardRegister() {
  // The selection is held in this member and not in the record, so a chosen figurine is forgotten
  // when the room is set up again, while the slots are kept.
  cr_selected_ = 0;
  Bind("zz_cardregister.ChooseFigurine", &rm_doctorstudy::ChooseFigurine);
  Bind("zz_cardregister.FocusFigurine", &rm_doctorstudy::FocusFigurine);
  Bind("zz_cardregister.Reset", &rm_doctorstudy::Reset);
  Bind("zz_cardregister.Skip", &rm_doctorstudy::Skip);
  Bind("ViewState", &rm_doctorstudy::ViewState);

  // The minigame buttons find Reset and Skip in the close-up's table.
  if (auto* sr = plat_.modules().Get<subroom>("subroom")) {
    if (CloseUp* zz = sr->Find("zz_cardregister")) {
      // These entries take a list of arguments and unpack it before calling the method, which
      // itself drops numbers outside 1 to 5.
      zz->ops["ChooseFigurine"] = [this](const Value& a) {
        ChooseFigurine(plat::ToInt(At(a, 0)));
        return Value();
      };
      zz->ops["FocusFigurine"] = [this](const Value& a) {
        FocusFigurine(plat::ToInt(At(a, 0)), plat::ToInt(At(a, 1)));
        return Value();
      };
      zz->PuzzleButtons([this] { Reset(); }, [this] { Skip(); });
    }
  }

  // The open drawer; again at every chapter load once won.
  steps_.On(
      kRecord,
      [this] {
        if (!steps_.Done(kRecord)) return;  // a started puzzle is queued too
        steps_.Show(kDrawerOpen, true);
        // The figurines take no more clicks once the puzzle is won.
        steps_.Input(kGame, false);
        steps_.Show("spr_doctorstudy_register_drawer");
        steps_.Delete(kDrawerClosed);
        steps_.Delete("obj_cardregister_touch_drawer");
      },
      true);
}

// A valid saved position is left alone, so a half-finished puzzle goes on where it stood. A broken
// one, such as a list with a figurine twice, is replaced by the start position.
void rm_doctorstudy::LoadCardRegister() {
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (record && !IsState(plat::Member(*record, "state"))) CardStartConditions();
}

// Returns a reference, so what callers assign through it lands in the record itself. Take it
// afresh for each use and do not keep it.
Value& rm_doctorstudy::CardRecord() { return progress::RecordInUse(plat_, kRecord); }

// Returns a copy that is always a full arrangement: a missing or broken state reads as kStart,
// without being written back. Callers can therefore change the record and still work from the old
// position.
std::array<int, 5> rm_doctorstudy::CardRegisterState() {
  const Value& v = plat::Member(CardRecord(), "state");
  if (!IsState(v)) return kStart;
  State s{};
  for (std::size_t i = 0; i < 5; ++i) s[i] = static_cast<int>(v[i].get<double>());
  return s;
}

// Clears the skip mark together with the position, so a puzzle that is reset no longer counts as
// skipped.
void rm_doctorstudy::CardStartConditions() {
  Value& r = CardRecord();
  r["skip"] = 0;
  r["state"] = ToValue(kStart);
}

// Puts the whole picture in line with the record and the selection at once, without animation.
// From kStart, figurine 4 goes to (-180, -52) and all five glows are at 0.
void rm_doctorstudy::CardDraw() {
  plat::Scene& s = plat_.scene();
  const State state = CardRegisterState();
  for (int i = 1; i <= 5; ++i) {
    const int n = At1(state, i);
    s.SetPos(Figure(n), Slot(i).x, Slot(i).y);
    s.Set(Glow(n), plat::Prop::Alpha, n == i ? 1 : 0);
  }
  for (int n = 1; n <= 5; ++n) s.Set(Mark(n), plat::Prop::Alpha, n == cr_selected_ ? 1 : 0);
}

std::vector<std::string> rm_doctorstudy::ViewState() {
  const Hubs* h = HubsOf(plat_);
  // An empty list means there is nothing to describe: the close-up is not open, or the cypher has
  // not started the puzzle yet.
  if (!h || h->cmn.current_zz != "zz_cardregister" || !steps_.Done("use_cardregistercypher")) return {};
  if (steps_.Done(kRecord)) return {"figurines: each in its own slot, the drawer open"};
  std::vector<std::string> out = {"figurines: click one, then another, and the two change places; each belongs in the slot of its number"};
  const State state = CardRegisterState();
  for (int i = 1; i <= 5; ++i) {
    const int n = At1(state, i);
    std::string line = "slot " + std::to_string(i) + ": figurine " + std::to_string(n);
    if (n == i) line += " (in its place)";
    if (n == cr_selected_) line += " (selected)";
    out.push_back(std::move(line));
  }
  return out;
}

// ---- hover and choice ---------------------------------------------------------------------------

void rm_doctorstudy::FocusFigurine(int num, int inout) {
  if (num < 1 || num > 5) return;
  CmnHub* cmn = &HubsOf(plat_)->cmn;
  const std::string light = Light(num);
  // Fades start from the light's present alpha and their length is scaled to the way left, so
  // speed stays even when the pointer turns back midway. At alpha 0.4, leaving takes 0.12 s and
  // entering 0.18 s.
  const double a = plat_.scene().Get(light, plat::Prop::Alpha);
  if (inout == 0) {
    cmn->ShowCursor("CURSOR_DEFAULT");
    plat_.anim().Start(light, plat::Channel::Alpha, {{0, 0, {a}}, {a * kHoverTime, 2, {0}}});
    return;
  }
  cmn->ShowCursor("CURSOR_HAND");
  const double t = (1 - a) * kHoverTime;
  plat_.anim().Start(light, plat::Channel::Alpha, {{0, 0, {a}}, {t, 2, {1}}});
  // The sound plays if the light was below about 0.57, as (1 - 0.57) * 0.3 is about 0.13. A
  // pointer that slips out and straight back in stays silent.
  if (t > 0.13) steps_.Sound(Audio("aud_menter1"));
}

void rm_doctorstudy::ChooseFigurine(int num) {
  if (num < 1 || num > 5) return;
  steps_.Sound(Audio("aud_xx_click1"));
  plat::Animator& an = plat_.anim();
  if (cr_selected_ == 0) {
    cr_selected_ = num;
    an.Start(Mark(num), plat::Channel::Alpha, {{0, 0, {0}}, {kGlowTime, 2, {1}}});
  } else if (cr_selected_ == num) {
    cr_selected_ = 0;
    // The mark may still be fading in from the first click, so the fade out begins at the alpha it
    // has now.
    const double a = plat_.scene().Get(Mark(num), plat::Prop::Alpha);
    an.Start(Mark(num), plat::Channel::Alpha, {{0, 0, {a}}, {kGlowTime, 0, {0}}});
  } else {
    const int first = cr_selected_;
    // Cleared before the swap, so the next click begins a new pair.
    cr_selected_ = 0;
    CardSwap(first, num);
  }
}

void rm_doctorstudy::CardSwap(int a, int b) {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // The lock outlives this method. CardCheckWin lifts it if the puzzle is not solved yet;
  // otherwise the timer at the end of the win does.
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_slide"));
  const double mark = s.Get(Mark(a), plat::Prop::Alpha);
  an.Start(Mark(a), plat::Channel::Alpha, {{0, 0, {mark}}, {kGlowTime, 0, {0}}});

  // A copy from before the swap: both slots must be found before either is written, or the second
  // search could meet a half-changed list.
  const State before = CardRegisterState();
  const int slot_a = SlotOf(before, a);
  const int slot_b = SlotOf(before, b);
  Value& state = CardRecord()["state"];
  // From {4, 1, 5, 3, 2}, choosing 4 and then 1 gives slots 1 and 2, and the list becomes {1, 4,
  // 5, 3, 2}. The record is complete before the slide starts, so leaving midway does not lose the
  // swap.
  state[static_cast<std::size_t>(slot_a - 1)] = b;
  state[static_cast<std::size_t>(slot_b - 1)] = a;

  // Both figurines ride under the fly object while they slide, and go back to the game object
  // afterwards.
  s.Attach(Figure(a), kFly);
  s.Attach(Figure(b), kFly);
  const plat::Point pa = Slot(slot_a);
  const plat::Point pb = Slot(slot_b);
  an.Start(Figure(b), plat::Channel::Pos, {{0, 0, {pb.x, pb.y}}, {kMoveTime, 0, {pa.x, pa.y}}});
  // Both slides have the same length, so one callback, on figurine a's slide, puts both back.
  an.Start(Figure(a), plat::Channel::Pos, {{0, 0, {pa.x, pa.y}}, {kMoveTime, 0, {pb.x, pb.y}}}, ctx::Again<rm_doctorstudy>(plat_, [a, b](rm_doctorstudy& r) {
    r.plat_.scene().Attach(Figure(a), kGame);
    r.plat_.scene().Attach(Figure(b), kGame);
  }));
  s.TimerStart(kTimer, kMoveTime, ctx::Again<rm_doctorstudy>(plat_, [slot_a, slot_b](rm_doctorstudy& r) { r.CardPlaceTest(slot_a, slot_b); }));
}

void rm_doctorstudy::CardPlaceTest(int slot_a, int slot_b) {
  const State state = CardRegisterState();
  plat::Animator& an = plat_.anim();
  bool changed = false;
  bool played = false;
  auto glow = [&](int n, double from, double to) {
    an.Start(Glow(n), plat::Channel::Alpha, {{0, 0, {from}}, {kGlowTime, 0, {to}}});
    changed = true;
  };
  // For each of the two slots: its own figurine came home, or left it.
  for (const auto& [home, other] : {std::pair{slot_a, slot_b}, std::pair{slot_b, slot_a}}) {
    // A figurine's home slot has its own number, so the slot number doubles as the figurine's
    // number in this loop.
    if (At1(state, home) == home) {
      // One swap can bring both figurines home, as from {2, 1, 3, 4, 5}; the flag keeps the sound
      // to one.
      if (!played) steps_.Sound(kRightSound);
      played = true;
      glow(home, 0, 1);
    } else if (At1(state, other) == home) {
      // The figurine that belongs in this slot is now in the other one, so it stood at home before
      // the swap and its glow goes out. Swapping 1 and 4 in {1, 4, 5, 3, 2} puts out figurine 1.
      glow(home, 1, 0);
    }
  }
  // The win test waits for a glow that is changing; with no change it runs at once.
  if (changed)
    plat_.scene().TimerStart(kTimer, kGlowTime, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.CardCheckWin(); }));
  else
    CardCheckWin();
}

// ---- the win ------------------------------------------------------------------------------------------

void rm_doctorstudy::CardCheckWin() {
  // Also called when the close-up opens. The position is saved before the win is recorded, so a
  // solved list can be found there with the win still to be played.
  if (CardRegisterState() != kSolved) {
    steps_.Lock(false);
    return;
  }
  steps_.PuzzleSolved(kName);
  steps_.Sound(Audio("aud_opn_drawer"));
  steps_.Sound(kWinSound);

  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // Both drawers hold for 1 s and then cross-fade until 1.5 s. The win is recorded and the lock
  // lifted at 1.5 s, when the fades have ended.
  an.Start(kDrawerClosed, plat::Channel::Alpha, {{0, 0, {1}}, {1, 0, {1}}, {1.5, 0, {0}}});
  s.SetVisible(kDrawerOpen, true);
  s.SetActive(kDrawerOpen, true);
  an.Start(kDrawerOpen, plat::Channel::Alpha, {{0, 0, {0}}, {1, 0, {0}}, {1.5, 0, {1}}});
  s.TimerStart(kTimer, 1.5, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) {
    r.steps_.PuzzleWon(kRecord);
    r.steps_.Lock(false);
  }));
}

// ---- the minigame buttons -----------------------------------------------------------------------------

void rm_doctorstudy::Reset() {
  plat::Animator& an = plat_.anim();
  const State state = CardRegisterState();
  bool moved = false;
  for (int i = 1; i <= 5; ++i) {
    const int n = At1(state, i);
    if (n == At1(kStart, i)) continue;
    const int j = SlotOf(kStart, n);
    // A figurine at home here has to leave, so its glow fades as it slides. In {1, 4, 5, 3, 2},
    // figurine 1 goes from slot 1 to slot 2.
    if (n == i) an.Start(Glow(n), plat::Channel::Alpha, {{0, 0, {1}}, {kGlowTime, 0, {0}}});
    an.Start(Figure(n), plat::Channel::Pos,
             {{0, 0, {Slot(i).x, Slot(i).y}}, {kMoveTime, 0, {Slot(j).x, Slot(j).y}}});
    moved = true;
  }
  const bool cleared = cr_selected_ != 0;
  if (cleared) {
    // Start this fade before the selection is cleared, as the mark is found by its number.
    an.Start(Mark(cr_selected_), plat::Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    cr_selected_ = 0;
  }
  if (moved) {
    steps_.Sound(Audio("aud_xx_slide"));
    // The slides above start from the copied state, so the record can be overwritten here. With
    // nothing moved it is left untouched, its skip mark included.
    CardStartConditions();
    steps_.LockFor(kTimer, kMoveTime);
  } else if (cleared) {
    // With the figurines already at the start, the lock just covers the mark's fade of 0.3 s, and
    // CardDraw then sets everything to its resting look.
    steps_.LockFor(kTimer, 0.3, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.CardDraw(); }));
  }
}

void rm_doctorstudy::Skip() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // Copied before the record is set to solved, because the slides need the old slots.
  const State before = CardRegisterState();
  Value& r = CardRecord();
  r["skip"] = 1;
  r["state"] = ToValue(kSolved);
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_slide"));
  for (int i = 1; i <= 5; ++i) {
    const int n = At1(before, i);
    if (n == i) continue;
    // The glow waits at 0 until the figurine arrives at 0.5 s, then rises until 0.7 s. Figurines
    // already at home are passed over, as they glow already.
    an.Start(Glow(n), plat::Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {0}}, {0.7, 0, {1}}});
    an.Start(Figure(n), plat::Channel::Pos,
             {{0, 0, {Slot(i).x, Slot(i).y}}, {kMoveTime, 0, {Slot(n).x, Slot(n).y}}});
  }
  if (cr_selected_ != 0) {
    an.Start(Mark(cr_selected_), plat::Channel::Alpha, {{0, 0, {1}}, {0.3, 0, {0}}});
    cr_selected_ = 0;
  }
  // Runs when the last glow is full. CardCheckWin finds the solved list and plays the same win as
  // a hand-solved puzzle, which also lifts the lock.
  s.TimerStart(kTimer, 0.7, ctx::Again<rm_doctorstudy>(plat_, [](rm_doctorstudy& r) { r.CardCheckWin(); }));
}

}  // namespace game
