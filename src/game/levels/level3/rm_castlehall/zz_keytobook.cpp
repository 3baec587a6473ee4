// The seven-note door (see zz_keytobook.h).
#include "game/levels/level3/rm_castlehall/zz_keytobook.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "game/levels/common/port.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace game {

namespace {

namespace kb = keytobook_board;

// Plays the seven-note door on the scene, while keytobook_board decides where a note goes. The
// placement in record_ is the state that counts: drags, reset and skip store it first, and the
// moves on screen only follow, so a close-up closed halfway can be drawn again from the record. A
// drag runs from StartDragNote through DropDragNote to Landed, which tests for the win; CheckWin
// then leads by a delay and an animation to Win. active_ tells whether the puzzle is being played,
// and the input lock covers the time a move is under way.
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kSlotSound = "assets/levels/level2/mg_onmagicstone/audio/aud_xx_use_stone2";
constexpr std::array<std::string_view, 3> kNoteSounds = {"assets/levels/level3/rm_castlehall/audio/aud_use_notes1",
                                                          "assets/levels/level3/rm_castlehall/audio/aud_use_notes2",
                                                          "assets/levels/level3/rm_castlehall/audio/aud_use_notes3"};
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kOpenSound = "assets/levels/level3/rm_castlehall/audio/aud_opn_storage";
constexpr std::string_view kDoorHorn = "spr_castlehall_door_horn", kDoorFlute = "spr_castlehall_door_flute";
constexpr double kFocusTime = 0.3;  // a whole fade of the glow
constexpr double kAllMove = 0.3;    // the reset's and the skip's moves, and a light's fade
constexpr double kDoorDelay = 1.3;  // from the last note to the door opening
// Larger than any RestZ, so a dragged note is kept apart in depth from the notes at rest.
constexpr double kDragZ = 20;

// Turns a slot number counted from 1 into an array index. It must not be given 0, which stands for
// no slot and would wrap to a huge index.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsNote(int n) { return n >= 1 && n <= kb::kNotes; }
// A depth of its own for each note, from 7 for note 1 down to 1 for note 7, so overlapping notes
// on the floor keep a fixed order.
double RestZ(int note) { return 8 - note; }

std::string Pt(const plat::Point& p) {
  return std::to_string(static_cast<int>(std::lround(p.x))) + "," + std::to_string(static_cast<int>(std::lround(p.y)));
}

}  // namespace

keytobook_view::keytobook_view(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, kb::Read, kb::Write, kb::empty, "keytobook", "placement") {}

// ---- the record ------------------------------------------------------------------------------

kb::Placement keytobook_view::Slots() const { return record_.Get(); }

// A load ends any play in progress; the next PreOpen turns it on again from the record read here.
void keytobook_view::Load() {
  active_ = false;
  record_.Load();
}

// Both instruments are in and the door is not yet won. The handlers test this besides active_, so
// a late call after the win changes nothing.
bool keytobook_view::Playable() const {
  return steps_.Done(kHorn) && steps_.Done(kFlute) && !steps_.Done(kRecord);
}

// ---- the room's calls ------------------------------------------------------------------------

void keytobook_view::Init_Keytobook() {
  active_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // The way into the relic storage; at a load, when the hall is entered.
  steps_.On(
      kRecord,
      [steps = steps_, &p = plat_]() mutable {
        // A load queues it for a started record too.
        if (!steps.Done(kRecord)) return;
        steps.Show(kHallDoor, true);
        steps.Show(kHallDoorOpen);
        if (port* hub = port::Of(p); hub && hub->isPortable()) hub->GrmEventLightOn(kHallDoorLight);
        steps.Delete(kGate);
        steps.Delete(kDoorHorn);
        steps.Delete(kDoorFlute);
      },
      true);
  WireButtons(kTable, "the notes");
}

