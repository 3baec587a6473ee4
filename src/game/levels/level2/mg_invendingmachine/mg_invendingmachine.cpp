// The vending-machine minigame: choosing and sliding the foods, the goal
// marks, the win with the egg, the reset, the skip and the view.
#include "game/levels/level2/mg_invendingmachine/mg_invendingmachine.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;
namespace vb = vending_board;

constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_nearhospital_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kHoverSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kChooseSound = "assets/levels/common/audio/aud_menter_map";
constexpr std::string_view kClickSound = "assets/levels/level2/mg_invendingmachine/audio/aud_xx_button2";
constexpr std::string_view kGoalSound = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kEggSound = "assets/levels/level2/mg_invendingmachine/audio/aud_take_egg";
// Seconds taken by the growing, shrinking and fading of a choice; the timers in ChooseItem and
// Reset wait for the same span, so the two must stay equal.
constexpr double kChoose = 0.3;
constexpr double kChosenScale = 1.2;

std::string N(int n) { return std::to_string(n); }
// The highlight picture laid on a food: FocusFood fades it on hover, and it stays lit while the
// food is chosen.
std::string On(int n) { return mg_invendingmachine::Food(n) + "_on"; }
std::string Mark(int n) { return mg_invendingmachine::Food(n) + "_win"; }
// Foods, columns, rows and directions count from 1 and the tables from 0. A 0 would wrap round to
// a huge index, so callers test chosen_ for 0 before they come here.
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }
plat::Point Centre(const vb::Cell& c) { return {vb::column_x[Ix(c.col)], vb::row_y[Ix(c.row)]}; }
std::string Where(const vb::Cell& c) { return "(" + N(c.col) + ", " + N(c.row) + ")"; }

}  // namespace

mg_invendingmachine::mg_invendingmachine(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("Reset", &mg_invendingmachine::Reset);
  Bind("Skip", &mg_invendingmachine::Skip);
  Bind("FocusFood", &mg_invendingmachine::FocusFood);
  Bind("FocusButton", &mg_invendingmachine::FocusButton);
  // A lambda because ChooseItem has two more parameters, which a click leaves at their defaults;
  // only Landed passes one of them.
  Bind("ChooseItem", [this](int num) { ChooseItem(num); });
  Bind("MoveItem", &mg_invendingmachine::MoveItem);
  Bind("get_giftegg", &mg_invendingmachine::get_giftegg);
  Bind("ViewState", &mg_invendingmachine::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

Value& mg_invendingmachine::Record() { return progress::RecordInUse(plat_, kRecord); }

// False while the chapter's minigame is being replayed; a replay starts from a fresh board in Load
// and ends without the win clip or the egg.
bool mg_invendingmachine::Story() { return !progress::InReplay(plat_); }

// Reads the board out of the record at each call, so no copy is kept in the module. When nothing
// usable is there, the start board is both stored and returned, so the next reader finds a valid
// state. A reason is logged only when vb::Read gives one.
vb::Saved mg_invendingmachine::Board() {
  std::string why;
  if (std::optional<vb::Saved> s = vb::Read(Record(), &why)) return *s;
  if (!why.empty()) plat_.trace().Log("[mg_invendingmachine] unreadable state (" + why + "): the foods start over");
  StartConditions();
  return vb::StartConditions();
}

void mg_invendingmachine::Store(const vb::Saved& s) { vb::Write(Record(), s); }

// Changes the record only. The pictures stay where they are until DrawScene or the fades in Reset
// bring them into line.
void mg_invendingmachine::StartConditions() { Store(vb::StartConditions()); }

// ---- the room ---------------------------------------------------------------------------------

void mg_invendingmachine::Init() {
  chosen_ = 0;
  process_ = false;
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The egg's rows (the flight into the bar, the effect), then the grounds'
  // part and the win's.
  steps_.Load(kPath);
  common& shell = h->cmn.shell();
  // The egg's part is subscribed for the grounds, since the object it deletes is tied to that
  // room, while the win's part below is subscribed for this room.
  shell.AddSubscriber(kEgg, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) { m.get_giftegg_loc(); }),
                      kGrounds);
  shell.AddSubscriber(
      kRecord, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) { m.win_invendingmachine_mg(); }), kRoom);
}

