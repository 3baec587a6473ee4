// The bas-relief scene, the dark room and the tale book's view in words for
// `look`: every object that answers the player and each scene's root has a
// label with a text, found as the front end finds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/labels.h"

namespace {

TEST(CastleEndLabels, EveryThingAPlayerCanReachHasOne) {
  const hoatest::Labels labels;
  const std::vector<std::string> missing = labels.MissingInSceneData("level3", {"ho_onbasrelief", "mg_darkroom"});
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  for (const char* o : {"inv_complex_talebook", "obj_complex_talebook_clk_opentalebook",
                        "obj_complex_talebook_use_pages"})
    EXPECT_FALSE(labels.Of(o).empty()) << o;
}

}  // namespace
