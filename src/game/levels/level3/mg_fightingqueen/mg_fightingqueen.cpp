// The queen's fight: the saved fight, the symbols, the head shot, the crows,
// the bow, the heads' fire, the drawing from the state, reset, skip, and the
// room's frame (intro, leaving, win, replay).
#include "game/levels/level3/mg_fightingqueen/mg_fightingqueen.h"

#include <cmath>
#include <utility>

#include "game/base/math.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/widget_ids.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/particles.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/touch.h"

namespace game {

namespace {

using plat::Channel;
using plat::Key;
using plat::Prop;
using plat::Value;
using M = mg_fightingqueen;

// Plays a three-level fight: matching all symbol pairs of a level shoots one serpent head, which
// calls three crows, and the third crow shot opens the next level. The saved state array holds
// progress, while crows_active_, chosen_symbol_ and bow_pos_ live only in the module. Steps are
// chained through animation ends and timers, with the hub's lock taken at the start of a chain and
// released at its end. DrawScene rebuilds the view from the state on entries and after resets.
// Level 4 means finished, and CheckWin turns it into a win if an earlier one was cut short.
constexpr std::string_view kAudio = "assets/levels/level3/mg_fightingqueen/audio/";
constexpr std::string_view kHallEnv = "assets/levels/common/audio/audio3/aud_castlehall_env";
constexpr std::string_view kDragonEnv = "assets/levels/level3/mg_fightingqueen/audio/aud_dragon_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_danger_track1_mus_env";
constexpr std::string_view kSelect = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kMatch = "assets/levels/common/audio/aud_clk_menter";
constexpr std::string_view kWrong = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";

constexpr std::string_view kBowHolder = "obj_fightingqueen_bow";
constexpr std::string_view kParking = "obj_fightingqueen_fx_to_add";
constexpr std::string_view kCrows = "obj_fightingqueen_crows";
constexpr std::string_view kFlyIn = "anm_fightingqueen_crows";
constexpr std::string_view kQueen = "anm_fightingqueen_queen_static";
constexpr std::string_view kCast = "anm_fightingqueen_queen_cast";
constexpr std::string_view kIntro = "anm_fightingqueen_game_start";
constexpr std::string_view kBlack = "spr_fightingqueen_black";
constexpr std::string_view kPortalFx = "fx_fightingqueen_p_portal";
constexpr std::string_view kTimer = "tmr_fightingqueen_timer";
constexpr std::string_view kTimer2 = "tmr_fightingqueen_timer_2";
constexpr std::string_view kBowTimer = "tmr_fightingqueen_timer_bow";
constexpr std::string_view kArrowName = "spr_fightingqueen_arrow";
constexpr std::array<std::string_view, 2> kPortal = {"anm_fightingqueen_portal_front", "anm_fightingqueen_portal_back"};
// The fly-in's resting frame: DrawScene jumps to it when an entry finds crows already out, instead
// of playing the flight again.
constexpr int kFlyInLast = 400;

std::string N(int i) { return std::to_string(i); }
std::string Audio(std::string_view file) { return std::string(kAudio) + std::string(file); }
// The picked look is a separate object beside the symbol, shown and hidden through its alpha.
std::string Highlight(int level, int pair, int num) { return M::Symbol(level, pair, num) + "_on"; }
std::string Attack(int i) { return "anm_fightingqueen_snake_attack_" + N(i); }
std::string Explode(int i) { return "anm_fightingqueen_snake_explode_" + N(i); }
std::string Stump(int i) { return "fx_fightingqueen_snake_dead_" + N(i); }
std::string Fire(int i) { return "fx_fightingqueen_snake_fire_" + N(i); }
std::string FireTimer(int i) { return "tmr_fightingqueen_fire_timer_" + N(i); }
std::string Chain(int i) { return "anm_fightingqueen_chain_" + N(i); }
std::string CrowAnim(int i) { return "anm_fightingqueen_crow_" + N(i); }
std::string CrowFx(int i) { return "fx_fightingqueen_crow_explode_" + N(i); }
std::string CrowEnv(int i) { return Audio("aud_raven" + N(i) + "_env"); }

// The state by index: 0 to 2 are the matched flags of levels 1 to 3 (3, 4 and 5 pairs), 3 is the
// level, 4 the number of crows down, 5 a flag for each crow. Readable, PairMatched, CrowShot and
// the writers all count on this order.
Value StartState() {
  return Value::array({Value::array({0, 0, 0}), Value::array({0, 0, 0, 0}), Value::array({0, 0, 0, 0, 0}), 1, 0,
                       Value::array({0, 0, 0})});
}

// Level 4 is one past the last; together with no crows down it reads as a fight that only lacks
// its win.
Value FinishedState() {
  return Value::array({Value::array({1, 1, 1}), Value::array({1, 1, 1, 1}), Value::array({1, 1, 1, 1, 1}), 4, 0,
                       Value::array({0, 0, 0})});
}

bool IsFlag(const Value& v) { return v.is_number() && (v.get<double>() == 0 || v.get<double>() == 1); }

// Whole numbers stored as floating point pass: 2.0 is accepted, 2.5 is not, and NaN fails every
// comparison.
bool IsInt(const Value& v, int lo, int hi) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  return d == std::floor(d) && d >= lo && d <= hi;
}

bool Flags(const Value& v, std::size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const Value& x : v)
    if (!IsFlag(x)) return false;
  return true;
}

// Checks sizes and ranges, so later code can index the state without testing it again. The crow
// count stops at 2 because KillCrow wraps the third one to 0.
bool Readable(const Value& st) {
  return st.is_array() && st.size() == 6 && Flags(st[0], 3) && Flags(st[1], 4) && Flags(st[2], 5) &&
         IsInt(st[3], 1, 4) && IsInt(st[4], 0, 2) && Flags(st[5], 3);
}

// The animation's frames: "loop" plays on, "play" once.
void Play(plat::Platform& p, std::string_view obj, std::string_view clip = "loop", plat::Action end = nullptr) {
  p.anim().PlayClip(obj, clip, std::move(end));
}

// Stops only the frame channel; a fade or a flight on the same object goes on.
void Still(plat::Platform& p, std::string_view obj) {
  p.anim().Stop(obj, Channel::Frame);
  p.scene().Set(obj, Prop::Frame, 0);
}

