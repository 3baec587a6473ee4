// The magic-mirror jigsaw (see zz_magicmirror.h).
#include "game/levels/level3/rm_relicstorage/zz_magicmirror.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "game/interface/interface_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/common/touch_lift.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

namespace mb = mirror_board;

// Carries a loose piece with the pointer and on release flies it into the frame or back to the
// tray. The record says which pieces are placed, and scene positions are redrawn from it, while
// `chosen_` holds only the piece now in hand. A press, the moves and the release run in that
// order, and each good landing leads to the win test. A release locks input, and the end of the
// flight or of the win effect unlocks it. Marking the record done and calling its subscribers
// swaps in the whole mirror.
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kSnapSound = "assets/levels/level3/rm_relicstorage/audio/aud_use_mirrors_parts2";
constexpr std::string_view kBackSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kWinSound = "assets/levels/level3/rm_relicstorage/audio/aud_mirror";
constexpr int kMendedTask = 21;

// Pieces count from 1 and the state array from 0, so piece 5 is at index 4. Passing 0 would wrap
// to a huge index, so check with IsPiece or loop from 1.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPiece(int n) { return n >= 1 && n <= mb::kPieces; }

// The hint pairs a piece with the outline of the same number, so pointing it at another piece
// means building a new record.
HintRecord HintOn(int piece) {
  return {.type = "use",
          .use_place = mirror_view::Outline(piece),
          .inv_obj = mirror_view::Piece(piece),
          .room = std::string(mirror_view::kRoom),
          .zz = std::string(mirror_view::kTable),
          .zz_gate = std::string(mirror_view::kGate)};
}

}  // namespace

// The jigsaw has no skip: its record keeps no skip flag.
mirror_view::mirror_view(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, mb::Read, mb::Write, mb::State{0, 0, 0, 0, 0}, "magicmirror", "jigsaw",
              StateRecord::Skip::none) {}

// ---- the record ------------------------------------------------------------------------------

mb::State mirror_view::Pieces() const { return record_.Get(); }

// Any piece in hand is forgotten, because the loaded record may already have it in the frame.
void mirror_view::Load() {
  chosen_ = 0;
  record_.Load();
}

bool mirror_view::Playable() const { return steps_.Done(kShards) && !steps_.Done(kRecord); }

// ---- the room's calls ------------------------------------------------------------------------

void mirror_view::Init_Magicmirror() {
  // Piece 1 is only the starting hint; CheckWin moves it to the first missing piece once the
  // close-up opens.
  chosen_ = 0;
  steps_.Hint(kRecord, HintOn(1));
  // The mended mirror, in the close-up and in the room; a load queues a
  // started record too, so each part asks for the win itself.
  steps_.On(
      kRecord,
      [self = steps_]() mutable {
        if (!self.Done(kRecord)) return;
        for (std::string_view o : {kFrame, std::string_view("spr_magicmirror_mirror_bl"),
                                   std::string_view("spr_magicmirror_mirror_bl_2"), kTray})
          self.Delete(o);
        self.Show(kFixed, true);
        self.Show("spr_relicstorage_mirror_whole");
        self.Show("spr_relicstorage_mirror_1");
      },
      true);
  steps_.On(
      kRecord,
      [pp = &plat_, self = steps_] {
        // The same guard as above: without it a load of a half-finished jigsaw would already set
        // task 21.
        if (!self.Done(kRecord)) return;
        if (interface_impl* panels = interface_impl::Of(*pp)) panels->SetCurrentGlobalTask(kMendedTask);
      },
      false);
}

// Clearing the choice matters when the close-up was shut in mid-carry: a number left here would
// make ChooseMirror refuse every further press.
void mirror_view::PreOpen() {
  chosen_ = 0;
  if (Playable()) DrawScene();
}

// Also finishes a last drop whose flight was cut short: the piece was stored before it flew, so
// the test finds all five and plays the win.
void mirror_view::Open() {
  if (Playable()) CheckWin();
}

// ---- drawing ---------------------------------------------------------------------------------

void mirror_view::DrawScene() {
  plat::Scene& s = plat_.scene();
  const mb::State st = Pieces();
  for (int n = 1; n <= mb::kPieces; ++n) {
    const std::string piece = Piece(n);
    if (!s.Exists(piece)) {
      s.Seam("no scene object " + piece);
      continue;
    }
    // The record outranks the scene here. A flight into the frame that was cut short is stopped
    // first, so it cannot move the piece off its place afterwards.
    if (st[Ix(n)] == 1) {
      plat_.anim().Stop(piece, plat::Channel::Pos);
      if (s.Exists(kFrame)) s.Attach(piece, kFrame);
      s.SetInput(piece, false);
      const mb::Spot at = mb::FramePlace(n);
      s.SetPos(piece, at.x, at.y);
    } else if (s.Exists(kTray) && s.ParentName(piece) != kTray) {
      // A carry cut short (the close-up closed under it): back in the tray.
      plat_.anim().Stop(piece, plat::Channel::Pos);
      s.Attach(piece, kTray);
      const mb::Spot at = mb::TrayPlace(n);
      s.SetPos(piece, at.x, at.y);
      s.SetInput(piece, true);
    }
  }
}

