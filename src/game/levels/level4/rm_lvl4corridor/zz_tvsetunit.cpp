// The TV-set unit's figure puzzle (see zz_tvsetunit.h).
#include "game/levels/level4/rm_lvl4corridor/zz_tvsetunit.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "game/levels/common/screen_point.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace tb = tvset_board;
using tb::Kind;

constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kDropSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kCupSound = "assets/levels/level2/ho_medical/audio/aud_opn_box";
constexpr double kFade = 0.3;  // a reset's and a skip's fade out, and again in
// The far point a displaced figure is put at before it flies home: in no slot.
constexpr tb::Spot kAway = {-1000, -1000};
// A figure in flight stands above every slot's figures.
constexpr double kFlyingZ = 20;

constexpr Kind kKinds[] = {Kind::body, Kind::head};

double ZOf(Kind k, int slot) { return 3.0 * slot + (k == Kind::head ? 2 : 0); }

}  // namespace

std::string tvset_unit::Figure(Kind kind, int n) {
  return "spr_tvsetunit_" + std::string(tb::Name(kind)) + std::to_string(n);
}

std::string tvset_unit::Shadow(int n) { return "spr_tvsetunit_head_shadow" + std::to_string(n); }

tvset_unit::tvset_unit(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, tb::Read, tb::Write, tb::start, "tvsetunit", "figure puzzle") {}

// ---- the record ------------------------------------------------------------------------------

tb::Board tvset_unit::Board() const { return record_.Get(); }

bool tvset_unit::Playable() const {
  return steps_.Done(kJacksHead) && steps_.Done(kCatsHead) && !steps_.Done(kRecord);
}

void tvset_unit::Load() {
  carried_ = 0;
  moving_ = fading_ = active_ = false;
  record_.Load();
}

// ---- the corridor's calls ----------------------------------------------------------------------

void tvset_unit::Init_Tvsetunit() {
  carried_ = 0;
  moving_ = fading_ = active_ = false;
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // A load queues it for a started record too: only the won cup is drawn.
  steps_.On(
      kRecord,
      Later([](tvset_unit& v) {
        if (v.steps_.Done(kRecord)) v.WonLook();
      }),
      true);
  WireButtons(kTable, "the TV-set unit");
}

void tvset_unit::DrawScene() {
  // Won: the figures are gone and the open cup stands.
  if (steps_.Done(kRecord)) return;
  plat::Scene& s = plat_.scene();
  if (!s.Exists(kFigures)) {
    s.Seam("no scene object " + std::string(kFigures));
    return;
  }
  tb::Board b = Board();
  // A figure carried or in flight when the close-up or the game was left.
  if (tb::Recover(b)) record_.Store(b);
  carried_ = 0;
  for (int slot = 1; slot <= tb::kSlots; ++slot) {
    for (Kind k : kKinds) {
      const int num = tb::At(b, k, slot);
      const std::string o = Figure(k, num);
      if (!s.Exists(o)) {
        s.Seam("no scene object " + o);
        continue;
      }
      plat_.anim().Stop(o, plat::Channel::Pos);
      if (s.ParentName(o) != kFigures) s.Attach(o, kFigures);
      const tb::Spot at = tb::Place(b, k, num, slot);
      s.SetPos(o, at.x, at.y);
      s.Set(o, plat::Prop::Z, ZOf(k, slot));
    }
  }
  Shadows();
}

void tvset_unit::Shadows() {
  plat::Scene& s = plat_.scene();
  const tb::Board b = Board();
  // All three from the board: a shadow left lit by a reset from a complete
  // figure, or by a body pushed out from under its own head, would stand
  // over a figure that is not whole.
  for (int n = 1; n <= tb::kSlots; ++n) {
    bool whole = false;
    for (int slot = 1; slot <= tb::kSlots; ++slot) whole = whole || (tb::Complete(b, slot) && tb::At(b, Kind::body, slot) == n);
    if (s.Exists(Shadow(n)))
      s.SetVisible(Shadow(n), whole);
    else
      s.Seam("no scene object " + Shadow(n));
  }
}

void tvset_unit::Opened() {
  if (!Playable()) return;
  if (!active_) {
    active_ = true;
    if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  }
}

