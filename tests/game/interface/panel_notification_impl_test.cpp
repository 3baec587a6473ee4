// The game's notification panel skin in the test chapter: its place at the
// left screen edge on a wide screen, the notice's settings on its text, and
// the go-to buttons' glow and cursors under the pointer.
#include <gtest/gtest.h>

#include <string>

#include "game/shared/interface/int_panel_notification.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

// Boots the test chapter, adds the notification panel through the interface module and then reads
// its scene objects by name. The fixture wraps the harness, scene and module lookups; calls into
// the module go through f_.Run, and the tests advance the clock in seconds before they check an
// animation. The wide variant differs just in the device option it boots with.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kRoot = "int_panel_notification_impl";

class NotificationPanelSkin : public ::testing::Test {
 protected:
  // The screen width has to be settled here, because f_ takes its options at construction and
  // SetUp already starts the chapter on them. The default argument gives TEST_F the no-argument
  // constructor it needs.
  explicit NotificationPanelSkin(bool wide = false) : f_(Make(wide)) {}
  static testchapter::Options Make(bool wide) {
    testchapter::Options o;
    o.device.wide_screen = wide;
    return o;
  }

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().PanelNotificationAdd(); });
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }

  testchapter::Fixture f_;
};

TEST_F(NotificationPanelSkin, KeepsToTheLeftEdge) { EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::X), 0); }

class NotificationPanelSkinWide : public NotificationPanelSkin {
 protected:
  NotificationPanelSkinWide() : NotificationPanelSkin(true) {}
};

TEST_F(NotificationPanelSkinWide, KeepsToTheLeftEdge) {
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::X), -171);
  // Moved off its place first, so that the -171 checked below has to come from the handling of the
  // message.
  S().Set(kRoot, plat::Prop::X, 0);
  f_.Run([&] { f_.P().bus().Send(plat::msg::kTexturesChanged); });
  EXPECT_DOUBLE_EQ(S().Get(kRoot, plat::Prop::X), -171) << "placed again for a new screen";
}

TEST_F(NotificationPanelSkin, TheNoticesSettingsGoOnItsText) {
  f_.P().strings().Set("str_test_coins", "%1 coins");
  f_.Run([&] {
    M().PanelNotificationShow("coin", plat::Value{{"text", "str_test_coins"}, {"text_params", {12}}, {"font_size", 24}});
  });
  EXPECT_EQ(H().Text("txt_int_panel_notification_coin"), "12 coins");
  EXPECT_DOUBLE_EQ(S().Get("txt_int_panel_notification_coin", plat::Prop::FontSize), 24);
  EXPECT_EQ(H().Text("txt_int_panel_notification_achievement"), "") << "the other kind is left alone";
}

TEST_F(NotificationPanelSkin, TheGoToButtonGlowsUnderThePointer) {
  for (std::string_view kind : {"achievement", "coin"}) {
    SCOPED_TRACE(std::string(kind));
    const std::string button = "btn_int_panel_notification_" + std::string(kind) + "_goto";
    const std::string glow = "spr_int_panel_notification_" + std::string(kind) + "_goto_focus";
    f_.Run([&] { M().PanelNotificationShow(kind); });
    H().Advance(0.6);
    EXPECT_TRUE(H().Enter(button));
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    H().Advance(0.15);
    // Taken partway through the glow's fade-in and kept, because the fade-out is timed from it: at
    // 0.5 it gets 0.15 s plus one frame, where a full fade would need 0.3 s.
    const double half = Alpha(glow);
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 1);
    EXPECT_TRUE(H().Leave(button));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    // Back from where it stood: a shorter fade than a full one.
    H().Advance(0.3 * half + kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);
    EXPECT_TRUE(H().Press(button));
    H().Advance(0.6);
  }
}

}  // namespace
