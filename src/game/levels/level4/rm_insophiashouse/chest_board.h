#pragma once
// The chest's falling blocks: three stages on a board of 6 by 6 cells. A
// coloured block moves one column left or right and drops until it rests;
// touching blocks of one colour vanish and what stood above them drops. A
// stage is cleared when no coloured block is left.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::chest_board {

inline constexpr int kRows = 6, kCols = 6, kStages = 3;
// Colours: 1 red, 2 yellow, 3 violet, 4 green.
inline constexpr int kColours = 4;

struct Cell {
  enum Kind { empty, fixed, block };
  Kind kind = empty;
  int num = 0;     // the block's number (its sprite), for a block
  int colour = 0;  // 1 to 4, for a block
  bool operator==(const Cell&) const = default;
};
using Board = std::array<std::array<Cell, kCols>, kRows>;  // [row - 1][col - 1]

struct Spot {
  int row = 0, col = 0;
  bool operator==(const Spot&) const = default;
};

struct State {
  int stage = 1;
  int cur_block = 0;  // 0: none selected
  Board map{};
  bool operator==(const State&) const = default;
};

// A block's way down one column, `from` and `to` rows.
struct Drop {
  int num = 0, col = 0, from = 0, to = 0;
  bool operator==(const Drop&) const = default;
};

// The highest block number a stage has.
int Blocks(int stage);
// A fresh copy of a stage's start board (1 to 3).
Board Start(int stage);
State StartState();

const Cell& At(const Board& b, Spot s);
Cell& At(Board& b, Spot s);
bool IsBlock(const Board& b, int row, int col);
// Where block `num` stands, scanning rows 1 to 6, each from column 1 to 6.
std::optional<Spot> FindBlock(const Board& b, int num);
// Whether the cell beside block `num` on `side` (-1 left, 1 right) is on the board and empty.
bool CanMove(const Board& b, int num, int side);
// No coloured block left.
bool Cleared(const Board& b);

struct Move {
  int num = 0;
  Spot from, to;              // `to` is the landing cell
  std::vector<Drop> above;    // the blocks above `from` that come down one row
};
// Moves block `num` one column to `side` and lets it and what stood on it
// drop; nothing when the move is not possible.
std::optional<Move> MoveBlock(Board& b, int num, int side);

struct Clearing {
  std::vector<Spot> gone;   // in the order listed
  std::vector<int> blocks;  // the numbers of the blocks that stood there
  std::vector<Drop> drops;
};
// One clearing run: every block touching one of its colour vanishes, and the
// blocks above each vanished cell drop (two rows where the one two below is
// free, else one).
Clearing Clear(Board& b);
// What an interrupted run left hanging: columns 6 to 1, rows 5 up to 1, a
// block over an empty cell drops one row.
std::vector<Drop> Settle(Board& b);

// A move as the player makes it: the block and the side.
struct Step {
  int num = 0, side = 0;
  bool operator==(const Step&) const = default;
};
// Plays one move and every clearing run it starts; false when not possible.
bool Play(Board& b, const Step& s);
// A shortest clearing of each stage from its start.
const std::vector<Step>& Solution(int stage);

// A saved state: stage 1 to 3, cur_block a whole number from 0 to the
// stage's last block, a board of 6 rows of 6 cells, each 0, 1 or {number,
// colour} with a number of that stage's blocks, each at most once; nothing
// else, the reason in `why`. A selected block no longer on the board reads
// as it stands: the view shows no selection for it.
std::optional<State> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const State& s);

}  // namespace game::chest_board
