// The burnt newspaper's view and its jigsaw (see inventory4_newspaper.h).
#include "game/levels/level4/inventory4_newspaper.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/compound_views.h"
#include "game/levels/common/port.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/common/touch_lift.h"
#include "game/levels/level4/inventory4.h"
#include "game/levels/room_context.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace nb = newspaper;

constexpr std::string_view kPiecesStep = "use_newspaperpiece";
constexpr std::string_view kTapeStep = "use_tape";
constexpr std::string_view kName = "get_dogname";
constexpr std::string_view kPiecesItem = "inv_newspaperpiece";
constexpr std::string_view kTapeItem = "inv_tape";
constexpr std::string_view kPiecesPlace = "obj_complex_burntnewspaper_use_newspaperpiece";
constexpr std::string_view kTapePlace = "obj_complex_burntnewspaper_use_tape";
constexpr std::string_view kStar = "inv_burntnewspaper_star_light";
constexpr std::string_view kCaseStar = "inv_brokendogcase_star_light";

constexpr std::string_view kLaid = "obj_complex_burntnewspaper_pieces";
constexpr std::string_view kTapeRoll = "spr_complex_burntnewspaper_tape";
constexpr std::string_view kTapeOpen = "anm_complex_burntnewspaper_tape_open";
constexpr std::string_view kTapeTorn = "anm_complex_burntnewspaper_tape_torn";
constexpr std::string_view kStrips = "obj_complex_burntnewspaper_tape_crop";
constexpr std::string_view kGameLayer = "obj_complex_burntnewspaper_game";
constexpr std::string_view kBoardLayer = "obj_complex_burntnewspaper_puzlle_on";
constexpr std::string_view kFlyLayer = "obj_complex_burntnewspaper_fly";
constexpr std::string_view kPool = "obj_complex_burntnewspaper_puzlles_pull";
constexpr std::string_view kTimer = "tmr_complex_burntnewspaper_timer";
constexpr std::string_view kDogName = "obj_complex_burntnewspaper_dogname";
constexpr std::string_view kDogNameSpark = "gfx_complex_burntnewspaper_dogname";

constexpr std::string_view kPaperSound = "assets/levels/level2/rm_corridor/audio/aud_xx_clk_paper2";
constexpr std::string_view kTapeSound = "assets/levels/level4/inv_complex/inv_burntnewspaper/audio/aud_clk_tape";
constexpr std::string_view kStickSound = "assets/levels/level3/mg_darkroom/audio/aud_snowball1";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kDropSound = "assets/levels/level1/rm_doctorstudy/audio/aud_use_small_paper";
constexpr std::string_view kFocusSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";

// The frame at which the tape animation counts as fully open; BothInLook and Reset jump straight
// to it instead of playing the animation.
constexpr double kTapeOpenEnd = 300;
// Used both for the fade in Fixed and for the timers started beside it, so the next step begins
// just as the glow is full.
constexpr double kGlow = 0.3;
constexpr double kFocusTime = 0.3;
// A shorter fade than this plays no hover sound, so a pointer that slips off a piece and straight
// back stays silent.
constexpr double kFocusSoundAfter = 0.13;
// The slide of misplaced pieces in Skip. It equals two kSkipFade stretches (0.25 + 0.25), so
// slides and fades end together and the glows can start at once.
constexpr double kSlide = 0.5;
constexpr double kSkipFade = 0.25;

// Two overlays per piece: this one marks a piece lying in its own slot, the one below is the hover
// light.
std::string Glow(int n) { return NewspaperView::Piece(n) + "_win"; }
std::string Focus(int n) { return NewspaperView::Piece(n) + "_focus"; }

}  // namespace

NewspaperView::NewspaperView(inventory4& m, plat::Platform& p, CompoundViews& views)
    : Inventory4Group(m, p, views),
      BoardView(p, kTimer),
      record_(p, kRecord, nb::Read, nb::Write, nb::StartConditions(), inventory4::kName, "newspaper jigsaw") {
  Op("opn_burntnewspaper", [this] { opn_burntnewspaper(); });
  Op("use_newspaperpiece", [this] { use_newspaperpiece(); });
  Op("use_tape", [this] { use_tape(); });
  Op("get_dogname", [this] { get_dogname(); });
  // The jigsaw's operations are bound as "complex_burntnewspaper.<op>", while the story steps
  // above go by their bare names.
  const std::string table = "complex_" + std::string(kItem) + ".";
  OpInt2(table + "FocusPuzzle", [this](int n, int inout) { FocusPuzzle(n, inout); });
  OpInt(table + "ChoosePuzzle", [this](int n) { ChoosePuzzle(n); });
  OpInt(table + "DropPuzzle", [this](int n) { DropPuzzle(n); });
  Op(table + "Reset", [this] { Reset(); });
  Op(table + "Skip", [this] { Skip(); });
}

