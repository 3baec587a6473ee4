// The minigame protocol played in the three places a minigame can be: the
// skip charge kept per minigame in `skiptimer`, the swap of the hint button
// for the minigame buttons, reset, skip after "skip_confirmation" and its
// refusals by game mode, the info texts and the no-skip win counted once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/int_window.h"
#include "mgchapter.h"
#include "platform/mobile.h"
#include "platform/sound.h"

namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using plat::Value;

class Minigame : public mgchapter::Fixture {
 public:
  // Mode 0 is set before a test enters a minigame, because the charge checks measure against
  // kCasualCharge. SkipByMode overwrites it with the mode of its case.
  void SetUp() override {
    mgchapter::Fixture::SetUp();
    G()["gamemode"] = 0;
  }

  // A missing int_window module also gives an empty list, so an empty stack alone does not prove
  // that a dialog was closed. The tests that answer the question therefore assert
  // ConfirmationOpen() first.
  std::vector<std::string> Stack() {
    auto* w = P().modules().Get<game::int_window>("int_window");
    return w ? w->Stack() : std::vector<std::string>{};
  }
  bool SkipCharging() { return P().modules().Get<game::int_button_skip>("int_button_skip")->IsCharging(); }
  // A click on one of the minigame buttons, then the dialog's fade.
  void PressButton(std::string_view object) {
    // A failed ASSERT leaves only this helper, not the test that called it; the test runs on and
    // may report follow-up failures.
    ASSERT_TRUE(H().Press(object)) << object;
    H().Advance(0.4);
  }
  // The whole stack is compared, so a second window above or below the dialog makes this false.
  // The message is checked too, since the window's name does not say which question it asks.
  bool ConfirmationOpen() {
    return Stack() == std::vector<std::string>{"wnd_dialog_common"} &&
           Shell().dialog.message.current == "skip_confirmation";
  }
  // The plain dialog's text while it stands on screen, "" when it is not up.
  std::string PlainDialog() {
    if (!Shown("int_dialog")) return "";
    // EXPECT and not ASSERT: the ASSERT macros return without a value and do not compile in a
    // function that returns a string. A wrong position is reported and the text still comes back.
    EXPECT_EQ(S().GetPos("int_dialog"), (plat::Point{512, 384}));
    return S().GetText("txt_int_dialog");
  }
  // The skip charge restarted from `fraction` on entering, at most the
  // entry's wait ago.
  void ExpectChargeFrom(double fraction) {
    // With fraction 0.5 the time left must lie between half of kCasualCharge less kEntryWait and
    // half of kCasualCharge. The lower bound allows for the time that already ran during the
    // entry, the 1e-6 for rounding in the product.
    EXPECT_LE(SkipLeft(), fraction * kCasualCharge + 1e-6);
    EXPECT_GE(SkipLeft(), fraction * kCasualCharge - kEntryWait);
  }
  // Compares only the beginning of each log line, so whatever follows the given path, such as an
  // extension or play settings, does not matter. The two entry sounds stay distinct: a line for
  // "aud_opn_mmg" does not begin with "aud_opn_mg".
  bool Played(const std::string& path) {
    const std::string line = "[sound] play " + path + " on snd";
    const auto& log = P().sound().Log();
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.rfind(line, 0) == 0; });
  }
  // Counts whole lines that are equal, unlike Played(), and over everything logged since the log
  // was last cleared.
  long Count(std::string_view line) { return std::count(mgchapter::Log().begin(), mgchapter::Log().end(), line); }
};

// --- the three places ------------------------------------------------------------------------

