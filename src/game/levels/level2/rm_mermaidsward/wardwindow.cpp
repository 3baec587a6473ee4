// The squirrels' nuts in the ward window's close-up (see wardwindow.h).
#include "game/levels/level2/rm_mermaidsward/wardwindow.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "game/levels/common/count_words.h"
#include "game/levels/common/screen_point.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/module_base.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace wn = wardwindow_nuts;
using plat::Value;

constexpr std::string_view kTake = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kDrop = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kEnter = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kEat = "assets/levels/level2/rm_mermaidsward/audio/aud_eat_squirrel";
constexpr std::string_view kAngry = "assets/levels/level2/rm_mermaidsward/audio/aud_angry_squirrel";
constexpr double kBack = 0.5;       // the reset's and the skip's flights
constexpr double kFocus = 1.2;      // a nut's scale under the pointer
constexpr double kFocusTime = 0.3;  // for the whole 0.2 of scale

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

}  // namespace

wardwindow_view::wardwindow_view(plat::Platform& p)
    : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)), saved_(wn::StartConditions()) {}

// ---- the record ------------------------------------------------------------------------------

bool wardwindow_view::Playable() const { return steps_.Done(kNuts) && !steps_.Done(kRecord); }

void wardwindow_view::Store() { wn::Write(progress::RecordInUse(plat_, kRecord), saved_); }

void wardwindow_view::Load() {
  active_ = false;
  saved_ = wn::StartConditions();
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  std::string why;
  std::optional<wn::Saved> read = wn::Read(*record, &why);
  // A won sharing is never played again: its record stays as it is.
  if (steps_.Done(kRecord)) {
    saved_ = read.value_or(wn::Saved{wn::win_state, false});
    return;
  }
  if (read) {
    saved_ = *read;
    return;
  }
  if (!why.empty())
    plat_.trace().Log("[wardwindow] the saved nuts cannot be read (" + why + "); they go back on the sill");
  Store();
}

// ---- the room's calls ------------------------------------------------------------------------

void wardwindow_view::Init_Wardwindow() {
  active_ = false;
  WireButtons(kTable, "the nuts");
}

void wardwindow_view::PreOpen() {
  if (Playable()) DrawScene();
}

// The minigame's buttons are the ward's: its Open shows them before this
// runs, its closing hides them.
void wardwindow_view::Open() {
  if (Playable()) Start();
}

void wardwindow_view::Start() {
  if (!Playable() || active_) return;
  active_ = true;
  DrawScene();
  // A saved layout: an incomplete one takes the nuts, a complete one is
  // judged now.
  CheckWin();
}

void wardwindow_view::PreClose() { active_ = false; }

// ---- drawing ---------------------------------------------------------------------------------

void wardwindow_view::Lay(int kind, int nut, int place) {
  plat::Scene& s = plat_.scene();
  const std::string n = Nut(kind, nut);
  if (!s.Exists(n)) {
    s.Seam("no scene object " + n);
    return;
  }
  plat_.anim().Stop(n, plat::Channel::Pos);
  s.Attach(n, Layer(place));
  const wn::Point at = wn::EndPoint(kind, nut, place);
  s.SetPos(n, at.x, at.y);
  plat_.anim().Stop(Shadow(kind, nut), plat::Channel::Alpha);
  Alpha(Shadow(kind, nut), place == 0 ? 1 : 0);
}

void wardwindow_view::DrawScene() {
  for (const auto& [k, n] : wn::AllNuts()) Lay(k, n, wn::PlaceOf(saved_.state, k, n));
}

void wardwindow_view::Fly(int kind, int nut, wn::Point from, wn::Point to, double seconds, Part done) {
  plat::Scene& s = plat_.scene();
  const std::string n = Nut(kind, nut);
  if (s.Exists(n)) {
    s.Attach(n, kFly);
    s.SetPos(n, from.x, from.y);
  }
  if (seconds <= 0 || plat_.anim().Start(n, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}},
                                         done) == 0) {
    if (s.Exists(n)) s.SetPos(n, to.x, to.y);
    if (done) done();
  }
}

// ---- hover, pick-up and drop -----------------------------------------------------------------

void wardwindow_view::FocusNut(int kind, int nut, int inout) {
  if (!active_ || !wn::IsNut(kind, nut)) return;
  const std::string n = Nut(kind, nut);
  if (!plat_.scene().Exists(n)) return;
  const bool in = inout == 1;
  const double now = plat_.scene().Get(n, plat::Prop::ScaleX);
  const double to = in ? kFocus : 1.0;
  const double seconds = (in ? kFocus - now : now - 1.0) * kFocusTime / (kFocus - 1.0);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_GET" : "CURSOR_DEFAULT");
  if (in && seconds > 0.15) steps_.Sound(kEnter);
  if (seconds <= 0) {
    plat_.anim().Stop(n, plat::Channel::Scale);
    plat_.scene().SetScale(n, to, to);
    return;
  }
  plat_.anim().Start(n, plat::Channel::Scale, {{0, 2, {now, now}}, {seconds, 2, {to, to}}});
}

