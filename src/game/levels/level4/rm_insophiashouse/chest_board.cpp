// The chest's falling blocks (see chest_board.h).
#include "game/levels/level4/rm_insophiashouse/chest_board.h"

#include <algorithm>
#include <cstddef>
#include <set>

namespace game::chest_board {

namespace {

// Rows, columns, stages and block places count from 1 here, arrays from 0. A 0 passed in would
// wrap to a huge index, so callers check or clamp their numbers first.
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }

// '.' empty, '#' fixed, "<n><R|Y|V|G>" a block; cells apart by spaces.
Board Parse(const std::array<const char*, kRows>& rows) {
  Board b{};
  for (int r = 1; r <= kRows; ++r) {
    const std::string line = rows[Ix(r)];
    std::size_t i = 0;
    // Two characters make a block, so block numbers stay single digits: "5R" gives num 5 and
    // colour 1. A letter other than R, Y or V reads as green.
    for (int c = 1; c <= kCols; ++c) {
      while (line[i] == ' ') ++i;
      Cell& cell = b[Ix(r)][Ix(c)];
      if (line[i] == '.') {
        ++i;
      } else if (line[i] == '#') {
        cell.kind = Cell::fixed;
        ++i;
      } else {
        cell.kind = Cell::block;
        cell.num = line[i++] - '0';
        const char col = line[i++];
        cell.colour = col == 'R' ? 1 : col == 'Y' ? 2 : col == 'V' ? 3 : 4;
      }
    }
  }
  return b;
}

// The boards are parsed once, at the first call, and handed out as const; Start copies one, so
// play leaves the originals as they were.
const Board& StartMap(int stage) {
  static const std::array<Board, kStages> maps = {
      Parse({". . .  . .  .",  //
             ". . 1R . .  2Y",  //
             "3V . # . .  #",   //
             "# . # . 4G #",    //
             "# 5R 6V 7G 8Y #",  //
             "# # # # # #"}),
      Parse({"1V . . . . 2R",     //
             "# . 3R # . #",      //
             "4V . # 5R . 6R",    //
             "# . . # . #",       //
             "7R . . . . 8V",     //
             "# # . # # #"}),
      Parse({". . 1G . . 2Y",     //
             ". . # 3Y # 4V",     //
             "5R . # 6G . 7G",    //
             "# . . # . #",       //
             "8V . . . . #",      //
             "# 9R # . . ."}),
  };
  return maps[Ix(stage)];
}

bool Inside(int row, int col) { return row >= 1 && row <= kRows && col >= 1 && col <= kCols; }

// The second cell may lie off the board, as when Clear asks for the neighbour of column 6 or row
// 6; that counts as no match and nothing is indexed.
bool SameColour(const Board& b, int r1, int c1, int r2, int c2) {
  if (!Inside(r2, c2) || !IsBlock(b, r1, c1) || !IsBlock(b, r2, c2)) return false;
  return b[Ix(r1)][Ix(c1)].colour == b[Ix(r2)][Ix(c2)].colour;
}

}  // namespace

// Must agree with the highest number in each start board, since Read refuses a saved block or
// selection above it.
int Blocks(int stage) { return stage == 3 ? 9 : 8; }

// A stage out of range is pulled to the nearest one: 0 gives stage 1, 7 gives stage 3.
Board Start(int stage) { return StartMap(std::clamp(stage, 1, kStages)); }

State StartState() { return {1, 0, Start(1)}; }

// Unlike IsBlock this checks no range: the spot must be on the board.
const Cell& At(const Board& b, Spot s) { return b[Ix(s.row)][Ix(s.col)]; }
Cell& At(Board& b, Spot s) { return b[Ix(s.row)][Ix(s.col)]; }

// Off the board is simply no block, which lets the loops below ask about neighbours without a test
// of their own.
bool IsBlock(const Board& b, int row, int col) {
  return Inside(row, col) && b[Ix(row)][Ix(col)].kind == Cell::block;
}

std::optional<Spot> FindBlock(const Board& b, int num) {
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c)
      if (IsBlock(b, r, c) && b[Ix(r)][Ix(c)].num == num) return Spot{r, c};
  return std::nullopt;
}

// A block that has vanished cannot move, nor can one at the edge: from column 1 to the left the
// target is column 0, which Inside refuses before At reads it.
bool CanMove(const Board& b, int num, int side) {
  const auto at = FindBlock(b, num);
  if (!at || (side != -1 && side != 1)) return false;
  const int t = at->col + side;
  return Inside(at->row, t) && At(b, {at->row, t}).kind == Cell::empty;
}

