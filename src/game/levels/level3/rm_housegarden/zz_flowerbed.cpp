// The flowerbed's pearl puzzle (see zz_flowerbed.h).
#include "game/levels/level3/rm_housegarden/zz_flowerbed.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "game/levels/common/port.h"
#include "game/module_base.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

namespace {

namespace fb = flowerbed_board;

constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kLandSound = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kRustle = "assets/levels/level3/rm_housegarden/audio/aud_xx_clk_rustle3";
constexpr double kFocusTime = 0.3;  // a whole fade of the highlight
constexpr double kMoveAll = 0.3;    // the reset's and the skip's flights
constexpr double kShadowFade = 0.1;
constexpr double kMarkerFade = 0.2;
constexpr double kSecondMove = 0.25;  // from a swap's landing to the displaced pearl's flight

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPearl(int n) { return n >= 1 && n <= fb::kPlaces; }

}  // namespace

flowerbed_view::flowerbed_view(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, fb::Read, fb::Write, fb::start_state, "flowerbed", "arrangement") {}

// ---- the record ------------------------------------------------------------------------------

fb::Arrangement flowerbed_view::Pearls() const { return record_.Get(); }

void flowerbed_view::Load() {
  active_ = false;
  current_ = vacant_ = 0;
  record_.Load();
}

bool flowerbed_view::Playable() const { return steps_.Done(kPruners) && !steps_.Done(kRecord); }

// ---- the room's calls ------------------------------------------------------------------------

void flowerbed_view::Init_Flowerbed() {
  active_ = false;
  current_ = vacant_ = 0;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // The fern flower, the pearl and the scoop's place freed; at a load, when
  // the garden is entered.
  steps_.On(
      kRecord,
      [steps = steps_, &p = plat_]() mutable {
        // A load queues it for a started record too.
        if (!steps.Done(kRecord)) return;
        steps.Delete(kGame);
        steps.Delete(kPicture);
        // A find already taken is gone by right (its take's part may have
        // run first at a load); only one missing untaken is a fault.
        struct Freed {
          std::string_view object, take;
        };
        for (const auto& [freed, take] : {Freed{"spr_flowerbed_fernflower", "get_fernflower"},
                                          Freed{"spr_flowerbed_pearl", "get_pearl"},
                                          Freed{"obj_flowerbed_use_runescoop", ""}}) {
          if (!p.scene().Exists(freed)) {
            if (!take.empty() && steps.Done(take)) continue;
            p.scene().Seam("no scene object " + std::string(freed));
          }
          // The scoop's place is the bare ground, unseen until the board is gone.
          if (freed == "obj_flowerbed_use_runescoop")
            steps.Show(freed, true);
          else
            steps.Input(freed);
        }
      },
      true);
  WireButtons(kTable, "the pearls");
}

void flowerbed_view::PreOpen() {
  if (!steps_.Done(kRecord)) DrawScene();
}

void flowerbed_view::Open() {
  if (Playable()) Start();
}

void flowerbed_view::Start() {
  if (!Playable() || active_) return;
  active_ = true;
  if (plat_.scene().Exists(kGame)) plat_.scene().SetInput(kGame, true);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  // A board saved in order wins here; otherwise the lock goes.
  CheckWin();
}

void flowerbed_view::PreClose() {
  active_ = false;
  current_ = vacant_ = 0;
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

// ---- drawing ---------------------------------------------------------------------------------

void flowerbed_view::Lay(int pearl, int place) {
  plat::Scene& s = plat_.scene();
  const std::string p = Pearl(pearl), sh = Shadow(pearl);
  if (!s.Exists(p) || !s.Exists(sh) || !s.Exists(Branch(place))) {
    for (const std::string& o : {p, sh, Branch(place)})
      if (!s.Exists(o)) s.Seam("no scene object " + o);
    return;
  }
  plat_.anim().Stop(p, plat::Channel::Pos);
  s.Attach(p, Branch(place));
  const fb::Spot at = fb::PlaceAt(place), shadow = fb::ShadowAt(place, pearl);
  s.SetPos(p, at.x, at.y);
  s.Attach(sh, Branch(place));
  s.SetPos(sh, shadow.x, shadow.y);
}

void flowerbed_view::DrawScene() {
  plat::Scene& s = plat_.scene();
  if (s.Exists(kGame)) s.SetInput(kGame, Playable());
  const fb::Arrangement a = Pearls();
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const int p = a[Ix(i)];
    Lay(p, i);
    plat_.anim().Stop(Shadow(p), plat::Channel::Alpha);
    Alpha(Shadow(p), 1);
    // Markers of places without their own pearl stay as they are.
    if (p == i) {
      plat_.anim().Stop(Marker(i), plat::Channel::Alpha);
      Alpha(Marker(i), 1);
    }
  }
}

