// The fence gates' wolf puzzle in its close-up (see fencegates.h).
#include "game/levels/level2/rm_forestthicket/fencegates.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "game/levels/common/count_words.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/module_base.h"
#include "platform/anim.h"
#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace fb = fencegates_board;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level2/rm_forestthicket/audio/";
constexpr std::string_view kZoomSound = "assets/levels/level1/rm_apartmentlivingroom/audio/aud_zoom_mg";
constexpr std::string_view kChooseSound = "assets/levels/common/audio/aud_menter_ho";
constexpr std::string_view kHoverSound = "assets/levels/level1/rm_doctorstudy/audio/aud_menter1";
constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
constexpr std::string_view kGearOn = "func_gear";
constexpr std::string_view kGearBack = "func_gear_back";
constexpr std::string_view kUndoGlow = "spr_fencegates_game_reset_move_focus";

std::string Audio(std::string_view n) { return std::string(kAudio) + std::string(n); }
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
std::string On(int s, int i) { return fencegates_view::Wolf(s, i) + "_on"; }
std::string WolfGlow(int s, int i) { return fencegates_view::Wolf(s, i) + "_focus"; }
std::string ArrowGlow(int d) { return "spr_fencegates_game_move_" + std::to_string(d) + "_focus"; }
bool OnBoard(int s) { return s >= 1 && s <= fb::kBoards; }
double StripX(int s) { return fb::stages_pos[Ix(std::clamp(s, 1, fb::kBoards))]; }
constexpr double kOut = fb::rounds_pos[0];
constexpr double kIn = fb::rounds_pos[1];

const char* DirWord(int d) {
  static constexpr const char* kWords[] = {"left", "up", "right", "down"};
  return d >= 1 && d <= fb::kDirections ? kWords[d - 1] : "";
}

std::string CellText(fb::Cell c) { return "(" + std::to_string(c.col) + ", " + std::to_string(c.row) + ")"; }

}  // namespace

fencegates_view::fencegates_view(plat::Platform& p)
    : BoardView(p, kTimer), plat_(p), steps_(p, std::string(kRoom)), st_(fb::StartConditions()) {}

// ---- pieces ---------------------------------------------------------------------------------

void fencegates_view::Input(std::string_view o, bool on) { plat_.scene().SetInput(o, on); }

void fencegates_view::SlideX(std::string_view o, double from, double to, double seconds, Part done) {
  if (plat_.anim().Start(o, plat::Channel::X, {{0, 0, {from}}, {seconds, 0, {to}}}, done) == 0 && done) done();
}

void fencegates_view::Clip(std::string_view o, std::string_view clip, Part done) {
  if (plat_.anim().PlayClip(o, clip, done) == 0 && done) done();
}

void fencegates_view::Place(int s, int i, fb::Cell c) {
  const plat::Point at = fb::grid_pos(c);
  plat_.scene().SetPos(Wolf(s, i), at.x, at.y);
}

void fencegates_view::WolvesInput(int s, bool on) {
  if (!OnBoard(s)) return;
  const fb::Wolves& w = st_.wolves[Ix(s)];
  for (int i = 1; i <= static_cast<int>(w.size()); ++i) Input(Wolf(s, i), on && w[Ix(i)].has_value());
}

void fencegates_view::ArrowsOff() {
  Input(kMove, false);
  for (int d = 1; d <= fb::kDirections; ++d) Input(Arrow(d), false);
}

// ---- the record ------------------------------------------------------------------------------

bool fencegates_view::Playable() const { return steps_.Done(kEmblem) && !steps_.Done(kRecord); }

int fencegates_view::Board() const { return std::clamp(st_.current, 1, fb::kBoards); }

void fencegates_view::Store() {
  Value& r = progress::RecordInUse(plat_, kRecord);
  r["state"] = fb::StateValue(st_);
  r["moves_made"] = fb::MovesValue(st_);
}

void fencegates_view::StartConditions() {
  st_ = fb::StartConditions();
  progress::RecordInUse(plat_, kRecord)["skip"] = 0;
  Store();
}