void tvset_unit::Closing() {
  if (carried_ != 0) {
    carried_ = 0;
    plat_.input().LetGo();
    DrawScene();
    // The carried figure is home again: the drag's move ends where it began.
    progress::MoveRests(plat_);
  }
  const bool was = active_;
  active_ = false;
  if (!was || !Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void tvset_unit::SecondHead() {
  if (!Playable()) return;
  steps_.Show(kFigures, true);
  Reset(true);
  Opened();
}

// ---- taking and dropping -------------------------------------------------------------------------

void tvset_unit::StartDragFig(int num, std::string kind) {
  const std::optional<Kind> k = tb::KindOf(kind);
  if (!k || num < 1 || num > tb::kSlots) {
    plat_.trace().Log("[tvsetunit] no figure " + kind + " " + std::to_string(num));
    return;
  }
  if (!active_ || !Playable() || Busy() || carried_ != 0) return;
  plat::Scene& s = plat_.scene();
  const std::string o = Figure(*k, num);
  if (!s.Exists(o) || !s.Exists(kDrag)) {
    s.Seam("no scene object " + std::string(s.Exists(o) ? kDrag : o));
    return;
  }
  tb::Board b = Board();
  const int from = tb::Take(b, *k, num);
  if (from == 0) return;
  steps_.Sound(kTakeSound);
  s.Attach(o, kDrag, true);
  carried_kind_ = *k;
  carried_ = num;
  // From the take until the figures stand again (a swap's second figure
  // home), saves keep the board as it stood: never with a slot empty.
  progress::MoveBegins(plat_);
  record_.Store(b);
  // Taking a complete figure apart: its shadow goes.
  Shadows();
}

void tvset_unit::DropDragFig(int num, std::string kind) {
  const std::optional<Kind> k = tb::KindOf(kind);
  if (!k || num < 1 || num > tb::kSlots) {
    plat_.trace().Log("[tvsetunit] no figure " + kind + " " + std::to_string(num));
    return;
  }
  // Only the figure on the drag layer is let go; the displaced one comes from Fly.
  if (carried_ != num || carried_kind_ != *k) return;
  carried_ = 0;
  plat::Scene& s = plat_.scene();
  const std::string o = Figure(*k, num);
  if (!s.Exists(o) || !s.Exists(kFigures)) {
    DrawScene();
    progress::MoveRests(plat_);
    return;
  }
  const plat::Point p = s.FromField(kFigures, s.ToField(o));
  Fly(*k, num, {p.x, p.y});
}

void tvset_unit::Fly(Kind k, int num, tb::Spot from) {
  plat::Scene& s = plat_.scene();
  steps_.Lock(true);
  steps_.Sound(kDropSound);
  moving_ = true;
  tb::Board b = Board();
  const tb::Drop d = tb::Let(b, k, num, from);
  if (d.slot == 0) {
    // Nowhere to go (a state out of step with the scene): drawn as saved.
    moving_ = false;
    DrawScene();
    progress::MoveRests(plat_);
    steps_.Lock(false);
    return;
  }
  record_.Store(b);
  const std::string o = Figure(k, num);
  if (s.ParentName(o) != kFigures) s.Attach(o, kFigures, true);
  s.SetPos(o, from.x, from.y);
  s.Set(o, plat::Prop::Z, kFlyingZ);
  const tb::Spot to = tb::Place(b, k, num, d.slot);
  const double t = tb::FlightTime(from, to);
  if (k == Kind::body) {
    // The slot's head rides onto the new body; the old body's head stays.
    const int head = tb::At(b, Kind::head, d.slot);
    const std::string h = Figure(Kind::head, head);
    if (head != 0 && s.Exists(h)) {
      const tb::Spot hp = tb::Place(b, Kind::head, head, d.slot);
      const plat::Point now = s.GetPos(h);
      if (plat_.anim().Start(h, plat::Channel::Pos, {{0, 0, {now.x, now.y}}, {t, 0, {hp.x, hp.y}}}) == 0)
        s.SetPos(h, hp.x, hp.y);
    }
  }
  Part land = Later([k, num, d](tvset_unit& v) { v.Land(k, num, d.slot, d.displaced); });
  if (t <= 0 || plat_.anim().Start(o, plat::Channel::Pos, {{0, 0, {from.x, from.y}}, {t, 0, {to.x, to.y}}}, land) == 0)
    land();
}

void tvset_unit::Land(Kind k, int num, int slot, int displaced) {
  plat::Scene& s = plat_.scene();
  const tb::Board b = Board();
  const std::string o = Figure(k, num);
  if (s.Exists(o)) {
    const tb::Spot at = tb::Place(b, k, num, slot);
    s.SetPos(o, at.x, at.y);
    s.Set(o, plat::Prop::Z, ZOf(k, slot));
  }
  Shadows();
  if (displaced != 0) {
    // Input stays locked through the pause and the displaced figure's flight.
    Timer(tb::kDisplacedWait, Later([k, displaced](tvset_unit& v) {
            plat::Scene& sc = v.plat_.scene();
            const std::string f = Figure(k, displaced);
            if (sc.Exists(f)) {
              if (sc.ParentName(f) != kFigures) sc.Attach(f, kFigures);
              sc.SetPos(f, kAway.x, kAway.y);
            }
            v.Fly(k, displaced, kAway);
          }));
    return;
  }
  moving_ = false;
  // Every figure in a slot again (a win's solved board included).
  progress::MoveRests(plat_);
  if (slot == num)
    CheckWin();
  else
    steps_.Lock(false);
}

// ---- the win test and the win -------------------------------------------------------------------

void tvset_unit::CheckWin() {
  if (!Playable() || !tb::Solved(Board())) {
    steps_.Lock(false);
    return;
  }
  active_ = false;
  // Input locked, notices held, the minigame's buttons gone.
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kCupSound);
  plat::Scene& s = plat_.scene();
  if (s.Exists(kItems)) {
    s.SetVisible(kItems, true);
    s.SetInput(kItems, false);
  } else {
    s.Seam("no scene object " + std::string(kItems));
  }
  Keys(kClosedCup, {{0, 1}, {1, 1}, {1.5, 0}});
  Keys(kFigures, {{0, 1}, {1, 1}, {1.5, 0}});
  if (s.Exists(kOpenCup)) s.SetVisible(kOpenCup, true);
  Keys(kOpenCup, {{0, 0}, {1, 0}, {1.5, 1}}, Later([](tvset_unit& v) { v.Win(); }));
}

void tvset_unit::Win() {
  if (steps_.Done(kRecord)) return;
  // Notices back, marked and fired (the won cup's look), `noskipgames`
  // once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
}

void tvset_unit::WonLook() {
  steps_.Delete(kClosedCup);
  steps_.Delete(kFigures);
  steps_.Delete(kBoxClosed);
  steps_.Show(kOpenCup);
  steps_.Show(kItems, true);
  steps_.Show(kBoxOpen);
}

// ---- reset and skip ----------------------------------------------------------------------------

void tvset_unit::Reset(bool first_start) {
  // From a drop to the end of its move a fresh state would leave the
  // figure in flight without a place.
  if (Busy() || !Playable()) return;
  if (!first_start && (!active_ || Board() == tb::start)) return;
  steps_.Lock(true);
  record_.StartConditions();
  fading_ = true;
  Fade(kFigures, 1, 0, kFade, Later([](tvset_unit& v) {
         v.DrawScene();
         v.Fade(kFigures, 0, 1, kFade, v.Later([](tvset_unit& w) {
                  w.fading_ = false;
                  w.steps_.Lock(false);
                }));
       }));
}

void tvset_unit::Skip() {
  if (Busy() || !active_ || !Playable()) return;
  steps_.Lock(true);
  // Solved in the record at once, so a skip cut short wins at the next opening.
  record_.StoreSkipped(tb::solved);
  fading_ = true;
  Fade(kFigures, 1, 0, kFade, Later([](tvset_unit& v) {
         v.DrawScene();
         v.Fade(kFigures, 0, 1, kFade, v.Later([](tvset_unit& w) {
                  w.fading_ = false;
                  w.CheckWin();
                }));
       }));
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> tvset_unit::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const plat::Scene& s = plat_.scene();
  if (!s.Exists(kFigures)) return out;
  const tb::Board b = Board();
  out.push_back(
      "three small figures on the cup, their bodies and heads mixed up in three slots: drag a body or a head onto "
      "another slot and the one standing there swaps back; each slot wants its own figure's body and head");
  for (int slot = 1; slot <= tb::kSlots; ++slot) {
    const tb::Spot t = tb::Target(slot);
    const plat::Point at = s.FieldToScreen(s.ToField(kFigures, {t.x, t.y}));
    std::string line = "slot " + std::to_string(slot) + " (drop at " +
                       std::to_string(static_cast<int>(std::lround(at.x))) + "," +
                       std::to_string(static_cast<int>(std::lround(at.y))) + "):";
    for (Kind k : kKinds) {
      const int num = tb::At(b, k, slot);
      line += std::string(k == Kind::body ? " " : "; ");
      if (num == 0)
        line += "no " + std::string(tb::Name(k));
      else
        line += std::string(tb::Name(k)) + " of figure " + std::to_string(num) + AtScreenPoint(plat_, Figure(k, num));
    }
    if (tb::Complete(b, slot)) line += "; a whole figure";
    out.push_back(line);
  }
  return out;
}

}  // namespace game
