// The aquarium: the jug and the scoop net in either order, the net's refusal
// at the pond, the scale pieces' flights and the magnet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "entrancehall_driver.h"
#include "platform/video.h"

namespace {

using entrancehall::Driver;

constexpr std::string_view kZz = "zz_aquarium";

// The tank's look, as flags of the objects the two steps touch.
std::vector<std::string> Tank(Driver& d) {
  std::vector<std::string> out;
  for (std::string_view o : {"obj_aquarium_jug", "spr_aquarium_scoopnet", "vid_aquarium_use_scoopnet",
                             "vid_aquarium_fish_yingyang", "obj_aquarium_yingyangfish_get", "obj_aquarium_tank",
                             "spr_entrancehall_tank_jug", "spr_entrancehall_tank_net", "spr_entrancehall_tank_fish_2",
                             "vid_entrancehall_tank_fish_1", "obj_aquarium_use_jug", "obj_aquarium_use_scoopnet"})
    out.push_back(std::string(o) + (d.S().Exists(o) ? " alpha " + std::to_string(d.Alpha(o)) +
                                                          (d.S().InputOn(o) ? " input" : "")
                                                    : " gone"));
  return out;
}

TEST(Aquarium, ADropOnItsGateOpensItAndKeepsTheItem) {
  for (const std::string item : {"inv_jug", "inv_scoopnet", "inv_magnet"}) {
    SCOPED_TRACE(item);
    Driver d;
    d.LoadWith({}, {item});
    ASSERT_TRUE(d.H().Drag(item, "gzz_entrancehall_aquarium"));
    d.H().Advance(0.8);
    EXPECT_EQ(d.F().CloseUp(), kZz);
    EXPECT_TRUE(d.InBar(item));
    EXPECT_FALSE(d.WrongUse());
  }
}

// Jug then net and net then jug: the first tells what is missing, the second
// plays the catch, and both end with the fish in the jug, takeable.
TEST(Aquarium, JugAndNetInEitherOrderEndAlike) {
  std::vector<std::vector<std::string>> looks;
  for (const bool jug_first : {true, false}) {
    SCOPED_TRACE(jug_first ? "jug first" : "net first");
    Driver d;
    d.LoadWith({}, {"inv_jug", "inv_scoopnet"});
    d.Open(std::string(kZz));
    const std::string first = jug_first ? "jug" : "scoopnet", second = jug_first ? "scoopnet" : "jug";
    d.ClearSounds();
    ASSERT_TRUE(d.H().Drag("inv_" + first, "obj_aquarium_use_" + first));
    d.H().Advance(0.1);
    EXPECT_TRUE(d.Locked());
    d.H().Advance(0.6);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_" + first));
    EXPECT_FALSE(d.InBar("inv_" + first));
    EXPECT_EQ(d.Caption(), jug_first ? "The jug is in the tank. Now something to drive the fish into it."
                                     : "The net alone won't hold the fish. It needs something to go into.");
    EXPECT_EQ(d.Plays(jug_first ? "aud_use_jug" : "aud_use_net"), 1);
    EXPECT_EQ(d.Alpha(jug_first ? "obj_aquarium_jug" : "spr_aquarium_scoopnet"), 1);
    EXPECT_EQ(d.Alpha(jug_first ? "spr_entrancehall_tank_jug" : "spr_entrancehall_tank_net"), 1);

    d.ClearSounds();
    ASSERT_TRUE(d.H().Drag("inv_" + second, "obj_aquarium_use_" + second));
    // The jug's fade and the net's fade out come before the catch.
    d.H().Advance(jug_first ? 0.1 : 0.9);
    EXPECT_EQ(d.Plays("aud_use_net2"), 1);
    EXPECT_EQ(d.Plays("aud_use_net"), 0) << "the catch's sound is the only one of the net";
    EXPECT_EQ(d.Plays("aud_use_jug"), jug_first ? 0 : 1);
    EXPECT_TRUE(d.P().video().IsPlaying("vid_aquarium_use_scoopnet"));
    EXPECT_EQ(d.S().ParentName("vid_aquarium_use_scoopnet"), kZz);
    EXPECT_TRUE(d.Locked());
    d.H().Advance(2.2);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_" + second));
    EXPECT_TRUE(d.P().anim().Running("anm_aquarium_fish_injug", plat::Channel::Frame));
    looks.push_back(Tank(d));
    d.Close();
    d.ClearSounds();
    d.Reload();
    EXPECT_EQ(Tank(d), looks.back()) << "rebuilt alike";
    // Without the live run's sounds and captions.
    EXPECT_EQ(d.Plays("aud_use_net2") + d.Plays("aud_use_jug") + d.Plays("aud_use_net"), 0);
    EXPECT_EQ(d.Caption(), "");
    d.Open(std::string(kZz));
    EXPECT_TRUE(d.P().anim().Running("anm_aquarium_fish_injug", plat::Channel::Frame));
    ASSERT_TRUE(d.H().Click("obj_aquarium_yingyangfish_get"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_yingyangfish"));
    EXPECT_FALSE(d.S().Exists("spr_entrancehall_tank_fish_2"));
    EXPECT_FALSE(d.S().Exists("spr_entrancehall_tank_jug"));
    EXPECT_EQ(d.F().CloseUp(), kZz) << "the take leaves the aquarium open";
  }
  ASSERT_EQ(looks.size(), 2u);
  EXPECT_EQ(looks[0], looks[1]);
}

// Opened or closed after the catch and before the take, the fish moves in the jug.
TEST(Aquarium, TheFishMovesInTheJugUntilTaken) {
  Driver d;
  d.LoadWith({"use_jug", "use_scoopnet"});
  d.Open(std::string(kZz));
  EXPECT_TRUE(d.P().anim().Running("anm_aquarium_fish_injug", plat::Channel::Frame));
  EXPECT_TRUE(d.P().sound().IsPlaying("assets/levels/common/audio/aud_aquarium_env"));
  d.P().anim().Stop("anm_aquarium_fish_injug", plat::Channel::Frame);
  d.Close();
  EXPECT_TRUE(d.P().anim().Running("anm_aquarium_fish_injug", plat::Channel::Frame));
  EXPECT_FALSE(d.P().sound().IsPlaying("assets/levels/common/audio/aud_aquarium_env"));
  EXPECT_TRUE(d.P().sound().IsPlaying(game::rm_entrancehall::kEnv));
}

// The net at the pond: its caption, input locked for 0.3 s, no wrong-use
// sound, and the net stays.
TEST(Aquarium, TheScoopNetAtThePondIsRefusedWithItsCaption) {
  Driver d;
  d.LoadWith({"clk_nearcastlefirst"}, {"inv_scoopnet"});
  d.F().Run([&] { d.F().Common().GotoRoom("rm_nearcastle"); });
  d.H().Advance(2);
  ASSERT_EQ(d.F().OnScreen(), "rm_nearcastle");
  ASSERT_TRUE(d.H().Click("gzz_nearcastle_pond"));
  d.H().Advance(0.6);
  ASSERT_EQ(d.F().CloseUp(), "zz_pond");
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_scoopnet", "obj_pond_use_yingyangfish"));
  d.H().Advance(0.05);
  EXPECT_EQ(d.Caption(), "Nothing worth catching in the pond. The net belongs somewhere else.");
  EXPECT_TRUE(d.Locked());
  d.H().Advance(0.2);
  EXPECT_TRUE(d.Locked());
  d.H().Advance(0.1);
  EXPECT_FALSE(d.Locked());
  EXPECT_FALSE(d.WrongUse());
  EXPECT_TRUE(d.InBar("inv_scoopnet"));
  EXPECT_FALSE(d.Done("use_scoopnet"));
  // Anywhere else it is a plain wrong use.
  ASSERT_TRUE(d.H().Drag("inv_scoopnet", "obj_pond_use_coals"));
  d.H().Advance(0.5);
  EXPECT_TRUE(d.WrongUse());
}

// Each piece flies at 500 units a second into its place; the scales take
// input and sparkle only once the fifth is in. Any order.
TEST(Aquarium, TheScalePiecesFlyInAnyOrder) {
  const std::vector<double> times = {0.798, 0.918, 0.658, 0.296, 0.336};
  for (int n = 1; n <= 5; ++n)
    EXPECT_NEAR(game::rm_entrancehall::FlightTime(n), times[static_cast<std::size_t>(n - 1)], 0.0005) << n;
  const std::vector<std::vector<int>> orders = {{1, 2, 3, 4, 5}, {5, 3, 1, 2, 4}, {4, 2, 5, 1, 3}};
  for (const auto& order : orders) {
    SCOPED_TRACE(order.back());
    Driver d;
    d.LoadWith({});
    d.Open(std::string(kZz));
    for (std::size_t i = 0; i < order.size(); ++i) {
      const int n = order[i];
      const std::string piece = "obj_aquarium_clk_assemblingscales" + std::to_string(n);
      const double t = times[static_cast<std::size_t>(n - 1)];
      const bool last = i + 1 == order.size();
      d.ClearSounds();
      ASSERT_TRUE(d.H().Click(piece)) << piece;
      EXPECT_EQ(d.Plays("aud_scale1"), 1);
      EXPECT_TRUE(d.Locked());
      d.H().Advance(t - 0.03);
      EXPECT_FALSE(d.Done("clk_assemblingscales" + std::to_string(n))) << n << " still flies";
      if (last) {
        // The sparkle rises over the flight's last 0.3 s, over all of it when shorter.
        const double expect = std::min(1.0, 0.03 / std::min(0.3, t));
        EXPECT_NEAR(1 - d.Alpha("gfx_aquarium_scales"), expect, 0.08) << "sparkle";
      } else {
        EXPECT_EQ(d.Alpha("gfx_aquarium_scales"), 0);
      }
      d.H().Advance(0.05);
      EXPECT_TRUE(d.Done("clk_assemblingscales" + std::to_string(n))) << n;
      EXPECT_FALSE(d.Locked());
      EXPECT_EQ(d.Plays("aud_scale2"), 1);
      EXPECT_FALSE(d.S().Exists(piece));
      EXPECT_EQ(d.Alpha("spr_aquarium_scales_" + std::to_string(n) + "_2"), 1);
      EXPECT_EQ(d.TakesClick("obj_aquarium_scales"), last);
    }
    EXPECT_EQ(d.Alpha("gfx_aquarium_scales"), 1);
    EXPECT_FALSE(d.S().Exists("obj_aquarium_scales_fly"));
    ASSERT_TRUE(d.H().Click("obj_aquarium_scales"));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.InBar("inv_scales"));
    EXPECT_FALSE(d.S().Exists("gfx_aquarium_scales"));
    EXPECT_EQ(d.F().CloseUp(), kZz);
  }
}

// A piece in flight keeps the others from being clicked; its angle turns
// when its place in the scales is turned.
TEST(Aquarium, OnePieceFliesAtATime) {
  Driver d;
  d.LoadWith({});
  d.Open(std::string(kZz));
  ASSERT_TRUE(d.H().Click("obj_aquarium_clk_assemblingscales1"));
  d.H().Advance(0.4);
  EXPECT_FALSE(d.TakesClick("obj_aquarium_clk_assemblingscales2")) << "the lock covers it";
  const double mid = d.S().Get("obj_aquarium_clk_assemblingscales1", plat::Prop::Angle);
  EXPECT_LT(mid, -0.3);
  EXPECT_GT(mid, -0.6);
  d.H().Advance(0.5);
  EXPECT_TRUE(d.Done("clk_assemblingscales1"));
  EXPECT_FALSE(d.Done("clk_assemblingscales2"));
}

TEST(Aquarium, SomePlacedPiecesAreRebuiltAtALoad) {
  Driver d;
  d.LoadWith({"clk_assemblingscales2", "clk_assemblingscales4"});
  d.Open(std::string(kZz));
  EXPECT_EQ(d.Plays("aud_scale1") + d.Plays("aud_scale2"), 0);
  for (int n = 1; n <= 5; ++n) {
    const bool placed = n == 2 || n == 4;
    EXPECT_EQ(d.S().Exists("obj_aquarium_clk_assemblingscales" + std::to_string(n)), !placed) << n;
    EXPECT_EQ(d.Alpha("spr_aquarium_scales_" + std::to_string(n) + "_2"), placed ? 1 : 0) << n;
  }
  EXPECT_FALSE(d.TakesClick("obj_aquarium_scales"));
  EXPECT_EQ(d.Alpha("gfx_aquarium_scales"), 0);
}

// The magnet closes the aquarium for good and goes on to the key's maze.
TEST(Aquarium, TheMagnetOpensTheWayToTheKey) {
  Driver d;
  d.LoadWith({}, {"inv_magnet"});
  d.Open(std::string(kZz));
  d.ClearSounds();
  ASSERT_TRUE(d.H().Drag("inv_magnet", "obj_aquarium_use_magnet"));
  d.H().Advance(0.1);
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays("assets/levels/level1/inv_complex/inv_heartmedallion/audio/aud_use_part_jewelery"), 1);
  d.H().Advance(0.6);
  EXPECT_TRUE(d.Done("use_magnet"));
  EXPECT_FALSE(d.InBar("inv_magnet"));
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_EQ(d.F().Common().GetCurrentRoom().value_or(""), "mg_key");
  d.H().Advance(2.5);  // the key's first-opening zoom, input locked
  d.Reload();
  EXPECT_FALSE(d.S().Exists("gzz_entrancehall_aquarium"));
  EXPECT_TRUE(d.S().Active("gmg_entrancehall_key"));
  EXPECT_TRUE(d.TakesClick("gmg_entrancehall_key"));
  EXPECT_EQ(d.Alpha("spr_entrancehall_tank_magnet_2_magnet"), 1);
}

}  // namespace