void fencegates_view::Load() {
  cur_wolf_ = 0;
  active_ = false;
  st_ = fb::StartConditions();
  // No record: the profile did not load, and nothing may be written into it.
  const Value* record = progress::FindInUse(plat_, kRecord);
  if (!record) return;
  const Value& state = plat::Member(*record, "state");
  std::string why;
  std::optional<fb::State> read = fb::Read(state, plat::Member(*record, "moves_made"), &why);
  // A won puzzle is never shown again: its record stays as it is.
  if (steps_.Done(kRecord)) {
    st_ = read ? std::move(*read) : fb::Skip();
    return;
  }
  if (read) {
    st_ = std::move(*read);
    return;
  }
  if (state.is_null()) {
    StartConditions();
    return;
  }
  plat_.trace().Log("[fencegates] the saved boards cannot be read (" + why + "); the puzzle starts over");
  StartConditions();
}

// ---- the room's calls ------------------------------------------------------------------------

void fencegates_view::Init_Fencegates() {
  cur_wolf_ = 0;
  active_ = false;
  steps_.Hint(kRecord, {.type = "click",
                        .use_place = std::string(kGate),
                        .room = std::string(kRoom),
                        .zz = std::string(kTable),
                        .zz_gate = std::string(kRoomGate)});
  // The minigame buttons look in the open close-up's table.
  WireButtons(kTable, "the wolf puzzle");
}

void fencegates_view::PreOpen() {
  if (Playable()) DrawScene();
}

void fencegates_view::PreClose() {
  // Only a closing of the open puzzle stores the skip charge: the button's
  // charge belongs to the last minigame shown and runs on while hidden.
  if (!active_ || !Playable()) return;
  active_ = false;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void fencegates_view::Close() {
  if (!Playable()) return;
  Alpha(kGame, 0);
  Input(kGame, false);
}

void fencegates_view::DrawScene() {
  // All boards solved but the win not reached (a record the win never saved):
  // board 3 stands as its end, and the next opening plays the win.
  const int cur = Board();
  const bool playing = OnBoard(st_.current);
  for (int s = 1; s <= fb::kBoards; ++s) {
    plat_.scene().Set(Round(s), plat::Prop::X, s == cur ? kIn : kOut);
    Input(Stage(s), s == cur && playing);
    Alpha(Picture(s), s == cur ? 1 : 0);
    Alpha(Lamp(s), s <= cur ? 1 : 0);
  }
  plat_.scene().Set(kStages, plat::Prop::X, StripX(cur));
  if (cur_wolf_ == 0) WolvesInput(cur, true);
  const fb::Wolves& w = st_.wolves[Ix(cur)];
  for (int i = 1; i <= static_cast<int>(w.size()); ++i) {
    if (w[Ix(i)]) {
      Place(cur, i, *w[Ix(i)]);
    } else {
      Alpha(Wolf(cur, i), 0);
      Input(Wolf(cur, i), false);
    }
  }
  for (int k = 1; k <= fb::Eaten(w); ++k) Alpha(Eaten(cur, k), 1);
}

// ---- opening ---------------------------------------------------------------------------------

void fencegates_view::OpenMg(int num) {
  if (steps_.Done(kRecord)) return;
  active_ = true;
  steps_.Lock(true);
  steps_.Sound(kZoomSound);
  plat::Animator& an = plat_.anim();
  auto zoomed = Later([num](fencegates_view& v) {
    v.Fade(kGame, 0, 1, 0.5, v.Later([num](fencegates_view& m) { m.Opened(num); }));
  });
  an.Start(kBack, plat::Channel::Scale, {{0, 0, {1, 1}}, {0.3, 0, {1, 1}}, {1.5, 0, {1.5, 1.5}}});
  if (an.Start(kBack, plat::Channel::Pos, {{0, 0, {0, 0}}, {0.3, 0, {0, 0}}, {1.5, 0, {-80, -5}}}, zoomed) == 0)
    zoomed();
}

void fencegates_view::Opened(int num) {
  // The buttons first: a win played at this opening takes them away again.
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  if (num == 1) {
    steps_.Call("use_wolffaceemblem_end");
    steps_.Sound(Audio("aud_xx_mech_lock"));
    AnimStage(1, 0);
  } else {
    CheckOpening();
  }
  Alpha(kGame, 1);
  Input(kGame, true);
  plat::Scene& s = plat_.scene();
  s.SetPos(kBack, 0, 0);
  s.SetScale(kBack, 1, 1);
}

void fencegates_view::CheckOpening() {
  // A saved board normally has a jump left; one saved between a jump and its
  // check (or after the last board) is judged now.
  CheckBoard(Board());
}

// The check after a jump: no wolf can jump, and the board restarts as the
// reset button restarts it; otherwise the board's verdict.
void fencegates_view::CheckBoard(int s) {
  const int eaten = fb::Eaten(st_.wolves[Ix(s)]);
  const fb::Check c = fb::CheckWin(st_);
  Store();
  // The jump rests: what follows only shows the verdict.
  progress::MoveRests(plat_);
  if (c.verdict == fb::Verdict::kDeadEnd) {
    Restart(s, c.restart, eaten);
    return;
  }
  Judge(c, s);
}

// ---- drawing by hand: hover and choice ---------------------------------------------------------

void fencegates_view::Glow(std::string_view glow, int inout, bool sound) {
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  const bool in = inout == 1;
  const double secs = 0.3 * (in ? 1 - a : a);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(in ? "CURSOR_HAND" : "CURSOR_DEFAULT");
  if (in && sound && secs > 0.2) steps_.Sound(kHoverSound);
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {secs, 2, {in ? 1.0 : 0.0}}});
}

