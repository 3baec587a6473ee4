// The castle gate's touches: the snake's two zones, the bird, each with its
// caption and its lock until its animation ends, and none left once the
// step that needed it is done; and collectable 3's morph on every entry
// while it is not taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castlegate_driver.h"
#include "platform/anim.h"

namespace {

using castlegate::Driver;

const std::vector<std::string> kItems = {"inv_scales", "inv_apple", "inv_beanwrapping"};

class CastleTouches : public ::testing::Test, public Driver {};

TEST(CastleSnakeZones, EachSnakeZoneNamesItsItem) {
  struct Zone {
    std::string object, caption;
  };
  for (const Zone& z : {Zone{"obj_snake_use_scales", "The snake's coat of scales has a bare patch. It shivers in the cold."},
                        Zone{"obj_snake_use_apple", "The snake stares at the empty branch. It looks hungry."}}) {
    SCOPED_TRACE(z.object);
    Driver d;
    d.LoadWith({});
    d.Open("zz_snake");
    d.ShowUpper();
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(z.object));
    EXPECT_EQ(d.Caption(), z.caption);
    EXPECT_TRUE(d.Locked());
    EXPECT_TRUE(d.Played("aud_xx_snake_head_2"));
    EXPECT_TRUE(d.P().anim().Running("anm_snake_snake_touch", plat::Channel::Frame));
    d.H().Advance(0.7);
    EXPECT_FALSE(d.Locked());
    d.NoSeams();
  }
}

// A zone goes with its item's step; once the mouth is open neither is left.
TEST_F(CastleTouches, TheSnakesZonesGoWithTheirSteps) {
  LoadWith({}, kItems);
  Open("zz_snake");
  ShowUpper();
  Drop("inv_scales", "obj_snake_use_scales");
  H().Advance(1);
  EXPECT_FALSE(H().Click("obj_snake_use_scales"));
  ASSERT_TRUE(H().Click("obj_snake_use_apple"));
  EXPECT_EQ(Caption(), "The snake stares at the empty branch. It looks hungry.");
  H().Advance(0.7);
  Drop("inv_apple", "obj_snake_use_apple");
  H().Advance(2.5);
  EXPECT_TRUE(Done("use_apple"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists("obj_snake_use_apple"));
  EXPECT_FALSE(S().Exists("anm_snake_snake_touch"));
  // Called all the same, a touch without its animation leaves no lock.
  F().Run([&] { Room().touch_snake(1); });
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  NoSeams();
}

// The bird hops into its touch and back to its idle; the bean wrapping ends its touches.
TEST_F(CastleTouches, TheBirdHopsAndSitsAgainUntilItIsFed) {
  LoadWith({}, kItems);
  Open("zz_snake");
  ClearSounds();
  ASSERT_TRUE(H().Click("obj_snake_use_beanwrapping"));
  EXPECT_EQ(Caption(), "The bird sits tight in the bush and pecks at nothing. It must be starving.");
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played("aud_xx_chicken"));
  EXPECT_FALSE(S().Visible("anm_snake_bird"));
  EXPECT_TRUE(Shown("anm_snake_bird_touch"));
  H().Advance(0.7);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Shown("anm_snake_bird"));
  EXPECT_TRUE(P().anim().Running("anm_snake_bird", plat::Channel::Frame));
  EXPECT_FALSE(S().Visible("anm_snake_bird_touch"));

  Drop("inv_beanwrapping", "obj_snake_use_beanwrapping");
  H().Advance(1.5);
  EXPECT_TRUE(Done("use_beanwrapping"));
  EXPECT_FALSE(H().Click("obj_snake_use_beanwrapping"));
  EXPECT_FALSE(S().Exists("anm_snake_bird_touch"));
  EXPECT_FALSE(Locked());
  F().Run([&] { Room().touch_bird(); });
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  NoSeams();
}

// The golden bone takes the castle door's gate: the dog is touched no more.
TEST_F(CastleTouches, TheDogIsOutOfReachOnceFed) {
  LoadWith({"get_coals", "get_goldenbone", "use_goldenbone"});
  EXPECT_FALSE(S().Exists("gzz_castlegate_castledoor"));
  EXPECT_FALSE(S().Exists("obj_castledoor_use_goldenbone"));
  EXPECT_FALSE(S().Exists("anm_castledoor_dog_touch"));
  NoSeams();
}

// Collectable 3 lies in the castle grounds; the gate starts its morph on
// every entry while it is not taken. Its objects stand in here.
TEST_F(CastleTouches, TheCollectableMorphsWhileNotTaken) {
  LoadWith({});
  plat::Scene& s = S();
  // The first entry's cycle ends: each case starts from a still collectable.
  for (const char* look : {"spr_col_3_1", "spr_col_3_2"}) P().anim().Stop(look, plat::Channel::Alpha);
  auto enter = [&] {
    F().Run([&] { F().Common().GotoRoom("rm_kitchen"); });
    H().Advance(2);
    Walk();
  };
  // Taken: no cycle starts.
  P().profile_global()["collectable"] = plat::Value::array({plat::Value{{"num", 3}}});
  enter();
  EXPECT_FALSE(P().anim().Running("spr_col_3_1", plat::Channel::Alpha));
  EXPECT_FALSE(P().anim().Running("spr_col_3_2", plat::Channel::Alpha));

  // Not taken: the gate starts the cycle again from look 1 (the looks are
  // the grounds' own and move on there).
  s.Set("spr_col_3_1", plat::Prop::Alpha, 0);
  s.Set("spr_col_3_2", plat::Prop::Alpha, 1);
  P().profile_global()["collectable"] = plat::Value::array();
  enter();
  EXPECT_TRUE(P().anim().Running("spr_col_3_1", plat::Channel::Alpha));
  EXPECT_TRUE(P().anim().Running("spr_col_3_2", plat::Channel::Alpha));
  EXPECT_NEAR(s.Get("spr_col_3_1", plat::Prop::Alpha), 1, 0.01);
  EXPECT_NEAR(s.Get("spr_col_3_2", plat::Prop::Alpha), 0, 0.01);
  // In the grounds the cycle runs: 5 s a look, 0.3 s cross-fades.
  F().Run([&] { F().Common().GotoRoom("rm_nearcastle"); });
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), "rm_nearcastle");
  struct At {
    double t, look1, look2;
  };
  double now = 0;
  for (const At& a : {At{2.5, 1, 0}, At{7.5, 0, 1}, At{10.6, 1, 0}, At{17.8, 0, 1}}) {
    H().Advance(a.t - now);
    now = a.t;
    EXPECT_NEAR(s.Get("spr_col_3_1", plat::Prop::Alpha), a.look1, 0.01) << a.t;
    EXPECT_NEAR(s.Get("spr_col_3_2", plat::Prop::Alpha), a.look2, 0.01) << a.t;
  }
  NoSeams();
}

}  // namespace