struct Place {
  // One row of the InEachPlace suite. The functions take the fixture as an argument because the
  // rows are constants at namespace scope, built before any fixture exists.
  const char* name;
  std::string tag;  // the minigame's short name, as its module notes it
  std::string sound;
  std::function<void(Minigame&)> enter, leave;
  std::function<void(Minigame&)> play;  // one move away from the start state
  // True right after a first entry and false after `play`; the reset test relies on this
  // difference.
  std::function<bool(Minigame&)> at_start;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct as raw bytes.
void PrintTo(const Place& p, std::ostream* os) { *os << p.name; }

// The start state is the whole lever array {0, 1, 0}, so a reset that puts back only some of the
// levers does not count as one.
const Place kRoom{
    "Room",
    "pursuit",
    "aud_opn_mg",
    [](Minigame& t) { t.GoTo("mg_pursuit"); },
    [](Minigame& t) { t.GoTo("rm_study"); },
    [](Minigame& t) { ASSERT_TRUE(t.H().Click("obj_pursuit_lever_1")); },
    [](Minigame& t) { return t.Rec("win_pursuit")["state"] == Value::array({0, 1, 0}); }};

const Place kCloseUp{
    "CloseUp",
    "cardbox",
    "aud_opn_mmg",
    [](Minigame& t) { t.OpenCloseUp("zz_cardbox"); },
    // The frame's close, as the shell receives it.
    [](Minigame& t) {
      t.Run([&] { t.P().bus().Send("Event_FrameSubroom_Click", Value::object()); });
      // Closing takes time on screen, so the second passes before the close-up is checked to be
      // gone.
      t.H().Advance(1);
      ASSERT_EQ(t.Shell().GetCurrentSubRoom(), "");
    },
    [](Minigame& t) { ASSERT_TRUE(t.H().Click("obj_cardbox_card")); },
    [](Minigame& t) { return t.Rec("win_cardbox")["stage"] == 1; }};

// This minigame belongs to an item and not to a room or close-up, so leaving it means hiding the
// item; GetCurrentComplexInv() tells whether one is still open.
const Place kCompoundItem{
    "CompoundItem",
    "scoopnet",
    "aud_opn_mmg",
    [](Minigame& t) { t.StartScoopnet(); },
    [](Minigame& t) {
      t.Run([&] { t.C().HideComplexItem(); });
      t.H().Advance(0.6);
      ASSERT_EQ(t.M().GetCurrentComplexInv(), "");
    },
    [](Minigame& t) { ASSERT_TRUE(t.H().Click("obj_complex_scoopnet_knot")); },
    [](Minigame& t) { return t.Rec("win_scoopnet")["stage"] == 1; }};

class InEachPlace : public Minigame, public ::testing::WithParamInterface<Place> {
 protected:
  // The record's key in the progress table: the tag "cardbox" gives "win_cardbox".
  std::string Prg() { return "win_" + GetParam().tag; }
};

TEST_P(InEachPlace, EntryStartsTheRecordAndExitKeepsTheChargeForTheNextEntry) {
  const Place& place = GetParam();
  // The hint button has to be there beforehand, or HintButtonBack() after leaving would say
  // nothing about the swap.
  ASSERT_TRUE(Shown("int_button_hint"));
  place.enter(*this);
  EXPECT_THAT(mgchapter::Log(), Contains(place.tag + " entered first"));
  EXPECT_EQ(Rec(Prg())["start"], 1);
  EXPECT_EQ(Rec(Prg())["skiptimer"], 1);
  EXPECT_TRUE(MinigameButtonsShown());
  ExpectChargeFrom(1);
  EXPECT_TRUE(Played("assets/levels/common/audio/" + place.sound));
  EXPECT_THAT(P().mobile().AnalyticsEvents(), Contains(plat::AnalyticsEvent{5, "mg_" + place.tag}));

  H().Advance(6);
  // Read before leaving, as the record is expected to hold this time as a fraction of the full
  // charge: 1 is untouched, 0 is ready. The tolerance of 0.05 takes in what still runs off while
  // the place closes.
  const double left = SkipLeft();
  place.leave(*this);
  EXPECT_NEAR(plat::Num(Rec(Prg())["skiptimer"]), left / kCasualCharge, 0.05);
  EXPECT_TRUE(HintButtonBack());

  // The log is emptied so that the lines found below can only come from the second entry.
  mgchapter::Log().clear();
  // Differs on purpose from the fraction just saved, so the charge can only be right if the entry
  // reads the record and not a value kept in memory.
  Rec(Prg())["skiptimer"] = 0.5;  // as a saved profile would bring it
  place.enter(*this);
  EXPECT_THAT(mgchapter::Log(), Contains(place.tag + " entered again"));
  EXPECT_EQ(Rec(Prg())["skiptimer"], 0.5) << "an entry keeps the saved charge";
  ExpectChargeFrom(0.5);
  EXPECT_TRUE(MinigameButtonsShown());
}

TEST_P(InEachPlace, ResetReachesThePlacesOwnReset) {
  GetParam().enter(*this);
  GetParam().play(*this);
  // Makes sure the move changed something; otherwise the last check would pass without any reset.
  ASSERT_FALSE(GetParam().at_start(*this));
  PressButton("obj_int_button_reset");
  EXPECT_THAT(mgchapter::Log(), Contains(GetParam().tag + " Reset"));
  EXPECT_TRUE(GetParam().at_start(*this));
}

TEST_P(InEachPlace, AChargedSkipAsksFirstAndYesWinsThroughTheSkip) {
  GetParam().enter(*this);
  // The extra second puts the charge clearly past its end, so the button asks the question and
  // does not answer "skip_not_ready".
  H().Advance(kCasualCharge + 1);
  ASSERT_FALSE(SkipCharging());
  PressButton("obj_int_button_skip_button");
  ASSERT_TRUE(ConfirmationOpen());
  EXPECT_THAT(mgchapter::Log(), Not(Contains(GetParam().tag + " Skip"))) << "nothing before the answer";

  ASSERT_TRUE(H().Click("dialog_common_button_left"));
  H().Advance(1.5);
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_THAT(mgchapter::Log(), Contains(GetParam().tag + " Skip"));
  EXPECT_THAT(mgchapter::Log(), Contains(Prg() + " won"));
  EXPECT_EQ(Rec(Prg())["done"], 1);
  // The win sets "done" as any win does; "skip" is what marks it as skipped.
  EXPECT_EQ(Rec(Prg())["skip"], 1);
  EXPECT_FALSE(G()["noskipgames"].contains(Prg())) << "a skipped win is no win without the skip";
  EXPECT_THAT(mgchapter::Log(), Not(Contains("CheckAchiev mg")));
  EXPECT_TRUE(HintButtonBack());
  EXPECT_TRUE(SkipCharging()) << "the charge starts again";
}

// Three tests in three places make nine runs. The names become part of the test names, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Minigame, InEachPlace, ::testing::Values(kRoom, kCloseUp, kCompoundItem),
                         [](const ::testing::TestParamInfo<Place>& info) { return std::string(info.param.name); });