// ---- choose, drag and drop -------------------------------------------------------------------

mb::Spot mirror_view::Pointer(double lift) const {
  // The lift is taken off in field units, before the conversion to the close-up's own coordinates,
  // in which the frame and tray places are compared. Without the close-up object the result is the
  // point (0, 0).
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kTable)) return {};
  const plat::Point field = plat_.input().Current().field;
  const plat::Point local = s.FromField(kTable, {field.x, field.y - lift});
  return mb::Clamp({local.x, local.y});
}

void mirror_view::ChooseMirror(int num) {
  // One piece at a time, only while the puzzle runs, only one still out.
  if (!Playable() || !IsPiece(num) || chosen_ != 0 || Pieces()[Ix(num)] == 1) return;
  plat::Scene& s = plat_.scene();
  steps_.Sound(kTakeSound);
  chosen_ = num;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor("CURSOR_DEFAULT");
  const std::string piece = Piece(num);
  if (!s.Exists(piece)) {
    s.Seam("no scene object " + piece);
    // The choice is undone, or this missing piece would block the other four.
    chosen_ = 0;
    return;
  }
  // Leaving the tray is also the mark of a carry: DrawScene brings home an unplaced piece whose
  // parent is no longer the tray.
  if (s.Exists(kFly)) s.Attach(piece, kFly, true);
  // The handle goes where the piece is; the platform drags the pressed piece.
  if (s.Exists(kDrag)) {
    // Piece and handle may have different parents, so the position goes through field coordinates
    // into those of the close-up.
    const plat::Point at = s.FromField(kTable, s.ToField(piece));
    s.SetPos(kDrag, at.x, at.y);
  }
}

// Piece and handle get the same clamped point, so they stay together at the edges too. Moves with
// nothing in hand are ignored.
void mirror_view::DragMirror() {
  if (chosen_ == 0) return;
  plat::Scene& s = plat_.scene();
  const mb::Spot at = Pointer(0);
  const std::string piece = Piece(chosen_);
  if (s.Exists(piece)) s.SetPos(piece, at.x, at.y);
  if (s.Exists(kDrag)) s.SetPos(kDrag, at.x, at.y);
}

void mirror_view::DropMirror() {
  if (chosen_ == 0) return;
  plat::Scene& s = plat_.scene();
  // Input stays locked during the flight, so no second piece can be taken up. Each path below must
  // end in an unlock: through CheckWin or Win for a hit, in `back` for a miss.
  steps_.Lock(true);
  const int num = chosen_;
  // Cleared before anything else can run, so a second release does nothing; the callbacks use the
  // copy in `num`.
  chosen_ = 0;
  // The finger's offset counts only for the release.
  const plat::Device& d = plat_.device();
  // The port's tablet answer is preferred, and the device's own flag serves when there is no port.
  const port* hub = port::Of(plat_);
  const mb::Spot at = Pointer(TouchLift(d.platform, hub ? hub->isTablet() == 1 : d.tablet));
  const std::string piece = Piece(num);
  if (s.Exists(piece)) s.SetPos(piece, at.x, at.y);
  if (mb::Hits(at, num)) {
    mb::State st = Pieces();
    st[Ix(num)] = 1;
    // Stored before the flight starts, so closing the close-up in mid-air does not lose the piece.
    record_.Store(st);
    const mb::Spot to = mb::FramePlace(num);
    const double t = mb::FlightTime(at, to, mb::kIntoFrame);
    steps_.Sound(kSnapSound);
    if (s.Exists(piece) && s.Exists(kFrame)) s.Attach(piece, kFrame);
    if (s.Exists(piece)) s.SetInput(piece, false);
    // The end position is written again, so the piece is exact even when no flight ran. The
    // callback carries the number, as `chosen_` is already 0.
    Part land = Later([num](mirror_view& v) {
      plat::Scene& sc = v.plat_.scene();
      const mb::Spot p = mb::FramePlace(num);
      if (sc.Exists(Piece(num))) sc.SetPos(Piece(num), p.x, p.y);
      v.CheckWin();
    });
    // A start that returns 0 gets its landing at once; otherwise the win test would not run and
    // the lock would stay on.
    if (plat_.anim().Start(piece, plat::Channel::Pos, {{0, 0, {at.x, at.y}}, {t, 0, {to.x, to.y}}}, land) == 0) land();
    return;
  }
  const mb::Spot to = mb::TrayPlace(num);
  const double t = mb::FlightTime(at, to, mb::kBackToTray);
  steps_.Sound(kBackSound);
  Part back = Later([num](mirror_view& v) {
    plat::Scene& sc = v.plat_.scene();
    const std::string p = Piece(num);
    // Unlocked before the test for the piece, so a missing scene object cannot leave the input
    // locked.
    v.steps_.Lock(false);
    if (!sc.Exists(p)) return;
    if (sc.Exists(kTray)) sc.Attach(p, kTray);
    const mb::Spot home = mb::TrayPlace(num);
    sc.SetPos(p, home.x, home.y);
  });
  if (plat_.anim().Start(piece, plat::Channel::Pos, {{0, 0, {at.x, at.y}}, {t, 0, {to.x, to.y}}}, back) == 0) back();
}

