// The lift panel's switch circuit in the corridor, played by clicks through
// the hit test: the scene data's first look, the turns with their fades,
// sounds and progress lights, the wrap of a switch's picture, the reset and
// the skip, the win by play and its look after a reload, and the positions
// kept over closing and a reload.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/levels/level2/rm_corridor/liftpanel.h"
#include "game/levels/level2/rm_corridor/liftpanel_board.h"
#include "game/shared/profile_records.h"
#include "panels_driver.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

namespace lb = game::liftpanel_board;
using game::liftpanel_view;
using plat::Value;

constexpr std::string_view kZz = "zz_liftpanel";
constexpr std::string_view kRecord = "win_liftpanel";
constexpr std::string_view kPowerDown = "aud_powerdown";
constexpr std::string_view kPowerUp = "aud_powerup";
constexpr std::string_view kClick = "aud_clk_panel_button";

class LiftPanel : public ::testing::Test {
 protected:
  panelstest::Driver d_{"use_emergencykey"};

  // The cover open, the close-up opened by its gate and the panel shown.
  void Enter(const std::function<void(Value&)>& record = nullptr) {
    d_.LoadWith({"use_emergencykey"}, kRecord, record);
    d_.Open(kZz);
    d_.Settle();
  }
  lb::Positions Now() {
    const std::optional<lb::Saved> s = lb::Read(d_.Record(kRecord));
    return s ? s->state : lb::Positions{};
  }
  double Angle(int n) { return d_.S().Get(liftpanel_view::Switch(n), plat::Prop::Angle); }
  void Turn(int n) {
    ASSERT_TRUE(d_.Tap(liftpanel_view::Switch(n))) << "switch " << n;
    d_.Settle();
  }
  void Turns(const std::vector<int>& switches) {
    for (int n : switches) ASSERT_NO_FATAL_FAILURE(Turn(n));
  }
  // Wires, lamps and lights as the circuit of `state` shows them.
  void ExpectDrawn(const lb::Positions& state) {
    const lb::WiresOn w = lb::CheckWires(state);
    for (int n = 1; n <= 10; ++n)
      EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::Wire(n)), w[static_cast<std::size_t>(n - 1)] ? 1 : 0) << "wire " << n;
    for (int l = 1; l <= 5; ++l)
      EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::Lamp(l)), lb::CheckLamp(w, l) ? 1 : 0) << "lamp " << l;
    for (int k = 1; k <= 5; ++k)
      EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::Light(k)), k <= lb::DarkLamps(w) ? 1 : 0) << "light " << k;
  }
  void ExpectAngles(const lb::Positions& state) {
    for (int n = 1; n <= 5; ++n)
      EXPECT_NEAR(std::fmod(Angle(n), 6.28), lb::Angle(state[static_cast<std::size_t>(n - 1)]), 1e-9) << "switch " << n;
  }
  const Value& NoSkip() {
    return plat::Member(game::rec::Raw(d_.P().profile_global(), game::rec::noskipgames), kRecord);
  }
  bool MinigameShown() { return d_.S().Visible("int_button_skip"); }
};

TEST_F(LiftPanel, TheSceneDataShowsTheStartBeforeAnyRedraw) {
  // Before the cover opens the panel is never drawn: what shows is the data's.
  d_.LoadWith({});
  d_.Open(kZz);
  ExpectAngles(lb::start_switches);
  ExpectDrawn(lb::start_switches);
  EXPECT_FALSE(d_.S().InputOn(liftpanel_view::kGame));
  EXPECT_FALSE(MinigameShown());
}

TEST_F(LiftPanel, TheEmergencyKeyStartsItInTheOpenCloseUp) {
  d_.LoadWith({});
  d_.Give({"inv_emergencykey"});
  d_.Open(kZz);
  EXPECT_FALSE(d_.Reachable(liftpanel_view::Switch(1))) << "the cover is still on";
  ASSERT_TRUE(d_.Drop("inv_emergencykey", "obj_liftpanel_use_emergencykey"));
  d_.Settle(10);
  EXPECT_TRUE(d_.Done("use_emergencykey"));
  EXPECT_TRUE(MinigameShown());
  EXPECT_TRUE(game::progress::IsStarted(d_.Record(kRecord)));
  ExpectAngles(lb::start_switches);
  ExpectDrawn(lb::start_switches);
  Turn(1);
  EXPECT_EQ(Now(), (lb::Positions{3, 3, 4, 4, 3}));
  d_.ExpectNoSeam();
}

