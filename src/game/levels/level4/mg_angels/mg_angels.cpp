// The loops: drawing, the buttons' turns, the statues' recolouring, the win
// with the cover and its two rewards, the reset, the skip and the view.
#include "game/levels/level4/mg_angels/mg_angels.h"

#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;
namespace ab = angels_board;

constexpr std::string_view kEnv = "assets/levels/common/audio/audio4/aud_lvl4nearhospital_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kStar = "inv_burntnewspaper_star_light";
constexpr std::string_view kControls[] = {"obj_angels_btn_angel", "obj_angels_btn_demon", "obj_angels_btn_2",
                                          "obj_angels_btn_1"};
constexpr std::string_view kRewards[] = {"spr_angels_ornament2", "spr_angels_newspaperpiece2"};

std::string N(int n) { return std::to_string(n); }
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }
std::string Sound(std::string_view name) { return std::string(mg_angels::kAudio) + std::string(name); }
// Loop and place count from 1 and are not checked, so callers pass numbers already in range.
const ab::Spot& SpotOf(int loop, int place) { return ab::places[Ix(loop)][Ix(place)]; }

}  // namespace

std::string mg_angels::Figure(int n) { return "anm_angels_fig_" + N(n); }
std::string mg_angels::Button(int loop) { return "anm_angels_btn_" + N(loop); }
std::string mg_angels::Statue(int statue) { return "anm_angels_statue_" + N(statue); }

mg_angels::mg_angels(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("BtnClick", &mg_angels::BtnClick);
  Bind("StatueClick", &mg_angels::StatueClick);
  Bind("FocusBtn", &mg_angels::FocusBtn);
  Bind("get_ornament2", &mg_angels::get_ornament2);
  Bind("get_newspaperpiece2", &mg_angels::get_newspaperpiece2);
  Bind("Reset", &mg_angels::Reset);
  Bind("Skip", &mg_angels::Skip);
  Bind("NurseGate", &mg_angels::NurseGate);
  Bind("ViewState", &mg_angels::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

bool mg_angels::Story() { return !progress::InReplay(plat_); }

Value& mg_angels::Record() { return progress::RecordInUse(plat_, kRecord); }

// Hands SavedState the test for a readable board and the start arrangement as the fallback.
Value& mg_angels::State() {
  return minigame::SavedState(
      plat_, kRecord, [](const Value& st) { return ab::Read(st, nullptr).has_value(); },
      [] { return ab::Write(ab::Initial()); }, kRoom, "loops");
}

// Returns a copy: a move changes nothing in the record until Store writes it back. An unreadable
// state counts as the start arrangement.
mg_angels::Board mg_angels::Arrangement() { return ab::Read(State(), nullptr).value_or(ab::Initial()); }

// Replaces `state` alone, so the skip mark beside it in the record survives.
void mg_angels::Store(const Board& b) { Record()["state"] = ab::Write(b); }

// A fresh copy each time: the start arrangement itself never changes.
void mg_angels::StartConditions() {
  Value& r = Record();
  r["skip"] = 0;
  r["state"] = ab::Write(ab::Initial());
}

// Looks are filed under the figure's own number, with no shift to 0. A number outside 1 to 28
// gives an empty string.
std::string mg_angels::Look(int figure) const {
  if (figure < 1 || figure > ab::kFigures) return {};
  return looks_[static_cast<std::size_t>(figure)];
}

// ---- the room ---------------------------------------------------------------------------------

void mg_angels::Init() {
  looks_ = {};
  if (auto* r = plat_.modules().Get<room>("room")) r->Define(kRoom);
  // The takes' rows (the flight into the bar, the effects, the room's gate),
  // then the win's parts here and in the room.
  steps_.Load(kPath);
  steps_.Hint(kRecord,
              {.type = "win", .room = std::string(kNurse), .zz = std::string(kRoom), .zz_gate = std::string(kNurseGate)});
  // CoverOpen hangs on the win's step, and the subscriber below shows the niche in the nurse's
  // room once that same step is done.
  steps_.On(kRecord, ctx::Again<mg_angels>(plat_, [](mg_angels& m) { m.CoverOpen(); }), true);
  if (Hubs* h = HubsOf(plat_))
    h->cmn.shell().AddSubscriber(
        kRecord,
        ctx::Again<mg_angels>(plat_,
                              [](mg_angels& m) {
                                if (m.steps_.Done(kRecord)) m.steps_.Show(kNiche);
                              }),
        kNurse);
  // The burnt newspaper's star once its fourth piece is in.
  steps_.On(
      kPiece,
      [pp = &plat_] {
        CmnHub* cmn = CmnOf(*pp);
        if (!cmn || !cmn->CheckMultiObject("newspaperpiece", 4)) return;
        if (pp->scene().Exists(kStar)) pp->scene().Set(kStar, plat::Prop::Alpha, 1);
      },
      false);
}

void mg_angels::Load() {
  // A replay starts afresh on each load, and so does a story record that has no arrangement yet.
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its effect on the record; the value it returns is not needed.
  State();
}

void mg_angels::PreOpen() {
  minigame::Enter(plat_, kEnv, Story(), kNurse, [this] { StartConditions(); }, kExit);
  // This minigame has no rules to read.
  plat_.scene().Set(kInfo, plat::Prop::Y, -400);
  // Drawn last, so that the figures show whatever arrangement Enter has left in the record.
  DrawScene();
}

void mg_angels::Open() {
  // A saved arrangement already won (a win cut short) wins at once, with no
  // measurement of its own.
  if (!minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), ab::CheckWin(Arrangement()))) return;
  CheckWin();
}