void Restart(plat::Platform& p, std::string_view fx) {
  p.scene().SetActive(fx, true);
  p.scene().SetVisible(fx, true);
  // Emission goes off and on again so that an effect already running starts over.
  if (p.particles().IsParticles(fx)) {
    p.particles().SetEmitting(fx, false);
    p.particles().SetEmitting(fx, true);
  }
}

void Quiet(plat::Platform& p, std::string_view fx) {
  p.scene().SetActive(fx, false);
  p.scene().SetVisible(fx, false);
}

void Alpha(plat::Platform& p, std::string_view obj, std::vector<Key> keys, plat::Action end = nullptr) {
  p.anim().Start(obj, Channel::Alpha, std::move(keys), std::move(end));
}

plat::Point Floored(plat::Point pt) { return {std::floor(pt.x), std::floor(pt.y)}; }

}  // namespace

mg_fightingqueen::mg_fightingqueen(plat::Platform& p) : RoomModule(p) {
  Bind("ClickSymbol", &M::ClickSymbol);
  Bind("FocusSymbol", &M::FocusSymbol);
  Bind("KillCrow", &M::KillCrow);
  Bind("Reset", &M::Reset);
  Bind("Skip", &M::Skip);
  Bind("MoveBow", &M::MoveBow);
  Bind("ViewState", &M::ViewState);
}

std::string mg_fightingqueen::Symbol(int level, int pair, int num) {
  return "spr_fightingqueen_lvl_" + N(level) + "_" + N(pair) + "_" + N(num);
}
std::string mg_fightingqueen::Crow(int num) { return "obj_fightingqueen_crow_" + N(num); }
std::string mg_fightingqueen::Head(int i) { return "anm_fightingqueen_snake_head_" + N(i); }
std::string mg_fightingqueen::Neck(int i) { return "anm_fightingqueen_snake_" + N(i); }

// ---- the saved fight ----

Value& mg_fightingqueen::Record() { return progress::RecordInUse(plat_, kRecord); }

// Returns a reference into the record, so an assignment through it changes the saved fight
// directly. Readable is the test and StartState supplies a fresh fight.
Value& mg_fightingqueen::State() {
  return minigame::SavedState(plat_, kRecord, Readable, StartState, kRoom, "fight");
}

int mg_fightingqueen::Level() { return plat::ToInt(State()[3], 1); }
int mg_fightingqueen::CrowCount() { return plat::ToInt(State()[4], 0); }

bool mg_fightingqueen::PairMatched(int level, int pair) {
  // The bounds test lets callers ask about level 4 and get false. Levels and pairs count from 1
  // and the arrays from 0: level 2, pair 3 reads State()[1][2].
  if (level < 1 || level > 3 || pair < 1 || pair > kPairs[static_cast<std::size_t>(level)]) return false;
  return plat::ToInt(State()[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(pair - 1)], 0) == 1;
}

bool mg_fightingqueen::CrowShot(int num) {
  if (num < 1 || num > 3) return false;
  return plat::ToInt(State()[5][static_cast<std::size_t>(num - 1)], 0) == 1;
}

void mg_fightingqueen::StartConditions() {
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = StartState();
}

// ---- small helpers ----

void mg_fightingqueen::Timer(std::string_view name, double seconds, std::function<void()> f) {
  plat::Scene& s = plat_.scene();
  // Without its timer object the step runs at once rather than never. Most of these steps release
  // the lock or win the fight, so dropping one would leave the player stuck.
  if (!s.Exists(name)) {
    s.Seam("no scene object " + std::string(name));
    if (f) f();
    return;
  }
  s.TimerStart(name, seconds, std::move(f));
}

// Parked pieces leave the neck but are not deleted, so a reset or a replay can attach them again.
void mg_fightingqueen::ToParking(std::string_view obj) { plat_.scene().Attach(obj, kParking); }

// The standing queen and the casting queen are two objects in one place; their alphas are swapped
// here and swapped back when the cast clip ends.
void mg_fightingqueen::QueenCast() {
  plat::Scene& s = plat_.scene();
  s.Set(kQueen, Prop::Alpha, 0);
  Still(plat_, kQueen);
  s.Set(kCast, Prop::Alpha, 1);
  Play(plat_, kCast, "play", [pp = &plat_] {
    pp->scene().Set(kQueen, Prop::Alpha, 1);
    Play(*pp, kQueen);
    pp->scene().Set(kCast, Prop::Alpha, 0);
    Still(*pp, kCast);
  });
}

// Undoes the flight: the arrow goes back under the moving bow, where x 0 is the bow's own place,
// at full size and at its resting angle. It then fades in, since the flight left it at alpha 0.
void mg_fightingqueen::ArrowHome() {
  plat::Scene& s = plat_.scene();
  s.Attach(kArrowName, kBowMove);
  s.SetPos(kArrowName, 0, kBowY);
  s.SetScale(kArrowName, 1, 1);
  s.Set(kArrowName, Prop::Angle, kArrowRest);
  Alpha(plat_, kArrowName, {{0, 0, {0}}, {0.3, 0, {1}}});
}

void mg_fightingqueen::FadeSymbolsIn(int level, double hold) {
  for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(level)]; ++pr)
    for (int n = 1; n <= 2; ++n) {
      std::vector<Key> keys = {{0, 0, {0}}};
      // With a hold of 0.5 the keys are at 0, 0.5 and 1 seconds; with no hold they are at 0 and
      // 0.5, and the middle key is left out because it would share the time of the first.
      if (hold > 0) keys.push_back({hold, 0, {0}});
      keys.push_back({hold + 0.5, 0, {1}});
      Alpha(plat_, Symbol(level, pr, n), keys);
    }
}

// ---- the symbols ----

void mg_fightingqueen::FocusSymbol(int, int, int inout) {
  HubsOf(plat_)->cmn.ShowCursor(inout == 0 ? "CURSOR_DEFAULT" : "CURSOR_HAND");
}

void mg_fightingqueen::SelectAnim(int pair, int num, int inout) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const int lv = Level();
  // Returns before the lock is taken; past this point the end of the fade is what releases it.
  if (lv > 3) return;
  cmn.Lock(1);
  const std::string hl = Highlight(lv, pair, num);
  auto unlock = [pp = &plat_] { HubsOf(*pp)->cmn.Lock(0); };
  if (inout == 1)
    Alpha(plat_, hl, {{0, 2, {0}}, {0.2, 2, {1}}}, unlock);
  else
    Alpha(plat_, hl, {{0, 0, {}}, {0.2, 0, {0}}}, unlock);
}

