// Charges and the game mode as a damaged or hand-edited profile holds them:
// a hint or skip charge far above a whole one, a mode no game has, custom
// times out of their range. The chapter load mends each with one line, the
// buttons charge no longer than a whole charge, and the next save stores
// the mended values.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "platform/profile_store.h"

namespace {

using plat::Value;

class DamagedCharges : public ::testing::Test {
 protected:
  // A chapter 1 game stored in `room` with `records`, the stored record then
  // edited as a hand or a damaged disk would, and the chapter loaded from it.
  void StartEdited(std::string_view room, const Value& records, const std::function<void(Value&)>& edit) {
    g_.StoreProfile(records, room, 1);
    ASSERT_TRUE(g_.P().profiles().Load());
    edit(g_.P().profile_global());
    ASSERT_TRUE(g_.P().profiles().Save());
    g_.P().profile_global() = Value();
    g_.P().trace().Clear();
    g_.Start();
    g_.H().Advance(2);
  }
  double Remain(const char* button) {
    Value v;
    EXPECT_TRUE(g_.P().modules().Call(button, "GetTimeRemain", Value::array(), &v));
    return plat::Num(v);
  }
  bool Told(const std::string& part) { return g_.P().trace().Contains("[profile] " + part); }
  Value Stored(const std::string& type, const std::string& record, const std::string& key) {
    const std::optional<Value> s = g_.P().profiles().Stored();
    return s ? plat::Member(plat::Member(plat::Member(plat::Member(*s, "progress"), type), record), key) : Value();
  }
  hoatest::ChapterGame g_{"level1"};
};

TEST_F(DamagedCharges, AHintChargeFarAboveAWholeOneChargesAsAWholeOne) {
  for (const double saved : {1e9, 1e300}) {
    SCOPED_TRACE(saved);
    StartEdited("rm_doctorstudy", Value{{"beg_level1", hoatest::DoneRecord()}},
                [&](Value& g) { g["progress"]["std"]["common"]["hinttimer"] = saved; });
    EXPECT_TRUE(Told("hinttimer was "));
    // Advanced mode: a whole charge is the configured 60 s.
    EXPECT_GT(Remain("int_button_hint"), 0);
    EXPECT_LE(Remain("int_button_hint"), 60);
    g_.Reload();
    EXPECT_LE(plat::Num(Stored("std", "common", "hinttimer")), 1);
  }
}

TEST_F(DamagedCharges, ASkipChargeFarAboveAWholeOneChargesAsAWholeOne) {
  for (const double saved : {1e9, 1e300}) {
    SCOPED_TRACE(saved);
    StartEdited("mg_memories", Value{{"beg_level1", hoatest::DoneRecord()}},
                [&](Value& g) { g["progress"]["std"]["win_memories"] = {{"done", 0}, {"start", 1}, {"skiptimer", saved}}; });
    ASSERT_EQ(g_.OnScreen(), "mg_memories");
    EXPECT_TRUE(Told("skiptimer of win_memories was "));
    EXPECT_GT(Remain("int_button_skip"), 0);
    EXPECT_LE(Remain("int_button_skip"), 60);
    EXPECT_EQ(game::progress::CurrentTable(g_.P())["win_memories"]["skiptimer"], 1.0);
  }
}

TEST_F(DamagedCharges, AModeNoGameHasAndCustomTimesOutOfRangeAreMended) {
  StartEdited("rm_doctorstudy", Value{{"beg_level1", hoatest::DoneRecord()}}, [](Value& g) {
    g["gamemode"] = 1e300;
    g["custom_gamemode"] = {{"use_hint", 1}, {"use_skip", 1}, {"hint_rechange", 1e9}, {"skip_time", -4}};
    g["progress"]["std"]["common"]["hinttimer"] = 1;
  });
  EXPECT_TRUE(Told("gamemode was 1e+300, not a whole number from 0 to 3: taken as 3"));
  EXPECT_TRUE(Told("custom_gamemode.hint_rechange was 1000000000.0, not a whole number from 15 to 90: taken as 90"));
  // The custom mode's own time, a whole one charging since the load.
  EXPECT_GT(Remain("int_button_hint"), 85);
  EXPECT_LE(Remain("int_button_hint"), 90);
  g_.Reload();
  const std::optional<Value> s = g_.P().profiles().Stored();
  ASSERT_TRUE(s);
  EXPECT_EQ((*s)["gamemode"], 3);
  EXPECT_EQ((*s)["custom_gamemode"]["hint_rechange"], 90);
}

}  // namespace
