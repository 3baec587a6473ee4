// Where the hall's takes wait, from prepared profiles: each takes no click
// before the step that opens what holds it, and one click after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entrancehall_driver.h"

namespace {

struct Case {
  std::string zz, take, step;
  std::vector<std::string> opened_by;
};

TEST(EntranceHallPlacements, EachTakeWaitsForWhatHoldsIt) {
  const std::vector<Case> cases = {
      {"zz_princessstatuette", "spr_princessstatuette_flower", "get_flower", {"use_bracelet"}},
      {"zz_princessstatuette", "spr_princessstatuette_mosaicpart1", "get_mosaicpart1", {"use_bracelet", "get_flower"}},
      {"zz_princessstatuette", "spr_princessstatuette_yarnspindle", "get_yarnspindle", {"use_goldenring", "use_silverring"}},
      {"zz_princessstatuette", "spr_princessstatuette_heartmedallion", "get_heartmedallion",
       {"use_goldenring", "use_silverring", "get_yarnspindle"}},
      {"zz_couch", "obj_couch_woodenwolf", "get_woodenwolf", {"clk_sharpfang", "use_sharpfang"}},
      {"zz_couch", "spr_couch_note", "get_note", {"use_lionhead"}},
      {"zz_couch", "spr_couch_wings", "get_wings", {"use_mosaicpart"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.take);
    // One step short of what opens it: no click.
    {
      entrancehall::Driver d;
      d.LoadWith(std::vector<std::string>(c.opened_by.begin(), c.opened_by.end() - 1));
      d.Open(c.zz);
      EXPECT_FALSE(d.TakesClick(c.take));
      d.H().Click(c.take);
      d.H().Advance(1.5);
      EXPECT_FALSE(d.Done(c.step));
    }
    entrancehall::Driver d;
    d.LoadWith(c.opened_by);
    d.Open(c.zz);
    EXPECT_TRUE(d.TakesClick(c.take)) << d.P().input().VisiblePoint(c.take).Why(c.take);
    ASSERT_TRUE(d.H().Click(c.take));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.Done(c.step));
  }
}

// The apple lies free from the first opening.
TEST(EntranceHallPlacements, TheAppleLiesFree) {
  entrancehall::Driver d;
  d.LoadWith({});
  d.Open("zz_princessstatuette");
  ASSERT_TRUE(d.H().Click("spr_princessstatuette_apple"));
  d.H().Advance(1.5);
  EXPECT_TRUE(d.InBar("inv_apple"));
  EXPECT_FALSE(d.S().Exists("spr_entrancehall_statue_apple"));
  EXPECT_EQ(d.F().CloseUp(), "zz_princessstatuette");
}

}  // namespace
