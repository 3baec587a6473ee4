// The flowerbed's pearls without their scene: the catch of a drop, the
// flight times, what a release does, the reset's and skip's flights, the
// saved record, and a search for the fewest swaps from the start.
//
// The search prints what it finds; from the start {2,5,4,6,3,1} the
// shortest solution is five swaps; the search finds
//   pearl 2 onto place 2, pearl 5 onto place 3, pearl 4 onto place 4,
//   pearl 6 onto place 6, pearl 5 onto place 5
#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level3/rm_housegarden/flowerbed_board.h"
#include "platform/value.h"

namespace {

namespace fb = game::flowerbed_board;
using fb::Arrangement;
using fb::Spot;
using plat::Value;

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

Value Json(const char* text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

TEST(FlowerbedBoard, StartIsOneCycleWithNoPearlHome) {
  for (int i = 1; i <= fb::kPlaces; ++i) EXPECT_NE(fb::start_state[Ix(i)], i) << "place " << i;
  // Following the pearls from place 1 visits all six before it comes back.
  int place = 1, steps = 0;
  do {
    place = fb::start_state[Ix(place)];
    ++steps;
  } while (place != 1 && steps < 10);
  EXPECT_EQ(steps, 6);
  EXPECT_FALSE(fb::Solved(fb::start_state));
  EXPECT_TRUE(fb::Solved(fb::solved_state));
}

TEST(FlowerbedBoard, ADropCountsStrictlyInsideThirtyUnitsOnBothAxes) {
  const Spot p3 = fb::PlaceAt(3);  // (-179, -79)
  struct Case {
    const char* what;
    Spot at;
    int place;
  } cases[] = {
      {"on the place", p3, 3},
      {"29.9 off on both axes", {p3.x + 29.9, p3.y - 29.9}, 3},
      {"exactly 30 off in x", {p3.x + 30, p3.y}, 0},
      {"exactly 30 off in y", {p3.x, p3.y - 30}, 0},
      {"exactly -30 off in x", {p3.x - 30, p3.y}, 0},
      {"the close-up's middle", {0, 0}, 0},
      {"place 1", {198, -27}, 1},
      {"place 2 from below", {-144, 188}, 2},
      {"place 5 near its corner", {211, -119}, 5},
      {"between places 3 and 6", {-178, -7}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(fb::Target(c.at), c.place) << c.what;
}

TEST(FlowerbedBoard, FlightsTakeTwoMillisecondsAUnitWithinATenthAndFourTenths) {
  struct Case {
    Spot from, to;
    double seconds;
  } cases[] = {
      {{0, 0}, {0, 0}, 0.1},                 // no way at all
      {{0, 0}, {30, 40}, 0.1},               // 50 units: 0.1
      {{0, 0}, {0, 100}, 0.2},               // 100 units
      {{0, 0}, {150, 0}, 0.3},
      {{0, 0}, {300, 0}, 0.4},               // 0.6 clamped
      {{0, 0}, fb::PlaceAt(1), 0.4},         // the second move's flight to place 1: 199.8 units
      {{0, 0}, fb::PlaceAt(4), 0.334},          // 167 units
  };
  for (const auto& c : cases) EXPECT_NEAR(fb::FlightTime(c.from, c.to), c.seconds, 1e-3);
  // From the middle every place is 0.33 s to 0.4 s away.
  for (int i = 1; i <= fb::kPlaces; ++i) {
    const double t = fb::FlightTime({0, 0}, fb::PlaceAt(i));
    EXPECT_GE(t, 0.33) << i;
    EXPECT_LE(t, 0.4) << i;
  }
}

TEST(FlowerbedBoard, HeldAndDroppedPointsStayWithin230) {
  EXPECT_EQ(fb::Clamp({500, -500}), (Spot{230, -230}));
  EXPECT_EQ(fb::Clamp({-12, 229}), (Spot{-12, 229}));
}

TEST(FlowerbedBoard, TouchScreensLiftTheRelease) {
  EXPECT_EQ(fb::TouchLift("android", false), 100);
  EXPECT_EQ(fb::TouchLift("android", true), 100);
  EXPECT_EQ(fb::TouchLift("ios", false), 75);
  EXPECT_EQ(fb::TouchLift("ios", true), 50);
  EXPECT_EQ(fb::TouchLift("pc", false), 0);
  EXPECT_EQ(fb::TouchLift("mac", true), 0);
}

TEST(FlowerbedBoard, AReleaseGoesBackOrSwaps) {
  struct Case {
    const char* what;
    int vacant;
    Spot at;
    fb::Drop drop;
    Arrangement after;
  } cases[] = {
      {"off every place", 1, {0, 0}, {2, 1, 0}, fb::start_state},
      {"back on its own place", 1, fb::PlaceAt(1), {2, 1, 0}, fb::start_state},
      {"clamped far away", 4, {900, 900}, {6, 4, 0}, fb::start_state},
      {"onto place 2", 1, fb::PlaceAt(2), {2, 2, 5}, {5, 2, 4, 6, 3, 1}},
      {"pearl 1 onto place 1", 6, {190, -20}, {1, 1, 2}, {1, 5, 4, 6, 3, 2}},
  };
  for (const Case& c : cases) {
    Arrangement a = fb::start_state;
    const fb::Drop d = fb::Release(a, c.vacant, c.at);
    EXPECT_EQ(d.pearl, c.drop.pearl) << c.what;
    EXPECT_EQ(d.place, c.drop.place) << c.what;
    EXPECT_EQ(d.displaced, c.drop.displaced) << c.what;
    EXPECT_EQ(a, c.after) << c.what;
  }
  // The displaced pearl's own move: from the middle back where the first came from.
  Arrangement a = {5, 2, 4, 6, 3, 1};
  const fb::Drop back = fb::Release(a, 1, {0, 0});
  EXPECT_EQ(back.pearl, 5);
  EXPECT_EQ(back.place, 1);
  EXPECT_EQ(back.displaced, 0);
}

TEST(FlowerbedBoard, ResetAndSkipMoveOnlyThePearlsOutOfTheirPlace) {
  const std::vector<fb::Move> none = fb::MovesTo(fb::start_state, fb::start_state);
  EXPECT_TRUE(none.empty());
  const std::vector<fb::Move> skip = fb::MovesTo({1, 5, 4, 6, 3, 2}, fb::solved_state);
  ASSERT_EQ(skip.size(), 5u);
  for (const fb::Move& m : skip) {
    EXPECT_NE(m.pearl, 1);
    EXPECT_EQ(m.to, m.pearl);
  }
  const std::vector<fb::Move> reset = fb::MovesTo({5, 2, 4, 6, 3, 1}, fb::start_state);
  ASSERT_EQ(reset.size(), 2u);
  EXPECT_EQ(reset[0].pearl, 5);
  EXPECT_EQ(reset[0].from, 1);
  EXPECT_EQ(reset[0].to, 2);
  EXPECT_EQ(reset[1].pearl, 2);
  EXPECT_EQ(reset[1].from, 2);
  EXPECT_EQ(reset[1].to, 1);
}

TEST(FlowerbedBoard, TheRecordReadsOnlySixDifferentPearls) {
  EXPECT_EQ(fb::Read(fb::Write(fb::start_state)), fb::start_state);
  EXPECT_EQ(fb::Read(Json("[1, 2, 3, 4, 5, 6.0]")), fb::solved_state);
  for (const char* bad : {"[2, 5, 4, 6, 3]", "[2, 5, 4, 6, 3, 1, 7]", "[2, 5, 4, 6, 3, 7]", "[2, 5, 4, 6, 3, 0]",
                          "[2, 5, 4, 6, 3, \"1\"]", "[2, 5, 4, 6, 3, 1.5]", "[2, 2, 4, 6, 3, 1]", "\"123456\"", "{}",
                          "null"}) {
    std::string why;
    EXPECT_FALSE(fb::Read(Json(bad), &why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
    EXPECT_FALSE(fb::Readable(Json(bad))) << bad;
  }
}

// ---- the search -----------------------------------------------------------------------------

// Breadth first over every swap of two places: the fewest swaps from the
// start to the solved board, and one way to get there.
TEST(FlowerbedBoard, TheShortestSolutionTakesFiveSwaps) {
  std::map<Arrangement, std::pair<Arrangement, std::pair<int, int>>> came;  // board: before, (pearl, place)
  std::queue<Arrangement> open;
  open.push(fb::start_state);
  came[fb::start_state] = {fb::start_state, {0, 0}};
  while (!open.empty() && !came.count(fb::solved_state)) {
    const Arrangement a = open.front();
    open.pop();
    for (int from = 1; from <= fb::kPlaces; ++from)
      for (int to = 1; to <= fb::kPlaces; ++to) {
        if (from == to) continue;
        Arrangement b = a;
        const fb::Drop d = fb::Release(b, from, fb::PlaceAt(to));
        if (came.count(b)) continue;
        came[b] = {a, {d.pearl, to}};
        open.push(b);
      }
  }
  ASSERT_TRUE(came.count(fb::solved_state));
  std::vector<std::pair<int, int>> moves;
  for (Arrangement a = fb::solved_state; a != fb::start_state; a = came[a].first) moves.insert(moves.begin(), came[a].second);
  EXPECT_EQ(moves.size(), 5u);
  std::cout << "shortest solution:";
  for (const auto& [pearl, place] : moves) std::cout << " pearl " << pearl << " onto place " << place << ";";
  std::cout << "\n";
  // The printed way, replayed, ends solved.
  Arrangement a = fb::start_state;
  for (const auto& [pearl, place] : moves) fb::Release(a, fb::PlaceOf(a, pearl), fb::PlaceAt(place));
  EXPECT_TRUE(fb::Solved(a));
}

}  // namespace