void mg_invendingmachine::Load() {
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its side effect: a stored state that can't be read is replaced by the start board
  // now, before anything is drawn.
  Board();
}

void mg_invendingmachine::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  process_ = false;
  // The scene is drawn after Enter, which is handed the board's reset, so the picture shows the
  // record as Enter leaves it.
  minigame::Enter(plat_, kEnv, Story(), kGrounds, [this] { StartConditions(); }, kExit);
  DrawScene();
}

void mg_invendingmachine::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  // When Show returns false the board isn't put into play, so neither the lock nor the win test
  // below may run.
  if (!minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), vb::Solved(Board().cells))) return;
  // CheckWin ends in Landed, which either releases this lock by a timer or carries it on into the
  // win.
  cmn->Lock(1);
  CheckWin();
}

void mg_invendingmachine::PreClose() { minigame::Leave(plat_, kRecord, Story()); }

// ---- drawing ----------------------------------------------------------------------------------

void mg_invendingmachine::DrawScene() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const vb::Saved b = Board();
  for (int f = 1; f <= vb::kFoods; ++f) {
    const std::string food = Food(f);
    // Running animations are stopped before the values are set; otherwise a slide, fade or shake
    // left from the last visit would go on writing over them.
    an.Stop(food, Channel::X);
    an.Stop(food, Channel::Y);
    an.Stop(food, Channel::Alpha);
    an.Stop(food, Channel::Angle);
    const plat::Point at = Centre(b.cells[Ix(f)]);
    s.SetPos(food, at.x, at.y);
    s.Set(food, plat::Prop::Alpha, 1);
    s.Set(food, plat::Prop::Angle, 0);
    an.Stop(Mark(f), Channel::Alpha);
    s.Set(Mark(f), plat::Prop::Alpha, b.marks[Ix(f)] ? 1 : 0);
  }
  // A replay starts with nothing chosen, so a choice left over is undone at once, without the
  // animation of Drop. In the story the choice survives leaving the view, and the movement buttons
  // follow it at the end of this method.
  if (!Story() && chosen_ != 0) {
    an.Stop(Food(chosen_), Channel::Scale);
    an.Stop(On(chosen_), Channel::Alpha);
    s.Attach(Food(chosen_), kGame, true);
    s.Set(Food(chosen_), plat::Prop::ScaleX, 1);
    s.Set(Food(chosen_), plat::Prop::ScaleY, 1);
    s.Set(On(chosen_), plat::Prop::Alpha, 0);
    chosen_ = 0;
  }
  // Undoes what Win and win_invendingmachine_mg leave behind, the end frame and the dead inputs,
  // so that the game can be played again.
  if (!Story()) {
    an.Stop(kWinAnim, Channel::Frame);
    s.Set(kWinAnim, plat::Prop::Frame, 0);
    s.SetInput(kButtons, true);
    s.SetInput(kGame, true);
  }
  s.SetInput(kMovement, chosen_ != 0);
}

// With a delay the object is held at `from` first: Fade(mark, 0, 1, 0.3, 0.2) keeps the mark
// hidden until 0.2 s and has it full at 0.5 s. Any fade already running on the object is dropped.
void mg_invendingmachine::Fade(const std::string& obj, double from, double to, double t, double delay) {
  plat::Animator& an = plat_.anim();
  an.Stop(obj, Channel::Alpha);
  if (delay > 0)
    an.Start(obj, Channel::Alpha, {{0, 0, {from}}, {delay, 0, {from}}, {delay + t, 0, {to}}});
  else
    an.Start(obj, Channel::Alpha, {{0, 0, {from}}, {t, 0, {to}}});
}

// Uses the one timer name of the module, so starting another timer under kTimer before `t` is over
// replaces this one and the unlocking with it.
void mg_invendingmachine::UnlockAfter(double t) {
  plat_.scene().TimerStart(kTimer, t, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) {
                             HubsOf(m.plat_)->cmn.Lock(0);
                           }));
}

