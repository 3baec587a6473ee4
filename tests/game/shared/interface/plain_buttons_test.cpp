// The five plain buttons with the game's skins in the test chapter: one
// message per click with an empty payload, the minigame buttons' slides and
// their wide-screen places, and no clicks while a button slides.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_button_info.h"
#include "game/shared/interface/int_button_reset.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/bus.h"

namespace {

// Each test drives the interface module inside the test chapter and judges it by what the scene,
// the input and the message log then hold. The fixture starts the chapter, adds the five widgets
// from one table and clears the log, so a test begins with no messages of its own. Calls that
// change the game go through `f_.Run`, and slides move only when `Advance` lets time pass, so the
// order of the two decides what a check sees. The wide-screen tests reuse this with another device
// option, and the platform test builds its own chapter for each platform.
constexpr double kFrame = 1.0 / 60;

struct Button {
  std::string_view widget;
  std::string_view name;  // "guide": int_button_guide, obj_int_button_guide
  int z;                  // as the story chapters add it
  std::string_view message;
  bool slides;
};

// A row's z is both handed to `WidgetAdd` and compared with the scene afterwards, so changing it
// here changes both sides together.
const std::vector<Button> kButtons = {
    {game::InterfaceWidget_BtnGuide, "guide", 6, "Event_ButtonGuide_Click", false},
    {game::InterfaceWidget_BtnInfo, "info", 6, "Event_ButtonInfo_Click", true},
    {game::InterfaceWidget_BtnMap, "map", 4, "Event_ButtonMap_Click", false},
    {game::InterfaceWidget_BtnMenu, "menu", 10, "Event_ButtonMenu_Click", false},
    {game::InterfaceWidget_BtnReset, "reset", 7, "Event_ButtonReset_Click", true},
};

std::string Core(const Button& b) { return "int_button_" + std::string(b.name); }
std::string ClickObject(const Button& b) { return "obj_int_button_" + std::string(b.name); }

class PlainButtons : public ::testing::Test {
 protected:
  // The options come in through the constructor because the chapter in `f_` is built from them
  // before `SetUp` runs.
  explicit PlainButtons(testchapter::Options o = {}) : f_(o) {}

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      for (const Button& b : kButtons) M().WidgetAdd(b.widget, b.z);
    });
    // Start-up and adding the widgets may send messages too; they must not count in a test's
    // totals.
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  bool TakesInput(std::string_view o) { return f_.P().input().TakesInput(o); }
  // The slide moves the `_impl` object below the core, so the position is read there and not on
  // `int_button_info`.
  double InfoX() { return S().Get("int_button_info_impl", plat::Prop::X); }
  // Both slides start in one `Run`, so a single `Advance(0.6)` ends both.
  void ShowMinigameButtons() {
    f_.Run([&] {
      M().ButtonInfoShow();
      M().ButtonResetShow();
    });
  }

  testchapter::Fixture f_;
};

TEST_F(PlainButtons, HangUnderTheInterfaceAtTheirZOrdersWithTheirSkins) {
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.name);
    EXPECT_EQ(S().ParentName(Core(b)), M().originhub);
    EXPECT_EQ(S().Get(Core(b), plat::Prop::Z), b.z);
    EXPECT_EQ(S().ParentName(Core(b) + "_impl"), Core(b));
    // The click object may sit deeper than a direct child, so only descent from the core is
    // checked.
    EXPECT_TRUE(S().IsDescendantOf(ClickObject(b), Core(b)));
  }
  // Guide, map and menu are there from the start; info and reset wait for a minigame.
  EXPECT_TRUE(TakesInput("obj_int_button_guide"));
  EXPECT_TRUE(TakesInput("obj_int_button_map"));
  EXPECT_TRUE(TakesInput("obj_int_button_menu"));
  EXPECT_FALSE(S().Visible("int_button_info"));
  EXPECT_FALSE(S().Active("int_button_reset"));
}

