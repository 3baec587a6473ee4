// The fireplace picture's rules: where each tile belongs, the swaps, the
// fewest swaps left and a way home, and the saved arrangement read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/levels/level4/rm_insophiashouse/fireplace_board.h"

namespace {

namespace fb = game::fireplace_board;

TEST(FireplaceBoard, TilesBelongByColumnThenRow) {
  struct Case {
    int part, home;
  };
  for (const Case& c : {Case{11, 1}, Case{21, 2}, Case{31, 3}, Case{12, 4}, Case{22, 5}, Case{32, 6}, Case{13, 7},
                        Case{23, 8}, Case{33, 9}, Case{0, 0}, Case{10, 0}, Case{14, 0}, Case{20, 0}, Case{34, 0},
                        Case{41, 0}, Case{-11, 0}, Case{111, 0}})
    EXPECT_EQ(fb::Home(c.part), c.home) << c.part;
  for (int i = 1; i <= fb::kPlaces; ++i) EXPECT_EQ(fb::Home(fb::solved[i - 1]), i);
}

TEST(FireplaceBoard, PlacesOnThePanel) {
  EXPECT_EQ(fb::Pos(1), (fb::Spot{-67, -89}));
  EXPECT_EQ(fb::Pos(2), (fb::Spot{59, -89}));
  // The third of the top row sits one unit lower.
  EXPECT_EQ(fb::Pos(3), (fb::Spot{183, -88}));
  EXPECT_EQ(fb::Pos(5), (fb::Spot{59, 40}));
  EXPECT_EQ(fb::Pos(7), (fb::Spot{-67, 174}));
  EXPECT_EQ(fb::Pos(9), (fb::Spot{183, 174}));
  EXPECT_FALSE(fb::Pos(0));
  EXPECT_FALSE(fb::Pos(10));
}

TEST(FireplaceBoard, StartHasNoTileHomeAndNeedsSixSwaps) {
  EXPECT_EQ(fb::Differ(fb::start, fb::solved).size(), 9u);
  EXPECT_EQ(fb::SwapsLeft(fb::start), 6);
  EXPECT_EQ(fb::SwapsLeft(fb::solved), 0);
  EXPECT_TRUE(fb::Differ(fb::solved, fb::solved).empty());
  const auto way = fb::Solution(fb::start);
  ASSERT_EQ(way.size(), 6u);
  fb::Tiles t = fb::start;
  for (const auto& [a, b] : way) {
    ASSERT_FALSE(fb::Solved(t));
    ASSERT_TRUE(fb::Swap(t, a, b)) << a << " " << b;
  }
  EXPECT_TRUE(fb::Solved(t));
}

TEST(FireplaceBoard, AnyTwoTilesSwapWhereverTheyStand) {
  fb::Tiles t = fb::start;
  // Opposite corners, far from each other.
  ASSERT_TRUE(fb::Swap(t, 22, 13));
  EXPECT_EQ(t, (fb::Tiles{13, 33, 21, 32, 11, 23, 31, 12, 22}));
  EXPECT_EQ(fb::FindIndex(t, 22), 9);
  EXPECT_EQ(fb::FindIndex(t, 13), 1);
  // The first tile named may stand after the second.
  ASSERT_TRUE(fb::Swap(t, 22, 13));
  EXPECT_EQ(t, fb::start);
  // One swap can bring two tiles home: places 1 and 5 hold each other's.
  ASSERT_TRUE(fb::Swap(t, 11, 22));
  EXPECT_EQ(fb::Differ(t, fb::solved), (std::vector<int>{2, 3, 4, 6, 7, 8, 9}));
  EXPECT_EQ(fb::SwapsLeft(t), 5);
  // No swap with itself, nor with what is not a tile here.
  const fb::Tiles before = t;
  for (const auto& [a, b] : {std::pair{11, 11}, std::pair{11, 44}, std::pair{0, 21}, std::pair{19, 21}})
    EXPECT_FALSE(fb::Swap(t, a, b)) << a << " " << b;
  EXPECT_EQ(t, before);
  EXPECT_EQ(fb::FindIndex(t, 44), 0);
}

// Every arrangement of the nine: the way found is as short as can be.
TEST(FireplaceBoard, SolutionIsShortestForEveryArrangement) {
  fb::Tiles t = fb::solved;
  std::sort(t.begin(), t.end());
  int worst = 0;
  do {
    const auto way = fb::Solution(t);
    const int left = fb::SwapsLeft(t);
    ASSERT_EQ(static_cast<int>(way.size()), left);
    fb::Tiles u = t;
    for (const auto& [a, b] : way) ASSERT_TRUE(fb::Swap(u, a, b));
    ASSERT_TRUE(fb::Solved(u));
    worst = std::max(worst, left);
  } while (std::next_permutation(t.begin(), t.end()));
  EXPECT_EQ(worst, 8);
}

TEST(FireplaceBoard, ReadsOnlyThePermutationsOfTheNineTiles) {
  struct Case {
    const char* json;
    bool ok;
  };
  for (const Case& c : {Case{"[22,33,21,32,11,23,31,12,13]", true}, Case{"[11,21,31,12,22,32,13,23,33]", true},
                        Case{"[22.0,33,21,32,11,23,31,12,13]", true}, Case{"[22,33,21,32,11,23,31,12]", false},
                        Case{"[22,33,21,32,11,23,31,12,13,13]", false}, Case{"[22,22,21,32,11,23,31,12,13]", false},
                        Case{"[22,33,21,32,11,23,31,12,14]", false}, Case{"[22,33,21,32,11,23,31,12,0]", false},
                        Case{"[22,33,21,32,11,23,31,12,13.5]", false}, Case{"[22,33,21,32,11,23,31,12,\"13\"]", false},
                        Case{"[22,33,21,32,11,23,31,12,true]", false}, Case{"[22,33,21,32,11,23,31,12,null]", false},
                        Case{"{\"1\":22}", false}, Case{"\"start\"", false}, Case{"[]", false}}) {
    std::string why;
    const auto t = fb::Read(plat::Value::parse(c.json), &why);
    EXPECT_EQ(t.has_value(), c.ok) << c.json << " " << why;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.json;
    }
  }
  EXPECT_EQ(fb::Read(fb::Write(fb::start)), fb::start);
  EXPECT_EQ(fb::Write(fb::solved), plat::Value::parse("[11,21,31,12,22,32,13,23,33]"));
}

}  // namespace
