// The chest's falling blocks without their scene: the three start boards,
// moves and where they land, clearing runs and their drops, the cascade, the
// settling of an interrupted run, the stored shortest clearings and the saved
// state read back or refused.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "game/levels/level4/rm_insophiashouse/chest_board.h"

namespace {

namespace cb = game::chest_board;
using cb::Cell;
using cb::Spot;
using plat::Value;

// A board from six rows: '.' empty, '#' fixed, "<n><R|Y|V|G>" a block.
cb::Board Rows(const std::array<const char*, 6>& rows) {
  // Cells are zero-based here, b[r][c], while Spot and cb::At count rows and columns from 1. A '.'
  // writes nothing, so its cell keeps the value-initialised state.
  cb::Board b{};
  for (std::size_t r = 0; r < 6; ++r) {
    const std::string line = rows[r];
    std::size_t i = 0;
    for (std::size_t c = 0; c < 6; ++c) {
      while (line[i] == ' ') ++i;
      if (line[i] == '.') {
        ++i;
      } else if (line[i] == '#') {
        b[r][c].kind = Cell::fixed;
        ++i;
      } else {
        // The number is read as one digit, so a row can name blocks 0 to 9 only. The colour letter
        // must follow it directly, as in "3V".
        const int num = line[i++] - '0';
        const char k = line[i++];
        // Colours are stored as 1 red, 2 yellow, 3 violet and 4 for any other letter, so "4G"
        // becomes {block, 4, 4}.
        b[r][c] = {Cell::block, num, k == 'R' ? 1 : k == 'Y' ? 2 : k == 'V' ? 3 : 4};
      }
    }
  }
  return b;
}

// No block hangs over an empty cell.
bool AllRest(const cb::Board& b) {
  // Row 6 is left out because it has no row below it. A block there stands on the floor, and r + 1
  // stays within the board.
  for (int r = 1; r < 6; ++r)
    for (int c = 1; c <= 6; ++c)
      if (cb::IsBlock(b, r, c) && cb::At(b, {r + 1, c}).kind == Cell::empty) return false;
  return true;
}

TEST(ChestBoard, TheStartBoardsStandAsDrawnAtRestAndUntouched) {
  EXPECT_EQ(cb::Start(1), Rows({". . . . . .", ". . 1R . . 2Y", "3V . # . . #", "# . # . 4G #", "# 5R 6V 7G 8Y #",
                                "# # # # # #"}));
  EXPECT_EQ(cb::Start(2), Rows({"1V . . . . 2R", "# . 3R # . #", "4V . # 5R . 6R", "# . . # . #", "7R . . . . 8V",
                                "# # . # # #"}));
  EXPECT_EQ(cb::Start(3), Rows({". . 1G . . 2Y", ". . # 3Y # 4V", "5R . # 6G . 7G", "# . . # . #", "8V . . . . #",
                                "# 9R # . . ."}));
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    cb::Board b = cb::Start(stage);
    EXPECT_TRUE(AllRest(b));
    // Clear works on the board it is given. With nothing touching it must also leave b as it was,
    // because the last check of this loop compares b with a fresh start board.
    EXPECT_TRUE(cb::Clear(b).gone.empty());
    // Playing on a copy leaves the start board as it was.
    cb::Board copy = cb::Start(stage);
    cb::Play(copy, cb::Solution(stage).front());
    EXPECT_EQ(cb::Start(stage), b);
  }
  // The fields are stage, selected block and board; 0 means that no block is selected.
  EXPECT_EQ(cb::StartState(), (cb::State{1, 0, cb::Start(1)}));
}

