// The house garden in words for `look`: every object of its scene data that
// answers a click, a drag or a drop, every drop place, the room and its
// close-ups' roots and every place a hint record of the garden points at has
// a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level3_fixture.h"

namespace {

const std::vector<std::string> kGarden = {"rm_housegarden"};

TEST(HousegardenLabels, EveryThingAPlayerCanReachInTheGardenHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level3", kGarden);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(HousegardenLabels, EveryPlaceTheHintPointsAtInTheGardenHasOne) {
  level3test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kGarden, seen);
  EXPECT_GE(seen, 7) << "a record for each of the garden's six uses and its first click, registered at the start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