// ---- subscribers ---------------------------------------------------------------------

void NewspaperView::Init() {
  chosen_ = 0;
  StorySteps& st = Steps(kItem);
  // One subscriber under the step and under its part: the load's and the live run's.
  auto both = [&st](std::string_view step, std::string_view part, StorySteps::Part fn, bool view) {
    // The first subscription gets a copy, because the second one moves fn away; the order of these
    // two lines matters.
    st.On(step, fn, view);
    st.On(std::string(step) + std::string(part), std::move(fn), view);
  };
  // The light stays on while the other part is still to come in.
  both(kPiecesStep, "_inv", Later([](NewspaperView& me) {
         // The test is whether the tape was ever taken, not whether it was used, so with the tape
         // already in the view the star also stays lit for the jigsaw.
         if (!me.Steps(kItem).Done("get_tape")) me.Light(kStar, 0);
       }), false);
  both(kTapeStep, "_inv", Later([](NewspaperView& me) {
         CmnHub* cmn = CmnOf(me.plat_);
         if (cmn && !cmn->CheckMultiObject("newspaperpiece", 4)) me.Light(kStar, 0);
       }), false);
  both(kPiecesStep, "_end", Later([](NewspaperView& me) {
         StorySteps& v = me.Steps(kItem);
         // Whichever part comes in second finds the other step done and sets up the jigsaw look;
         // the first only shows itself. The tape's subscriber mirrors this.
         if (v.Done(kTapeStep)) {
           me.BothInLook();
           return;
         }
         v.Show(kTapePlace, true);
         v.Show(kLaid);
       }), true);
  both(kTapeStep, "_end", Later([](NewspaperView& me) {
         StorySteps& v = me.Steps(kItem);
         v.Show(kTapeRoll);
         if (v.Done(kPiecesStep)) me.BothInLook();
       }), true);
  // The newspaper leaves the bar as the name comes out; the dog case can take it.
  st.On(kName, Later([](NewspaperView& me) {
          if (interface* ui = ctx::Ui(me.plat_)) ui->InventoryItemRemove(CompoundViews::Item(kItem));
          me.Light(kCaseStar, 1);
        }), false);
  // The look of the won page hangs on the record itself, so Win only has to set the record and
  // does not draw anything.
  st.On(kRecord, Later([](NewspaperView& me) { me.WinLook(); }), true);
}

// Swaps the loosely laid pieces for the live game layer and shows the tape at its last frame, the
// state that the live opening animation ends in.
void NewspaperView::BothInLook() {
  StorySteps& v = Steps(kItem);
  v.Delete(kLaid);
  v.Input(kGameLayer);
  v.Show(kStrips);
  v.Show(kTapeOpen);
  if (plat_.scene().Exists(kTapeOpen)) plat_.scene().Set(kTapeOpen, plat::Prop::Frame, kTapeOpenEnd);
}

void NewspaperView::Light(std::string_view star, double a) {
  if (plat_.scene().Exists(star)) plat_.scene().Set(star, plat::Prop::Alpha, a);
}

// The gate for choosing, Reset, Skip and showing the minigame. It turns false as soon as the
// record is done, even while the dog's name still waits to be taken.
bool NewspaperView::Playable() const {
  const StorySteps& v = Steps(kItem);
  return v.Done(kPiecesStep) && v.Done(kTapeStep) && !v.Done(kRecord);
}

// ---- the two steps and the take ------------------------------------------------------