void wardwindow_view::StartDrag(int kind, int nut) {
  if (!active_ || !wn::IsNut(kind, nut)) return;
  plat::Scene& s = plat_.scene();
  const std::string n = Nut(kind, nut);
  if (!s.Exists(n)) return;
  steps_.Sound(kTake);
  // On top of the others while it follows the pointer, where it is now.
  s.Attach(n, kFly, true);
  if (wn::PlaceOf(saved_.state, kind, nut) == 0) Fade(Shadow(kind, nut), 1, 0, 0.2);
}

void wardwindow_view::DropNut(int kind, int nut) {
  if (!wn::IsNut(kind, nut)) return;
  // Out of play the drag still moved it: it goes back where it lay.
  if (!active_) {
    Lay(kind, nut, wn::PlaceOf(saved_.state, kind, nut));
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string n = Nut(kind, nut);
  if (!s.Exists(n)) return;
  const plat::Point field = plat_.input().Current().field;
  const plat::Point local = s.Exists(kFly) ? s.FromField(kFly, field) : s.GetPos(n);
  const wn::Point drop{local.x, local.y};
  CmnHub* cmn = CmnOf(plat_);
  // Judged before the lock: its cover would lie over every leaf.
  const int place = wn::DropPlace([&](int leaf) { return cmn && cmn->ApplyObj(n, Leaf(leaf)); });
  steps_.Lock(true);
  steps_.Sound(kDrop);
  saved_.state[Ix(kind)][Ix(nut)] = place;
  Store();
  const wn::Point end = wn::EndPoint(kind, nut, place);
  const double t = wn::FlightTime(drop, end);
  // The pick-up's fade may still run.
  plat_.anim().Stop(Shadow(kind, nut), plat::Channel::Alpha);
  if (place == 0) Keys(Shadow(kind, nut), wn::ShadowReturn(t));
  else Alpha(Shadow(kind, nut), 0);
  Fly(kind, nut, drop, end, t, Later([kind, nut, place](wardwindow_view& v) { v.Landed(kind, nut, place); }));
}

void wardwindow_view::Landed(int kind, int nut, int place) {
  plat::Scene& s = plat_.scene();
  const std::string n = Nut(kind, nut);
  if (s.Exists(n)) {
    const wn::Point at = wn::EndPoint(kind, nut, place);
    s.Attach(n, Layer(place));
    s.SetPos(n, at.x, at.y);
  }
  CheckWin();
}

// ---- the win test, the angry squirrels ----------------------------------------------------------

void wardwindow_view::CheckWin() {
  switch (wn::Judge(saved_.state)) {
    case wn::Sharing::kIncomplete: steps_.Lock(false); return;
    case wn::Sharing::kFair: WinStart(); return;
    case wn::Sharing::kUnfair: Angry(); return;
  }
}

void wardwindow_view::Idle(const std::string& anim) {
  plat::Scene& s = plat_.scene();
  if (!s.Exists(anim)) {
    s.Seam("no scene object " + anim);
    return;
  }
  s.SetVisible(anim, true);
  plat_.anim().PlayClip(anim, "play");
}

void wardwindow_view::Angry(int squirrel, std::string_view other, double next, Part then) {
  plat::Scene& s = plat_.scene();
  const std::string idle = Squirrel(squirrel), second = Squirrel(squirrel, other);
  for (const std::string& o : {idle, second}) {
    if (!s.Exists(o)) continue;
    plat_.anim().StopAll(o);
    s.SetVisible(o, false);
  }
  // Squirrel 2 keeps scratching after its anger, squirrel 1 its hand.
  const bool plays = squirrel == 1;
  steps_.PlayAnim(Squirrel(squirrel, "angry"), Later([squirrel, idle, second, plays](wardwindow_view& v) {
                    plat::Scene& sc = v.plat_.scene();
                    if (sc.Exists(Squirrel(squirrel, "angry"))) sc.SetVisible(Squirrel(squirrel, "angry"), false);
                    v.Idle(idle);
                    if (plays) v.Idle(second);
                    else if (sc.Exists(second)) sc.SetVisible(second, true);
                  }));
  Timer(next, std::move(then));
}

void wardwindow_view::Angry() {
  steps_.Lock(true);
  steps_.Sound(kAngry);
  Timer(0.3, Later([](wardwindow_view& v) {
    v.Angry(2, "scratch", 0.14, v.Later([](wardwindow_view& w) {
      w.Angry(1, "hand", 0.3, w.Later([](wardwindow_view& x) {
        if (!x.ThrowBack()) x.steps_.Lock(false);
      }));
    }));
  }));
}

// ---- reset and skip ----------------------------------------------------------------------------

bool wardwindow_view::ThrowBack() {
  const std::optional<std::vector<wn::Move>> moves = wn::Reset(saved_);
  if (!moves) return false;
  for (const wn::Move& m : *moves) {
    Keys(Shadow(m.kind, m.nut), {{0, 0}, {0.4, 0}, {kBack, 1}});
    Fly(m.kind, m.nut, wn::EndPoint(m.kind, m.nut, m.from), wn::EndPoint(m.kind, m.nut, 0), kBack);
  }
  steps_.Lock(true);
  steps_.Sound(kTake);
  Store();
  Timer(kBack, Later([](wardwindow_view& v) {
    v.steps_.Lock(false);
    v.DrawScene();
  }));
  return true;
}

void wardwindow_view::Reset() {
  // With every nut on the sill: no sound, no lock.
  if (active_ && Playable()) ThrowBack();
}

void wardwindow_view::Skip() {
  if (!active_ || !Playable()) return;
  // Shared in the record at once, so a skip cut short wins at the next opening.
  const std::vector<wn::Move> moves = wn::Skip(saved_);
  Store();
  steps_.Lock(true);
  steps_.Sound(kTake);
  for (const wn::Move& m : moves) {
    if (m.from == 0) Fade(Shadow(m.kind, m.nut), 1, 0, 0.1);
    Fly(m.kind, m.nut, wn::EndPoint(m.kind, m.nut, m.from), wn::EndPoint(m.kind, m.nut, m.to), kBack);
  }
  Timer(kBack, Later([](wardwindow_view& v) {
    v.DrawScene();
    v.CheckWin();
  }));
}

// ---- the win ---------------------------------------------------------------------------------

void wardwindow_view::WinStart() {
  active_ = false;
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kEat);
  steps_.Delete(Squirrel(3));
  steps_.PlayAnim(Squirrel(3, "win_2"));
  steps_.PlayAnim(Squirrel(3, "win"), Later([](wardwindow_view& v) { v.WinAnim(); }));
}

