// The main menu's entry points: the menu load and the entries that the main
// menu's buttons call, each opening a system dialog or going to a room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/menu_stub/menu_stub.h"
#include "game/shared/progress.h"
#include "platform/cursors.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;
using testchapter::Log;

// These tests begin in the menu as reached from a chapter, which skips the intro; the launch has a
// test of its own with its own fixture.
class MenuEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    menu_stub::Install(f_);
    f_.H().Start("menu", "game");
    f_.H().Advance(1);
  }
  void Entry(std::string_view op, const Value& args = Value::array()) {
    // A failed assertion in the lambda leaves the lambda but not this helper, so the clock still
    // advances; the operation's name is printed to tell which entry failed.
    f_.Run([&] { ASSERT_TRUE(C().Call(op, args)) << op; });
    // A second is long enough for a dialog to finish opening or a room change to settle before the
    // caller looks.
    f_.H().Advance(1);
  }
  game::common& C() { return f_.Common(); }
  testchapter::Fixture f_;
};

TEST(MenuLoad, AtLaunchTheIntroComesFirstWithTheMenuRoomsReady) {
  testchapter::Fixture f;
  menu_stub::Install(f);
  f.H().Boot();
  f.H().Advance(1);
  // The order matters: the save comes before any room is initialised, and the menu room is
  // initialised before the intro opens, so it is ready when the intro ends.
  EXPECT_THAT(Log(), ElementsAre("menu.Start -", "save", "intro.Init", "menu.Init", "intro.PreOpen", "intro.Open"));
  game::common& c = testchapter::Shell(f.P());
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_intro");
  EXPECT_FALSE(c.IsFromGame());
  EXPECT_TRUE(c.cmn().is_inmenunow);
  EXPECT_FALSE(c.IsShowWindowEnabled());
  EXPECT_EQ(f.P().cursors().Current(), f.P().cursors().Number("CURSOR_DEFAULT"));
  // The menu records no room.
  EXPECT_FALSE(c.GetCurrentRoom().has_value());
}

// The counterpart of the launch: IsFromGame is now true and the current room is the menu itself,
// with no dialog in front of it.
TEST_F(MenuEntries, BackFromAChapterTheMenuOpensAtOnce) {
  EXPECT_EQ(game::GetCurrentRoom(f_.P()), "rm_menu");
  EXPECT_TRUE(C().IsFromGame());
  EXPECT_TRUE(C().cmn().is_inmenunow);
  EXPECT_THAT(menu_stub::Windows(f_.P()), IsEmpty());
}

TEST_F(MenuEntries, PlayOnAFreshProfileChoosesTheGameModeElseThePlayChoice) {
  Entry("MenuPlay");
  EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre("wnd_dialog_gamemode"));
  // One window serves several forms that differ in their visible buttons. The centre button
  // without the left one is how the test recognises this form.
  EXPECT_TRUE(f_.H().Visible("dialog_gamemode_button_center")) << "the newgame form";
  EXPECT_FALSE(f_.H().Visible("dialog_gamemode_button_left"));
  C().DialogWindowHide("gamemode");
  f_.H().Advance(1);

  // This flag in the shared part of the "std" progress is what makes the profile no longer fresh,
  // so the same entry leads to another dialog.
  game::progress::Common(f_.P(), "std")["gamestart"] = true;
  Entry("MenuPlay");
  EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre("wnd_dialog_playchoice"));
}

TEST_F(MenuEntries, TheDialogEntries) {
  struct Case {
    const char* entry;
    const char* window;
  };
  for (const Case c : {Case{"MenuOptions", "wnd_dialog_options"}, Case{"MenuQuit", "wnd_dialog_common"},
                       Case{"MenuProfile", "wnd_dialog_profile"}}) {
    SCOPED_TRACE(c.entry);
    Entry(c.entry);
    EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre(c.window));
    // The hide call takes the name without its prefix: "wnd_dialog_" has 11 characters, so
    // "wnd_dialog_options" becomes "options". The wait after it lets the window go before the next
    // entry is tried.
    C().DialogWindowHide(std::string(c.window).substr(11));
    f_.H().Advance(1);
  }
  Entry("MenuQuit");
  // Quit shares the common dialog with other messages, so the window's name is not enough and the
  // current message is checked as well.
  EXPECT_EQ(C().dialog.message.current, "quit");
  C().DialogWindowHide("common");
  f_.H().Advance(1);
  Entry("MenuOptions");
  EXPECT_TRUE(f_.H().Visible("dialog_options_button_center")) << "the menu form";
  EXPECT_FALSE(f_.H().Visible("dialog_options_button_right"));
}

TEST_F(MenuEntries, TheRoomEntries) {
  struct Case {
    const char* entry;
    const char* room;
  };
  // The entries run one after another without a return to the menu, so each must also work from
  // the room that the last one opened.
  for (const Case c : {Case{"MenuCredits", "rm_credits"}, Case{"MenuExtra", "rm_extra"},
                       Case{"MenuAchievements", "rm_achievements"}, Case{"MenuSneakPeak", "rm_sequel"}}) {
    SCOPED_TRACE(c.entry);
    // An argument, as the credits' callers may pass one, is ignored.
    Entry(c.entry, Value::array({"x"}));
    EXPECT_EQ(game::GetCurrentRoom(f_.P()), c.room);
    EXPECT_THAT(menu_stub::Windows(f_.P()), IsEmpty());
  }
}

}  // namespace
