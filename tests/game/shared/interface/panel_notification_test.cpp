// The notification panel with the game's skin in the test chapter: a
// notice slides in from the left edge, stays 4 s and slides out; notices
// that come meanwhile follow in order; a click on the notice's button takes
// it away at once and tells the shell the notice's type.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shared/interface/int_panel_notification.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"

namespace {

using game::int_panel_notification;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kFrame = 1.0 / 60;
// The root that slides: its x is -128 while out and 128 while fully in. A notice on show is
// parented to it and moves along.
constexpr std::string_view kSlider = "int_panel_notification_impl_root";
constexpr std::string_view kStorage = "int_panel_notification_storage_impl";
// Seconds for sliding in, staying and sliding out. One notice takes 0.6 + 4 + 0.6 = 5.2 s, and the
// tests compute their moments from these, so they must match the skin and the panel.
constexpr double kIn = 0.6, kShown = 4, kOut = 0.6;

class PanelNotification : public ::testing::Test {
 protected:
  // Messages from starting the chapter are cleared last, so Clicks() holds only what the test
  // itself caused.
  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().PanelNotificationAdd(); });
    ASSERT_NE(core(), nullptr);
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  int_panel_notification* core() {
    return f_.P().modules().Get<int_panel_notification>("int_panel_notification");
  }
  // The type selects the notice object and its button; data may stay empty, as the tests of order
  // and timing need no text.
  void Notify(std::string_view type, plat::Value data = plat::Value()) {
    f_.Run([&] { M().PanelNotificationShow(type, data); });
  }
  double X() { return S().Get(kSlider, plat::Prop::X); }
  // The notice of `type` is on the panel, fully in and taking clicks.
  bool OnScreen(std::string_view type) {
    // State alone is not enough: the right notice must hang on the slider, the slider must have
    // arrived at 128 and the button must take input.
    return core()->State() == "show" && S().Visible("int_panel_notification") &&
           S().ParentName(int_panel_notification::NoticeObject(type)) == kSlider && X() == 128 &&
           f_.P().input().TakesInput(Button(type));
  }
  // "coin" gives btn_int_panel_notification_coin_goto.
  static std::string Button(std::string_view type) {
    return "btn_int_panel_notification_" + std::string(type) + "_goto";
  }
  std::vector<plat::Value> Clicks() { return H().MessagesNamed(int_panel_notification::kMessage); }

  testchapter::Fixture f_;
};

TEST_F(PanelNotification, AddedThePanelWaitsHiddenWithItsNoticesInStorage) {
  EXPECT_DOUBLE_EQ(S().Get("int_panel_notification", plat::Prop::Z), 0);
  EXPECT_EQ(core()->State(), "hide");
  EXPECT_FALSE(S().Visible("int_panel_notification"));
  // Follows the parents upwards: notice, skin storage, shell storage, and then nothing.
  EXPECT_EQ(S().ParentName(kStorage), "int_panel_notification_storage");
  for (std::string_view type : {"achievement", "coin"})
    EXPECT_EQ(S().ParentName(int_panel_notification::NoticeObject(type)), kStorage);
  EXPECT_EQ(S().ParentName("int_panel_notification_storage"), "") << "out of the scene: nothing drawn";
}

TEST_F(PanelNotification, ANoticeSlidesInTakesNoClickUntilInStaysFourSecondsAndSlidesOut) {
  f_.P().strings().Set("str_test_notice", "A new achievement");
  // The text is passed as a string's id; the label must show the string set for it, not the id.
  Notify("achievement", plat::Value{{"text", "str_test_notice"}});
  EXPECT_EQ(core()->State(), "showing");
  EXPECT_EQ(H().Text("txt_int_panel_notification_achievement"), "A new achievement");
  EXPECT_DOUBLE_EQ(X(), -128);
  // One frame before the slide ends x lies strictly between its two ends, and a click on the
  // button must be refused and send no message.
  H().Advance(kIn - kFrame);
  EXPECT_GT(X(), -128);
  EXPECT_LT(X(), 128);
  EXPECT_FALSE(H().Click(Button("achievement")));
  EXPECT_THAT(Clicks(), IsEmpty());
  H().Advance(kFrame);
  EXPECT_TRUE(OnScreen("achievement"));

  // The 4 s count from the end of the slide in, so the notice is still up at 4.6 s less one frame
  // and hiding at 4.6 s.
  H().Advance(kShown - kFrame);
  EXPECT_TRUE(OnScreen("achievement"));
  H().Advance(kFrame);
  EXPECT_EQ(core()->State(), "hiding");
  EXPECT_FALSE(f_.P().input().TakesInput(Button("achievement")));
  H().Advance(kOut);
  EXPECT_EQ(core()->State(), "hide");
  EXPECT_DOUBLE_EQ(X(), -128);
  EXPECT_FALSE(S().Visible("int_panel_notification"));
  EXPECT_FALSE(S().Active("int_panel_notification"));
  // Back in storage, the notice can be shown again later.
  EXPECT_EQ(S().ParentName(int_panel_notification::NoticeObject("achievement")), kStorage);
}

