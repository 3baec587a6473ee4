// The light rays on the garden door (see zz_gardendoor.h).
#include "game/levels/level3/rm_witchhouse/zz_gardendoor.h"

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
#include "platform/scene.h"

namespace game {

namespace {

namespace gb = gardendoor_board;

constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kDoorSound = "assets/levels/level3/rm_witchhouse/audio/aud_xx_opn_door";
constexpr std::string_view kPutSound = "assets/levels/level3/rm_witchhouse/audio/aud_put_mirror";
constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kHouseGate = "grm_witchhouse_housegarden";
// X positions of a lock bar: DrawScene sets one of the two, so an opened bar stands 48 units to
// the left of a shut one.
constexpr double kBarShut = -100, kBarOpen = -148;
constexpr double kHalfPi = 1.5707963267948966;

// Mirrors, gems, bars and ray pictures are numbered from 1 in object names and scene data, while
// the arrays start at 0. The argument must be at least 1, since 0 would wrap to a huge index.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

std::string Pt(gb::Point p) { return "(" + std::to_string(p.col) + "," + std::to_string(p.row) + ")"; }

std::string KindWord(gb::Kind k) {
  return k == gb::Kind::kRising ? "\"/\" (turns a ray going right upwards)" : "\"\\\" (turns a ray going right downwards)";
}

// Expects two different points in one row or one column. Rows count downwards, so from (3,2) to
// (3,5) the columns tie and the larger row gives "down".
std::string DirWord(gb::Point from, gb::Point to) {
  if (to.col > from.col) return "right";
  if (to.col < from.col) return "left";
  return to.row > from.row ? "down" : "up";
}

}  // namespace

gardendoor_view::gardendoor_view(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, gb::Read, gb::Write, gb::StartConditions(), "gardendoor", "board") {}

// ---- the record ------------------------------------------------------------------------------

gb::Board gardendoor_view::Board() const { return record_.Get(); }

void gardendoor_view::Load() {
  // A load leaves the board at rest; Start sets the flag again once the close-up is open.
  active_ = false;
  record_.Load();
}

bool gardendoor_view::Playable() const { return steps_.Done(kPetal) && !steps_.Done(kRecord); }

// ---- the room's calls ------------------------------------------------------------------------

void gardendoor_view::Init_Gardendoor() {
  active_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // The way into the garden; at a load, when the room is entered.
  steps_.On(
      kRecord,
      [steps = steps_, &p = plat_]() mutable {
        // A load queues it for a started record too.
        if (!steps.Done(kRecord)) return;
        steps.Delete(kGame);
        steps.Delete(kGate);
        steps.Delete("spr_witchhouse_door_game");
        steps.Show(kHouseGate, true);
        steps.Show("spr_witchhouse_door_open");
        if (port* hub = port::Of(p); hub && hub->isPortable()) hub->GrmEventLightOn(std::string(kHouseGate) + "_focus");
      },
      true);
  WireButtons(kTable, "the light rays");
}

void gardendoor_view::PreOpen() {
  // After the win the subscriber above has deleted the board object, so there is nothing left to
  // draw.
  if (!steps_.Done(kRecord)) DrawScene();
}

void gardendoor_view::Open() {
  // With the petals not yet in, nothing starts here; the room calls Start itself when their door
  // sequence ends.
  if (Playable()) Start();
}

void gardendoor_view::Start() {
  // Start is reached both from Open and from the end of the petals' sequence, so a second call
  // while the board is active must do nothing.
  if (!Playable() || active_) return;
  active_ = true;
  // If the petals went in with the close-up already open, PreOpen drew the mirrors while Playable
  // was still false and left their input off. It is turned on here.
  for (int i = 1; i <= gb::kMirrors; ++i)
    if (plat_.scene().Exists(Mirror(i))) plat_.scene().SetInput(Mirror(i), true);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  // A board saved with every gem lit ends here; otherwise the lock goes.
  CheckWin();
}

void gardendoor_view::PreClose() {
  // Cleared before the test below, so that it also drops when the board is already won or the
  // petals are missing.
  active_ = false;
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

// ---- drawing ---------------------------------------------------------------------------------

void gardendoor_view::DrawScene(bool rew) {
  plat::Scene& s = plat_.scene();
  gb::Board b = Board();
  // Behind the closed door the mirrors stand where they were left, out of reach.
  const bool playable = Playable();
  for (int i = 1; i <= gb::kMirrors; ++i) {
    const std::string m = Mirror(i);
    if (!s.Exists(m)) {
      s.Seam("no scene object " + m);
      continue;
    }
    // A position track still running would move the mirror away from the place set next.
    plat_.anim().Stop(m, plat::Channel::Pos);
    const gb::Spot at = gb::Where(b.mirrors[Ix(i)]);
    s.SetPos(m, at.x, at.y);
    s.SetInput(m, playable);
  }
  // The rays, one picture per straight stretch, from the source to the edge.
  const gb::Ray ray = gb::Trace(b.mirrors);
  for (int k = 1; k <= kRaySegments; ++k) {
    const std::string r = Ray(k);
    if (!s.Exists(r)) {
      s.Seam("no scene object " + r);
      continue;
    }
    // A stretch needs two corners, so n corners fill n - 1 pictures. With 4 corners, pictures 1 to
    // 3 are drawn and from k = 4 on they are hidden, which also clears what a longer ray showed
    // before.
    if (static_cast<std::size_t>(k) >= ray.corners.size()) {
      Alpha(r, 0);
      continue;
    }
    const gb::Spot a = gb::Where(ray.corners[Ix(k)]), z = gb::Where(ray.corners[Ix(k) + 1]);
    // A stretch runs along a row or a column, so one of the two differences is zero and the sum is
    // its length.
    const double len = std::abs(z.x - a.x) + std::abs(z.y - a.y);
    s.SetPos(r, (a.x + z.x) / 2, (a.y + z.y) / 2);
    // The picture is centred between its corners and stretched along its own length, which counts
    // as one cell at scale 1. A stretch over three cells gets scale 3, and a vertical one is then
    // turned by a quarter.
    s.SetScale(r, len / gb::kCell, 1);
    s.Set(r, plat::Prop::Angle, a.y == z.y ? 0 : kHalfPi);
    Alpha(r, 1);
  }
  if (ray.corners.size() > static_cast<std::size_t>(kRaySegments) + 1)
    s.Seam("the ray needs more than " + std::to_string(kRaySegments) + " pictures");
  // The gems' flags follow from the mirrors and are stored here. CheckWin reads them back from the
  // record, so a changed board has to be drawn before it is tested.
  if (!rew) {
    b.gems = gb::LitGems(b.mirrors);
    record_.Store(b);
  }
  int lit = 0;
  for (int g = 1; g <= gb::kGems; ++g) {
    Alpha(GemLight(g), b.gems[Ix(g)] == 1 ? 1 : 0);
    lit += b.gems[Ix(g)] == 1 ? 1 : 0;
  }
  if (rew) return;
  // Bars open by the number of lit gems, not by which ones: with gems 2 and 4 lit, bars 1 and 2
  // stand at -148 and the others at -100.
  for (int n = 1; n <= gb::kGems; ++n)
    if (s.Exists(Bar(n))) s.Set(Bar(n), plat::Prop::X, n <= lit ? kBarOpen : kBarShut);
    else s.Seam("no scene object " + Bar(n));
}

// ---- a drag --------------------------------------------------------------------------------

void gardendoor_view::StartDrag(int mirror) {
  if (!active_ || mirror < 1 || mirror > gb::kMirrors) return;
  steps_.Sound(kTakeSound);
}

void gardendoor_view::DropMirror(int mirror) {
  if (mirror < 1 || mirror > gb::kMirrors) return;
  plat::Scene& s = plat_.scene();
  gb::Board b = Board();
  // The pointer is in field coordinates, while Snap works in those of the board object, hence the
  // conversion. No value means no board object or no point near enough.
  const std::optional<gb::Point> to =
      s.Exists(kGame) ? [&] {
        const plat::Point local = s.FromField(kGame, plat_.input().Current().field);
        return gb::Snap(local.x, local.y);
      }()
                      : std::nullopt;
  // Out of play, or not near a free point: it goes back where it stood.
  if (!active_ || !Playable() || !to || !gb::Move(b.mirrors, mirror, *to)) {
    // Move stands last in the test, so when the drop is out of play or has no target, b is still
    // the stored board and gives the old place.
    const gb::Spot back = gb::Where(b.mirrors[Ix(mirror)]);
    if (s.Exists(Mirror(mirror))) s.SetPos(Mirror(mirror), back.x, back.y);
    return;
  }
  // Held until the move is settled: CheckWin releases it if the board is unsolved, otherwise Win
  // does after the closing animation.
  steps_.Lock(true);
  steps_.Sound(kPutSound);
  // DrawScene reads the board from the record, not from b, so the move must be stored first.
  record_.Store(b);
  DrawScene();
  CheckWin();
}

// ---- the win test and the win -------------------------------------------------------------------

void gardendoor_view::CheckWin() {
  if (steps_.Done(kRecord) || !gb::CheckWin(Board().gems)) {
    steps_.Lock(false);
    return;
  }
  // Stops drags, reset and skip during the closing animation, when Playable is still true because
  // the record is not yet done.
  active_ = false;
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kDoorSound);
  Keys(kGame, {{0, 1}, {1, 1}, {1.5, 0}});
  // Win hangs on one of the two tracks, which share their timing, so it is called once. If it
  // doesn't get to run, the record stays open and the next opening finds the lit gems again.
  Keys(kLocks, {{0, 1}, {1, 1}, {1.5, 0}}, Later([](gardendoor_view& v) { v.Win(); }));
}

void gardendoor_view::Win() {
  if (steps_.Done(kRecord)) return;
  // Marked and fired (the subscriber above opens the way into the garden),
  // `noskipgames` once for a win without the skip; the close-up closes.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
  if (auto* c = plat_.modules().Get<common>("common")) c->CloseSubRoom();
}

// ---- reset and skip ----------------------------------------------------------------------------

void gardendoor_view::Reset() {
  if (!active_ || !Playable()) return;
  // Back to the starting mirrors; DrawScene then works out their gems, so the bars move back as
  // well.
  record_.StartConditions();
  steps_.Sound(kTakeSound);
  DrawScene();
}

void gardendoor_view::Skip() {
  if (!active_ || !Playable()) return;
  steps_.Lock(true);
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(gb::Solved());
  DrawScene();
  CheckWin();
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> gardendoor_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  // No lines unless this close-up is the current one and the board is in play.
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kGame)) return out;
  const gb::Board b = Board();
  // Field points, as `drag ... X Y` takes them.
  const auto at = [&](gb::Point p) {
    const gb::Spot w = gb::Where(p);
    // The reverse of the conversion in DropMirror, so a printed point can be used as the place to
    // drop a mirror.
    const plat::Point f = s.ToField(kGame, {w.x, w.y});
    return " at " + std::to_string(static_cast<int>(std::lround(f.x))) + "," +
           std::to_string(static_cast<int>(std::lround(f.y)));
  };
  // The grid's size here and the gem count below are plain text, not taken from the board's
  // constants.
  out.push_back(
      "light-ray door: a grid of 7 columns (1 on the left) by 6 rows (1 at the top); the light enters row 2 from the "
      "left; drop a mirror within half a cell of a free point to move it there");
  std::string mirrors = "mirrors:";
  for (int i = 1; i <= gb::kMirrors; ++i)
    mirrors += std::string(i == 1 ? " " : "; ") + std::to_string(i) + " " + KindWord(gb::kinds[Ix(i)]) + " on " +
               Pt(b.mirrors[Ix(i)]) + at(b.mirrors[Ix(i)]);
  out.push_back(mirrors);
  std::string gems = "gems:";
  int lit = 0;
  for (int g = 1; g <= gb::kGems; ++g) {
    gems += std::string(g == 1 ? " " : "; ") + std::to_string(g) + " on " + Pt(gb::gems_at[Ix(g)]) +
            (b.gems[Ix(g)] == 1 ? " lit" : " dark");
    lit += b.gems[Ix(g)] == 1 ? 1 : 0;
  }
  out.push_back(gems + "; " + std::to_string(lit) + " of 4 lit, the door opens with all four");
  const gb::Ray ray = gb::Trace(b.mirrors);
  std::string path = "the ray:";
  // Written as k + 1 < size because size() - 1 would wrap on an empty list.
  for (std::size_t k = 0; k + 1 < ray.corners.size(); ++k) {
    const gb::Point a = ray.corners[k], z = ray.corners[k + 1];
    // The last corner can lie outside the grid, where a column and row would mean nothing to the
    // reader.
    path += std::string(k == 0 ? " " : ", then ") + DirWord(a, z) +
            (gb::InGrid(z) ? " to " + Pt(z) : std::string(" out of the grid"));
  }
  out.push_back(path);
  std::string free = "free points:";
  bool first = true;
  for (const gb::Point& p : gb::FreePoints(b.mirrors)) {
    free += std::string(first ? " " : "; ") + Pt(p) + at(p);
    first = false;
  }
  out.push_back(free);
  return out;
}

}  // namespace game