void mg_fightingqueen::ClickSymbol(int pair, int num) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  const int lv = Level();
  // Symbols are dead while crows are out, once their pair is matched and after the last level. The
  // range test also keeps the two-digit code below valid.
  if (lv > 3 || crows_active_ || pair < 1 || pair > kPairs[static_cast<std::size_t>(lv)] || num < 1 || num > 2 ||
      PairMatched(lv, pair))
    return;
  if (chosen_symbol_ == 0) {
    cmn.PlayAudio("snd", kSelect);
    // Pair and symbol are packed into one number: pair 3, symbol 2 gives 32, and 32 / 10 and 32 %
    // 10 give them back. Pairs start at 1, so 0 is free to mean nothing picked.
    chosen_symbol_ = pair * 10 + num;
    SelectAnim(pair, num, 1);
    return;
  }
  const int cp = chosen_symbol_ / 10;
  const int cn = chosen_symbol_ % 10;
  // A second click on the picked symbol puts it back.
  if (cp == pair && cn == num) {
    SelectAnim(pair, num, 0);
    chosen_symbol_ = 0;
    return;
  }
  if (cp == pair) {
    cmn.Lock(1);
    cmn.PlayAudio("snd", kMatch);
    // The match is written before the fade, so leaving during the fade keeps the pair.
    State()[static_cast<std::size_t>(lv - 1)][static_cast<std::size_t>(pair - 1)] = 1;
    chosen_symbol_ = 0;
    s.SetInput(Symbol(lv, pair, 1), false);
    s.SetInput(Symbol(lv, pair, 2), false);
    // Only the clicked symbol needs its highlight faded in; the first one got its own when it was
    // picked.
    Alpha(plat_, Highlight(lv, pair, num), {{0, 0, {0}}, {0.3, 0, {1}}});
    // 3 - num names the twin: 1 gives 2 and 2 gives 1.
    Alpha(plat_, Symbol(lv, pair, 3 - num), {{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}});
    // CheckWin hangs on one of the two fades so that it runs once. It either releases the lock
    // taken above or carries it into the head shot.
    Alpha(plat_, Symbol(lv, pair, num), {{0, 0, {1}}, {0.3, 0, {1}}, {0.8, 0, {0}}},
          ctx::Again<M>(plat_, [](M& m) { m.CheckWin(); }));
    return;
  }
  // Another pair's symbol: a red flash on both, nothing else.
  cmn.Lock(1);
  cmn.PlayAudio("snd", kWrong);
  const std::string other = Highlight(lv, cp, cn);
  const std::string clicked = Highlight(lv, pair, num);
  for (const std::string& hl : {other, clicked}) {
    plat_.anim().Start(hl, Channel::Color,
                       {{0, 0, {1, 1, 1}}, {0.3, 0, {1, 0, 0}}, {0.6, 0, {1, 0, 0}}, {0.9, 0, {1, 1, 1}}});
    // Only the clicked symbol's fade carries the unlock, so the lock is released once, at 0.9
    // seconds, when both flashes are over.
    Alpha(plat_, hl, {{0, 0, {1}}, {0.6, 0, {1}}, {0.9, 0, {0}}},
          hl == clicked ? plat::Action([pp = &plat_] { HubsOf(*pp)->cmn.Lock(0); }) : plat::Action());
  }
  chosen_symbol_ = 0;
}

// ---- the level's end: the head shot and the crows ----

void mg_fightingqueen::CheckWin() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const int lv = Level();
  // A win cut short (the skip's pause, or the last crow's) finishes here:
  // level 4 has no head left to shoot.
  if (lv > 3) {
    // In the story a win already on record is not given again; a replay goes by its own state
    // alone.
    if (!cmn.IsEventDone(kRecord) || !Story()) {
      cmn.Lock(1);
      // From the next frame: a room switch asked for inside the entry's
      // own switch would be overtaken by it.
      Timer(kTimer, 0, ctx::Again<M>(plat_, [](M& m) { m.Win(); }));
    }
    return;
  }
  bool complete = true;
  for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr) complete = complete && PairMatched(lv, pr);
  // Runs after each match and at story entries, so a level whose pairs are all matched but whose
  // head was not yet shot goes on from here. Crows already out mean that the shot has been made.
  if (complete && !crows_active_ && CrowCount() == 0) {
    cmn.Lock(1);
    EndStage();
    return;
  }
  // The level goes on: this releases the lock ClickSymbol took for the match.
  cmn.Lock(0);
}

// The triangle is the bow, the point on the bow's vertical line at the target's height, and the
// target. Its angle gives only the size of the tilt, so the side is chosen by hand: a target left
// of the bow adds to the resting angle, any other subtracts.
double mg_fightingqueen::AimAngle(double bow_x, plat::Point target) {
  const double theta = MathHelpers::FindTriangleApexAng({bow_x, kBowY}, {bow_x, target.y}, target);
  return target.x < bow_x ? kArrowRest + theta : kArrowRest - theta;
}

void mg_fightingqueen::EndStage() {
  plat::Scene& s = plat_.scene();
  // Set at the shot, before any crow is seen. From here ClickSymbol refuses symbols and this
  // level's head no longer spits fire. Nothing is saved yet, so leaving now brings the head back
  // at the next entry.
  crows_active_ = true;
  const int h = kSnakesOrder[static_cast<std::size_t>(Level())];
  const plat::Point t = Floored(s.ToField(Head(h)));
  // Read once, because MoveBow keeps changing bow_pos_ while the arrow flies; the start, the aim
  // and the path must use the same value.
  const double bx = bow_pos_;
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_bow_shot"));
  // The arrow leaves the moving bow for a holder that MoveBow does not touch, otherwise it would
  // follow the pointer in flight. Its x is therefore the bow's position now, not 0.
  s.Attach(kArrowName, kBowHolder);
  s.SetPos(kArrowName, bx, kBowY);
  plat::Animator& an = plat_.anim();
  an.Start(kArrowName, Channel::Scale, {{0, 1, {1, 1}}, {kFlight, 1, {0.2, 0.2}}});
  Alpha(plat_, kArrowName, {{0, 0, {1}}, {0.2, 0, {1}}, {kFlight, 0, {0}}});
  an.Start(kArrowName, Channel::Angle, {{0, 0, {kArrowRest}}, {0.2, 0, {AimAngle(bx, t)}}});
  an.Start(kArrowName, Channel::Pos, {{0, 1, {bx, kBowY}}, {kFlight, 1, {t.x, t.y}}},
           ctx::Again<M>(plat_, [h](M& m) { m.HeadBurst(h); }));
}

