// The words `look` finds from the doctor's study to the kitchen: every thing
// of these rooms' scene data a player can click, drag or drop on, every drop
// place, every room and close-up root, and every place their hint records
// point at has a label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level1_fixture.h"

namespace {

const std::vector<std::string> kHome = {"rm_doctorstudy", "ho_debris",   "mg_pursuit",    "rm_nearhome",
                                        "rm_apartmentlivingroom",      "rm_bedroom",    "ho_inwardrobe",
                                        "mg_memories",    "rm_kitchen", "ho_infridge"};

TEST(HomeLabels, EveryThingAPlayerCanReachHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level1", kHome);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(HomeLabels, EveryPlaceTheHintPointsAtHasOne) {
  level1test::Fixture f;
  f.Start();
  f.H().Advance(1);
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kHome, seen);
  EXPECT_GT(seen, 50) << "the rooms' hint records are registered at the chapter's start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
