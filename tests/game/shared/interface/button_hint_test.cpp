// The hint and skip button cores: the charge time by game mode and
// configuration key, the custom times, the remaining share read back, the
// click messages, the developer keys, re-timing on a game-mode notice, a
// charge that goes on while its button is hidden, and a reload to ready that
// leaves no charge running behind it.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/shared/interface/button_hint_fixture.h"
#include "platform/touch.h"

namespace {

using button_test::ButtonFixture;
using button_test::kFrame;
using plat::Value;

// Configured times that tell every key and button apart.
const Value kConfig = Value::parse(R"({"hint": {"casual": 45, "adv": 80}, "skip": {"casual": 40, "adv": 100}})");

struct ChargeCase {
  const char* what;
  bool configured;  // kConfig, else no times configured
  int mode;
  int use_hint, use_skip, hint_rechange, skip_time;
  double hint_full, skip_full;
};

class HintSkipChargeTimes : public ButtonFixture, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(HintSkipChargeTimes, AWholeChargeTakesTheModesTime) {
  const ChargeCase& c = GetParam();
  if (c.configured) UseConfig(kConfig);
  SetMode(c.mode, c.use_hint, c.use_skip, c.hint_rechange, c.skip_time);
  HintReload(1);
  SkipReload(1);
  ASSERT_TRUE(hint().GetTimeFull());
  ASSERT_TRUE(skip().GetTimeFull());
  EXPECT_DOUBLE_EQ(*hint().GetTimeFull(), c.hint_full);
  EXPECT_DOUBLE_EQ(*skip().GetTimeFull(), c.skip_full);
  // Whole seconds only: a full time of 22.5 s charges for 22.
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), std::floor(c.hint_full));
  EXPECT_DOUBLE_EQ(skip().GetTimeRemain(), std::floor(c.skip_full));
  EXPECT_TRUE(hint().IsCharging());
  EXPECT_TRUE(skip().IsCharging());

  H().Advance(std::floor(c.hint_full) - 0.1);
  EXPECT_TRUE(hint().IsCharging());
  H().Advance(0.1 + kFrame);
  EXPECT_FALSE(hint().IsCharging()) << "the charge ends with its timer";
}

INSTANTIATE_TEST_SUITE_P(
    ByMode, HintSkipChargeTimes,
    ::testing::Values(ChargeCase{"casual_default", false, 0, 1, 1, 90, 90, 30, 30},
                      ChargeCase{"advanced_default", false, 1, 1, 1, 90, 90, 60, 60},
                      ChargeCase{"hardcore_default", false, 2, 1, 1, 90, 90, 60, 60},
                      ChargeCase{"casual_halves_the_casual_key", true, 0, 1, 1, 90, 90, 22.5, 20},
                      ChargeCase{"advanced_takes_the_casual_key", true, 1, 1, 1, 90, 90, 45, 40},
                      ChargeCase{"hardcore_takes_the_adv_key", true, 2, 1, 1, 90, 90, 80, 100},
                      ChargeCase{"custom_times_are_not_halved", true, 3, 1, 1, 45, 30, 45, 30},
                      ChargeCase{"custom_without_hints_takes_the_adv_key", true, 3, 0, 1, 45, 30, 80, 30},
                      ChargeCase{"custom_without_skips_takes_the_adv_key", true, 3, 1, 0, 45, 30, 45, 100}),
    [](const ::testing::TestParamInfo<ChargeCase>& i) { return std::string(i.param.what); });

using HintSkipCharge = ButtonFixture;

TEST_F(HintSkipCharge, TheShareReadBackIsZeroBeforeAndAfterACharge) {
  EXPECT_FALSE(hint().GetTimeFull());
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0);
  EXPECT_DOUBLE_EQ(M().ButtonSkipGetTime(), 0);

  HintReload(1);
  SkipReload(1);
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 1);
  EXPECT_DOUBLE_EQ(M().ButtonSkipGetTime(), 1);
  H().Advance(15);
  EXPECT_NEAR(M().ButtonHintGetTime(), 0.75, 1e-9);
  EXPECT_NEAR(M().ButtonSkipGetTime(), 0.75, 1e-9);
  H().Advance(45 + kFrame);
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0);
  EXPECT_DOUBLE_EQ(M().ButtonSkipGetTime(), 0);
}

TEST_F(HintSkipCharge, ASavedShareRestoresItsPartOfTheFullTime) {
  HintReload(0.5);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 30);
  EXPECT_DOUBLE_EQ(*hint().GetTimeFull(), 60) << "the dial measures against the full time";
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0.5);

  // Less than a second to charge: ready at once.
  HintReload(0.01);
  EXPECT_FALSE(hint().IsCharging());
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0);
}

