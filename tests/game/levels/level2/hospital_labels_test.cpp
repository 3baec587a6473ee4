// The hospital's words for `look`: every object of the hospital's scene data
// that answers a click, a drag or a drop, every drop place, every room and
// close-up root and every place a hint record of the hospital points at has
// a label with a text, found as the front end finds it (a numbered name
// falls back to the name without its number).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"
#include "level2_fixture.h"

namespace {

const std::vector<std::string> kHospital = {"rm_nearhospital", "rm_corridor",  "rm_mermaidsward", "ho_hospitalroom",
                                            "ho_medical",      "mg_invendingmachine", "mg_onposter"};

TEST(HospitalLabels, EveryThingAPlayerCanReachInTheHospitalHasOne) {
  const std::vector<std::string> missing = hoatest::Labels().MissingInSceneData("level2", kHospital);
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

TEST(HospitalLabels, EveryPlaceTheHintPointsAtInTheHospitalHasOne) {
  level2test::Fixture f;
  f.Start();
  f.H().Advance(1);
  int seen = 0;
  const std::vector<std::string> missing = hoatest::Labels().MissingAtHints(f.Hubs().game.hint, kHospital, seen);
  EXPECT_GT(seen, 30) << "the hospital's hint records are registered at the chapter's start";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
