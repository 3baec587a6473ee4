// The troll statue's rune puzzle (see zz_trollstatue_runes.h).
#include "game/levels/level4/mg_trollrift/zz_trollstatue_runes.h"

#include <cmath>
#include <string>
#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/float_loop.h"
#include "game/levels/common/port.h"
#include "game/levels/common/screen_point.h"
#include "game/levels/common/touch_lift.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

namespace rb = rune_board;

constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kSlotSound = "assets/levels/level3/mg_darkroom/audio/aud_xx_menter_darkroom";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kNicheSound = "assets/levels/level2/rm_forestthicket/audio/aud_xx_use_stones";
constexpr double kFade = 0.5;  // a slot's fade, a reset's and a skip's wait, the niche's fade

bool IsPiece(int n) { return n >= 1 && n <= rb::kPieces; }

}  // namespace

trollstatue_runes::trollstatue_runes(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, rb::Read, rb::Write, rb::empty, "trollstatue", "rune puzzle") {}

// ---- the record ------------------------------------------------------------------------------

rb::Slots trollstatue_runes::Slots() const { return record_.Get(); }

// Both conditions are looked up at each call, so the answer changes as soon as either record does,
// with no flag to keep in step.
bool trollstatue_runes::Playable() const { return steps_.Done(kRunestone) && !steps_.Done(kRecord); }

void trollstatue_runes::Load() {
  chosen_ = 0;
  active_ = false;
  // A chapter start: the pieces float again from the next drawing on.
  in_progress_ = false;
  record_.Load();
}

// ---- the room's calls ------------------------------------------------------------------------

void trollstatue_runes::Init_Trollstatue(std::function<void()> on_win) {
  chosen_ = 0;
  active_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  on_win_ = std::move(on_win);
  if (on_win_)
    // A load queues it for a started record too: only the won statue is drawn.
    steps_.On(
        kRecord,
        [steps = steps_, fn = on_win_] {
          if (steps.Done(kRecord)) fn();
        },
        true);
  WireButtons(kTable, "the runes");
}

// Redraws everything from the saved slots, so it can be called again at any time, as Reset does
// after its fades. A filled slot shows its lit symbol and hides its piece; an empty one does the
// reverse.
void trollstatue_runes::DrawScene() {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kBoard)) {
    s.Seam("no scene object " + std::string(kBoard));
    return;
  }
  const rb::Slots st = Slots();
  for (int r = 1; r <= rb::kRunes; ++r) {
    for (int k = 1; k <= rb::kSlots; ++k) {
      const std::string piece = Piece(rb::PieceOf(r, k));
      const bool filled = rb::Filled(st, r, k);
      // A fade still running on the slot would overwrite the alpha set next, so it is stopped
      // first; the piece gets the same treatment below.
      plat_.anim().Stop(SlotOn(r, k), plat::Channel::Alpha);
      Alpha(SlotOn(r, k), filled ? 1 : 0);
      if (!s.Exists(piece)) continue;
      plat_.anim().Stop(piece, plat::Channel::Alpha);
      Alpha(piece, filled ? 0 : 1);
      s.SetInput(piece, !filled);
    }
    // A finished rune's area stops taking input. After a reset the same line opens it again.
    if (s.Exists(Area(r))) s.SetInput(Area(r), !rb::RuneDone(st, r));
  }
  // A piece left on the drag layer (the close-up closed under it) lies at home.
  for (int n = 1; n <= rb::kPieces; ++n) {
    const std::string piece = Piece(n);
    if (!s.Exists(piece)) {
      s.Seam("no scene object " + piece);
      continue;
    }
    // A piece already on the board keeps its place and its running float; only one stranded on
    // another parent is moved.
    if (s.ParentName(piece) == kBoard) continue;
    s.Attach(piece, kBoard);
    const rb::Spot home = rb::Home(n);
    s.SetPos(piece, home.x, home.y);
    // On the first drawing the loop at the end starts the float for all pieces, so here it is
    // started only when that loop will be skipped.
    if (in_progress_) Float(n);
  }
  if (in_progress_) return;
  in_progress_ = true;
  for (int n = 1; n <= rb::kPieces; ++n) Float(n);
}

void trollstatue_runes::Opened() {
  // Before the rune stone is set, or after the win, opening the close-up neither shows the buttons
  // nor tests for a win.
  if (!Playable()) return;
  // Opened can run a second time while the close-up stays open; the flag keeps the buttons from
  // being shown twice.
  if (!active_) {
    active_ = true;
    if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  }
  // A state saved solved (a skip cut short) wins here.
  CheckWin();
}

