// The study's close-ups: their item steps played live and rebuilt after a
// chapter reload, the drops with their refusals and the card register's
// scroll rules, the touch captions and the tutorials of the first steps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "closeups_driver.h"

namespace {

using closeups::kAdvanced;
using closeups::kCasual;
using plat::Value;

class CloseUps : public ::testing::Test, public closeups::Driver {};

// ---- touches -------------------------------------------------------------------------------

TEST_F(CloseUps, TouchesShowTheCaptionOfTheUseTheyWaitFor) {
  struct Case {
    std::string_view zz, object, caption, sound, anim;
    std::vector<std::string> done;
  };
  const std::vector<Case> cases = {
      {"zz_cardregister", "anm_cardregister_touch_drawer", "bbt_obj_cardregister_use_cardregistercypher",
       "aud_xx_drawer", "anm_cardregister_touch_drawer", {}},
      {"zz_cardregister", "obj_cardregister_touch_drawer", "bbt_cardregister_game", "aud_xx_drawer",
       "anm_cardregister_touch_drawer", {"use_cardregistercypher"}},
      {"zz_closetdoor", "obj_closetdoor_use_closetroom", "bbt_obj_closetdoor_use_closetroom", "aud_xx_door",
       "anm_closetdoor_door_touch", {"get_cane"}},
      {"zz_hygeastatuette", "obj_hygeastatuette_touch_snake", "bbt_obj_hygeastatuette_use_hygeacup", "aud_xx_hand",
       "anm_hygeastatuette_touch_cup", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    closeups::Driver d;
    d.LoadWith(c.done);
    d.Open(c.zz);
    if (c.zz == "zz_cardregister" && c.object == "anm_cardregister_touch_cup") d.ScrollRegister();
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(c.object));
    EXPECT_EQ(d.Caption(), c.caption);
    EXPECT_TRUE(d.Played(c.sound));
    EXPECT_TRUE(d.Locked());
    d.H().Advance(1.1);
    EXPECT_FALSE(d.Locked()) << "unlocked at the end of " << c.anim;
  }
}

TEST_F(CloseUps, TheCupTouchIsInTheUpperHalf) {
  LoadWith({"get_cane"});
  Open("zz_cardregister");
  ScrollRegister();
  ASSERT_TRUE(RegisterScrolled());
  ASSERT_TRUE(H().Click("anm_cardregister_touch_cup"));
  EXPECT_EQ(Caption(), "bbt_obj_cardregister_use_cane");
  EXPECT_TRUE(Played("aud_xx_bowl"));
}

// The drawer's labels jolt with the drawer and come back.
TEST_F(CloseUps, TheDrawerLabelsJoltAndComeBack) {
  LoadWith({});
  Open("zz_cardregister");
  ASSERT_TRUE(H().Click("anm_cardregister_touch_drawer"));
  auto offset = [&] {
    return plat::Point{S().Get("obj_cardregister_drawer_texts", plat::Prop::OffsetX),
                       S().Get("obj_cardregister_drawer_texts", plat::Prop::OffsetY)};
  };
  EXPECT_EQ(offset(), (plat::Point{-15, 181}));
  H().Advance(0.35);
  EXPECT_EQ(offset(), (plat::Point{-16, 183}));
  H().Advance(0.3);
  EXPECT_EQ(offset(), (plat::Point{-15, 181}));
}

// ---- pick-ups in the closet door ---------------------------------------------------------

TEST_F(CloseUps, TheCaneComesOffTheHandle) {
  LoadWith({});
  Open("zz_closetdoor");
  ClearSounds();
  ASSERT_TRUE(H().Click("spr_closetdoor_cane"));
  EXPECT_TRUE(Done("get_cane"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_get_inv_sfx"));
  H().Advance(0.7);
  EXPECT_TRUE(InBar("inv_cane"));
  for (std::string_view gone : {"spr_closetdoor_cane", "gfx_closetdoor_cane", "spr_closetdoor_door_handle",
                                "spr_closetdoor_cane_sh", "spr_doctorstudy_closet_cane"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_TRUE(S().InputOn("obj_closetdoor_use_closetroom"));
}

}  // namespace