TEST_F(LiftPanel, OpeningShowsTheMinigameAndSavesTheSkipChargeOnClosing) {
  Enter();
  EXPECT_TRUE(MinigameShown());
  EXPECT_TRUE(game::progress::IsStarted(d_.Record(kRecord)));
  EXPECT_FALSE(d_.Locked());
  EXPECT_EQ(Now(), lb::start_switches);
  // The info button tells the puzzle in words.
  d_.Buttons("ButtonInfo_Click");
  d_.H().Advance(0.5);
  EXPECT_TRUE(d_.H().Text("txt_int_dialog").starts_with("Put out all five lamps.")) << d_.H().Text("txt_int_dialog");
  ASSERT_TRUE(d_.Tap("obj_dialog_transpanent"));
  d_.H().Advance(4.5);
  d_.Close();
  EXPECT_FALSE(MinigameShown());
  const double charge = plat::Num(plat::Member(d_.Record(kRecord), "skiptimer"));
  EXPECT_GT(charge, 0);
  EXPECT_LT(charge, 1);
  d_.ExpectNoSeam();
}

// The turns as a player sees them: which wires and lamps change, the sounds,
// the progress lights, and a turn that changes nothing unlocks at once.
struct TurnCase {
  const char* name;
  std::vector<int> before;  // turns made first
  int turn;
  std::vector<int> died, came_alive;
  bool down, up;
  friend void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }
};

class LiftPanelTurns : public LiftPanel, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(LiftPanelTurns, PlayOut) {
  const TurnCase& c = GetParam();
  Enter();
  Turns(c.before);
  const lb::Positions before = Now();
  lb::Positions after = before;
  const std::optional<lb::Turn> t = lb::ClickSwitch(after, c.turn);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->died, c.died);
  EXPECT_EQ(t->came_alive, c.came_alive);
  d_.ClearSounds();
  ASSERT_TRUE(d_.Tap(liftpanel_view::Switch(c.turn)));
  EXPECT_EQ(Now(), after) << "the turn is in the record at its click";
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.55);
  // The angle has turned; the fades and the 0.8 s wait follow only a change.
  EXPECT_NEAR(Angle(c.turn), t->to_ang, 1e-9);
  EXPECT_EQ(d_.Locked(), t->Changed());
  d_.Settle();
  EXPECT_FALSE(d_.Locked());
  ExpectDrawn(after);
  EXPECT_EQ(d_.Played(kPowerDown), c.down);
  EXPECT_EQ(d_.Played(kPowerUp), c.up);
  EXPECT_EQ(d_.Plays(kClick), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiftPanelTurns,
    ::testing::Values(
        // Switch 1 from 2 to 3: lamp 1 alone goes dark, progress light 1 comes on.
        TurnCase{"switch1_darkens_lamp1", {}, 1, {5}, {}, true, false},
        // Switch 2 from 3 to 4 kills wire 4 and so wire 5 behind switch 1; lamp 2 stays lit.
        TurnCase{"switch2_cuts_switch1_off", {}, 2, {4, 5}, {}, true, false},
        // Switch 1 on to 4 joins its wires again: lamp 1 comes back.
        TurnCase{"switch1_relights_lamp1", {1}, 1, {}, {5}, false, true},
        // Switch 3 from 1 to 2 changes no wire: no fade, no wait.
        TurnCase{"switch3_changes_nothing", {3}, 3, {}, {}, false, false},
        // Switch 2 from 4 to 1: wire 6 dies and wire 4 with lamp 1 comes back.
        TurnCase{"switch2_swaps_its_lamps", {2}, 2, {6}, {4, 5}, true, true}),
    [](const ::testing::TestParamInfo<TurnCase>& i) { return std::string(i.param.name); });