void fencegates_view::FocusWolf(int s, int i, int inout) {
  if (!OnBoard(s) || i < 1 || i > fb::WolfCount(s)) return;
  Glow(WolfGlow(s, i), inout, true);
}

void fencegates_view::FocusMove(int d, int inout) {
  if (d < 1 || d > fb::kDirections) return;
  Glow(ArrowGlow(d), inout, false);
}

void fencegates_view::FocusReset(int inout) { Glow(kUndoGlow, inout, true); }

void fencegates_view::ChooseWolf(int s, int i) {
  if (s != st_.current || !Playable() || i < 1 || i > fb::WolfCount(s) || !st_.wolves[Ix(s)][Ix(i)]) return;
  if (cur_wolf_ != 0 && cur_wolf_ != i) return;  // only the chosen wolf takes input
  steps_.Lock(true);
  steps_.Sound(kChooseSound);
  if (cur_wolf_ == i) {
    Deselect(s);
    return;
  }
  cur_wolf_ = i;
  Fade(On(s, i), 0, 1, 0.2, Later([s, i](fencegates_view& v) {
         const std::optional<fb::Cell>& c = v.st_.wolves[Ix(s)][Ix(i)];
         // The selector hangs beside the strip, not in it: the cell is taken
         // over from the board's frame.
         plat::Scene& sc = v.plat_.scene();
         const plat::Point at = sc.ToFrameOf(Stage(s), sc.ParentName(kMove), fb::grid_pos(c.value_or(fb::Cell{})));
         sc.SetPos(kMove, at.x, at.y);
         v.Input(kMove, true);
         const auto arrows = fb::CheckAvailibleNow(v.st_, i);
         for (int d = 1; d <= fb::kDirections; ++d) v.Input(Arrow(d), arrows[Ix(d)]);
         v.WolvesInput(s, false);
         v.Input(Wolf(s, i), true);
         v.steps_.Lock(false);
       }));
}

// The chosen wolf let go: its highlight out, the arrows gone, every wolf clickable.
void fencegates_view::Deselect(int s, Part done) {
  const int i = cur_wolf_;
  cur_wolf_ = 0;
  ArrowsOff();
  if (i == 0) {
    if (done) {
      done();
    } else {
      steps_.Lock(false);
    }
    return;
  }
  Fade(On(s, i), 1, 0, 0.2, Later([s, done](fencegates_view& v) {
         if (v.cur_wolf_ == 0) v.WolvesInput(s, true);
         if (done) {
           done();
         } else {
           v.steps_.Lock(false);
         }
       }));
}