TEST(ChestBoard, AMoveSlidesOneColumnAndDropsUntilItRests) {
  struct Case {
    const char* what;
    int stage;
    std::vector<cb::Step> before;
    cb::Step step;
    bool possible;
    Spot to;
    // The blocks that stood on the moved one, lowest first, each as number, column, old row, new
    // row. When block 7 leaves row 3 of column 6 in stage 3, {4, 6, 2, 3} brings block 4 from row
    // 2 to row 3, and block 2 then follows into row 2.
    std::vector<cb::Drop> above;
  };
  const std::vector<Case> cases = {
      {"1 left falls onto block 5", 1, {}, {1, -1}, true, {4, 2}, {}},
      {"3 right drops to row 4", 1, {}, {3, 1}, true, {4, 2}, {}},
      {"8 with blocks on both sides stays", 1, {}, {8, -1}, false, {}, {}},
      {"2 cannot leave the board", 1, {}, {2, 1}, false, {}, {}},
      {"4 left onto the fixed block's level", 1, {}, {4, -1}, true, {4, 4}, {}},
      {"7 into column 3 lands on row 6", 2, {{7, 1}}, {7, 1}, true, {6, 3}, {}},
      {"6 into column 5 lands on row 6, 3 comes down", 3, {}, {6, 1}, true, {6, 5}, {{3, 4, 2, 3}}},
      {"2 into column 5 stays on row 1 over the fixed block", 3, {}, {2, -1}, true, {1, 5}, {}},
      {"7 into column 5 drops to row 6, 4 and 2 come down", 3, {}, {7, -1}, true, {6, 5}, {{4, 6, 2, 3}, {2, 6, 1, 2}}},
      {"4 beside a fixed block stays", 3, {}, {4, -1}, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cb::Board b = cb::Start(c.stage);
    // Play makes a whole move with its clearings. The move under test goes through MoveBlock,
    // which only slides and drops: in the first case red 1 lands on red 5 and both are still on
    // the board afterwards.
    for (const cb::Step& s : c.before) ASSERT_TRUE(cb::Play(b, s));
    const cb::Board was = b;
    // Taken before the move, since MoveBlock changes the board in place and the old cell can't be
    // looked up later.
    const auto from = cb::FindBlock(b, c.step.num);
    ASSERT_TRUE(from.has_value());
    EXPECT_EQ(cb::CanMove(b, c.step.num, c.step.side), c.possible);
    const auto m = cb::MoveBlock(b, c.step.num, c.step.side);
    ASSERT_EQ(m.has_value(), c.possible);
    if (!m) {
      // A refused move must leave every cell alone, not just return nothing.
      EXPECT_EQ(b, was);
      continue;
    }
    EXPECT_EQ(m->from, *from);
    EXPECT_EQ(m->to, c.to);
    EXPECT_EQ(m->above, c.above);
    EXPECT_EQ(cb::FindBlock(b, c.step.num), c.to);
    EXPECT_TRUE(AllRest(b));
  }
  cb::Board b = cb::Start(1);
  EXPECT_FALSE(cb::MoveBlock(b, 9, 1)) << "no block 9 in stage 1";
  EXPECT_FALSE(cb::MoveBlock(b, 1, 2)) << "a side is one column";
  EXPECT_EQ(cb::FindBlock(b, 9), std::nullopt);
}

TEST(ChestBoard, TouchingBlocksOfOneColourVanishAndWhatStoodAboveDrops) {
  struct Case {
    const char* what;
    std::array<const char*, 6> before, after;
    // Expected cells in the order Clear reports them, group by group and not strictly by row. In
    // the red case the group down column 6 starts in row 3 and comes first, with its cell 5,6
    // ahead of 5,1.
    std::vector<Spot> gone;
    std::vector<cb::Drop> drops;
  };
  const std::vector<Case> cases = {
      {"a pair side by side: the block above one cell drops one row",
       {". . . . . .", ". . . . . .", ". . . . . .", ". 3V . . . .", ". 1R 2R . . .", "# # # . . ."},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". 3V . . . .", "# # # . . ."},
       {{5, 2}, {5, 3}},
       {{3, 2, 4, 5}}},
      {"a pair one above the other: the blocks above drop two rows",
       {". . . . . .", ". . 5V . . .", ". . 4Y . . .", ". . 1R . . .", ". . 2R . . .", "# # # . . ."},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . 5V . . .", ". . 4Y . . .", "# # # . . ."},
       {{4, 3}, {5, 3}},
       {{4, 3, 3, 5}, {5, 3, 2, 4}}},
      {"three violet in an L vanish together",
       {". . . . . .", ". . . . . .", ". . . . . .", ". 1V . . . .", ". 2V 3V . . .", "# # # # . ."},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "# # # # . ."},
       {{4, 2}, {5, 2}, {5, 3}},
       {}},
      {"five red in a row and a column",
       {". . . . . .", ". . . . . .", ". . . . . 5R", ". . . . . 4R", "1R 2R 3R . . 6R", "# # # . . #"},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "# # # . . #"},
       {{3, 6}, {4, 6}, {5, 6}, {5, 1}, {5, 2}, {5, 3}},
       {}},
      {"blocks of other colours stay",
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "1R 2Y 3R 4V . .", "# # # # . ."},
       {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "1R 2Y 3R 4V . .", "# # # # . ."},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cb::Board b = Rows(c.before);
    // One call is one run: it removes every touching group, lets the blocks above fall and stops
    // there. Blocks that meet through the fall are left for the next call.
    const cb::Clearing run = cb::Clear(b);
    EXPECT_EQ(run.gone, c.gone);
    EXPECT_EQ(run.drops, c.drops);
    EXPECT_EQ(b, Rows(c.after));
  }
}