void mg_angels::PreClose() {
  // Undoes the shift to -400 that PreOpen made.
  plat_.scene().Set(kInfo, plat::Prop::Y, 0);
  minigame::Leave(plat_, kRecord, Story());
}

void mg_angels::Close() {}

// ---- drawing ----------------------------------------------------------------------------------

void mg_angels::SetLook(int figure, std::string_view sequence) {
  plat::Scene& s = plat_.scene();
  const std::string fig = Figure(figure);
  // Noted before the scene is checked, so Look answers even when the object or its clip is absent.
  looks_[static_cast<std::size_t>(figure)] = std::string(sequence);
  const plat::Object* o = s.Find(fig);
  if (!o) {
    s.Seam("no scene object " + fig);
    return;
  }
  const auto clip = o->clips.find(std::string(sequence));
  if (clip == o->clips.end()) {
    s.Seam("no clip " + std::string(sequence) + " on " + fig);
    return;
  }
  // A clip still running on the frame channel would overwrite the frame set next.
  plat_.anim().Stop(fig, Channel::Frame);
  s.Set(fig, plat::Prop::Frame, clip->second.first);
}

void mg_angels::PlayLook(int figure, std::string_view sequence) {
  looks_[static_cast<std::size_t>(figure)] = std::string(sequence);
  plat_.anim().PlayClip(Figure(figure), sequence);
}

// Places every figure from the record, with no movement. A figure on a shared place is drawn
// twice, which does no harm: both loops give that spot the same position, layer and scale. Loop
// 1's place 5 and loop 2's place 13 are both at 245, 280, layer 5, scale 0.84.
void mg_angels::DrawScene() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  const Board b = Arrangement();
  for (int l = 1; l <= ab::kLoops; ++l)
    for (int p = 1; p <= ab::kPlaces; ++p) {
      const ab::Entry& e = ab::At(b, l, p);
      const std::string fig = Figure(e.figure);
      SetLook(e.figure, ab::Resting(e.colour));
      // A turn still under way would go on moving and scaling the figure after it has been placed.
      an.Stop(fig, Channel::Pos);
      an.Stop(fig, Channel::Scale);
      s.Attach(fig, kFigs);
      s.SetPos(fig, SpotOf(l, p).x, SpotOf(l, p).y);
      s.Set(fig, plat::Prop::Z, ab::place_layer[Ix(p)]);
      s.SetScale(fig, ab::place_scale[Ix(p)], ab::place_scale[Ix(p)]);
    }
}

