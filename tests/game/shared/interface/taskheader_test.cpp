// The task header and its skin in the test chapter: the rise and the drop
// with their ends at 0.6 s and 1.2 s, the tab switch with its z-order
// commands, the tab highlights; and the inventory lock's core.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/interface/int_taskheader_impl.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame at 60 per second. Waits stop a frame or two short of an end and then step past it, so
// the checks on both sides do not hang on which frame the end lands in.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kSkinRoot = "int_taskheader_impl";
const std::string kInventoryTab = "obj_int_taskheader_inventory";
const std::string kTaskTab = "obj_int_taskheader_taskpanel";
// The tab objects above take the presses and hovers. These two sprites are only read for their
// alpha, which tells how far a tab's highlight has faded.
const std::string kInventoryFocus = "spr_int_taskheader_inventory_focus";
const std::string kTaskFocus = "spr_int_taskheader_taskpanel_focus";

class TaskHeader : public ::testing::Test {
 protected:
  // The chapter has to be running before the widget is added. The messages are cleared last, so
  // that what a test counts begins with its own first call.
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1); });
    ASSERT_NE(core(), nullptr);
    ASSERT_NE(skin(), nullptr);
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  // Looked up afresh at each call and null when the module is not there, which is why SetUp
  // asserts it before a test uses it.
  game::int_taskheader* core() { return f_.P().modules().Get<game::int_taskheader>("int_taskheader"); }
  game::int_taskheader_impl* skin() {
    return f_.P().modules().Get<game::int_taskheader_impl>("int_taskheader_impl");
  }
  void Show() {
    f_.Run([&] { core()->Show(); });
  }
  void Hide() {
    f_.Run([&] { core()->Hide(); });
  }
  double Y() { return S().Get(kSkinRoot, plat::Prop::Y); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool RootInput() { return f_.P().input().TakesInput("int_taskheader"); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  // The z-order commands sent since the last ClearMessages, in order.
  std::vector<std::string> ZCommands() {
    // Filters by prefix alone, so a command of some other kind would show up too and break the
    // exact lists the tests expect. The order of sending is kept, since the tests check it.
    std::vector<std::string> out;
    for (const auto& [name, payload] : H().Messages())
      if (name.starts_with("Command_")) out.push_back(name);
    return out;
  }

  testchapter::Fixture f_;
};

// The chapters' widgets around the header: the bar at 2 after it and the
// lock button after the bar.
class HeaderWithBar : public TaskHeader {
 protected:
  // The base goes first, because it starts the chapter and adds the header at 1. The messages are
  // cleared again, as adding the bar and the lock may send some of their own.
  void SetUp() override {
    TaskHeader::SetUp();
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      M().ButtonLockAdd();
    });
    ASSERT_NE(bar(), nullptr);
    ASSERT_NE(lock(), nullptr);
    H().ClearMessages();
  }
  game::int_inventory* bar() { return f_.P().modules().Get<game::int_inventory>("int_inventory"); }
  game::int_button_lock* lock() { return f_.P().modules().Get<game::int_button_lock>("int_button_lock"); }
  // Reads the input switch of the bar in the scene, whereas RootInput asks the input side whether
  // the header takes input.
  bool BarInput() { return S().InputOn("int_inventory"); }
  double BarZ() { return S().Get("int_inventory", plat::Prop::Z); }
};

// A smaller y is higher on the screen: the header waits at 830 and comes to rest at 639. The show
// lasts 1.2 s, a wait of 0.6 s and then a rise of 0.6 s.
TEST_F(TaskHeader, WaitsBelowTheScreenThenRisesAndTakesInputAtItsEnd) {
  EXPECT_FALSE(S().Visible("int_taskheader"));
  EXPECT_FALSE(S().Active("int_taskheader"));
  EXPECT_EQ(core()->State(), "hide");

  Show();
  EXPECT_EQ(core()->State(), "show");
  EXPECT_TRUE(S().Visible("int_taskheader"));
  EXPECT_TRUE(S().Active("int_taskheader"));
  EXPECT_FALSE(RootInput());
  EXPECT_FALSE(H().Press(kInventoryTab)) << "no tab takes a press while the header rises";

  H().Advance(0.6);
  EXPECT_NEAR(Y(), 830, 0.5) << "it waits lowered for the first 0.6 s";
  // Together with the first 0.6 s this makes about 1.167 s, two frames short of the end, so the
  // header must still be moving and deaf.
  H().Advance(0.6 - 2 * kFrame);
  EXPECT_LT(Y(), 830);
  EXPECT_GT(Y(), 639);
  EXPECT_FALSE(RootInput());
  H().Advance(2 * kFrame);
  EXPECT_DOUBLE_EQ(Y(), 639);
  EXPECT_TRUE(RootInput());
  EXPECT_TRUE(H().Press(kInventoryTab));
}

