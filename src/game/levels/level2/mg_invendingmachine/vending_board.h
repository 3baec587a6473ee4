#pragma once
// The vending machine's sliding foods, without their scene: four foods on a
// grid of 6 by 6 cells; a chosen food slides in one of four directions until
// the next food or the grid's edge stops it, and the puzzle is solved when
// every food stands on its goal cell.
//
// Foods, columns, rows and directions count from 1, as the scene's names and
// the saved record do. The minigame `mg_invendingmachine` plays what these
// functions decide (the slides, the shakes, the marks, the input lock) and
// writes its `Saved` back to the record "win_invendingmachine" after every
// change.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::vending_board {

inline constexpr int kFoods = 4;
inline constexpr int kColumns = 6;
inline constexpr int kRows = 6;
inline constexpr double kSlidePerCell = 0.3;

// Centres of the cells on screen: x by column, y by row.
inline constexpr std::array<double, kColumns> column_x = {292, 386, 480, 574, 668, 761};
inline constexpr std::array<double, kRows> row_y = {83, 176, 269, 363, 456, 552};

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};
using Cells = std::array<Cell, kFoods>;

// Directions 1 left, 2 up, 3 right, 4 down as (column step, row step); row 1
// is the top row.
inline constexpr std::array<std::array<int, 2>, 4> move_dir = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

// Each goal is another food's start, in reverse order of the foods.
inline constexpr Cells start_cells = {{{2, 4}, {1, 6}, {4, 2}, {6, 1}}};
inline constexpr Cells goal_cells = {{{6, 1}, {4, 2}, {2, 4}, {1, 6}}};

// The record's `state` (cells and goal-mark flags) and `skip`.
struct Saved {
  Cells cells = start_cells;
  std::array<bool, kFoods> marks{};
  bool skip = false;
  bool operator==(const Saved&) const = default;
};

// What a fresh record and the reset write.
Saved StartConditions();

// Where food (1 to 4) stops when it slides in dir (1 to 4): the column for a
// sideways slide, the row for an upward or downward one; 0 when it cannot
// move (the edge or another food on the neighbouring cell).
int CheckDirection(const Cells& cells, int dir, int food);

// One slide as the minigame plays it out.
struct Slide {
  int food = 0;
  int dir = 0;
  Cell from, to;
  int crossed = 0;  // cells crossed: one click sound and 0.3 s each
  double Seconds() const { return crossed * kSlidePerCell; }
};
// Slides food in dir and writes its new cell at once; nothing when it
// cannot move (the food shakes) or food or dir is out of range.
std::optional<Slide> Move(Cells& cells, int food, int dir);

// The goal marks after a slide.
struct Marks {
  std::vector<int> reached;  // foods newly on their goal: marks fade in
  std::vector<int> left;     // foods newly off their goal: marks fade out
  bool all = false;          // every food on its goal: the win
  bool Changed() const { return !reached.empty() || !left.empty(); }
};
Marks CheckWin(Saved& saved);
bool Solved(const Cells& cells);

// The foods a reset fades back to their start cells; with none moved it
// leaves the record as it is, else it writes the start conditions.
std::vector<int> Reset(Saved& saved);
// The foods a skip fades onto their goal cells (judged before the skip); the
// record gets the goal cells, every mark and `skip`.
std::vector<int> Skip(Saved& saved);

// The record's `state` and `skip`. A record without a `state` is new: it
// gives nothing and `why` stays empty. A malformed one gives nothing with the
// reason in `why`, for the room's log line before it starts over.
std::optional<Saved> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state` as ((col, row) x 4, (flag x 4)) and `skip`; the record's
// other fields stay as they are.
void Write(plat::Value& record, const Saved& saved);

}  // namespace game::vending_board
