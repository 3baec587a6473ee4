// The game's skins of the small buttons in the test chapter: the glows and
// cursors under the pointer (the minigame buttons' glow going out by itself),
// the map button's moving pieces and its one-time tutorial in chapter 1, and
// the inventory lock riding on the bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_button_map_impl.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

// One frame of the harness at 60 per second, used to check just before and just after an
// animation's end.
constexpr double kFrame = 1.0 / 60;

class ButtonSkins : public ::testing::Test {
 protected:
  // The platform has to be chosen before the fixture is built, so it is passed in here; the phone
  // tests derive from this class just to change it.
  explicit ButtonSkins(std::string platform = "pc") : f_(Make(platform)) {}

  // Static, since it runs in the initializer of f_, before the object's members are ready for use.
  static testchapter::Options Make(const std::string& platform) {
    testchapter::Options o;
    o.device.platform = platform;
    return o;
  }

  void SetUp() override {
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      M().WidgetAdd(game::InterfaceWidget_BtnMenu, 10);
      M().WidgetAdd(game::InterfaceWidget_BtnGuide, 6);
      M().WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
      M().WidgetAdd(game::InterfaceWidget_BtnReset, 7);
      M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      M().WidgetAdd(game::InterfaceWidget_BtnMap, 4);
      M().ButtonLockAdd();
      // The minigame buttons are shown by calls of their own after being added, or a test could
      // not point at them.
      M().ButtonInfoShow();
      M().ButtonResetShow();
    });
    // Time for the buttons to finish appearing, so a fade still under way does not mix with the
    // glows under test.
    H().Advance(0.6);
    // Messages from the set-up are dropped, so tests can count the ones their own clicks send.
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  plat::Point Pos(std::string_view o) { return S().GetPos(o); }
  // Sounds play through the gameplay core; the tests of them wait for it.
  bool CoreHasPlayAudio() {
    // Find may return null, so the module is checked before it is asked for the function.
    plat::Module* core = f_.P().modules().Find("common_impl");
    return core && core->Has("PlayAudio");
  }

  testchapter::Fixture f_;
};

TEST_F(ButtonSkins, GuideAndMenuGlowWhileThePointerIsOverThem) {
  for (const std::string name : {"guide", "menu"}) {
    SCOPED_TRACE(name);
    const std::string button = "obj_int_button_" + name;
    const std::string glow = "spr_int_button_" + name + "_focus";
    ASSERT_TRUE(H().Enter(button));
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    // Half of the 0.3 s fade, which must be neither dark nor fully lit.
    H().Advance(0.15);
    EXPECT_GT(Alpha(glow), 0);
    EXPECT_LT(Alpha(glow), 1);
    H().Advance(0.15);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);

    ASSERT_TRUE(H().Leave(button));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    H().Advance(0.3);
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);

    // From half lit the fade takes half the time.
    S().Set(glow, plat::Prop::Alpha, 0.5);
    ASSERT_TRUE(H().Enter(button));
    // The time follows the light still missing: (1 - 0.5) * 0.3 = 0.15 s. One frame earlier the
    // glow must still be short of 1.
    H().Advance(0.15 - kFrame);
    EXPECT_LT(Alpha(glow), 1);
    H().Advance(kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);
    ASSERT_TRUE(H().Leave(button));
    // Lets the glow go out so the next button starts from a plain state.
    H().Advance(0.3);
  }
}

