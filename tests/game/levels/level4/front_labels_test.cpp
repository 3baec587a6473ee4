// The place before the gingerbread house in words for `look`: every object
// of its scene data that answers a click, a drag or a drop, every drop
// place, the room and its close-ups' roots and every place a hint record of
// the room points at has a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level4_fixture.h"

namespace {

const std::vector<std::string> kFront = {"rm_neargingerbreadhouse"};

TEST(FrontLabels, EveryThingAPlayerCanReachBeforeTheHouseHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level4", kFront);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(FrontLabels, EveryPlaceTheHintPointsAtBeforeTheHouseHasOne) {
  level4test::Fixture f;
  f.StartFresh();
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kFront, seen);
  // The room's uses are registered at the chapter's start.
  for (const char* use : {"use_pegs", "use_duster", "use_pyramid", "use_bucket", "use_hotwater"})
    EXPECT_TRUE(f.Hubs().game.hint.contains(use)) << use;
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
