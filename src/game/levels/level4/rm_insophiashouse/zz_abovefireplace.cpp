// The fireplace picture's tile swaps (see zz_abovefireplace.h).
#include "game/levels/level4/rm_insophiashouse/zz_abovefireplace.h"

#include <cstddef>
#include <utility>

#include "game/levels/common/screen_point.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace fb = fireplace_board;

using Keys2 = std::vector<std::pair<double, std::pair<double, double>>>;

// Places count from 1 and the array from 0, so place 1 is index 0; place 0 would wrap to a huge
// index, and callers must pass a real place.
std::size_t Ix(int place) { return static_cast<std::size_t>(place - 1); }

// A place that fb::Pos has no spot for becomes a default Spot instead of an error.
fb::Spot At(int place) { return fb::Pos(place).value_or(fb::Spot{}); }

}  // namespace

std::string above_fireplace::Tile(int part) { return "spr_abovefireplace_part_" + std::to_string(part); }
std::string above_fireplace::Glow(int part) { return Tile(part) + "_select"; }

above_fireplace::above_fireplace(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, fb::Read, fb::Write, fb::start, "abovefireplace", "fireplace picture") {}

// Nearly every entry point tests this first. It turns false once the record is done, so later
// clicks, resets and closings do nothing to a won puzzle.
bool above_fireplace::Playable() const {
  return steps_.Done(kEagle) && steps_.Done(kCrow) && !steps_.Done(kRecord);
}

void above_fireplace::Init_Abovefireplace() {
  active_ = false;
  chosen_ = 0;
  in_progress_ = false;
  steps_.Hint(kRecord, {.type = "click",
                        .use_place = std::string(kGate),
                        .room = std::string(kRoom),
                        .zz = std::string(kTable),
                        .zz_gate = std::string(kRoomGate)});
  // A load queues it for a started record too: only a won one opens the birds.
  steps_.On(
      kRecord, Later([](above_fireplace& f) {
        if (f.steps_.Done(kRecord)) f.OpenLook();
      }),
      true);
  WireButtons(kTable, "the fireplace picture");
}

// The flag is cleared along with the read, so an animation running at the time of a load doesn't
// leave the board refusing clicks.
void above_fireplace::Load() {
  in_progress_ = false;
  record_.Load();
}

// Sets the end state of the win at once, without animation, and updates the clock as seen from the
// room. The panel and its gate are deleted here, so code that touches them must first check that
// the record isn't done, as DrawScene does.
void above_fireplace::OpenLook() {
  steps_.Input(kBirdsOpenArea, true);
  for (std::string_view o : {kBirdsInside, kRoomPaw, kRoomSign, kBirdsOpen}) Alpha(o, 1);
  for (std::string_view o : {kBirdsClosed, kGate, kGame, kRoomClockGame}) steps_.Delete(o);
}

void above_fireplace::DrawScene() {
  if (steps_.Done(kRecord)) return;
  plat::Scene& s = plat_.scene();
  // Every opening starts with the panel hidden: only the feather or the
  // gate opens it.
  if (Playable() && !active_) {
    Alpha(kGame, 0);
    steps_.Input(kGame, false);
  }
  const fb::Tiles t = Tiles();
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const std::string o = Tile(t[Ix(i)]);
    if (!s.Exists(o)) {
      s.Seam("no scene object " + o);
      continue;
    }
    // A flight still running would carry the tile away from the position set below.
    plat_.anim().Stop(o, plat::Channel::Pos);
    // SwitchAnim moves tiles to the flying layer, and a swap cut short can leave them there; this
    // brings them back to the panel.
    if (s.ParentName(o) != kGame) s.Attach(o, kGame);
    const fb::Spot p = At(i);
    s.SetPos(o, p.x, p.y);
  }
  Relabel();
}

void above_fireplace::Relabel() {
  // Each piece is named by where it lies now and what it shows, the state
  // line's words, so a click by those words finds it.
  plat::Scene& s = plat_.scene();
  const fb::Tiles t = Tiles();
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const int part = t[Ix(i)];
    if (!s.Exists(Tile(part))) continue;
    // Row and column come from the place: place 6 gives 5 / 3 + 1 = 2 and 5 % 3 + 1 = 3. The tile
    // number holds what the piece shows, row in the units and column in the tens, so 31 is row 1,
    // column 3.
    s.SetText(Tile(part), kPieceWords,
              {plat::Value((i - 1) / 3 + 1), plat::Value((i - 1) % 3 + 1), plat::Value(part % 10),
               plat::Value(part / 10)});
  }
}