// The order matters: Start turns play on, DrawScene lays the notes out from the record, and
// CheckWin comes last because it may turn play off again.
void keytobook_view::PreOpen() {
  if (!Playable()) return;
  Start();
  DrawScene();
  // A placement saved solved wins here.
  CheckWin();
}

void keytobook_view::Start() {
  // Called by PreOpen and also by the hall when the second instrument goes in. The test of active_
  // keeps the mini-game panel from being shown twice for one play.
  if (!Playable() || active_) return;
  active_ = true;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
}

void keytobook_view::PreClose() {
  // active_ is cleared before the note is let go, so a drop reported from here on is ignored by
  // DropDragNote and cannot change the record.
  const bool was = active_;
  active_ = false;
  // A note in hand stays behind (the next opening lays it on the floor); the
  // pointer is free for the room.
  const std::string& held = plat_.input().Held();
  for (int n = 1; n <= kb::kNotes; ++n)
    if (held == Note(n)) {
      plat_.input().LetGo();
      break;
    }
  // CheckWin has already cleared active_ when the door is won, so the panel is hidden here just
  // for a puzzle left unfinished.
  if (!was || !Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

// ---- drawing ---------------------------------------------------------------------------------

void keytobook_view::DrawScene() {
  plat::Scene& s = plat_.scene();
  for (const std::string_view o : {kNotes, kDoor})
    if (!s.Exists(o)) s.Seam("no scene object " + std::string(o));
  // Every note is set from the record alone. With note 3 in slot 5 it goes to (66, -44) on the
  // door at angle 0 and depth 5, and can still be dragged because the slot is not its own.
  const kb::Placement a = Slots();
  for (int n = 1; n <= kb::kNotes; ++n) {
    const std::string note = Note(n);
    if (!s.Exists(note)) {
      s.Seam("no scene object " + note);
      continue;
    }
    // A move or turn still running would go on overwriting the position and angle set below.
    plat_.anim().Stop(note, plat::Channel::Pos);
    plat_.anim().Stop(note, plat::Channel::Angle);
    const int slot = kb::SlotOf(a, n);
    // A note in no slot lies on the floor: one left mid-move or in hand
    // when the close-up closed is laid back there.
    const kb::Spot at = slot ? kb::SlotAt(slot) : kb::FloorOf(n).at;
    if (s.Exists(slot ? kDoor : kNotes)) s.Attach(note, slot ? kDoor : kNotes);
    s.SetPos(note, at.x, at.y);
    s.Set(note, plat::Prop::Angle, slot ? 0 : kb::FloorOf(n).angle);
    s.Set(note, plat::Prop::Z, RestZ(n));
    // A note in its own slot takes no input, which is what locks it on the scene; a note on the
    // floor has slot 0 and stays free.
    s.SetInput(note, slot != n);
  }
  for (int i = 1; i <= kb::kNotes; ++i) {
    plat_.anim().Stop(Light(i), plat::Channel::Alpha);
    Alpha(Light(i), kb::Locked(a, i) ? 1 : 0);
  }
}

// done is called either by the animation's end or at once when there is no time to take or the
// animation does not start. DropDragNote relies on this, as the lock it takes is released in
// Landed.
void keytobook_view::Move(int note, kb::Spot from, kb::Spot to, double seconds, Part done) {
  plat::Scene& s = plat_.scene();
  const std::string o = Note(note);
  if (seconds <= 0 ||
      plat_.anim().Start(o, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}}, done) == 0) {
    if (s.Exists(o)) s.SetPos(o, to.x, to.y);
    if (done) done();
  }
}

// Runs beside Move and reports nothing when it ends; if it cannot be animated, the final angle is
// set at once.
void keytobook_view::Turn(int note, double from, double to, double seconds) {
  plat::Scene& s = plat_.scene();
  const std::string o = Note(note);
  if (seconds <= 0 || plat_.anim().Start(o, plat::Channel::Angle, {{0, 0, {from}}, {seconds, 0, {to}}}) == 0)
    if (s.Exists(o)) s.Set(o, plat::Prop::Angle, to);
}

