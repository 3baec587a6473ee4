// The clock over the entrance: three hands dragged round to the right time.
//
// The hand angles live in the record "win_clockatentrace" of the progress
// type in use, looked up at each use, so every drop is in the profile at
// once and Reset and Skip may replace the list.
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "game/levels/common/count_words.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "game/levels/room_context.h"
#include "game/shared/above.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/sound.h"

namespace game {

namespace {

using plat::Value;

constexpr double kPi = std::numbers::pi;
constexpr std::string_view kName = "clockatentrace";
constexpr std::string_view kGate = "gzz_nearhome_clockatentrace";
constexpr std::string_view kClockBody = "obj_clockatentrace_clock";
constexpr std::string_view kGearFall = "anm_clockatentrace_gear_fall";
constexpr std::string_view kTickSound = "assets/levels/level1/rm_nearhome/audio/aud_move_arrows";
constexpr std::string_view kHandSound = "assets/levels/level1/rm_nearhome/audio/aud_move_arrows1";
constexpr std::string_view kOpenSound = "assets/levels/level1/rm_nearhome/audio/aud_opn_clock1";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kWinMgAnim = "anm_clockatentrace_win_mg";
constexpr std::string_view kAfterMg = "opn_clockatentraceaftermg";
// The clock's centre from the close-up's position.
constexpr plat::Point kCentre{-6, -40};
constexpr double kCountSeconds = 600;
constexpr double kOneMinute = 60;
constexpr double kEps = 1e-6;
constexpr std::array<double, 7> kGears = {-1.4945, -6.7451, 1.4007, 1.5266, 1.1509, 1.5031, 1.0899};

std::string Hand(int i) { return "spr_clockatentrace_clock_hand_" + std::to_string(i); }
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

bool IsState(const Value& v) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const Value& e : v)
    if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
  return true;
}

Value ToValue(const std::array<double, 3>& a) { return Value::array({a[0], a[1], a[2]}); }

// A positive angle drawn as the same place one turn back, so an animation
// to a negative target goes the short way.
double Drawn(double a) { return a > 0 ? a - 2 * kPi : a; }

using ctx::Cmn;
using ctx::Core;

}  // namespace

bool rm_nearhome::HandRight(double s, double w) {
  return std::abs(s - w) <= kTolerance || std::abs(2 * kPi + s - w) <= kTolerance ||
         std::abs(2 * kPi - s + w) <= kTolerance;
}

bool rm_nearhome::TickAt(double n) {
  // The floored modulo: also a negative angle gives a remainder in [0, step).
  const double m = n - std::floor(n / kTickStep) * kTickStep;
  return std::floor(10 * m) / 10 == 0;
}

double rm_nearhome::StoredAngle(double n) {
  if (n <= -2 * kPi) return n + 4 * kPi;
  if (n >= 2 * kPi) return n - 2 * kPi;
  return n;
}

void rm_nearhome::InitClock() {
  curent_ = 0;
  start_ang_ = ang_tmp_ = 0;
  Bind("zz_clockatentrace.StartDragHand", &rm_nearhome::StartDragHand);
  Bind("zz_clockatentrace.DragHand", &rm_nearhome::DragHand);
  Bind("zz_clockatentrace.DropHand", &rm_nearhome::DropHand);
  Bind("zz_clockatentrace.Reset", &rm_nearhome::Reset);
  Bind("zz_clockatentrace.Skip", &rm_nearhome::Skip);
  if (auto* sr = plat_.modules().Get<subroom>("subroom")) {
    if (CloseUp* zz = sr->Find(kClock)) {
      zz->PuzzleButtons([this] { Reset(); }, [this] { Skip(); });
    }
  }
  steps_.Hint(kClockRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kClock),
                             .zz_gate = std::string(kGate)});
  // The solved clock: the wheel free, the gears at rest; again at every load.
  steps_.On(
      kClockRecord,
      [self = steps_, pp = &plat_]() mutable {
        if (!self.Done(kClockRecord)) return;  // a started puzzle is queued too
        plat::Scene& s = pp->scene();
        self.Show("spr_clockatentrace_wheel", true);
        self.Show("spr_nearhome_clock_wheel");
        self.Show("anm_clockatentrace_clock_hands_end");
        for (int i = 1; i <= 7; ++i)
          s.Set("spr_clockatentrace_clock_gear_" + std::to_string(i), plat::Prop::Angle, kGears[Ix(i)]);
        self.Delete(kGearFall);
        self.Delete("obj_clockatentrace_clock_hands");
        self.Delete("spr_clockatentrace_clock_wheel_1");
      },
      true);
}

// ---- the record --------------------------------------------------------------------------------

void rm_nearhome::LoadClock() {
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kClockRecord);
  if (record && !IsState(plat::Member(*record, "state"))) ClockStartConditions();
}

