// The chest's falling-blocks puzzle (see zz_lvl4chest.h).
#include "game/levels/level4/rm_insophiashouse/zz_lvl4chest.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include "game/levels/common/screen_point.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/trace.h"

namespace game {

namespace {

namespace cb = chest_board;

// Runs the chest's puzzle as a loop around one stored record: a click reads a copy of the state,
// changes it, stores it, and only then animates the scene to match. ClickArrow slides and drops a
// block and hands over to CheckWin, which clears matches and calls itself again while blocks still
// fall. A move ends in unlocked input, NextStage or WinSequence. Input stays locked while a chain
// of tracks and timers runs, so each path through it has to reach its own unlock. MoveBegins and
// MoveRests bracket what saves must not see half done.
double FramePos(int stage) { return lvl4_chest::kFramePos[static_cast<std::size_t>(std::clamp(stage, 1, 3) - 1)]; }

// A track of one value on `ch`; a track that cannot start goes on at once.
void Move(plat::Platform& p, std::string_view o, plat::Channel ch, std::vector<std::pair<double, double>> keys,
          std::function<void()> done = nullptr) {
  std::vector<plat::Key> k;
  for (const auto& [t, v] : keys) k.push_back({t, 0, {v}});
  // Start returning 0 means no track is running and nothing would call `done` later. Callers
  // unlock input or continue the chain there, so it has to run here. It is passed above without a
  // move, so it is still usable.
  if (p.anim().Start(o, ch, std::move(k), done) == 0 && done) done();
}

const char* ColourName(int c) {
  switch (c) {
    case 1: return "red";
    case 2: return "yellow";
    case 3: return "violet";
    default: return "green";
  }
}

}  // namespace

// Stage and number are joined without a separator: Block(2, 5) gives
// "spr_lvl4chest_block_stage_25".
std::string lvl4_chest::Block(int stage, int num) {
  return "spr_lvl4chest_block_stage_" + std::to_string(stage) + std::to_string(num);
}
std::string lvl4_chest::Focus(int stage, int num) {
  return "spr_lvl4chest_block_stage_focus_" + std::to_string(stage) + std::to_string(num);
}
std::string lvl4_chest::Tree(int row, int col) {
  return "spr_lvl4chest_block_tree_" + std::to_string(row) + std::to_string(col);
}
std::string lvl4_chest::Group(int stage) { return "obj_lvl4chest_block_stage_" + std::to_string(stage); }
std::string lvl4_chest::Arrow(int num) { return "spr_lvl4chest_block_arrow_" + std::to_string(num); }

lvl4_chest::lvl4_chest(plat::Platform& p)
    : BoardView(p, kTimer),
      plat_(p),
      steps_(p, std::string(kRoom)),
      record_(p, kRecord, cb::Read, cb::Write, cb::StartState(), "lvl4chest", "chest's puzzle") {}

bool lvl4_chest::Playable() const { return steps_.Done(kSquare) && !steps_.Done(kRecord); }

// Reads the flag straight from the record, since the callers' State copy is used only for board,
// stage and selection. No record in use counts as not skipped.
bool lvl4_chest::Skipped() const {
  const plat::Value* r = progress::FindInUse(plat_, kRecord);
  return r && plat::Flag(plat::Member(*r, "skip"));
}

void lvl4_chest::Init_Lvl4chest() {
  steps_.Hint(kRecord, {.type = "win", .room = std::string(kRoom), .zz = std::string(kTable), .zz_gate = std::string(kGate)});
  // A load queues it for a started record too: only the won look is drawn.
  steps_.On(
      kRecord, Later([](lvl4_chest& c) {
        if (c.steps_.Done(kRecord)) c.WonLook();
      }),
      true);
  WireButtons(kTable, "the chest");
}

void lvl4_chest::Load() { record_.Load(); }

void lvl4_chest::StartConditions() { record_.StartConditions(); }

// Sets the solved look at once, with the same end values WinSequence fades to: niche 1, door 0,
// stages 0. The niche also gets its input here, while WinSequence only makes it visible.
void lvl4_chest::WonLook() {
  plat::Scene& s = plat_.scene();
  Alpha(kNiche, 1);
  if (s.Exists(kNiche)) s.SetInput(kNiche, true);
  Alpha(kDoor, 0);
  if (s.Exists(kFrame)) s.Set(kFrame, plat::Prop::X, FramePos(3));
  Alpha(kStages, 0);
  if (s.Exists(kStages)) s.SetInput(kStages, false);
}

void lvl4_chest::Cursor(bool hand) {
  if (CmnHub* cmn = CmnOf(plat_)) cmn->ShowCursor(hand ? "CURSOR_HAND" : "CURSOR_DEFAULT");
}

bool lvl4_chest::SetArrows(const cb::Board& b, cb::Spot at) {
  plat::Scene& s = plat_.scene();
  bool any = false;
  for (int num : {1, 2}) {
    const int col = at.col + (num == 1 ? -1 : 1);
    // The column range is tested before the cell is read, so a block in column 1 or kCols never
    // looks off the board. Only the cell beside the block in its own row counts.
    const bool free = col >= 1 && col <= cb::kCols && cb::At(b, {at.row, col}).kind == cb::Cell::empty;
    any = any || free;
    const std::string a = Arrow(num);
    Alpha(a, free ? 1 : 0);
    if (s.Exists(a)) s.SetInput(a, free);
  }
  return any;
}

void lvl4_chest::DrawScene(bool from_check_win) {
  if (steps_.Done(kRecord)) return;
  plat::Scene& s = plat_.scene();
  const cb::State st = State();
  for (int g = 1; g <= cb::kStages; ++g) {
    const std::string o = Group(g);
    // With `from_check_win` even the current stage's group stays at 0, and the caller must fade it
    // in. Its input is set either way, so the caller needs the lock to hold until that fade ends.
    Alpha(o, g == st.stage && !from_check_win ? 1 : 0);
    if (s.Exists(o)) s.SetInput(o, g == st.stage);
  }
  if (s.Exists(kFrame)) s.Set(kFrame, plat::Prop::X, FramePos(st.stage));
  else s.Seam("no scene object " + std::string(kFrame));
  for (int r = 1; r <= cb::kRows; ++r)
    for (int c = 1; c <= cb::kCols; ++c) {
      const cb::Cell& cell = cb::At(st.map, {r, c});
      Alpha(Tree(r, c), cell.kind == cb::Cell::fixed ? 1 : 0);
      if (cell.kind != cb::Cell::block) continue;
      const std::string o = Block(st.stage, cell.num);
      if (!s.Exists(o)) {
        s.Seam("no scene object " + o);
        continue;
      }
      // A fade or fall still running on this block would overwrite the alpha and position set
      // next, so its tracks are stopped first.
      plat_.anim().StopAll(o);
      s.Set(o, plat::Prop::Alpha, 1);
      s.SetInput(o, true);
      s.SetPos(o, X(c), Y(r));
    }
  // cur_block 0 means no selection; a selected number that is not on the board is treated the same
  // way, and no arrows or highlight are drawn.
  const auto at = st.cur_block ? cb::FindBlock(st.map, st.cur_block) : std::nullopt;
  if (!at) return;
  SetArrows(st.map, *at);
  const std::string o = Block(st.stage, st.cur_block);
  if (s.Exists(kArrows)) {
    s.Attach(kArrows, o);
    s.SetInput(kArrows, true);
    s.Set(kArrows, plat::Prop::Alpha, 1);
  } else {
    s.Seam("no scene object " + std::string(kArrows));
  }
  Alpha(Focus(st.stage, st.cur_block), 1);
  // The selected block is raised to 2; ClickBlock and Reset put it back to 0 when the selection
  // goes.
  if (s.Exists(o)) s.Set(o, plat::Prop::Z, 2);
}

void lvl4_chest::Opened() {
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameShow();
  CheckForceQuite();
}

void lvl4_chest::Closing() {
  if (!Playable()) return;
  if (CmnHub* cmn = CmnOf(plat_)) cmn->MiniGameHide(kName);
}

void lvl4_chest::FocusBlock(int num, int inout, bool not_change_cursor) {
  if (!not_change_cursor) Cursor(inout != 0);
  const cb::State st = State();
  // The selected block keeps its highlight whatever the pointer does. To fade a block's highlight
  // out, a caller must therefore store the new selection before calling this.
  if (num == st.cur_block) return;
  plat::Scene& s = plat_.scene();
  const std::string glow = Focus(st.stage, num);
  if (!s.Exists(glow)) {
    s.Seam("no scene object " + glow);
    return;
  }
  const double a = s.Get(glow, plat::Prop::Alpha);
  const double to = inout ? 1 : 0;
  // The time shrinks with the distance left, so the speed stays even when the pointer leaves
  // halfway: a highlight at 0.25 fading in takes 0.75 * 0.3 = 0.225 s.
  const double t = inout ? (1 - a) * kStep : a * kStep;
  // Already at the target: a zero-length track is avoided, and a fade still under way is stopped
  // so that it can't pull the value off again.
  if (t <= 0) {
    plat_.anim().Stop(glow, plat::Channel::Alpha);
    s.Set(glow, plat::Prop::Alpha, to);
    return;
  }
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {t, 2, {to}}});
}