// --- the skip charge --------------------------------------------------------------------------

TEST_F(Minigame, EachMinigameKeepsItsOwnCharge) {
  GoTo("mg_pursuit");
  H().Advance(12);
  GoTo("rm_study");
  const double pursuit = plat::Num(Rec("win_pursuit")["skiptimer"]);
  // Twelve seconds and the entry's wait use up a little under half of the charge, which leaves
  // about 0.55 of it.
  EXPECT_NEAR(pursuit, 0.55, 0.05);

  OpenCloseUp("zz_cardbox");
  ExpectChargeFrom(1);  // the close-up's first entry: a charge of its own
  H().Advance(20);
  // Closed through the shell here and through the frame's event in kCloseUp; the charge has to be
  // saved either way.
  Run([&] { Shell().CloseSubRoom(); });
  H().Advance(1);
  EXPECT_NEAR(plat::Num(Rec("win_cardbox")["skiptimer"]), 0.3, 0.05);
  // Compared exactly: the twenty seconds spent in the close-up must not touch the room's saved
  // charge.
  EXPECT_EQ(plat::Num(Rec("win_pursuit")["skiptimer"]), pursuit);

  mgchapter::Log().clear();
  GoTo("mg_pursuit");
  EXPECT_THAT(mgchapter::Log(), Contains("pursuit entered again"));
  ExpectChargeFrom(pursuit);
}