void NewspaperView::use_newspaperpiece() {
  StorySteps& v = Steps(kItem);
  CmnHub& cmn = HubsOf(plat_)->cmn;
  // All four pieces must be collected; with three, a drop on the right place still counts as a
  // wrong use.
  if (v.Done(kPiecesStep) || !views_.DropsOn(kPiecesItem, kPiecesPlace) || !cmn.CheckMultiObject("newspaperpiece", 4)) {
    cmn.WrongApply();
    return;
  }
  // Read before the step runs, since it picks both the sound and the animation: with the tape in,
  // the pieces go straight under the opening tape, otherwise they just fade in.
  const bool taped = v.Done(kTapeStep);
  v.RunUse(kPiecesStep, taped ? kTapeSound : kPaperSound,
           [this, taped](Part done) {
             StorySteps& s = Steps(kItem);
             if (taped) {
               s.Show(kStrips);
               s.PlayAnim(kTapeOpen, std::move(done));
               return;
             }
             Fade(kLaid, 0, 1, 0.3, std::move(done));
           },
           Later([](NewspaperView& me) {
             // The minigame's controls appear only after the use has ended, and only if this was
             // the second part. use_tape does the same from its side.
             if (me.Steps(kItem).Done(kTapeStep)) HubsOf(me.plat_)->cmn.MiniGameShow(kGame);
           }));
}

void NewspaperView::use_tape() {
  StorySteps& v = Steps(kItem);
  if (v.Done(kTapeStep) || !views_.DropsOn(kTapeItem, kTapePlace)) {
    HubsOf(plat_)->cmn.WrongApply();
    return;
  }
  v.RunUse(kTapeStep, kStickSound,
           [this](Part done) {
             // Without the pieces there is nothing to open the tape over, so the roll's fade alone
             // completes the use.
             if (!Steps(kItem).Done(kPiecesStep)) {
               Fade(kTapeRoll, 0, 1, 0.3, std::move(done));
               return;
             }
             Fade(kTapeRoll, 0, 1, 0.3);
             // The laid pieces stay full for 0.3 while the roll fades in, then vanish by 0.6; only
             // then does the tape open. `done` goes on to that last animation, so the step does
             // not end before the tape is open.
             Keys(kLaid, {{0, 1}, {0.3, 1}, {0.6, 0}}, Later([done](NewspaperView& me) {
                    StorySteps& s = me.Steps(kItem);
                    s.Sound(kTapeSound);
                    s.Show(kStrips);
                    s.PlayAnim(kTapeOpen, done);
                  }));
           },
           Later([](NewspaperView& me) {
             if (me.Steps(kItem).Done(kPiecesStep)) HubsOf(me.plat_)->cmn.MiniGameShow(kGame);
           }));
}

void NewspaperView::get_dogname() {
  StorySteps& v = Steps(kItem);
  // Nothing to take before the win, and a second click after the take does nothing.
  if (!v.Done(kRecord) || v.Done(kName)) return;
  Alpha(kDogName, 1);
  TakeProduct(kItem, kName);
}

// Leaves the view in one of three ways: a won page hands over the name if it was not clicked, a
// running jigsaw hides its minigame, and otherwise only the dragged piece is forgotten. Returns
// false for another view's name, so the caller can tell it was not handled here.
bool NewspaperView::Close(std::string_view x) {
  if (x != kItem) return false;
  chosen_ = 0;
  StorySteps& v = Steps(kItem);
  if (v.Done(kRecord) && !v.Done(kName)) {
    Alpha(kDogName, 1);
    Grant(kItem, kName);
    v.Sound(StorySteps::kGetSound);
  } else if (Playable()) {
    // The skip charge waits in the record for the next opening.
    HubsOf(plat_)->cmn.MiniGameHide(kGame);
  }
  return true;
}

// ---- opening and drawing -------------------------------------------------------------

void NewspaperView::opn_burntnewspaper() {
  common_impl* core = ctx::Core(plat_);
  interface* ui = ctx::Ui(plat_);
  if (!core || !ui) return;
  // A press while a view is shown only closes it.
  if (ui->GetCurrentComplexInv().empty()) {
    // A drag cut off by an earlier close must not block ChoosePuzzle, which refuses while chosen_
    // is set.
    chosen_ = 0;
    record_.Load();
    // Drawn after the load and before the view is shown, so the pieces already lie where the
    // record has them.
    DrawScene();
    if (Playable()) {
      HubsOf(plat_)->cmn.MiniGameShow(kGame);
      // Finishes a board that was stored complete but whose win was not yet recorded, for example
      // when the view was closed during the final fades. On any other board it only unlocks the
      // view.
      CheckWin();
    }
  }
  core->ShowComplexItem(kItem);
}