TEST_F(HintSkipCharge, AClickSendsTheChargeStateInEveryMode) {
  Run([&] { M().ButtonSkipShow(); });
  H().Advance(0.3 + kFrame);
  for (int mode : {0, 1, 2, 3}) {
    SetMode(mode);
    HintReload(0);
    SkipReload(0);
    H().ClearMessages();
    const int resets = P().touch().ResetCount();
    ASSERT_TRUE(H().Press("obj_int_button_hint_button"));
    ASSERT_TRUE(H().Press("obj_int_button_skip_button"));
    HintReload(1);
    SkipReload(1);
    ASSERT_TRUE(H().Press("obj_int_button_hint_button2"));
    ASSERT_TRUE(H().Press("obj_int_button_skip_button2"));

    const auto hints = H().MessagesNamed("Event_ButtonHint_Click");
    const auto skips = H().MessagesNamed("Event_ButtonSkip_Click");
    ASSERT_EQ(hints.size(), 2u) << "mode " << mode;
    ASSERT_EQ(skips.size(), 2u) << "mode " << mode;
    EXPECT_EQ(hints[0], (Value{{"hint_state", true}})) << "mode " << mode;
    EXPECT_EQ(hints[1], (Value{{"hint_state", false}})) << "mode " << mode;
    EXPECT_EQ(skips[0], (Value{{"skip_ready", true}})) << "mode " << mode;
    EXPECT_EQ(skips[1], (Value{{"skip_ready", false}})) << "mode " << mode;
    EXPECT_EQ(P().touch().ResetCount(), resets + 2) << "each hint click resets the scene's zoom first";
  }
}

TEST_F(HintSkipCharge, TheSkipMultiplierScalesTheShare) {
  Run([&] { M().ButtonSkipReload(0.25, 2); });
  EXPECT_DOUBLE_EQ(skip().ReloadMultiplier(), 2);
  EXPECT_DOUBLE_EQ(skip().GetTimeRemain(), 30);
  SkipReload(1);
  EXPECT_DOUBLE_EQ(skip().ReloadMultiplier(), 1) << "the facade passes 1 when none is given";
  EXPECT_DOUBLE_EQ(skip().GetTimeRemain(), 60);
}

TEST_F(HintSkipCharge, AGameModeNoticeRetimesARunningCharge) {
  HintReload(1);
  SkipReload(1);
  H().Advance(15);  // 45 s left of 60
  SetMode(0);
  Notice(0);
  // 0.75 of the new full time 30 is 22.5, rounded down.
  EXPECT_DOUBLE_EQ(*hint().GetTimeFull(), 30);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 22);
  EXPECT_DOUBLE_EQ(skip().GetTimeRemain(), 22);

  // A notice naming the custom mode leaves the charge alone; the core names
  // mode 0 when it applies the custom times.
  SetMode(3, 1, 1, 80, 40);
  Notice(3);
  EXPECT_DOUBLE_EQ(*hint().GetTimeFull(), 30);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 22);
  Notice(0);
  EXPECT_DOUBLE_EQ(*hint().GetTimeFull(), 80);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 58);  // 22 / 30 of 80 = 58.67
  EXPECT_DOUBLE_EQ(*skip().GetTimeFull(), 40);
  EXPECT_DOUBLE_EQ(skip().GetTimeRemain(), 29);  // 22 / 30 of 40 = 29.3

  // A ready button is not started by a notice.
  HintReload(0);
  Notice(1);
  EXPECT_FALSE(hint().IsCharging());
}

// The three ways a button becomes ready while a charge runs. Nothing of the
// old charge may stay behind: not in the share the shell saves, and not as a
// later end that plays the ready look again.
enum class Way { kDeveloperKeys, kRetimedToNothing, kReloadToReady };
struct ReadyCase {
  const char* what;
  Way way;
};

class HintSkipReadyWhileCharging : public ButtonFixture, public ::testing::WithParamInterface<ReadyCase> {
 protected:
  void MakeReady() {
    switch (GetParam().way) {
      case Way::kDeveloperKeys:
        P().DeveloperKey(72);
        P().DeveloperKey(83);
        break;
      case Way::kRetimedToNothing:
        Notice(0);  // half a second of 60 is 0.25 s of 30: nothing to charge
        break;
      case Way::kReloadToReady:
        HintReload(0);
        SkipReload(0);
        break;
    }
  }
  // Times the ready look has started (its charge-end video), whether or not
  // the button is on screen.
  int ReadyLooks(std::string_view button) {
    const std::string line = "[video] play vid_int_button_" + std::string(button) + "_reload_end ";
    int n = 0;
    for (const std::string& l : V().Log()) n += l.rfind(line, 0) == 0 ? 1 : 0;
    return n;
  }
};