// The queue keeps a type that is already on show as an entry of its own: with an achievement up,
// coin and a second achievement make Waiting() 2.
TEST_F(PanelNotification, NoticesThatComeMeanwhileFollowInOrderEachForItsFullTime) {
  Notify("achievement");
  H().Advance(0.1);
  Notify("coin");
  Notify("achievement");
  EXPECT_EQ(core()->Waiting(), 2u);
  EXPECT_EQ(core()->CurrentType(), "achievement");

  const double one = kIn + kShown + kOut;
  // 0.1 s has passed already, so this stops one frame short of 5.2 s. The next frame must both
  // finish the first notice and start the coin, with no idle "hide" state to be seen between them.
  H().Advance(one - 0.1 - kFrame);
  EXPECT_EQ(core()->CurrentType(), "achievement");
  EXPECT_EQ(core()->State(), "hiding");
  H().Advance(kFrame);
  EXPECT_EQ(core()->CurrentType(), "coin") << "right after the first has slid out";
  EXPECT_EQ(core()->State(), "showing");
  EXPECT_EQ(S().ParentName(int_panel_notification::NoticeObject("achievement")), kStorage);
  H().Advance(kIn + kShown);
  EXPECT_EQ(core()->State(), "hiding");
  H().Advance(kOut);
  EXPECT_EQ(core()->CurrentType(), "achievement");
  EXPECT_EQ(core()->Waiting(), 0u);
  H().Advance(one);
  EXPECT_EQ(core()->State(), "hide");
}

// The coin is clicked at 1.6 s, is out at 2.2 s, and the achievement is fully in at 2.8 s and due
// until 6.8 s. The coin's own 4 s would have run out at 4.6 s, so a timer left running would end
// the achievement early; the last check, one frame before 6.8 s, would catch it.
TEST_F(PanelNotification, AClickWhileShownTakesItAwayAtOnceAndSendsItsType) {
  Notify("coin");
  Notify("achievement");
  H().Advance(kIn + 1);
  EXPECT_TRUE(OnScreen("coin"));
  EXPECT_TRUE(H().Press(Button("coin")));
  EXPECT_EQ(core()->State(), "hiding");
  ASSERT_EQ(Clicks().size(), 1u);
  // Compares the whole payload, so an additional field would fail as well.
  EXPECT_EQ(Clicks()[0], (plat::Value{{"notification_type", "coin"}}));
  H().Advance(kOut + kIn);
  EXPECT_TRUE(OnScreen("achievement")) << "the next one follows";
  H().Advance(kShown - kFrame);
  EXPECT_TRUE(OnScreen("achievement")) << "with its full time: the clicked one's timer is gone";
}

// A hide counts only in the "show" state. While sliding in it is dropped, not kept for later, so
// the coin still arrives; a second one while sliding out neither restarts the slide nor touches
// the waiting achievement.
TEST_F(PanelNotification, AHideDuringTheSlidesChangesNothingAndTheNextGetsItsFullTime) {
  Notify("coin");
  f_.Run([&] { M().PanelNotificationHide(); });
  EXPECT_EQ(core()->State(), "showing");
  H().Advance(kIn);
  EXPECT_TRUE(OnScreen("coin"));

  Notify("achievement");
  H().Advance(1);
  f_.Run([&] { M().PanelNotificationHide(); });
  EXPECT_EQ(core()->State(), "hiding");
  f_.Run([&] { M().PanelNotificationHide(); });
  H().Advance(kOut + kIn);
  EXPECT_TRUE(OnScreen("achievement"));
  H().Advance(kShown - kFrame);
  EXPECT_TRUE(OnScreen("achievement")) << "the hidden notice's timer does not cut this one short";
  H().Advance(kFrame);
  EXPECT_EQ(core()->State(), "hiding");
  // Taking a notice away by command is not a click, so no message may go out.
  EXPECT_THAT(Clicks(), IsEmpty());
}

}  // namespace
