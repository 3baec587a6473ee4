// The poster jigsaw: the tearing, hover, drags, drops and turns, the win,
// the reset, the skip, the niche's things and the view.
#include "game/levels/level2/mg_onposter/mg_onposter.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/minigame.h"
#include "game/levels/room_context.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

using plat::Channel;
using plat::Value;
namespace pb = poster_board;

// Runs the poster puzzle from the first tearing to the taking of the things behind it. A drop,
// click, reset or skip reads the board, lets the poster_board functions change it, saves it and
// then animates the result; DrawScene can rebuild the picture from the saved board at need. Input
// is locked while pieces move by themselves, and CheckWin, where the chains that may solve the
// puzzle end, either gives input back or keeps it locked and goes on to the win. The tearing, the
// win check, the win's delay, the reset and the skip share one scene timer, so they are meant to
// follow one another, not overlap.
constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_mermaidsward_env";
constexpr std::string_view kMusic = "assets/levels/common/audio/aud_mg_mus_env";
constexpr std::string_view kCrash = "assets/levels/level2/mg_onposter/audio/aud_crash_picture";
constexpr std::string_view kSlide = "assets/levels/level2/mg_onposter/audio/aud_slide_picture";
constexpr std::string_view kHover = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kTake = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kClick = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kLockIn = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
constexpr std::string_view kTurn = "assets/levels/level2/mg_onmagicstone/audio/aud_xx_menter_stone";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr std::string_view kHole = "spr_mermaidsward_zz_ecoposter_poster_hole";
constexpr std::string_view kWardPoster = "spr_mermaidsward_zz_ecoposter_poster";
constexpr std::string_view kPageObj = "spr_onposter_magicpage6";
constexpr std::string_view kBearObj = "spr_onposter_bearfigurine";
constexpr std::string_view kStethObj = "spr_onposter_stetoscope";
// Must stay below the 0.5 s that DropPic waits before its win check, so that a piece has landed
// when the win begins.
constexpr double kGlide = 0.3;
// Length of the flight and also of the timer that ends it; the two have to agree, as DrawScene
// stops the animations when that timer fires.
constexpr double kFlyApart = 0.5;

std::string N(int n) { return std::to_string(n); }
// Rounds down before the conversion, so that a position left of or above the origin does not slide
// towards zero: 12.7 gives "12", -0.5 gives "-1".
std::string N(double d) { return std::to_string(static_cast<long long>(std::floor(d))); }

}  // namespace

mg_onposter::mg_onposter(plat::Platform& p) : RoomModule(p), steps_(p, std::string(kRoom)) {
  Bind("Reset", &mg_onposter::Reset);
  Bind("Skip", &mg_onposter::Skip);
  Bind("FocusPic", &mg_onposter::FocusPic);
  Bind("StartDrag", &mg_onposter::StartDrag);
  Bind("OnDrag", &mg_onposter::OnDrag);
  Bind("DropPic", &mg_onposter::DropPic);
  Bind("RotatePic", &mg_onposter::RotatePic);
  Bind("get_magicpage6", &mg_onposter::get_magicpage6);
  Bind("get_bearfigurine", &mg_onposter::get_bearfigurine);
  Bind("get_stetoscope", &mg_onposter::get_stetoscope);
  Bind("ViewState", &mg_onposter::ViewState);
}

// ---- the state --------------------------------------------------------------------------------

Value& mg_onposter::Record() { return progress::RecordInUse(plat_, kRecord); }

// False while a finished game is replayed from outside the story; the win and the tearing take a
// different path then.
bool mg_onposter::Story() { return !progress::InReplay(plat_); }

// Tells that the tearing has begun, not that it is over: AnimStartGame sets the event before the
// first piece moves.
bool mg_onposter::Torn() { return HubsOf(plat_)->cmn.IsEventDone(kTorn); }

// A failed read replaces the saved board at once, so the next call finds a readable one and the
// log line is not repeated. When the reader gives no reason, the new start goes unlogged. Because
// of this a mere look at the board can write to the record.
pb::State mg_onposter::Board() {
  std::string why;
  if (std::optional<pb::State> s = pb::Read(Record(), &why)) return *s;
  if (!why.empty()) plat_.trace().Log("[mg_onposter] the saved poster cannot be read (" + why + "); the puzzle starts over");
  const pb::State fresh = pb::StartConditions();
  Save(fresh);
  return fresh;
}

