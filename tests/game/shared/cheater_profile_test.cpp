// The developer's test profile, run as chapter 1's `Test`.
#include <gtest/gtest.h>

#include "cheater_fixture.h"
#include "game/shared/cheater/test_profile.h"
#include "game/shared/profile_records.h"

namespace {

using cheatertest::Console;
namespace rec = game::rec;

TEST(TestProfile, ANewOneGetsFreshProgressAndIsSaved) {
  Console g;
  g.Begin();
  ASSERT_EQ(g.P().profiles().Current(), "player");
  g.Run([&] { EXPECT_TRUE(g.P().modules().Call("level1", "Test")); });
  EXPECT_EQ(g.P().profiles().Current(), "CHEATER");
  const plat::Value& gl = g.P().profile_global();
  EXPECT_EQ(plat::ToInt(rec::Raw(gl, rec::gamemode)), 0);
  EXPECT_EQ(rec::Get(gl, rec::currentprogress), "std");
  EXPECT_EQ(plat::DumpSafe(rec::Raw(gl, rec::progress)), R"({"std":{"common":{"hinttimer":0}}})");
  // What is on disk is the same.
  g.P().profile_global() = plat::Value();
  ASSERT_TRUE(g.P().profiles().Load());
  EXPECT_EQ(plat::DumpSafe(rec::Raw(g.P().profile_global(), rec::progress)), R"({"std":{"common":{"hinttimer":0}}})");
}

TEST(TestProfile, AnExistingOneIsLoadedAndALaterSaveLeavesItsProgress) {
  Console g;
  g.Begin();
  // A CHEATER made earlier, its game two steps on and in the advanced mode.
  g.Run([&] { g.P().modules().Call("level1", "Test"); });
  g.LoadWith({"clk_hangerget", "clk_hunterhit1"}, 1);
  g.H().Advance(1);
  ASSERT_EQ(g.P().profiles().Current(), "CHEATER");
  ASSERT_TRUE(g.P().profiles().Choose("player"));
  ASSERT_TRUE(g.P().profiles().Load());
  g.Start();
  g.H().Advance(1);
  ASSERT_FALSE(g.Done("clk_hangerget"));

  g.Run([&] { g.P().modules().Call("level1", "Test"); });
  EXPECT_EQ(g.P().profiles().Current(), "CHEATER");
  EXPECT_TRUE(g.Done("clk_hangerget"));
  EXPECT_EQ(rec::Get(g.P(), rec::gamemode, 0), 1);
  // The next room switch saves: CHEATER's own progress, not the player's.
  g.Run([&] { g.Common().GotoRoom("ho_debris", 0); });
  g.H().Advance(3);
  g.P().profile_global() = plat::Value();
  ASSERT_TRUE(g.P().profiles().Load());
  EXPECT_TRUE(g.Done("clk_hangerget"));
  EXPECT_TRUE(g.Done("clk_hunterhit1"));
  EXPECT_EQ(rec::Get(g.P(), rec::gamemode, 0), 1);
}

}  // namespace