void lvl4_chest::FocusArrow(int num, int inout) {
  if (num != 1 && num != 2) {
    plat_.trace().Log("[lvl4chest] no arrow " + std::to_string(num));
    return;
  }
  Cursor(inout != 0);
  const std::string a = Arrow(num);
  plat::Scene& s = plat_.scene();
  if (!s.Exists(a)) {
    s.Seam("no scene object " + a);
    return;
  }
  // Starts from the present scale, not from 1, so leaving an arrow in mid-growth doesn't make it
  // jump. ScaleX stands for both axes because both are given the same value.
  const double now = s.Get(a, plat::Prop::ScaleX), to = inout ? 1.2 : 1;
  plat_.anim().Start(a, plat::Channel::Scale, {{0, 0, {now, now}}, {kHover, 0, {to, to}}});
}

// Works as a toggle: another block's number moves the selection there, the selected block's own
// number clears it. `not_change_lock` leaves the unlocking to the caller, as ClickArrow needs
// while its slide runs.
void lvl4_chest::ClickBlock(int num, bool not_change_lock) {
  if (!Playable()) return;
  cb::State st = State();
  const auto at = cb::FindBlock(st.map, num);
  if (!at) {
    plat_.trace().Log("[lvl4chest] no block " + std::to_string(num) + " on the board");
    return;
  }
  plat::Scene& s = plat_.scene();
  const std::string o = Block(st.stage, num);
  if (num != st.cur_block) {
    steps_.Sound(kSelectSound);
    const int previous = st.cur_block;
    st.cur_block = num;
    // Stored before FocusBlock is called for the previous block, which would otherwise still count
    // as selected and keep its highlight.
    Store(st);
    if (previous) {
      const std::string p = Block(st.stage, previous);
      if (s.Exists(p)) s.Set(p, plat::Prop::Z, 0);
      FocusBlock(previous, 0, true);
    }
    // A block boxed in is not selected; the holder stays where it was, its
    // arrows hidden.
    if (!SetArrows(st.map, *at)) {
      // The previous block has already lost its highlight and raised place by now, so the
      // selection goes to none and not back to it.
      st.cur_block = 0;
      Store(st);
      return;
    }
    steps_.Lock(true);
    if (s.Exists(kArrows) && s.Exists(o)) {
      s.Attach(kArrows, o);
      s.SetInput(kArrows, true);
    }
    if (s.Exists(o)) s.Set(o, plat::Prop::Z, 2);
    Fade(kArrows, 0, 1, kStep, Later([](lvl4_chest& c) { c.steps_.Lock(false); }));
    return;
  }
  steps_.Lock(true);
  st.cur_block = 0;
  Store(st);
  // The holder keeps its input until the fade is over, and `o` is captured by value because the
  // callback runs after this call has returned.
  Fade(kArrows, 1, 0, kStep, Later([o, not_change_lock](lvl4_chest& c) {
         plat::Scene& sc = c.plat_.scene();
         if (sc.Exists(kArrows)) sc.SetInput(kArrows, false);
         if (sc.Exists(o)) sc.Set(o, plat::Prop::Z, 0);
         if (!not_change_lock) c.steps_.Lock(false);
       }));
}