void mg_fightingqueen::HeadBurst(int h) {
  plat::Scene& s = plat_.scene();
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_dragon_dead"));
  // The head may be caught in the middle of an attack, when Attack stands on the neck in its
  // place, so both are stilled and parked.
  Still(plat_, Head(h));
  Still(plat_, Attack(h));
  s.Set(Explode(h), Prop::Alpha, 1);
  ToParking(Head(h));
  ToParking(Attack(h));
  s.Attach(Explode(h), Neck(h));
  // The chain goes on from the burst's last frame; the lock from CheckWin is still held.
  Play(plat_, Explode(h), "play", ctx::Again<M>(plat_, [h](M& m) { m.CallCrows(h); }));
  ArrowHome();
}

void mg_fightingqueen::CallCrows(int h) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  cmn.PlayAudio("snd", Audio("aud_queen_cast"));
  // The last head gone, the serpent's ambience goes with it.
  if (Level() == 3) cmn.StopAllEnv(kHallEnv);
  for (int i = 1; i <= 3; ++i) cmn.PlayAudio("env", CrowEnv(i));
  Restart(plat_, Stump(h));
  s.Set(Stump(h), Prop::Alpha, 1);
  // The stump takes the neck before the burst is parked, so the neck is not left bare.
  s.Attach(Stump(h), Neck(h));
  ToParking(Explode(h));
  QueenCast();
  s.Set(kFlyIn, Prop::Alpha, 1);
  // The lock held since the last match ends here, and only now does the crows' holder take clicks,
  // so a crow cannot be shot while still flying in.
  Play(plat_, kFlyIn, "play", [pp = &plat_] {
    HubsOf(*pp)->cmn.Lock(0);
    pp->scene().SetInput(kCrows, true);
  });
}

void mg_fightingqueen::KillCrow(int num) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  // A crow already shot, or a click outside the crow phase, must not move the count.
  if (num < 1 || num > 3 || !crows_active_ || CrowShot(num)) return;
  if (common_impl* core = ctx::Core(plat_)) core->audio.env.erase(CrowEnv(num));
  plat_.sound().Stop(CrowEnv(num), 1);
  cmn.Lock(1);
  s.SetInput(Crow(num), false);
  // Until the crow is down (and after the third the next level is written),
  // saves keep the fight as it stood before the shot.
  progress::MoveBegins(plat_);
  Value& st = State();
  // The count runs 0, 1, 2 and back to 0, so after the third shot it is 0 again with all three
  // flags set. crows_active_ tells that 0 from the one before the first shot.
  const int count = (CrowCount() + 1) % 3;
  st[4] = count;
  st[5][static_cast<std::size_t>(num - 1)] = 1;
  cmn.PlayAudio("snd", Audio("aud_bow_shot"));
  const plat::Point t = Floored(s.ToField(Crow(num)));
  // As in the head shot, the bow's place is fixed for the whole flight and the arrow leaves the
  // moving bow.
  const double bx = bow_pos_;
  s.Attach(kArrowName, kBowHolder);
  s.SetPos(kArrowName, bx, kBowY);
  plat::Animator& an = plat_.anim();
  an.Start(kArrowName, Channel::Scale, {{0, 1, {1, 1}}, {kFlight, 1, {0.2, 0.2}}});
  Alpha(plat_, kArrowName, {{0, 0, {1}}, {0.2, 0, {1}}, {kFlight, 0, {0}}});
  an.Start(kArrowName, Channel::Pos, {{0, 1, {bx, kBowY}}, {kFlight, 1, {t.x, t.y}}},
           ctx::Again<M>(plat_, [num](M& m) { m.CrowBurst(num); }));
}

void mg_fightingqueen::CrowBurst(int num) {
  plat::Scene& s = plat_.scene();
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_clk_raven"));
  s.Attach(CrowFx(num), kCrows);
  // The effect has just been attached to the crows' holder, so the crow's place is asked for in
  // that holder's frame; attaching must come first.
  const plat::Point at = s.ToFrameOf(CrowAnim(num), kCrows);
  s.SetPos(CrowFx(num), at.x, at.y);
  Restart(plat_, CrowFx(num));
  // The effect is parked only when the crow has faded out, and the fight goes on from there.
  Alpha(plat_, Crow(num), {{0, 0, {1}}, {0.5, 0, {0}}}, ctx::Again<M>(plat_, [num](M& m) {
          plat::Scene& sc = m.plat_.scene();
          sc.Attach(CrowFx(num), kParking);
          Quiet(m.plat_, CrowFx(num));
          m.AfterCrow();
        }));
  ArrowHome();
}

void mg_fightingqueen::AfterCrow() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // One or two crows are down: the move is over, saves may go on and the player may shoot again.
  if (CrowCount() != 0) {
    progress::MoveRests(plat_);
    cmn.Lock(0);
    return;
  }
  crows_active_ = false;
  Value& st = State();
  // The third crow is down. Shot on level 2, it left a count of 0; the flags go back to 0 0 0 and
  // the level becomes 3. On level 3 the level becomes 4, the finished state.
  st[5] = Value::array({0, 0, 0});
  const int lv = Level() + 1;
  st[3] = lv;
  // The next level is the shot's rest; its fade-in is only the view (after
  // the third level the finished state wins at the next entry).
  progress::MoveRests(plat_);
  if (lv > 3) {
    Win();
    return;
  }
  // The fade holds for 0.5 seconds and takes 0.5 more, so it ends with the one-second timer below,
  // which redraws and unlocks.
  FadeSymbolsIn(lv, 0.5);
  cmn.PlayAudio("snd", Audio("aud_queen_cast"));
  QueenCast();
  Timer(kTimer, 1, ctx::Again<M>(plat_, [](M& m) { m.NextLevelShown(); }));
}

void mg_fightingqueen::NextLevelShown() {
  // The fade only made the symbols visible; this redraw lets them take clicks and makes the crows
  // whole for the next round.
  DrawScene(true);
  HubsOf(plat_)->cmn.Lock(0);
}

// ---- the bow ----