void NewspaperView::PutInTray(int n, int t) {
  plat::Scene& s = plat_.scene();
  const std::string piece = Piece(n);
  // Both objects are needed; the log line names the piece if that is missing, otherwise the slot.
  if (!s.Exists(piece) || !s.Exists(TraySlot(t))) {
    s.Seam("no scene object " + (s.Exists(piece) ? TraySlot(t) : piece));
    return;
  }
  // A flight still running would go on moving the piece after it has been placed, so it is stopped
  // before the new position is set.
  plat_.anim().Stop(piece, plat::Channel::Pos);
  s.Attach(piece, TraySlot(t));
  // The origin here is the slot's own, since the piece has just been attached to it.
  s.SetPos(piece, 0, 0);
  s.SetInput(piece, true);
}

void NewspaperView::PutOnBoard(int n, int slot) {
  plat::Scene& s = plat_.scene();
  const std::string piece = Piece(n);
  if (!s.Exists(piece) || !s.Exists(kBoardLayer)) {
    s.Seam("no scene object " + (s.Exists(piece) ? std::string(kBoardLayer) : piece));
    return;
  }
  plat_.anim().Stop(piece, plat::Channel::Pos);
  s.Attach(piece, kBoardLayer);
  const nb::Point c = nb::Centre(slot);
  s.SetPos(piece, c.x, c.y);
  // A piece in its own slot takes no more input: piece 5 in slot 5 is fixed, while piece 5 in slot
  // 8 can still be picked up.
  s.SetInput(piece, slot != n);
}

// Rebuilds every piece from the stored board alone, whatever the scene showed before, so it also
// serves to put right a scene that drifted from the record.
void NewspaperView::DrawScene() {
  plat::Scene& s = plat_.scene();
  const nb::Board b = Board();
  for (int n = 1; n <= nb::kPieces; ++n) {
    const std::string piece = Piece(n);
    if (!s.Exists(piece)) {
      s.Seam("no scene object " + piece);
      continue;
    }
    Alpha(piece, 1);
    Alpha(Focus(n), 0);
    const int slot = nb::FindInd(b, n);
    // The tray is consulted only while batches remain; after that a piece that is not on the board
    // counts as unplaced.
    const int tray = nb::BatchesRemain(b) ? nb::TrayOf(b, n) : 0;
    Alpha(Glow(n), slot == n ? 1 : 0);
    // A place on the board goes before one in the tray, and a piece with neither goes to the pool.
    if (slot != 0) {
      PutOnBoard(n, slot);
    } else if (tray != 0) {
      PutInTray(n, tray);
    } else if (s.Exists(kPool)) {
      // Not offered yet (or drawn after a reset): waiting unseen.
      plat_.anim().Stop(piece, plat::Channel::Pos);
      s.Attach(piece, kPool);
      s.SetPos(piece, 0, 0);
    }
  }
}

// ---- hover, drag and drop ------------------------------------------------------------

void NewspaperView::FocusPuzzle(int num, int inout) {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn || num < 1 || num > nb::kPieces) return;
  const std::string glow = Focus(num);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(glow)) {
    s.Seam("no scene object " + glow);
    return;
  }
  const double from = s.Get(glow, plat::Prop::Alpha);
  const double to = inout == 1 ? 1.0 : 0.0;
  // The time covers only the distance left. Going in from 0.4 it is 0.6 * 0.3 = 0.18, long enough
  // for the sound; from 0.8 it is 0.06 and silent.
  const double t = (inout == 1 ? 1 - from : from) * kFocusTime;
  cmn->ShowCursor(inout == 1 ? "CURSOR_GET" : "CURSOR_DEFAULT");
  s.Set(glow, plat::Prop::Z, inout == 1 ? 2 : 0);
  if (inout == 1 && t > kFocusSoundAfter) cmn->PlayAudio("snd", kFocusSound);
  plat_.anim().Stop(glow, plat::Channel::Alpha);
  // Already at the target: the value is set directly, with no animation of zero length.
  if (t <= 0) {
    s.Set(glow, plat::Prop::Alpha, to);
    return;
  }
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 0, {from}}, {t, 3, {to}}});
}

// Starts a drag. One piece at a time: until DropPuzzle or a close clears chosen_, further choices
// are ignored.
void NewspaperView::ChoosePuzzle(int num) {
  if (!Playable() || chosen_ != 0) return;
  const nb::Board b = Board();
  const int slot = nb::FindInd(b, num);
  // Refuses a piece fixed in its own slot and one that is neither on the board nor in the current
  // tray.
  if (slot == num || (slot == 0 && (!nb::BatchesRemain(b) || nb::TrayOf(b, num) == 0))) return;
  plat::Scene& s = plat_.scene();
  // Checked before chosen_ is set, so a missing object cannot leave a drag open that never began.
  if (!s.Exists(Piece(num)) || !s.Exists(kFlyLayer)) return;
  chosen_ = num;
  Steps(kItem).Sound(kTakeSound);
  s.Attach(Piece(num), kFlyLayer, true);
  FocusPuzzle(num, 1);
}

