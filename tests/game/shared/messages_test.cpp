// The shell's handlers of the interface messages and of the platform's
// notices: each message reaches its gameplay-core operation, with the
// shell's own share of the work; developer keys, screen-mode changes,
// application close, resume, run-time errors and the phone's back button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "game/menu_stub/menu_stub.h"
#include "game/shared/interface/interface.h"
#include "game/shared/interface/probe.h"
#include "game/shared/progress.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;
using plat::Value;
using testchapter::Log;

// The log lines of one module ("core", "rm_menu", ...).
std::vector<std::string> Of(std::string_view who) {
  std::vector<std::string> out;
  // The dot belongs to the prefix, so that asking for "core" does not also match a module whose
  // name merely begins with those letters.
  const std::string head = std::string(who) + ".";
  for (const std::string& l : Log())
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

// The base of all the message tests. It does not start a chapter itself, because some tests must
// put probes in place first and others start in the menu.
class Messages : public ::testing::Test {
 protected:
  // The device is a constructor argument because the platform is built with it; a derived fixture
  // can thus choose the system before anything subscribes.
  explicit Messages(plat::Device d = {}) : f_({.device = d}) { menu_stub::Install(f_); }
  void StartChapter() {
    f_.H().Start("testchapter");
    f_.H().Advance(1);
  }
  // Sends inside Run, as the tests do with other calls into the game, so the effects are there
  // when the test looks at the log.
  void Send(std::string_view name, const Value& payload = Value::object()) {
    f_.Run([&] { f_.P().bus().Send(name, payload); });
  }
  game::interface& In() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::common& C() { return f_.Common(); }
  testchapter::Fixture f_;
};

TEST_F(Messages, EveryInterfaceMessageReachesItsCoreOperation) {
  StartChapter();
  struct Case {
    std::string_view message;
    Value payload;
    std::string call;
  };
  // A payload field becomes the operation's single argument, and messages without one call it with
  // none. Flags arrive as true or false whatever type was sent: the row with skip_ready 0 expects
  // [false].
  const Case cases[] = {
      {"Event_ButtonGuide_Click", Value::object(), "core.ButtonGuide_Click"},
      {"Event_ButtonHint_Click", Value{{"hint_state", true}}, "core.ButtonHint_Click [true]"},
      {"Event_ButtonHint_Click", Value{{"hint_state", false}}, "core.ButtonHint_Click [false]"},
      {"Event_ButtonInfo_Click", Value::object(), "core.ButtonInfo_Click"},
      {"Event_ButtonReset_Click", Value::object(), "core.ButtonReset_Click"},
      {"Event_ButtonSkip_Click", Value{{"skip_ready", true}}, "core.ButtonSkip_Click [true]"},
      {"Event_ButtonSkip_Click", Value{{"skip_ready", 0}}, "core.ButtonSkip_Click [false]"},
      {"Event_ButtonLock_Click", Value::object(), "core.ButtonLock_Click"},
      {"Event_ButtonMap_Click", Value::object(), "core.ButtonMap_Click"},
      {"Event_ButtonMenu_Click", Value::object(), "core.ButtonMenu_Click"},
      {"Event_FrameSubroom_Click", Value::object(), "core.FrameSubroom_Click"},
      {"Event_Tutorial_Click", Value{{"button_id", "skip"}}, "core.Tutorial_Click [\"skip\"]"},
      {"Event_HoHint_NoObjects", Value::object(), "core.HoHint_NoObjects"},
      // Not the console's skip: no argument.
      {"Event_DialogHo_Show", Value::object(), "core.DialogHo_Show"},
      {"Event_DialogHo_Hide", Value::object(), "core.DialogHo_Hide"},
      {"Event_PanelNotification_Click", Value{{"notification_type", "coin"}},
       "core.PanelNotification_Click [\"coin\"]"},
  };
  std::set<std::string_view> covered;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.message) + " " + c.payload.dump());
    covered.insert(c.message);
    // Cleared for each row, so that the check below sees the calls of this message alone and would
    // catch a second one.
    Log().clear();
    Send(c.message, c.payload);
    EXPECT_THAT(Of("core"), ElementsAre(c.call));
  }
  // Guards the table itself. Its 16 rows name 14 different messages, as hint and skip appear
  // twice; a message added to the shell's list without a row here makes the sizes differ.
  EXPECT_EQ(covered.size(), game::common::kInterfaceMessages.size());
}