void keytobook_view::NoteSound() {
  // The range drawn has to match the size of kNoteSounds, whose last index is 2.
  steps_.Sound(kNoteSounds[static_cast<std::size_t>(plat_.random().Int(0, 2))]);
}

// ---- focus, drag and drop --------------------------------------------------------------------

void keytobook_view::FocusNote(int note, int inout) {
  if (!IsNote(note)) return;
  const std::string glow = Focus(note);
  if (!plat_.scene().Exists(glow)) return;
  const bool in = inout == 1;
  // Lighting up needs a running game, but fading out is allowed at any time, so a glow left on can
  // still go away.
  if (in && !active_) return;
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const double to = in ? 1.0 : 0.0;
  // The time is the part of the fade still to go. From alpha 0.25 the glow takes 0.75 * 0.3 =
  // 0.225 to light fully and 0.25 * 0.3 = 0.075 to go out, so a quick change of focus does not
  // slow down or jump.
  const double seconds = (in ? 1.0 - a : a) * kFocusTime;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_GET" : "CURSOR_DEFAULT");
  plat_.anim().Stop(glow, plat::Channel::Alpha);
  if (seconds <= 0) {
    Alpha(glow, to);
    return;
  }
  Keys(glow, {{0, a}, {seconds, to}}, 2);
}

void keytobook_view::StartDragNote(int note) {
  if (!active_ || !Playable() || !IsNote(note)) return;
  FocusNote(note, 1);
  steps_.Sound(kTakeSound);
  plat::Scene& s = plat_.scene();
  const std::string o = Note(note);
  if (s.Exists(o)) {
    plat_.anim().Stop(o, plat::Channel::Pos);
    plat_.anim().Stop(o, plat::Channel::Angle);
    // The note is raised, set upright and moved to the floor's container. DropDragNote counts on
    // the angle of 0 when it turns a refused note back.
    s.Set(o, plat::Prop::Z, kDragZ);
    s.Set(o, plat::Prop::Angle, 0);
    if (s.Exists(kNotes)) s.Attach(o, kNotes, true);
  }
  kb::Placement a = Slots();
  // The slot is emptied in the record as soon as the note is lifted. A note from the floor was in
  // no slot, so nothing needs storing.
  if (kb::Take(a, note) != 0) record_.Store(a);
}

void keytobook_view::DropDragNote(int note) {
  if (!active_ || !Playable() || !IsNote(note)) return;
  plat::Scene& s = plat_.scene();
  const std::string o = Note(note);
  if (!s.Exists(o)) {
    s.Seam("no scene object " + o);
    return;
  }
  // Taken after the checks above, since from here on the way leads to Landed, which releases it.
  steps_.Lock(true);
  FocusNote(note, 0);
  // The note's place is taken to field coordinates and back into the container's frame, the one in
  // which the board's slots and floor places are given.
  const plat::Point local = s.Exists(kNotes) ? s.FromField(kNotes, s.ToField(o)) : plat::Point{};
  const kb::Spot p{local.x, local.y};
  kb::Placement a = Slots();
  // Release works on the local copy. For example, a drop at (60, 100) is 7 across and 19 down from
  // slot 1 at (53, 119), inside the 40 and 30 allowed; the way of about 20.2 units then takes
  // about 0.04.
  const kb::Drop drop = kb::Release(a, note, p);
  if (drop.slot != 0) {
    if (s.Exists(kDoor)) s.Attach(o, kDoor, true);
    // Stored before the move starts, so closing the close-up during the flight does not lose the
    // drop.
    record_.Store(a);
  }
  // The way back to the floor is often long, and from 150 units on the time stays at its cap of
  // 0.3.
  const double t = kb::MoveTime(p, drop.end);
  if (drop.slot == 0) {
    steps_.Sound(kWrongSound);
    Turn(note, 0, kb::FloorOf(note).angle, t);
  } else {
    steps_.Sound(kSlotSound);
  }
  Move(note, p, drop.end, t, Later([note, drop](keytobook_view& v) { v.Landed(note, drop); }));
}