void mg_fightingqueen::MoveBow() {
  const plat::Point at = plat_.touch().CorrectedPointer();
  // The pointer's x is rounded down and kept within the bow's range, and it is stored even when
  // the bow object is missing, because the shots start from it.
  bow_pos_ = std::clamp(static_cast<int>(std::floor(at.x)), kBowMin, kBowMax);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kBowMove)) s.Set(kBowMove, Prop::X, bow_pos_);
  // The timer calls MoveBow again, so one call from PreOpen keeps the bow following the pointer.
  // It does not go through Timer(), which runs the step at once when the object is missing and
  // would here call itself without end.
  if (s.Exists(kBowTimer)) s.TimerStart(kBowTimer, 0.01, ctx::Again<M>(plat_, [](M& m) { m.MoveBow(); }));
}

// ---- the heads' fire ----

bool mg_fightingqueen::CheckDragonForActive(int dragon) {
  const int lv = Level();
  // Heads fall in the order of kSnakesOrder, so those from the current level on are alive, except
  // the current one while crows are out. On level 2 with crows out only the third head in the
  // order remains; on level 4 the loop does not run and none does.
  for (int i = lv; i <= 3; ++i)
    if (kSnakesOrder[static_cast<std::size_t>(i)] == dragon) return !(crows_active_ && i == lv);
  return false;
}

void mg_fightingqueen::AnmDragonFire(int num) {
  // Each head has a timer of its own. DragonFit comes back here after every attack, so the heads
  // go on independently at random pauses.
  const int pause = plat_.random().Int(kFireMin, kFireMax);
  Timer(FireTimer(num), pause, ctx::Again<M>(plat_, [num](M& m) { m.DragonFit(num); }));
}

void mg_fightingqueen::DragonFit(int num) {
  // A dead head's round ends here because nothing arms its timer again; RegrowHead has to start it
  // anew.
  if (!CheckDragonForActive(num)) return;
  plat::Scene& s = plat_.scene();
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_dragon_fire"));
  // An even chance between the two attacks: fire from the effect for 3.5 seconds, or the attack
  // clip in place of the head.
  if (plat_.random().Int(0, 1) == 0) {
    Restart(plat_, Fire(num));
    Alpha(plat_, Fire(num), {{0, 0, {1}}, {3, 0, {1}}, {3.5, 0, {0}}}, ctx::Again<M>(plat_, [num](M& m) {
            Quiet(m.plat_, Fire(num));
            m.plat_.scene().Set(Fire(num), Prop::Alpha, 1);
            m.AnmDragonFire(num);
          }));
    return;
  }
  // The attack figure takes the head's place on the neck, and the end of the clip swaps them back
  // before the next pause starts.
  ToParking(Head(num));
  s.Attach(Attack(num), Neck(num));
  s.Set(Head(num), Prop::Alpha, 0);
  Still(plat_, Head(num));
  s.Set(Attack(num), Prop::Frame, 0);
  Play(plat_, Attack(num), "play", ctx::Again<M>(plat_, [num](M& m) {
         plat::Scene& sc = m.plat_.scene();
         m.ToParking(Attack(num));
         sc.Attach(Head(num), Neck(num));
         sc.Set(Head(num), Prop::Alpha, 1);
         Play(m.plat_, Head(num));
         Still(m.plat_, Attack(num));
         m.AnmDragonFire(num);
       }));
}

// ---- drawing from the state ----

void mg_fightingqueen::DrawScene(bool flag) {
  plat::Scene& s = plat_.scene();
  // False is the full draw of an entry, which also starts the portal, the necks, the chains and
  // the fire timers. True is for a fight already running, where those are moving and must not be
  // started again.
  if (!flag) {
    for (std::string_view p : kPortal) {
      s.Set(p, Prop::Alpha, 1);
      Play(plat_, p);
    }
    s.Set(kPortalFx, Prop::Alpha, 1);
    for (int i = 1; i <= 3; ++i)
      for (const std::string& o : {Neck(i), Chain(i)}) {
        s.Set(o, Prop::Alpha, 1);
        Play(plat_, o);
      }
    for (int i = 1; i <= 3; ++i) AnmDragonFire(i);
  }
  const int lv = Level();
  // A finished fight that still lacks its win: no symbols, no crows and three stumps. The code
  // below indexes kSnakesOrder and kPairs by the level and is meant for 1 to 3, so this returns
  // first.
  if (lv > 3) {
    for (int l = 1; l <= 3; ++l)
      for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(l)]; ++pr)
        for (int n = 1; n <= 2; ++n) {
          s.Set(Symbol(l, pr, n), Prop::Alpha, 0);
          s.SetInput(Symbol(l, pr, n), false);
        }
    for (int l = 1; l <= 3; ++l) {
      const int h = kSnakesOrder[static_cast<std::size_t>(l)];
      ToParking(Head(h));
      s.Attach(Stump(h), Neck(h));
    }
    crows_active_ = false;
    s.SetInput(kCrows, false);
    s.Set(kFlyIn, Prop::Alpha, 0);
    return;
  }
  // Levels before this one have cost their heads: on level 3 the first two heads in the order are
  // shown as stumps.
  for (int l = 1; l < lv; ++l) {
    const int h = kSnakesOrder[static_cast<std::size_t>(l)];
    ToParking(Head(h));
    s.Attach(Stump(h), Neck(h));
    s.Set(Stump(h), Prop::Alpha, 1);
  }
  for (int l = 1; l <= 3; ++l)
    for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(l)]; ++pr) {
      // Only the unmatched pairs of the current level are seen, and the same flag decides clicks,
      // so a hidden symbol takes none.
      const bool shown = l == lv && !PairMatched(l, pr);
      for (int n = 1; n <= 2; ++n) {
        s.Set(Symbol(l, pr, n), Prop::Alpha, shown ? 1 : 0);
        s.SetInput(Symbol(l, pr, n), shown);
      }
    }
  if (CrowCount() > 0) {
    crows_active_ = true;
    s.SetInput(kCrows, true);
    // The clip is stopped before the frame is set, or a fly-in still playing would move on from
    // it.
    plat_.anim().Stop(kFlyIn, Channel::Frame);
    s.Set(kFlyIn, Prop::Alpha, 1);
    s.Set(kFlyIn, Prop::Frame, kFlyInLast);
    // The head of this level is already gone.
    const int h = kSnakesOrder[static_cast<std::size_t>(lv)];
    ToParking(Head(h));
    s.Attach(Stump(h), Neck(h));
    s.Set(Stump(h), Prop::Alpha, 1);
  } else {
    crows_active_ = false;
    State()[5] = Value::array({0, 0, 0});
    // Left before the first crow fell, the level's head counts as alive
    // again: the entry's level test shoots it anew.
    const int h = kSnakesOrder[static_cast<std::size_t>(lv)];
    // A head still on its neck is left alone, so its running clip is not started over.
    if (!s.IsDescendantOf(Head(h), Neck(h))) {
      s.Attach(Head(h), Neck(h));
      s.Set(Head(h), Prop::Alpha, 1);
      Play(plat_, Head(h));
      ToParking(Stump(h));
    }
    s.SetInput(kCrows, false);
    plat_.anim().Stop(kFlyIn, Channel::Frame);
    s.Set(kFlyIn, Prop::Alpha, 0);
    s.Set(kFlyIn, Prop::Frame, 0);
  }
  for (int i = 1; i <= 3; ++i) {
    // Done in both phases. With no crows out this makes the crows of the last round whole again
    // under a holder that takes no input, ready for the next fly-in.
    const bool shot = CrowShot(i);
    s.Set(Crow(i), Prop::Alpha, shot ? 0 : 1);
    s.SetInput(Crow(i), !shot);
  }
}