TEST_F(PlainButtons, EachClickSendsItsMessageOnceWithAnEmptyPayload) {
  ShowMinigameButtons();
  // The full slide; before it ends the info and reset buttons refuse the click.
  H().Advance(0.6);
  for (const Button& b : kButtons) {
    SCOPED_TRACE(b.name);
    H().ClearMessages();
    ASSERT_TRUE(H().Click(ClickObject(b)));
    std::vector<std::string> sent;
    // Names are collected for the whole "Event_" family, so a click that also set off another
    // button's event would fail here.
    for (const auto& [name, payload] : H().Messages())
      if (name.starts_with("Event_")) sent.push_back(name);
    EXPECT_EQ(sent, std::vector<std::string>{std::string(b.message)});
    const auto payloads = H().MessagesNamed(b.message);
    // Must be fatal, since the next line reads element 0.
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0], plat::Value::object());
  }
}

TEST_F(PlainButtons, AMinigameButtonTakesNoClickUntilItsSlideHasEnded) {
  ShowMinigameButtons();
  EXPECT_TRUE(S().Visible("int_button_info"));
  EXPECT_TRUE(S().Active("int_button_info"));
  EXPECT_FALSE(H().Click("obj_int_button_info"));
  H().Advance(kFrame);
  EXPECT_GT(InfoX(), 1150) << "it comes in from beyond the right edge";
  // Brings the time since the show to 0.3, half of the slide from 1180 to 956.
  H().Advance(0.3 - kFrame);
  EXPECT_LT(InfoX(), 1180);
  EXPECT_GT(InfoX(), 956);
  EXPECT_FALSE(H().Click("obj_int_button_info"));
  // Now at 0.6 less one frame: the button is nearly in place and still takes no input. The next
  // frame ends the slide.
  H().Advance(0.3 - kFrame);
  EXPECT_FALSE(TakesInput("obj_int_button_info"));
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(InfoX(), 956);
  EXPECT_TRUE(H().Click("obj_int_button_info"));
  EXPECT_TRUE(H().Click("obj_int_button_reset"));
  // Exactly one message also shows that the two refused clicks above sent nothing.
  EXPECT_TRUE(H().MessagesNamed("Event_ButtonInfo_Click").size() == 1);
}

TEST_F(PlainButtons, AHiddenMinigameButtonSlidesOutWithoutInputAndIsThenGone) {
  ShowMinigameButtons();
  H().Advance(0.6);
  f_.Run([&] { M().ButtonInfoHide(); });
  EXPECT_FALSE(H().Click("obj_int_button_info")) << "input goes at once";
  H().Advance(0.6 - kFrame);
  EXPECT_TRUE(S().Visible("int_button_info"));
  EXPECT_GT(InfoX(), 956);
  H().Advance(kFrame);
  EXPECT_DOUBLE_EQ(InfoX(), 1180);
  EXPECT_FALSE(S().Visible("int_button_info"));
  EXPECT_FALSE(S().Active("int_button_info"));
  EXPECT_TRUE(TakesInput("obj_int_button_reset")) << "each minigame button goes on its own";
}

TEST_F(PlainButtons, ASlideInterruptedByTheOtherOneStartsFromItsFullStartPosition) {
  // The reset button slides undisturbed beside the info button.
  ShowMinigameButtons();
  H().Advance(0.3);
  // Serves as the reference for 0.3 seconds of a slide in from the full start, compared again
  // after the restart below.
  const double half_way_in = InfoX();
  f_.Run([&] { M().ButtonInfoHide(); });
  H().Advance(0.3);
  // Info has now been sliding out for 0.3 seconds, while reset has had its full 0.6 and stands at
  // rest.
  const double half_way_out = InfoX();
  f_.Run([&] {
    M().ButtonInfoShow();
    M().ButtonResetHide();
  });
  // Reset has slid out from rest for 0.3 seconds. That it matches info's earlier reading shows
  // that info's hide began at 956 and not at the place where it was interrupted.
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(InfoX(), half_way_in) << "the slide in runs from beyond the edge again";
  EXPECT_DOUBLE_EQ(S().Get("int_button_reset_impl", plat::Prop::X), half_way_out)
      << "the slide out ran from the resting place";
  // The interrupted hide would have ended 0.3 seconds ago; had its ending still run, the button
  // would be inactive and without input now.
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(InfoX(), 956);
  EXPECT_TRUE(TakesInput("obj_int_button_info")) << "the end of the hide never came";
  EXPECT_TRUE(S().Active("int_button_info"));
}