Value& rm_nearhome::ClockRecord() { return progress::RecordInUse(plat_, kClockRecord); }

void rm_nearhome::ClockStartConditions() {
  Value& r = ClockRecord();
  r["skip"] = 0;
  r["state"] = ToValue(kClockStart);
}

std::array<double, 3> rm_nearhome::ClockState() {
  const Value* record = progress::FindInUse(plat_, kClockRecord);
  const Value& v = record ? plat::Member(*record, "state") : Value();
  if (!IsState(v)) return kClockStart;
  return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()};
}

void rm_nearhome::SetHandAngle(int num, double a) { plat_.scene().Set(Hand(num), plat::Prop::Angle, a); }

void rm_nearhome::ClockDraw() {
  const auto state = ClockState();
  for (int i = 1; i <= 3; ++i) SetHandAngle(i, state[Ix(i)]);
}

std::vector<std::string> rm_nearhome::ViewState() {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kClock) return out;  // the clock is told while it is looked at
  if (steps_.Done(kClockRecord)) {
    out.push_back("clock: solved");
    return out;
  }
  if (!steps_.Done("use_clockhand")) {
    out.push_back(steps_.Done("clk_openglass") ? "clock: open, no hands" : "clock: glass closed");
    return out;
  }
  const auto state = ClockState();
  for (int i = 1; i <= 3; ++i) {
    // Degrees turned clockwise from the hand's mark; "at its mark" within the tolerance.
    const double s = state[Ix(i)], w = kClockWin[Ix(i)];
    double off = std::fmod(w - s, 2 * kPi);
    if (off < 0) off += 2 * kPi;
    const int deg = static_cast<int>(std::lround(off * 180 / kPi)) % 360;
    out.push_back("hand " + std::to_string(i) + ": " +
                  (HandRight(s, w) ? std::string("at its mark") : CountOf(deg, "degree", "degrees") + " short of its mark"));
  }
  return out;
}

// ---- the close-up ---------------------------------------------------------------------------------

void rm_nearhome::ClockPreOpen() {
  if (steps_.Done("win_memories") && !steps_.Done(kAfterMg)) {
    steps_.Lock(true);
    return;
  }
  if (!steps_.Done(kClockRecord)) ClockDraw();
}

void rm_nearhome::ClockOpen() {
  if (steps_.Done("win_memories") && !steps_.Done(kAfterMg)) {
    AfterMemoriesOpen();
    return;
  }
  if (steps_.Done("use_clockhand") && !steps_.Done(kClockRecord)) {
    if (CmnHub* cmn = Cmn(plat_)) cmn->MiniGameShow(kName);
    StartClockCount();
    ClockCheckWin();
  }
}

// The one-minute count hangs on the close-up: while it is open the room
// under it is frozen, and a timer there would never run.
void rm_nearhome::StartClockCount() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kAchievTimer) || !s.Exists(kClock)) return;
  s.Attach(kAchievTimer, kClock);
  s.TimerStart(kAchievTimer, kCountSeconds);
}

// Back from the memories: the clock opens once, after the black has gone.
void rm_nearhome::AfterMemoriesOpen() {
  plat::Scene& s = plat_.scene();
  if (s.Exists(RoomFade::BLACK_NAME) && s.Visible(RoomFade::BLACK_NAME) && s.Active(RoomFade::BLACK_NAME)) {
    s.TimerStart(kClockTimer, 0.1, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) { r.AfterMemoriesOpen(); }));
    return;
  }
  if (steps_.Done(kAfterMg)) return;
  steps_.SetDone(kAfterMg);
  steps_.Sound(kOpenSound);
  steps_.PlayAnim(kWinMgAnim, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& r) {
    r.steps_.Lock(false);
    r.steps_.Call("win_memories_end");
  }));
}

// ---- dragging a hand --------------------------------------------------------------------------------

double rm_nearhome::CursorAngle(bool dropping) const {
  plat::Point p = plat_.input().Pointer();
  if (dropping) {
    // A finger covers the hand: the point meant lies above it.
    const std::string& platform = plat_.device().platform;
    if (platform == "android")
      p.y -= 100;
    else if (platform == "ios")
      p.y -= plat_.device().tablet ? 50 : 75;
  }
  const plat::Point zz = plat_.scene().ToField(kClock);
  const double dx = p.x - (zz.x + kCentre.x);
  const double dy = p.y - (zz.y + kCentre.y);
  return -std::atan2(dy, dx);
}

void rm_nearhome::StartDragHand(int num) {
  if (num < 1 || num > 3 || steps_.Done(kClockRecord)) return;
  curent_ = num;
  if (CmnHub* cmn = Cmn(plat_)) cmn->ShowCursor("CURSOR_DEFAULT");
  start_ang_ = CursorAngle(false) - ClockState()[Ix(num)];
}

