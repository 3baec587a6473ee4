// The witch's house in words for `look`: every object of its scene data that
// answers a click, a drag or a drop, every drop place, the room and its
// close-ups' roots and every place a hint record of the house points at has
// a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level3_fixture.h"

namespace {

const std::vector<std::string> kHouse = {"rm_witchhouse"};

TEST(WitchhouseLabels, EveryThingAPlayerCanReachInTheHouseHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level3", kHouse);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(WitchhouseLabels, EveryPlaceTheHintPointsAtInTheHouseHasOne) {
  level3test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kHouse, seen);
  EXPECT_GE(seen, 16) << "a record for each of the house's sixteen uses, registered at the chapter's start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
