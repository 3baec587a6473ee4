// The gingerbread house in words for `look`: every object of its scene data
// that answers a click, a drag or a drop, every drop place, the room and its
// close-up's roots, and every place a hint record of the house points at has
// a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level4_fixture.h"

namespace {

const std::vector<std::string> kHouse = {"rm_ingingerbreadhouse"};

TEST(HouseLabels, EveryThingAPlayerCanReachInTheHouseHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level4", kHouse);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(HouseLabels, EveryPlaceTheHintPointsAtInTheHouseHasOne) {
  level4test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kHouse, seen);
  EXPECT_GE(seen, 3) << "the crib, the gargoyle and the cage's lock";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
