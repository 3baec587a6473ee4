// The light rays on screen: drawing, hover, turns, the win test, reset and skip.
#include "game/levels/level4/mg_trollrift/light_view.h"

#include <utility>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/screen_point.h"
#include "game/shared/hubs.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

using light_rays::kCrystals;
using light_rays::kOrientations;
using light_rays::Set;

constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mg";
constexpr int kEaseHover = 2;

// Crystals are numbered from 1 and a Set from 0, so crystal 5 sits at index 4. A number of 0 would
// wrap to a huge index; the methods bound to scene data therefore check the range before they get
// here.
std::size_t At(int c) { return static_cast<std::size_t>(c - 1); }

}  // namespace

// The base takes the timer name from `n` before `n` is moved into `n_`. `record_` then reads its
// names from `n_`, so `n_` has to stay declared ahead of `record_` in the class.
light_view::light_view(plat::Platform& p, Names n, std::function<void()> won)
    : BoardView(p, n.timer),
      plat_(p),
      n_(std::move(n)),
      record_(p, n_.record, &light_rays::Read, &light_rays::Write, light_rays::kStart, n_.room, "light rays"),
      won_(std::move(won)) {}

std::string light_view::Crystal(int c, int o) const {
  return n_.prefix + "crystal_" + std::to_string(c) + "_" + std::to_string(o);
}
// Cuts the four characters "spr_" off the prefix: "spr_trollrift_" and crystal 3 give
// "obj_trollrift_crystal_3". A new prefix needs the same four-character head.
std::string light_view::Area(int c) const { return "obj_" + n_.prefix.substr(4) + "crystal_" + std::to_string(c); }
std::string light_view::Glow(int c) const { return n_.prefix + "light_" + std::to_string(c); }
std::string light_view::Ray(int c, int k) const {
  return n_.prefix + "ray_" + std::to_string(c) + "_" + std::to_string(k);
}

// ---- the record ----

void light_view::Load() { record_.Load(); }

void light_view::StartConditions() { record_.StartConditions(); }

Set light_view::Orientations() const { return record_.Get(); }

// ---- drawing ----

void light_view::DrawScene() {
  // Crystal sprites are set both ways, on and off, but glows and rays are just switched on here.
  // Whatever an earlier layout left lit has to be put out by other means, as StartOver does.
  const Set at = Orientations();
  const Set rays = light_rays::BuildRays(at);
  for (int c = 1; c <= kCrystals; ++c) {
    for (int o = 1; o <= kOrientations; ++o) Alpha(Crystal(c, o), o == at[At(c)] ? 1 : 0);
    if (rays[At(c)] == 0) continue;
    Alpha(Glow(c), 1);
    Alpha(Ray(c, rays[At(c)]), 1);
  }
}

void light_view::StartOver() {
  // The rays on screen are known through the record alone, so they are worked out and hidden
  // before StartConditions overwrites it.
  const Set before = Rays();
  for (int c = 1; c <= kCrystals; ++c)
    if (before[At(c)] != 0) Alpha(Ray(c, before[At(c)]), 0);
  StartConditions();
  const Set after = Rays();
  for (int c = 1; c <= kCrystals; ++c) {
    const bool was = before[At(c)] != 0, is = after[At(c)] != 0;
    // After a solved board all five glow, while the start layout {1, 3, 2, 4, 5} lights crystal 1
    // alone: glows 2 to 5 go out and glow 1 is left as it is.
    if (was != is) Alpha(Glow(c), is ? 1 : 0);
  }
}

// The old ray fades out in the first 0.25 s and the new one comes in during the second, so the two
// don't overlap. Example: crystal 1 turned from 1 to 2 at the start changes the rays from {1, 0,
// 0, 0, 0} to {2, 0, 7, 0, 0}; crystal 3 was dark and is now lit, so the result is true.
bool light_view::ChangeRays(const Set& before, const Set& after) {
  bool lit = false;
  for (int c = 1; c <= kCrystals; ++c) {
    const int r0 = before[At(c)], r1 = after[At(c)];
    if (r0 == r1) continue;
    if (r0 != 0) Keys(Ray(c, r0), {{0, 1}, {kHalf, 0}});
    if (r1 != 0) Keys(Ray(c, r1), {{0, 0}, {kHalf, 0}, {kTurn, 1}});
    if (r1 == 0) Keys(Glow(c), {{0, 1}, {kHalf, 0}});
    // Equal indices were passed over above, so a dark `before` here means the crystal is lit now.
    if (r0 == 0) {
      Keys(Glow(c), {{0, 0}, {kHalf, 0}, {kTurn, 1}});
      lit = true;
    }
  }
  return lit;
}

void light_view::CrossFade(const Set& from, const Set& to) {
  for (int c = 1; c <= kCrystals; ++c) {
    if (from[At(c)] == to[At(c)]) continue;
    Fade(Crystal(c, from[At(c)]), 1, 0, kTurn);
    Fade(Crystal(c, to[At(c)]), 0, 1, kTurn);
  }
}

// ---- hover and turns ----