// ---- reset and skip ----

void mg_fightingqueen::BurstCrowsLeft() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  cmn.PlayAudio("snd", Audio("aud_clk_raven"));
  cmn.StopAllEnv(kHallEnv);
  cmn.PlayAudio("env", kDragonEnv);
  for (int i = 1; i <= 3; ++i) {
    // Reads the saved crow flags, so Reset and Skip call this before they clear or replace the
    // state.
    if (CrowShot(i)) continue;
    s.Attach(CrowFx(i), kCrows);
    const plat::Point at = s.ToFrameOf(CrowAnim(i), kCrows);
    s.SetPos(CrowFx(i), at.x, at.y);
    Restart(plat_, CrowFx(i));
    s.SetInput(Crow(i), false);
    Alpha(plat_, Crow(i), {{0, 0, {1}}, {0.5, 0, {0}}});
  }
}

void mg_fightingqueen::RegrowHead() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  for (int i = 1; i <= 3; ++i)
    if (!CrowShot(i)) {
      s.Attach(CrowFx(i), kParking);
      Quiet(plat_, CrowFx(i));
    }
  cmn.PlayAudio("env", kDragonEnv);
  const int lv = Level();
  const int h = kSnakesOrder[static_cast<std::size_t>(lv)];
  // The head returns to the neck unseen and then fades in while the stump fades out over the same
  // half second.
  s.Set(Head(h), Prop::Alpha, 0);
  Play(plat_, Head(h));
  s.Attach(Head(h), Neck(h));
  Alpha(plat_, Head(h), {{0, 0, {0}}, {0.5, 0, {1}}});
  Alpha(plat_, Stump(h), {{0, 0, {1}}, {0.5, 0, {0}}});
  // The head's fire round stopped with its death, so it is started again here.
  AnmDragonFire(h);
  for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr)
    for (int n = 1; n <= 2; ++n) s.Set(Highlight(lv, pr, n), Prop::Alpha, 0);
  // Without a hold the fade takes 0.5 seconds. Reset calls this after 0.5 seconds, so it ends at 1
  // second, just when Reset redraws and unlocks.
  FadeSymbolsIn(lv, 0);
}

void mg_fightingqueen::Reset() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  const int lv = Level();
  if (lv > 3) return;
  // Either sign will do: crows_active_ also covers the time before the first crow is down, when
  // the count is still 0.
  const bool crow_phase = crows_active_ || CrowCount() > 0;
  bool needed = crow_phase;
  double delay = 1;
  if (!crow_phase) {
    // Only the current level is reset; heads already lost stay lost. With no crows there is just
    // the half-second fade of the matched pairs to wait for, and if no pair is matched nothing
    // needs resetting.
    delay = 0.5;
    for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr) {
      if (!PairMatched(lv, pr)) continue;
      needed = true;
      for (int n = 1; n <= 2; ++n) {
        s.Set(Highlight(lv, pr, n), Prop::Alpha, 0);
        Alpha(plat_, Symbol(lv, pr, n), {{0, 0, {0}}, {0.5, 0, {1}}});
      }
    }
  } else {
    BurstCrowsLeft();
  }
  if (chosen_symbol_ != 0) {
    // The highlight's name is read out of chosen_symbol_ before the pick is cleared.
    const std::string hl = Highlight(lv, chosen_symbol_ / 10, chosen_symbol_ % 10);
    chosen_symbol_ = 0;
    if (needed) {
      Alpha(plat_, hl, {{0, 0, {1}}, {0.3, 0, {0}}});
    } else {
      // When only the pick is undone, this short fade has a lock of its own; otherwise the longer
      // lock below covers it.
      cmn.Lock(1);
      Alpha(plat_, hl, {{0, 0, {1}}, {0.3, 0, {0}}}, [pp = &plat_] { HubsOf(*pp)->cmn.Lock(0); });
    }
  }
  if (!needed) return;
  cmn.Lock(1);
  crows_active_ = false;
  Value& st = State();
  st[4] = 0;
  st[5] = Value::array({0, 0, 0});
  Value flags = Value::array();
  // One zero for each pair of this level, four for level 2, since Readable refuses a list of any
  // other length.
  for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr) flags.push_back(0);
  st[static_cast<std::size_t>(lv - 1)] = flags;
  // The half second lets the last crows fade before the head grows back; the redraw follows at 1
  // second.
  if (crow_phase) Timer(kTimer2, 0.5, ctx::Again<M>(plat_, [](M& m) { m.RegrowHead(); }));
  Timer(kTimer, delay, ctx::Again<M>(plat_, [](M& m) {
          m.DrawScene(true);
          HubsOf(m.plat_)->cmn.Lock(0);
        }));
}

