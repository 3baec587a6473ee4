// The wolf puzzle's boards, jumps, undo, restart, the check after a jump and
// the saved record's lists.
#include "game/levels/level2/rm_forestthicket/fencegates_board.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace game::fencegates_board {

namespace {

using plat::Value;

// Row by row from the top, 'x' a hole.
struct Layout {
  // Indexed as holes[row - 1][col - 1], so on board 1 the cell (3, 1) is the third character of
  // "..xxx..", a hole.
  std::array<std::string_view, 5> holes;
  // A wolf's number is its place in this list plus one. Saved boards and jumps refer to wolves by
  // that number, so reordering the cells would change what an existing record means.
  std::vector<Cell> start;
};

const std::array<Layout, kBoards>& Layouts() {
  static const std::array<Layout, kBoards> boards = {{
      {{"..xxx..", "x.x....", "x...x..", "..x....", "xxxxxxx"},
       {{2, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 2}, {5, 4}, {6, 3}, {7, 1}, {7, 2}}},
      {{".......", ".x...x.", ".x...x.", "...x...", "xxxxxxx"},
       {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
      {{"x....xx", "x....xx", "xx....x", "xx...xx", "xx.xxxx"},
       {{2, 1}, {2, 2}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}},
  }};
  return boards;
}

// Boards count from 1. The solved state is one past the last board, so it fails this test, and the
// lookups below then yield null, false or an empty list.
bool OnBoard(int s) { return s >= 1 && s <= kBoards; }
bool InGrid(Cell c) { return c.col >= 1 && c.col <= grid_max.col && c.row >= 1 && c.row <= grid_max.row; }
// Turns a number counted from 1 into an index. Zero would wrap to a huge value, so ranges are
// checked before calling.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
Cell Plus(Cell a, Cell b) { return {a.col + b.col, a.row + b.row}; }

Wolves StartList(int s) {
  Wolves w;
  for (const Cell& c : start(s)) w.emplace_back(c);
  return w;
}

// The current board's list, or null once the puzzle is solved.
Wolves* Current(State& st) { return OnBoard(st.current) ? &st.wolves[Ix(st.current)] : nullptr; }
const Wolves* Current(const State& st) { return OnBoard(st.current) ? &st.wolves[Ix(st.current)] : nullptr; }

// Null means that there is no such wolf number or no current board; a pointer to an empty optional
// means that the wolf was eaten. Callers have to test both.
const std::optional<Cell>* WolfOf(const State& st, int i) {
  const Wolves* w = Current(st);
  if (!w || i < 1 || i > static_cast<int>(w->size())) return nullptr;
  return &(*w)[Ix(i)];
}

Value CellValue(Cell c) { return Value::array({c.col, c.row}); }

// The range is tested on the 64-bit value before narrowing, so a huge saved number cannot wrap
// into the range. `out` is written only on success.
bool ReadInt(const Value& v, int lo, int hi, int& out) {
  if (!v.is_number_integer()) return false;
  const std::int64_t n = v.get<std::int64_t>();
  if (n < lo || n > hi) return false;
  out = static_cast<int>(n);
  return true;
}

// The size test comes first because the elements are indexed after it. If the row fails, `out`
// already holds the new column, so a refused cell must not be used.
bool ReadCell(const Value& v, Cell& out) {
  return v.is_array() && v.size() == 2 && ReadInt(v[0], 1, grid_max.col, out.col) &&
         ReadInt(v[1], 1, grid_max.row, out.row);
}

std::optional<State> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

plat::Point grid_pos(Cell c) {
  if (!InGrid(c)) return {};
  return {kColumnX[Ix(c.col)], kRowY[Ix(c.row)]};
}

// The reference stays valid for the whole run, since the layouts and the empty list are both
// statics.
const std::vector<Cell>& start(int s) {
  static const std::vector<Cell> none;
  return OnBoard(s) ? Layouts()[Ix(s)].start : none;
}

bool forbidden(int s, Cell c) {
  return OnBoard(s) && InGrid(c) && Layouts()[Ix(s)].holes[Ix(c.row)][Ix(c.col)] == 'x';
}

int WolfCount(int s) { return static_cast<int>(start(s).size()); }

// An eaten wolf leaves an empty slot instead of being erased, which keeps the other wolves'
// numbers stable and lets Eaten subtract this count from the list's size.
int Present(const Wolves& w) {
  int n = 0;
  for (const auto& c : w) n += c.has_value();
  return n;
}

int Eaten(const Wolves& w) { return static_cast<int>(w.size()) - Present(w); }

State StartConditions() {
  State st;
  for (int s = 1; s <= kBoards; ++s) st.wolves[Ix(s)] = StartList(s);
  return st;
}

// Wolf 1 is left on its start cell on each board, because Read accepts a solved record only if
// each board is down to one wolf and there are no jumps to undo.
State Skip() {
  State st;
  for (int s = 1; s <= kBoards; ++s) {
    st.wolves[Ix(s)].assign(static_cast<std::size_t>(WolfCount(s)), std::nullopt);
    st.wolves[Ix(s)][0] = start(s)[0];
  }
  st.current = kSolved;
  return st;
}

// Cells off the grid and holes count as taken, so this one test decides whether a wolf can land.
bool CheckForTaken(const State& st, int s, Cell c) {
  if (!InGrid(c) || forbidden(s, c)) return true;
  return CheckForMove(st, s, c);
}

bool CheckForMove(const State& st, int s, Cell c) {
  if (!OnBoard(s)) return false;
  for (const auto& w : st.wolves[Ix(s)])
    if (w == c) return true;
  return false;
}

// A jump needs a free landing cell and a wolf on the cell passed over. At the start of board 1,
// wolf 1 on (2, 1) can jump down: wolf 2 stands on (2, 2) and (2, 3) is free.
bool IsLegal(const State& st, int i, int d) {
  const std::optional<Cell>* w = WolfOf(st, i);
  if (!w || !w->has_value() || d < 1 || d > kDirections) return false;
  const Cell p = **w;
  return !CheckForTaken(st, st.current, Plus(p, move_dev[Ix(d)])) &&
         CheckForMove(st, st.current, Plus(p, move_track[Ix(d)]));
}

std::array<bool, kDirections> CheckAvailibleNow(const State& st, int i) {
  std::array<bool, kDirections> arrows{};
  for (int d = 1; d <= kDirections; ++d) arrows[Ix(d)] = IsLegal(st, i, d);
  return arrows;
}

// Also true for an eaten wolf, so CheckWin can run over every slot without skipping the empty
// ones.
bool CheckForBlock(const State& st, int i) {
  for (int d = 1; d <= kDirections; ++d)
    if (IsLegal(st, i, d)) return false;
  return true;
}

// An illegal jump leaves the state untouched. After IsLegal passes, the current board and wolf i
// are known to exist, which the dereferences below rely on.
std::optional<Move> ChooseMove(State& st, int i, int d) {
  if (!IsLegal(st, i, d)) return std::nullopt;
  Wolves& w = *Current(st);
  const Cell p = *w[Ix(i)];
  Move m;
  m.eaten_cell = Plus(p, move_track[Ix(d)]);
  m.left_cell = p;
  m.jumper = i;
  for (std::size_t k = 0; k < w.size(); ++k)
    if (w[k] == m.eaten_cell) {
      m.eaten = static_cast<int>(k) + 1;
      w[k].reset();
      break;
    }
  w[Ix(i)] = Plus(p, move_dev[Ix(d)]);
  st.moves_made.push_back(m);
  return m;
}

// The wolf numbers are checked before anything is written, so a refusal changes neither the board
// nor the undo list.
std::optional<Move> ResetMove(State& st) {
  Wolves* w = Current(st);
  if (!w || st.moves_made.empty()) return std::nullopt;
  const Move m = st.moves_made.back();
  const int n = static_cast<int>(w->size());
  if (m.eaten < 1 || m.eaten > n || m.jumper < 1 || m.jumper > n) return std::nullopt;
  (*w)[Ix(m.eaten)] = m.eaten_cell;
  (*w)[Ix(m.jumper)] = m.left_cell;
  st.moves_made.pop_back();
  return m;
}

// The differences are gathered before the board is overwritten, since the view animates from them.
// A wolf that moved and was later eaten is listed only as eaten.
Restart Reset(State& st) {
  Restart r;
  Wolves* w = Current(st);
  if (!w) return r;
  const Wolves home = StartList(st.current);
  for (std::size_t k = 0; k < w->size() && k < home.size(); ++k) {
    if (!(*w)[k])
      r.eaten.push_back(static_cast<int>(k) + 1);
    else if ((*w)[k] != home[k])
      r.moved.push_back(static_cast<int>(k) + 1);
  }
  *w = home;
  st.moves_made.clear();
  return r;
}

// This changes the state as well as judging it: a solved board advances `current`, and a dead end
// is reset. A caller that needs the old eaten count must take it first, as CheckBoard does.
Check CheckWin(State& st) {
  const Wolves* w = Current(st);
  if (!w) return {Verdict::kWon, {}};
  // One wolf left solves the board before the block test could call it stuck.
  if (Present(*w) == 1) {
    // Undo entries name wolves of the current board, so they must not outlive it.
    st.moves_made.clear();
    ++st.current;
    return {st.current == kSolved ? Verdict::kWon : Verdict::kNextBoard, {}};
  }
  for (int i = 1; i <= static_cast<int>(w->size()); ++i)
    if (!CheckForBlock(st, i)) return {Verdict::kPlaying, {}};
  return {Verdict::kDeadEnd, Reset(st)};
}

// Eaten wolves are written as false to hold their slots. After wolf 1's jump from (2, 1) over wolf
// 2, board 1 begins [2, 3], false, [3, 3].
Value StateValue(const State& st) {
  Value out = Value::array();
  for (const Wolves& board : st.wolves) {
    Value list = Value::array();
    for (const auto& c : board) list.push_back(c ? CellValue(*c) : Value(false));
    out.push_back(std::move(list));
  }
  out.push_back(st.current);
  return out;
}

// The third pair holds wolf numbers, not a cell: that same jump is saved as [[2, 2], [2, 1], [2,
// 1]], with wolf 2 eaten by wolf 1.
Value MovesValue(const State& st) {
  Value out = Value::array();
  for (const Move& m : st.moves_made)
    out.push_back(Value::array({CellValue(m.eaten_cell), CellValue(m.left_cell), Value::array({m.eaten, m.jumper})}));
  return out;
}

std::optional<State> Read(const Value& state, const Value& moves_made, std::string* why) {
  if (!state.is_array() || state.size() != kBoards + 1) return Refuse(why, "state is not three wolf lists and a board");
  State st;
  if (!ReadInt(state[kBoards], 1, kSolved, st.current)) return Refuse(why, "the board number is not 1 to 4");
  for (int s = 1; s <= kBoards; ++s) {
    const Value& list = state[Ix(s)];
    const std::string board = "board " + std::to_string(s);
    if (!list.is_array() || static_cast<int>(list.size()) != WolfCount(s))
      return Refuse(why, board + " is not a list of " + std::to_string(WolfCount(s)) + " wolves");
    Wolves& w = st.wolves[Ix(s)];
    for (const Value& e : list) {
      // Only false marks an eaten wolf; true falls through to ReadCell and is refused.
      if (e.is_boolean() && !e.get<bool>()) {
        w.emplace_back();
        continue;
      }
      Cell c;
      if (!ReadCell(e, c)) return Refuse(why, board + " has a wolf that is neither a cell nor false");
      if (forbidden(s, c)) return Refuse(why, board + " has a wolf on a hole");
      for (const auto& other : w)
        if (other == c) return Refuse(why, board + " has two wolves on one cell");
      w.emplace_back(c);
    }
    // Boards are played in order, so those before the current one must be solved and those after
    // it untouched.
    if (s < st.current && Present(w) != 1) return Refuse(why, board + " is behind but not down to one wolf");
    if (s > st.current && w != StartList(s)) return Refuse(why, board + " is ahead but not on its start cells");
    if (Present(w) == 0) return Refuse(why, board + " has no wolf left");
  }
  if (!moves_made.is_array()) return Refuse(why, "moves_made is not a list");
  // A solved state has no current board, so it must return before the replay dereferences one.
  if (st.current == kSolved) {
    if (!moves_made.empty()) return Refuse(why, "a solved puzzle has jumps to undo");
    return st;
  }
  // The undo list holds every jump since the board's start: played again from
  // there it must give the board as saved.
  State replay = st;
  *Current(replay) = StartList(st.current);
  for (const Value& e : moves_made) {
    const int n = WolfCount(st.current);
    Move m;
    if (!e.is_array() || e.size() != 3 || !ReadCell(e[0], m.eaten_cell) || !ReadCell(e[1], m.left_cell) ||
        !e[2].is_array() || e[2].size() != 2 || !ReadInt(e[2][0], 1, n, m.eaten) || !ReadInt(e[2][1], 1, n, m.jumper))
      return Refuse(why, "moves_made has a jump that is not two cells and two wolves");
    // The direction is not saved; it is recovered from the two cells, and 0 means that they are
    // not neighbours.
    int dir = 0;
    for (int d = 1; d <= kDirections; ++d)
      if (Plus(m.left_cell, move_track[Ix(d)]) == m.eaten_cell) dir = d;
    const std::optional<Cell>* jumper = WolfOf(replay, m.jumper);
    // ChooseMove runs only once the jumper is known to stand on the saved cell. Comparing its
    // result with the entry also catches a wrong eaten number, and an illegal jump gives nullopt,
    // which never equals a move.
    if (dir == 0 || !jumper || *jumper != m.left_cell || ChooseMove(replay, m.jumper, dir) != m)
      return Refuse(why, "moves_made does not replay from the board's start");
  }
  if (*Current(replay) != *Current(st)) return Refuse(why, "moves_made does not lead to the board as saved");
  st.moves_made = std::move(replay.moves_made);
  return st;
}

}  // namespace game::fencegates_board
