// The jack-o'-lantern's carving puzzle (see zz_jackpumpkin.h).
#include "game/levels/level4/rm_nearnurseshouse/zz_jackpumpkin.h"

#include <cstddef>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace jb = jack_board;

// Runs a three-part carving puzzle in a close-up. A click stores the new face at once, cross-fades
// the old sprite into the new one, and ends in CheckWin, which either frees the input or starts
// the win. The record holds the face, while the steps tell whether the puzzle can be played: after
// the knife and before the win. A click sets in_progress_ and the input lock together and CheckWin
// clears the flag; Reset and Skip rely on the lock alone. Part numbers start at 1, so Ix turns
// them into array indexes.
std::size_t Ix(int part) { return static_cast<std::size_t>(part - 1); }

}  // namespace

std::string jack_pumpkin::Piece(int part, int variant) {
  // Part 2 in variant 3 is "spr_jackpumpkin_part_2_3", and its glow adds "_focus"; the scene's
  // object names must follow this pattern.
  return "spr_jackpumpkin_part_" + std::to_string(part) + "_" + std::to_string(variant);
}
std::string jack_pumpkin::Glow(int part, int variant) { return Piece(part, variant) + "_focus"; }
std::string jack_pumpkin::Area(int part) { return "obj_jackpumpkin_part_" + std::to_string(part); }

jack_pumpkin::jack_pumpkin(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, jb::Read, jb::Write, jb::start, "jackpumpkin", "jack-o'-lantern") {}

bool jack_pumpkin::Playable() const { return steps_.Done(kKnife) && !steps_.Done(kRecord); }

void jack_pumpkin::Init_Jackpumpkin() {
  in_progress_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // A load queues it for a started record too: only the won look is drawn.
  steps_.On(
      kRecord, Later([](jack_pumpkin& j) {
        if (j.steps_.Done(kRecord)) j.WonLook();
      }),
      true);
  WireButtons(kTable, "the jack-o'-lantern");
}

void jack_pumpkin::Load() {
  // A load in the middle of a change may never see that change's callback, and a flag left set
  // would refuse every later click.
  in_progress_ = false;
  record_.Load();
}

void jack_pumpkin::WonLook() {
  steps_.Delete(kGate);
  steps_.Show(kSceneGate, true);
}

void jack_pumpkin::DrawScene() {
  if (steps_.Done(kRecord)) return;
  plat::Scene& s = plat_.scene();
  const jb::Face f = Face();
  for (int i = 1; i <= jb::kParts; ++i)
    for (int j = 1; j <= jb::kVariants; ++j) {
      const std::string o = Piece(i, j);
      if (!s.Exists(o)) {
        s.Seam("no scene object " + o);
        continue;
      }
      // A cross-fade left over from before would go on writing alpha over the value set next.
      plat_.anim().Stop(o, plat::Channel::Alpha);
      // One variant per part is visible: the start face 2, 4, 4 shows 1_2, 2_4 and 3_4 and hides
      // the other nine.
      s.Set(o, plat::Prop::Alpha, f[Ix(i)] == j ? 1 : 0);
    }
}

void jack_pumpkin::Opened() {
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  // The face is stored before its fade, so a last click cut short is already solved in the record
  // and wins here. An unsolved face just gets its input unlocked.
  CheckWin();
}

