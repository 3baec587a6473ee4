// The lift panel's switch circuit in its close-up (see liftpanel.h).
#include "game/levels/level2/rm_corridor/liftpanel.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/module_base.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace lb = liftpanel_board;
using plat::Value;

constexpr std::string_view kClick = "assets/levels/level2/rm_corridor/audio/aud_clk_panel_button";
constexpr std::string_view kPowerDown = "assets/levels/level2/rm_corridor/audio/aud_powerdown";
constexpr std::string_view kPowerUp = "assets/levels/level2/rm_corridor/audio/aud_powerup";
constexpr std::string_view kCrash = "assets/levels/level2/rm_corridor/audio/aud_crash_panel";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr double kTurn = 0.5;   // a switch's quarter turn and the wires' fades
constexpr double kWait = 0.8;   // the progress lights' fades, before the win test

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (int n : v) s += (s.empty() ? "" : ", ") + std::to_string(n);
  return s.empty() ? "none" : s;
}

// A switch's wires as a player reads them: "no wire", "wire 2 only",
// "wires 3, 8 and 9".
std::string Wires(const std::vector<int>& v) {
  if (v.empty()) return "no wire";
  if (v.size() == 1) return "wire " + std::to_string(v[0]) + " only";
  std::string s = "wires ";
  for (std::size_t i = 0; i < v.size(); ++i)
    s += (i == 0 ? "" : i + 1 == v.size() ? " and " : ", ") + std::to_string(v[i]);
  return s;
}

}  // namespace

liftpanel_view::liftpanel_view(plat::Platform& p)
    : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)), saved_(lb::StartConditions()) {}

// ---- pieces ---------------------------------------------------------------------------------

void liftpanel_view::Angle(int num, double from, double to) {
  plat_.anim().Start(Switch(num), plat::Channel::Angle, {{0, 0, {from}}, {kTurn, 0, {to}}});
}

// ---- the record ------------------------------------------------------------------------------

bool liftpanel_view::Playable() const { return steps_.Done(kKey) && !steps_.Done(kRecord); }

void liftpanel_view::Store() { lb::Write(progress::RecordInUse(plat_, kRecord), saved_); }

void liftpanel_view::StartConditions() {
  saved_ = lb::StartConditions();
  Store();
}

void liftpanel_view::Load() {
  active_ = false;
  saved_ = lb::StartConditions();
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  std::string why;
  std::optional<lb::Saved> read = lb::Read(*record, &why);
  // A won panel is never played again: its record stays as it is.
  if (steps_.Done(kRecord)) {
    saved_ = read.value_or(lb::Saved{lb::skip_switches, false});
    return;
  }
  if (read) {
    saved_ = *read;
    return;
  }
  if (!why.empty())
    plat_.trace().Log("[liftpanel] the saved switches cannot be read (" + why + "); the panel starts over");
  StartConditions();
}

// ---- the room's calls ------------------------------------------------------------------------

void liftpanel_view::Init_Liftpanel() {
  active_ = false;
  // No hint record: the hint has no target inside the running panel. The
  // won look, the panel's and the corridor's, is the room's subscriber.
  // The minigame buttons look in the open close-up's table.
  WireButtons(kTable, "the lift panel");
}

void liftpanel_view::PreOpen() {
  if (!Playable()) return;
  DrawScene();
  // The area takes clicks from the step that made the puzzle playable on.
  if (plat_.scene().Exists(kGame)) plat_.scene().SetInput(kGame, true);
}

void liftpanel_view::Open() {
  if (Playable()) Start();
}

void liftpanel_view::Start() {
  if (!Playable()) return;
  active_ = true;
  if (plat_.scene().Exists(kGame)) plat_.scene().SetInput(kGame, true);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  // A saved set already solved wins now; otherwise the panel takes clicks.
  CheckWin();
}

void liftpanel_view::PreClose() {
  if (!active_ || !Playable()) return;
  active_ = false;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void liftpanel_view::DrawScene() {
  const lb::WiresOn wires = lb::CheckWires(saved_.state);
  for (int n = 1; n <= lb::kSwitches; ++n)
    plat_.scene().Set(Switch(n), plat::Prop::Angle, lb::Angle(saved_.state[Ix(n)]));
  for (int l = 1; l <= lb::kLamps; ++l) Alpha(Lamp(l), lb::CheckLamp(wires, l) ? 1 : 0);
  const int dark = lb::DarkLamps(wires);
  for (int k = 1; k <= lb::kLamps; ++k) Alpha(Light(k), k <= dark ? 1 : 0);
  for (int w = 1; w <= lb::kWires; ++w) Alpha(Wire(w), wires[Ix(w)] ? 1 : 0);
}

// ---- hover -----------------------------------------------------------------------------------

void liftpanel_view::FocusSwitch(int num, int inout) {
  if (num < 1 || num > lb::kSwitches) return;
  const std::string glow = SwitchGlow(num);
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const bool in = inout == 1;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {0.3 * (in ? 1 - a : a), 2, {in ? 1.0 : 0.0}}});
}

// ---- a turn ----------------------------------------------------------------------------------

void liftpanel_view::ClickSwitch(int num) {
  if (!active_ || !Playable()) return;
  std::optional<lb::Turn> t = lb::ClickSwitch(saved_.state, num);
  if (!t) return;
  steps_.Lock(true);
  steps_.Sound(kClick);
  Store();
  auto turned = Later([t = *t](liftpanel_view& v) { v.Turned(t); });
  if (plat_.anim().Start(Switch(num), plat::Channel::Angle, {{0, 0, {t->from_ang}}, {kTurn, 0, {t->to_ang}}},
                         turned) == 0)
    turned();
}