void above_fireplace::Closing() {
  if (!Playable() || !active_) return;
  active_ = false;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

// Tests only Playable, because Closing has already cleared active_ by the time the close-up is
// gone.
void above_fireplace::Closed() {
  if (!Playable()) return;
  Alpha(kGame, 0);
  steps_.Input(kGame, false);
}

void above_fireplace::Scale2(std::string_view o, Keys2 keys, int ease, Part done) {
  std::vector<plat::Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, ease, {v.first, v.second}});
  // If Start returns 0 the follow-up runs immediately, so a chain waiting on it can't stall with
  // the input locked. `done` is passed as a copy because it may still be needed here.
  if (plat_.anim().Start(o, plat::Channel::Scale, std::move(k), done) == 0 && done) done();
}

void above_fireplace::Pos2(std::string_view o, Keys2 keys, Part done) {
  std::vector<plat::Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, 0, {v.first, v.second}});
  if (plat_.anim().Start(o, plat::Channel::Pos, std::move(k), done) == 0 && done) done();
}

void above_fireplace::OpenMg(int num, std::string event) {
  if (!Playable() || in_progress_) return;
  in_progress_ = true;
  steps_.Lock(true);
  steps_.Sound(kZoomSound);
  // Set before the zoom ends, so a close-up left halfway through still gets its MiniGameHide from
  // Closing.
  active_ = true;
  // Scale and position share key times, still for 0.3 s and then moving until 1.5 s, so the back
  // grows and shifts as one. Only the position carries the follow-up, which keeps it from running
  // twice.
  Scale2(kBack, {{0, {1, 1}}, {0.3, {1, 1}}, {1.5, {1.5, 1.5}}}, 0);
  Pos2(kBack, {{0, {0, 0}}, {0.3, {0, 0}}, {1.5, {107, 99}}}, Later([num, event](above_fireplace& f) {
         f.plat_.scene().SetVisible(kGame, true);
         f.Fade(kGame, 0, 1, kPanelFade, f.Later([num, event](above_fireplace& g) {
           CmnHub* cmn = CmnOf(g.plat_);
           if (num == 1) {
             g.in_progress_ = false;
             g.steps_.Lock(false);
             if (!event.empty()) g.steps_.Call(event);
             if (cmn) cmn->MiniGameShow();
           } else {
             if (cmn) cmn->MiniGameShow();
             // In this branch CheckWin clears in_progress_ and the lock, or goes on to the win if
             // the saved arrangement is already solved.
             g.CheckWin();
           }
           if (!g.steps_.Done(kRecord)) g.steps_.Show(kGame, true);
           plat::Scene& s = g.plat_.scene();
           // Both animations are stopped before the back returns to its unzoomed state, so neither
           // can overwrite the values set here.
           g.plat_.anim().Stop(kBack, plat::Channel::Pos);
           g.plat_.anim().Stop(kBack, plat::Channel::Scale);
           s.SetPos(kBack, 0, 0);
           s.SetScale(kBack, 1, 1);
         }));
       }));
}

void above_fireplace::ChoosePart(int num) {
  if (!fb::IsTile(num)) {
    plat_.trace().Log("[abovefireplace] no tile " + std::to_string(num));
    return;
  }
  if (!Playable() || !active_ || in_progress_) return;
  if (chosen_ == 0) {
    steps_.Sound(kSelectSound);
    chosen_ = num;
    Keys(Glow(num), {{0, 0}, {kGlowFade, 1}}, 2);
    return;
  }
  if (chosen_ == num) {
    chosen_ = 0;
    // Fades from the glow's present alpha, so a second click within the 0.2 s fade-in causes no
    // jump.
    Fade(Glow(num), plat_.scene().Get(Glow(num), plat::Prop::Alpha), 0, kGlowFade);
    return;
  }
  const int first = chosen_;
  chosen_ = 0;
  SwitchAnim(first, num);
}

void above_fireplace::Fly(int part, int from, int to, Part done) {
  const fb::Spot a = At(from), b = At(to);
  Pos2(Tile(part), {{0, {a.x, a.y}}, {kFlight, {b.x, b.y}}}, std::move(done));
}

void above_fireplace::SwitchAnim(int num1, int num2) {
  fb::Tiles t = Tiles();
  // Both places are looked up before Swap changes the copy; the flights need the old ones.
  const int p = fb::FindIndex(t, num1), q = fb::FindIndex(t, num2);
  if (!fb::Swap(t, num1, num2)) return;
  in_progress_ = true;
  steps_.Lock(true);
  steps_.Sound(kClickSound);
  Fade(Glow(num1), plat_.scene().Get(Glow(num1), plat::Prop::Alpha), 0, kGlowFade);
  // Stored before the flight starts, so a swap cut short still counts and DrawScene lays the tiles
  // out by the new arrangement.
  record_.Store(t);
  Relabel();
  plat::Scene& s = plat_.scene();
  s.Attach(Tile(num1), kFly);
  s.Attach(Tile(num2), kFly);
  // One follow-up returns both tiles to the panel, since the two flights start together and last
  // equally long.
  Fly(num1, p, q, Later([num1, num2](above_fireplace& f) {
        f.plat_.scene().Attach(Tile(num1), kGame);
        f.plat_.scene().Attach(Tile(num2), kGame);
      }));
  Fly(num2, q, p);
  Timer(kFlight, Later([](above_fireplace& f) {
          f.steps_.Sound(kLandSound);
          f.CheckWin();
        }));
}

