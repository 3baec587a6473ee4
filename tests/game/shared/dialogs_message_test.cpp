// The dialog framework and the message dialog: opening and closing through
// the window stack, the click path, the standard buttons, the message table
// and its handlers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

#include "dialogs_fixture.h"
#include "game/shared/progress.h"
#include "game/shared/saves.h"
#include "game/shared/subroom.h"
#include "platform/desktop.h"
#include "platform/mobile.h"

namespace {

using dialogs_test::DialogFixture;
using dialogs_test::Log;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;

// Exercises the system dialogs from the opening call through button clicks to their effects on
// profiles, saves and the desktop. Dialogs adds a probe dialog and button helpers to the shared
// fixture; DeleteProfile starts from three profiles, and FailedSave makes profile writes fail on
// demand. Most tests open a dialog, click one of its standard buttons and then compare the window
// stack, where the last entry is on top. The messages share one window, wnd_dialog_common, so
// opening another message replaces the text and buttons in place. Windows need time to grow and
// shrink, which Open and Click allow for, while direct Run calls do not.
class Dialogs : public DialogFixture {
 protected:
  // A dialog of the test's own that notes what its record receives.
  void AddProbe() {
    // The record alone is not enough: the window shown is the scene object with the name
    // "wnd_dialog_" plus the dialog's name.
    S().Create("wnd_dialog_probe", plat::Kind::Object);
    D().Set("probe", {[](const std::string& p) { Log().push_back("probe.Open '" + p + "'"); },
                      [](const std::string& b, const Value& p) { Log().push_back("probe." + b + " " + p.dump()); },
                      nullptr});
  }
  std::string Button(std::string_view pos) { return "dialog_common_button_" + std::string(pos); }
  // Both conditions matter, as a visible button without input would look usable and ignore clicks.
  bool ButtonShown(std::string_view pos) { return S().Visible(Button(pos)) && S().InputOn(Button(pos)); }
};

TEST_F(Dialogs, TheShellsSceneDataLoadsWithoutFaults) {
  // Loading faults are reported in the trace, so a line naming the shell's scene file means that
  // its data did not load properly.
  for (const std::string& line : H().TraceLines())
    EXPECT_EQ(line.find("mod_common.json"), std::string::npos) << line;
  for (const char* w : {"common", "addprofile", "profile", "playchoice", "gamemode", "options", "togglescreen"})
    EXPECT_TRUE(S().Exists(std::string("wnd_dialog_") + w)) << w;
}

TEST_F(Dialogs, OpenGetsTheParameterOrEmptyText) {
  AddProbe();
  Open("probe");
  Open("probe", "add");
  // An absent parameter reaches the handler as empty text, so a dialog need not tell the two
  // apart.
  EXPECT_THAT(Log(), ElementsAre("probe.Open ''", "probe.Open 'add'"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_probe")) << "opened again in place";
}

TEST_F(Dialogs, TheWindowGrowsFromTheCentreOrTheCursorAndShrinksBackThere) {
  AddProbe();
  // Open is not used here because it lets 0.4 s pass, and the starting position has to be read
  // before the window moves.
  Run([&] { C().DialogWindowShow("probe"); });
  EXPECT_EQ(S().GetPos("wnd_dialog_probe"), (plat::Point{512, 384}));
  H().Advance(0.4);
  Run([&] { C().DialogWindowHide("probe"); });
  H().Advance(0.4);

  // The pointer must be in place before the dialog opens, since the start point is taken from it.
  Run([&] { P().input().PointerMove({100, 200}); });
  Run([&] { C().DialogWindowShow("probe", std::nullopt, true); });
  EXPECT_EQ(S().GetPos("wnd_dialog_probe"), (plat::Point{100, 200}));
  H().Advance(0.4);
  EXPECT_EQ(S().GetPos("wnd_dialog_probe"), (plat::Point{512, 384}));
  // Hiding gets no cursor flag, so the window has to shrink back to the point it was opened from.
  Run([&] { C().DialogWindowHide("probe"); });
  H().Advance(0.4);
  EXPECT_EQ(S().GetPos("wnd_dialog_probe"), (plat::Point{100, 200}));
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(Dialogs, AnUnknownDialogOrAMissingWindowStackOpensNothing) {
  Open("nosuch");  // no dialog of that name
  EXPECT_THAT(Stack(), IsEmpty());
  // Takes the window stack away, so that a dialog which does exist has nowhere to go.
  Run([&] { M().WidgetRemove(game::InterfaceWidget_Window); });
  Open("common", "quit");
  EXPECT_FALSE(S().IsAttached(S().IndexOf("wnd_dialog_common")));
}

TEST_F(Dialogs, TheCoreHookRunsBeforeTheRecordsClickHandler) {
  AddProbe();
  // The array holds the dialog, the button and the button's parameter; the record's handler
  // receives just the last two.
  Run([&] { C().Call("dialog.ButtonMouseDown", Value::array({"probe", "name", 3})); });
  EXPECT_THAT(Log(), ElementsAre(R"(core.DialogButtonMouseDown ["probe","name",3])", "probe.name 3"));
}

TEST_F(Dialogs, StandardButtonsFollowTheRole) {
  // The flags stand for left, centre and right.
  const game::DialogButtonSets sets{{"new", {false, true, false}}, {"add", {true, false, true}}};
  const std::string left = "dialog_addprofile_button_left", centre = "dialog_addprofile_button_center",
                    right = "dialog_addprofile_button_right";
  D().ButtonsSet("addprofile", sets, "new");
  EXPECT_EQ((std::array{Shown(left), Shown(centre), Shown(right)}), (std::array{false, true, false}));
  D().ButtonsSet("addprofile", sets, "add");
  EXPECT_EQ((std::array{Shown(left), Shown(centre), Shown(right)}), (std::array{true, false, true}));
  // A role missing from the sets changes nothing, so the buttons of "add" remain.
  D().ButtonsSet("addprofile", sets, "other");
  EXPECT_EQ((std::array{Shown(left), Shown(centre), Shown(right)}), (std::array{true, false, true}));
}

TEST_F(Dialogs, EachMessageShowsItsTextAndItsButtons) {
  struct Case {
    const char* message;
    // In the order of kDialogButtonPositions, which the loop below uses to pair a caption with its
    // button.
    std::array<const char*, 3> captions;  // "" hidden
  };
  const Case cases[] = {
      {"noaudio", {"", "str_common_ok", ""}},
      {"quit", {"str_common_yes", "", "str_common_no"}},
      {"delprofile", {"str_common_yes", "", "str_common_no"}},
      {"dlg_open_bonusroom", {"str_common_secretroom_now", "", "str_common_secretroom_later"}},
      {"skip_confirmation", {"str_common_yes", "", "str_common_no"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The previous message is deliberately left open, so its buttons must be cleared by this one.
    // After "noaudio" comes "quit", which has to hide the centre button again.
    Open("common", c.message);
    EXPECT_EQ(D().message.current, c.message);
    EXPECT_EQ(S().GetText("txt_dialog_common"), std::string("str_dialog_common_") + c.message);
    EXPECT_TRUE(S().Visible("txt_dialog_common"));
    for (std::size_t i = 0; i < 3; ++i) {
      const std::string_view pos = game::kDialogButtonPositions[i];
      const bool shown = *c.captions[i] != '\0';
      EXPECT_EQ(ButtonShown(pos), shown) << pos;
      // A hidden button must lose its handler too, or the action of an earlier message would stay
      // bound to it.
      EXPECT_EQ(P().input().GetHandler(Button(pos), plat::Event::Click).empty(), !shown) << pos;
      if (shown) {
        EXPECT_EQ(S().GetText("txt_dialog_common_button_" + std::string(pos)), c.captions[i]);
      }
    }
  }
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_common")) << "each message replaced the last in place";
  Run([&] { D().message.Close(); });
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(Dialogs, NoAndOkBoundToCloseOnlyHideTheMessage) {
  for (auto [message, pos] : {std::pair{"quit", "right"}, {"emptyfield", "center"}, {"playhop", "center"}}) {
    SCOPED_TRACE(message);
    // A copy, so that any change the click makes to the profile shows up in the comparison below.
    const Value before = G();
    Open("common", message);
    ASSERT_TRUE(Click(Button(pos)));
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_FALSE(P().desktop().QuitRequested());
    EXPECT_EQ(G(), before);
  }
}

// Back goes through the window stack and not through a button, so neither answer of the message
// runs.
TEST_F(Dialogs, TheBackButtonHidesAMessageWithoutItsHandler) {
  Open("common", "quit");
  Back();
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_FALSE(P().desktop().QuitRequested());
}

TEST_F(Dialogs, QuitAsksThePlatformAndLeavesTheWindowUp) {
  Open("common", "quit");
  ASSERT_TRUE(Click(Button("left")));
  // Quitting is a request noted by the platform, on a desktop by the desktop service and not the
  // mobile one. The handler does not close the window itself.
  EXPECT_TRUE(P().desktop().QuitRequested());
  EXPECT_FALSE(P().mobile().ExitRequested());
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_common"));
}

TEST_F(Dialogs, CorruptOpensTheNewProfileDialogWhenNoProfileIsLeft) {
  // Removes the one profile the fixture starts with, so the message's button has nothing to
  // select.
  P().profiles().Delete("player");
  Open("common", "corrupt");
  ASSERT_TRUE(Click(Button("center")));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_addprofile"));
  EXPECT_TRUE(Shown("dialog_addprofile_button_center"));
  EXPECT_FALSE(Shown("dialog_addprofile_button_right")) << "the first profile cannot be cancelled";
}

TEST_F(Dialogs, CorruptSelectsTheCurrentProfileAgainWithItsTest) {
  // Value 2 goes to disk and memory is then set to 0. Reading 2 at the end is possible only if the
  // profile was loaded again.
  G()["gamemode"] = 2;
  ASSERT_TRUE(P().profiles().Save());
  G()["gamemode"] = 0;
  Open("common", "corrupt");
  ASSERT_TRUE(Click(Button("center")));
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_EQ(G()["gamemode"], 2) << "loaded by the profile test";
}

TEST_F(Dialogs, NoAudioAllowsTheStartUpDialogsAndSelectsTheProfile) {
  // Starts from the blocked state; otherwise the check that dialogs are allowed would hold without
  // the button doing anything.
  C().SetShowWindowEnabled(false);
  Open("common", "noaudio");
  ASSERT_TRUE(Click(Button("center")));
  EXPECT_TRUE(C().IsShowWindowEnabled());
  EXPECT_EQ(C().profile_selected(), 1);
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(Dialogs, SkipWithACloseUpOpenReachesTheCloseUpsRecord) {
  auto* sr = P().modules().Get<game::subroom>("subroom");
  // Replaces the close-up's own Skip, so the test sees the call without solving anything.
  sr->Find("zz_box")->ops["Skip"] = [](const Value&) {
    Log().push_back("zz_box.Skip");
    return Value();
  };
  // The skip button's charge is read at the end, so its widget must be present.
  Run([&] { M().WidgetAdd(game::InterfaceWidget_BtnSkip); });
  Run([&] { C().GotoSubRoom("zz_box"); });
  H().Advance(1);
  Open("common", "skip_confirmation");
  ASSERT_TRUE(Click(Button("left")));
  EXPECT_THAT(Log(), ::testing::Contains("zz_box.Skip"));
  // The tolerance leaves room for the 0.4 s that Click lets pass after the button is pressed.
  EXPECT_NEAR(M().ButtonSkipGetTime(), 1, 0.02) << "the skip charge starts again from empty";
  EXPECT_THAT(Stack(), IsEmpty());
}

// The call is put together from two parts: "level4" leads to the module inventory4, and
// "inv_complex_burntnewspaper" without its "inv_" gives the name before ".Skip".
TEST_F(Dialogs, SkipInACompoundItemUsesTheChaptersNumber) {
  struct Inventory : plat::Module {
    explicit Inventory(plat::Platform& p) : Module(p) {
      Op("complex_burntnewspaper.Skip", [](const Value&) {
        Log().push_back("inventory4 complex_burntnewspaper.Skip");
        return Value();
      });
    }
  };
  H().Register<Inventory>("assets/levels/level4/mod_inventory4", "inventory4");
  P().LoadModule("assets/levels/level4/mod_inventory4");
  S().Create("inv_complex_burntnewspaper", plat::Kind::Object);
  // The chapter comes from the saved progress and not from the chapter running, which here is the
  // test chapter.
  game::progress::Common(P(), "std")["chapter"] = "level4";
  Run([&] {
    M().ComplexInvAdd();
    M().ComplexInvShow("inv_complex_burntnewspaper");
  });
  H().Advance(2);
  // Without an open compound item the skip would have no target, so the test stops here.
  ASSERT_EQ(M().GetCurrentComplexInv(), "inv_complex_burntnewspaper");
  Open("common", "skip_confirmation");
  ASSERT_TRUE(Click(Button("left")));
  EXPECT_THAT(Log(), ::testing::Contains("inventory4 complex_burntnewspaper.Skip"));
}

TEST_F(Dialogs, ExtrasMessagesHandTheirFilesToTheDesktop) {
  namespace fs = std::filesystem;
  const std::string saver = "levels/menu/rm_extra/screensaver/screensaver/kelvo_quorvane_qz.scr";
  const std::string wall = "levels/menu/rm_extra/wallpaper/wall_1";
  // The files must exist before the buttons are clicked; their content does not matter.
  for (const std::string& f : {saver, wall}) H().WriteAssetText(f, "x");
  Open("common", "setscr");
  ASSERT_TRUE(Click(Button("left")));
  Open("common", "setwlp");
  ASSERT_TRUE(Click(Button("left")));
  // The desktop is handed the path with "assets/" in front, while the file was written relative to
  // that folder.
  EXPECT_THAT(P().desktop().Screensavers(), ElementsAre("assets/" + saver));
  ASSERT_EQ(P().desktop().Copies().size(), 1u);
  EXPECT_EQ(P().desktop().Copies()[0].filename(), "wall_1");
  EXPECT_THAT(Stack(), IsEmpty());
}

// --- deleting a profile --------------------------------------------------------------------------

class DeleteProfile : public Dialogs {
 protected:
  // The order of adding sets the slots, counted from 1: player 1, anna 2, bert 3.
  void SetUp() override {
    Dialogs::SetUp();
    for (const char* name : {"anna", "bert"}) P().profiles().Add(name);
    // player, anna, bert
  }
  void Choose(const char* name) {
    P().profiles().Choose(name);
    Open("profile");
  }
  // Goes the player's way: pick the slot, press delete, confirm. A failed ASSERT leaves just this
  // helper and not the calling test, so later failures in the test may be a consequence.
  void Delete(int slot) {
    Run([&] { D().profile.NameDown(slot); });
    ASSERT_TRUE(Click("dialog_profile_button_right"));
    ASSERT_EQ(D().message.current, "delprofile");
    ASSERT_TRUE(Click(Button("left")));
  }
  std::vector<std::string> Names() { return P().profiles().List(); }
};

TEST_F(DeleteProfile, AnotherProfileKeepsTheCurrentOneSelectedAndSet) {
  Choose("bert");
  Delete(1);
  EXPECT_THAT(Names(), ElementsAre("anna", "bert"));
  EXPECT_EQ(P().profiles().Current(), "bert");
  // bert was third and moves up to second once slot 1 is deleted, so the selection has to follow
  // the name and not the number.
  EXPECT_EQ(D().profile.current(), 2);
  EXPECT_EQ(S().ShownText("txt_dialog_profile_names_2"), "bert") << "the list is filled again";
  // The list is one shorter, and the slot that falls free must be blanked or bert would appear
  // twice.
  EXPECT_EQ(S().ShownText("txt_dialog_profile_names_3"), "");
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile"));
}

// Deleting slot 2 removes the profile in use. The selection goes to the first of those left, not
// to the one that moved into the freed slot.
TEST_F(DeleteProfile, TheCurrentProfileSelectsTheFirstLeft) {
  Choose("anna");
  Delete(2);
  EXPECT_THAT(Names(), ElementsAre("player", "bert"));
  EXPECT_EQ(P().profiles().Current(), "player");
  EXPECT_EQ(D().profile.current(), 1);
}

TEST_F(DeleteProfile, TheLastProfileOpensTheNewProfileDialogOverTheList) {
  // Leaves player alone, so the deletion below is the last one possible.
  for (const char* name : {"anna", "bert"}) P().profiles().Delete(name);
  Choose("player");
  Delete(1);
  EXPECT_THAT(Names(), IsEmpty());
  // The new-profile dialog lies on top and the list stays open beneath it.
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile", "wnd_dialog_addprofile"));
  EXPECT_TRUE(D().addprofile.is_fromdialogprofile);
  EXPECT_TRUE(Shown("dialog_addprofile_button_center"));
}

TEST_F(DeleteProfile, AnEmptySlotDeletesNothing) {
  Choose("player");
  // With three profiles slot 5 is empty, so the delete button has no name to ask about.
  Run([&] { D().profile.NameDown(5); });
  EXPECT_TRUE(H().Click("dialog_profile_button_right"));
  H().Advance(0.4);
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile")) << "no message for nothing";
  // Even when the message is up already (its handler runs on what the slot holds).
  Open("common", "delprofile");
  ASSERT_TRUE(Click(Button("left")));
  EXPECT_THAT(Names(), ElementsAre("player", "anna", "bert"));
  EXPECT_EQ(P().profiles().Current(), "player");
}

}  // namespace

// --- failed saves -----------------------------------------------------------------------

class FailedSave : public Dialogs {
 protected:
  void SetUp() override {
    Dialogs::SetUp();
    // The disk refuses every write while `full` holds.
    P().profiles().SetBeforeRenameHook([this](const std::filesystem::path&) { return !full; });
  }
  // Takes a gate of the test chapter by a click and waits out the fades.
  void Take(std::string_view gate) {
    // A failed ASSERT ends this helper only; the test then goes on in the old room.
    ASSERT_TRUE(H().Click(gate));
    H().Advance(2);
  }
  // Asks for three things together: the message is the one open window, it is the current one, and
  // its text is what the player reads.
  bool Told() {
    return Stack() == std::vector<std::string>{"wnd_dialog_common"} && D().message.current == "savefailed" &&
           H().Text("txt_dialog_common") == kSaveFailedText;
  }
  static constexpr std::string_view kSaveFailedText =
      "Your progress could not be saved. The game goes on and tries again at the next save.";
  // Read at every write, so a test can let saving work or fail again at any point.
  bool full = true;
};

// The room changes in spite of the failure. A second failure goes to the trace alone, and a
// successful save arms the message again, so the third failure is told.
TEST_F(FailedSave, ARoomSwitchThatCannotSaveTellsOnceUntilASaveWorksAgain) {
  Take("grm_hall_attic");
  EXPECT_TRUE(Told());
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_attic") << "the game goes on";
  ASSERT_TRUE(Click("dialog_common_button_center"));
  EXPECT_THAT(Stack(), IsEmpty());

  // Failing again before any save worked: no second message.
  Take("grm_attic_hall");
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_hall");
  EXPECT_TRUE(H().TraceHas("[common] the progress could not be saved again"));

  // The next save tries again and works; a later failure is told again.
  full = false;
  Take("grm_hall_attic");
  EXPECT_THAT(Stack(), IsEmpty());
  // Loading from disk proves that the file was written; the value in memory would be "rm_attic" in
  // any case.
  ASSERT_TRUE(P().profiles().Load());
  EXPECT_EQ(game::progress::Common(P(), "std")["currentroom"], "rm_attic");
  full = true;
  Take("grm_attic_hall");
  EXPECT_TRUE(Told());
}

// Both handlers save and close windows in the same click. A message shown at once could be closed
// with them or end up below their windows, so it has to appear afterwards and on top.
TEST_F(FailedSave, TheMessageWaitsForTheWindowsThatTheSavingHandlerCloses) {
  struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> left;  // the windows under the message
  };
  const Case cases[] = {
      {"options closed",
       [this] {
         Open("options", "menu");
         ASSERT_TRUE(Click("dialog_options_button_center"));
       },
       {}},
      {"progress reset",
       [this] {
         // Names the progress that the reset message acts on, so it must be set before the button
         // is clicked.
         D().playchoice.resetprogress = "std";
         Open("playchoice");
         Open("common", "reset");
         ASSERT_TRUE(Click("dialog_common_button_left"));
       },
       {"wnd_dialog_gamemode"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets that a failure was told, or the second row would stay silent because of the first.
    P().app_state()[std::string(game::kSaveFailureToldKey)] = false;
    c.act();
    H().Advance(0.5);
    EXPECT_EQ(D().message.current, "savefailed");
    EXPECT_EQ(H().Text("txt_dialog_common"), kSaveFailedText);
    EXPECT_EQ(Stack().back(), "wnd_dialog_common");
    ASSERT_TRUE(Click("dialog_common_button_center"));
    EXPECT_EQ(Stack(), c.left) << "the handler's own windows are untouched";
    Run([&] {
      // Stack returns a copy, so hiding windows while looping over it is fine. The next row has to
      // start with no window open.
      for (const std::string& w : Stack()) P().modules().Get<game::interface>("interface")->WindowHide(w);
    });
    H().Advance(0.5);
  }
}

TEST_F(FailedSave, AnotherMessageOverTheUnansweredOneLetsItComeBack) {
  Take("grm_hall_attic");
  ASSERT_TRUE(Told());
  // Both messages use the same window, so this one pushes the unanswered one out without its
  // button having been pressed.
  Open("common", "quit");
  EXPECT_EQ(D().message.current, "quit");
  ASSERT_TRUE(Click("dialog_common_button_right"));
  H().Advance(1);
  EXPECT_TRUE(Told()) << "shown again once the other message is answered";
  ASSERT_TRUE(Click("dialog_common_button_center"));
  // Once answered, the message must stay away, even after time has passed.
  H().Advance(1);
  EXPECT_THAT(Stack(), IsEmpty());
}