// ---- the jump --------------------------------------------------------------------------------

void fencegates_view::ChooseMove(int d) {
  const int s = st_.current;
  const int w = cur_wolf_;
  if (!OnBoard(s) || w == 0 || !Playable() || !fb::IsLegal(st_, w, d)) return;
  steps_.Lock(true);
  steps_.Sound(Audio("aud_xx_move_head"));
  const fb::Cell from = *st_.wolves[Ix(s)][Ix(w)];
  const std::optional<fb::Move> m = fb::ChooseMove(st_, w, d);
  if (!m) {
    steps_.Lock(false);
    return;
  }
  // Till the wolf lands and the board is judged (a board solved or at a dead
  // end), saves keep the board as it was before the jump.
  progress::MoveBegins(plat_);
  Store();
  cur_wolf_ = 0;
  const fb::Cell to = *st_.wolves[Ix(s)][Ix(w)];
  Fade(On(s, w), 1, 0, 0.2);
  Keys(Eaten(s, fb::Eaten(st_.wolves[Ix(s)])), {{0, 0}, {0.7, 0}, {1.2, 1}});
  Keys(Wolf(s, m->eaten), {{0, 1}, {0.5, 1}, {0.9, 0}});
  Input(Wolf(s, m->eaten), false);
  plat::Scene& sc = plat_.scene();
  if (sc.Exists(Fly(s))) sc.Attach(Wolf(s, w), Fly(s));
  const plat::Point p = fb::grid_pos(from), l = fb::grid_pos(to);
  plat::Animator& an = plat_.anim();
  an.Start(Wolf(s, w), plat::Channel::Pos, {{0, 0, {p.x, p.y}}, {0.2, 0, {p.x, p.y}}, {1.2, 0, {l.x, l.y}}});
  auto landed = Later([s, w](fencegates_view& v) { v.AfterJump(s, w); });
  if (an.Start(Wolf(s, w), plat::Channel::Scale,
               {{0, 0, {1, 1}}, {0.2, 0, {1.1, 1.1}}, {1.2, 0, {1.1, 1.1}}, {1.4, 0, {1, 1}}}, landed) == 0)
    landed();
}

void fencegates_view::AfterJump(int s, int w) {
  ArrowsOff();
  plat::Scene& sc = plat_.scene();
  if (sc.Exists(Wolf(s, w)) && sc.Exists(Stage(s))) sc.Attach(Wolf(s, w), Stage(s));
  WolvesInput(s, true);
  CheckBoard(s);
}

// The check's outcome other than a dead end, on board s.
void fencegates_view::Judge(const fb::Check& c, int s) {
  switch (c.verdict) {
    case fb::Verdict::kPlaying:
      steps_.Lock(false);
      return;
    case fb::Verdict::kNextBoard:
      steps_.Sound(Audio("aud_xx_next_lock"));
      AnimStage(s + 1, s);
      return;
    case fb::Verdict::kWon:
      WinEnd(s);
      return;
    case fb::Verdict::kDeadEnd:
      return;
  }
}

// The last board solved, or the skip's end: the gates open.
void fencegates_view::WinEnd(int s) {
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(Audio("aud_xx_opn_gate"));
  AnimStage(0, s);
}

// ---- the board changes -------------------------------------------------------------------------