TEST_F(Messages, TheGuideOpensAtTheSavedPage) {
  probe::Clear();
  // The probe takes the guide's place and has to stand there before the widget is added, so that
  // it records the calls to Show.
  probe::Stand(f_.P(), "int_strategy_guide");
  StartChapter();
  In().WidgetAdd(game::InterfaceWidget_StrategyGuide);
  Send("Event_ButtonGuide_Click");
  // The first click found no saved page and passed -1; from here on the page comes from the
  // profile's global part.
  f_.P().profile_global()["strategy_guide_page"] = 4;
  Send("Event_ButtonGuide_Click");
  EXPECT_THAT(probe::Of("int_strategy_guide"),
              ElementsAre("int_strategy_guide.Show [-1]", "int_strategy_guide.Show [4]"));
}

TEST_F(Messages, TheLockSwitchesTheBarsAutoHide) {
  StartChapter();
  In().WidgetAdd(game::InterfaceWidget_Inventory);
  // A known start, since the lock toggles and does not set: off, then on after the first click,
  // then off after the second.
  In().InventoryAutoHideSet(false, true);
  Send("Event_ButtonLock_Click");
  EXPECT_TRUE(In().InventoryAutoHideGet());
  Send("Event_ButtonLock_Click");
  EXPECT_FALSE(In().InventoryAutoHideGet());
}

TEST_F(Messages, TheMenuButtonOpensTheInGameOptions) {
  StartChapter();
  In().WidgetAdd(game::InterfaceWidget_Window);
  Send("Event_ButtonMenu_Click");
  EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre("wnd_dialog_options"));
  EXPECT_TRUE(C().dialog.options.is_open);
}

TEST_F(Messages, TheFrameClosesTheCloseUpAndTellsTheConsole) {
  probe::Clear();
  probe::Stand(f_.P(), "cheater", game::common::kCheaterPath);
  StartChapter();
  // The console is loaded by hand, so that the shell has something to tell when the close-up
  // closes.
  f_.P().LoadModule(game::common::kCheaterPath);
  f_.Run([&] { C().GotoSubRoom("zz_box"); });
  f_.H().Advance(2);
  // Without this check the test could pass on a close-up that never opened.
  ASSERT_TRUE(C().IsInSubRoom());
  Log().clear();
  Send("Event_FrameSubroom_Click");
  f_.H().Advance(2);
  EXPECT_FALSE(C().IsInSubRoom());
  EXPECT_THAT(Log(), Contains("zz_box.Close"));
  // The last call the console gets names an empty close-up, which means that none is open now.
  EXPECT_EQ(probe::Of("cheater").back(), "cheater.StartUpdateSubroom [\"\"]");
}

// --- developer keys ----------------------------------------------------------------------

TEST(DeveloperKeys, AnFKeyWithAStartPointStartsItsChapter) {
  struct Case {
    int key;
    const char* start;  // nullptr: none
  };
  // The start point is the key code less 111: 112 is F1 and gives 1, 119 is F8 and gives 8. 111
  // and 124 lie just outside F1 to F12, 117 is an F key without a start point, and 65 is a letter.
  for (const Case c : {Case{112, "level1.Start 1"}, Case{115, "level4.Start 4"}, Case{119, "testchapter.Start 8"},
                       Case{111, nullptr}, Case{117, nullptr}, Case{124, nullptr}, Case{65, nullptr}}) {
    SCOPED_TRACE(c.key);
    plat::Device d;
    d.developer = true;
    // A fresh game for each key, because a key that works leaves the test chapter and would change
    // the conditions for the next.
    testchapter::Fixture f({.device = d});
    menu_stub::Install(f);
    for (const char* level : {"level1", "level4"})
      testchapter::Add<menu_stub::PlainChapter>(f.P().modules(),
                                                 "assets/levels/" + std::string(level) + "/mod_" + level, level);
    f.H().Start("testchapter");
    f.H().Advance(1);
    // Drops the Start line of the test chapter itself, which would otherwise satisfy or spoil the
    // checks below.
    Log().clear();
    f.P().DeveloperKey(c.key);
    // The core hears of each key, including those that start nothing.
    EXPECT_THAT(Log(), Contains("core.CheaterKeyPress [" + std::to_string(c.key) + "]"));
    if (c.start)
      EXPECT_THAT(Log(), Contains(c.start));
    else
      EXPECT_THAT(Log(), Not(Contains(::testing::HasSubstr(".Start"))));
  }
}

// --- screen mode -------------------------------------------------------------------------