void mg_onposter::Save(const pb::State& s) { pb::Write(Record(), s); }

void mg_onposter::StartConditions() { Save(pb::StartConditions()); }

// ---- the room ---------------------------------------------------------------------------------

void mg_onposter::Init() {
  // Without the hubs nothing is subscribed at all, and the room stays without its win and ward
  // parts.
  Hubs* h = HubsOf(plat_);
  if (!h) return;
  // The things' rows (instant and minigame parts), then the ward's parts,
  // then the win's.
  steps_.Load(kPath);
  common& shell = h->cmn.shell();
  // The ward's views of what was taken go; the page takes the gate with it.
  const auto ward_delete = [this, &shell](std::string_view step, std::vector<std::string> objects) {
    // The callbacks outlive this call, so the step's name and the list of objects are copied into
    // them; the shell is needed only while subscribing and is held by reference.
    const std::string st(step);
    shell.AddSubscriber(
        step,
        ctx::Again<mg_onposter>(plat_, [st, objects](mg_onposter& m) {
          if (!HubsOf(m.plat_)->cmn.IsEventDone(st)) return;
          for (const std::string& o : objects) m.plat_.scene().Delete(o);
        }),
        kWard);
  };
  ward_delete(kPage, {std::string(kGate), "spr_mermaidsward_mg_onposter_magicpage6"});
  ward_delete(kBear, {"spr_mermaidsward_mg_onposter_bearfigurine"});
  ward_delete(kSteth, {"spr_mermaidsward_mg_onposter_stetoscope"});
  // One win step, two rooms: here it opens the niche, in the ward it straightens the poster. Each
  // part is subscribed for the room whose objects it touches.
  shell.AddSubscriber(kRecord, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.win_onposter_mg(); }), kRoom);
  shell.AddSubscriber(kRecord, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.win_onposter_ward(); }), kWard);
}

void mg_onposter::Load() {
  // A replay begins from the start positions whatever is saved. In the story they are written only
  // when the record holds no state yet.
  if (!Story() || !Record().contains("state")) {
    StartConditions();
    return;
  }
  // Called for its side effect: a state that is there but cannot be read is replaced now, before
  // the room is drawn.
  Board();
}

void mg_onposter::PreOpen() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  // Every replay shows the whole poster and its tearing.
  minigame::Enter(plat_, kEnv, Story(), kWard, [this] {
    StartConditions();
    Value& torn = progress::RecordInUse(plat_, kTorn);
    torn["done"] = 0;
    torn["start"] = 0;
  }, kExit);
  // Has to come after Enter, whose callback may have put the board and the tearing back; drawn
  // earlier, the scene would show the old pieces.
  DrawScene();
  // This lock is held through the whole tearing and released at the end of AnimStartGame.
  if (!Torn()) cmn->Lock(1);
}

void mg_onposter::Open() {
  CmnHub* cmn = ctx::Cmn(plat_);
  if (!cmn) return;
  // The first opening tears the poster, and the minigame's buttons appear only after that. Later
  // openings go straight to Show.
  if (!Torn()) {
    cmn->PlayAudio("mus", kMusic, 1);
    AnimStartGame();
    return;
  }
  // Drops and turns save the board before their win check runs, so a board can be found solved
  // here without the win having followed; CheckWin then picks it up.
  if (minigame::Show(plat_, kMusic, kRecord, kRoom, Story(), pb::CheckWin(Board()))) CheckWin();
}

void mg_onposter::PreClose() { minigame::Leave(plat_, kRecord, Story()); }

// ---- tearing and drawing ----------------------------------------------------------------------