// ---- hover ------------------------------------------------------------------------------------

namespace {

// The cursor changes in any case; `touch` false leaves the highlight alone. The fade starts from
// the present alpha and lasts in proportion to the way left, so quick passes don't jump.
void Hover(plat::Platform& p, const std::string& obj, int inout, bool touch) {
  CmnHub& cmn = HubsOf(p)->cmn;
  cmn.ShowCursor(inout != 0 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (!touch) return;
  const double a = p.scene().Get(obj, plat::Prop::Alpha);
  const double t = inout != 0 ? (1 - a) * 0.3 : a * 0.3;
  // The sound needs a highlight that is still mostly dark: at alpha 0.25 the fade in takes 0.225 s
  // and sounds, at 0.5 it takes 0.15 s and is silent.
  if (inout != 0 && t > 0.2) cmn.PlayAudio("snd", kHoverSound);
  p.anim().Stop(obj, Channel::Alpha);
  p.anim().Start(obj, Channel::Alpha, {{0, 2, {a}}, {t, 2, {inout != 0 ? 1.0 : 0.0}}});
}

}  // namespace

void mg_invendingmachine::FocusFood(int num, int inout) {
  if (num < 1 || num > vb::kFoods) return;
  // The chosen food's highlight marks the choice, so hovering must not fade it out; during a
  // change of choice the fades of ChooseItem own the highlights.
  Hover(plat_, On(num), inout, num != chosen_ && !process_);
}

void mg_invendingmachine::FocusButton(std::string_view type, int num, int inout) {
  Hover(plat_, "spr_invendingmachine_button_" + std::string(type) + "_" + N(num) + "_focus", inout, true);
}

// ---- choosing ---------------------------------------------------------------------------------

void mg_invendingmachine::Drop(int num) {
  plat::Animator& an = plat_.anim();
  an.Stop(Food(num), Channel::Scale);
  an.Start(Food(num), Channel::Scale, {{0, 0, {kChosenScale, kChosenScale}}, {kChoose, 0, {1, 1}}});
  Fade(On(num), 1, 0, kChoose);
}

// Clicking the chosen food again gives it up; clicking another one swaps. With food 2 chosen, a
// click on 2 leaves none chosen, and a click on 3 drops 2 and lifts 3. `nolock` keeps the input
// locked at the end, for a caller that goes on to the win; `onanim` leaves out the highlight's
// fade in.
void mg_invendingmachine::ChooseItem(int num, bool nolock, bool onanim) {
  if (num < 1 || num > vb::kFoods) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  process_ = true;
  cmn.Lock(1);
  cmn.PlayAudio("snd", kChooseSound);
  const bool choose = num != chosen_;
  // The old food is dropped before chosen_ is overwritten, as its number is needed for both calls.
  if (chosen_ != 0) {
    s.Attach(Food(chosen_), kGame, true);
    Drop(chosen_);
  }
  chosen_ = choose ? num : 0;
  if (choose) {
    // The chosen food hangs in the kFly layer while it is enlarged and goes back to kGame when it
    // is dropped.
    s.Attach(Food(num), kFly, true);
    plat_.anim().Stop(Food(num), Channel::Scale);
    plat_.anim().Start(Food(num), Channel::Scale, {{0, 0, {1, 1}}, {kChoose, 0, {kChosenScale, kChosenScale}}});
    if (!onanim) Fade(On(num), 0, 1, kChoose);
  }
  s.TimerStart(kTimer, kChoose, ctx::Again<mg_invendingmachine>(plat_, [nolock, choose](mg_invendingmachine& m) {
                 m.process_ = false;
                 if (!nolock) HubsOf(m.plat_)->cmn.Lock(0);
                 m.plat_.scene().SetInput(kMovement, choose);
               }));
}

// ---- moving -----------------------------------------------------------------------------------

void mg_invendingmachine::MoveItem(int dir) {
  if (chosen_ == 0 || dir < 1 || dir > 4) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Animator& an = plat_.anim();
  cmn.Lock(1);
  const std::string flash = "spr_invendingmachine_button_move_" + N(dir) + "_on";
  an.Stop(flash, Channel::Alpha);
  an.Start(flash, Channel::Alpha, {{0, 0, {0}}, {0.15, 0, {1}}, {0.3, 0, {0}}});
  vb::Saved b = Board();
  const std::string food = Food(chosen_);
  const std::optional<vb::Slide> slide = vb::Move(b.cells, chosen_, dir);
  // No way to go: the food shakes for 0.6 s, and since the record isn't written the board stays as
  // it was.
  if (!slide) {
    an.Stop(food, Channel::Angle);
    an.Start(food, Channel::Angle, {{0, 0, {0}}, {0.2, 0, {-0.1}}, {0.4, 0, {0.1}}, {0.6, 0, {0}}},
             ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) { HubsOf(m.plat_)->cmn.Lock(0); }));
    return;
  }
  // The record holds the new cell and its goal marks from the slide's start;
  // the marks are shown when the food lands.
  const vb::Marks marks = vb::CheckWin(b);
  // Stored before the animation, so leaving in the middle of a slide loses nothing: the next
  // DrawScene puts the food on its end cell.
  Store(b);
  const plat::Point from = Centre(slide->from), to = Centre(slide->to);
  // A direction with no column step runs along the rows, so only Y is animated; the other
  // coordinate is already right.
  const bool vertical = vb::move_dir[Ix(dir)][0] == 0;
  const Channel ch = vertical ? Channel::Y : Channel::X;
  an.Stop(food, ch);
  // The marks go along by value, because the test has already stored them: testing again on
  // landing would find no change to show.
  an.Start(food, ch, {{0, 0, {vertical ? from.y : from.x}}, {slide->Seconds(), 0, {vertical ? to.y : to.x}}},
           ctx::Again<mg_invendingmachine>(plat_, [marks](mg_invendingmachine& m) { m.Landed(marks); }));
  // One click per cell crossed, the last 0.3 s before the slide ends.
  PlayMoveSound(1, slide->crossed);
}