nb::Point NewspaperView::TrayPoint(int t) const {
  const plat::Scene& s = plat_.scene();
  // With an object missing the result is the board's origin, and a flight there still ends
  // normally.
  if (!s.Exists(TraySlot(t)) || !s.Exists(kBoardLayer)) return {};
  // Goes through field coordinates because tray and board have different frames, while Fly needs
  // both its ends in one.
  const plat::Point p = s.FromField(kBoardLayer, s.ToField(TraySlot(t)));
  return {p.x, p.y};
}

// Both points are in the board's frame. `done` is run on each path, because callers lock the view
// before the flight and count on `done` to free it.
void NewspaperView::Fly(int n, nb::Point from, nb::Point to, Part done) {
  plat::Scene& s = plat_.scene();
  const std::string piece = Piece(n);
  if (!s.Exists(piece) || !s.Exists(kFlyLayer)) {
    done();
    return;
  }
  s.Attach(piece, kFlyLayer);
  s.SetPos(piece, from.x, from.y);
  const double t = nb::FlightTime(from, to);
  // A return of 0 is taken as no animation started, so the end is run here instead.
  if (plat_.anim().Start(piece, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {t, 0, {to.x, to.y}}}, done) == 0)
    done();
}

void NewspaperView::Fixed(int n) {
  plat_.scene().SetInput(Piece(n), false);
  Fade(Glow(n), 0, 1, kGlow);
}

// Ends a drag: the rules in DropAt decide the outcome, the result is stored, and the rest only
// brings the scene in line with it.
void NewspaperView::DropPuzzle(int num) {
  if (chosen_ != num) {
    // A piece carried without being chosen goes back to where the board has it.
    if (chosen_ == 0 && Playable()) DrawScene();
    return;
  }
  chosen_ = 0;
  FocusPuzzle(num, 0);
  plat::Scene& s = plat_.scene();
  StorySteps& v = Steps(kItem);
  // The drop point in the board's frame, taken up on a touch screen.
  const plat::Device& d = plat_.device();
  const port* hub = port::Of(plat_);
  // The hub's answer on tablets goes before the device's own flag, which is used only if there is
  // no hub.
  const double lift = TouchLift(d.platform, hub ? hub->isTablet() == 1 : d.tablet);
  const plat::Point field = plat_.input().Current().field;
  // The lift is subtracted in field coordinates, before the change to the board's frame, where the
  // slot centres lie.
  const plat::Point local = s.Exists(kBoardLayer) ? s.FromField(kBoardLayer, {field.x, field.y - lift}) : field;
  const nb::Point at{local.x, local.y};
  v.Sound(kDropSound);
  const nb::Drop drop = nb::DropAt(Board(), num, at);
  // Stored before any animation, so closing the view in mid-flight loses no move: the next opening
  // draws the result.
  SetBoard(drop.after);
  switch (drop.kind) {
    case nb::DropKind::ignored:
      DrawScene();
      return;
    case nb::DropKind::placed: {
      PutOnBoard(num, drop.target);
      // With the tray used up the next batch is brought in; otherwise the board is checked for the
      // win. Both paths unlock the view at their end.
      Part next = drop.next_batch ? Later([](NewspaperView& me) { me.ChangeStage(); })
                                  : Later([](NewspaperView& me) { me.CheckWin(); });
      // A misplaced piece has no glow to wait for. Piece 7 in slot 9 goes on at once; in slot 7 it
      // is fixed and the next step waits 0.3.
      if (!drop.own) {
        next();
        return;
      }
      v.Lock(true);
      Fixed(num);
      Timer(kGlow, std::move(next));
      return;
    }
    // The piece flies from the release point to the place the rules give, a slot if to.slot is not
    // 0 and a tray place otherwise. The view stays locked until it lands.
    case nb::DropKind::back: {
      v.Lock(true);
      const nb::Place to = drop.to;
      const nb::Point end = to.slot != 0 ? nb::Centre(to.slot) : TrayPoint(to.tray);
      Fly(num, at, end, Later([num, to](NewspaperView& me) {
            me.Steps(kItem).Lock(false);
            if (to.slot != 0)
              me.PutOnBoard(num, to.slot);
            else
              me.PutInTray(num, to.tray);
          }));
      return;
    }
    // The dropped piece takes the target at once, and the one that lay there flies off to its new
    // place. Only after that landing does the game go on.
    case nb::DropKind::swapped: {
      PutOnBoard(num, drop.target);
      if (drop.own) Fixed(num);
      v.Lock(true);
      const int q = drop.displaced;
      const nb::Place to = drop.displaced_to;
      const bool own = drop.displaced_own;
      // Plain values are copied out for the callback, since `drop` is gone by the time the flight
      // ends.
      const bool next_batch = drop.next_batch;
      const nb::Point end = to.slot != 0 ? nb::Centre(to.slot) : TrayPoint(to.tray);
      Fly(q, nb::Centre(drop.target), end, Later([q, to, own, next_batch](NewspaperView& me) {
            if (to.slot != 0)
              me.PutOnBoard(q, to.slot);
            else
              me.PutInTray(q, to.tray);
            Part next = next_batch ? me.Later([](NewspaperView& m) { m.ChangeStage(); })
                                   : me.Later([](NewspaperView& m) { m.CheckWin(); });
            // The displaced piece may land in its own slot too; then it gets its own glow and the
            // wait that goes with it.
            if (!own) {
              next();
              return;
            }
            me.Fixed(q);
            me.Timer(kGlow, std::move(next));
          }));
      return;
    }
  }
}