void mg_fightingqueen::SkipHeads(int from_level) {
  plat::Scene& s = plat_.scene();
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_dragon_dead"));
  for (int i = from_level; i <= 3; ++i) {
    const int h = kSnakesOrder[static_cast<std::size_t>(i)];
    ToParking(Head(h));
    s.Attach(Explode(h), Neck(h));
    Still(plat_, Head(h));
    s.Set(Explode(h), Prop::Alpha, 1);
    // Each stump replaces its burst when the clip ends. The closure needs only the platform and
    // the head's number.
    Play(plat_, Explode(h), "play", [pp = &plat_, h] {
      pp->scene().Attach(Explode(h), kParking);
      pp->scene().Attach(Stump(h), Neck(h));
      pp->scene().Set(Stump(h), Prop::Alpha, 1);
    });
  }
}

void mg_fightingqueen::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  const int lv = Level();
  if (lv > 3) return;
  const bool crow_phase = crows_active_ || CrowCount() > 0;
  cmn.Lock(1);
  // Uses the level read above; once the finished state is written Level() gives 4 and would name
  // no real symbol.
  if (chosen_symbol_ != 0) s.Set(Highlight(lv, chosen_symbol_ / 10, chosen_symbol_ % 10), Prop::Alpha, 0);
  chosen_symbol_ = 0;
  if (crow_phase) {
    BurstCrowsLeft();
  } else {
    for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr) {
      if (PairMatched(lv, pr)) continue;
      for (int n = 1; n <= 2; ++n) {
        s.SetInput(Symbol(lv, pr, n), false);
        Alpha(plat_, Symbol(lv, pr, n), {{0, 0, {1}}, {0.5, 0, {0}}});
      }
    }
  }
  Value& r = Record();
  // The finished state is written before the animations, so leaving during them still leads to the
  // win: the next entry finds level 4 and CheckWin completes it.
  r["skip"] = 1;
  r["state"] = FinishedState();
  crows_active_ = false;
  // The level and the phase are carried along because the state no longer tells them.
  Timer(kTimer, 0.5, ctx::Again<M>(plat_, [lv, crow_phase](M& m) {
          if (crow_phase && lv == 3) {
            m.Win();
            return;
          }
          // With crows out this level's head is already gone. On level 2 that leaves only the
          // third level's head to burst; without crows it is the heads of levels 2 and 3. On level
          // 3 with crows there is none, so the branch above wins directly.
          m.SkipHeads(crow_phase ? lv + 1 : lv);
          m.Timer(kTimer, 1, ctx::Again<M>(m.plat_, [](M& n) { n.Win(); }));
        }));
}

// ---- the room ----

void mg_fightingqueen::Init() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  chosen_symbol_ = 0;
  crows_active_ = false;
  // Only a starting value; PreOpen's call to MoveBow replaces it with the pointer's place.
  bow_pos_ = 540;
  cur_progress_ = "std";
  h->game.hint[std::string(kRecord)] = HintRecord{.type = "win",
                                                  .room = std::string(kHall),
                                                  .zz = std::string(kRoom),
                                                  .zz_gate = std::string(kHallGate)};
  common& sh = h->cmn.shell();
  sh.AddSubscriber(kRecord, [pp = &plat_] {
    // The event is tested each time, so a call without the win takes nothing away.
    if (!HubsOf(*pp)->cmn.IsEventDone(kRecord)) return;
    // The bow's arrow is spent on the serpent.
    if (pp->scene().Exists("inv_magiconion_arrow")) pp->scene().Delete("inv_magiconion_arrow");
  });
  sh.AddSubscriber(kRecord, [pp = &plat_] {
    if (!HubsOf(*pp)->cmn.IsEventDone(kRecord)) return;
    if (pp->scene().Exists(kHallGate)) pp->scene().Delete(kHallGate);
  }, kHall);
  sh.AddSubscriber(kOpened, [pp = &plat_] {
    if (pp->scene().Exists(kIntro)) pp->scene().Delete(kIntro);
  }, kRoom);
  sh.AddSubscriber(kOpened, [pp = &plat_] {
    for (std::string_view room : {"rm_witchhouse", "rm_housegarden"})
      pp->modules().Call("int_map_impl", "BlockRoom", Value::array({room}));
  });
}

void mg_fightingqueen::Load() {
  // A replay starts from the beginning at each load; the story keeps its fight if there is one.
  if (progress::InReplay(plat_) || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its check alone: the saved fight goes through Readable here, before anything draws
  // from it.
  State();
  if (!Record().contains("skip")) Record()["skip"] = 0;
}

void mg_fightingqueen::PreOpen() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  const bool story = !progress::InReplay(plat_);
  minigame::Enter(plat_, kHallEnv, story, kHall, nullptr, kExit);
  if (story) {
    cur_progress_ = "std";
    if (interface* ui = ctx::Ui(plat_)) {
      ui->WidgetSetVisible(InterfaceWidget_Inventory, false, true);
      ui->WidgetSetInput(InterfaceWidget_Inventory, false);
    }
    if (cmn.IsEventDone(kOpened)) {
      DrawScene();
      cmn.PlayAudio("env", kDragonEnv);
    } else {
      // The first entry draws nothing yet. The lock holds through the intro and IntroEnd releases
      // it.
      cmn.Lock(1);
    }
  } else {
    cur_progress_ = "secret";
    cmn.PlayAudio("env", kDragonEnv);
    // Load did this too, but the room can be entered again without a load, and each replay must
    // start a fresh fight.
    StartConditions();
    chosen_symbol_ = 0;
    crows_active_ = false;
    DrawScene();
    // The story or an earlier replay may have left heads parked, stumps on the necks, or effects
    // and highlights showing, so each piece is put back by hand.
    for (int i = 1; i <= 3; ++i) {
      s.Set(Head(i), Prop::Alpha, 1);
      Still(plat_, Explode(i));
      Still(plat_, Attack(i));
      Play(plat_, Head(i));
      Quiet(plat_, Fire(i));
      s.Attach(Head(i), Neck(i));
      ToParking(Explode(i));
      ToParking(Attack(i));
      ToParking(Stump(i));
      s.Attach(CrowFx(i), kCrows);
      Quiet(plat_, CrowFx(i));
      for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(i)]; ++pr)
        for (int n = 1; n <= 2; ++n) s.Set(Highlight(i, pr, n), Prop::Alpha, 0);
    }
    s.SetInput(kExit, true);
    if (s.Exists(kIntro)) s.Set(kIntro, Prop::Alpha, 0);
    // The black cover hides this rebuilding and takes the clicks until Open has faded it out.
    s.Set(kBlack, Prop::Alpha, 1);
    s.SetInput(kBlack, true);
    if (port* hub = port::Of(plat_)) hub->GrmEventLightOn(std::string(kExit) + "_focus");
  }
  MoveBow();
}