bool Cleared(const Board& b) {
  for (const auto& row : b)
    for (const Cell& c : row)
      if (c.kind == Cell::block) return false;
  return true;
}

// Stage 1, block 1 to the left: it stands at row 2, column 3, and column 2 is free down to row 4,
// with block 5 in row 5. So it goes to row 4, column 2, where the two reds touch and the next
// Clear takes both. When the move is refused the board is unchanged.
std::optional<Move> MoveBlock(Board& b, int num, int side) {
  if (!CanMove(b, num, side)) return std::nullopt;
  Move m;
  m.num = num;
  m.from = *FindBlock(b, num);
  const int r = m.from.row, k = m.from.col, t = k + side;
  // Stays at the bottom row if nothing stands in the way. The scan starts in the block's own row,
  // which CanMove found empty, so the landing row is at least that one.
  int land = kRows;
  for (int l = r; l <= kRows; ++l)
    if (At(b, {l, t}).kind != Cell::empty) {
      land = l - 1;
      break;
    }
  m.to = {land, t};
  At(b, m.to) = At(b, m.from);
  At(b, m.from) = Cell{};
  // What stood on the block comes down one row into the cell it left.
  for (int i = r - 1; i >= 1 && IsBlock(b, i, k); --i) {
    m.above.push_back({At(b, {i, k}).num, k, i, i + 1});
    At(b, {i + 1, k}) = At(b, {i, k});
    At(b, {i, k}) = Cell{};
  }
  return m;
}

// Marks first and erases afterwards, so three or more touching blocks of one colour go together.
// Looking right and down is enough, as each touching pair is then met once.
Clearing Clear(Board& b) {
  Clearing out;
  std::set<std::pair<int, int>> seen;
  // A block with two matching neighbours comes up more than once; `seen` keeps it from being
  // listed twice.
  const auto list = [&](int r, int c) {
    if (seen.insert({r, c}).second) out.gone.push_back({r, c});
  };
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kCols; ++c) {
      if (!IsBlock(b, r, c)) continue;
      if (SameColour(b, r, c, r, c + 1)) {
        list(r, c);
        list(r, c + 1);
      }
      if (SameColour(b, r, c, r + 1, c)) {
        list(r, c);
        list(r + 1, c);
      }
    }
  // The numbers must be read before the next line empties the cells.
  for (const Spot& g : out.gone) out.blocks.push_back(At(b, g).num);
  for (auto it = out.gone.rbegin(); it != out.gone.rend(); ++it) At(b, *it) = Cell{};
  // For a vertical pair at rows 4 and 5 the lower cell comes first and finds nothing above it,
  // since row 4 is already empty. The upper one then drops the block in row 3 by two rows, to row
  // 5, and the one in row 2 to row 4.
  for (auto it = out.gone.rbegin(); it != out.gone.rend(); ++it) {
    const int k = it->col;
    for (int i = it->row - 1; i >= 1 && IsBlock(b, i, k); --i) {
      // The row is tested before the cell is read: for a block in row 5, two below would be row 7.
      int to = i + 2 <= kRows && At(b, {i + 2, k}).kind == Cell::empty ? i + 2 : i + 1;
      // Never onto a taken cell: the block then stays where it is.
      if (At(b, {to, k}).kind != Cell::empty) break;
      out.drops.push_back({At(b, {i, k}).num, k, i, to});
      At(b, {to, k}) = At(b, {i, k});
      At(b, {i, k}) = Cell{};
    }
  }
  return out;
}

// Works from the bottom up, so a stack comes down together: with blocks in rows 2 and 3 over an
// empty row 4, the lower goes to 4 and the upper then to 3. A deeper gap takes another call.
std::vector<Drop> Settle(Board& b) {
  std::vector<Drop> out;
  for (int c = kCols; c >= 1; --c)
    for (int r = kRows - 1; r >= 1; --r)
      if (IsBlock(b, r, c) && At(b, {r + 1, c}).kind == Cell::empty) {
        out.push_back({At(b, {r, c}).num, c, r, r + 1});
        At(b, {r + 1, c}) = At(b, {r, c});
        At(b, {r, c}) = Cell{};
      }
  return out;
}