void fencegates_view::AnimStage(int next, int old) {
  // The gear's forward clip starts on the frame the gear stands on; its
  // backward clip ends on the forward one's first frame, so every forward
  // run starts there.
  if (old == 0) {
    Clip(kGear, kGearBack, Later([](fencegates_view& v) { v.steps_.Lock(false); }));
    SlideX(Round(next), kOut, kIn, 1);
    return;
  }
  SlideX(Round(old), kIn, kOut, 1);
  if (next == 0) {
    Clip(kGear, kGearOn, Later([](fencegates_view& v) { v.Win(); }));
    return;
  }
  Clip(kGear, kGearOn, Later([next, old](fencegates_view& v) {
         for (int s = 1; s <= fb::kBoards; ++s) v.Input(Stage(s), s == next);
         v.SlideX(kStages, StripX(old), StripX(next), 1);
         v.Fade(Lamp(next), 0, 1, 0.5);
         v.Clip(kGear, kGearBack, v.Later([](fencegates_view& m) { m.steps_.Lock(false); }));
         v.SlideX(Round(next), kOut, kIn, 1);
       }));
}

// ---- undo and reset --------------------------------------------------------------------------

void fencegates_view::ResetMove() {
  const int s = st_.current;
  if (!OnBoard(s) || st_.moves_made.empty() || !Playable()) return;
  const int n = static_cast<int>(st_.moves_made.size());
  steps_.Sound(Audio("aud_xx_reverse"));
  steps_.Lock(true);
  if (cur_wolf_ != 0) {
    Fade(On(s, cur_wolf_), 1, 0, 0.2);
    cur_wolf_ = 0;
    ArrowsOff();
  }
  const std::optional<fb::Move> m = fb::ResetMove(st_);
  if (!m) {
    steps_.Lock(false);
    return;
  }
  Store();
  Fade(Eaten(s, n), 1, 0, 0.3);
  Place(s, m->eaten, m->eaten_cell);
  Alpha(Wolf(s, m->eaten), 0);
  const int j = m->jumper, e = m->eaten;
  const fb::Cell back = m->left_cell;
  Fade(Wolf(s, j), 1, 0, 0.3, Later([s, j, e, back](fencegates_view& v) {
         v.Place(s, j, back);
         v.Fade(Wolf(s, e), 0, 1, 0.3);
         v.Fade(Wolf(s, j), 0, 1, 0.3, v.Later([](fencegates_view& m2) {
           m2.steps_.Lock(false);
           m2.DrawScene();
         }));
       }));
}

void fencegates_view::Reset() {
  const int s = st_.current;
  if (!OnBoard(s) || !Playable()) return;
  const int eaten = fb::Eaten(st_.wolves[Ix(s)]);
  const fb::Restart r = fb::Reset(st_);
  if (r.Changed()) {
    Store();
    Restart(s, r, eaten);
    return;
  }
  if (cur_wolf_ != 0) {
    steps_.Lock(true);
    steps_.Sound(kChooseSound);
    Deselect(s);
  }
}

// Board s back on its start cells (the record already is): the eaten wolves
// come back, the moved ones fade home, then the board is drawn.
void fencegates_view::Restart(int s, const fb::Restart& r, int eaten_before) {
  steps_.Lock(true);
  const std::vector<fb::Cell>& home = fb::start(s);
  for (int i : r.eaten) {
    Place(s, i, home[Ix(i)]);
    Keys(Wolf(s, i), {{0, 0}, {0.5, 0}, {1, 1}});
  }
  for (int i : r.moved)
    Fade(Wolf(s, i), 1, 0, 0.5, Later([s, i, c = home[Ix(i)]](fencegates_view& v) {
           v.Place(s, i, c);
           v.Fade(Wolf(s, i), 0, 1, 0.5);
         }));
  for (int k = 1; k <= eaten_before; ++k) Fade(Eaten(s, k), 1, 0, 0.5);
  if (cur_wolf_ != 0) Fade(On(s, cur_wolf_), 1, 0, 0.2);
  cur_wolf_ = 0;
  ArrowsOff();
  Timer(1, Later([](fencegates_view& v) {
          v.DrawScene();
          v.steps_.Lock(false);
        }));
  steps_.Sound(Audio("aud_xx_reverse"));
}

// ---- skip and win ------------------------------------------------------------------------------