void jack_pumpkin::Closing() {
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void jack_pumpkin::CrossFade(int part, int from, int to, Part done) {
  // Both fades last kChange, and only the incoming one carries `done`, so the callback runs once.
  Fade(Piece(part, from), 1, 0, kChange);
  Fade(Piece(part, to), 0, 1, kChange, std::move(done));
}

void jack_pumpkin::ChangePart(int num) {
  if (num < 1 || num > jb::kParts) {
    plat_.trace().Log("[jackpumpkin] no part " + std::to_string(num));
    return;
  }
  if (!Playable() || in_progress_) return;
  in_progress_ = true;
  steps_.Lock(true);
  steps_.Sound(kCarveSound);
  jb::Face f = Face();
  // Kept before Carve overwrites it, since the fade needs both ends: a part at 4 goes to 1 and
  // fades from sprite 4 to sprite 1.
  const int old = f[Ix(num)];
  jb::Carve(f, num);
  record_.Store(f);
  CrossFade(num, old, f[Ix(num)], Later([](jack_pumpkin& j) { j.CheckWin(); }));
}

void jack_pumpkin::CheckWin() {
  in_progress_ = false;
  // An unsolved face frees the input here; a solved one keeps it locked through the wait until
  // Win.
  if (!Playable() || Face() != jb::solved) {
    steps_.Lock(false);
    return;
  }
  // Input locked, notices held, the buttons gone.
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  Timer(kWinWait, Later([](jack_pumpkin& j) { j.Win(); }));
}

void jack_pumpkin::Win() {
  // Should two win timers have been started, the second finds the record done and changes nothing.
  if (steps_.Done(kRecord)) return;
  // The win takes the close-up's gate away, and with it the pliers should
  // they still lie there: nothing before the win needs them.
  if (!steps_.Done(kPliers)) plat_.modules().Call(std::string(kRoom), std::string(kPliers));
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
  // The close-up may have been left during the wait, so it is closed only if it is still the open
  // one.
  if (auto* shell = plat_.modules().Get<common>("common"); shell && shell->GetCurrentSubRoom() == kTable)
    shell->CloseSubRoom();
}

void jack_pumpkin::Reset() {
  if (!Playable() || in_progress_) return;
  const jb::Face f = Face();
  bool moved = false;
  for (int i = 1; i <= jb::kParts; ++i)
    if (f[Ix(i)] != jb::start[Ix(i)]) {
      // Parts already in their start variant stay still: from 3, 4, 4 only part 1 fades, from 3 to
      // 2.
      CrossFade(i, f[Ix(i)], jb::start[Ix(i)]);
      moved = true;
    }
  // Returns before the lock, so a face already at its start leaves the input free and makes no
  // sound.
  if (!moved) return;
  steps_.Lock(true);
  steps_.Sound(kCarveSound);
  record_.StartConditions();
  Timer(kChange, Later([](jack_pumpkin& j) { j.steps_.Lock(false); }));
}

void jack_pumpkin::Skip() {
  if (!Playable() || in_progress_) return;
  steps_.Lock(true);
  steps_.Sound(kCarveSound);
  const jb::Face before = Face();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(jb::solved);
  for (int i = 1; i <= jb::kParts; ++i)
    if (before[Ix(i)] != jb::solved[Ix(i)]) CrossFade(i, before[Ix(i)], jb::solved[Ix(i)]);
  // The fades carry no callback; one timer of the same length checks the win once, however many
  // parts moved.
  Timer(kChange, Later([](jack_pumpkin& j) { j.CheckWin(); }));
}

void jack_pumpkin::GlowTo(std::string_view glow, int inout) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(glow)) {
    s.Seam("no scene object " + std::string(glow));
    return;
  }
  const double a = s.Get(glow, plat::Prop::Alpha);
  const double to = inout ? 1 : 0;
  // The time shrinks with the way left: a glow at 0.25 takes three quarters of kGlow to light and
  // one quarter to go out.
  const double t = inout ? (1 - a) * kGlow : a * kGlow;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(inout ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  // A pointer that slips off and straight back finds the glow nearly lit, and the short rest of
  // the fade stays silent.
  if (inout && t > kQuietGlow) steps_.Sound(kHoverSound);
  if (t <= 0) {
    s.Set(glow, plat::Prop::Alpha, to);
    return;
  }
  Keys(glow, {{0, a}, {t, to}}, 2);
}

void jack_pumpkin::FocusPart(int num, int inout) {
  if (num < 1 || num > jb::kParts) {
    plat_.trace().Log("[jackpumpkin] no part " + std::to_string(num));
    return;
  }
  // The record already holds the new variant during a change, so Before steps back to the old one:
  // a stored 1 lights the glow of 4.
  const int now = Face()[Ix(num)];
  // While a change runs the glow lit is the one of the variant it began from.
  GlowTo(Glow(num, in_progress_ ? jb::Before(now) : now), inout);
}

void jack_pumpkin::FocusHint(int inout) { GlowTo(kHintGlow, inout); }

void jack_pumpkin::ShowHint() {
  steps_.Lock(true);
  // The picture fades in over half a second, stays until 2 and is gone at 2.5, when the input is
  // unlocked.
  Keys(kHintPicture, {{0, 0}, {0.5, 1}, {2, 1}, {2.5, 0}}, Later([](jack_pumpkin& j) { j.steps_.Lock(false); }));
}

std::vector<std::string> jack_pumpkin::ViewState() const {
  std::vector<std::string> out;
  // Before the knife and after the win there is nothing to carve, so the list stays empty.
  if (!Playable()) return out;
  const jb::Face f = Face();
  out.push_back(
      "the jack-o'-lantern's face: three carved parts, each in one of four variants; a click carves a part on to its "
      "next variant, the fourth back to the first");
  for (int i = 1; i <= jb::kParts; ++i)
    out.push_back("part " + std::to_string(i) + AtScreenPoint(plat_, Area(i)) + ": variant " +
                  std::to_string(f[Ix(i)]) + " of 4");
  // The hint picture is the carved face itself: while it shows, what a
  // player sees in it is said, or the face could only be found by trying.
  if (const plat::Scene& s = plat_.scene(); s.Exists(kHintPicture) && s.Get(kHintPicture, plat::Prop::Alpha) > 0) {
    std::string shown = "the hint picture shows the face carved: ";
    for (int i = 1; i <= jb::kParts; ++i)
      shown += (i > 1 ? ", part " : "part ") + std::to_string(i) + " in variant " + std::to_string(jb::solved[Ix(i)]);
    out.push_back(shown);
  }
  return out;
}

}  // namespace game