void mg_onposter::AnimStartGame() {
  // Marked before the animation, so leaving the room halfway does not tear the poster again: the
  // next opening draws the pieces from the board, which holds the start positions already.
  HubsOf(plat_)->cmn.SetEventDone(kTorn);
  // The whole poster stands for one second, then the pieces fly for half a second. The second wait
  // reuses the timer from inside its own callback.
  plat_.scene().TimerStart(kTimer, 1, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) {
                             for (int i = 1; i <= pb::kPieces; ++i) {
                               m.Glide(i, pb::Centre(i), pb::Start(i), kFlyApart);
                               // Pieces count from 1 and the table from 0, hence i - 1.
                               m.Turn(i, 0, pb::Angle(pb::start_state[static_cast<std::size_t>(i - 1)]), kFlyApart);
                             }
                             HubsOf(m.plat_)->cmn.PlayAudio("snd", kCrash);
                             m.plat_.scene().TimerStart(kTimer, kFlyApart, ctx::Again<mg_onposter>(m.plat_, [](mg_onposter& n) {
                                                          CmnHub& cmn = HubsOf(n.plat_)->cmn;
                                                          if (n.Story()) {
                                                            cmn.MiniGameShow();
                                                            cmn.StartTimePassing(kRoom);
                                                          } else {
                                                            n.plat_.modules().Call("rm_extra", "MiniGameShow");
                                                          }
                                                          cmn.Lock(0);
                                                          // PreOpen drew the poster whole, with every piece's
                                                          // input off. This second drawing, now with Torn()
                                                          // true, is what makes the pieces draggable, and it
                                                          // sets them exactly on their saved positions.
                                                          n.DrawScene();
                                                        }));
                           }));
}

// Piece and highlight are separate objects that must share a position; moving one alone leaves the
// hover glow lying elsewhere.
void mg_onposter::Place(int num, plat::Point at) {
  plat::Scene& s = plat_.scene();
  s.SetPos(Piece(num), at.x, at.y);
  s.SetPos(Focus(num), at.x, at.y);
}

void mg_onposter::DrawScene() {
  plat::Scene& s = plat_.scene();
  plat::Animator& an = plat_.anim();
  if (!s.Exists(kGame)) return;  // won: the puzzle is gone
  const bool torn = Torn();
  // Before the tearing the board is read but not shown: every piece lies on its own centre,
  // upright and without input.
  const pb::State b = Board();
  for (int i = 1; i <= pb::kPieces; ++i) {
    const std::string p = Piece(i), f = Focus(i);
    // A glide or turn still running would write over the position and angle set below.
    an.Stop(p, Channel::Pos);
    an.Stop(p, Channel::Angle);
    an.Stop(f, Channel::Pos);
    an.Stop(f, Channel::Angle);
    const pb::Look l = torn ? pb::Draw(b, i) : pb::Look{pb::Centre(i), 0, false};
    s.Attach(p, l.locked_in ? kRight : kParts);
    Place(i, l.at);
    s.Set(p, plat::Prop::Angle, l.angle);
    s.Set(f, plat::Prop::Angle, l.angle);
    // A piece that is right takes no more input, so it can be neither dragged off nor turned
    // again.
    s.SetInput(p, torn && !l.locked_in);
  }
}

// ---- hover, drags, drops and turns ------------------------------------------------------------

void mg_onposter::FocusPic(int num, int inout) {
  // The number comes from scene data; anything outside 1 to kPieces would name a missing object or
  // index past the tables.
  if (num < 1 || num > pb::kPieces) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  const std::string f = Focus(num);
  const double a = plat_.scene().Get(f, plat::Prop::Alpha);
  double t = 0;
  if (inout != 0) {
    cmn.ShowCursor("CURSOR_GET");
    // The fade starts at the present alpha and keeps one speed: from 0 it takes 0.3 s, from 0.5 it
    // takes 0.15 s. The sound plays only above 0.2 s, that is below an alpha of one third, so a
    // pointer trembling on the edge does not repeat it.
    t = (1 - a) * 0.3;
    if (t > 0.2) cmn.PlayAudio("snd", kHover);
  } else {
    cmn.ShowCursor("CURSOR_DEFAULT");
    t = a * 0.3;
  }
  plat_.anim().Stop(f, Channel::Alpha);
  plat_.anim().Start(f, Channel::Alpha, {{0, 0, {a}}, {t, 2, {inout != 0 ? 1.0 : 0.0}}});
}

void mg_onposter::StartDrag(int num) {
  if (num < 1 || num > pb::kPieces) return;
  HubsOf(plat_)->cmn.PlayAudio("snd", kTake);
  // Lifts the piece to the flying layer; DropPic brings it back to the parts.
  plat_.scene().Attach(Piece(num), kFly, true);
}