void fencegates_view::Skip() {
  if (steps_.Done(kRecord)) return;
  steps_.Lock(true);
  // The animation starts from the board as the player sees it; the record is
  // solved at once, so a skip cut short wins at the next opening.
  const int s = Board();
  const fb::Wolves before = st_.wolves[Ix(s)];
  Value& r = progress::RecordInUse(plat_, kRecord);
  r["skip"] = 1;
  st_ = fb::Skip();
  Store();
  progress::MoveRests(plat_);
  if (cur_wolf_ != 0) Fade(On(s, cur_wolf_), 1, 0, 0.2);
  cur_wolf_ = 0;
  ArrowsOff();
  const int n = static_cast<int>(before.size());
  for (int k = fb::Eaten(before) + 1; k <= n - 1; ++k) Fade(Eaten(s, k), 0, 1, 0.5);
  bool first = true;
  for (int i = 1; i <= n; ++i) {
    if (!before[Ix(i)]) continue;
    if (first) {
      first = false;
      continue;
    }
    Fade(Wolf(s, i), 1, 0, 0.5);
    Input(Wolf(s, i), false);
  }
  Timer(0.5, Later([s](fencegates_view& v) { v.WinEnd(s); }));
}

void fencegates_view::Win() {
  if (steps_.Done(kRecord)) return;
  active_ = false;
  // Marked and fired (the thicket opens its way), `noskipgames` once for a win without the skip.
  steps_.PuzzleWon(kRecord);
  steps_.Lock(false);
  if (CmnHub* cmn = CmnOf(plat_)) cmn->shell().CloseSubRoom();
}

// ---- the view ------------------------------------------------------------------------------------

std::vector<std::string> fencegates_view::ViewState() const {
  std::vector<std::string> out;
  const Hubs* h = HubsOf(plat_);
  if (!h || h->cmn.current_zz != kTable || !active_ || !Playable()) return out;
  const int s = Board();
  const fb::Wolves& w = st_.wolves[Ix(s)];
  out.push_back("wolves: board " + std::to_string(s) + " of 3, " + CountOf(fb::Present(w), "wolf", "wolves") + " left" +
                (cur_wolf_ ? ", wolf " + std::to_string(cur_wolf_) + " chosen" : ", no wolf chosen"));
  out.push_back(
      "rules: a wolf jumps over the wolf beside it into the free place just behind, and eats it; leave one wolf on the "
      "board. Click a wolf to choose it, then an arrow to jump; click the chosen wolf again to let it go before "
      "choosing another");
  std::string cells = "wolves at (column, row) from the top left:";
  for (int i = 1; i <= static_cast<int>(w.size()); ++i)
    if (w[Ix(i)]) cells += " wolf " + std::to_string(i) + " " + CellText(*w[Ix(i)]) + ";";
  if (cells.back() == ';') cells.pop_back();
  out.push_back(cells);
  // The places a wolf could land on: in the grid, no hole, no wolf.
  std::string free = "free places:";
  for (int row = 1; row <= fb::grid_max.row; ++row)
    for (int col = 1; col <= fb::grid_max.col; ++col)
      if (!fb::CheckForTaken(st_, s, {col, row})) free += " " + CellText({col, row});
  if (free.back() == ':') free += " none";
  out.push_back(free + "; the board is " + std::to_string(fb::grid_max.col) + " columns by " +
                std::to_string(fb::grid_max.row) + " rows");
  if (cur_wolf_ != 0) {
    std::string arrows = "arrows: wolf " + std::to_string(cur_wolf_) + " can jump";
    const auto legal = fb::CheckAvailibleNow(st_, cur_wolf_);
    bool any = false;
    for (int d = 1; d <= fb::kDirections; ++d)
      if (legal[Ix(d)]) arrows += std::string(any ? ", " : " ") + DirWord(d), any = true;
    if (!any) arrows += " nowhere";
    out.push_back(arrows);
  }
  out.push_back("undo: " + (st_.moves_made.empty() ? std::string("nothing to take back")
                                                   : CountOf(static_cast<int>(st_.moves_made.size()), "jump", "jumps") +
                                                         " to take back"));
  return out;
}

}  // namespace game