// Puts a piece still in the hand back on the board, then takes the buttons away. The first part
// runs even when the puzzle is not playable.
void trollstatue_runes::Closing() {
  if (chosen_ != 0) {
    const int n = chosen_;
    // Cleared before LetGo, so an OnDrop arriving from that release would find nothing chosen and
    // return.
    chosen_ = 0;
    plat_.input().LetGo();
    plat::Scene& s = plat_.scene();
    if (s.Exists(Piece(n)) && s.Exists(kBoard)) {
      s.Attach(Piece(n), kBoard);
      const rb::Spot home = rb::Home(n);
      s.SetPos(Piece(n), home.x, home.y);
      Float(n);
    }
  }
  // The old value decides whether the buttons have to go. CheckWin has already cleared active_
  // when the close-up leaves during the win sequence, so MiniGameHide is not called then.
  const bool was = active_;
  active_ = false;
  if (!was || !Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

// ---- floating --------------------------------------------------------------------------------

void trollstatue_runes::Float(int piece) {
  const rb::Spot h = rb::Home(piece);
  FloatAbout(plat_, Piece(piece), h.x, h.y);
}

// X, Y and Pos are all stopped, since the flight home runs on Pos and any motion left on the piece
// would fight the drag for its position.
void trollstatue_runes::StopFloat(int piece) {
  plat_.anim().Stop(Piece(piece), plat::Channel::X);
  plat_.anim().Stop(Piece(piece), plat::Channel::Y);
  plat_.anim().Stop(Piece(piece), plat::Channel::Pos);
}

// ---- focus, drag and drop --------------------------------------------------------------------

rb::Spot trollstatue_runes::Pointer(double raise) const {
  // The raise is taken off in field coordinates, before the conversion into the close-up, and the
  // clamp comes last, so a raised point stays inside the square too. Without the close-up the
  // result is its centre.
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kTable)) return {};
  const plat::Point field = plat_.input().Current().field;
  const plat::Point local = s.FromField(kTable, {field.x, field.y - raise});
  return rb::Clamp(local.x, local.y);
}

void trollstatue_runes::FocusSymbol(int piece, int inout) {
  if (!IsPiece(piece)) return;
  const bool in = inout == 1;
  // Only entering is refused while another piece is held or the game is not shown. Leaving passes,
  // so the cursor can return to its default.
  if (in && (!active_ || chosen_ != 0)) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_GET" : "CURSOR_DEFAULT");
}

void trollstatue_runes::ChooseSymbol(int piece) {
  // One piece at a time: a second press is ignored until OnDrop or Closing has set chosen_ back to
  // 0.
  if (!active_ || !Playable() || !IsPiece(piece) || chosen_ != 0) return;
  const rb::Place place = rb::PlaceOf(piece);
  // The piece of a filled slot is invisible but still exists, so it is refused here as well as by
  // its input being off.
  if (place.rune != 0 && rb::Filled(Slots(), place.rune, place.slot)) return;
  plat::Scene& s = plat_.scene();
  const std::string o = Piece(piece);
  if (!s.Exists(o)) {
    s.Seam("no scene object " + o);
    return;
  }
  steps_.Sound(kTakeSound);
  chosen_ = piece;
  StopFloat(piece);
  if (s.Exists(kFly)) s.Attach(o, kFly, true);
  // The handle goes where the piece is; the platform drags the pressed piece.
  if (s.Exists(kDrag)) {
    const plat::Point at = s.FromField(kTable, s.ToField(o));
    s.SetPos(kDrag, at.x, at.y);
  }
  // The default cursor comes back for the drag; this works although chosen_ is already set,
  // because only entering tests it.
  FocusSymbol(piece, 0);
}

void trollstatue_runes::OnDrag() {
  if (chosen_ == 0) return;
  plat::Scene& s = plat_.scene();
  // The clamped point belongs to the close-up, while the piece now hangs on the drag layer, so it
  // goes through field coordinates to reach that layer's own.
  const rb::Spot at = Pointer(0);
  const plat::Point field = s.ToField(kTable, {at.x, at.y});
  const std::string o = Piece(chosen_);
  if (s.Exists(o) && s.Exists(kFly)) {
    const plat::Point p = s.FromField(kFly, field);
    s.SetPos(o, p.x, p.y);
  }
  if (s.Exists(kDrag)) s.SetPos(kDrag, at.x, at.y);
}