// ---- batches and the win -------------------------------------------------------------

void NewspaperView::ChangeStage() {
  StorySteps& v = Steps(kItem);
  v.Lock(true);
  v.Sound(kTapeSound);
  plat::Scene& s = plat_.scene();
  Alpha(kTapeOpen, 0);
  // Rewound while hidden, so that it starts from closed when it plays again.
  if (s.Exists(kTapeOpen)) s.Set(kTapeOpen, plat::Prop::Frame, 0);
  v.PlayAnim(kTapeTorn, Later([](NewspaperView& me) {
               const nb::Board b = me.Board();
               // After the last batch the tape is only torn off, and no new one opens; the board
               // is then checked for the win.
               if (!nb::BatchesRemain(b)) {
                 me.CheckWin();
                 return;
               }
               // The stored board already holds the new batch, so filling the tray only moves the
               // pieces here; a 0 leaves its place empty.
               for (int t = 1; t <= nb::kTraySlots; ++t)
                 if (const int n = b.tray[static_cast<std::size_t>(t - 1)]; n != 0) me.PutInTray(n, t);
               StorySteps& st = me.Steps(kItem);
               st.PlayAnim(kTapeOpen, me.Later([](NewspaperView& m) { m.Steps(kItem).Lock(false); }));
               plat::Scene& sc = me.plat_.scene();
               me.Alpha(kTapeTorn, 0);
               if (sc.Exists(kTapeTorn)) sc.Set(kTapeTorn, plat::Prop::Frame, 0);
             }));
}

// Each chain of moves ends here or in ChangeStage. It either gives the view back to the player or
// starts the win, and a win already recorded is not run twice.
void NewspaperView::CheckWin() {
  StorySteps& v = Steps(kItem);
  if (!nb::Won(Board()) || v.Done(kRecord)) {
    v.Lock(false);
    return;
  }
  v.PuzzleSolved(kGame);
  v.Sound(kWinSound);
  // Strips and roll stay for 0.5 and are gone at 1. Win hangs on the roll's fade alone, as both
  // take equally long.
  Keys(kStrips, {{0, 1}, {0.5, 1}, {1, 0}});
  Keys(kTapeRoll, {{0, 1}, {0.5, 1}, {1, 0}}, Later([](NewspaperView& me) { me.Win(); }));
}

void NewspaperView::Win() {
  StorySteps& v = Steps(kItem);
  // The record may have been set by the time the fades end, so it is tested again before being
  // set.
  if (!v.Done(kRecord)) v.PuzzleWon(kRecord);
  v.Lock(false);
}

void NewspaperView::WinLook() {
  StorySteps& v = Steps(kItem);
  // Not needed before the win, nor once the name is taken, when there is nothing left on the page
  // to click.
  if (!v.Done(kRecord) || v.Done(kName)) return;
  v.Delete(kStrips);
  v.Delete(kTapeRoll);
  // The jigsaw stops taking input in the same step that the name starts to, so clicks go to the
  // name.
  v.Input(kGameLayer, false);
  v.Input(kDogName);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kDogNameSpark)) {
    s.Set(kDogNameSpark, plat::Prop::Alpha, 1);
    s.SetActive(kDogNameSpark, true);
  }
}