TEST_F(ButtonSkins, AMinigameButtonsGlowGoesOut1_5sAfterThePointerEntered) {
  for (const std::string name : {"info", "reset"}) {
    SCOPED_TRACE(name);
    const std::string button = "obj_int_button_" + name;
    const std::string glow = "spr_int_button_" + name + "_focus";
    ASSERT_TRUE(H().Enter(button));
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    H().Advance(0.3);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);
    ASSERT_TRUE(H().Leave(button));
    H().Advance(0.3);
    // These two buttons are put out by a timer started on entering, so the glow and the hand
    // cursor both outlast the pointer.
    EXPECT_DOUBLE_EQ(Alpha(glow), 1) << "leaving does nothing by itself";
    EXPECT_EQ(Cursor(), "CURSOR_HAND");

    // Entering again restarts the 1.5 s.
    ASSERT_TRUE(H().Enter(button));
    // Some 0.6 s had passed since the first entry. Had the old timer kept running, the glow would
    // have gone out 0.9 s into this wait.
    H().Advance(1.5 - kFrame);
    EXPECT_DOUBLE_EQ(Alpha(glow), 1);
    EXPECT_EQ(Cursor(), "CURSOR_HAND");
    H().Advance(kFrame);
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT") << "even with the pointer still on the button";
    // The cursor changes as the 1.5 s end, and the glow then needs another 0.3 s to fade.
    H().Advance(0.3);
    EXPECT_DOUBLE_EQ(Alpha(glow), 0);
  }
}

TEST_F(ButtonSkins, TheMapPiecesMoveApartUnderThePointerAndBackWhenItLeaves) {
  using Map = game::int_button_map_impl;
  auto at = [&](bool hover) {
    // True only when every piece is at its place, so a false answer for one state means that at
    // least one piece is elsewhere, not that all have gone to the other state.
    for (const Map::Piece& p : Map::kPieces) {
      const plat::Point want = hover ? p.hover : p.rest;
      const plat::Point got = Pos(p.name);
      if (std::abs(got.x - want.x) > 1e-9 || std::abs(got.y - want.y) > 1e-9) return false;
    }
    return true;
  };
  ASSERT_TRUE(at(false));
  ASSERT_TRUE(H().Enter("obj_int_button_map"));
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.3 - kFrame);
  // One frame before the end at least one piece must still be on its way.
  EXPECT_FALSE(at(true)) << "a move from rest takes the full 0.3 s";
  H().Advance(kFrame);
  EXPECT_TRUE(at(true));

  ASSERT_TRUE(H().Leave("obj_int_button_map"));
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.1);
  // Back under the pointer before the pieces are home: only the share of
  // the way the first piece has gone.
  const plat::Point first = Pos(Map::kPieces[0].name);
  // The distance the first piece has covered on its way home, as a part of its full travel of
  // about 18.4. The trip back to the hover place should take that part of 0.3 s, so a third would
  // need 0.1 s.
  const double share = std::hypot(first.x - (-20), first.y - 31) / std::sqrt(340.0);
  // These limits make sure the pieces were turned back in mid move; near either end the test would
  // prove nothing about a shortened trip.
  ASSERT_GT(share, 0.2);
  ASSERT_LT(share, 0.9);
  ASSERT_TRUE(H().Enter("obj_int_button_map"));
  H().Advance(0.3 * share - kFrame);
  EXPECT_FALSE(at(true));
  // Two frames carry the clock from one before the expected end to one after it.
  H().Advance(2 * kFrame);
  EXPECT_TRUE(at(true)) << "every piece takes the first one's time";
}