TEST_F(Minigame, LeavingWithTheSkipChargedSavesZeroAndTheNextEntryIsReadyAtOnce) {
  GoTo("mg_pursuit");
  H().Advance(kCasualCharge + 1);
  GoTo("rm_study");
  // Zero is a saved value like any other and means ready; a record with no "skiptimer" at all gets
  // a whole charge instead.
  EXPECT_EQ(Rec("win_pursuit")["skiptimer"], 0);
  H().Advance(1);
  // Starts a full charge outside the minigame. If the entry did not put the saved zero in its
  // place, SkipCharging() would be true below.
  Run([&] { M().ButtonSkipReload(1); });  // whatever charges meanwhile is not the minigame's
  GoTo("mg_pursuit");
  EXPECT_FALSE(SkipCharging());
  EXPECT_EQ(SkipLeft(), 0);
}

// Records made by hand carry no charge: they get a whole one, as a first entry.
TEST_F(Minigame, AStartedRecordWithoutASavedChargeGetsAWholeCharge) {
  // "start" is 1, so this counts as a further entry, yet "skiptimer" is absent. Reading the absent
  // field as 0 would hand out a skip that is ready at once.
  Rec("win_pursuit") = Value{{"done", 0}, {"start", 1}};
  GoTo("mg_pursuit");
  EXPECT_THAT(mgchapter::Log(), Contains("pursuit entered again"));
  EXPECT_TRUE(SkipCharging());
  ExpectChargeFrom(1);
}

TEST_F(Minigame, HideLeavesRecordsThatAreNotStartedOrAlreadyDoneAndTheButtonsAlone) {
  Value answer;
  // Called by name, so there are two results: the call itself succeeds, while the method's refusal
  // arrives in `answer`.
  ASSERT_TRUE(C().Call("MiniGameHide", Value::array({"pursuit"}), &answer));
  EXPECT_EQ(answer, Value(false)) << "never started";
  EXPECT_FALSE(Rec("win_pursuit").contains("skiptimer"));
  H().Advance(1);
  EXPECT_TRUE(HintButtonBack());

  OpenCloseUp("zz_cardbox");
  Rec("win_cardbox")["done"] = 1;
  // A mark far from the charge really left just after entry, which is close to 1; a hide that
  // saved anyway would overwrite it.
  Rec("win_cardbox")["skiptimer"] = 0.25;
  // Starts as true so that the check fails if the call inside Run() never happens.
  bool hidden = true;
  Run([&] { hidden = mgchapter::Cmn(P()).MiniGameHide("cardbox"); });
  EXPECT_FALSE(hidden) << "already done";
  EXPECT_EQ(Rec("win_cardbox")["skiptimer"], 0.25);
  H().Advance(1);
  EXPECT_TRUE(MinigameButtonsShown());
}

// --- the name of the minigame ------------------------------------------------------------------

// A close-up's name stands in only when the caller names no minigame.
TEST_F(Minigame, ACompoundItemMinigameStartedUnderAnOpenCloseUpKeepsItsOwnRecord) {
  OpenCloseUp("zz_shelf");
  bool first = false;
  Run([&] { first = mgchapter::Cmn(P()).MiniGameShow("scoopnet"); });
  EXPECT_TRUE(first);
  EXPECT_EQ(Rec("win_scoopnet")["start"], 1);
  EXPECT_EQ(Rec("win_scoopnet")["skiptimer"], 1);
  // Had the close-up's name been taken, the record would have been made under "win_shelf".
  EXPECT_FALSE(G()["progress"]["std"].contains("win_shelf"));
  EXPECT_TRUE(Played("assets/levels/common/audio/aud_opn_mmg"));
}