// Calls itself through the timer until `pos` reaches `end_p`. For a slide over three cells it
// clicks at 0, 1 and 2 times kSlidePerCell, and the last call starts no timer, which leaves kTimer
// free for Landed.
void mg_invendingmachine::PlayMoveSound(int pos, int end_p) {
  HubsOf(plat_)->cmn.PlayAudio("snd", kClickSound);
  if (pos >= end_p) return;
  plat_.scene().TimerStart(kTimer, vb::kSlidePerCell, ctx::Again<mg_invendingmachine>(plat_, [pos, end_p](mg_invendingmachine& m) {
                             m.PlayMoveSound(pos + 1, end_p);
                           }));
}

// ---- the win test -----------------------------------------------------------------------------

void mg_invendingmachine::CheckWin() {
  vb::Saved b = Board();
  const vb::Marks m = vb::CheckWin(b);
  Store(b);
  Landed(m);
}

// Shows the changed marks, then picks one of three ends: the win, a pause of 0.5 s that covers the
// marks' fades, or a short 0.3 s when nothing changed. The caller has locked the input; the last
// two ends unlock it.
void mg_invendingmachine::Landed(const vb::Marks& m) {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  for (int f : m.reached) Fade(Mark(f), 0, 1, 0.3, 0.2);
  for (int f : m.left) Fade(Mark(f), 1, 0, 0.3);
  if (m.all) {
    cmn.Lock(1);
    // Gives up the choice by choosing the same food again. This must come before the win's timer
    // is started: ChooseItem starts kTimer too, and the later start is the one that counts.
    if (chosen_ != 0) ChooseItem(chosen_, true);
    plat_.scene().TimerStart(kTimer, 0.5, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& g) { g.Win(); }));
    return;
  }
  if (m.Changed()) {
    cmn.Lock(1);
    // Leaving a goal changes the marks as well, but only reaching one is heard.
    if (!m.reached.empty()) cmn.PlayAudio("snd", kGoalSound);
    UnlockAfter(0.5);
    return;
  }
  UnlockAfter(0.3);
}