// Callers hang their unlocking or win check on `done`, so without the timer object it runs at
// once; otherwise the lock they took would stay.
void mg_angels::Wait(double seconds, StorySteps::Part done) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kTimer)) {
    s.Seam("no scene object " + std::string(kTimer));
    if (done) done();
    return;
  }
  // One timer for every wait: a new one replaces the one pending.
  s.TimerStart(kTimer, seconds, std::move(done));
}

// ---- hover ------------------------------------------------------------------------------------

void mg_angels::FocusBtn(const std::string& object, int inout) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(object)) {
    s.Seam("no scene object " + object);
    return;
  }
  // The fade starts from the present alpha and lasts in proportion to what is left. At alpha 0.25,
  // fading in takes 0.75 of kHover and fading out 0.25 of it, so a quick in and out causes no
  // jump.
  const double a = s.Get(object, plat::Prop::Alpha);
  const double to = inout != 0 ? 1 : 0;
  const double t = (inout != 0 ? 1 - a : a) * kHover;
  if (Hubs* h = HubsOf(plat_)) h->cmn.ShowCursor(inout != 0 ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  plat_.anim().Stop(object, Channel::Alpha);
  // Already at its goal: the value is set directly instead of starting a track of no length.
  if (t <= 0) {
    s.Set(object, plat::Prop::Alpha, to);
    return;
  }
  plat_.anim().Start(object, Channel::Alpha, {{0, 2, {a}}, {t, 2, {to}}});
}

// ---- the moves --------------------------------------------------------------------------------

void mg_angels::BtnClick(int loop) {
  Hubs* h = HubsOf(plat_);
  if (!h || loop < 1 || loop > ab::kLoops || h->cmn.IsEventDone(kRecord)) return;
  h->cmn.Lock(1);
  h->cmn.PlayAudio("snd", Sound("aud_move_angels"));
  steps_.PlayAnim(Button(loop), ctx::Again<mg_angels>(plat_, [](mg_angels& m) { m.CheckWin(); }));
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  // Still the arrangement before the turn. The drawing loop needs it to know which figure leaves
  // each place, so Rotate comes after the loop.
  Board b = Arrangement();
  // Each figure from its place to the next, the last to the first.
  for (int p = 1; p <= ab::kPlaces; ++p) {
    const int to = p == ab::kPlaces ? 1 : p + 1;
    const std::string fig = Figure(ab::At(b, loop, p).figure);
    const ab::Spot& a = SpotOf(loop, p);
    const ab::Spot& z = SpotOf(loop, to);
    // The layer changes at once while position and scale glide over kMove. From place 9 to 10 the
    // layer drops from 9 to 8 and the scale goes from 1 to 0.96.
    s.Set(fig, plat::Prop::Z, ab::place_layer[Ix(to)]);
    an.Start(fig, Channel::Pos, {{0, 0, {a.x, a.y}}, {kMove, 0, {z.x, z.y}}});
    const double sa = ab::place_scale[Ix(p)], sz = ab::place_scale[Ix(to)];
    an.Start(fig, Channel::Scale, {{0, 0, {sa, sa}}, {kMove, 0, {sz, sz}}});
  }
  // Also updates the other loop's shared places. Nothing more has to move on the screen, because
  // the figures on them belong to the turned loop as well.
  ab::Rotate(b, loop);
  Store(b);
}