void mg_onposter::OnDrag(int num) {
  if (num < 1 || num > pb::kPieces) return;
  const plat::Point p = plat_.scene().FromField(kGame, plat_.input().Pointer());
  // Only the highlight is moved here, to whole units: 100.9 becomes 100.
  plat_.scene().SetPos(Focus(num), std::floor(p.x), std::floor(p.y));
}

plat::Point mg_onposter::DropPoint() {
  plat::Point p = plat_.scene().FromField(kGame, plat_.input().Pointer());
  const plat::Device& d = plat_.device();
  p.y -= pb::DropLift(d.platform, d.tablet);
  return p;
}

void mg_onposter::Glide(int num, plat::Point from, plat::Point to, double seconds, std::function<void()> done) {
  plat::Animator& an = plat_.anim();
  // Both objects run the same keys, but `done` hangs on the piece alone, so it runs once per
  // glide.
  an.Start(Focus(num), Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}});
  an.Start(Piece(num), Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}}, std::move(done));
}

void mg_onposter::Turn(int num, double from, double to, double seconds, std::function<void()> done) {
  plat::Animator& an = plat_.anim();
  an.Start(Focus(num), Channel::Angle, {{0, 0, {from}}, {seconds, 0, {to}}});
  an.Start(Piece(num), Channel::Angle, {{0, 0, {from}}, {seconds, 0, {to}}}, std::move(done));
}

void mg_onposter::DropPic(int num) {
  if (num < 1 || num > pb::kPieces) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  plat::Scene& s = plat_.scene();
  const std::string p = Piece(num);
  s.Attach(p, kParts, true);
  const plat::Point at = DropPoint();
  pb::State b = Board();
  const pb::Drop d = pb::DropPic(b, num, at);
  // Saved before any movement: from here on the animations only show what is already decided, and
  // an interrupted one loses nothing.
  Save(b);
  // Read from the changed board; zero steps means the piece needs no more turning.
  const bool upright = b.steps[static_cast<std::size_t>(num - 1)] == 0;
  const auto unlock_click = [](mg_onposter& m) {
    CmnHub& c = HubsOf(m.plat_)->cmn;
    c.PlayAudio("snd", kClick);
    c.Lock(0);
  };
  switch (d.kind) {
    case pb::DropKind::kOwnSwap:
    case pb::DropKind::kOtherSwap: {
      const bool own = d.kind == pb::DropKind::kOwnSwap;
      // The highlight of the pushed piece jumps to its new place at once, and only the piece
      // itself is seen gliding there.
      s.SetPos(Focus(d.pushed), d.old_pos.x, d.old_pos.y);
      cmn.Lock(1);
      plat_.anim().Start(Piece(d.pushed), Channel::Pos,
                         {{0, 0, {d.pushed_from.x, d.pushed_from.y}}, {kGlide, 0, {d.old_pos.x, d.old_pos.y}}},
                         ctx::Again<mg_onposter>(plat_, [own, upright, unlock_click](mg_onposter& m) {
                           // Input returns when the pushed piece lands, except when the dropped
                           // one is upright on its own place. The lock then stays for CheckWin to
                           // settle, so DropPic of the board must report `locked_in` for just
                           // these drops, or input would stay locked.
                           if (!own || !upright) unlock_click(m);
                         }));
      Glide(num, at, d.to, kGlide);
      break;
    }
    case pb::DropKind::kOwnEmpty:
      cmn.Lock(1);
      Glide(num, at, d.to, kGlide, ctx::Again<mg_onposter>(plat_, [upright, unlock_click](mg_onposter& m) {
              if (!upright) unlock_click(m);
            }));
      break;
    case pb::DropKind::kOtherEmpty:
      cmn.Lock(1);
      Glide(num, at, d.to, kGlide, ctx::Again<mg_onposter>(plat_, unlock_click));
      break;
    case pb::DropKind::kOtherLocked:
    case pb::DropKind::kFree:
      // Nothing glides in these two cases, so no lock is needed: the piece is set down at once
      // where the board says.
      cmn.PlayAudio("snd", kClick);
      Place(num, d.to);
      break;
  }
  if (d.locked_in) {
    cmn.PlayAudio("snd", kLockIn);
    s.SetInput(p, false);
    s.Attach(p, kRight, true);
    // Half a second outlasts the 0.3 s glide. If the puzzle is not solved yet, this check is also
    // what unlocks the input.
    s.TimerStart(kTimer, 0.5, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.CheckWin(); }));
  }
}

