// The hint in the police station once the safe is emptied: Red Riding
// Hood's second talk waits for the page in the backpack, so until the call
// is taken the hint shows the backpack in the bar, not her.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_policedepartment/rm_policedepartment.h"
#include "harness/hint_points.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/trace.h"

namespace {

using game::rm_policedepartment;

constexpr std::string_view kRoom = "rm_policedepartment";

class StationHint : public ::testing::Test, public hoatest::RoomDriver<level3test::Fixture, rm_policedepartment> {
 public:
  StationHint() : RoomDriver({}, kRoom, "assets/levels/level3/rm_policedepartment/audio/", {}) {}
  // The hint button pressed once it is charged (30 s from the load).
  void PressHint() {
    H().Advance(35);
    ASSERT_TRUE(H().Click("obj_int_button_hint_button"));
    H().Advance(1);
  }
  bool AtRedhood() { return hoatest::HintPointsAt(S(), kRoom, "obj_policedepartment_clk_redhood2"); }
  bool AtBackpack() { return S().Exists("pfx_hint_inv_redhatbackpack"); }
};

struct HintCase {
  const char* name;
  const char* through;  // the story done through this step
  bool backpack;        // the hint shows the backpack (else Red Riding Hood)
};

class StationHints : public StationHint, public ::testing::WithParamInterface<HintCase> {};

TEST_P(StationHints, TheHintWaitsForTheCallBeforeShowingHer) {
  const HintCase& c = GetParam();
  F().StartStored(kRoom, level3test::Story(c.through, true));
  Walk();
  ASSERT_NO_FATAL_FAILURE(PressHint());
  EXPECT_EQ(AtBackpack(), c.backpack);
  EXPECT_EQ(AtRedhood(), !c.backpack);
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Station, StationHints,
                         ::testing::Values(HintCase{"SafeEmptiedCallNotTaken", "get_wolffigurine", true},
                                           HintCase{"PageFromTheBackpackTaken", "get_redhatpage2", false}),
                         [](const ::testing::TestParamInfo<HintCase>& i) { return std::string(i.param.name); });

}  // namespace