// Two things follow the click separately: the statue's clip ends in CheckWin, and the timer starts
// the figures' looks. CheckWin reads the record, so it does not depend on the looks having played.
void mg_angels::StatueClick(int statue) {
  Hubs* h = HubsOf(plat_);
  if (!h || statue < 1 || statue > ab::kLoops || h->cmn.IsEventDone(kRecord)) return;
  h->cmn.Lock(1);
  h->cmn.PlayAudio("snd", Sound("aud_fire_angels"));
  Board b = Arrangement();
  const std::vector<ab::Change> changed = ab::Statue(b, statue);
  // The record holds the new colours from the click; the figures show them later.
  Store(b);
  steps_.PlayAnim(Statue(statue), ctx::Again<mg_angels>(plat_, [](mg_angels& m) { m.CheckWin(); }));
  // The list is captured by value because it is used after this method has returned.
  Wait(kStatueWait, ctx::Again<mg_angels>(plat_, [changed](mg_angels& m) { m.StatueClickEnd(changed); }));
}

void mg_angels::StatueClickEnd(const std::vector<ab::Change>& changed) {
  // All four figures play something: those that already had the statue's colour get their keeping
  // look.
  for (const ab::Change& c : changed) PlayLook(c.figure, c.sequence);
}

// ---- the win ----------------------------------------------------------------------------------

void mg_angels::CheckWin() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // Takes the lock itself because Open comes here without one. On a win it is not released here,
  // and Win goes on with it held.
  h->cmn.Lock(1);
  if (!ab::CheckWin(Arrangement())) {
    h->cmn.Lock(0);
    return;
  }
  Win();
}

// In a replay there is no cover to open, so the win is reported at once. In the story the win is
// reported only when the cover's clip has ended.
void mg_angels::Win() {
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  CmnHub& cmn = h->cmn;
  if (!Story()) {
    plat_.modules().Call("rm_extra", "MiniGameHide");
    plat_.modules().Call("int_dialog_secretroom", "StopTimer");
    WinEnd();
    return;
  }
  cmn.MiniGameHide();
  cmn.PlayAudio("snd", kWinSound);
  cmn.PlayAudio("snd", Sound("aud_opn_angels_safe"));
  if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
  cmn.EndTimePassing(kRoom);
  steps_.PlayAnim(kCover, ctx::Again<mg_angels>(plat_, [](mg_angels& m) { m.WinEnd(); }));
}

// Both ways through Win end here, with Story() telling minigame::Won which kind of play it was.
void mg_angels::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

// Sets the won state directly: controls gone, rewards clickable, cover on its open frame. It does
// not rely on the opening clip having played, so it also fits a room entered after the win.
void mg_angels::CoverOpen() {
  // Before the win this must do nothing, or the buttons and statues would be deleted while still
  // needed.
  if (!steps_.Done(kRecord)) return;
  for (std::string_view c : kControls) steps_.Delete(c);
  for (std::string_view r : kRewards) steps_.Input(r);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kCover)) {
    s.Seam("no scene object " + std::string(kCover));
    return;
  }
  // Stopped first, so that a running clip cannot replace the open frame.
  plat_.anim().Stop(kCover, Channel::Frame);
  s.Set(kCover, plat::Prop::Frame, kCoverOpen);
}

// ---- the rewards ------------------------------------------------------------------------------

void mg_angels::get_ornament2() { Take(kOrnament, kPiece); }
void mg_angels::get_newspaperpiece2() { Take(kPiece, kOrnament); }

void mg_angels::Take(std::string_view step, std::string_view other) {
  // A second click before the switch takes nothing more.
  if (!Story() || !steps_.Done(kRecord) || steps_.Done(step)) return;
  steps_.Take(step);
  // The first reward taken leaves the player here; the second one leads back to the nurse's room.
  if (steps_.Done(other))
    if (Hubs* h = HubsOf(plat_)) h->cmn.GotoRoom(kNurse);
}

void mg_angels::NurseGate() {
  // The gate stays until both rewards are taken, because with one left there is still a reason to
  // come back.
  if (steps_.Done(kOrnament) && steps_.Done(kPiece)) steps_.Delete(kNurseGate);
}

// ---- reset and skip ---------------------------------------------------------------------------