// ---- reset and skip ------------------------------------------------------------------

void NewspaperView::Reset() {
  if (!Playable()) return;
  // A copy: the fades below need the old board after the record has been set back.
  const nb::Board b = Board();
  if (std::all_of(b.board.begin(), b.board.end(), [](int n) { return n == 0; })) return;
  StorySteps& v = Steps(kItem);
  plat::Scene& s = plat_.scene();
  for (int slot = 1; slot <= nb::kPieces; ++slot) {
    const int n = b.board[static_cast<std::size_t>(slot - 1)];
    if (n == 0) continue;
    Fade(Piece(n), 1, 0, 0.3);
    if (n == slot) {
      // Fixed had turned this piece's input off; it must be movable again in the new game.
      s.SetInput(Piece(n), true);
      Fade(Glow(n), 1, 0, 0.3);
    }
  }
  const nb::Tray first = nb::Batch(1);
  std::array<bool, nb::kTraySlots> refill{};
  for (int t = 1; t <= nb::kTraySlots; ++t) {
    const std::size_t i = static_cast<std::size_t>(t - 1);
    const int n = b.tray[i];
    // From a later batch the whole tray is replaced. In the first batch only places that differ
    // are: if just the second piece was moved to the board, only refill[1] is set and the others
    // stay without a flicker.
    if (b.batch > 1) {
      refill[i] = true;
      if (n != 0 && nb::BatchesRemain(b)) Fade(Piece(n), 1, 0, 0.3);
    } else if (n != first[i]) {
      refill[i] = true;
      if (n != 0) Fade(Piece(n), 1, 0, 0.3);
    }
  }
  // Once all batches are out ChangeStage has left the tape hidden, so it is faded back in, already
  // open.
  if (!nb::BatchesRemain(b) && s.Exists(kTapeOpen)) {
    s.Set(kTapeOpen, plat::Prop::Frame, kTapeOpenEnd);
    Fade(kTapeOpen, 0, 1, 0.3);
  }
  v.Lock(true);
  // Set back at once rather than after the fades, so a close in between opens on a fresh board.
  record_.StartConditions();
  Timer(0.3, Later([refill, first](NewspaperView& me) {
          for (int t = 1; t <= nb::kTraySlots; ++t) {
            const std::size_t i = static_cast<std::size_t>(t - 1);
            if (!refill[i]) continue;
            me.PutInTray(first[i], t);
            me.Fade(Piece(first[i]), 0, 1, 0.3);
          }
          me.Timer(0.3, me.Later([](NewspaperView& m) {
                     plat::Scene& sc = m.plat_.scene();
                     for (int n = 1; n <= nb::kPieces; ++n) {
                       if (!sc.Exists(Piece(n))) continue;
                       // A fade still running would override the full alpha set just below.
                       m.plat_.anim().Stop(Piece(n), plat::Channel::Alpha);
                       // Each piece passes through the pool first; DrawScene then takes out the
                       // ones in the tray.
                       if (sc.Exists(kPool)) sc.Attach(Piece(n), kPool);
                       m.Alpha(Piece(n), 1);
                     }
                     m.DrawScene();
                     m.Steps(kItem).Lock(false);
                   }));
        }));
}