// A drop that brings two of a colour together clears them in the next run,
// and the cascade stops with the run that dropped nothing.
TEST(ChestBoard, TheCascadeGoesOnWhileSomethingDropped) {
  cb::Board b = Rows({". . . . . .", ". . . . . .", ". 4Y . . . .", ". 3G 5Y . . .", ". 1R 2R . . .", "# # # . . ."});
  const cb::Clearing first = cb::Clear(b);
  ASSERT_FALSE(first.drops.empty());
  EXPECT_EQ(b, Rows({". . . . . .", ". . . . . .", ". . . . . .", ". 4Y . . . .", ". 3G 5Y . . .", "# # # . . ."}))
      << "block 5 over the cleared cell 5,3 drops one row";
  // The yellows now stand at 4,2 and 5,3, which meet only at a corner. Touching counts along rows
  // and columns, so this run removes nothing although the first one dropped blocks.
  const cb::Clearing second = cb::Clear(b);
  EXPECT_EQ(second.gone, (std::vector<Spot>{}));

  // Through Play: the move clears two reds, the yellow above drops beside
  // the other yellow, and the second run clears those.
  cb::Board p = Rows({". . . . . .", ". . . . . .", ". . . . . .", ". 2Y . . . .", "4Y 1R . 3R . .", "# # # # . ."});
  ASSERT_TRUE(cb::Play(p, {3, -1}));
  EXPECT_EQ(p, Rows({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", "# # # # . ."}));
}

TEST(ChestBoard, SettlingDropsEveryHangingBlockOneRow) {
  cb::Board b = Rows({". . . . . 7V", ". . . . . .", ". 2Y . . . .", ". 1R . . . .", ". . . . . .", "# . # # # #"});
  const std::vector<cb::Drop> d = cb::Settle(b);
  // Block 7 has four empty cells below it but goes down one row only, so a settle is a single step
  // and not a fall to rest. Block 2 stands on block 1 rather than over a gap, and comes down
  // because block 1 does.
  EXPECT_EQ(d, (std::vector<cb::Drop>{{7, 6, 1, 2}, {1, 2, 4, 5}, {2, 2, 3, 4}}));
  EXPECT_EQ(b, Rows({". . . . . .", ". . . . . 7V", ". . . . . .", ". 2Y . . . .", ". 1R . . . .", "# . # # # #"}));
  cb::Board rest = cb::Start(3);
  EXPECT_TRUE(cb::Settle(rest).empty());
}

// The stored clearings clear their stage in 4, 9 and 12 moves, no clearing is
// shorter, and on every position reachable from a start every block rests
// once its cascade ends (some 86000 positions in stage 2, 386000 in stage 3).
TEST(ChestBoard, TheStoredClearingsAreTheShortestAndEveryReachedPositionRests) {
  const std::array<std::size_t, 3> shortest = {4, 9, 12};
  for (int stage = 1; stage <= 3; ++stage) {
    SCOPED_TRACE(stage);
    cb::Board b = cb::Start(stage);
    for (const cb::Step& s : cb::Solution(stage)) ASSERT_TRUE(cb::Play(b, s));
    EXPECT_TRUE(cb::Cleared(b));
    EXPECT_EQ(cb::Solution(stage).size(), shortest[static_cast<std::size_t>(stage - 1)]);

    // A position as 36 characters, one for each cell. Colour is left out because the number
    // already fixes it within a stage, and 10 for a fixed cell can't clash with a block, as no
    // stage numbers its blocks beyond 9.
    const auto key = [](const cb::Board& x) {
      std::string k;
      for (const auto& row : x)
        for (const Cell& c : row) k += static_cast<char>(c.kind == Cell::block ? c.num : c.kind == Cell::fixed ? 10 : 0);
      return k;
    };
    // Breadth first over every position a start reaches.
    std::unordered_set<std::string> seen = {key(cb::Start(stage))};
    std::vector<cb::Board> level = {cb::Start(stage)};
    std::size_t depth = 0, first_clear = 0, unrested = 0;
    bool found = false;
    while (!level.empty()) {
      // Raised before the level is expanded, so the boards put into next are exactly depth moves
      // from the start.
      ++depth;
      std::vector<cb::Board> next;
      for (const cb::Board& x : level)
        for (int n = 1; n <= cb::Blocks(stage); ++n)
          for (int side : {-1, 1}) {
            cb::Board y = x;
            // Play runs first, so an impossible move never enters seen. A position met before is
            // dropped, which keeps the search finite and means each one is kept at its smallest
            // depth.
            if (!cb::Play(y, {n, side}) || !seen.insert(key(y)).second) continue;
            if (!AllRest(y)) ++unrested;
            // Levels come in order of depth, so the first cleared board gives the fewest moves.
            // Later ones must not overwrite it.
            if (cb::Cleared(y) && !found) {
              found = true;
              first_clear = depth;
            }
            next.push_back(y);
          }
      // The search ends once a level yields no new position.
      level = std::move(next);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(first_clear, shortest[static_cast<std::size_t>(stage - 1)]);
    EXPECT_EQ(unrested, 0u);
  }
}

TEST(ChestBoard, TheSavedStateReadsBackOrIsRefused) {
  cb::State s{2, 5, cb::Start(2)};
  // Moves block 7 so that the saved board differs from the start board; a Read that merely
  // returned the stage's start would fail below.
  cb::Play(s.map, {7, 1});
  const Value v = cb::Write(s);
  // A block is saved as [number, colour], here violet block 1; a fixed cell is saved as 1 and an
  // empty one as 0.
  EXPECT_EQ(v["map"][0][0], Value::array({1, 3}));
  EXPECT_EQ(v["map"][1][0], 1);
  EXPECT_EQ(v["map"][0][1], 0);
  EXPECT_EQ(cb::Read(v), s);
  // A profile keeps whole numbers as 2.0 alike.
  Value loose = v;
  // Only whole values pass: 2.0 reads as stage 2, while 1.5 is among the refused cases below.
  loose["stage"] = 2.0;
  EXPECT_EQ(cb::Read(loose), s);
  // A selection no longer on the board reads as it stands.
  Value gone = cb::Write({1, 4, Rows({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .",
                                       "# # # # # #"})});
  // The selection is held to the stage's block numbers, not to the blocks still present: 4 is
  // accepted on a board without blocks, but 9 is refused in stage 2.
  EXPECT_TRUE(cb::Read(gone).has_value());

  struct Case {
    const char* what;
    Value state;
  };
  // Each case changes a fresh copy of the valid record v in one place, so a refusal can only come
  // from that change.
  const auto with = [&v](const char* key, Value x) {
    Value out = v;
    out[key] = std::move(x);
    return out;
  };
  // Row and column are zero-based here, as in the saved map.
  const auto cell = [&v](std::size_t r, std::size_t c, Value x) {
    Value out = v;
    out["map"][r][c] = std::move(x);
    return out;
  };
  Value short_row = v;
  // Index 5 is the sixth cell, so the row is left with five.
  short_row["map"][3].erase(5);
  Value twice = v;
  // This cell was empty and block 1 already stands at [0][0]. The pair is valid by itself, so only
  // the repeated number can get it refused.
  twice["map"][0][1] = Value::array({1, 3});
  const std::vector<Case> cases = {
      {"not a table", Value::array({1, 2})},
      {"stage 0", with("stage", 0)},
      {"stage 4", with("stage", 4)},
      {"stage 1.5", with("stage", 1.5)},
      {"no stage", [&] { Value o = v; o.erase("stage"); return o; }()},
      {"cur_block -1", with("cur_block", -1)},
      {"cur_block 9 in stage 2", with("cur_block", 9)},
      {"cur_block a text", with("cur_block", "3")},
      {"no map", with("map", nullptr)},
      {"five rows", [&] { Value o = v; o["map"].erase(5); return o; }()},
      {"a row of five", short_row},
      {"a cell 2", cell(2, 2, 2)},
      {"a cell text", cell(2, 2, "#")},
      {"block 9 in stage 2", cell(0, 1, Value::array({9, 1}))},
      {"colour 5", cell(0, 0, Value::array({1, 5}))},
      {"a pair of three", cell(0, 0, Value::array({1, 3, 0}))},
      {"block 1 twice", twice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(cb::Read(c.state, &why).has_value());
    // A refusal must also give its reason through the optional second argument.
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