// --- the skip by game mode ---------------------------------------------------------------------

struct SkipCase {
  const char* name;
  // As the case names have it: 0 casual, 1 advanced, 2 hard, 3 custom.
  int mode;
  // Counts in mode 3 only; the advanced case with 0 is still answered by its charge alone.
  int use_skip;
  bool charged;
  std::string answer;  // "skip_confirmation" or the plain dialog's text
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipByMode : public Minigame, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipByMode, AnswersTheSkipButton) {
  const SkipCase& c = GetParam();
  // Both settings are written before the room is entered, so the entry already runs under the mode
  // being tested.
  G()["gamemode"] = c.mode;
  G()["custom_gamemode"]["use_skip"] = c.use_skip;
  GoTo("mg_pursuit");
  // After the entry, which sets a charge of its own and would undo this one. The argument is the
  // fraction still to charge: 0 is ready, 1 is a whole charge.
  Run([&] { M().ButtonSkipReload(c.charged ? 0 : 1); });
  ASSERT_EQ(SkipCharging(), !c.charged);
  PressButton("obj_int_button_skip_button");
  if (c.answer == "skip_confirmation") {
    EXPECT_TRUE(ConfirmationOpen());
    EXPECT_EQ(PlainDialog(), "");
  } else {
    EXPECT_THAT(Stack(), IsEmpty());
    EXPECT_EQ(PlainDialog(), c.answer);
  }
  // Holds for the charged cases as well, since the question is left unanswered.
  EXPECT_THAT(mgchapter::Log(), Not(Contains("pursuit Skip")));
}

// The mode is judged before the charge: hard mode answers "skp_hardcore" even while charging,
// where the other modes say "skip_not_ready". Custom mode without the skip gives hard mode's
// answer.
INSTANTIATE_TEST_SUITE_P(
    Minigame, SkipByMode,
    ::testing::Values(SkipCase{"CasualCharged", 0, 1, true, "skip_confirmation"},
                      SkipCase{"AdvancedCharged", 1, 1, true, "skip_confirmation"},
                      SkipCase{"CasualCharging", 0, 1, false, "skip_not_ready"},
                      SkipCase{"AdvancedChargingWithCustomSkipOff", 1, 0, false, "skip_not_ready"},
                      SkipCase{"HardCharged", 2, 1, true, "skp_hardcore"},
                      SkipCase{"HardCharging", 2, 1, false, "skp_hardcore"},
                      SkipCase{"CustomWithSkipCharged", 3, 1, true, "skip_confirmation"},
                      SkipCase{"CustomWithSkipCharging", 3, 1, false, "skip_not_ready"},
                      SkipCase{"CustomWithoutSkipCharged", 3, 0, true, "skp_hardcore"}),
    [](const ::testing::TestParamInfo<SkipCase>& info) { return std::string(info.param.name); });

TEST_F(Minigame, NoClosesTheQuestionAndKeepsTheCharge) {
  GoTo("mg_pursuit");
  Run([&] { M().ButtonSkipReload(0); });
  PressButton("obj_int_button_skip_button");
  ASSERT_TRUE(ConfirmationOpen());
  ASSERT_TRUE(H().Click("dialog_common_button_right"));
  H().Advance(1);
  EXPECT_THAT(Stack(), IsEmpty());
  EXPECT_THAT(mgchapter::Log(), Not(Contains("pursuit Skip")));
  EXPECT_EQ(Rec("win_pursuit")["done"], 0);
  // Refusing costs nothing: the skip stays ready and can be asked for again.
  EXPECT_FALSE(SkipCharging());
  EXPECT_TRUE(MinigameButtonsShown());
}

