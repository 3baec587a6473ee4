// The castle hall in words for `look`: every object of its scene data that
// answers a click, a drag or a drop, every drop place, the room and its
// close-ups' roots and every place a hint record of the hall points at has
// a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level3_fixture.h"

namespace {

const std::vector<std::string> kHall = {"rm_castlehall"};

TEST(CastlehallLabels, EveryThingAPlayerCanReachInTheHallHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level3", kHall);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(CastlehallLabels, EveryPlaceTheHintPointsAtInTheHallHasOne) {
  level3test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kHall, seen);
  EXPECT_GE(seen, 6) << "the hall's six uses, registered at the start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