// The drop has no wait in front of it, unlike the rise. The header is down after 0.6 s, yet the
// state stays "hiding" and the object visible until 1.2 s, so the position alone does not tell
// that the hide is over.
TEST_F(TaskHeader, DropsAtOnceAndEndsItsHide1_2sAfterItStarted) {
  Show();
  H().Advance(1.2);
  Hide();
  EXPECT_EQ(core()->State(), "hiding");
  EXPECT_FALSE(RootInput());
  H().Advance(0.3);
  EXPECT_LT(Y(), 830);
  EXPECT_GT(Y(), 639);
  H().Advance(0.3);
  EXPECT_NEAR(Y(), 830, 0.5) << "gone after 0.6 s";
  H().Advance(0.6 - 2 * kFrame);
  EXPECT_EQ(core()->State(), "hiding");
  EXPECT_TRUE(S().Visible("int_taskheader"));
  H().Advance(2 * kFrame);
  EXPECT_EQ(core()->State(), "hide");
  EXPECT_FALSE(S().Visible("int_taskheader"));
  EXPECT_FALSE(S().Active("int_taskheader"));
}

// The hide's end falls due 1.2 s after Hide, that is 0.9 s into the new show. It must not switch
// off a header that is on its way up again.
TEST_F(TaskHeader, AShowDuringTheHideRisesFromBelowAndTheLateHideEndChangesNothing) {
  Show();
  H().Advance(1.2);
  Hide();
  H().Advance(0.3);
  Show();
  H().Advance(kFrame);
  EXPECT_NEAR(Y(), 830, 0.5) << "the show starts from 830 whatever the header's y";
  H().Advance(1.2);
  EXPECT_DOUBLE_EQ(Y(), 639);
  EXPECT_EQ(core()->State(), "show");
  EXPECT_TRUE(RootInput());
  // Well past any end the broken-off hide could still deliver, so a late one would show in the
  // state or in the visibility.
  H().Advance(2);
  EXPECT_EQ(core()->State(), "show");
  EXPECT_TRUE(S().Visible("int_taskheader"));
  EXPECT_TRUE(S().Active("int_taskheader"));
}

TEST_F(TaskHeader, ShowWhileShownAndHideWhileHidingChangeNothing) {
  Show();
  // A second Show at 0.9 s that started the rise over would end it only at 2.1 s. The check one
  // frame after 1.2 s would then find the header still down and without input.
  H().Advance(0.9);
  Show();
  H().Advance(0.3 + kFrame);
  EXPECT_TRUE(RootInput()) << "the first rise ends on time";
  EXPECT_DOUBLE_EQ(Y(), 639);

  Hide();
  H().Advance(0.9);
  Hide();
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(core()->State(), "hide") << "the first drop ends on time";
}

// The state "hide" does not stop a Hide; only a hide already running does. The full 1.2 s
// therefore pass through "hiding" even though nothing was on the screen.
TEST_F(TaskHeader, HideOfAHeaderNeverShownStillRunsItsDrop) {
  Hide();
  EXPECT_EQ(core()->State(), "hiding");
  H().Advance(1.2 + kFrame);
  EXPECT_EQ(core()->State(), "hide");
  EXPECT_DOUBLE_EQ(Y(), 830);
  EXPECT_FALSE(S().Visible("int_taskheader"));
}

TEST_F(TaskHeader, TabsSwapTheZOrdersOncePerChangeOfTab) {
  Show();
  H().Advance(1.2);
  EXPECT_THAT(ZCommands(), IsEmpty()) << "a show starts on the tasks tab, already selected";

  ASSERT_TRUE(H().Press(kInventoryTab));
  // In both directions the task panel's command goes out before the inventory's, and ElementsAre
  // holds the core to that order.
  EXPECT_FALSE(core()->IsTask());
  EXPECT_THAT(ZCommands(), ElementsAre("Command_TaskPanel_DecreaseZ", "Command_Inventory_IncreaseZ"));
  H().ClearMessages();
  ASSERT_TRUE(H().Press(kInventoryTab));
  EXPECT_THAT(ZCommands(), IsEmpty()) << "a second press on the same tab sends no pair";

  ASSERT_TRUE(H().Press(kTaskTab));
  EXPECT_TRUE(core()->IsTask());
  EXPECT_THAT(ZCommands(), ElementsAre("Command_TaskPanel_IncreaseZ", "Command_Inventory_DecreaseZ"));

  // Going down from the inventory tab puts the tasks tab back first.
  ASSERT_TRUE(H().Press(kInventoryTab));
  H().ClearMessages();
  Hide();
  EXPECT_TRUE(core()->IsTask());
  EXPECT_THAT(ZCommands(), ElementsAre("Command_TaskPanel_IncreaseZ", "Command_Inventory_DecreaseZ"));
  // The commands carry no data, so each payload has to be an empty object. Other messages are
  // skipped, as their payloads are not in question here.
  for (auto& m : H().Messages()) {
    if (!m.first.starts_with("Command_")) continue;
    EXPECT_EQ(m.second, plat::Value::object()) << m.first;
  }
}