class ScreenMode : public Messages {
 protected:
  void Start(bool menu) {
    if (menu)
      f_.H().Start("menu", "game");
    else
      f_.H().Start("testchapter");
    f_.H().Advance(1);
    // Recorders stand in for the panels and log each CheckScreen, so the tests can see which were
    // asked to place themselves again and in what order.
    for (const char* w : {"int_global_task", "int_achiev", "int_bonus"})
      menu_stub::LoadRecorder(f_.P(), std::string("assets/interface/") + w, w, {"CheckScreen"});
    menu_stub::LoadRecorder(f_.P(), "assets/levels/test/ho_honorary/mod_honorary", "ho_honorary", {"CreateHint"});
    // In a chapter the test adds the window stack, which the dialog for a refused change opens in.
    if (!menu) In().WidgetAdd(game::InterfaceWidget_Window);
  }
  // The re-placements and rebuilds asked for, in order.
  std::vector<std::string> Placed() {
    std::vector<std::string> out;
    for (const std::string& l : Log())
      for (const char* op : {"CheckScreen", "CreateHint", "ButtonSetPos"})
        if (l.find(op) != std::string::npos) out.push_back(l);
    return out;
  }
  // The message carries the mode after the change. With either flag set the shell treats it as a
  // change; with both false, as the tests below show, it counts as a refusal.
  static Value Changed(bool full, bool wide) { return Value{{"full_screen", full}, {"wide_screen", wide}}; }
};

TEST_F(ScreenMode, AChangeInTheMenuReplacesTheMenuAndThePanelsButNotTheGlobalTask) {
  Start(true);
  Log().clear();
  Send(plat::msg::kScreenMode, Changed(false, true));
  EXPECT_THAT(Placed(), ElementsAre("rm_menu.ButtonSetPos", "int_achiev.CheckScreen", "int_bonus.CheckScreen"));
}

TEST_F(ScreenMode, AChangeInAChapterReplacesTheGlobalTaskAndRebuildsOnlyThatScenesPairHint) {
  Start(false);
  Log().clear();
  Send(plat::msg::kScreenMode, Changed(true, false));
  EXPECT_THAT(Placed(), ElementsAre("int_global_task.CheckScreen", "int_achiev.CheckScreen", "int_bonus.CheckScreen"));

  // The same notice is sent again from inside this scene, so the extra CreateHint at the end of
  // the list can come from nothing but the current room.
  f_.Run([&] { C().GotoRoom("ho_honorary"); });
  f_.H().Advance(1);
  Log().clear();
  Send(plat::msg::kScreenMode, Changed(true, false));
  EXPECT_THAT(Placed(), ElementsAre("int_global_task.CheckScreen", "int_achiev.CheckScreen", "int_bonus.CheckScreen",
                                    "ho_honorary.CreateHint"));
}

TEST_F(ScreenMode, AChangeSetsTheOptionsLightsFromThePlatform) {
  Start(false);
  // Sending the notice does not switch the device, so its state is set by hand to agree with the
  // message.
  f_.P().device().full_screen = true;
  f_.P().device().wide_screen = false;
  Send(plat::msg::kScreenMode, Changed(true, false));
  EXPECT_EQ(f_.H().Get("spr_dialog_options_fullscreen_check_light", plat::Prop::Alpha), 1);
  EXPECT_EQ(f_.H().Get("spr_dialog_options_widescreen_check_light", plat::Prop::Alpha), 0);
}

TEST_F(ScreenMode, ARefusedChangeOpensTheScreenModeMessageAndNothingElse) {
  Start(false);
  Log().clear();
  Send(plat::msg::kScreenMode, Changed(false, false));
  EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre("wnd_dialog_togglescreen"));
  EXPECT_EQ(f_.P().scene().GetText("txt_dialog_togglescreen"), "str_dialog_fullscreen");
  EXPECT_THAT(Placed(), IsEmpty());
  // Refused while the options switch wide screen.
  C().common_dialog_togglescreen_is_changed_widescreen = true;
  Send(plat::msg::kScreenMode, Changed(false, false));
  // Still one window: the second refusal finds the dialog open and changes its text, without
  // stacking another.
  EXPECT_THAT(menu_stub::Windows(f_.P()), ElementsAre("wnd_dialog_togglescreen"));
  EXPECT_EQ(f_.P().scene().GetText("txt_dialog_togglescreen"), "str_dialog_widescreen");
  EXPECT_THAT(Placed(), IsEmpty());
}