void flowerbed_view::Fly(int pearl, fb::Spot from, fb::Spot to, double seconds, Part done) {
  plat::Scene& s = plat_.scene();
  const std::string p = Pearl(pearl);
  if (s.Exists(p) && s.Exists(kFly)) {
    s.Attach(p, kFly);
    s.SetPos(p, from.x, from.y);
  }
  if (plat_.anim().Start(p, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {seconds, 0, {to.x, to.y}}}, done) == 0) {
    if (s.Exists(p)) s.SetPos(p, to.x, to.y);
    if (done) done();
  }
}

// ---- focus, pick, drag and drop --------------------------------------------------------------

void flowerbed_view::FocusPearl(int pearl, int inout) {
  if (!IsPearl(pearl)) return;
  const std::string glow = Glow(pearl);
  if (!plat_.scene().Exists(glow)) return;
  const bool in = inout == 1;
  // A pearl in hand or out of play lights up no more.
  if (in && (!active_ || current_ != 0)) return;
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const double to = in ? 1.0 : 0.0;
  const double seconds = (in ? 1.0 - a : a) * kFocusTime;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_GET" : "CURSOR_DEFAULT");
  plat_.anim().Stop(glow, plat::Channel::Alpha);
  if (seconds <= 0) {
    Alpha(glow, to);
    return;
  }
  Fade(glow, a, to, seconds);
}

void flowerbed_view::ChosePearl(int pearl) {
  // One pearl at a time, and only while the minigame is shown.
  if (!active_ || !Playable() || !IsPearl(pearl) || current_ != 0) return;
  Pick(pearl, false);
}

void flowerbed_view::Pick(int pearl, bool second) {
  plat::Scene& s = plat_.scene();
  steps_.Sound(kTakeSound);
  if (current_ == 0) vacant_ = fb::PlaceOf(Pearls(), pearl);
  if (vacant_ == pearl && s.Exists(Marker(vacant_)) && s.Get(Marker(vacant_), plat::Prop::Alpha) > 0)
    Fade(Marker(vacant_), 1, 0, kMarkerFade);
  FocusPearl(pearl, 0);
  current_ = pearl;
  // The platform drags the pressed pearl itself; the handle follows it.
  if (!second && s.Exists(kDrag) && s.Exists(Pearl(pearl))) {
    const plat::Point at = s.FromField(kTable, s.ToField(Pearl(pearl)));
    s.SetPos(kDrag, at.x, at.y);
  }
  if (s.Exists(Pearl(pearl))) s.Attach(Pearl(pearl), kFly, true);
  plat_.anim().Stop(Shadow(pearl), plat::Channel::Alpha);
  Fade(Shadow(pearl), 1, 0, kShadowFade);
}

void flowerbed_view::DragPearl(int pearl) {
  if (pearl != current_ || current_ == 0) return;
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kTable) || !s.Exists(Pearl(pearl))) return;
  const plat::Point local = s.FromField(kTable, plat_.input().Current().field);
  const fb::Spot at = fb::Clamp({std::floor(local.x), std::floor(local.y)});
  s.SetPos(Pearl(pearl), at.x, at.y);
  if (s.Exists(kDrag)) s.SetPos(kDrag, at.x, at.y);
}

void flowerbed_view::DropPearl(int pearl) {
  if (pearl != current_ || current_ == 0) {
    // A release of a pearl never taken (out of play): it stays where it lies.
    if (IsPearl(pearl) && current_ == 0 && !steps_.Done(kRecord)) {
      const int place = fb::PlaceOf(Pearls(), pearl);
      if (place != 0) Lay(pearl, place);
    }
    return;
  }
  Drop(false);
}

void flowerbed_view::Drop(bool second) {
  plat::Scene& s = plat_.scene();
  // The second move's timer outlived its move (a load in between): nothing is held.
  if (current_ == 0 || vacant_ == 0) {
    steps_.Lock(false);
    return;
  }
  steps_.Lock(true);
  fb::Spot at{0, 0};
  if (!second && s.Exists(kTable)) {
    const plat::Point local = s.FromField(kTable, plat_.input().Current().field);
    const plat::Device& d = plat_.device();
    const port* hub = port::Of(plat_);
    at = {local.x, local.y - fb::TouchLift(d.platform, hub ? hub->isTablet() == 1 : d.tablet)};
  }
  at = fb::Clamp(at);
  fb::Arrangement a = Pearls();
  const int from = vacant_;
  const fb::Drop drop = fb::Release(a, from, at);
  const int pearl = current_;
  if (drop.displaced == 0) {
    current_ = vacant_ = 0;
  } else {
    current_ = drop.displaced;
    record_.Store(a);
    if (drop.displaced == drop.place) Fade(Marker(drop.place), 1, 0, kMarkerFade);
  }
  const int place = drop.place == 0 ? fb::PlaceOf(a, pearl) : drop.place;
  const fb::Spot to = fb::PlaceAt(place);
  const double t = fb::FlightTime(at, to);
  // The shadow waits on its place and shows in the flight's last 0.1 s.
  if (s.Exists(Shadow(pearl)) && s.Exists(Branch(place))) {
    const fb::Spot sh = fb::ShadowAt(place, pearl);
    s.Attach(Shadow(pearl), Branch(place));
    s.SetPos(Shadow(pearl), sh.x, sh.y);
  }
  plat_.anim().Stop(Shadow(pearl), plat::Channel::Alpha);
  Keys(Shadow(pearl), {{0, 0}, {t - kShadowFade, 0}, {t, 1}});
  const int displaced = drop.displaced;
  Fly(pearl, at, to, t, Later([pearl, displaced, place, second](flowerbed_view& v) {
        v.steps_.Sound(kLandSound);
        v.Land(pearl, displaced, place, second);
      }));
}