TEST_P(HintSkipReadyWhileCharging, LeavesNoChargeBehind) {
  HintReload(1);
  SkipReload(1);
  H().Advance(59.5);  // half a second left
  SetMode(0);
  V().ClearLog();
  MakeReady();

  for (auto* core : {static_cast<game::ChargeButtonCore*>(&hint()), static_cast<game::ChargeButtonCore*>(&skip())}) {
    EXPECT_FALSE(core->IsCharging()) << core->Name();
    EXPECT_DOUBLE_EQ(core->GetTimeRemain(), 0) << core->Name();
  }
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0);
  EXPECT_DOUBLE_EQ(M().ButtonSkipGetTime(), 0) << "the facade reads the timer itself";
  EXPECT_EQ(ReadyLooks("hint"), 1) << "the ready look comes at once";
  EXPECT_EQ(ReadyLooks("skip"), 1);

  H().Advance(61);
  EXPECT_EQ(ReadyLooks("hint"), 1) << "the old charge's end does not bring it again";
  EXPECT_EQ(ReadyLooks("skip"), 1);
  EXPECT_TRUE(S().Visible("vid_int_button_hint_static"));

  // And a new charge is a charge like any other.
  HintReload(1);
  EXPECT_DOUBLE_EQ(hint().GetTimeRemain(), 30);
  H().Advance(30 + kFrame);
  EXPECT_FALSE(hint().IsCharging());
  EXPECT_EQ(ReadyLooks("hint"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, HintSkipReadyWhileCharging,
                         ::testing::Values(ReadyCase{"developer_keys", Way::kDeveloperKeys},
                                           ReadyCase{"retimed_to_nothing", Way::kRetimedToNothing},
                                           ReadyCase{"reload_to_ready", Way::kReloadToReady}),
                         [](const ::testing::TestParamInfo<ReadyCase>& i) { return std::string(i.param.what); });

TEST_F(HintSkipCharge, DeveloperKeysOnlyReachTheirOwnButton) {
  HintReload(1);
  SkipReload(1);
  P().DeveloperKey(72);
  EXPECT_FALSE(hint().IsCharging());
  EXPECT_TRUE(skip().IsCharging());
  P().DeveloperKey(Value("S"));  // a key by name is not the code 83
  EXPECT_TRUE(skip().IsCharging());
  P().DeveloperKey(83);
  EXPECT_FALSE(skip().IsCharging());
}

TEST_F(HintSkipCharge, GoesOnWhileTheButtonIsHidden) {
  HintReload(1);
  SkipReload(1);
  Run([&] {
    M().ButtonHintHide();
    M().ButtonSkipShow();
  });
  H().Advance(0.3 + kFrame);
  ASSERT_FALSE(S().Active("int_button_hint"));
  ASSERT_FALSE(S().Visible("int_button_hint"));

  H().Advance(29.7 - kFrame);
  EXPECT_NEAR(M().ButtonHintGetTime(), 0.5, 1e-6) << "a hidden button charges on";
  Run([&] {
    M().WidgetSetVisible(game::InterfaceWidget_BtnSkip, false);
    M().ButtonSkipHide();
  });
  H().Advance(30 + kFrame);
  EXPECT_FALSE(hint().IsCharging());
  EXPECT_FALSE(skip().IsCharging());

  // Shown again, it is ready and takes input once the fade is over.
  Run([&] { M().ButtonHintShow(); });
  EXPECT_FALSE(H().Press("obj_int_button_hint_button"));
  H().Advance(0.3 + kFrame);
  H().ClearMessages();
  ASSERT_TRUE(H().Press("obj_int_button_hint_button"));
  EXPECT_EQ(H().MessagesNamed("Event_ButtonHint_Click").at(0), (Value{{"hint_state", true}}));
}

TEST_F(HintSkipCharge, ShowAndHideFadeAndSwitchInputAtTheirEnds) {
  Run([&] { M().ButtonSkipShow(); });
  EXPECT_TRUE(S().Visible("int_button_skip"));
  EXPECT_TRUE(S().Active("int_button_skip"));
  EXPECT_FALSE(S().InputOn("int_button_skip")) << "no input while it fades in";
  H().Advance(0.15);
  EXPECT_GT(S().Get("int_button_skip", plat::Prop::Alpha), 0);
  EXPECT_LT(S().Get("int_button_skip", plat::Prop::Alpha), 1);
  H().Advance(0.15 + kFrame);
  EXPECT_TRUE(S().InputOn("int_button_skip"));
  EXPECT_DOUBLE_EQ(S().Get("int_button_skip", plat::Prop::Alpha), 1);

  Run([&] { M().ButtonSkipHide(); });
  EXPECT_FALSE(S().InputOn("int_button_skip"));
  EXPECT_TRUE(S().Visible("int_button_skip"));
  H().Advance(0.3 + kFrame);
  EXPECT_FALSE(S().Visible("int_button_skip"));
  EXPECT_FALSE(S().Active("int_button_skip"));
}

TEST_F(HintSkipCharge, RemovingTheWidgetTakesItsChargeTimerAlong) {
  HintReload(1);
  const std::string timer = hint().TimerName();
  Run([&] { M().WidgetRemove(game::InterfaceWidget_BtnHint); });
  EXPECT_FALSE(S().Exists(timer)) << "the timer hangs outside the button's root";
  EXPECT_FALSE(S().Exists("tmr_int_button_hint_reload_anim"));
  H().Advance(61);
  EXPECT_DOUBLE_EQ(M().ButtonHintGetTime(), 0);
}

}  // namespace