TEST_F(ScreenMode, ARefusedChangeWhileDialogsAreBlockedCountsAsAChange) {
  // Back from a chapter the menu never lifts the block of its start-up dialogs.
  Start(true);
  // The condition the whole test rests on. With dialogs blocked the refusal cannot show its
  // message, and the shell falls through to the same re-placement as for a real change.
  ASSERT_FALSE(C().IsShowWindowEnabled());
  Log().clear();
  Send(plat::msg::kScreenMode, Changed(false, false));
  EXPECT_THAT(menu_stub::Windows(f_.P()), IsEmpty());
  EXPECT_THAT(Placed(), ElementsAre("rm_menu.ButtonSetPos", "int_achiev.CheckScreen", "int_bonus.CheckScreen"));
}

// --- application close, resume, errors --------------------------------------------------------

TEST_F(Messages, ClosingInTheMenuUnsubscribesAndKeepsNoTimers) {
  f_.H().Start("menu", "game");
  f_.H().Advance(1);
  Value& hint = game::progress::CurrentCommon(f_.P())["hinttimer"];
  // A value put in by the test, so that a timer written on closing would show as a difference. It
  // is read afresh from the progress afterwards.
  hint = 0.25;
  Log().clear();
  Send(plat::msg::kAppClosing);
  EXPECT_THAT(Of("core"), ElementsAre("core.Application_Closing"));
  EXPECT_EQ(game::progress::CurrentCommon(f_.P())["hinttimer"], 0.25);
  // No handler may be left after the close. The two messages sent next confirm it from the other
  // side, as neither reaches the core.
  for (std::string_view m : game::common::kInterfaceMessages) EXPECT_EQ(f_.P().bus().SubscriberCount(m), 0u) << m;
  Log().clear();
  Send("Event_ButtonHint_Click", Value{{"hint_state", true}});
  Send(plat::msg::kResumed);
  EXPECT_THAT(Of("core"), IsEmpty());
}

TEST_F(Messages, ResumeReachesTheCore) {
  StartChapter();
  Log().clear();
  Send(plat::msg::kResumed);
  EXPECT_THAT(Of("core"), ElementsAre("core.Application_Unpaused"));
}

TEST_F(Messages, AnErrorIsLoggedAsItsRecordWithNestedEntriesIndented) {
  StartChapter();
  f_.P().RuntimeError("boom");
  EXPECT_EQ(f_.P().trace().Lines().back(), "\ntext = 'boom'\n");
  // Entries are written in alphabetical order, not as given: "at" before "text", and "deep" before
  // "file" and "line". Each level of nesting adds one tab, so the content of "deep" stands two
  // tabs in; text is quoted, numbers and flags are not.
  Send(plat::msg::kRuntimeError, Value{{"text", "bad"}, {"at", {{"file", "rm_x"}, {"line", 3}, {"deep", {{"ok", true}}}}}});
  EXPECT_EQ(f_.P().trace().Lines().back(),
            "\nat = record\n\tdeep = record\n\t\tok = true\n\tfile = 'rm_x'\n\tline = 3\ntext = 'bad'\n");
}

TEST_F(Messages, TheHandlersOutliveALevelSwitchAndAreSubscribedOnce) {
  StartChapter();
  f_.Run([&] { C().LevelSwitch("testchapter"); });
  f_.H().Advance(1);
  // Exactly one: zero would mean the switch lost the handler, and two would make the core act
  // twice on one click, which the log check below would also catch.
  for (std::string_view m : game::common::kInterfaceMessages) EXPECT_EQ(f_.P().bus().SubscriberCount(m), 1u) << m;
  Log().clear();
  Send("Event_ButtonInfo_Click");
  EXPECT_THAT(Of("core"), ElementsAre("core.ButtonInfo_Click"));
}

class AndroidMessages : public Messages {
 protected:
  // Static because it runs before the base class is constructed, when no member of this object
  // exists yet.
  static plat::Device Android() {
    plat::Device d;
    d.platform = "android";
    return d;
  }
  AndroidMessages() : Messages(Android()) {}
};

TEST_F(AndroidMessages, TheBackButtonReachesTheCoreOnAndroidOnly) {
  StartChapter();
  Log().clear();
  f_.P().BackButton();
  EXPECT_THAT(Of("core"), ElementsAre("core.AndroidBackPressed"));
}

TEST_F(Messages, NoBackButtonHandlerOnADesktop) {
  StartChapter();
  // Asks the bus directly, since an empty log would not tell a missing handler from one that did
  // nothing.
  EXPECT_EQ(f_.P().bus().SubscriberCount(plat::msg::kBackButton), 0u);
}

}  // namespace