void light_view::FocusCrystal(int num, int inout) {
  if (num < 1 || num > kCrystals) return;
  CmnHub* cmn = CmnOf(plat_);
  // ClickCrystal stores the new orientation before the fades start, so mid-turn the record is a
  // step ahead of the highlight: a turn from 5 to 1 reads 1 here and has to give 5 again.
  int o = Orientations()[At(num)];
  // During a turn the highlight lit at the click is the one before it.
  if (in_progress_) o = o == 1 ? kOrientations : o - 1;
  if (cmn) cmn->ShowCursor(inout == 1 ? "CURSOR_GET" : "CURSOR_DEFAULT");
  const std::string focus = Focus(num, o);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(focus)) {
    s.Seam("no scene object " + focus);
    return;
  }
  const double a = s.Get(focus, plat::Prop::Alpha);
  const double to = inout == 1 ? 1 : 0;
  // The time shrinks with the distance left, which keeps the speed even when the pointer leaves
  // halfway: from alpha 0.4 it takes 0.18 s to light up and 0.12 s to go out.
  const double seconds = inout == 1 ? (1 - a) * kHover : a * kHover;
  if (seconds <= 0) {
    Alpha(focus, to);
    return;
  }
  Keys(focus, {{0, a}, {seconds, to}}, kEaseHover);
}

void light_view::ClickCrystal(int num) {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn || num < 1 || num > kCrystals || in_progress_ || cmn->IsEventDone(n_.record)) return;
  in_progress_ = true;
  cmn->Lock(1);
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_move_crystall");
  Set at = Orientations();
  const Set before = light_rays::BuildRays(at);
  const int old = at[At(num)];
  at[At(num)] = light_rays::Turned(old);
  // Stored before the animation, so leaving the room mid-turn keeps the turn.
  record_.Store(at);
  if (ChangeRays(before, light_rays::BuildRays(at))) cmn->PlayAudio("snd", std::string(kAudio) + "aud_glow_crystall");
  Fade(Crystal(num, old), 1, 0, kTurn);
  // One callback ends the whole turn: CheckWin clears `in_progress_` and gives the input back, or
  // keeps it locked for the win.
  Fade(Crystal(num, at[At(num)]), 0, 1, kTurn, Later([](light_view& v) { v.CheckWin(); }));
}

void light_view::CheckWin() {
  in_progress_ = false;
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn) return;
  if (!Solved()) {
    cmn->Lock(0);
    return;
  }
  cmn->Lock(1);
  if (n_.story) {
    // Held until mg_trollrift::WinEnd calls PauseAchiev(0), after the defeat video.
    if (common_impl* core = common_impl::Of(plat_)) core->PauseAchiev(1);
    cmn->EndTimePassing(n_.room);
    cmn->PlayAudio("snd", kWinSound);
  }
  // The timer holds its own copy of the callback and not the view.
  Timer(kWinWait, [won = won_] {
    if (won) won();
  });
}

// ---- reset and skip ----

void light_view::Reset() {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn) return;
  const Set from = Orientations();
  // Nothing moved: no sound, no lock.
  if (from == light_rays::kStart) return;
  // Worked out while the record still holds the old layout; ChangeRays below compares it with the
  // start's rays.
  const Set before = light_rays::BuildRays(from);
  CrossFade(from, light_rays::kStart);
  cmn->Lock(1);
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_move_crystall");
  StartConditions();
  ChangeRays(before, Rays());
  // The start layout is not the win's, so the end of a reset just unlocks and needs no CheckWin.
  Timer(kTurn, [pp = &plat_] {
    if (CmnHub* c = CmnOf(*pp)) c->Lock(0);
  });
}

void light_view::Skip() {
  CmnHub* cmn = CmnOf(plat_);
  if (!cmn) return;
  cmn->Lock(1);
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_move_crystall");
  cmn->PlayAudio("snd", std::string(kAudio) + "aud_glow_crystall");
  const Set from = Orientations();
  const Set before = light_rays::BuildRays(from);
  // With the win layout stored, the CheckWin at the end of the fades finds the puzzle solved and
  // takes the same path as a win by hand. `from` and `before` have to be read ahead of this line.
  record_.StoreSkipped(light_rays::kWin);
  CrossFade(from, light_rays::kWin);
  ChangeRays(before, Rays());
  Timer(kTurn, Later([](light_view& v) { v.CheckWin(); }));
}

// ---- in words ----

std::vector<std::string> light_view::ViewState() const {
  std::vector<std::string> out;
  const Set at = Orientations();
  const Set rays = light_rays::BuildRays(at);
  std::string line = "Crystals:";
  for (int c = 1; c <= kCrystals; ++c)
    line += std::string(c == 1 ? " " : "; ") + std::to_string(c) + " turned to " + std::to_string(at[At(c)]) + " of 5" +
            (rays[At(c)] != 0 ? ", glowing" : ", dark") + AtScreenPoint(plat_, Area(c));
  out.push_back(line);
  out.push_back("a click turns a crystal one step on (5 turns to 1); the light must reach every crystal, each set right");
  return out;
}

}  // namespace game
