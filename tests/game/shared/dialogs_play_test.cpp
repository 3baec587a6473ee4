// The play-choice and game-mode dialogs: the slots by progress, playing,
// the reset of a progress type, and choosing, storing and applying a mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialogs_fixture.h"
#include "game/shared/progress.h"

namespace {

using dialogs_test::DialogFixture;
using dialogs_test::Log;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using plat::Value;

// Slots are addressed by progress type, "std" or "ext", and the helpers build the object names
// from it. The game-mode fixture below builds on this one.
class PlayChoice : public DialogFixture {
 protected:
  // What the menu would have: the menu flag up.
  void SetUp() override {
    DialogFixture::SetUp();
    C().cmn().is_inmenunow = true;
  }
  std::string PlayCaption(const char* t) { return S().GetText(std::string("txt_dialog_playchoice_") + t + "_button_play"); }
  std::string Picture(const char* t) { return S().GetResource(std::string("spr_dialog_playchoice_") + t + "_miniback"); }
  // Asks whether the button accepts input, not whether it is drawn.
  bool ResetTakesClicks(const char* t) { return S().InputOn(std::string("spr_dialog_playchoice_") + t + "_button_reset"); }
  // The profile as the store has it (the level switch saved it).
  Value Stored() {
    // Load replaces the state in memory with the stored one, so call this after the action under
    // test: unsaved changes are lost.
    EXPECT_TRUE(P().profiles().Load());
    return G();
  }
};

// One slot alone stands at x = 0. Once "std" is won, it moves to -226 to make room for "ext", and
// the two pictures behind them swap.
TEST_F(PlayChoice, BeforeTheStoryIsWonOnlyTheMainStorySlotShows) {
  Open("playchoice");
  EXPECT_EQ(S().Get("obj_dialog_playchoice_std", plat::Prop::X), 0);
  EXPECT_FALSE(S().Visible("obj_dialog_playchoice_ext"));
  // Hiding alone is not enough; the hidden slot must refuse clicks too.
  EXPECT_FALSE(S().InputOn("obj_dialog_playchoice_ext"));
  EXPECT_TRUE(S().Visible("spr_dialog_playchoice_std"));
  EXPECT_FALSE(S().Visible("spr_dialog_playchoice_ext"));

  Cmn("std")["gamewin"] = true;
  Open("playchoice");
  EXPECT_EQ(S().Get("obj_dialog_playchoice_std", plat::Prop::X), -226);
  EXPECT_TRUE(Shown("obj_dialog_playchoice_ext"));
  EXPECT_FALSE(S().Visible("spr_dialog_playchoice_std"));
  EXPECT_TRUE(S().Visible("spr_dialog_playchoice_ext"));
}

TEST_F(PlayChoice, AStartedTypeContinuesWithThePictureOfItsRoom) {
  // The win is needed for the "ext" slot to show, so that a started and an unstarted type can be
  // compared side by side.
  Cmn("std")["gamewin"] = true;
  Cmn("std")["gamestart"] = true;
  Cmn("std")["chapter"] = "level2";
  Cmn("std")["currentroom"] = "rm_attic";
  Open("playchoice");
  EXPECT_EQ(PlayCaption("std"), "str_dialog_playchoice_continue");
  // The path is put together from the saved chapter and room, here level2 and rm_attic. The
  // unstarted "ext" has its fixed picture instead.
  EXPECT_EQ(Picture("std"), "assets/levels/level2/rm_attic/miniback");
  EXPECT_TRUE(ResetTakesClicks("std"));
  EXPECT_EQ(PlayCaption("ext"), "str_dialog_playchoice_play");
  EXPECT_EQ(Picture("ext"), "assets/levels/common/playchoice_ext_miniback");
  EXPECT_FALSE(ResetTakesClicks("ext"));
  EXPECT_FALSE(H().Click("spr_dialog_playchoice_ext_button_reset"));
}

TEST_F(PlayChoice, PlayStartsTheTypesChapterWithItsProgressMarkedStarted) {
  Cmn("std")["gamestart"] = true;
  Open("playchoice");
  ASSERT_TRUE(H().Click("txt_dialog_playchoice_std_button_play"));
  EXPECT_THAT(Log(), Contains("level1.Start -"));
  // The profile is read back from the store, so the type in use and the started flag must have
  // been saved by the time the chapter starts.
  const Value stored = Stored();
  EXPECT_EQ(stored["currentprogress"], "std");
  EXPECT_EQ(stored["progress"]["std"]["common"]["gamestart"], true);
}

TEST_F(PlayChoice, ASavedChapterOfAnotherTypeStartsTheTypesFirstChapter) {
  struct Case {
    const char* type;
    const char* saved;
    const char* started;
  };
  // Neither another type's chapter (level4 for "std", level1 for "ext") nor a name that is no
  // chapter (rm_hall) may be started. The fallback is level1 for "std" and level4 for "ext".
  const Case cases[] = {{"std", "level4", "level1.Start -"},
                        {"std", "rm_hall", "level1.Start -"},
                        {"ext", "level1", "level4.Start -"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.saved);
    // Without this, the start logged by an earlier case would satisfy or spoil the checks of the
    // next one.
    Log().clear();
    Cmn("std")["gamewin"] = true;
    Cmn(c.type)["chapter"] = c.saved;
    Run([&] { D().playchoice.Play(c.type); });
    EXPECT_THAT(Log(), Contains(c.started));
    EXPECT_THAT(Log(), Not(Contains(std::string(c.saved) + ".Start -")));
  }
}

TEST_F(PlayChoice, ResetKeepsTheWinSavesAndAsksForTheGameMode) {
  Cmn("std")["gamestart"] = true;
  Cmn("std")["gamewin"] = true;
  Cmn("std")["chapter"] = "level3";
  // A record beside "common", put there to show that the reset clears the type's other progress as
  // well.
  G()["progress"]["std"]["get_key"] = game::progress::NewRecord(1);
  Open("playchoice");
  ASSERT_TRUE(Click("spr_dialog_playchoice_std_button_reset"));
  // The type is remembered while the question is open, as the common message's buttons do not say
  // which slot was meant.
  EXPECT_EQ(D().playchoice.resetprogress, "std");
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_playchoice", "wnd_dialog_common"));
  EXPECT_EQ(D().message.current, "reset");
  Log().clear();
  ASSERT_TRUE(Click("dialog_common_button_left"));
  // The whole object is compared, so a leftover field would fail. The win stays, the chapter goes
  // from level3 back to level1, and the start flag and hint timer are cleared.
  EXPECT_EQ(Cmn("std"), (Value{{"gamestart", false}, {"gamewin", true}, {"chapter", "level1"}, {"hinttimer", 0}}));
  EXPECT_FALSE(G()["progress"]["std"].contains("get_key"));
  EXPECT_THAT(Log(), Contains("save"));
  // Yes closes both the question and the play choice; the mode dialog stands alone on the stack.
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_gamemode"));
  EXPECT_TRUE(Shown("dialog_gamemode_button_center")) << "the new-game form";
  EXPECT_FALSE(Shown("dialog_gamemode_button_left"));
}

TEST_F(PlayChoice, NoToTheResetChangesNothing) {
  Cmn("std")["gamestart"] = true;
  // A copy of the whole profile state, so a change anywhere in it is noticed and not just one in
  // the "std" progress.
  const Value before = G();
  Open("playchoice");
  ASSERT_TRUE(Click("spr_dialog_playchoice_std_button_reset"));
  ASSERT_TRUE(Click("dialog_common_button_right"));
  EXPECT_EQ(G(), before);
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_playchoice"));
}

// --- game mode -----------------------------------------------------------------------------------

class GameMode : public PlayChoice {
 protected:
  double Light(const char* mode) { return S().Get(game::GameModeDialog::LightName(mode), plat::Prop::Alpha); }
  // The order is that of the stored mode numbers: 0 casual, 1 advanced, 2 hardcore, 3 custom.
  std::vector<double> Lights() { return {Light("casual"), Light("advanced"), Light("hardcore"), Light("custom")}; }
  // A failed ASSERT here leaves only this helper; the test itself runs on, so a missed click can
  // show up again in the checks after it.
  void Mark(const char* mode) { ASSERT_TRUE(H().Click(std::string("dialog_gamemode_") + mode + "_check")); }
  std::vector<Value> ModeMessages() { return H().MessagesNamed(plat::msg::kGameModeChanged); }
};

// Marking moves the light and nothing else. The profile keeps mode 1 until the dialog is closed in
// a way that applies the mark.
TEST_F(GameMode, OpensWithTheCurrentModeMarkedAndMarksOneModeAtATime) {
  G()["gamemode"] = 1;
  Open("gamemode", "newgame");
  EXPECT_THAT(Lights(), ElementsAre(0, 1, 0, 0));
  Mark("hardcore");
  EXPECT_THAT(Lights(), ElementsAre(0, 0, 1, 0));
  EXPECT_EQ(G()["gamemode"], 1) << "nothing applied yet";
}

TEST_F(GameMode, StartStoresTheModeAndStartsTheTypeInUse) {
  G()["gamemode"] = 1;
  Open("gamemode", "newgame");
  Mark("casual");
  // Drops earlier mode messages, so exactly one message, with mode 0, must come from the start
  // button.
  H().ClearMessages();
  ASSERT_TRUE(H().Click("dialog_gamemode_button_center"));
  EXPECT_THAT(ModeMessages(), ElementsAre(Value{{"mode", 0}}));
  EXPECT_THAT(Log(), Contains("level1.Start -"));
  const Value stored = Stored();
  EXPECT_EQ(stored["gamemode"], 0);
  EXPECT_EQ(stored["progress"]["std"]["common"]["gamestart"], true);
}

TEST_F(GameMode, StartWithADamagedChapterStartsTheFirstChapter) {
  // level4 belongs to "ext", so for "std" it counts as damaged. Starting from this dialog needs
  // the same fallback to level1 as the play choice.
  Cmn("std")["chapter"] = "level4";
  Open("gamemode", "newgame");
  ASSERT_TRUE(H().Click("dialog_gamemode_button_center"));
  EXPECT_THAT(Log(), Contains("level1.Start -"));
  EXPECT_THAT(Log(), Not(Contains("level4.Start -")));
}

TEST_F(GameMode, CancelFromTheOptionsKeepsTheModeAndOkAppliesItToTheOptionsCaption) {
  G()["gamemode"] = 1;
  Open("options", "menu");
  ASSERT_EQ(S().GetText(game::OptionsDialog::kModeCaption), "str_dialog_advanced");
  // Opened over the options, the dialog shows the left and right buttons and hides the centre
  // start button, which belongs to the new-game role.
  ASSERT_TRUE(Click("dialog_options_button_gamemode"));
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_options", "wnd_dialog_gamemode"));
  EXPECT_TRUE(Shown("dialog_gamemode_button_left"));
  EXPECT_FALSE(Shown("dialog_gamemode_button_center"));
  Mark("hardcore");
  H().ClearMessages();
  // The right button drops the mark: mode 1 stays, no message goes out and the options are on top
  // again.
  ASSERT_TRUE(Click("dialog_gamemode_button_right"));
  EXPECT_EQ(G()["gamemode"], 1);
  EXPECT_THAT(ModeMessages(), IsEmpty());
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_options"));

  ASSERT_TRUE(Click("dialog_options_button_gamemode"));
  // The same mark as in the cancelled round, so the button alone makes the difference: mode 2, one
  // message and a new caption in the options.
  Mark("hardcore");
  ASSERT_TRUE(Click("dialog_gamemode_button_left"));
  EXPECT_EQ(G()["gamemode"], 2);
  EXPECT_THAT(ModeMessages(), ElementsAre(Value{{"mode", 2}}));
  EXPECT_EQ(S().GetText(game::OptionsDialog::kModeCaption), "str_dialog_hardcore");
  EXPECT_THAT(Stack(), ElementsAre("wnd_dialog_options"));
}

// Back is no cancel here: custom is stored as mode 3. It is not a start either, so no chapter
// begins and the menu flag stays up.
TEST_F(GameMode, TheBackButtonAppliesTheMarkedModeAndStartsNothing) {
  G()["gamemode"] = 1;
  Open("gamemode", "newgame");
  Mark("custom");
  Back();
  EXPECT_EQ(G()["gamemode"], 3);
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_THAT(Log(), Not(Contains("level1.Start -")));
  EXPECT_TRUE(C().cmn().is_inmenunow);
}

}  // namespace