TEST_F(TaskHeader, TabPressesCountOnlyWhileShown) {
  struct Case {
    const char* when;
    std::function<void()> setup;
  };
  for (const auto& c : std::vector<Case>{{"before any show", [] {}},
                                         {"hiding", [&] {
                                            Show();
                                            H().Advance(1.2);
                                            Hide();
                                          }}}) {
    c.setup();
    H().ClearMessages();
    // Calls the core directly, because a press on the tab object is refused while the header takes
    // no input and would never reach the core's own check of its state.
    f_.Run([&] { core()->MouseDown("inventory"); });
    EXPECT_TRUE(core()->IsTask()) << c.when;
    EXPECT_THAT(ZCommands(), IsEmpty()) << c.when;
    // Longer than the 1.2 s of a hide, so the drop begun by the second case is over before the
    // Show below.
    H().Advance(1.3);
  }
  Show();
  H().Advance(1.2);
  H().ClearMessages();
  f_.Run([&] { core()->MouseDown("map"); });
  EXPECT_TRUE(core()->IsTask());
  EXPECT_THAT(ZCommands(), IsEmpty()) << "an unknown tab name";
}

TEST_F(TaskHeader, TheActiveTabStaysLitAndTheOtherFadesUnderThePointer) {
  Show();
  EXPECT_EQ(skin()->ActiveTab(), "taskpanel");
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 1);
  H().Advance(1.2);

  // Sets a known cursor first, so that a change made by the hover can be told from one left over.
  f_.P().cursors().SetCurrent("CURSOR_DEFAULT");
  ASSERT_TRUE(H().Enter(kTaskTab));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 1);
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT") << "hovering the active tab changes nothing";
  ASSERT_TRUE(H().Leave(kTaskTab));
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 1);

  // A full fade in takes 0.3 s; a leave half-way fades out in its share of it.
  ASSERT_TRUE(H().Enter(kInventoryTab));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kInventoryFocus), 1);
  ASSERT_TRUE(H().Leave(kInventoryTab));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.1);
  const double a = Alpha(kInventoryFocus);
  ASSERT_GT(a, 0);
  ASSERT_LT(a, 1);
  ASSERT_TRUE(H().Enter(kInventoryTab));
  // If the leave stopped the glow at a = 0.6, say, the way back takes 0.4 x 0.3 = 0.12 s. The
  // first wait ends two frames before that and the next one a frame after it.
  H().Advance((1 - a) * 0.3 - 2 * kFrame);
  EXPECT_LT(Alpha(kInventoryFocus), 1);
  H().Advance(3 * kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kInventoryFocus), 1) << "the way back takes (1 - a) x 0.3 s";

  // Pressing the inventory tab lights it and lets the tasks tab go out.
  ASSERT_TRUE(H().Press(kInventoryTab));
  EXPECT_EQ(skin()->ActiveTab(), "inventory");
  EXPECT_DOUBLE_EQ(Alpha(kInventoryFocus), 1);
  // The pressed tab is now the active one, which does not answer the pointer, so the hand goes
  // although the pointer has not left.
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.15);
  EXPECT_GT(Alpha(kTaskFocus), 0);
  EXPECT_LT(Alpha(kTaskFocus), 1);
  H().Advance(0.15 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 0);

  // Mirror: the tasks tab, pressed while its glow fades in, is lit at once.
  ASSERT_TRUE(H().Enter(kTaskTab));
  H().Advance(0.1);
  ASSERT_TRUE(H().Press(kTaskTab));
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 1);
  // Longer than a full fade of 0.3 s, so a fade that the press failed to stop would have moved the
  // alpha by now.
  H().Advance(0.5);
  EXPECT_DOUBLE_EQ(Alpha(kTaskFocus), 1) << "no fade left running on the lit tab";
  EXPECT_DOUBLE_EQ(Alpha(kInventoryFocus), 0);
}