void rm_nearhome::DragHand() {
  if (curent_ == 0) return;
  const double n = CursorAngle(false) - start_ang_;
  const double f = std::floor(n / kTickStep + 0.1) * kTickStep;
  if (TickAt(n) && f != ang_tmp_) {
    steps_.Sound(kTickSound);
    ang_tmp_ = f;
  } else {
    plat_.sound().Stop(kTickSound, 0.5);
  }
  // The hand turns on its pin: the drag moves it, the pin holds it.
  plat_.scene().SetPos(Hand(curent_), 0, 0);
  SetHandAngle(curent_, n);
}

void rm_nearhome::DropHand() {
  plat_.sound().Stop(kTickSound, 0.5);
  const int num = curent_;
  curent_ = 0;
  if (num != 0) {
    const double n = StoredAngle(CursorAngle(true) - start_ang_);
    Value& r = ClockRecord();
    if (!IsState(plat::Member(r, "state"))) r["state"] = ToValue(kClockStart);
    r["state"][Ix(num)] = n;
    plat_.scene().SetPos(Hand(num), 0, 0);
    SetHandAngle(num, n);
  }
  start_ang_ = 0;
  ClockCheckWin();
}

// ---- the win ------------------------------------------------------------------------------------------------

void rm_nearhome::ClockCheckWin() {
  const auto state = ClockState();
  for (int i = 1; i <= 3; ++i)
    if (!HandRight(state[Ix(i)], kClockWin[Ix(i)])) return;
  common_impl* core = Core(plat_);
  plat::Scene& s = plat_.scene();
  steps_.PuzzleSolved(kName);
  // Within a minute of the last opening, and only for a win without the skip.
  const bool skipped = plat::Flag(plat::Member(ClockRecord(), "skip"));
  if (s.Exists(kAchievTimer)) {
    const double used = kCountSeconds - s.TimerRemaining(kAchievTimer);
    const Value& count = plat::Member(rec::Raw(plat_.profile_global(), rec::achiev), "one_mg_less_one_min");
    if (!skipped && s.TimerRunning(kAchievTimer) && used <= kOneMinute + kEps && plat::ToInt(plat::At(count, 0)) == 0 &&
        core)
      core->CompleteAchiev("one_mg_less_one_min");
    s.TimerStop(kAchievTimer);
  }
  steps_.Sound(kWinSound);
  plat::Animator& an = plat_.anim();
  auto left = std::make_shared<int>(3);
  for (int i = 1; i <= 3; ++i) {
    const double from = state[Ix(i)];
    const double w = kClockWin[Ix(i)];
    const double to = from > 0 ? 2 * kPi + w : w;
    an.Start(Hand(i), plat::Channel::Angle, {{0, 0, {from}}, {0.2, 0, {to}}},
             ctx::Again<rm_nearhome>(plat_, [left](rm_nearhome& r) {
               r.steps_.Sound(kHandSound);
               if (--*left > 0) return;
               r.plat_.scene().SetVisible(kClockBody, false);
               r.steps_.PlayAnim(kGearFall, ctx::Again<rm_nearhome>(r.plat_, [](rm_nearhome& m) { m.ClockWinEnd(); }));
             }));
  }
}

void rm_nearhome::ClockWinEnd() {
  steps_.Lock(false);
  steps_.PuzzleWon(kClockRecord);
  steps_.Show(kClockBody);
}

// ---- the minigame buttons -------------------------------------------------------------------------------------

void rm_nearhome::Reset() {
  const auto state = ClockState();
  plat::Animator& an = plat_.anim();
  bool moved = false;
  for (int i = 1; i <= 3; ++i) {
    if (state[Ix(i)] == kClockStart[Ix(i)]) continue;
    an.Start(Hand(i), plat::Channel::Angle, {{0, 0, {Drawn(state[Ix(i)])}}, {0.5, 0, {kClockStart[Ix(i)]}}});
    moved = true;
  }
  if (!moved) return;
  ClockStartConditions();
  steps_.LockFor(kClockTimer, 0.5);
}

void rm_nearhome::Skip() {
  const auto before = ClockState();
  steps_.Lock(true);
  Value& r = ClockRecord();
  r["skip"] = 1;
  r["state"] = ToValue(kClockWin);
  plat::Animator& an = plat_.anim();
  for (int i = 1; i <= 3; ++i) {
    if (before[Ix(i)] == kClockWin[Ix(i)]) continue;
    an.Start(Hand(i), plat::Channel::Angle, {{0, 0, {Drawn(before[Ix(i)])}}, {0.5, 0, {kClockWin[Ix(i)]}}});
  }
  plat_.scene().TimerStart(kClockTimer, 0.5, ctx::Again<rm_nearhome>(plat_, [](rm_nearhome& m) { m.ClockCheckWin(); }));
}

}  // namespace game