TEST_F(LiftPanel, ATurnFromPositionFourEndsAtTheFullTurnAndTheNextStartsFromNought) {
  Enter();
  ASSERT_EQ(Now()[3], 4);
  ASSERT_TRUE(d_.Tap(liftpanel_view::Switch(4)));
  d_.H().Advance(0.25);
  EXPECT_NEAR(Angle(4), (4.71 + 6.28) / 2, 1e-6) << "on, not back through 3.14";
  d_.Settle();
  EXPECT_NEAR(Angle(4), 6.28, 1e-9);
  EXPECT_EQ(Now()[3], 1);
  ASSERT_TRUE(d_.Tap(liftpanel_view::Switch(4)));
  d_.H().Advance(0.25);
  EXPECT_NEAR(Angle(4), 1.57 / 2, 1e-6);
  d_.Settle();
  EXPECT_NEAR(Angle(4), 1.57, 1e-9);
}

TEST_F(LiftPanel, ResetDoesNothingAtTheStartOrWithSwitchOneMovedByTwo) {
  for (const std::vector<int>& turns : {std::vector<int>{}, std::vector<int>{1, 1}}) {
    SCOPED_TRACE(turns.size());
    Enter();
    Turns(turns);
    const Value before = d_.Record(kRecord);
    d_.ClearSounds();
    d_.Buttons("ButtonReset_Click");
    EXPECT_FALSE(d_.Locked());
    EXPECT_FALSE(d_.Played(kClick));
    EXPECT_EQ(d_.Record(kRecord), before);
  }
}

TEST_F(LiftPanel, ResetTurnsTheMovedSwitchesStraightBackAndRelightsEverything) {
  Enter();
  Turns({1, 2, 2, 3, 5});
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked());
  EXPECT_EQ(Now(), lb::start_switches);
  EXPECT_EQ(plat::Num(plat::Member(d_.Record(kRecord), "skip")), 0);
  d_.H().Advance(0.25);
  // Switch 2 went 3, 4, 1: it turns back from 0 to 3.14 the short way it came.
  EXPECT_NEAR(Angle(2), 3.14 / 2, 1e-6);
  d_.H().Advance(0.5);
  EXPECT_TRUE(d_.Locked()) << "until the lights are out at 0.8 s";
  d_.Settle();
  EXPECT_FALSE(d_.Locked());
  ExpectAngles(lb::start_switches);
  ExpectDrawn(lb::start_switches);
  EXPECT_EQ(d_.Plays(kClick), 1);
  EXPECT_TRUE(d_.Played(kPowerUp));
}

TEST_F(LiftPanel, SkipDarkensEverythingAndWinsWithoutTheAchievement) {
  Enter();
  d_.ClearSounds();
  d_.Buttons("MinigameSkip");
  const std::optional<lb::Saved> s = lb::Read(d_.Record(kRecord));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->state, lb::skip_switches);
  EXPECT_TRUE(s->skip);
  EXPECT_TRUE(d_.Played(kPowerDown));
  d_.H().Advance(0.79);
  for (int n = 4; n <= 10; ++n) EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::Wire(n)), 0) << "wire " << n;
  for (int l = 1; l <= 5; ++l) EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::Lamp(l)), 0) << "lamp " << l;
  for (int k = 1; k <= 5; ++k) EXPECT_NEAR(d_.Alpha(liftpanel_view::Light(k)), 1, 0.1) << "light " << k;
  EXPECT_FALSE(d_.Done(kRecord)) << "the win comes after the lights";
  EXPECT_NEAR(Angle(5), 3.14, 1e-9) << "switch 5 is not turned";
  d_.Settle(10);
  EXPECT_TRUE(d_.Done(kRecord));
  EXPECT_EQ(d_.F().CloseUp(), kZz) << "the panel stays open";
  EXPECT_TRUE(NoSkip().is_null());
  d_.ExpectNoSeam();
}