void trollstatue_runes::OnDrop() {
  // From here the piece either fills its slot or flies home. Both ways lock input, and the lock is
  // released by CheckWin, by Win or by Landed, so a new exit after the lock must release it too.
  if (chosen_ == 0) return;
  plat::Scene& s = plat_.scene();
  const int num = chosen_;
  chosen_ = 0;
  // The finger's offset counts only for the release.
  const plat::Device& d = plat_.device();
  const port* hub = port::Of(plat_);
  const rb::Spot at = Pointer(TouchLift(d.platform, hub ? hub->isTablet() == 1 : d.tablet));
  const std::string o = Piece(num);
  if (!s.Exists(o) || !s.Exists(kBoard)) return;
  s.Attach(o, kBoard);
  // The release point is converted into the board's coordinates, which are also those of the
  // homes, so the flight below can start from it.
  const plat::Point local = s.FromField(kBoard, s.ToField(kTable, {at.x, at.y}));
  s.SetPos(o, local.x, local.y);
  const rb::Place place = rb::PlaceOf(num);
  common_impl* core = common_impl::Of(plat_);
  // Only its own rune's area can take a piece; the core's test also refuses
  // while a dialog, a video or an item's view is up.
  const int under = place.rune != 0 && core && core->ApplyObj(o, Area(place.rune)) ? place.rune : 0;
  // Locked from here until the piece lands (the cover would hide the areas
  // from the test above).
  steps_.Lock(true);
  rb::Slots st = Slots();
  // Fill tests again that the rune is right and the slot empty. Piece 16 dropped on rune 3 fills
  // its slot 2; with under at 0 any piece is refused and st stays as it was.
  if (rb::Fill(st, num, under).rune != 0) {
    // Stored before the fade, so the placed piece is kept even if the close-up goes away while the
    // symbol is still appearing.
    record_.Store(st);
    Alpha(o, 0);
    s.SetInput(o, false);
    if (rb::RuneDone(st, place.rune) && s.Exists(Area(place.rune))) s.SetInput(Area(place.rune), false);
    steps_.Sound(kSlotSound);
    // Input stays locked during the fade. CheckWin then unlocks it, or keeps it locked for the win
    // when this was the sixth symbol.
    Fade(SlotOn(place.rune, place.slot), 0, 1, kFade, Later([](trollstatue_runes& v) { v.CheckWin(); }));
    return;
  }
  // A decoy, or a right piece off its rune: home in a straight line.
  const rb::Spot home = rb::Home(num);
  const double t = rb::FlightTime({local.x, local.y}, home);
  steps_.Sound(kWrongSound);
  Part land = Later([num](trollstatue_runes& v) { v.Landed(num); });
  // A result of 0 is taken as no flight started, and the landing is run directly; otherwise the
  // input would stay locked and the piece would not float again.
  if (plat_.anim().Start(o, plat::Channel::Pos, {{0, 0, {local.x, local.y}}, {t, 0, {home.x, home.y}}}, land) == 0)
    land();
}

void trollstatue_runes::Landed(int piece) {
  plat::Scene& s = plat_.scene();
  // Unlocked before the piece is looked up, so a missing scene object cannot leave the input
  // locked.
  steps_.Lock(false);
  if (!s.Exists(Piece(piece))) return;
  const rb::Spot home = rb::Home(piece);
  s.SetPos(Piece(piece), home.x, home.y);
  Float(piece);
}

// ---- the win test and the win -------------------------------------------------------------------

void trollstatue_runes::CheckWin() {
  // Opened, a filled slot and a skip all end up here, so a puzzle already won must not play its
  // win again.
  if (steps_.Done(kRecord)) return;
  // This is also the point where the lock taken by OnDrop is released when symbols are still
  // missing.
  if (!rb::Solved(Slots())) {
    steps_.Lock(false);
    return;
  }
  // Stops ChooseSymbol, Reset and Skip for the length of the win sequence. The record is not done
  // until Win, so if the sequence is cut short the next Opened finds the solved state and starts
  // it again.
  active_ = false;
  // Input locked, notices held, the minigame's buttons gone.
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kStoneWin)) {
    s.SetVisible(kStoneWin, true);
    s.SetActive(kStoneWin, true);
  }
  // Pairs of time and alpha: the board stays full until 1 and is gone at 1.5.
  Keys(kBoard, {{0, 1}, {1, 1}, {1.5, 0}});
  // The stone dips to 0 at 1.5, is back at 1 and holds from 2 to 2.5. Then the niche fades in for
  // 0.5, so Win comes about 3 after the start.
  Keys(kStoneWin, {{0, 1}, {1.5, 0}, {2, 1}, {2.5, 1}}, Later([](trollstatue_runes& v) {
         v.steps_.Sound(kNicheSound);
         plat::Scene& sc = v.plat_.scene();
         if (sc.Exists(kNicheOpen)) {
           sc.SetVisible(kNicheOpen, true);
           sc.SetActive(kNicheOpen, true);
         }
         v.Fade(kNicheOpen, 0, 1, kFade, v.Later([](trollstatue_runes& w) { w.Win(); }));
       }));
}

