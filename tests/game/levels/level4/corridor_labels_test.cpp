// The hospital corridor in words for `look`: every object of its scene data
// that answers a click, a drag or a drop, every drop place, the room and its
// close-ups' roots, and every place a hint record of the corridor points at
// has a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level4_fixture.h"

namespace {

const std::vector<std::string> kCorridor = {"rm_lvl4corridor"};

TEST(CorridorLabels, EveryThingAPlayerCanReachInTheCorridorHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level4", kCorridor);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(CorridorLabels, EveryPlaceTheHintPointsAtInTheCorridorHasOne) {
  level4test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kCorridor, seen);
  EXPECT_GE(seen, 8) << "the corridor's takes, uses and the lock's button";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