void mg_angels::Reset() {
  Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.IsEventDone(kRecord)) return;
  Board b = Arrangement();
  const std::vector<ab::Change> changed = ab::Recolour(b, ab::start_map);
  // Colours only: every figure keeps its place.
  if (changed.empty()) return;
  Store(b);
  for (const ab::Change& c : changed) PlayLook(c.figure, c.sequence);
  h->cmn.Lock(1);
  h->cmn.PlayAudio("snd", Sound("aud_fire_angels"));
  // Only the lock has to be released here; start_map is not the win pattern, so there is nothing
  // to check.
  Wait(kColoursWait, ctx::Again<mg_angels>(plat_, [](mg_angels& m) {
         if (Hubs* hh = HubsOf(m.plat_)) hh->cmn.Lock(0);
       }));
}

// Paints the win pattern over the figures where they stand, which is enough because a win depends
// on colours alone. The win then runs through CheckWin, as after a normal move.
void mg_angels::Skip() {
  Hubs* h = HubsOf(plat_);
  if (!h || !Story() || h->cmn.IsEventDone(kRecord)) return;
  h->cmn.Lock(1);
  h->cmn.PlayAudio("snd", Sound("aud_fire_angels"));
  // Marked before the win is reported, so the record already carries it when WinEnd runs.
  Record()["skip"] = 1;
  Board b = Arrangement();
  const std::vector<ab::Change> changed = ab::Recolour(b, ab::win_map);
  Store(b);
  for (const ab::Change& c : changed) PlayLook(c.figure, c.sequence);
  // Waits even if no figure changed, so that CheckWin still follows and the lock is dealt with.
  Wait(kColoursWait, ctx::Again<mg_angels>(plat_, [](mg_angels& m) { m.CheckWin(); }));
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_angels::ViewState() {
  std::vector<std::string> out;
  Hubs* h = HubsOf(plat_);
  if (!h) return out;
  const bool won = h->cmn.IsEventDone(kRecord);
  // A won replay has no rewards to report, so one line is enough.
  if (won && !Story()) {
    out.push_back("loops: won");
    return out;
  }
  if (won) {
    std::string line = "loops: won, the cover open:";
    line += std::string(" the ornament ") + (steps_.Done(kOrnament) ? "taken" : "to take");
    line += std::string(", the newspaper piece ") + (steps_.Done(kPiece) ? "taken" : "to take");
    out.push_back(line);
  } else {
    out.push_back("loops: not solved");
  }
  const Board b = Arrangement();
  auto pattern = [](const ab::Pattern& m) {
    std::string s;
    for (int c : m) s += c == ab::kCupid ? 'c' : 'i';
    return s;
  };
  for (int l = 1; l <= ab::kLoops; ++l) {
    std::string line = "loop " + N(l) + ", places 1 to 16:";
    std::string colours;
    for (int p = 1; p <= ab::kPlaces; ++p) {
      const ab::Entry& e = ab::At(b, l, p);
      // Figure number and colour letter together. The start's loop 1 begins "1i 14c 13c" and its
      // colours read "icccciiiicccciii".
      line += " " + N(e.figure) + (e.colour == ab::kCupid ? "c" : "i");
      colours += e.colour == ab::kCupid ? 'c' : 'i';
    }
    line += "; colours " + colours;
    out.push_back(line);
  }
  // The rules are added only while there is something to solve. The pattern at the end reads
  // "ciiiicccciiiiccc", in the same letters as the colours above, so the two can be compared
  // directly.
  if (!won)
    out.push_back(
        "c is a cupid, i an imp; loop 1's places 2, 5, 10 and 13 are loop 2's 2, 13, 10 and 5; a button turns its "
        "loop one place on (16 to 1); the cupid statue turns the figures on loop 1's places 6 to 9 into cupids, and the "
        "imp statue those on loop 2's places 6 to 9 into imps; both loops must read " +
        pattern(ab::win_map));
  return out;
}

}  // namespace game