void mg_onposter::RotatePic(int num) {
  if (num < 1 || num > pb::kPieces) return;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  cmn.PlayAudio("snd", kTurn);
  plat_.scene().Attach(Piece(num), kFly, true);
  pb::State b = Board();
  const pb::Turn t = pb::RotatePic(b, num);
  Save(b);
  // The callback reads the board anew instead of keeping a copy. It ends in CheckWin even when the
  // piece is not right, since that call releases the lock taken above.
  Turn(num, t.from_ang, t.to_ang, kGlide, ctx::Again<mg_onposter>(plat_, [num](mg_onposter& m) {
         plat::Scene& s = m.plat_.scene();
         if (pb::LockedIn(m.Board(), num)) {
           HubsOf(m.plat_)->cmn.PlayAudio("snd", kLockIn);
           s.Attach(Piece(num), kRight, true);
           s.SetInput(Piece(num), false);
         } else {
           s.Attach(Piece(num), kParts, true);
         }
         m.CheckWin();
       }));
}

// ---- the win ----------------------------------------------------------------------------------

void mg_onposter::CheckWin() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // An unsolved board means unlocking, and callers rely on it: RotatePic, Skip and a drop that
  // locks in have no unlock of their own.
  if (!pb::CheckWin(Board())) {
    cmn.Lock(0);
    return;
  }
  cmn.Lock(1);
  if (Story()) {
    cmn.PlayAudio("snd", kWinSound);
    plat_.scene().TimerStart(kTimer, 1, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.Win(); }));
    return;
  }
  // A replay has no fade and no win sound here: the extras' buttons and timer stop at once, and
  // WinEnd follows a second later.
  plat_.modules().Call("rm_extra", "MiniGameHide");
  plat_.modules().Call("int_dialog_secretroom", "StopTimer");
  plat_.scene().TimerStart(kTimer, 1, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.WinEnd(); }));
}

void mg_onposter::Win() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Story only. The buttons go and the time count ends before the fade, so neither a reset nor the
  // half second of fading gets into the game.
  cmn.MiniGameHide();
  if (common_impl* core = ctx::Core(plat_)) core->PauseAchiev(1);
  cmn.EndTimePassing(kRoom);
  cmn.PlayAudio("snd", kSlide);
  plat_.anim().Start(kGame, Channel::Alpha, {{0, 0, {1}}, {0.5, 0, {0}}},
                     ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) { m.WinEnd(); }));
}

void mg_onposter::WinEnd() { minigame::Won(plat_, kRecord, Story()); }

void mg_onposter::win_onposter_mg() {
  // Both conditions are needed: with the event done but an unsolved board in the record, the
  // puzzle stays. It may run more than once, as the deletion checks that the puzzle is still
  // there.
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord) || !pb::CheckWin(Board())) return;
  plat::Scene& s = plat_.scene();
  s.SetInput(kNiche, true);
  if (s.Exists(kGame)) s.Delete(kGame);
}

void mg_onposter::win_onposter_ward() {
  plat::Scene& s = plat_.scene();
  // A load in the game queues this step for the ward, and the win once
  // more: the second finds the hole gone.
  if (!HubsOf(plat_)->cmn.IsEventDone(kRecord) || !s.Exists(kHole)) return;
  s.Delete(kHole);
  s.Set(kWardPoster, plat::Prop::Y, 130);
  s.Set(kWardPoster, plat::Prop::Angle, -0.035);
}

// ---- the niche's things -----------------------------------------------------------------------

void mg_onposter::get_bearfigurine() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // A second click, or one before the win, does nothing.
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(kBear)) return;
  steps_.Take(kBear);
}

void mg_onposter::get_stetoscope() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(kSteth)) return;
  steps_.Take(kSteth);
}

void mg_onposter::TakeAlong(std::string_view step) {
  // Skips what the player took by hand: with the bear already taken, the page brings only the
  // stethoscope.
  if (!HubsOf(plat_)->cmn.IsEventDone(step)) steps_.Take(step, false);
}

void mg_onposter::get_magicpage6() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  if (!cmn.IsEventDone(kRecord) || cmn.IsEventDone(kPage)) return;
  // Taking the page also removes the ward's gate to this room, so the other two things must be
  // taken before leaving.
  steps_.Take(kPage);
  TakeAlong(kBear);
  TakeAlong(kSteth);
  cmn.GotoRoom(kWard);
}