// Every swap, skip and opening by the gate ends here. The lock taken by the caller is released
// only when there is no win; otherwise it holds through the win sequence.
void above_fireplace::CheckWin() {
  in_progress_ = false;
  if (!Playable() || !fb::Solved(Tiles())) {
    steps_.Lock(false);
    return;
  }
  WinSequence();
}

void above_fireplace::WinSequence() {
  in_progress_ = true;
  // Input locked, notices held, the buttons gone.
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  // The panel stays full for 1 s and is gone at 1.5 s; then the birds cross-fade for 0.5 s, so Win
  // comes about 2 s after the start.
  Keys(kGame, {{0, 1}, {1, 1}, {1.5, 0}}, Later([](above_fireplace& f) {
         f.steps_.Sound(kOpenSound);
         f.Alpha(kBirdsInside, 1);
         f.Fade(kBirdsOpen, 0, 1, kBirdsFade, f.Later([](above_fireplace& g) { g.Win(); }));
         f.Fade(kBirdsClosed, 1, 0, kBirdsFade);
       }));
}

void above_fireplace::Win() {
  in_progress_ = false;
  // A record already done is not won a second time.
  if (steps_.Done(kRecord)) return;
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

void above_fireplace::Reset() {
  if (!Playable() || in_progress_) return;
  const fb::Tiles t = Tiles();
  const std::vector<int> moved = fb::Differ(t, fb::start);
  if (moved.empty()) return;
  // Each differing place sends its tile to the place that tile has in the starting arrangement.
  // The flights use the copy taken above, so rewriting the record below doesn't disturb them.
  for (int i : moved) Fly(t[Ix(i)], i, fb::FindIndex(fb::start, t[Ix(i)]));
  in_progress_ = true;
  steps_.Lock(true);
  steps_.Sound(kClickSound);
  record_.StartConditions();
  Relabel();
  Timer(kFlight, Later([](above_fireplace& f) {
          f.in_progress_ = false;
          f.steps_.Lock(false);
          f.steps_.Sound(kLandSound);
        }));
}

void above_fireplace::Skip() {
  if (!Playable() || in_progress_) return;
  in_progress_ = true;
  steps_.Lock(true);
  steps_.Sound(kClickSound);
  // The old arrangement is kept because the record is overwritten next, while the flights must
  // start from where the tiles lie now.
  const fb::Tiles before = Tiles();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(fb::solved);
  Relabel();
  for (int i : fb::Differ(before, fb::solved)) Fly(before[Ix(i)], i, fb::Home(before[Ix(i)]));
  Timer(kFlight, Later([](above_fireplace& f) {
          f.steps_.Sound(kLandSound);
          f.CheckWin();
        }));
}

void above_fireplace::FocusPart(int part, int inout) {
  if (!fb::IsTile(part)) {
    plat_.trace().Log("[abovefireplace] no tile " + std::to_string(part));
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string o = Tile(part);
  if (!s.Exists(o)) {
    s.Seam("no scene object " + o);
    return;
  }
  const double now = s.Get(o, plat::Prop::ScaleX);
  const double to = inout ? kHover : 1;
  // The time shrinks with the distance left, so the speed stays the same: from 1 to 1.05 takes 0.3
  // s, from 1.03 only 0.02 * 0.3 / 0.05 = 0.12 s, which is under kQuietHover and makes no sound.
  const double t = (inout ? kHover - now : now - 1) * kHoverTime / (kHover - 1);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(inout ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (inout && t > kQuietHover) steps_.Sound(kHoverSound);
  plat_.anim().Stop(o, plat::Channel::Scale);
  // Already at or past the target, there is no time to animate over, so the scale is set directly.
  if (t <= 0) {
    s.SetScale(o, to, to);
    return;
  }
  Scale2(o, {{0, {now, now}}, {t, {to, to}}}, 2);
}

std::vector<std::string> above_fireplace::ViewState() const {
  std::vector<std::string> out;
  // Empty unless the panel is open, so the puzzle isn't described while it can't be played.
  if (!Playable() || !active_) return out;
  const fb::Tiles t = Tiles();
  out.push_back(
      "the picture above the fireplace: nine pieces mixed on a 3 by 3 grid; click one piece and then another, and the "
      "two trade places; every piece in its own place opens the birds' compartment");
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const int part = t[Ix(i)];
    std::string line = "row " + std::to_string((i - 1) / 3 + 1) + ", column " + std::to_string((i - 1) % 3 + 1) +
                       AtScreenPoint(plat_, Tile(part)) + ": the piece of row " + std::to_string(part % 10) +
                       ", column " + std::to_string(part / 10);
    if (fb::Home(part) == i) line += ", in its place";
    if (chosen_ == part) line += ", chosen";
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace game