// ---- the win ----------------------------------------------------------------------------------

void mg_invendingmachine::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  // The dropped choice's timer gave way to the win's.
  process_ = false;
  s.SetInput(kButtons, false);
  s.SetInput(kGame, false);
  s.SetInput(kMovement, false);
  // A replay skips the clip and the egg's sound and ends at once; in the story WinEnd waits until
  // the clip has played.
  if (!Story()) {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    WinEnd();
    return;
  }
  cmn.MiniGameHide();
  cmn.PlayAudio("snd", kWinSound);
  cmn.PlayAudio("snd", kEggSound);
  if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
  cmn.EndTimePassing(kRoom);
  plat_.anim().PlayClip(kWinAnim, "play", ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) { m.WinEnd(); }));
}

// The room's final look isn't set here: Init subscribed win_invendingmachine_mg to kRecord for
// that.
void mg_invendingmachine::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

// Puts the room into its finished state directly, without animation, so it suits both the moment
// of the win and a later visit. It does nothing until the win is recorded.
void mg_invendingmachine::win_invendingmachine_mg() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord)) return;
  plat::Scene& s = plat_.scene();
  plat_.anim().Stop(kWinAnim, Channel::Frame);
  s.Set(kWinAnim, plat::Prop::Frame, 300);
  s.SetInput(kWinAnim, true);
  s.SetInput(kButtons, false);
  s.SetInput(kGame, false);
  s.SetInput(kMovement, false);
  // The egg offered until it is taken; then it is gone.
  if (!HubsOf(plat_)->cmn.IsEventDone(kEgg)) {
    if (s.Exists(kEggObj)) steps_.Show(kEggObj, true);
    if (s.Exists(kEggGlow)) steps_.Show(kEggGlow);
  }
}

// ---- the egg ----------------------------------------------------------------------------------

void mg_invendingmachine::get_giftegg() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // A second click before the switch takes nothing more.
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(kEgg)) return;
  // The egg stops taking clicks before its step plays and the room changes.
  if (plat_.scene().Exists(kEggObj)) plat_.scene().SetInput(kEggObj, false);
  steps_.PlayStep(kEgg);
  if (CmnHub* c = ctx::Cmn(plat_)) c->GotoRoom(kGrounds);
}

// The grounds' side of taking the egg: the gate object is removed once the egg is recorded as
// taken. The test for existence lets it run again when the object has already gone.
void mg_invendingmachine::get_giftegg_loc() {
  if (!HubsOf(plat_)->cmn.IsEventDone(kEgg)) return;
  if (plat_.scene().Exists(kGate)) plat_.scene().Delete(kGate);
}

// ---- reset and skip ---------------------------------------------------------------------------

void mg_invendingmachine::Reset() {
  plat::Scene& s = plat_.scene();
  double pause = 0;
  if (chosen_ != 0) {
    const int num = chosen_;
    // Cleared at once, with the number kept in `num` for the drop and the callback.
    chosen_ = 0;
    Drop(num);
    s.TimerStart(kTimer, kChoose, ctx::Again<mg_invendingmachine>(plat_, [num](mg_invendingmachine& m) {
                   m.plat_.scene().Attach(Food(num), kGame, true);
                   m.plat_.scene().SetInput(kMovement, false);
                 }));
    pause = kChoose;
  }
  vb::Saved b = Board();
  // vb::Reset changes `b`, so the copy is what still tells which marks are lit and have to fade.
  const vb::Saved before = b;
  const std::vector<int> moved = vb::Reset(b);
  for (int f : moved) {
    const plat::Point home = Centre(vb::start_cells[Ix(f)]);
    plat_.anim().Stop(Food(f), Channel::Alpha);
    plat_.anim().Start(Food(f), Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}},
                       ctx::Again<mg_invendingmachine>(plat_, [f, home](mg_invendingmachine& m) {
                         // Moved at the moment the food is fully transparent, so the jump isn't
                         // seen; the second half second brings it back.
                         m.plat_.scene().SetPos(Food(f), home.x, home.y);
                         m.plat_.anim().Start(Food(f), Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
                       }));
    pause = 1;
  }
  for (int f = 1; f <= vb::kFoods; ++f)
    if (before.marks[Ix(f)]) Fade(Mark(f), 1, 0, 0.5);
  // With no choice and no food moved, the input isn't locked and the record isn't written.
  if (pause <= 0) return;
  HubsOf(plat_)->cmn.Lock(1);
  StartConditions();
  // The drop's own timer gives way: its parts are done here.
  s.TimerStart(kTimer, pause, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) {
                 for (int f = 1; f <= vb::kFoods; ++f) m.plat_.scene().Attach(Food(f), kGame, true);
                 m.plat_.scene().SetInput(kMovement, false);
                 HubsOf(m.plat_)->cmn.Lock(0);
               }));
}