void wardwindow_view::WinAnim() {
  for (const std::string& o : {Squirrel(3, "win"), Squirrel(3, "win_2"), Squirrel(2), Squirrel(2, "scratch"),
                               Squirrel(1), Squirrel(1, "hand")})
    Fade(o, 1, 0, 0.3);
  Fade(Squirrel(2, "end"), 0, 1, 0.3);
  Fade(Squirrel(3, "end"), 0, 1, 0.3);
  Fade(Squirrel(1, "end"), 0, 1, 0.3, Later([](wardwindow_view& v) { v.Win(); }));
}

void wardwindow_view::Win() {
  if (steps_.Done(kRecord)) return;
  plat_.anim().PlayClip(Squirrel(3, "end"), "play");
  // Marked and fired (the room's subscriber shows piece 4 and the won
  // window), `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- the view ------------------------------------------------------------------------------------

// Each place's nuts in words by size, with the names a player drags them by,
// and where each leaf lies to drop them on.
std::vector<std::string> wardwindow_view::ViewState() const {
  static constexpr std::array<std::string_view, wn::kKinds> kSize = {"small", "middle-sized", "big"};
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const std::array<int, wn::kLeaves> sums = wn::Totals(saved_.state);
  for (int place = 0; place <= wn::kLeaves; ++place) {
    std::string line = place == 0 ? "nuts on the sill:"
                                  : "nuts on leaf " + std::to_string(place) + AtScreenPoint(plat_, Leaf(place)) + ":";
    std::string groups;
    for (int k = 1; k <= wn::kKinds; ++k) {
      std::string names;
      int n_here = 0;
      for (const auto& [kind, n] : wn::AllNuts())
        if (kind == k && wn::PlaceOf(saved_.state, kind, n) == place) {
          names += " " + Nut(kind, n);
          ++n_here;
        }
      if (n_here == 0) continue;
      groups += std::string(groups.empty() ? " " : "; ") +
                CountOf(n_here, std::string(kSize[Ix(k)]) + " nut", std::string(kSize[Ix(k)]) + " nuts") + ":" +
                names;
    }
    line += groups.empty() ? " none" : groups;
    if (place > 0) line += " (worth " + std::to_string(sums[Ix(place)]) + ")";
    out.push_back(line);
  }
  out.push_back(
      "a small nut is worth 1, a middle-sized 2, a big 3; drag nuts onto the leaves (or back onto the sill) until "
      "every leaf holds the same worth");
  return out;
}

}  // namespace game