class PlainButtonsWide : public PlainButtons {
 protected:
  // Static because it is called to make the base class's argument, before any part of the object
  // exists.
  static testchapter::Options Wide() {
    testchapter::Options o;
    o.device.wide_screen = true;
    return o;
  }
  PlainButtonsWide() : PlainButtons(Wide()) {}
};

TEST_F(PlainButtonsWide, TheMinigameButtonsKeepTheirDistanceFromTheRightEdge) {
  // The buttons already stand at their resting place before the first show, although hidden.
  EXPECT_DOUBLE_EQ(InfoX(), 1127) << "956 plus half of 1366 - 1024";
  EXPECT_DOUBLE_EQ(S().Get("int_button_reset_impl", plat::Prop::X), 1127);
  ShowMinigameButtons();
  H().Advance(kFrame);
  EXPECT_GT(InfoX(), 1320);
  EXPECT_LT(InfoX(), 1351);
  H().Advance(0.6 - kFrame);
  EXPECT_DOUBLE_EQ(InfoX(), 1127);
  f_.Run([&] { M().ButtonInfoHide(); });
  H().Advance(0.6);
  // The hidden place moves by the same 171 as the resting one: 1180 + 171 = 1351.
  EXPECT_DOUBLE_EQ(InfoX(), 1351);
  // The fixed buttons stay where their scene data puts them.
  EXPECT_DOUBLE_EQ(S().Get("int_button_guide_impl", plat::Prop::X), 965);
}

TEST_F(PlainButtonsWide, ATextureChangeReplacesTheMinigameButtonsForTheNewWidth) {
  ShowMinigameButtons();
  H().Advance(0.6);
  f_.P().device().wide_screen = false;
  // Changing the device flag alone is not what moves the buttons here; the message is sent so that
  // they are placed again.
  f_.Run([&] { f_.P().bus().Send(plat::msg::kTexturesChanged); });
  // No time passes after the message, so the buttons jump to 956 without a slide.
  EXPECT_DOUBLE_EQ(InfoX(), 956);
  EXPECT_DOUBLE_EQ(S().Get("int_button_reset_impl", plat::Prop::X), 956);
  f_.Run([&] { M().ButtonInfoHide(); });
  H().Advance(0.6);
  // The end of the slide out was worked out anew as well; with the old width it would be 1351.
  EXPECT_DOUBLE_EQ(InfoX(), 1180);
}

// The platform is fixed when the chapter is built, so this test does without the shared fixture
// and makes a new chapter on each round.
TEST(PlainButtonsOnEveryPlatform, TheGuideButtonSendsItsMessage) {
  for (const char* platform : {"pc", "mac", "ios", "android"}) {
    SCOPED_TRACE(platform);
    testchapter::Options o;
    o.device.platform = platform;
    testchapter::Fixture f(o);
    f.H().Start("testchapter");
    f.H().Advance(1);
    f.Run([&] { f.P().modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_BtnGuide, 6); });
    f.H().ClearMessages();
    ASSERT_TRUE(f.H().Click("obj_int_button_guide"));
    EXPECT_EQ(f.H().MessagesNamed("Event_ButtonGuide_Click").size(), 1u);
  }
}

}  // namespace