void liftpanel_view::Turned(const lb::Turn& t) {
  for (int w : t.died) {
    Fade(Wire(w), 1, 0, kTurn);
    if (const int lamp = lb::LampOf(w)) Fade(Lamp(lamp), 1, 0, kTurn);
  }
  for (int w : t.came_alive) {
    Fade(Wire(w), 0, 1, kTurn);
    if (const int lamp = lb::LampOf(w)) Fade(Lamp(lamp), 0, 1, kTurn);
  }
  if (!t.died.empty()) steps_.Sound(kPowerDown);
  if (!t.came_alive.empty()) steps_.Sound(kPowerUp);
  if (!t.Changed()) {
    CheckWin();
    return;
  }
  Lights(t.old_dark, t.new_dark);
  Timer(kWait, Later([](liftpanel_view& v) { v.CheckWin(); }));
}

void liftpanel_view::Lights(int from, int to) {
  for (int k = from + 1; k <= to; ++k) Keys(Light(k), {{0, 0}, {kTurn, 0}, {kWait, 1}});
  for (int k = from; k > to; --k) Keys(Light(k), {{0, 1}, {kTurn, 1}, {kWait, 0}});
}

// ---- the win test and the win -------------------------------------------------------------------

void liftpanel_view::CheckWin() {
  if (!lb::CheckWin(saved_.state)) {
    steps_.Lock(false);
    return;
  }
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kCrash);
  Fade(kLights, 1, 0, 0.3);
  steps_.PlayAnim(kWinAnim, Later([](liftpanel_view& v) { v.Win(); }));
}

void liftpanel_view::Win() {
  if (steps_.Done(kRecord)) return;
  active_ = false;
  // Marked and fired (the room's subscriber shows the won panel and the
  // lift, and starts the hunter's sounds), `noskipgames` once for a win
  // without the skip. The close-up stays open on the bulldog key.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- reset and skip ----------------------------------------------------------------------------

void liftpanel_view::Reset() {
  if (!active_ || !Playable()) return;
  const std::optional<lb::Sweep> sw = lb::Reset(saved_);
  // Nothing moved (switch 1 by two shows the same picture): no sound, no lock.
  if (!sw) return;
  steps_.Lock(true);
  steps_.Sound(kClick);
  Store();
  for (const lb::Rotation& r : sw->turned) Angle(r.num, r.from_ang, r.to_ang);
  for (int w : sw->wires) Fade(Wire(w), 0, 1, kTurn);
  if (!sw->wires.empty()) steps_.Sound(kPowerUp);
  for (int l : sw->lamps) Fade(Lamp(l), 0, 1, kTurn);
  for (int k = 1; k <= sw->dark_before; ++k) Keys(Light(k), {{0, 1}, {kTurn, 1}, {kWait, 0}});
  Timer(kWait, Later([](liftpanel_view& v) { v.steps_.Lock(false); }));
}

void liftpanel_view::Skip() {
  if (!Playable()) return;
  steps_.Lock(true);
  steps_.Sound(kClick);
  steps_.Sound(kPowerDown);
  // Solved in the record at once, so a skip cut short wins at the next opening.
  const lb::Sweep sw = lb::Skip(saved_);
  Store();
  for (const lb::Rotation& r : sw.turned) Angle(r.num, r.from_ang, r.to_ang);
  for (int w : sw.wires) Fade(Wire(w), 1, 0, kTurn);
  for (int l : sw.lamps) Fade(Lamp(l), 1, 0, kTurn);
  for (int k = sw.dark_before + 1; k <= lb::kLamps; ++k) Keys(Light(k), {{0, 0}, {kTurn, 0}, {kWait, 1}});
  Timer(kWait, Later([](liftpanel_view& v) { v.CheckWin(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> liftpanel_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const lb::WiresOn wires = lb::CheckWires(saved_.state);
  std::string pos = "lift panel: switches 1 to 5 in positions";
  for (int n = 1; n <= lb::kSwitches; ++n) pos += (n == 1 ? " " : ", ") + std::to_string(saved_.state[Ix(n)]);
  out.push_back(pos + " (of 1 to 4; a click turns a switch on by one, 4 back to 1)");
  std::vector<int> lit, live;
  for (int l = 1; l <= lb::kLamps; ++l)
    if (lb::CheckLamp(wires, l)) lit.push_back(l);
  for (int w = 1; w <= lb::kWires; ++w)
    if (wires[Ix(w)]) live.push_back(w);
  out.push_back("lamps lit: " + Join(lit) + "; " + std::to_string(lb::DarkLamps(wires)) + " of 5 dark");
  out.push_back("live wires: " + Join(live));
  // What the picture shows of the wiring, so the panel plays from words.
  std::string joins = "as they stand, the switches join:";
  for (int n = 1; n <= lb::kSwitches; ++n)
    joins += (n == 1 ? " " : "; ") + std::string("switch ") + std::to_string(n) + ": " +
             Wires(lb::JoinedWires(saved_.state, n));
  out.push_back(joins);
  std::vector<int> lamp_wires(lb::lamps_connect.begin(), lb::lamps_connect.end());
  std::vector<int> power(lb::always_on.begin(), lb::always_on.end());
  out.push_back("current runs from the power " + Wires(power) +
                " through the switches; lamps 1 to 5 hang on the " + Wires(lamp_wires) +
                " in turn; the panel opens when every lamp is dark");
  return out;
}

}  // namespace game