// Clear changes the board inside the loop's condition. Drops come only from vanished cells, so
// each further run has fewer blocks and the loop ends.
bool Play(Board& b, const Step& s) {
  if (!MoveBlock(b, s.num, s.side)) return false;
  // A run goes on only while something dropped.
  while (!Clear(b).drops.empty()) {
  }
  return true;
}

// Stage 1 traced: block 1 meets 5, block 2 comes to rest on 4, and block 3 falls beside 6 and
// clears with it. Moving 4 left puts it on 7, while 2 comes down onto 8, so the last move clears
// both pairs at once.
const std::vector<Step>& Solution(int stage) {
  static const std::array<std::vector<Step>, kStages> solutions = {
      std::vector<Step>{{1, -1}, {2, -1}, {3, 1}, {4, -1}},
      std::vector<Step>{{1, 1}, {1, 1}, {3, -1}, {4, 1}, {8, -1}, {2, -1}, {5, 1}, {8, -1}, {4, 1}},
      std::vector<Step>{{1, -1}, {1, 1}, {7, -1}, {4, -1}, {6, 1}, {2, -1}, {7, -1}, {1, 1}, {8, 1}, {5, 1}, {8, 1}, {8, 1}},
  };
  return solutions[Ix(std::clamp(stage, 1, kStages))];
}

std::optional<State> Read(const plat::Value& state, std::string* why) {
  const auto refuse = [why](std::string r) -> std::optional<State> {
    if (why) *why = std::move(r);
    return std::nullopt;
  };
  if (!state.is_object()) return refuse("not a table");
  State s;
  // The stage is read first because it sets the limit for cur_block and for the block numbers in
  // the map.
  const auto stage = plat::WholeInt(plat::Member(state, "stage"));
  if (!stage || *stage < 1 || *stage > kStages) return refuse("stage not 1 to 3");
  s.stage = *stage;
  const auto cur = plat::WholeInt(plat::Member(state, "cur_block"));
  if (!cur || *cur < 0 || *cur > Blocks(s.stage)) return refuse("cur_block not a block of the stage");
  s.cur_block = *cur;
  const plat::Value& map = plat::Member(state, "map");
  if (!map.is_array() || map.size() != kRows) return refuse("map not 6 rows");
  std::set<int> nums;
  for (int r = 1; r <= kRows; ++r) {
    const plat::Value& row = map[Ix(r)];
    if (!row.is_array() || row.size() != kCols) return refuse("row " + std::to_string(r) + " not 6 cells");
    for (int c = 1; c <= kCols; ++c) {
      const plat::Value& v = row[Ix(c)];
      const std::string where = "cell " + std::to_string(r) + "," + std::to_string(c);
      Cell& cell = s.map[Ix(r)][Ix(c)];
      if (v.is_array()) {
        // The size is tested before either element is read; a list of another length ends in the
        // same refusal as one holding no whole numbers.
        const auto num = v.size() == 2 ? plat::WholeInt(v[0]) : std::nullopt;
        const auto col = v.size() == 2 ? plat::WholeInt(v[1]) : std::nullopt;
        if (!num || !col) return refuse(where + " not a pair of whole numbers");
        if (*num < 1 || *num > Blocks(s.stage)) return refuse(where + " holds no block of the stage");
        if (*col < 1 || *col > kColours) return refuse(where + " has no colour 1 to 4");
        // Insert fails for a number already met. A number that is missing is accepted: that block
        // has been cleared.
        if (!nums.insert(*num).second) return refuse("block " + std::to_string(*num) + " twice");
        cell = {Cell::block, *num, *col};
        continue;
      }
      const auto n = plat::WholeInt(v);
      if (!n || (*n != 0 && *n != 1)) return refuse(where + " not 0, 1 or a block");
      cell.kind = *n == 1 ? Cell::fixed : Cell::empty;
    }
  }
  return s;
}

// Gives the layout Read takes back: a red block 1 becomes the pair 1, 1, a fixed cell 1 and an
// empty one 0.
plat::Value Write(const State& s) {
  plat::Value map = plat::Value::array();
  for (const auto& row : s.map) {
    plat::Value r = plat::Value::array();
    for (const Cell& c : row) {
      if (c.kind == Cell::block)
        r.push_back(plat::Value::array({c.num, c.colour}));
      else
        r.push_back(c.kind == Cell::fixed ? 1 : 0);
    }
    map.push_back(std::move(r));
  }
  return plat::Value{{"stage", s.stage}, {"cur_block", s.cur_block}, {"map", std::move(map)}};
}

}  // namespace game::chest_board