// Moves only the view; the caller has already stored the board with the block in its new row. With
// a hold of 0.3 the keys are at 0, 0.3 and 0.6 s, which is why CheckWin waits kFallWait. A drop
// from row 2 to row 4 runs from Y -89 to 47.
void lvl4_chest::DropTo(int stage, const cb::Drop& d, double hold) {
  const std::string o = Block(stage, d.num);
  std::vector<std::pair<double, double>> keys = {{0, Y(d.from)}};
  if (hold > 0) keys.push_back({hold, Y(d.from)});
  keys.push_back({hold + kStep, Y(d.to)});
  Move(plat_, o, plat::Channel::Y, std::move(keys));
}

void lvl4_chest::ClickArrow(int side) {
  if (side != -1 && side != 1) {
    plat_.trace().Log("[lvl4chest] no arrow side " + std::to_string(side));
    return;
  }
  if (!Playable()) return;
  cb::State st = State();
  const int c = st.cur_block;
  // Tested before MoveBegins and the lock, so a click that can't move anything leaves nothing to
  // undo.
  if (!c || !cb::CanMove(st.map, c, side)) return;
  // The slide, its drops and what vanishes after are one move: saves keep
  // the board as it stood until the blocks rest.
  progress::MoveBegins(plat_);
  steps_.Lock(true);
  steps_.Sound(kArrowSound);
  // Clears the selection but, with true, leaves the input locked: its fade is as long as the
  // slide, and unlocking at its end would let a click in before the blocks have landed.
  ClickBlock(c, true);
  // Has to follow ClickBlock, because FocusBlock ignores a block that is still selected.
  FocusBlock(c, 0, false);
  // ClickBlock stored a state without the selection; going on with the older copy would write the
  // selected block back.
  st = State();
  const auto m = cb::MoveBlock(st.map, c, side);
  if (!m) {
    progress::MoveRests(plat_);
    steps_.Lock(false);
    return;
  }
  Store(st);
  const int stage = st.stage;
  // One column is 68 units, so a move from column 3 to 4 slides X from -34 to 34. The drops start
  // only when this track ends, and the move's result is captured by value to last until then.
  Move(plat_, Block(stage, c), plat::Channel::X, {{0, X(m->from.col)}, {kStep, X(m->to.col)}},
       Later([stage, m = *m](lvl4_chest& v) {
         bool dropped = false;
         // The moved block and the blocks listed in `above` start to fall together, each for
         // kStep, so a single timer covers them all. If nothing falls, the landing runs at once.
         if (m.to.row != m.from.row) {
           v.DropTo(stage, {m.num, m.to.col, m.from.row, m.to.row}, 0);
           dropped = true;
         }
         for (const cb::Drop& d : m.above) {
           v.DropTo(stage, d, 0);
           dropped = true;
         }
         const auto land = [](lvl4_chest& w) {
           w.steps_.Sound(kLandSound);
           w.CheckWin();
         };
         if (dropped)
           v.Timer(kStep, v.Later(land));
         else
           land(v);
       }));
}

