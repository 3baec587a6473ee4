#pragma once
// The fence gates' wolf puzzle without its scene: three boards played one
// after the other, a wolf jumping straight over a neighbour into the free
// cell behind it and eating it, a board solved when one wolf is left.
//
// Boards, wolves, columns, rows and directions count from 1, as the scene's
// names and the saved record do. The thicket's module keeps a `State` for
// the record "win_fencegates" and writes it back after every change, so
// each jump is in the profile at once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace game::fencegates_board {

inline constexpr int kBoards = 3;
// The board number once the third board is solved or the puzzle skipped.
inline constexpr int kSolved = kBoards + 1;
inline constexpr int kDirections = 4;  // 1 left, 2 up, 3 right, 4 down

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

inline constexpr Cell grid_max = {7, 5};
// Where a jump in direction d lands and which cell it jumps, from the wolf.
inline constexpr std::array<Cell, kDirections> move_dev = {{{-2, 0}, {0, -2}, {2, 0}, {0, 2}}};
inline constexpr std::array<Cell, kDirections> move_track = {{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

// The layout: the strip's x per board, a round marker's x out and in (its
// board current), and a cell's place in the board's frame (the spacing is
// uneven on purpose).
inline constexpr std::array<double, kBoards> stages_pos = {0, -500, -1000};
inline constexpr std::array<double, 2> rounds_pos = {484, 35};
inline constexpr std::array<double, 7> kColumnX = {-195, -131, -66, -3, 60, 123, 185};
inline constexpr std::array<double, 5> kRowY = {-130, -68, -5, 60, 125};
plat::Point grid_pos(Cell c);  // (0, 0) outside the grid

// A wolf list: entry i is wolf i + 1's cell, empty once it has been eaten.
using Wolves = std::vector<std::optional<Cell>>;

// One jump as the undo list keeps it.
struct Move {
  Cell eaten_cell;
  Cell left_cell;  // where the jumping wolf stood
  int eaten = 0;   // wolf indices
  int jumper = 0;
  bool operator==(const Move&) const = default;
};

// The record's `state` (the three wolf lists and the current board, 1 to
// kSolved) and `moves_made` (the current board's jumps since its start,
// oldest first).
struct State {
  std::array<Wolves, kBoards> wolves;
  int current = 1;
  std::vector<Move> moves_made;
  bool operator==(const State&) const = default;
};

// Board s (1 to 3): its start cells in wolf order and its holes.
const std::vector<Cell>& start(int s);
bool forbidden(int s, Cell c);
int WolfCount(int s);  // 0 for a board that is not there

int Present(const Wolves& w);
int Eaten(const Wolves& w);

// The fresh record: every board on its start cells, board 1 current, no jumps.
State StartConditions();
// Every board down to wolf 1 on its first start cell, and the puzzle solved.
State Skip();

// No wolf may land on c of board s: outside the grid, a hole, or a present wolf.
bool CheckForTaken(const State& st, int s, Cell c);
// A present wolf of board s stands on c.
bool CheckForMove(const State& st, int s, Cell c);
// Wolf i of the current board may jump in direction d.
bool IsLegal(const State& st, int i, int d);
// Which of the four arrows take input for the chosen wolf i.
std::array<bool, kDirections> CheckAvailibleNow(const State& st, int i);
// Wolf i of the current board has no legal jump (an eaten wolf has none).
bool CheckForBlock(const State& st, int i);

// Wolf i of the current board jumps in direction d: the first present wolf
// in index order on the jumped cell is eaten, the jump goes onto the undo
// list and is returned. An illegal jump changes nothing.
std::optional<Move> ChooseMove(State& st, int i, int d);

// Takes back the current board's last jump and returns it; nothing on an
// empty undo list.
std::optional<Move> ResetMove(State& st);

// What a restart of the current board changed, for its animation.
struct Restart {
  std::vector<int> eaten;  // wolves back from the eaten
  std::vector<int> moved;  // wolves that stood off their start cells
  bool Changed() const { return !eaten.empty() || !moved.empty(); }
};
// The current board back on its start cells with an empty undo list; the
// boards before it stay solved.
Restart Reset(State& st);

enum class Verdict {
  kPlaying,    // a wolf can still jump
  kNextBoard,  // board solved: the next is current, the undo list empty
  kWon,        // the third board solved (also a record already solved)
  kDeadEnd,    // more than one wolf and none can jump: the board restarted
};
struct Check {
  Verdict verdict = Verdict::kPlaying;
  Restart restart;  // the dead end's restart
};
// After a jump, and at every opening after the first.
Check CheckWin(State& st);

// The record's lists and back. A record whose lists do not fit the boards
// (shape, cells, a solved board with more than one wolf, a later board off
// its start, an undo list that does not replay from the board's start onto
// the board as saved) gives nothing, so the caller can start over.
plat::Value StateValue(const State& st);
plat::Value MovesValue(const State& st);
// `why` gets the reason for the log line.
std::optional<State> Read(const plat::Value& state, const plat::Value& moves_made, std::string* why = nullptr);

}  // namespace game::fencegates_board
