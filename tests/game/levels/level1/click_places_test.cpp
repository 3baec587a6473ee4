// A click place named for the state its use brings ("the key, in the
// keyhole", "the window, its grille off") is drawn, and listed by `look`,
// only from that use on, after a load too, and goes with its click.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/view.h"
#include "closeups_driver.h"
#include "livingroom_driver.h"
#include "nearhome_driver.h"
#include "platform/input.h"

namespace {

struct Case {
  std::vector<std::string> before;  // the item's take, and what leads to it
  std::string zz, item, use_place, use, click_place, click;
  double use_seconds;
};

bool Listed(plat::Platform& p, const std::string& name) {
  const std::vector<std::string> places = app::SeenPicture(p).places;
  return std::find(places.begin(), places.end(), name) != places.end();
}

template <class D>
void Check(D& d, const Case& c) {
  SCOPED_TRACE(c.click_place);
  d.LoadWith(c.before);
  ASSERT_TRUE(d.InBar(c.item));
  d.Open(c.zz);
  EXPECT_FALSE(d.S().Seen(c.click_place));
  EXPECT_FALSE(Listed(d.P(), c.click_place));
  EXPECT_TRUE(Listed(d.P(), c.use_place));
  ASSERT_TRUE(d.Drop(c.item, c.use_place, c.use_seconds));
  ASSERT_TRUE(d.Done(c.use));
  for (int reload = 0; reload < 2; ++reload) {
    SCOPED_TRACE(reload ? "after a load" : "live");
    if (reload) {
      d.Reload();
      d.Open(c.zz);
    }
    EXPECT_TRUE(d.S().Seen(c.click_place));
    EXPECT_TRUE(d.P().input().TakesInput(c.click_place));
    EXPECT_TRUE(Listed(d.P(), c.click_place));
    EXPECT_FALSE(Listed(d.P(), c.use_place));
  }
  ASSERT_TRUE(d.Click(c.click_place, 3));
  EXPECT_TRUE(d.Done(c.click));
  EXPECT_FALSE(d.S().Exists(c.click_place));
}

// The study's driver loads the fight won; the closet door is the room's.
class Study : public level1test::RoomDriver<game::rm_doctorstudy> {
 public:
  Study() : RoomDriver({}, closeups::kRoom, closeups::kAudio, closeups::kFight) {}
};

TEST(ClickPlaces, TheKeysAndTheWindowShowOnlyOnceTheirUseIsDone) {
  {
    Study d;
    Check(d, {{"get_cane", "clk_opencase", "get_closetroom"}, "zz_closetdoor", "inv_closetroom", "obj_closetdoor_use_closetroom", "use_closetroom",
              "obj_closetdoor_clk_closetroom", "clk_closetroom", 1});
  }
  {
    livingroom::Driver d;
    Check(d, {{"get_bedroomkey"}, "zz_bedroomdoor", "inv_bedroomkey", "obj_bedroomdoor_use_bedroomkey", "use_bedroomkey",
              "obj_bedroomdoor_clk_bedroomkey", "clk_bedroomkey", 1.5});
  }
  {
    nearhome::Driver d;
    Check(d, {{"get_coin"}, "zz_coinciergeroomwindow", "inv_coin", "obj_coinciergeroomwindow_use_coin", "use_coin",
              "obj_coinciergeroomwindow_clk_coinciergewindow", "clk_coinciergewindow", 3.5});
  }
}

}  // namespace