// ---- the win test and the win -------------------------------------------------------------------

void mirror_view::CheckWin() {
  const int missing = mb::FirstMissing(Pieces());
  steps_.Hint(kRecord, HintOn(missing == 0 ? 1 : missing));
  if (missing != 0 || steps_.Done(kRecord)) {
    steps_.Lock(false);
    return;
  }
  // Needed when Open leads here, as no drop has set the lock then.
  steps_.Lock(true);
  Win();
}

void mirror_view::Win() {
  plat::Scene& s = plat_.scene();
  steps_.Sound(kWinSound);
  if (s.Exists(kFixed)) {
    // Made transparent before it is made visible, so the whole mirror does not flash up ahead of
    // its keys, which stay at 0 until 0.5 and reach 1 at 1.
    s.Set(kFixed, plat::Prop::Alpha, 0);
    s.SetVisible(kFixed, true);
    s.SetActive(kFixed, true);
  }
  Keys(kFixed, {{0, 0}, {0.5, 0}, {1, 1}});
  steps_.PlayAnim(kEffect, Later([](mirror_view& v) {
                    // A win replayed by Open can leave two endings pending; the second stops here,
                    // so the win is not counted twice.
                    if (v.steps_.Done(kRecord)) return;
                    // Done must be set before the call, because both subscribers return at once
                    // while the record is not done. The task panel is shown after them, as one of
                    // them sets the task.
                    v.steps_.SetDone(kRecord);
                    v.steps_.Call(kRecord);
                    v.steps_.Lock(false);
                    if (CmnHub* cmn = CmnOf(v.plat_)) cmn->ShowBbt("magicmirror_world_1");
                    if (interface_impl* panels = interface_impl::Of(v.plat_)) panels->ShowGlobalTask();
                  }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> mirror_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  // No lines unless this close-up is the current one and the puzzle is running.
  if (!h || h->cmn.current_zz != kTable || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kTable)) return out;
  const mb::State st = Pieces();
  // Field points, as `drag ... X Y` takes them.
  const auto at = [&](mb::Spot p) {
    const plat::Point f = s.ToField(kTable, {p.x, p.y});
    return std::to_string(static_cast<int>(std::lround(f.x))) + "," +
           std::to_string(static_cast<int>(std::lround(f.y)));
  };
  // Counted from the record alone, so a piece in hand still counts as loose and is listed at its
  // tray place. With two placed, `loose` is 3 and the text says "three loose pieces".
  const int placed = mb::Placed(st);
  const int loose = mb::kPieces - placed;
  // The head says what lies where now: the tray empties as the frame fills.
  static constexpr const char* kCount[] = {"no", "one", "two", "three", "four", "five"};
  const std::string tray = loose == 0   ? "all five pieces are in the frame"
                           : loose == 1 ? "one loose piece lies in the tray"
                                        : std::string(kCount[loose]) + " loose pieces lie in the tray";
  const std::string frame = placed == 0 ? "the empty frame" : "the frame";
  if (loose == 0)
    out.push_back("magic mirror: " + tray);
  else
    out.push_back("magic mirror: " + tray + " beside " + frame + (loose == 1 ? "; drag it" : "; drag each") +
                  " onto its own place in the frame (within 30 of it) and it snaps in, anywhere else it flies back");
  std::string line = "pieces:";
  for (int n = 1; n <= mb::kPieces; ++n) {
    line += std::string(n == 1 ? " " : "; ") + std::to_string(n);
    if (st[Ix(n)] == 1)
      line += " in the frame";
    else
      line += " in the tray at " + at(mb::TrayPlace(n)) + ", its place in the frame at " + at(mb::FramePlace(n));
  }
  out.push_back(line);
  out.push_back(std::to_string(placed) + " of 5 pieces in the frame; the mirror is whole with all five");
  return out;
}

}  // namespace game
