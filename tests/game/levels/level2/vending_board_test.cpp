// The vending machine's sliding foods without their scene: the slide rule
// over a table of positions, the goal marks, the fewest slides from the
// start, the reset, the skip and the saved record.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/mg_invendingmachine/vending_board.h"
#include "platform/value.h"

namespace {

namespace vb = game::vending_board;
using vb::Cell;
using vb::Cells;
using vb::Saved;
using plat::Value;

// These are the direction numbers the board's functions take. The stored solution further down
// writes them as bare digits, so {1, 4} there is food 1 going down.
constexpr int kLeft = 1, kUp = 2, kRight = 3, kDown = 4;

// Packs the four cells into one number that serves as a map key. Columns and rows run from 1 to 6,
// so a cell becomes a digit from 0 to 35, below the base of 64, and two different positions cannot
// share a code. Cell (2, 4) gives 1 * 6 + 3 = 9. Four digits stay below 2^24 and fit an int.
int Code(const Cells& c) {
  int k = 0;
  for (const Cell& x : c) k = k * 64 + (x.col - 1) * 6 + (x.row - 1);
  return k;
}

TEST(VendingBoard, SlideRule) {
  // Food 1 is put where its upward slide ends, in food 4's row, so food 4 going left from column 6
  // has to stop at column 3.
  Cells after_up = vb::start_cells;
  after_up[0] = {2, 1};
  // Food 3 at (4, 2), food 1 two cells below at (4, 4).
  const Cells column = {{{4, 4}, {1, 6}, {4, 2}, {6, 1}}};
  const Cells neighbours = {{{4, 3}, {1, 6}, {4, 2}, {6, 1}}};
  struct Case {
    const char* what;
    Cells cells;
    int food, dir;
    // The column or row where the slide ends, whichever the direction changes, or 0 when the food
    // cannot move or the call makes no sense.
    int stop;
  } cases[] = {
      {"food 1 up from the start goes to the top row", vb::start_cells, 1, kUp, 1},
      {"food 2 left stands at the edge", vb::start_cells, 2, kLeft, 0},
      {"food 4 right stands at the edge", vb::start_cells, 4, kRight, 0},
      {"food 4 left after food 1 went up stops beside it", after_up, 4, kLeft, 3},
      {"food 1 right slides to the far column", vb::start_cells, 1, kRight, 6},
      {"food 2 right slides along the bottom row", vb::start_cells, 2, kRight, 6},
      {"food 3 down with food 1 two cells away moves one cell", column, 3, kDown, 3},
      {"food 1 up with food 3 two cells away moves one cell", column, 1, kUp, 3},
      {"food 3 down with food 1 on the next cell shakes", neighbours, 3, kDown, 0},
      {"food 1 up with food 3 on the next cell shakes", neighbours, 1, kUp, 0},
      {"food 1 down passes nobody to the bottom row", neighbours, 1, kDown, 6},
      {"no such direction", vb::start_cells, 1, 5, 0},
      {"no such food", vb::start_cells, 5, kUp, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(vb::CheckDirection(c.cells, c.dir, c.food), c.stop) << c.what;
}

TEST(VendingBoard, MoveWritesTheCellAndTimesTheSlide) {
  Cells cells = vb::start_cells;
  // Move writes the new cell into `cells` and also returns the slide. From row 4 to row 1 three
  // cells are crossed, at 0.3 seconds each.
  const std::optional<vb::Slide> up = vb::Move(cells, 1, kUp);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->from, (Cell{2, 4}));
  EXPECT_EQ(up->to, (Cell{2, 1}));
  EXPECT_EQ(up->crossed, 3);
  EXPECT_DOUBLE_EQ(up->Seconds(), 0.9);
  EXPECT_EQ(cells[0], (Cell{2, 1}));

  const Cells before = cells;
  // Food 2 already stands at the left edge, so no slide comes back.
  EXPECT_FALSE(vb::Move(cells, 2, kLeft));
  EXPECT_EQ(cells, before) << "a shake changes nothing";
}

TEST(VendingBoard, GoalMarksComeAndGo) {
  Saved s;
  s.cells = {{{6, 1}, {1, 6}, {4, 3}, {6, 2}}};  // food 1 on its goal
  vb::Marks m = vb::CheckWin(s);
  EXPECT_EQ(m.reached, std::vector<int>{1});
  EXPECT_TRUE(m.left.empty());
  EXPECT_FALSE(m.all);
  EXPECT_TRUE(s.marks[0]);

  // CheckWin stores the marks it finds in `s`, so a second call on the same cells has nothing new
  // to report.
  m = vb::CheckWin(s);
  EXPECT_FALSE(m.Changed()) << "a mark already shown is no change";

  s.cells[0] = {5, 1};
  m = vb::CheckWin(s);
  EXPECT_EQ(m.left, std::vector<int>{1});
  EXPECT_TRUE(m.reached.empty());
  EXPECT_FALSE(s.marks[0]);

  s.cells = vb::goal_cells;
  // Three marks are set beforehand, so only food 4 counts as newly reached, while `all` looks at
  // the four together.
  s.marks = {true, true, true, false};
  m = vb::CheckWin(s);
  EXPECT_TRUE(m.all);
  EXPECT_EQ(m.reached, std::vector<int>{4});
}

TEST(VendingBoard, FewestSlidesFromTheStartAreSixteen) {
  // The map holds the slides needed for each position and also serves as the set of positions
  // seen. The queue hands positions out in order of depth, so the first solved one taken from it
  // has the fewest slides. If none is solvable, `found` stays -1.
  std::map<int, int> depth{{Code(vb::start_cells), 0}};
  std::queue<Cells> todo;
  todo.push(vb::start_cells);
  int found = -1;
  while (!todo.empty() && found < 0) {
    const Cells c = todo.front();
    todo.pop();
    const int d = depth[Code(c)];
    if (vb::Solved(c)) found = d;
    for (int f = 1; f <= vb::kFoods; ++f)
      for (int dir = 1; dir <= 4; ++dir) {
        // Move changes the cells it is given, so each try works on a copy.
        Cells n = c;
        // Move has to run first, because the code is taken from the moved cells. A shake or a
        // position already seen is not queued again.
        if (vb::Move(n, f, dir) && depth.emplace(Code(n), d + 1).second) todo.push(n);
      }
  }
  EXPECT_EQ(found, 16);
}

TEST(VendingBoard, StoredSolutionWins) {
  const std::pair<int, int> slides[] = {{1, 1}, {1, 4}, {3, 2}, {4, 1}, {4, 4}, {2, 3}, {2, 2}, {3, 3},
                                        {4, 2}, {4, 1}, {4, 4}, {1, 3}, {3, 4}, {3, 1}, {1, 2}, {4, 4}};
  Saved s;
  int n = 0;
  for (const auto& [food, dir] : slides) {
    // Each slide starts from where the last one ended, so the test stops at the first that fails.
    ASSERT_TRUE(vb::Move(s.cells, food, dir)) << "slide " << n + 1;
    const vb::Marks m = vb::CheckWin(s);
    ++n;
    // The win must come with the last slide and not before, and sixteen is also the fewest the
    // search above finds.
    EXPECT_EQ(m.all, n == 16) << "slide " << n;
  }
}

TEST(VendingBoard, ResetAndSkip) {
  Saved untouched;
  EXPECT_TRUE(vb::Reset(untouched).empty());
  EXPECT_EQ(untouched, Saved{});

  Saved s;
  s.cells[0] = {6, 1};
  s.marks[0] = true;
  s.skip = true;
  EXPECT_EQ(vb::Reset(s), std::vector<int>{1});
  EXPECT_EQ(s, vb::StartConditions());

  Saved k;
  k.cells[0] = {6, 1};
  // Food 1's mark is not set here, yet it is left out of the list: what counts is the cell it
  // stands on. All four marks are set afterwards all the same.
  EXPECT_EQ(vb::Skip(k), (std::vector<int>{2, 3, 4})) << "food 1 already stands on its goal";
  EXPECT_EQ(k.cells, vb::goal_cells);
  EXPECT_EQ(k.marks, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(k.skip);
}

TEST(VendingBoard, Record) {
  Saved s;
  s.cells[2] = {4, 5};
  s.marks[1] = true;
  Value rec = Value::object();
  rec["done"] = 0;
  vb::Write(rec, s);
  // Cells are stored as column and row counted from 1, marks as 0 or 1, and fields of the record
  // that are not the board's stay as they were.
  EXPECT_EQ(rec["state"], Value::parse("[[[2,4],[1,6],[4,5],[6,1]],[0,1,0,0]]"));
  EXPECT_EQ(rec["done"], 0);
  EXPECT_EQ(vb::Read(rec), s);

  // The text starts filled so that the check proves Read clears it when there is simply no state
  // yet.
  std::string why = "old";
  EXPECT_FALSE(vb::Read(Value::object(), &why));
  EXPECT_TRUE(why.empty()) << "a new record is no fault";

  // Each record breaks one rule: a state that is no list, a food missing, column 7 off the board,
  // two foods on one cell, a mark that is neither 0 nor 1, and a skip given as text.
  const char* bad[] = {
      R"({"state": 3})",
      R"({"state": [[[2,4],[1,6],[4,2]],[0,0,0,0]]})",
      R"({"state": [[[2,4],[1,6],[4,2],[7,1]],[0,0,0,0]]})",
      R"({"state": [[[2,4],[2,4],[4,2],[6,1]],[0,0,0,0]]})",
      R"({"state": [[[2,4],[1,6],[4,2],[6,1]],[0,2,0,0]]})",
      R"({"state": [[[2,4],[1,6],[4,2],[6,1]],[0,0,0,0]], "skip": "yes"})",
  };
  for (const char* b : bad) {
    EXPECT_FALSE(vb::Read(Value::parse(b), &why)) << b;
    EXPECT_FALSE(why.empty()) << b;
  }
}

}  // namespace