// Solves the jigsaw for the player: misplaced pieces slide home, those not on the board fade in,
// and the usual end of a batch leads on to the win.
void NewspaperView::Skip() {
  if (!Playable()) return;
  StorySteps& v = Steps(kItem);
  v.Lock(true);
  v.Sound(kDropSound);
  // Must be copied before StoreSkipped puts the solved board in its place; the animations start
  // from the old one.
  const nb::Board old = Board();
  record_.StoreSkipped(nb::Solved());
  std::vector<int> appear, glow;
  for (int i = 1; i <= nb::kPieces; ++i) {
    // The piece p lying in slot i goes home to slot p. With piece 9 in slot 4 and piece 4 in the
    // tray, 9 slides from slot 4 to slot 9, and 4 is listed to appear in slot 4.
    const int p = old.board[static_cast<std::size_t>(i - 1)];
    if (p == i) continue;
    if (p != 0) {
      const nb::Point from = nb::Centre(i), to = nb::Centre(p);
      plat_.anim().Start(Piece(p), plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {kSlide, 0, {to.x, to.y}}});
      glow.push_back(p);
    }
    // Pieces on the board are handled at the slot they lie in, so only those absent from it are
    // added here and none is listed twice.
    if (nb::FindInd(old, i) == 0) {
      appear.push_back(i);
      glow.push_back(i);
    }
  }
  if (nb::BatchesRemain(old))
    for (int n : old.tray)
      if (n != 0) Fade(Piece(n), 1, 0, kSkipFade);
  // The tray pieces are invisible by now, so they can jump to the board unseen before fading in.
  Timer(kSkipFade, Later([appear, glow](NewspaperView& me) {
          for (int n : appear) {
            me.PutOnBoard(n, n);
            me.Fade(Piece(n), 0, 1, kSkipFade);
          }
          me.Timer(kSkipFade, me.Later([glow](NewspaperView& m) {
                     for (int n : glow) {
                       m.plat_.scene().SetInput(Piece(n), false);
                       m.Fade(Glow(n), 0, 1, kGlow);
                     }
                     m.Timer(kGlow, m.Later([](NewspaperView& k) { k.ChangeStage(); }));
                   }));
        }));
}

// ---- the view in words ---------------------------------------------------------------

std::string NewspaperView::AtBoard(nb::Point p) const {
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kBoardLayer)) return ", out of reach now";
  const plat::Point at = s.FieldToScreen(s.ToField(kBoardLayer, {p.x, p.y}));
  return " at " + std::to_string(static_cast<int>(std::lround(at.x))) + "," +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

// Describes the view at its present stage: won, still waiting for parts, or the jigsaw in play. It
// only reads, and returns false for another view's name.
bool NewspaperView::State(std::string_view x, std::vector<std::string>& out) const {
  if (x != kItem) return false;
  const StorySteps& v = Steps(kItem);
  if (v.Done(kRecord)) {
    out.push_back("burnt newspaper: the page is whole again and shows the dog's name");
    if (!v.Done(kName)) out.push_back("the dog's name" + AtScreenPoint(plat_, kDogName, " can be taken"));
    return true;
  }
  const bool pieces = v.Done(kPiecesStep), tape = v.Done(kTapeStep);
  if (!pieces || !tape) {
    // Empty when neither part is in; the line then names just the burnt page.
    std::string in = pieces ? "the four newspaper pieces are laid out" : tape ? "the tape is ready" : "";
    out.push_back("burnt newspaper: a burnt page" + (in.empty() ? std::string() : "; " + in));
    std::string takes;
    if (!pieces) takes += "all four newspaper pieces" + AtScreenPoint(plat_, kPiecesPlace);
    if (!tape) takes += (takes.empty() ? "" : "; ") + ("the tape" + AtScreenPoint(plat_, kTapePlace));
    out.push_back("it still takes: " + takes);
    return true;
  }
  const nb::Board b = Board();
  out.push_back(
      "newspaper jigsaw: drag each piece of the page onto its own slot (piece n belongs in slot n; a drop counts "
      "within 50 of a slot's centre); the next pieces come once the tray is empty");
  std::string tray;
  if (nb::BatchesRemain(b))
    for (int t = 1; t <= nb::kTraySlots; ++t)
      if (const int n = b.tray[static_cast<std::size_t>(t - 1)]; n != 0)
        tray += (tray.empty() ? "" : "; ") + ("piece " + std::to_string(n) + AtScreenPoint(plat_, Piece(n)));
  // The batch number is capped at nb::kBatches, so a counter that has run past the last batch
  // still reads as the last one.
  out.push_back("tray: " + (tray.empty() ? std::string("empty") : tray) + " (batch " +
                std::to_string(std::min(b.batch, nb::kBatches)) + " of 7" +
                (nb::BatchesRemain(b) ? ")" : ", all placed)"));
  std::string board;
  for (int slot = 1; slot <= nb::kPieces; ++slot) {
    const int n = b.board[static_cast<std::size_t>(slot - 1)];
    board += (slot == 1 ? "" : "; ") + ("slot " + std::to_string(slot) + AtBoard(nb::Centre(slot)) + ": ");
    board += n == 0 ? std::string("empty")
                    : n == slot ? "piece " + std::to_string(n) + ", in place"
                                : "piece " + std::to_string(n) + ", misplaced";
  }
  out.push_back("board: " + board);
  out.push_back(std::to_string(nb::InPlace(b)) + " of 20 pieces in place");
  return true;
}

}  // namespace game
