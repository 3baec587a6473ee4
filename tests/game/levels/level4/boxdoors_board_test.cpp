// The scales' rules without a scene: weights by number, the tilt by sign
// only, the lights, the neighbours, the flight points and the saved state.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/levels/level4/mg_boxdoors/boxdoors_board.h"

namespace {

namespace bb = game::boxdoors_board;
using bb::Layout;
using bb::Place;
using bb::Stone;
using plat::Value;

// Places 1 to 4 make the left pan and 5 to 8 the right. Scale 1 starts with stones 1-3, 2-1, 4-2,
// 2-8 on the left, which weigh 3 + 1 + 2 + 2 = 8.
TEST(BoxdoorsBoard, TheStartWeighsAndTiltsAsDrawn) {
  const Layout& l = bb::stones_start;
  const std::array<std::array<int, 2>, 4> pans = {{{8, 9}, {7, 6}, {8, 9}, {9, 8}}};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(bb::Pans(l, i), pans[static_cast<std::size_t>(i - 1)]) << "scale " << i;
  EXPECT_EQ(bb::CheckScalesOrient(l), bb::ang_start);
  EXPECT_EQ(bb::Complete(l), (bb::Flags{false, false, false, false}));
  EXPECT_FALSE(bb::CheckWin(l));
  // Two of its own colour on each scale; the 32 stones once each.
  for (int i = 1; i <= 4; ++i) {
    int own = 0;
    // A stone's colour is the number of the scale it belongs to, so it is compared with i
    // directly.
    for (const Stone& s : l[static_cast<std::size_t>(i - 1)]) own += s.colour == i ? 1 : 0;
    EXPECT_EQ(own, 2) << "scale " << i;
  }
  // Read refuses a repeated stone, so a successful read also proves that the 32 are distinct.
  EXPECT_TRUE(bb::Read(bb::Write(l), nullptr).has_value());
  EXPECT_TRUE(bb::CheckWin(bb::Solved()));
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(bb::At(bb::Solved(), {3, n}), (Stone{3, n}));
}

TEST(BoxdoorsBoard, NeighboursStopAtTheEdgesAndCrossThePivot) {
  struct Case {
    Place at;
    std::vector<Place> near;
  } cases[] = {
      {{1, 1}, {{2, 1}, {1, 2}}},
      {{4, 8}, {{3, 8}, {4, 7}}},
      {{1, 4}, {{2, 4}, {1, 3}, {1, 5}}},
      {{3, 5}, {{2, 5}, {4, 5}, {3, 4}, {3, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.at.scale) + "/" + std::to_string(c.at.place));
    // The order counts here: the scale above, the scale below, then the lower and the higher
    // place.
    EXPECT_EQ(bb::Neighbours(c.at), c.near);
  }
  const Layout& l = bb::stones_start;
  // Scales 1 and 4 are not neighbours, nor places 1 and 8, nor diagonals.
  EXPECT_FALSE(bb::AreNeighbours(l, bb::At(l, {1, 1}), bb::At(l, {4, 1})));
  EXPECT_FALSE(bb::AreNeighbours(l, bb::At(l, {2, 1}), bb::At(l, {2, 8})));
  EXPECT_FALSE(bb::AreNeighbours(l, bb::At(l, {1, 1}), bb::At(l, {2, 2})));
  // Places 4 and 5 hang on different pans, yet a stone may cross between them.
  EXPECT_TRUE(bb::AreNeighbours(l, bb::At(l, {2, 4}), bb::At(l, {2, 5})));
  EXPECT_EQ(bb::FindIndex(l, {4, 4}), (Place{4, 8}));
  // No stone has colour 5; the search then returns a Place whose Found() is false.
  EXPECT_FALSE(bb::FindIndex(l, {5, 1}).Found());
}

// Which swaps turn a beam: weight moved between pans or scales.
TEST(BoxdoorsBoard, ASwapTurnsABeamOnlyWhenAPansWeightChanges) {
  struct Case {
    const char* what;
    Place a, b;
    bb::Tilts after;
  } cases[] = {
      {"neighbours on one pan", {1, 1}, {1, 2}, bb::ang_start},
      {"neighbours on the right pan, other weights", {4, 5}, {4, 6}, bb::ang_start},
      {"above and below, equal weights", {1, 3}, {2, 3}, bb::ang_start},
      // Weight 1 down from scale 1's left pan, weight 2 up from scale 2's: both level.
      {"above and below, weights 1 and 2", {1, 2}, {2, 2}, {0, 0, -0.08, 0.08}},
      {"across the pivot, weights 2 and 2", {1, 4}, {1, 5}, bb::ang_start},
      // 8 - 1 + 2 against 9 - 2 + 1: the other pan sinks.
      {"across the pivot, weights 1 and 2", {3, 4}, {3, 5}, {-0.08, 0.08, 0.08, 0.08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Layout l = bb::stones_start;
    // Swap takes stones, not places, so both are read before the move; afterwards the same places
    // must hold them exchanged.
    const Stone a = bb::At(l, c.a), b = bb::At(l, c.b);
    bb::Swap(l, a, b);
    EXPECT_EQ(bb::At(l, c.a), b);
    EXPECT_EQ(bb::At(l, c.b), a);
    // For weights 1 and 2, scale 1 becomes 8 - 1 + 2 = 9 against 9, and scale 2 becomes 7 - 2 + 1
    // = 6 against 6.
    EXPECT_EQ(bb::CheckScalesOrient(l), c.after);
  }
}

TEST(BoxdoorsBoard, TheTiltGoesBySignAndALightNeedsColourAndLevel) {
  Layout l = bb::Solved();
  // Scale 1 of its own colour, but 1 and 3 swapped across the pivot: 8 - 1 + 3 against 8 + 1 - 3.
  bb::Swap(l, {1, 1}, {1, 7});
  EXPECT_EQ(bb::Pans(l, 1), (std::array<int, 2>{10, 6}));
  // A difference of 4 gives the same angle as the difference of 1 on scale 2 at the start (7
  // against 6). A heavier left pan is positive.
  EXPECT_DOUBLE_EQ(bb::CheckScalesOrient(l)[0], 0.08);
  EXPECT_TRUE(bb::CheckScalesColor(l)[0]);
  EXPECT_FALSE(bb::Complete(l)[0]) << "one colour, pans unequal";
  // A level scale with one stone of another colour.
  l = bb::Solved();
  // Both number 5 stones weigh the same, so scales 1 and 2 stay level and lose their lights by
  // colour alone.
  bb::Swap(l, {1, 5}, {2, 5});
  EXPECT_DOUBLE_EQ(bb::CheckScalesOrient(l)[0], 0);
  EXPECT_FALSE(bb::CheckScalesColor(l)[0]);
  EXPECT_FALSE(bb::Complete(l)[0]) << "level, one stranger";
  EXPECT_EQ(bb::Complete(l), (bb::Flags{false, false, true, true}));
  // A scale filled with another single colour is not of one colour.
  l = bb::Solved();
  // Stones of equal number trade places, so no pan changes weight and only the colour rule can
  // fail.
  for (int n = 1; n <= 8; ++n) bb::Swap(l, {1, n}, {2, n});
  EXPECT_EQ(bb::CheckScalesOrient(l), (bb::Tilts{0, 0, 0, 0}));
  EXPECT_EQ(bb::CheckScalesColor(l), (bb::Flags{false, false, true, true}));
  EXPECT_FALSE(bb::CheckWin(l));
}

TEST(BoxdoorsBoard, FlightPointsOfTheTopScale) {
  const std::array<std::array<double, 2>, 8> tilted = {
      {{186, 119}, {247, 114}, {308, 109}, {369, 104}, {608, 85}, {669, 80}, {730, 76}, {791, 71}}};
  const std::array<double, 8> level_x = {186, 247, 308, 369, 608, 669, 730, 791};
  for (int j = 1; j <= 8; ++j) {
    SCOPED_TRACE(j);
    const std::size_t k = static_cast<std::size_t>(j - 1);
    // A positive tilt sinks the left pan: y grows downwards, so place 1 goes from 95 to 119 and
    // place 8 rises to 71. The x values stay those of the level beam.
    EXPECT_EQ(bb::FlightPoint(1, j, 0.08), tilted[k]);
    EXPECT_EQ(bb::FlightPoint(1, j, 0), (std::array<double, 2>{level_x[k], 95}));
  }
  // The other pivots.
  EXPECT_EQ(bb::FlightPoint(4, 1, 0), (std::array<double, 2>{186, 579}));
  EXPECT_EQ(bb::FlightPoint(2, 8, 0)[1], 254);
}

TEST(BoxdoorsBoard, ASavedStateMustBeThirtyTwoDistinctStones) {
  Value twice = bb::Write(bb::stones_start);
  // Place 1 of scale 1 held 1-3; now 2-1 lies there and on place 2, and 1-3 is missing.
  twice[0][0] = Value::array({2, 1});
  Value short_row = bb::Write(bb::stones_start);
  short_row[2].erase(7);
  Value colour5 = bb::Write(bb::stones_start);
  colour5[1][1] = Value::array({5, 2});
  Value fraction = bb::Write(bb::stones_start);
  fraction[3][3] = Value::array({3, 2.5});
  Value text = bb::Write(bb::stones_start);
  text[3][3] = Value::array({"3", 2});
  Value three_scales = bb::Write(bb::stones_start);
  three_scales.erase(3);
  Value whole = bb::Write(bb::stones_start);
  // This is the stone already there, 1-3, so only the way the numbers are written differs.
  whole[0][0] = Value::array({1.0, 3.0});
  struct Case {
    const char* what;
    Value state;
    bool ok;
  } cases[] = {
      {"the start", bb::Write(bb::stones_start), true},
      {"solved", bb::Write(bb::Solved()), true},
      {"whole numbers written as 1.0", whole, true},
      {"a stone twice", twice, false},
      {"seven places", short_row, false},
      {"colour 5", colour5, false},
      {"number 2.5", fraction, false},
      {"a number as text", text, false},
      {"three scales", three_scales, false},
      {"nothing", Value(), false},
      {"an object", Value::object(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared inside the loop so that one case's reason can't leak into the next.
    std::string why;
    const auto l = bb::Read(c.state, &why);
    EXPECT_EQ(l.has_value(), c.ok) << why;
    // A refusal has to give a reason, and a good read has to leave the string untouched.
    EXPECT_EQ(why.empty(), c.ok);
  }
  // Passing null for the reason is allowed when the caller doesn't need it.
  EXPECT_EQ(*bb::Read(bb::Write(bb::Solved()), nullptr), bb::Solved());
}

}  // namespace