// Every minigame has both; a place without them takes the clicks without effect.
TEST_F(Minigame, APlaceWithoutResetOrSkipLeavesTheClicksUnanswered) {
  OpenCloseUp("zz_shelf");
  Run([&] {
    P().bus().Send("Event_ButtonReset_Click", Value::object());
    // The event claims a ready skip, so the missing question is due to the place and not to the
    // charge.
    P().bus().Send("Event_ButtonSkip_Click", Value{{"skip_ready", true}});
  });
  H().Advance(0.4);
  EXPECT_THAT(Stack(), IsEmpty()) << "a yes would only use up the charge";
  EXPECT_EQ(Shell().GetCurrentSubRoom(), "zz_shelf");
}

// --- the info texts ------------------------------------------------------------------------------

struct InfoCase {
  const char* name;
  // Brings the minigame on screen and its record to the wanted stage. An ASSERT that fails in here
  // ends only the setup, not the test.
  std::function<void(Minigame&)> setup;
  std::string text;
};

void PrintTo(const InfoCase& c, std::ostream* os) { *os << c.name; }

class InfoText : public Minigame, public ::testing::WithParamInterface<InfoCase> {};

// The minigame stands still while its rules are read: the level pause holds
// from the show to the click that closes them.
TEST_P(InfoText, ShowsTheMinigamesRulesUntilClickedWithTheMinigameHeld) {
  GetParam().setup(*this);
  // Without this a pause left over from the setup would pass for the dialog's own.
  ASSERT_FALSE(P().LevelPaused());
  PressButton("obj_int_button_info");
  EXPECT_EQ(PlainDialog(), GetParam().text);
  EXPECT_TRUE(P().LevelPaused());
  H().Advance(5);
  EXPECT_TRUE(P().LevelPaused()) << "as long as the text is open";
  ASSERT_TRUE(H().Press("obj_dialog_transpanent"));
  // Checked right after the press: the pause ends at once, while the dialog may take up to the
  // next second to disappear.
  EXPECT_FALSE(P().LevelPaused());
  H().Advance(1);
  EXPECT_FALSE(S().Visible("int_dialog"));
}

// A pause that some other part of the game holds is not the dialog's to end.
TEST_F(Minigame, TheInfoTextLeavesAPauseItDidNotMake) {
  GoTo("mg_pursuit");
  P().SetLevelPause(true);
  PressButton("obj_int_button_info");
  ASSERT_TRUE(H().Press("obj_dialog_transpanent"));
  EXPECT_TRUE(P().LevelPaused());
  // The test gives back the pause it made itself.
  P().SetLevelPause(false);
}

// Leaving the minigame closes an open text, and the pause with it.
TEST_F(Minigame, LeavingWithTheInfoTextOpenEndsItsPause) {
  GoTo("mg_pursuit");
  PressButton("obj_int_button_info");
  ASSERT_TRUE(P().LevelPaused());
  // Hides the minigame directly, with no click on the text, so the hide itself has to end the
  // pause.
  Run([&] { C().MiniGameHide("pursuit"); });
  EXPECT_FALSE(P().LevelPaused());
}