// Solves the board and then wins as play would: 0.5 s of fading out, the goal sound, 0.5 s of
// fading in, then Win. The input stays locked throughout.
void mg_invendingmachine::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  vb::Saved b = Board();
  const std::vector<int> moved = vb::Skip(b);
  // The solved board is recorded before the animation, so leaving during the fades keeps it
  // solved.
  Store(b);
  if (chosen_ != 0) {
    Drop(chosen_);
    chosen_ = 0;
  }
  plat_.scene().SetInput(kMovement, false);
  // Only foods off their goals fade and light their marks; the others stay as they are.
  for (int f : moved) {
    const plat::Point goal = Centre(vb::goal_cells[Ix(f)]);
    plat_.anim().Stop(Food(f), Channel::Alpha);
    plat_.anim().Start(Food(f), Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}},
                       ctx::Again<mg_invendingmachine>(plat_, [f, goal](mg_invendingmachine& m) {
                         m.plat_.scene().Attach(Food(f), kGame, true);
                         m.plat_.scene().SetPos(Food(f), goal.x, goal.y);
                         m.plat_.anim().Start(Food(f), Channel::Alpha, {{0, 0, {0}}, {0.5, 0, {1}}});
                         m.Fade(Mark(f), 0, 1, 0.5);
                       }));
  }
  plat_.scene().TimerStart(kTimer, 0.5, ctx::Again<mg_invendingmachine>(plat_, [](mg_invendingmachine& m) {
                             HubsOf(m.plat_)->cmn.PlayAudio("snd", kGoalSound);
                             m.plat_.scene().TimerStart(kTimer, 0.5, ctx::Again<mg_invendingmachine>(m.plat_, [](mg_invendingmachine& g) {
                                                          // A chosen food that already stood on its goal isn't
                                                          // among the moved ones, so it comes back from the
                                                          // kFly layer only here.
                                                          for (int f = 1; f <= vb::kFoods; ++f)
                                                            g.plat_.scene().Attach(Food(f), kGame, true);
                                                          g.Win();
                                                        }));
                           }));
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_invendingmachine::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("vending machine: won");
      return out;
    }
    out.push_back(std::string("vending machine: open, the gift egg ") + (cmn.IsEventDone(kEgg) ? "taken" : "to take"));
    return out;
  }
  const vb::Saved b = Board();
  out.push_back("vending machine: " + (chosen_ != 0 ? "food " + N(chosen_) + " chosen" : std::string("no food chosen")));
  std::string line = "foods 1 to 4 stand on (column, row)";
  for (int f = 1; f <= vb::kFoods; ++f) line += (f == 1 ? " " : ", ") + Where(b.cells[Ix(f)]);
  out.push_back(line);
  std::string goals = "their goals";
  for (int f = 1; f <= vb::kFoods; ++f) goals += (f == 1 ? " " : ", ") + Where(vb::goal_cells[Ix(f)]);
  out.push_back(goals);
  out.push_back(
      "the grid has 6 columns and 6 rows, row 1 at the top; a chosen food slides with the buttons 1 left, 2 up, 3 right, "
      "4 down until a food or the edge stops it");
  return out;
}

}  // namespace game
