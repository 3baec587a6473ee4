// The fisherman's hut, the scroll and the safe in words for `look`: every
// object of their scene data that answers the player and each scene's root
// has a label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"

namespace {

TEST(TownScenesLabels, EveryThingAPlayerCanReachInTheThreeScenesHasOne) {
  const std::vector<std::string> missing =
      hoatest::Labels().MissingInSceneData("level3", {"ho_fishermans", "mg_onscroll", "mg_safe"});
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