// With no active tab, neither is left out of the hover. The skin is called directly, since the
// header takes no input before it has been shown.
TEST_F(TaskHeader, BeforeTheFirstShowBothTabsAnswerTheHover) {
  EXPECT_EQ(skin()->ActiveTab(), "");
  for (const char* tab : {"taskpanel", "inventory"}) {
    // Put back on each round, or the hand from the first tab would let the second one pass
    // unchecked.
    f_.P().cursors().SetCurrent("CURSOR_DEFAULT");
    f_.Run([&] { skin()->MouseEnterTab(tab); });
    EXPECT_EQ(Cursor(), "CURSOR_HAND") << tab;
  }
}

TEST_F(TaskHeader, HangsWithItsSkinUnderTheInterfaceAtItsZOrder) {
  EXPECT_EQ(S().ParentName(kSkinRoot), "int_taskheader");
  EXPECT_EQ(S().ParentName("int_taskheader"), M().originhub);
  // This is the z-order given to WidgetAdd in SetUp.
  EXPECT_DOUBLE_EQ(S().Get("int_taskheader", plat::Prop::Z), 1);
}

TEST_F(HeaderWithBar, TheBarComesForwardAndTakesInputOnlyOnItsOwnTab) {
  Show();
  EXPECT_FALSE(BarInput());
  H().Advance(1.2);

  struct Step {
    const std::string& tab;
    double bar_z;
    bool bar_input;
  };
  // Each tab is pressed twice running to show that the z-order does not add up: the bar goes from
  // 2 to 3 and stays there, then back to 2 and stays.
  for (const Step& st : {Step{kInventoryTab, 3, true}, Step{kInventoryTab, 3, true}, Step{kTaskTab, 2, false},
                         Step{kTaskTab, 2, false}, Step{kInventoryTab, 3, true}}) {
    ASSERT_TRUE(H().Press(st.tab));
    EXPECT_DOUBLE_EQ(BarZ(), st.bar_z) << st.tab;
    EXPECT_EQ(BarInput(), st.bar_input) << st.tab;
  }

  // The drop puts the bar back behind at once, and gives it input at its end.
  Hide();
  EXPECT_DOUBLE_EQ(BarZ(), 2);
  EXPECT_FALSE(BarInput());
  // One frame short of the drop's end; the two frames after it reach one frame past, where the bar
  // gets its input back.
  H().Advance(1.2 - kFrame);
  EXPECT_FALSE(BarInput());
  H().Advance(2 * kFrame);
  EXPECT_TRUE(BarInput());
}

// The bar's input follows the end of the hide, not an earlier show, so it comes here as well.
TEST_F(HeaderWithBar, ADropBeforeAnyShowGivesTheBarInputAtItsEnd) {
  Hide();
  EXPECT_FALSE(BarInput());
  H().Advance(1.2 + kFrame);
  EXPECT_TRUE(BarInput());
  EXPECT_EQ(core()->State(), "hide");
}

TEST_F(HeaderWithBar, TheLockRidesOnTheBarSendsItsClickAndShowsTheBarsAutoHide) {
  EXPECT_EQ(S().ParentName("int_button_lock"), game::int_button_lock::kParent);
  EXPECT_DOUBLE_EQ(S().Get("int_button_lock", plat::Prop::Z), 0);

  f_.Run([&] { bar()->SetAutohide(false, true); });
  f_.Run([&] { bar()->Show(); });
  H().Advance(1);
  ASSERT_TRUE(H().Press("obj_int_button_lock"));
  EXPECT_EQ(H().MessagesNamed("Event_ButtonLock_Click"), std::vector<plat::Value>{plat::Value::object()});

  // What the shell's answer to the click does: the facade sets the flag,
  // and the lock shows the matching picture at once.
  for (bool autohide : {true, false, true}) {
    f_.Run([&] { M().InventoryAutoHideSet(autohide); });
    // Exactly one of the two pictures is visible at a time: number 1 with the auto-hide on, number
    // 0 with it off. The loop goes through the change both ways.
    EXPECT_EQ(S().Visible("spr_int_button_lock_1"), autohide);
    EXPECT_EQ(S().Visible("spr_int_button_lock_0"), !autohide);
  }
}

TEST_F(HeaderWithBar, PointingAtTheLockOpensTheAutoHidingBarAndLeavingLetsItClose) {
  f_.Run([&] { M().InventoryAutoHideSet(true, true); });
  H().Advance(1);
  ASSERT_FALSE(bar()->IsOpened());
  f_.Run([&] { lock()->MouseEnter(); });
  EXPECT_TRUE(bar()->IsOpened());
  H().Advance(1);
  f_.Run([&] { lock()->MouseLeave(); });
  // The bar does not close in the same call as the leave is made. The test allows 0.1 s and two
  // frames for it.
  H().Advance(0.1 + 2 * kFrame);
  EXPECT_FALSE(bar()->IsOpened());
}

}  // namespace