// Six turns from the start, as the fewest can, solve the panel.
TEST_F(LiftPanel, PlayedToTheEndItWinsAndKeepsItsWonLookOverAReload) {
  Enter();
  Turns({1, 2, 2, 3, 4});
  EXPECT_FALSE(d_.Done(kRecord));
  d_.ClearSounds();
  ASSERT_NO_FATAL_FAILURE(Turn(5));
  d_.Settle(10);
  EXPECT_EQ(Now(), (lb::Positions{3, 1, 1, 1, 4}));
  EXPECT_TRUE(d_.Done(kRecord));
  EXPECT_TRUE(d_.Played("aud_crash_panel"));
  EXPECT_TRUE(d_.Played("assets/levels/common/audio/aud_win_mmg"));
  EXPECT_TRUE(d_.Played("assets/levels/common/audio/audio2/aud_hunter_env"));
  EXPECT_EQ(plat::ToInt(NoSkip()), 1);
  EXPECT_FALSE(MinigameShown());
  EXPECT_FALSE(d_.Locked());
  const auto won = [&] {
    EXPECT_FALSE(d_.S().Exists(liftpanel_view::kLights));
    EXPECT_DOUBLE_EQ(d_.S().Get(liftpanel_view::kWinAnim, plat::Prop::Frame), liftpanel_view::kWonFrame);
    EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::kWinAnim), 1);
    EXPECT_TRUE(d_.S().InputOn(liftpanel_view::kWinAnim));
    EXPECT_FALSE(d_.S().InputOn(liftpanel_view::kGame));
    EXPECT_TRUE(d_.S().Active(liftpanel_view::kSparks));
  };
  won();
  EXPECT_EQ(d_.F().CloseUp(), kZz);
  d_.Reload();
  d_.Open(kZz);
  won();
  EXPECT_FALSE(MinigameShown());
  d_.ExpectNoSeam();
}

TEST_F(LiftPanel, AHoveredSwitchLightsUpAndGoesDarkWhenLeft) {
  Enter();
  d_.Hover(liftpanel_view::Switch(3));
  d_.H().Advance(0.4);
  EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::SwitchGlow(3)), 1);
  d_.Hover(liftpanel_view::Switch(5));
  d_.H().Advance(0.4);
  EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::SwitchGlow(3)), 0);
  EXPECT_DOUBLE_EQ(d_.Alpha(liftpanel_view::SwitchGlow(5)), 1);
}

TEST_F(LiftPanel, PositionsStayOverClosingAndAReload) {
  Enter();
  Turns({1, 4, 4});
  const lb::Positions made = Now();
  EXPECT_EQ(d_.Look(), (std::vector<std::string>{
                           "lift panel: switches 1 to 5 in positions 3, 3, 4, 2, 3 (of 1 to 4; a click turns a switch "
                           "on by one, 4 back to 1)",
                           "lamps lit: 2, 3, 4; 2 of 5 dark", "live wires: 1, 2, 3, 4, 6, 7, 8",
                           "as they stand, the switches join: switch 1: no wire; switch 2: wires 1, 4 and 6; switch 3: "
                           "wires 2 and 7; switch 4: wires 3 and 8; switch 5: wires 9 and 10",
                           "current runs from the power wires 1, 2 and 3 through the switches; lamps 1 to 5 hang on the "
                           "wires 5, 6, 7, 8 and 10 in turn; the panel opens when every lamp is dark"}));
  d_.Close();
  EXPECT_TRUE(d_.Look().empty()) << "nothing while the panel is closed";
  d_.Open(kZz);
  d_.Settle();
  ExpectAngles(made);
  ExpectDrawn(made);
  d_.Reload();
  d_.Open(kZz);
  d_.Settle();
  EXPECT_EQ(Now(), made);
  ExpectAngles(made);
  ExpectDrawn(made);
  EXPECT_TRUE(MinigameShown());
}

TEST_F(LiftPanel, ASavedSolvedSetWinsAtTheOpening) {
  Enter([](Value& r) { lb::Write(r, {{3, 1, 1, 1, 4}, false}); });
  d_.Settle(10);
  EXPECT_TRUE(d_.Done(kRecord));
}

TEST_F(LiftPanel, ADamagedRecordStartsOverWithALogLine) {
  Enter([](Value& r) { r["state"] = Value::array({2, 3, 9, 4, 3}); });
  EXPECT_TRUE(d_.H().TraceHas("[liftpanel] the saved switches cannot be read"));
  EXPECT_EQ(Now(), lb::start_switches);
  ExpectDrawn(lb::start_switches);
}

}  // namespace
