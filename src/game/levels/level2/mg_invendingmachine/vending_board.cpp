/*
 * Works out the puzzle on plain data: how far a food slides, which goal marks change, and how the
 * saved state is read and written. Move changes only the cells, so the marks lag behind them until
 * CheckWin is run on the same Saved. Reset and Skip replace cells and marks together and report
 * which foods had to move. Read accepts a record only as a whole, so a Saved it returns has four
 * different cells inside the grid.
 */
#include "game/levels/level2/mg_invendingmachine/vending_board.h"

#include <cstddef>
#include <utility>

namespace game::vending_board {

namespace {

// Turns a number counted from 1 into an array index; num must be at least 1, since 0 would wrap to
// a huge index.
std::size_t Ix(int num) { return static_cast<std::size_t>(num - 1); }

std::optional<Saved> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

bool OnGrid(const Cell& c) { return c.col >= 1 && c.col <= kColumns && c.row >= 1 && c.row <= kRows; }

}  // namespace

Saved StartConditions() { return Saved{}; }

// Scans from the food's own cell to the edge for other foods on the same line. Example: food 4 on
// (6, 1) slides left with food 2 on (1, 1); at k = 1 the cell before it is 2, which beats the
// edge's 1, so the result is 2.
int CheckDirection(const Cells& cells, int dir, int food) {
  if (dir < 1 || dir > 4 || food < 1 || food > kFoods) return 0;
  const auto [dc, dr] = move_dir[Ix(dir)];
  const bool vertical = dc == 0;
  const int step = vertical ? dr : dc;
  const int last = vertical ? kRows : kColumns;
  const int far = step > 0 ? last : 1;
  const Cell& me = cells[Ix(food)];
  const int p = vertical ? me.row : me.col;
  const int other = vertical ? me.col : me.row;

  int stop = far;
  for (int k = p; step > 0 ? k <= far : k >= far; k += step) {
    for (int j = 1; j <= kFoods; ++j) {
      if (j == food) continue;
      const Cell& c = cells[Ix(j)];
      const int on_axis = vertical ? c.row : c.col;
      const int across = vertical ? c.col : c.row;
      if (on_axis == k && across == other) {
        const int before = k - step;
        // Several foods can stand on the line; keeping the stop closest to the start lets the
        // nearest one block, whatever their numbers.
        if (step > 0 ? before < stop : before > stop) stop = before;
      }
    }
  }
  // A blocked neighbour cell gives stop == p, and so does standing at the edge; both become 0,
  // which is no valid column or row.
  return (step > 0 ? stop > p : stop < p) ? stop : 0;
}

std::optional<Slide> Move(Cells& cells, int food, int dir) {
  const int stop = CheckDirection(cells, dir, food);
  if (stop == 0) return std::nullopt;
  Cell& c = cells[Ix(food)];
  // from and to are both copied before c, a reference into cells, is changed; to is refreshed at
  // the end.
  Slide s{food, dir, c, c, 0};
  if (move_dir[Ix(dir)][0] == 0) {
    s.crossed = stop > c.row ? stop - c.row : c.row - stop;
    c.row = stop;
  } else {
    s.crossed = stop > c.col ? stop - c.col : c.col - stop;
    c.col = stop;
  }
  s.to = c;
  return s;
}

bool Solved(const Cells& cells) { return cells == goal_cells; }

// Reports changes against the stored marks and updates them, so a second call on the same cells
// gives empty lists, while all still tells whether the puzzle is solved.
Marks CheckWin(Saved& saved) {
  Marks m;
  int on = 0;
  for (int f = 1; f <= kFoods; ++f) {
    const bool home = saved.cells[Ix(f)] == goal_cells[Ix(f)];
    bool& mark = saved.marks[Ix(f)];
    if (home) {
      ++on;
      if (!mark) m.reached.push_back(f);
      mark = true;
    } else if (mark) {
      m.left.push_back(f);
      mark = false;
    }
  }
  m.all = on == kFoods;
  return m;
}

std::vector<int> Reset(Saved& saved) {
  std::vector<int> moved;
  for (int f = 1; f <= kFoods; ++f)
    if (!(saved.cells[Ix(f)] == start_cells[Ix(f)])) moved.push_back(f);
  // Replaces the whole Saved, so marks and skip are cleared along with the cells.
  if (!moved.empty()) saved = StartConditions();
  return moved;
}

std::vector<int> Skip(Saved& saved) {
  std::vector<int> moved;
  for (int f = 1; f <= kFoods; ++f)
    if (!(saved.cells[Ix(f)] == goal_cells[Ix(f)])) moved.push_back(f);
  saved.cells = goal_cells;
  // With the marks already set, a later CheckWin reports no food as newly reached.
  saved.marks = {true, true, true, true};
  saved.skip = true;
  return moved;
}

std::optional<Saved> Read(const plat::Value& record, std::string* why) {
  if (why) why->clear();
  const plat::Value& st = plat::Member(record, "state");
  if (st.is_null()) return std::nullopt;
  if (!st.is_array() || st.size() != 2) return Refuse(why, "state is not a list of the cells and the marks");
  const plat::Value& cells = st[0];
  const plat::Value& marks = st[1];
  if (!cells.is_array() || cells.size() != kFoods) return Refuse(why, "state does not hold four cells");
  if (!marks.is_array() || marks.size() != kFoods) return Refuse(why, "state does not hold four goal marks");
  Saved saved;
  for (int f = 1; f <= kFoods; ++f) {
    const plat::Value& c = cells[Ix(f)];
    if (!c.is_array() || c.size() != 2) return Refuse(why, "food " + std::to_string(f) + " has no (column, row)");
    const std::optional<int> col = plat::WholeInt(c[0]);
    const std::optional<int> row = plat::WholeInt(c[1]);
    if (!col || !row || !OnGrid({*col, *row}))
      return Refuse(why, "food " + std::to_string(f) + " is off the grid");
    saved.cells[Ix(f)] = {*col, *row};
    // Comparing only with the foods already read covers each pair once.
    for (int j = 1; j < f; ++j)
      if (saved.cells[Ix(j)] == saved.cells[Ix(f)])
        return Refuse(why, "foods " + std::to_string(j) + " and " + std::to_string(f) + " share a cell");
    const std::optional<int> mark = plat::WholeInt(marks[Ix(f)]);
    if (!mark || (*mark != 0 && *mark != 1)) return Refuse(why, "goal mark " + std::to_string(f) + " is not 0 or 1");
    saved.marks[Ix(f)] = *mark == 1;
  }
  const plat::Value& skip_v = plat::Member(record, "skip");
  // A missing skip counts as 0; a present one must be 0 or 1.
  const std::optional<int> skip = skip_v.is_null() ? std::optional<int>(0) : plat::WholeInt(skip_v);
  if (!skip || (*skip != 0 && *skip != 1)) return Refuse(why, "skip is not 0 or 1");
  saved.skip = *skip == 1;
  return saved;
}

void Write(plat::Value& record, const Saved& saved) {
  if (!record.is_object()) record = plat::Value::object();
  plat::Value cells = plat::Value::array();
  for (const Cell& c : saved.cells) {
    plat::Value pair = plat::Value::array();
    pair.push_back(c.col);
    pair.push_back(c.row);
    cells.push_back(std::move(pair));
  }
  plat::Value marks = plat::Value::array();
  for (bool m : saved.marks) marks.push_back(m ? 1 : 0);
  plat::Value state = plat::Value::array();
  state.push_back(std::move(cells));
  state.push_back(std::move(marks));
  record["state"] = std::move(state);
  record["skip"] = saved.skip ? 1 : 0;
}

}  // namespace game::vending_board