void flowerbed_view::Land(int pearl, int displaced, int place, bool second) {
  Lay(pearl, place);
  if (displaced > 0 && !second) {
    // The displaced pearl goes to the place the player's came from, on its own.
    Pick(displaced, true);
    plat::Scene& s = plat_.scene();
    Part next = Later([](flowerbed_view& v) { v.Drop(true); });
    if (s.Exists(kSecondTimer)) {
      s.TimerStart(kSecondTimer, kSecondMove, std::move(next));
    } else {
      s.Seam("no scene object " + std::string(kSecondTimer));
      next();
    }
  } else {
    CheckWin();
  }
  if (pearl == place) Fade(Marker(place), 0, 1, kMarkerFade);
}

// ---- the win test and the win -------------------------------------------------------------------

void flowerbed_view::CheckWin() {
  if (steps_.Done(kRecord) || !fb::Solved(Pearls())) {
    steps_.Lock(false);
    return;
  }
  active_ = false;
  current_ = vacant_ = 0;
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kRustle);
  Keys(kGame, {{0, 1}, {1, 1}, {1.5, 0}}, Later([](flowerbed_view& v) { v.Win(); }));
}

void flowerbed_view::Win() {
  if (steps_.Done(kRecord)) return;
  // Marked and fired (the subscriber above frees the flowerbed's finds),
  // `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

// ---- reset and skip ----------------------------------------------------------------------------

void flowerbed_view::MoveAll(const std::vector<fb::Move>& moves, Part then) {
  for (const fb::Move& m : moves) {
    plat_.anim().Stop(Shadow(m.pearl), plat::Channel::Alpha);
    Fade(Shadow(m.pearl), 1, 0, kShadowFade);
    Fly(m.pearl, fb::PlaceAt(m.from), fb::PlaceAt(m.to), kMoveAll, nullptr);
  }
  std::vector<int> moved;
  for (const fb::Move& m : moves) moved.push_back(m.pearl);
  Timer(kMoveAll, Later([moved, then = std::move(then)](flowerbed_view& v) {
    v.steps_.Sound(kLandSound);
    v.DrawScene();
    for (int p : moved) v.Fade(Shadow(p), 0, 1, kShadowFade);
    v.Timer(kShadowFade, then);
  }));
}

void flowerbed_view::Reset() {
  if (!active_ || !Playable() || current_ != 0) return;
  const fb::Arrangement a = Pearls();
  const std::vector<fb::Move> moves = fb::MovesTo(a, fb::start_state);
  if (moves.empty()) {
    // Nothing to move: no sound, no lock; only a skip flag left over goes.
    if (progress::FindInUse(plat_, kRecord)) progress::RecordInUse(plat_, kRecord)["skip"] = 0;
    return;
  }
  for (const fb::Move& m : moves)
    if (m.pearl == m.from) Fade(Marker(m.from), 1, 0, kMoveAll);
  steps_.Lock(true);
  record_.StartConditions();
  MoveAll(moves, Later([](flowerbed_view& v) { v.steps_.Lock(false); }));
}

void flowerbed_view::Skip() {
  if (!active_ || !Playable() || current_ != 0) return;
  steps_.Lock(true);
  const fb::Arrangement a = Pearls();
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(fb::solved_state);
  const std::vector<fb::Move> moves = fb::MovesTo(a, fb::solved_state);
  for (const fb::Move& m : moves) Fade(Marker(m.to), 0, 1, kMoveAll);
  MoveAll(moves, Later([](flowerbed_view& v) { v.CheckWin(); }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> flowerbed_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kTable)) return out;
  const fb::Arrangement a = Pearls();
  // Field points, as `drag ... X Y` takes them.
  const auto at = [&](fb::Spot p) {
    const plat::Point f = s.ToField(kTable, {p.x, p.y});
    return " at " + std::to_string(static_cast<int>(std::lround(f.x))) + "," +
           std::to_string(static_cast<int>(std::lround(f.y)));
  };
  out.push_back(
      "pearls on the bush: six branches, each with its own pearl; drag a pearl onto another branch (within 30 of "
      "it) and the two pearls change places");
  std::string line = "branches:";
  int home = 0;
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const int p = a[Ix(i)];
    line += std::string(i == 1 ? " " : "; ") + std::to_string(i) + at(fb::PlaceAt(i)) + " holds pearl " +
            std::to_string(p) + (p == i ? ", its own (lit)" : "");
    home += p == i ? 1 : 0;
  }
  out.push_back(line);
  out.push_back(std::to_string(home) + " of 6 pearls on their own branches; the puzzle is solved with all six");
  return out;
}

}  // namespace game