void mg_fightingqueen::Open() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  if (!Story()) {
    minigame::Show(plat_, kMusic, kRecord, kRoom, false, false);
    for (int i = 1; i <= 3; ++i)
      if (!s.IsDescendantOf(Head(i), Neck(i))) s.Attach(Head(i), Neck(i));
    Alpha(plat_, kBlack, {{0, 0, {1}}, {0.3, 0, {0}}}, [pp = &plat_] { pp->scene().SetInput(kBlack, false); });
    return;
  }
  if (cmn.IsEventDone(kRecord)) return;
  if (!cmn.IsEventDone(kOpened)) {
    // Recorded before the intro plays, so leaving in the middle of it does not bring it back. The
    // handlers wait for IntroEnd, because one of them deletes the intro object that is playing
    // now.
    cmn.SetEventDone(kOpened);
    AnimGameStart();
    return;
  }
  minigame::Show(plat_, kMusic, kRecord, kRoom, true, Level() > 3);
  // Takes up what was cut short: a level with all pairs matched gets its head shot, and a finished
  // state gets its win.
  CheckWin();
}

void mg_fightingqueen::AnimGameStart() {
  plat::Scene& s = plat_.scene();
  HubsOf(plat_)->cmn.PlayAudio("snd", Audio("aud_dragons_appearance"));
  QueenCast();
  s.Set(kIntro, Prop::Alpha, 1);
  // When the clip ends, the standing portal, necks and chains are shown before the intro figure is
  // hidden, so the change is not seen.
  Play(plat_, kIntro, "play", ctx::Again<M>(plat_, [](M& m) {
         plat::Scene& sc = m.plat_.scene();
         for (std::string_view p : kPortal) {
           sc.Set(p, Prop::Alpha, 1);
           Play(m.plat_, p);
         }
         sc.Set(kIntro, Prop::Alpha, 0);
         for (int i = 1; i <= 3; ++i)
           for (const std::string& o : {Neck(i), Chain(i)}) {
             sc.Set(o, Prop::Alpha, 1);
             Play(m.plat_, o);
           }
         Alpha(m.plat_, kPortalFx, {{0, 0, {0}}, {1, 0, {1}}});
         m.FadeSymbolsIn(1, 0.5);
         // The symbols hold for half a second and fade in over the next, so they are ready when
         // this one-second timer fires.
         m.Timer(kTimer, 1, ctx::Again<M>(m.plat_, [](M& n) { n.IntroEnd(); }));
       }));
}

void mg_fightingqueen::IntroEnd() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // The short redraw is enough, since the intro's end already started the portal, necks and
  // chains. It leaves out the fire timers, which are therefore started at the end of this method.
  DrawScene(true);
  cmn.Lock(0);
  cmn.CallEventHandler(kOpened);
  cmn.PlayAudio("env", kDragonEnv);
  minigame::Show(plat_, kMusic, kRecord, kRoom, true, false);
  for (int i = 1; i <= 3; ++i) AnmDragonFire(i);
}

void mg_fightingqueen::PreClose() {
  minigame::Leave(plat_, kRecord, Story(), {kExit});
  if (!Story())
    if (port* hub = port::Of(plat_)) hub->GrmEventLightOff(std::string(kExit) + "_focus");
}

void mg_fightingqueen::Close() {
  // The counterpart of PreOpen, which hides the inventory in the story only.
  if (!Story()) return;
  if (interface* ui = ctx::Ui(plat_)) {
    ui->WidgetSetVisible(InterfaceWidget_Inventory, true, true);
    ui->WidgetSetInput(InterfaceWidget_Inventory, true);
  }
}

void mg_fightingqueen::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Reached from the last crow, the skip and CheckWin. The story records the win and then goes to
  // the hall; a replay stops the secret room's timer and stays in the room.
  if (Story()) {
    cmn.MiniGameHide();
    cmn.PlayAudio("snd", kWinSound);
    if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
    cmn.EndTimePassing(kRoom);
    minigame::Won(plat_, kRecord, true);
    cmn.GotoRoom(kHall);
    return;
  }
  plat_.modules().Call("rm_extra", "MiniGameHide");
  plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  minigame::Won(plat_, kRecord, false);
}

// ---- in words ----

std::vector<std::string> mg_fightingqueen::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (Story() && cmn.IsEventDone(kRecord)) {
    out.push_back("fight: won, the serpent is beaten");
    return out;
  }
  const int lv = Level();
  if (lv > 3) {
    out.push_back("fight: the last crow is down, the serpent is beaten");
    return out;
  }
  // Each finished level costs a head, and so does the current one once crows are out: level 2
  // gives 3 - 1 = 2 heads, or 1 with crows.
  const int heads = 3 - (lv - 1) - ((crows_active_ || CrowCount() > 0) ? 1 : 0);
  out.push_back("Level " + N(lv) + " of 3; serpent heads left: " + N(heads));
  if (crows_active_ || CrowCount() > 0) {
    // Each crow adds its name and a semicolon, and the last semicolon is cut off; a line still
    // ending in the colon has no crows in it.
    std::string line = "Crows to shoot:";
    for (int i = 1; i <= 3; ++i)
      if (!CrowShot(i)) line += " " + plat_.strings().Get("lbl_" + Crow(i)) + ";";
    // The third crow falling: the next level is on its way.
    if (line.back() == ':') line += " none";
    else line.pop_back();
    out.push_back(line);
    out.push_back(lv < 3 ? "a click on a crow shoots it with the bow; the third crow brings the next level"
                         : "a click on a crow shoots it with the bow; the third crow ends the fight");
    return out;
  }
  int left = 0;
  for (int pr = 1; pr <= kPairs[static_cast<std::size_t>(lv)]; ++pr) left += PairMatched(lv, pr) ? 0 : 1;
  out.push_back("Pairs left to match: " + N(left) + " of " + N(kPairs[static_cast<std::size_t>(lv)]));
  if (chosen_symbol_ != 0) out.push_back("Picked: " + plat_.strings().Get("lbl_" + Symbol(lv, chosen_symbol_ / 10, chosen_symbol_ % 10)));
  out.push_back("a click picks a symbol, a click on its twin (the same sign) matches them; a click on the picked one "
                "puts it back");
  return out;
}

}  // namespace game