// ---- reset and skip ---------------------------------------------------------------------------

void mg_onposter::Reset() {
  pb::State b = Board();
  const std::optional<pb::Sweep> w = pb::Reset(b);
  // Nothing to put back: no lock, no save, no sound.
  if (!w) return;
  // Only the pieces are animated; DrawScene moves the highlights when the timer fires, after the
  // same 0.5 s.
  for (const pb::Move& m : w->moved)
    plat_.anim().Start(Piece(m.piece), Channel::Pos, {{0, 0, {m.from.x, m.from.y}}, {0.5, 0, {m.to.x, m.to.y}}});
  for (const pb::Rotation& r : w->turned)
    plat_.anim().Start(Piece(r.piece), Channel::Angle, {{0, 0, {r.from_ang}}, {0.5, 0, {r.to_ang}}});
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  Save(b);
  plat_.scene().TimerStart(kTimer, 0.5, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) {
                             CmnHub& c = HubsOf(m.plat_)->cmn;
                             c.Lock(0);
                             m.DrawScene();
                             c.PlayAudio("snd", kClick);
                           }));
}

void mg_onposter::Skip() {
  CmnHub& cmn = HubsOf(plat_)->cmn;
  cmn.Lock(1);
  pb::State b = Board();
  const pb::Sweep w = pb::Skip(b);
  Save(b);
  // Glide and Turn carry the highlights along, as no redrawing follows here. CheckWin then judges
  // the saved board just as after a drop.
  for (const pb::Move& m : w.moved) Glide(m.piece, m.from, m.to, 0.5);
  for (const pb::Rotation& r : w.turned) Turn(r.piece, r.from_ang, r.to_ang, 0.5);
  plat_.scene().TimerStart(kTimer, 0.5, ctx::Again<mg_onposter>(plat_, [](mg_onposter& m) {
                             m.CheckWin();
                             HubsOf(m.plat_)->cmn.PlayAudio("snd", kClick);
                           }));
}

// ---- the view ---------------------------------------------------------------------------------

std::vector<std::string> mg_onposter::ViewState() {
  std::vector<std::string> out;
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // Three stages are told apart: won, still whole, and torn. The pieces are listed only in the
  // last.
  if (cmn.IsEventDone(kRecord)) {
    if (!Story()) {
      out.push_back("poster: won");
      return out;
    }
    std::string line = "poster: the niche open";
    for (auto [step, what] : {std::pair{kPage, "page 6"}, std::pair{kBear, "the bear figurine"},
                              std::pair{kSteth, "the stethoscope"}})
      line += std::string(", ") + what + (cmn.IsEventDone(step) ? " taken" : " to take");
    out.push_back(line);
    return out;
  }
  if (!Torn()) {
    out.push_back("poster: whole");
    return out;
  }
  const pb::State b = Board();
  int right = 0;
  for (int i = 1; i <= pb::kPieces; ++i) right += pb::LockedIn(b, i) ? 1 : 0;
  out.push_back("poster: torn, " + N(right) + " of 22 pieces right");
  for (int i = 1; i <= pb::kPieces; ++i) {
    const pb::Look l = pb::Draw(b, i);
    const int place = pb::PlaceOf(b, i);
    const int turned = b.steps[static_cast<std::size_t>(i - 1)];
    std::string line = "piece " + N(i) + " at (" + N(l.at.x) + ", " + N(l.at.y) + ") turned " + N(turned) +
                       (turned == 1 ? " eighth" : " eighths");
    // Place 0 means loose. Piece 5 on place 5 but still turned by 2 eighths reads "on its place",
    // and "right" only once it is locked in; on place 7 it reads "on place 7".
    line += place == i ? (l.locked_in ? ", right" : ", on its place") : place ? ", on place " + N(place) : ", loose";
    out.push_back(line);
  }
  std::string places = "places 1 to 22 at";
  for (int i = 1; i <= pb::kPieces; ++i) {
    const plat::Point c = pb::Centre(i);
    places += (i == 1 ? " (" : ", (") + N(c.x) + ", " + N(c.y) + ")";
  }
  out.push_back(places);
  out.push_back("drag a piece onto its place; a click turns it an eighth on");
  return out;
}

}  // namespace game