TEST_F(ButtonSkins, TheMapTutorialComesOnceInChapterOneAfterItsTutorialStep) {
  struct Case {
    const char* what;
    const char* progress;
    const char* chapter;
    bool tutor_10_done;
    bool shown;
  };
  // The one case that shows the tutorial is followed by cases that each break one condition or
  // more: the step not done, a later chapter, the separate "ext" progress.
  const std::vector<Case> cases = {
      {"chapter 1 after tutor_10", "std", "level1", true, true},
      {"chapter 1 before tutor_10", "std", "level1", false, false},
      {"chapter 2", "std", "level2", true, false},
      {"the bonus chapter", "ext", "level4", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Value& profile = H().Profile();
    // Set first, because the lookup after the click names no progress and so depends on which one
    // is current.
    profile["currentprogress"] = c.progress;
    game::progress::Common(f_.P(), c.progress)["chapter"] = c.chapter;
    plat::Value& table = game::progress::Table(f_.P(), c.progress);
    table["tutor_10"] = game::progress::NewRecord(c.tutor_10_done ? 1 : 0);
    // The mark from an earlier case would otherwise still be there and look like a tutorial shown
    // by this one.
    table.erase("opn_maptutor");
    H().ClearMessages();
    ASSERT_TRUE(H().Click("obj_int_button_map"));
    const plat::Value* seen = game::progress::Find(f_.P(), "opn_maptutor");
    // No record at all counts as not shown, just like a record that is not done.
    EXPECT_EQ(seen && game::progress::IsDone(*seen), c.shown);
    EXPECT_EQ(H().MessagesNamed("Event_ButtonMap_Click").size(), 1u) << "the map opens in every case";
  }
  // Once marked, a later click leaves the mark as it is and still opens the map.
  ASSERT_TRUE(H().Click("obj_int_button_map"));
  // The messages were last cleared in the loop's final case, so its click and this one make two.
  EXPECT_EQ(H().MessagesNamed("Event_ButtonMap_Click").size(), 2u);
}

TEST_F(ButtonSkins, TheLockRidesOnTheBarAndShowsTheBarsAutoHide) {
  // The lock's input object hangs on the bar's sprite and so moves with it, while the widget
  // itself sits under the bar's lock holder. Changing either parent would part the lock from the
  // bar.
  EXPECT_EQ(S().ParentName("obj_int_button_lock"), "spr_int_inventory");
  EXPECT_EQ(S().ParentName("int_button_lock"), "obj_int_inventory_lock");
  auto* lock = f_.P().modules().Get<game::int_button_lock>("int_button_lock");
  ASSERT_NE(lock, nullptr);
  // The state is set directly on the widget, so just the choice of picture is tested: exactly one
  // of the two shows, number 0 for false and 1 for true.
  f_.Run([&] { lock->SetLock(false); });
  EXPECT_TRUE(S().Visible("spr_int_button_lock_0"));
  EXPECT_FALSE(S().Visible("spr_int_button_lock_1"));
  f_.Run([&] { lock->SetLock(true); });
  EXPECT_FALSE(S().Visible("spr_int_button_lock_0"));
  EXPECT_TRUE(S().Visible("spr_int_button_lock_1"));

  ASSERT_TRUE(H().Click("obj_int_button_lock"));
  EXPECT_EQ(H().MessagesNamed("Event_ButtonLock_Click").size(), 1u);
}

TEST_F(ButtonSkins, PointingAtTheLockOpensTheBarAndLightsBothGlows) {
  auto* bar = f_.P().modules().Get<game::int_inventory>("int_inventory");
  ASSERT_NE(bar, nullptr);
  // The bar must start closed, or pointing at the lock could not be told apart from a bar that was
  // open anyway.
  ASSERT_FALSE(bar->IsOpened());
  ASSERT_TRUE(H().Enter("obj_int_button_lock"));
  EXPECT_TRUE(bar->IsMouseOver());
  EXPECT_EQ(Cursor(), "CURSOR_HAND");
  H().Advance(0.3);
  // Both glows follow the pointer, whichever of the two lock pictures is on show.
  EXPECT_DOUBLE_EQ(Alpha("spr_int_button_lock_focus_0"), 1);
  EXPECT_DOUBLE_EQ(Alpha("spr_int_button_lock_focus_1"), 1);
  ASSERT_TRUE(H().Leave("obj_int_button_lock"));
  // The lock passes the leave on to the bar too, without which the bar would go on as if the
  // pointer were over it.
  EXPECT_FALSE(bar->IsMouseOver());
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha("spr_int_button_lock_focus_0"), 0);
  EXPECT_DOUBLE_EQ(Alpha("spr_int_button_lock_focus_1"), 0);
}

class ButtonSkinsOnAPhone : public ButtonSkins {
 protected:
  // Reuses the whole set-up with the platform changed, so any difference in the result comes from
  // the platform.
  ButtonSkinsOnAPhone() : ButtonSkins("android") {}
};

