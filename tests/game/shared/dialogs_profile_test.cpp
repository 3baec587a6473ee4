// The profile dialogs: the new-profile dialog's keyboard, name rules and
// creation, and the profile list with OK, New and Delete.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "dialogs_fixture.h"
#include "game/shared/progress.h"

namespace {

using dialogs_test::DialogFixture;
using dialogs_test::Log;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;

constexpr std::string_view kField = "ted_dialog_addprofile";

// Works on the new-profile dialog at two levels: taps that go through the key handler and its
// rules, and text put straight into the field.
class NewProfile : public DialogFixture {
 protected:
  void Tap(std::string_view word) {
    // Calls the key handler by name with the character as its argument, so a test can enter
    // characters without clicking a key on the screen.
    Run([&] { C().Call("dialog.addprofile.ButtonTap", Value::array({std::string(word)})); });
  }
  void Backspace() { Run([&] { C().Call("dialog.addprofile.BackspaceTap"); }); }
  std::string Name() { return S().GetText(kField); }
  // Goes round the key handler, so its upper-case first letter and its length limit do not apply.
  // This is how names with leading spaces get in.
  void Type(std::string_view name) { Run([&] { S().SetText(kField, name); }); }
};

TEST_F(NewProfile, OpensWithTheKeyboardAndTheDefaultName) {
  Open("addprofile", "new");
  EXPECT_TRUE(Shown("wnd_dialog_addprofile_keyboard"));
  EXPECT_EQ(S().Get("wnd_dialog_addprofile_keyboard", plat::Prop::Alpha), 1);
  EXPECT_EQ(Name(), "PLAYER");
  EXPECT_TRUE(S().Visible(kField));
  // 1 means that the default name is still untouched: the first tap or backspace then acts on the
  // whole name and not on one character.
  EXPECT_EQ(D().newprofileclick, 1);
}

TEST_F(NewProfile, TheFirstTapReplacesTheDefaultNameInUpperCase) {
  Open("addprofile", "new");
  // A click on the real key object, which covers the link from key to handler as well as the
  // flash.
  ASSERT_TRUE(H().Click("wnd_dialog_addprofile_k"));
  EXPECT_EQ(Name(), "K");
  EXPECT_EQ(D().newprofileclick, 0);
  EXPECT_THAT(Log(), ::testing::Contains(R"(core.PlayAudio ["snd","assets/levels/common/audio/aud_menu_clk"])"));
  EXPECT_TRUE(P().anim().Running("wnd_dialog_addprofile_k", plat::Channel::Color)) << "the key flashes";
  // The letters after the first stay lower case: "K", "Ka", "Kay". With the default name gone,
  // three backspaces remove one letter each.
  Tap("a");
  Tap("y");
  EXPECT_EQ(Name(), "Kay");
  Backspace();
  Backspace();
  Backspace();
  Tap("e");
  EXPECT_EQ(Name(), "E") << "an emptied field starts upper case again";
}

// The first backspace removes all six letters of "PLAYER" at once. The second finds an empty field
// and must do nothing.
TEST_F(NewProfile, TheFirstBackspaceEmptiesTheDefaultNameAndAnEmptyFieldStaysEmpty) {
  Open("addprofile", "new");
  Backspace();
  EXPECT_EQ(Name(), "");
  Backspace();
  EXPECT_EQ(Name(), "");
}

TEST_F(NewProfile, TheNameHoldsTenCharactersCountedWholeInUtf8) {
  struct Case {
    const char* key;
    const char* ten;  // the name after ten taps and an eleventh
  };
  // "é" is two bytes and "語" three: ten of them are ten characters.
  const Case cases[] = {{"a", "Aaaaaaaaaa"}, {"\xC3\xA9", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Open("addprofile", "new");
    // The eleventh tap must be dropped. The "a" case also shows the capital first letter, while
    // "é" is kept as it was typed.
    for (int i = 0; i < 11; ++i) Tap(c.key);
    EXPECT_EQ(Name(), c.ten);
  }
  // "ab語" is five bytes. Removing only the last byte would leave a broken character, so all three
  // bytes of "語" have to go.
  Type("ab\xE8\xAA\x9E");
  Backspace();
  EXPECT_EQ(Name(), "ab") << "backspace removes the whole character";
  // Nine characters of three bytes are 27 bytes; one more "x" makes 28. A limit counted in bytes
  // would have refused it long before.
  Type("\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E\xE8\xAA\x9E");
  Tap("x");
  EXPECT_EQ(Name().size(), 28u) << "nine characters of 27 bytes still take a tenth";
}

TEST_F(NewProfile, TheNewRoleOffersOnlyOkAndTheAddRoleOkAndCancel) {
  Open("addprofile", "new");
  EXPECT_THAT((std::array{Shown("dialog_addprofile_button_left"), Shown("dialog_addprofile_button_center"),
                          Shown("dialog_addprofile_button_right")}),
              ElementsAre(false, true, false));
  Open("addprofile", "add");
  EXPECT_THAT((std::array{Shown("dialog_addprofile_button_left"), Shown("dialog_addprofile_button_center"),
                          Shown("dialog_addprofile_button_right")}),
              ElementsAre(true, false, true));
  // Cancel closes the dialog and adds nothing: the list still holds just the first profile.
  ASSERT_TRUE(Click("dialog_addprofile_button_right"));
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_THAT(P().profiles().List(), ElementsAre("player"));
}

TEST_F(NewProfile, RefusedNamesBringTheirMessageAndKeepTheDialogOpen) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // Names are compared after trimming and without regard to case. Three spaces count as empty, and
  // both "PLAYER" and " Player " meet the existing "player".
  const Case cases[] = {{"   ", "emptyfield"}, {"PLAYER", "existprofile"}, {" Player ", "existprofile"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Open("addprofile", "new");
    Type(c.typed);
    ASSERT_TRUE(Click("dialog_addprofile_button_center"));
    EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_addprofile", "wnd_dialog_common"));
    EXPECT_EQ(D().message.current, c.message);
    // Trimming is done for the check alone; the field keeps its spaces, and closing the message
    // leads back to the same text.
    EXPECT_EQ(Name(), c.typed) << "the name stays as typed";
    ASSERT_TRUE(Click("dialog_common_button_center"));
    EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_addprofile"));
  }
  EXPECT_THAT(P().profiles().List(), ElementsAre("player"));
}

// A folder that takes no write (read-only) is no taken name: the player
// hears what failed, once.
TEST_F(NewProfile, AListThatCannotBeWrittenIsToldAsSuch) {
  // Returning false from the hook makes the write fail just before the new file would take its
  // place.
  P().profiles().SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  Open("addprofile", "new");
  Type("Kay");
  ASSERT_TRUE(Click("dialog_addprofile_button_center"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_addprofile", "wnd_dialog_common"));
  EXPECT_EQ(D().message.current, "profilenotwritten");
  EXPECT_EQ(S().ShownText("txt_dialog_common"),
            "The profile could not be written: the game cannot save in its profile folder.");
  ASSERT_TRUE(Click("dialog_common_button_center"));
  // Two seconds give a second, delayed message the chance to appear, so the empty result means
  // something.
  H().Advance(2);
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_addprofile")) << "no failed-save message after it";
  // The name must not stay in the list in memory when it could not be stored, or another try would
  // be refused as a taken name.
  EXPECT_THAT(P().profiles().List(), ElementsAre("player"));
  EXPECT_EQ(Name(), "Kay") << "the name stays for another try";
}

TEST_F(NewProfile, AcceptedNameIsTrimmedSelectedAndSavedFresh) {
  // Set in the old profile so that the 0 after creation proves the new one did not inherit it.
  G()["gamemode"] = 2;
  Open("addprofile", "new");
  Type("  Kay ");
  Log().clear();
  ASSERT_TRUE(Click("dialog_addprofile_button_center"));
  EXPECT_THAT(P().profiles().List(), ElementsAre("player", "Kay"));
  EXPECT_EQ(P().profiles().Current(), "Kay");
  // Positions in the list count from 1, so the added profile is number 2 after "player".
  EXPECT_EQ(D().profile.current(), 2);
  EXPECT_EQ(G()["gamemode"], 0) << "fresh defaults";
  EXPECT_THAT(Log(), ::testing::Contains("save"));
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(NewProfile, CreatedFromTheListItFillsTheListAgainAndClosesOnlyItself) {
  Open("profile");
  ASSERT_TRUE(Click("dialog_profile_button_center"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile", "wnd_dialog_addprofile"));
  Type("Kay");
  // Opened from the list, the dialog has OK on the left instead of the centre. The flag that notes
  // this origin must be down again after closing.
  ASSERT_TRUE(Click("dialog_addprofile_button_left"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile"));
  EXPECT_FALSE(D().addprofile.is_fromdialogprofile);
  // The list was open before "Kay" existed, so the name in slot 2 and the mark on it show that the
  // list was filled again.
  EXPECT_EQ(S().ShownText("txt_dialog_profile_names_2"), "Kay");
  EXPECT_EQ(S().GetPos("spr_dialog_profile_names_focus"), S().GetPos("txt_dialog_profile_names_2"));
}

// --- the profile list ----------------------------------------------------------------------------

class ProfileList : public DialogFixture {
 protected:
  void AddProfiles(int count) {
    // The count includes the existing "player", hence the start at 2: a count of 9 adds p2 to p9.
    for (int i = 2; i <= count; ++i) P().profiles().Add("p" + std::to_string(i));
  }
  std::string Slot(int i) { return game::ProfileDialog::SlotName(i); }
};

// Nine profiles for eight slots. p3 stands third in the list, so the mark belongs on slot 3.
TEST_F(ProfileList, ShowsTheFirstEightNamesAndMarksTheCurrentProfile) {
  AddProfiles(9);
  P().profiles().Choose("p3");
  Open("profile");
  EXPECT_EQ(S().ShownText(Slot(1)), "player");
  EXPECT_EQ(S().ShownText(Slot(8)), "p8");
  EXPECT_EQ(D().profile.current(), 3);
  EXPECT_EQ(S().GetPos("spr_dialog_profile_names_focus"), S().GetPos(Slot(3)));
}

TEST_F(ProfileList, EmptySlotsTakeNoClicks) {
  AddProfiles(2);
  Open("profile");
  EXPECT_TRUE(S().InputOn(Slot(2)));
  EXPECT_FALSE(S().InputOn(Slot(3)));
  EXPECT_EQ(S().ShownText(Slot(3)), "");
}

TEST_F(ProfileList, NewIsGreyAndDeafOnceEightProfilesExist) {
  // Both sides of the limit: with seven profiles New still works, with eight it does not. In the
  // second round p8 is the only name not yet added.
  for (auto [count, open] : {std::pair{7, true}, {8, false}}) {
    SCOPED_TRACE(count);
    AddProfiles(count);
    Open("profile");
    // Grey is half tint, 0.5 against 1.0, and it must go together with the refused input.
    const double tint = open ? 1.0 : 0.5;
    EXPECT_EQ(S().InputOn("dialog_profile_button_center"), open);
    EXPECT_EQ(S().Get("dialog_profile_button_center", plat::Prop::R), tint);
    EXPECT_EQ(S().Get("dialog_profile_button_center", plat::Prop::G), tint);
  }
}

TEST_F(ProfileList, OkChoosesTheMarkedProfileWithItsTest) {
  AddProfiles(2);
  P().profiles().Choose("p2");
  // Mode 2 is saved in p2 before switching back to "player", so finding it at the end proves that
  // OK loaded p2 and did not merely select its name.
  G()["gamemode"] = 2;
  ASSERT_TRUE(P().profiles().Save());
  P().profiles().Choose("player");
  Open("profile");
  // Clicking a name moves the mark; the profile in use changes with the OK button.
  ASSERT_TRUE(Click(Slot(2)));
  EXPECT_EQ(S().GetPos("spr_dialog_profile_names_focus"), S().GetPos(Slot(2)));
  ASSERT_TRUE(Click("dialog_profile_button_left"));
  EXPECT_EQ(P().profiles().Current(), "p2");
  EXPECT_EQ(G()["gamemode"], 2) << "loaded";
  EXPECT_THAT(Stack(), IsEmpty());
}

TEST_F(ProfileList, OkAndDeleteOnAnEmptySlotDoNothing) {
  Open("profile");
  // Called directly because an empty slot takes no clicks. The mark is now on slot 4 with no
  // profile behind it, and OK and Delete must both leave the dialog and the list as they are.
  Run([&] { D().profile.NameDown(4); });
  ASSERT_TRUE(Click("dialog_profile_button_left"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile"));
  EXPECT_EQ(P().profiles().Current(), "player");
  ASSERT_TRUE(Click("dialog_profile_button_right"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_profile"));
  EXPECT_THAT(P().profiles().List(), ElementsAre("player"));
}

TEST_F(ProfileList, TheBackButtonHidesTheListWithoutChoosing) {
  AddProfiles(2);
  Open("profile");
  // The mark is on p2 when Back is pressed. Unlike in the game-mode dialog, Back drops it and
  // "player" stays in use.
  Run([&] { D().profile.NameDown(2); });
  Back();
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_EQ(P().profiles().Current(), "player");
}

}  // namespace