void keytobook_view::Landed(int note, kb::Drop drop) {
  plat::Scene& s = plat_.scene();
  steps_.Lock(false);
  if (s.Exists(Note(note))) s.Set(Note(note), plat::Prop::Z, RestZ(note));
  // The pushed-out note comes into the player's hand, to be dropped in its turn.
  if (drop.displaced != 0 && active_) {
    const std::string other = Note(drop.displaced);
    // Taken up under the pointer, as a press would take it.
    if (s.Exists(other) && s.Exists(kDoor)) {
      // The pushed-out note still hangs on the door's container, so the pointer is converted into
      // that frame and not into the floor's.
      const plat::Point at = s.FromField(kDoor, plat_.input().Pointer());
      s.SetPos(other, at.x, at.y);
    }
    plat_.input().Hold(other);
  }
  // True just for a note in its own slot, since a refused drop has slot 0 and notes count from 1.
  // The win is tested here because no other landing can complete the door.
  if (drop.slot == note) {
    NoteSound();
    if (s.Exists(Note(note))) s.SetInput(Note(note), false);
    plat_.anim().Stop(Light(note), plat::Channel::Alpha);
    Fade(Light(note), 0, 1, kAllMove);
    CheckWin();
  }
}

// ---- the win test and the win -------------------------------------------------------------------

void keytobook_view::CheckWin() {
  // Reached from an opening, a landing and the skip. The step is marked done later, in Win, so a
  // solved door left during the delay is found solved again at the next opening.
  if (steps_.Done(kRecord) || !kb::Solved(Slots())) return;
  // Stops dragging, reset and skip for the time until the door has opened.
  active_ = false;
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kOpenSound);
  Timer(kDoorDelay, Later([](keytobook_view& v) {
    v.Alpha(kDoor, 0);
    v.Alpha(kNotes, 0);
    v.steps_.PlayAnim(kDoorOpen, v.Later([](keytobook_view& w) { w.Win(); }));
  }));
}

void keytobook_view::Win() {
  // Keeps a second end of the opening animation from counting the win twice.
  if (steps_.Done(kRecord)) return;
  // Marked and fired (the subscriber above opens the hall's door),
  // `noskipgames` once for a win without the skip; the close-up closes.
  steps_.PuzzleWon(kRecord);
  if (auto* c = plat_.modules().Get<common>("common")) c->CloseSubRoom();
  // Skip leaves its lock on through the whole opening, and this is where it comes off.
  steps_.Lock(false);
}

// ---- reset and skip ----------------------------------------------------------------------------

void keytobook_view::Reset() {
  // Sends all notes in slots back to the floor, locked ones included. The loop empties a local
  // copy, which is stored once after it.
  if (!active_ || !Playable()) return;
  plat::Scene& s = plat_.scene();
  kb::Placement a = Slots();
  bool any = false;
  for (int i = 1; i <= kb::kNotes; ++i) {
    const int m = a[Ix(i)];
    if (m == 0) continue;
    any = true;
    const std::string o = Note(m);
    if (s.Exists(o) && s.Exists(kNotes)) s.Attach(o, kNotes, true);
    Move(m, kb::SlotAt(i), kb::FloorOf(m).at, kAllMove, nullptr);
    Turn(m, 0, kb::FloorOf(m).angle, kAllMove);
    if (m == i) {
      // The fade starts from the light's present alpha, as the light may still be coming up from a
      // note that has just landed.
      const double lit = s.Exists(Light(i)) ? s.Get(Light(i), plat::Prop::Alpha) : 0;
      plat_.anim().Stop(Light(i), plat::Channel::Alpha);
      Fade(Light(i), lit, 0, kAllMove);
      if (s.Exists(o)) s.SetInput(o, true);
    }
    a[Ix(i)] = 0;
  }
  // With all slots empty there is nothing to store or to wait for, so no lock is taken.
  if (!any) return;
  record_.Store(a);
  steps_.Lock(true);
  // The lock lasts exactly as long as the moves started above.
  Timer(kAllMove, Later([](keytobook_view& v) { v.steps_.Lock(false); }));
}