void lvl4_chest::CheckWin() {
  if (!Playable()) {
    // The caller may have opened a move, so it is closed even when there is nothing left to check.
    progress::MoveRests(plat_);
    return;
  }
  steps_.Lock(true);
  // Grows with what happens: 0.05 s when nothing changes, 0.3 s when blocks only vanish, 0.6 s
  // when others fall after them. The drops come last so that their longer wait wins.
  double wait = kIdleWait;
  cb::State st = State();
  const cb::Clearing run = cb::Clear(st.map);
  Store(st);
  plat::Scene& s = plat_.scene();
  if (!run.gone.empty()) steps_.Sound(kVanishSound);
  for (auto it = run.blocks.rbegin(); it != run.blocks.rend(); ++it) {
    const std::string o = Block(st.stage, *it);
    Fade(o, 1, 0, kStep);
    if (s.Exists(o)) s.SetInput(o, false);
    wait = kStep;
  }
  // Held while the cleared blocks fade, then down.
  for (const cb::Drop& d : run.drops) {
    DropTo(st.stage, d, kStep);
    wait = kFallWait;
  }
  // A skip is kept out of this branch. Otherwise a skip with stage 1 already cleared would lead on
  // to stage 2 instead of to the win below.
  if (cb::Cleared(st.map) && st.stage < cb::kStages && !Skipped()) {
    NextStage();
    return;
  }
  if ((cb::Cleared(st.map) && st.stage == cb::kStages) || Skipped()) {
    WinSequence();
    return;
  }
  // The comparison of doubles is exact, since `wait` holds kFallWait itself and no computed value.
  const bool dropped = wait == kFallWait;
  // Nothing fell: the board is at rest, what still fades is only the view.
  if (!dropped) progress::MoveRests(plat_);
  // Dropped blocks can meet others of their colour: test again.
  Timer(wait, Later([dropped](lvl4_chest& c) {
          // The lock and the open move carry over into the next round. Only a round without drops
          // unlocks, so a chain of clearings can't be interrupted by a click.
          if (dropped)
            c.CheckWin();
          else
            c.steps_.Lock(false);
        }));
}