void trollstatue_runes::Win() {
  // Guards against a second call, so the win is marked and its subscribers are fired once.
  if (steps_.Done(kRecord)) return;
  // Notices back, marked and fired (the room's look of the won statue),
  // `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- reset and skip ----------------------------------------------------------------------------

void trollstatue_runes::Reset() {
  if (!active_ || !Playable()) return;
  plat::Scene& s = plat_.scene();
  const rb::Slots st = Slots();
  bool any = false;
  for (int r = 1; r <= rb::kRunes; ++r)
    for (int k = 1; k <= rb::kSlots; ++k) {
      // Only placed pieces are touched; those still floating go on undisturbed.
      if (!rb::Filled(st, r, k)) continue;
      any = true;
      const int n = rb::PieceOf(r, k);
      const std::string o = Piece(n);
      if (s.Exists(o) && s.Exists(kBoard)) {
        // A placed piece was hidden where it was dropped, so it is moved home before it fades in.
        s.Attach(o, kBoard);
        const rb::Spot home = rb::Home(n);
        s.SetPos(o, home.x, home.y);
        Float(n);
      }
      Fade(SlotOn(r, k), 1, 0, kFade);
      Fade(o, 0, 1, kFade);
    }
  // With nothing placed there is nothing to fade, and the reset ends without locking or touching
  // the record.
  if (!any) return;
  steps_.Lock(true);
  record_.StartConditions();
  // After the fades DrawScene reads the record anew and gives the returned pieces and the reopened
  // areas their input back, which the loop above does not do.
  Timer(kFade, Later([](trollstatue_runes& v) {
          v.steps_.Lock(false);
          v.DrawScene();
        }));
}

void trollstatue_runes::Skip() {
  if (!active_ || !Playable()) return;
  plat::Scene& s = plat_.scene();
  steps_.Lock(true);
  steps_.Sound(kSlotSound);
  // Copied before the record is overwritten as solved; read afterwards, every slot would look
  // filled and none would fade in.
  const rb::Slots st = Slots();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(rb::solved);
  for (int r = 1; r <= rb::kRunes; ++r)
    for (int k = 1; k <= rb::kSlots; ++k) {
      // With four symbols set, only the two missing ones fade in while their pieces fade out. The
      // decoys keep floating.
      if (rb::Filled(st, r, k)) continue;
      const std::string o = Piece(rb::PieceOf(r, k));
      if (s.Exists(o)) s.SetInput(o, false);
      Fade(SlotOn(r, k), 0, 1, kFade);
      Fade(o, 1, 0, kFade);
    }
  // Waits as long as the fades, then takes the same way to the win as a piece placed by hand. The
  // lock holds until Win.
  Timer(kFade, Later([](trollstatue_runes& v) { v.CheckWin(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> trollstatue_runes::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  // No lines unless this close-up is the current one and the puzzle is in play, so a locked, won
  // or closed puzzle describes nothing.
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kBoard)) return out;
  const rb::Slots st = Slots();
  out.push_back(
      "three runes on the statue, each missing two symbols; sixteen symbol pieces float around them: drag a piece "
      "onto the rune it completes and it fills its slot, a wrong piece flies home");
  std::string line = "runes:";
  int filled = 0;
  for (int r = 1; r <= rb::kRunes; ++r) {
    line += std::string(r == 1 ? " " : "; ") + std::to_string(r) + AtScreenPoint(plat_, Area(r));
    int empty = 0;
    for (int k = 1; k <= rb::kSlots; ++k) {
      if (rb::Filled(st, r, k))
        ++filled;
      else
        ++empty;
    }
    // A rune with one slot filled reads "missing 1 symbol", an untouched one "missing 2 symbols".
    line += empty == 0 ? ", complete" : ", missing " + std::to_string(empty) + (empty == 1 ? " symbol" : " symbols");
  }
  out.push_back(line);
  std::string pieces = "floating pieces:";
  bool first = true;
  for (int n = 1; n <= rb::kPieces; ++n) {
    const rb::Place p = rb::PlaceOf(n);
    // A piece whose slot is filled is left out; decoys belong to no rune and so stay in the list.
    if (p.rune != 0 && rb::Filled(st, p.rune, p.slot)) continue;
    if (!s.Exists(Piece(n))) continue;
    // What the eye matches: the strokes a rune lacks are drawn on its pieces.
    const std::string shape = p.rune != 0 ? ", drawn like rune " + std::to_string(p.rune) : ", like none of the runes";
    pieces += std::string(first ? " " : "; ") + std::to_string(n) + shape + AtScreenPoint(plat_, Piece(n));
    first = false;
  }
  out.push_back(pieces);
  out.push_back(std::to_string(filled) + " of 6 symbols set; the niche opens with all six");
  return out;
}

}  // namespace game