TEST_F(ButtonSkinsOnAPhone, TheLockStillOpensTheBarWithoutCursorOrGlow) {
  auto* bar = f_.P().modules().Get<game::int_inventory>("int_inventory");
  ASSERT_NE(bar, nullptr);
  // The cursor is compared with its earlier value, so the test does not depend on which cursor a
  // phone starts with.
  const std::string cursor = Cursor();
  ASSERT_TRUE(H().Enter("obj_int_button_lock"));
  EXPECT_TRUE(bar->IsMouseOver());
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(Alpha("spr_int_button_lock_focus_0"), 0);
  EXPECT_EQ(Cursor(), cursor);
  ASSERT_TRUE(H().Leave("obj_int_button_lock"));
  EXPECT_FALSE(bar->IsMouseOver());
}

TEST_F(ButtonSkins, ClickSoundsPlayOnTheEffectsChannelBeforeOrAfterTheMessage) {
  // Without the core's PlayAudio no click could be heard, so the test stops here with a clear
  // message.
  ASSERT_TRUE(CoreHasPlayAudio()) << "the gameplay core plays the sounds";
  struct Case {
    const char* object;
    const char* message;
    const char* sound;
    bool before;  // the sound is playing when the message goes out
  };
  const std::vector<Case> cases = {
      {"obj_int_button_info", "Event_ButtonInfo_Click", "assets/levels/common/audio/aud_task", true},
      {"obj_int_button_reset", "Event_ButtonReset_Click", "assets/levels/common/audio/aud_task", true},
      {"obj_int_button_map", "Event_ButtonMap_Click", "assets/levels/common/audio/aud_menu_clk", true},
      {"obj_int_button_menu", "Event_ButtonMenu_Click", "assets/levels/common/audio/aud_menu_clk", false},
      {"obj_int_button_guide", "Event_ButtonGuide_Click", "assets/levels/common/audio/aud_menu_clk", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    // Cases share sounds, such as aud_task for info and reset, so one still playing from the case
    // before would give a false result.
    f_.P().sound().StopAll();
    bool playing_at_message = false;
    // The handler notes at the moment of the message whether the sound had already started. That
    // separates the buttons that play first from those that send first, though both end up
    // playing.
    const auto sub = f_.P().bus().Subscribe(
        c.message, [&](const plat::Value&) { playing_at_message = f_.P().sound().IsPlaying(c.sound); });
    ASSERT_TRUE(H().Click(c.object));
    // The handler refers to variables of this round, so it is removed before they go out of scope.
    f_.P().bus().Unsubscribe(sub);
    EXPECT_EQ(playing_at_message, c.before);
    EXPECT_TRUE(f_.P().sound().IsPlaying(c.sound));
  }
  // The lock's sound tells where the click leads: unlock from auto-hide.
  f_.Run([&] { M().InventoryAutoHideSet(true, true); });
  // With auto-hide on, the click turns it off, so the unlock sound plays; the reverse below plays
  // the lock sound.
  ASSERT_TRUE(H().Click("obj_int_button_lock"));
  EXPECT_TRUE(f_.P().sound().IsPlaying("assets/levels/common/audio/aud_unlock"));
  f_.Run([&] { M().InventoryAutoHideSet(false, true); });
  ASSERT_TRUE(H().Click("obj_int_button_lock"));
  EXPECT_TRUE(f_.P().sound().IsPlaying("assets/levels/common/audio/aud_lock"));
  // The map's hover sound only for a move longer than 0.13 s.
  f_.P().sound().StopAll();
  ASSERT_TRUE(H().Enter("obj_int_button_map"));
  // From rest the pieces need the full 0.3 s, well over the limit.
  EXPECT_TRUE(f_.P().sound().IsPlaying("assets/levels/common/audio/aud_menter_map"));
  H().Advance(0.3);
  ASSERT_TRUE(H().Leave("obj_int_button_map"));
  // After 0.04 s on the way home the trip back takes about 0.04 s too, under 0.13 s, so the second
  // entry stays silent.
  H().Advance(0.04);
  // The sound of the first entry may still be playing and must not count for the second.
  f_.P().sound().StopAll();
  ASSERT_TRUE(H().Enter("obj_int_button_map"));
  EXPECT_FALSE(f_.P().sound().IsPlaying("assets/levels/common/audio/aud_menter_map"));
}

}  // namespace