void lvl4_chest::NextStage() {
  cb::State st = State();
  const int from = st.stage;
  st.stage = from + 1;
  st.cur_block = 0;
  st.map = cb::Start(st.stage);
  // The next stage counts at once; the frame's slide is only the view.
  Store(st);
  progress::MoveRests(plat_);
  // The fixed blocks are fully faded out at 2 * kStep = 0.6 s, the moment the timer below redraws
  // them for the new stage, and are back at 0.9 s. Changing one of these times without the other
  // would show the swap.
  Keys(kTrees, {{0, 1}, {kStep, 1}, {2 * kStep, 0}, {3 * kStep, 1}});
  Timer(kFallWait, Later([from](lvl4_chest& c) {
          c.DrawScene(true);
          const int to = c.State().stage;
          // The frame slides from where it stood, not from the new stage's place.
          if (c.plat_.scene().Exists(kFrame)) c.plat_.scene().Set(kFrame, plat::Prop::X, FramePos(from));
          Move(c.plat_, kFrame, plat::Channel::X, {{0, FramePos(from)}, {kStep, FramePos(to)}});
          // Releases the lock that CheckWin took before it came here.
          c.Fade(Group(to), 0, 1, kStep, c.Later([](lvl4_chest& d) { d.steps_.Lock(false); }));
        }));
}

void lvl4_chest::WinSequence() {
  // The cleared board (or the skip) is the solved state: a win cut short
  // wins at the next opening.
  progress::MoveRests(plat_);
  // Input locked, the achievement timers held, the buttons gone.
  steps_.PuzzleSolved(kName);
  steps_.Sound(kWinSound);
  steps_.Sound(kBreakSound);
  Alpha(kNiche, 1);
  // The door and the stages hold for half a second and then fade together, uncovering the niche
  // that is already visible behind them. Win follows the end of the stages' track.
  Keys(kDoor, {{0, 1}, {0.5, 1}, {1, 0}});
  Keys(kStages, {{0, 1}, {0.5, 1}, {1, 0}}, Later([](lvl4_chest& c) { c.Win(); }));
}

void lvl4_chest::Win() {
  // A second call after the puzzle is won does nothing, so the win is not reported twice.
  if (steps_.Done(kRecord)) return;
  steps_.Lock(false);
  steps_.PuzzleWon(kRecord);
}

// Puts back the start board of the current stage only; stages already cleared stay cleared.
void lvl4_chest::Reset() {
  if (!Playable()) return;
  steps_.Lock(true);
  cb::State st = State();
  st.map = cb::Start(st.stage);
  const int selected = st.cur_block;
  // The selection goes only when the group has faded out: until then saves
  // keep the board as it stood, never the fresh board with a block selected.
  if (selected) progress::MoveBegins(plat_);
  Store(st);
  const int stage = st.stage;
  Fade(Group(stage), 1, 0, kStep, Later([stage, selected](lvl4_chest& c) {
         plat::Scene& s = c.plat_.scene();
         if (selected) {
           if (s.Exists(kArrows)) {
             s.SetInput(kArrows, false);
             s.Set(kArrows, plat::Prop::Alpha, 0);
           }
           c.Alpha(Focus(stage, selected), 0);
           if (s.Exists(Block(stage, selected))) s.Set(Block(stage, selected), plat::Prop::Z, 0);
           cb::State now = c.State();
           now.cur_block = 0;
           // The empty selection has to be stored before DrawScene, which would otherwise attach
           // and show the arrows again.
           c.Store(now);
           progress::MoveRests(c.plat_);
         }
         // Blocks that had vanished are back on the board, and this restores their alpha, input
         // and place while the group is still invisible.
         c.DrawScene(true);
         c.Fade(Group(stage), 0, 1, kStep, c.Later([](lvl4_chest& d) { d.steps_.Lock(false); }));
       }));
}