void keytobook_view::Skip() {
  if (!active_ || !Playable()) return;
  plat::Scene& s = plat_.scene();
  steps_.Lock(true);
  NoteSound();
  steps_.Sound(kSlotSound);
  // The old placement is copied before the record is overwritten, because the loop below still
  // needs to know where each note starts from.
  const kb::Placement a = Slots();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(kb::solved);
  for (int n = 1; n <= kb::kNotes; ++n) {
    if (a[Ix(n)] == n) continue;
    const int j = kb::SlotOf(a, n);
    const kb::Spot from = j ? kb::SlotAt(j) : kb::FloorOf(n).at;
    const std::string o = Note(n);
    if (s.Exists(o)) s.SetInput(o, false);
    // A note joins the door's container when it arrives, and its light comes up then. If note 2
    // stood in slot 1, it moves from (53, 119) to (-63, -132).
    Move(n, from, kb::SlotAt(n), kAllMove, Later([n](keytobook_view& v) {
           plat::Scene& sc = v.plat_.scene();
           if (sc.Exists(Note(n)) && sc.Exists(kDoor)) sc.Attach(Note(n), kDoor, true);
           v.Fade(Light(n), 0, 1, kAllMove);
         }));
    // Notes in slots already stand at angle 0, so just those from the floor have to turn.
    if (j == 0) Turn(n, kb::FloorOf(n).angle, 0, kAllMove);
  }
  // The test waits for the moves but does not depend on them: it reads the record, which has been
  // solved since the store above.
  Timer(kAllMove, Later([](keytobook_view& v) { v.CheckWin(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> keytobook_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  // Nothing is listed unless this close-up is the open one and the puzzle is being played.
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kDoor)) return out;
  const kb::Placement a = Slots();
  // Field points, as `drag ... X Y` takes them.
  const auto at = [&](kb::Spot p) { return " at " + Pt(s.ToField(kDoor, {p.x, p.y})); };
  out.push_back(
      "the door's seven slots, each for its own note: drag a note into a slot (less than 40 across and 30 up or "
      "down from it); a note in its own slot locks and lights it; a wrong note in the way comes into your hand");
  std::string line = "slots:";
  int home = 0;
  for (int i = 1; i <= kb::kNotes; ++i) {
    const int m = a[Ix(i)];
    line += std::string(i == 1 ? " " : "; ") + std::to_string(i) + at(kb::SlotAt(i)) +
            (m == 0 ? " empty" : " holds note " + std::to_string(m) + (m == i ? ", its own (lit)" : ""));
    home += m == i ? 1 : 0;
  }
  out.push_back(line);
  const std::string& held = plat_.input().Held();
  std::string floor;
  int on_floor = 0;
  // A note in hand is in no slot either, so it is left out here and gets a line of its own below.
  for (int n = 1; n <= kb::kNotes; ++n)
    if (kb::SlotOf(a, n) == 0 && held != Note(n)) {
      floor += (floor.empty() ? "" : ", ") + std::to_string(n);
      ++on_floor;
    }
  out.push_back("on the floor: " + (on_floor == 0   ? std::string("no note")
                                    : on_floor == 1 ? "note " + floor
                                                    : "notes " + floor));
  for (int n = 1; n <= kb::kNotes; ++n)
    if (held == Note(n))
      out.push_back("in your hand: note " + std::to_string(n) + " (drag " + Note(n) + " X Y to drop it)");
  out.push_back(std::to_string(home) + " of 7 notes in their own slots; the door opens with all seven");
  return out;
}

}  // namespace game