INSTANTIATE_TEST_SUITE_P(
    Minigame, InfoText,
    ::testing::Values(InfoCase{"RoomNeverAddsAStage",
                               [](Minigame& t) {
                                 t.GoTo("mg_pursuit");
                                 // Even with a stage in its record a room's text stays
                                 // "info_pursuit", without "_2".
                                 t.Rec("win_pursuit")["stage"] = 2;
                               },
                               "info_pursuit"},
                      InfoCase{"CloseUpWithItsStage",
                               [](Minigame& t) {
                                 t.OpenCloseUp("zz_cardbox");
                                 // One click takes the stage from 1 to 2, and the stage is
                                 // appended to the name: "info_cardbox_2".
                                 ASSERT_TRUE(t.H().Click("obj_cardbox_card"));
                               },
                               "info_cardbox_2"},
                      InfoCase{"CloseUpWithoutStage",
                               [](Minigame& t) {
                                 t.OpenCloseUp("zz_cardbox");
                                 t.Rec("win_cardbox").erase("stage");
                               },
                               "info_cardbox"},
                      InfoCase{"CompoundItemWithItsStage",
                               [](Minigame& t) {
                                 t.StartScoopnet();
                                 ASSERT_TRUE(t.H().Click("obj_complex_scoopnet_knot"));
                                 // Two clicks take the stage from 1 to 3, hence the ending "_3".
                                 ASSERT_TRUE(t.H().Click("obj_complex_scoopnet_knot"));
                               },
                               "info_complex_scoopnet_3"},
                      InfoCase{"CompoundItemWithoutStage",
                               [](Minigame& t) {
                                 t.StartScoopnet();
                                 t.Rec("win_scoopnet").erase("stage");
                               },
                               "info_complex_scoopnet"},
                      // A replay plays in "secret" while the profile still names the story.
                      InfoCase{"ReplayReadsTheReplaysRecord",
                               [](Minigame& t) {
                                 t.OpenCloseUp("zz_cardbox");
                                 ASSERT_TRUE(t.H().Click("obj_cardbox_card"));
                                 // The story's record stands at stage 2 after the click and the
                                 // replay's is written with stage 1, so the ending "_1" shows
                                 // which of the two was read.
                                 game::HubsOf(t.P())->prg.current = "secret";
                                 game::progress::Table(t.P(), "secret")["win_cardbox"] =
                                     Value{{"done", 0}, {"start", 1}, {"stage", 1}};
                               },
                               "info_cardbox_1"}),
    [](const ::testing::TestParamInfo<InfoCase>& info) { return std::string(info.param.name); });

// --- the win without the skip ----------------------------------------------------------------------

TEST_F(Minigame, AWinWithoutTheSkipIsCountedOncePerMinigame) {
  // Wins from the start state {0, 1, 0} by moving levers 1 and 3. It needs a record that is not
  // done, which is why the second round below replaces the record first.
  auto win_pursuit = [&] {
    GoTo("mg_pursuit");
    ASSERT_TRUE(H().Click("obj_pursuit_lever_1"));
    ASSERT_TRUE(H().Click("obj_pursuit_lever_3"));
    H().Advance(1);
    ASSERT_EQ(Rec("win_pursuit")["done"], 1);
  };
  win_pursuit();
  EXPECT_EQ(G()["noskipgames"]["win_pursuit"], 1);
  EXPECT_EQ(Count("CheckAchiev mg"), 1);
  EXPECT_EQ(G()["playedgames"]["win_pursuit"], 1);
  EXPECT_TRUE(HintButtonBack());

  // Played again in a new story of the same profile.
  GoTo("rm_study");
  // Only the progress record starts anew; "noskipgames" lies outside "progress" in the profile and
  // remembers the first win.
  Rec("win_pursuit") = Value{{"done", 0}, {"start", 0}};
  win_pursuit();
  EXPECT_EQ(G()["noskipgames"]["win_pursuit"], 1);
  EXPECT_EQ(Count("CheckAchiev mg"), 1) << "the same minigame counts once";

  GoTo("rm_study");
  OpenCloseUp("zz_cardbox");
  ASSERT_TRUE(H().Click("obj_cardbox_card"));
  // The second click wins: the first one only moves the stage from 1 to 2.
  ASSERT_TRUE(H().Click("obj_cardbox_card"));
  EXPECT_EQ(Rec("win_cardbox")["done"], 1);
  EXPECT_EQ(G()["noskipgames"]["win_cardbox"], 1);
  // The log is not cleared in this test, so the count adds up: one for the room, none for its
  // repeat, one for the close-up.
  EXPECT_EQ(Count("CheckAchiev mg"), 2) << "another minigame counts again";
  EXPECT_FALSE(G()["playedgames"].contains("win_cardbox")) << "only minigame rooms are replayed";
}

// --- the map button ------------------------------------------------------------------------------------

TEST_F(Minigame, TheMapButtonOpensTheMap) {
  Run([&] { P().bus().Send("Event_ButtonMap_Click", Value::object()); });
  EXPECT_EQ(C().is_in_map, 1);
}

}  // namespace