void lvl4_chest::Skip() {
  if (!Playable()) return;
  const cb::State st = State();
  // The board and stage stay as they are; the flag alone makes the win.
  record_.StoreSkipped(st);
  Move(plat_, kFrame, plat::Channel::X, {{0, FramePos(st.stage)}, {kStep, FramePos(cb::kStages)}});
  // CheckWin sees the flag and goes to WinSequence whatever is left on the board.
  CheckWin();
}

void lvl4_chest::CheckForceQuite() {
  if (!Playable()) return;
  // What a restart cut short settles and vanishes as one move.
  progress::MoveBegins(plat_);
  cb::State st = State();
  if (Skipped()) Move(plat_, kFrame, plat::Channel::X, {{0, FramePos(st.stage)}, {kStep, FramePos(cb::kStages)}});
  // Blocks left hanging come to rest in the stored board first, and the view follows with DropTo.
  // CheckWin must not look for matches before that, so it waits kStep when anything falls. It also
  // closes the move opened above.
  const std::vector<cb::Drop> drops = cb::Settle(st.map);
  Store(st);
  for (const cb::Drop& d : drops) DropTo(st.stage, d, 0);
  if (drops.empty()) {
    CheckWin();
    return;
  }
  steps_.Lock(true);
  Timer(kStep, Later([](lvl4_chest& c) { c.CheckWin(); }));
}

std::vector<std::string> lvl4_chest::ViewState() const {
  std::vector<std::string> out;
  if (!Playable()) return out;
  const cb::State st = State();
  out.push_back(
      "the chest's falling blocks, stage " + std::to_string(st.stage) +
      " of 3: click a block, then an arrow moves it one column left or right and it drops until it rests; touching "
      "blocks of one colour vanish; clear every coloured block");
  for (int r = 1; r <= cb::kRows; ++r) {
    std::string line = "row " + std::to_string(r) + ":";
    for (int c = 1; c <= cb::kCols; ++c) {
      const cb::Cell& cell = cb::At(st.map, {r, c});
      // A row reads like "row 2: . # 7V": a dot for an empty cell, # for a fixed block, and number
      // plus colour letter for a coloured one.
      if (cell.kind == cb::Cell::empty) line += " .";
      else if (cell.kind == cb::Cell::fixed) line += " #";
      else line += " " + std::to_string(cell.num) + "RYVG"[std::clamp(cell.colour, 1, 4) - 1];
    }
    out.push_back(line);
  }
  for (int r = 1; r <= cb::kRows; ++r)
    for (int c = 1; c <= cb::kCols; ++c) {
      const cb::Cell& cell = cb::At(st.map, {r, c});
      if (cell.kind != cb::Cell::block) continue;
      out.push_back("block " + std::to_string(cell.num) + " (" + ColourName(cell.colour) + ") in row " +
                    std::to_string(r) + ", column " + std::to_string(c) + AtScreenPoint(plat_, Block(st.stage, cell.num)) +
                    (cell.num == st.cur_block ? ", selected" : ""));
    }
  const auto at = st.cur_block ? cb::FindBlock(st.map, st.cur_block) : std::nullopt;
  if (!at) {
    out.push_back("no block selected");
    return out;
  }
  for (int num : {1, 2}) {
    const int col = at->col + (num == 1 ? -1 : 1);
    // The same test as in SetArrows, so the arrows listed are those the board allows for the
    // selected block.
    if (col < 1 || col > cb::kCols || cb::At(st.map, {at->row, col}).kind != cb::Cell::empty) continue;
    out.push_back(std::string(num == 1 ? "the left" : "the right") + " arrow" + AtScreenPoint(plat_, Arrow(num)));
  }
  return out;
}

}  // namespace game
