// The jack-o'-lantern's carving puzzle before the nurse's house: its rules,
// its buttons, the win that gives way to the pumpkins, reset and skip, the
// glows and the hint picture, and the face kept in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/levels/level4/rm_nearnurseshouse/jackpumpkin_board.h"
#include "nurse_fixture.h"
#include "platform/trace.h"

namespace {

namespace jb = game::jack_board;
using game::jack_pumpkin;
using level4test::NurseDriver;

// Checks the carving puzzle at two levels. The board tests call the pure rules directly: a face is
// three variants, one per part, and a carving moves one part a step round. The fixture tests drive
// the real room through the driver: they set which steps are done, open the close-up, click, then
// advance the clock by hand, because locks, fades and the win run over time. Sounds are cleared
// just before an action so that the counts cover that action alone. Several tests reload to show
// that the face and the win come back from the profile.
TEST(JackBoard, CarvesRoundAndCountsTheShortestWay) {
  jb::Face f = jb::start;
  for (int v : {1, 2, 3, 4}) {
    ASSERT_TRUE(jb::Carve(f, 2));
    EXPECT_EQ(f[1], v);
  }
  EXPECT_EQ(f, jb::start);
  EXPECT_FALSE(jb::Carve(f, 0));
  EXPECT_FALSE(jb::Carve(f, 4));
  EXPECT_EQ(jb::ClicksLeft(jb::start), (std::array<int, 3>{3, 2, 3}));
  EXPECT_EQ(jb::ClicksLeft(jb::solved), (std::array<int, 3>{0, 0, 0}));
  EXPECT_EQ(jb::Before(1), 4);
}

TEST(JackBoard, ReadsOnlyThreeVariantsOneToFour) {
  struct Case {
    const char* json;
    bool ok;
  };
  // The refused texts cover a variant below 1, one above 4, too few and too many parts, a
  // fraction, and values that are no array at all.
  for (const Case& c : {Case{"[2,4,4]", true}, Case{"[1,2,3]", true}, Case{"[0,2,3]", false}, Case{"[1,5,3]", false},
                        Case{"[1,2]", false}, Case{"[1,2,3,4]", false}, Case{"[1,2.5,3]", false},
                        Case{"{\"a\":1}", false}, Case{"\"x\"", false}}) {
    std::string why;
    EXPECT_EQ(jb::Read(plat::Value::parse(c.json), &why).has_value(), c.ok) << c.json << " " << why;
  }
}

// Shared setup for the tests in the room. J() asks the driver for the puzzle on each call, so no
// test holds a reference across a reload.
class Jack : public ::testing::Test {
 protected:
  NurseDriver d;
  jack_pumpkin& J() { return d.R().Jack(); }
  // In the room with the knife used (or not), the close-up open.
  void Open(bool knife, std::vector<std::string> more = {}) {
    // The list is taken by value, so adding the knife step leaves the caller's list alone. The
    // step is set as already done here; no knife is dropped.
    if (knife) more.push_back("use_kitchenknife");
    d.InRoom(more);
    d.Open("zz_jackpumpkin");
    d.Settle();
  }
  void ClickPart(int i) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the part number is
    // printed to tell which click failed.
    ASSERT_TRUE(d.Click(jack_pumpkin::Area(i), 0.6)) << i;
  }
  plat::Value Record() { return d.H().Progress("win_jackpumpkin"); }
  double A(int part, int variant) { return d.Alpha(jack_pumpkin::Piece(part, variant)); }
};

TEST_F(Jack, NoButtonsBeforeTheKnifeThenTheKnifeShowsThem) {
  // The knife lies in the bar while its step is still open, so the close-up can be visited before
  // and after the drop within one test.
  d.InRoom({}, {"inv_kitchenknife"});
  d.Open("zz_jackpumpkin");
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_FALSE(d.Click(jack_pumpkin::Area(1)));
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  d.Open("zz_jackpumpkin");
  // Only 0.2 s pass after the drop, which leaves the lock still on for the next check; settling
  // then lets the knife's action finish.
  ASSERT_TRUE(d.Drop("inv_kitchenknife", "obj_jackpumpkin_use_kitchenknife", 0.2));
  EXPECT_TRUE(d.Locked());
  d.Settle();
  EXPECT_TRUE(d.Done("use_kitchenknife"));
  EXPECT_FALSE(d.InBar("inv_kitchenknife"));
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_TRUE(d.Shown("obj_jackpumpkin_game"));
  EXPECT_TRUE(d.Shown("spr_nearnurseshouse_jack_pumpkin"));
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_TRUE(d.Seams().empty());
}

TEST_F(Jack, ShortestCarvingWinsAfterASecondAndOpensThePumpkins) {
  Open(true, {"get_pliers"});
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_EQ(J().Face(), jb::start);
  // Exactly one variant of a part is drawn at a time. Parts count from 1 and the face array from
  // 0, hence i - 1.
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(A(i, j), jb::start[i - 1] == j ? 1 : 0) << i << j;
  d.ClearSounds();
  ClickPart(1);
  EXPECT_EQ(d.Plays("aud_clk_pumpkin"), 1);
  EXPECT_EQ(J().Face()[0], 3);
  // Part 1 has gone from 2 to 3 already. These clicks take it through 4 to 1, part 2 from 4
  // through 1 to 2, and part 3 from 4 through 1 to 2; the click after the loop makes it 3. That is
  // 3 + 2 + 3 = 8 clicks in all, the sum of ClicksLeft at the start.
  for (int part : {1, 1, 2, 2, 3, 3}) ClickPart(part);
  ClickPart(3);
  // Solved: the win sound, a second's wait, the buttons gone.
  EXPECT_EQ(d.Plays("assets/levels/common/audio/aud_win_mmg"), 1);
  EXPECT_TRUE(d.Locked());
  EXPECT_FALSE(d.Done("win_jackpumpkin"));
  d.H().Advance(1);
  EXPECT_TRUE(d.Done("win_jackpumpkin"));
  d.H().Advance(1);
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_jackpumpkin"));
  EXPECT_TRUE(d.Shown("gho_nearnurseshouse_pumpkins"));
  EXPECT_TRUE(d.TakesInput("gho_nearnurseshouse_pumpkins"));
  // A win carved by hand leaves this mark in the profile; a skipped one does not, as the skip test
  // shows.
  EXPECT_EQ(d.P().profile_global()["noskipgames"]["win_jackpumpkin"], plat::Value(1));
  EXPECT_FALSE(d.Locked());
  // A load draws the same room.
  d.Reload();
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_jackpumpkin"));
  EXPECT_TRUE(d.Shown("gho_nearnurseshouse_pumpkins"));
  EXPECT_TRUE(d.Seams().empty());
}

// The win takes the close-up's gate away: pliers left there come along.
TEST_F(Jack, CarvingFirstTakesThePliersLeftThere) {
  Open(true);
  ASSERT_FALSE(d.Done("get_pliers"));
  // The same eight clicks as the shortest way, but with the pliers' step still open when the face
  // comes right.
  for (int part : {1, 1, 1, 2, 2, 3, 3, 3}) ClickPart(part);
  d.ClearSounds();
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("win_jackpumpkin"));
  EXPECT_TRUE(d.Done("get_pliers"));
  EXPECT_TRUE(d.InBar("inv_pliers"));
  // One pick-up sound: the pliers are taken once, as part of the win.
  EXPECT_EQ(d.Plays(NurseDriver::kPickUp), 1);
  EXPECT_TRUE(d.Gone("gzz_nearnurseshouse_jackpumpkin"));
  EXPECT_TRUE(d.Gone("spr_nearnurseshouse_jack_pliers"));
  EXPECT_TRUE(d.Shown("gho_nearnurseshouse_pumpkins"));
  d.Reload();
  EXPECT_TRUE(d.InBar("inv_pliers"));
  EXPECT_TRUE(d.Seams().empty());
}

TEST_F(Jack, ResetAtTheStartDoesNothingElseGoesBack) {
  Open(true);
  d.ClearSounds();
  d.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.Plays("aud_clk_pumpkin"), 0);
  EXPECT_EQ(J().Face(), jb::start);
  ClickPart(2);
  ClickPart(2);
  // Two clicks carry part 2 from 4 through 1 to 2, so the reset has a real difference to undo.
  ASSERT_EQ(J().Face(), (jb::Face{2, 2, 4}));
  d.ClearSounds();
  d.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays("aud_clk_pumpkin"), 1);
  EXPECT_EQ(J().Face(), jb::start);
  d.H().Advance(0.6);
  EXPECT_FALSE(d.Locked());
  // The drawn pieces must follow the face back: variant 4 of part 2 is full again and variant 2 is
  // gone.
  EXPECT_EQ(A(2, 4), 1);
  EXPECT_EQ(A(2, 2), 0);
  EXPECT_EQ(Record()["skip"], plat::Value(0));
}

TEST_F(Jack, SkipFadesOnlyThePartsThatDifferAndCountsNothing) {
  Open(true, {"get_pliers"});
  ClickPart(1);  // part 1 now 3
  ClickPart(1);  // 4
  ClickPart(1);  // 1: right
  d.Buttons("MinigameSkip");
  EXPECT_EQ(Record()["skip"], plat::Value(1));
  // The face is the solved one at once, while the pieces on screen are still fading towards it.
  EXPECT_EQ(J().Face(), jb::solved);
  // Part 1 stands still; parts 2 and 3 cross-fade.
  EXPECT_FALSE(d.P().anim().Running(jack_pumpkin::Piece(1, 1), plat::Channel::Alpha));
  EXPECT_TRUE(d.P().anim().Running(jack_pumpkin::Piece(2, 2), plat::Channel::Alpha));
  EXPECT_TRUE(d.P().anim().Running(jack_pumpkin::Piece(3, 3), plat::Channel::Alpha));
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("win_jackpumpkin"));
  EXPECT_FALSE(d.P().profile_global()["noskipgames"].contains("win_jackpumpkin"));
}

TEST_F(Jack, GlowsSoundOnlyOnALongFadeAndFollowTheChange) {
  Open(true);
  // Part 1 starts in variant 2, so that is the glow its focus raises.
  const std::string glow = jack_pumpkin::Glow(1, 2);
  d.ClearSounds();
  d.F().Run([&] { J().FocusPart(1, 1); });
  EXPECT_EQ(d.Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  d.H().Advance(0.4);
  EXPECT_NEAR(d.Alpha(glow), 1, 1e-6);
  // From 17/30 the rest of the fade is 0.13 s: no sound.
  d.S().Set(glow, plat::Prop::Alpha, 17.0 / 30);
  d.ClearSounds();
  d.F().Run([&] { J().FocusPart(1, 1); });
  EXPECT_EQ(d.Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 0);
  d.H().Advance(0.4);
  // Leaving while part 1 changes (3 to 4) fades the glow of the variant it began from.
  ClickPart(1);
  // The change is started directly and no time is advanced, so it is still running when the focus
  // leaves.
  d.F().Run([&] { J().ChangePart(1); });
  ASSERT_TRUE(J().InProgress());
  const std::string began = jack_pumpkin::Glow(1, 3);
  // The glow is set to full by hand; otherwise it could end at 0 without any fade having run.
  d.S().Set(began, plat::Prop::Alpha, 1);
  d.F().Run([&] { J().FocusPart(1, 0); });
  d.H().Advance(0.35);
  EXPECT_NEAR(d.Alpha(began), 0, 1e-6);
}

TEST_F(Jack, HintPictureRisesHoldsAndFades) {
  Open(true);
  // Clicked with no time passing, so the times in the table count from the click itself.
  ASSERT_TRUE(d.Click("spr_jackpumpkin_game_hint", 0));
  EXPECT_TRUE(d.Locked());
  struct At {
    double t, alpha;
  };
  double now = 0;
  // The picture rises over 0.5 s, holds until 2 s and is half gone at 2.25 s. Advance takes a step
  // and not a moment, so the loop passes the difference: 0.25, 0.25, 1.5 and 0.25.
  for (const At& a : {At{0.25, 0.5}, At{0.5, 1}, At{2, 1}, At{2.25, 0.5}}) {
    d.H().Advance(a.t - now);
    now = a.t;
    EXPECT_NEAR(d.Alpha(jack_pumpkin::kHintPicture), a.alpha, 0.06) << a.t;
    // While it shows, the view tells the face it pictures.
    const std::vector<std::string> view = J().ViewState();
    EXPECT_EQ(view.back(),
              "the picture shows the face to carve: part 1 in variant 1, part 2 in variant 2, part 3 in variant 3")
        << a.t;
  }
  d.H().Advance(0.4);
  EXPECT_NEAR(d.Alpha(jack_pumpkin::kHintPicture), 0, 1e-6);
  EXPECT_EQ(J().ViewState().back().find("picture"), std::string::npos);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(J().Face(), jb::start);
}

// The view says what the hint picture shows only while it shows; that is
// the one place the face to carve is told.
TEST_F(Jack, ViewTellsTheHintPictureWhileItShows) {
  const std::string told =
      "the picture shows the face to carve: part 1 in variant 1, part 2 in variant 2, part 3 in variant 3";
  auto tells = [&] {
    const std::vector<std::string> lines = J().ViewState();
    return std::find(lines.begin(), lines.end(), told) != lines.end();
  };
  Open(true);
  // Without the picture the view has four lines, so a hint told in an extra line would show here
  // too.
  EXPECT_EQ(J().ViewState().size(), 4u);
  EXPECT_FALSE(tells());
  ASSERT_TRUE(d.Click("spr_jackpumpkin_game_hint", 0));
  d.H().Advance(1);
  EXPECT_TRUE(tells());
  // Three seconds after the click the picture has faded out, and its line must go with it.
  d.H().Advance(2);
  EXPECT_FALSE(tells());
}

TEST_F(Jack, FaceKeptOverLoadsAndABadOneStartsOver) {
  Open(true);
  ClickPart(3);
  ASSERT_EQ(J().Face(), (jb::Face{2, 4, 1}));
  d.Reload();
  EXPECT_EQ(J().Face(), (jb::Face{2, 4, 1}));
  d.Open("zz_jackpumpkin");
  EXPECT_EQ(A(3, 1), 1);
  EXPECT_EQ(A(3, 4), 0);
  d.Close();
  // The 9 is outside 1 to 4. The face is refused as a whole: the good 1 and 3 are not kept, and
  // the refusal leaves a trace line.
  d.F().Run([&] { d.P().profile_global()["progress"]["ext"]["win_jackpumpkin"]["state"] = plat::Value::parse("[1,9,3]"); });
  d.Reload();
  EXPECT_EQ(J().Face(), jb::start);
  EXPECT_GT(d.TraceCount("[jackpumpkin]"), 0);
}

// A face saved solved while the step is not done wins as the close-up opens.
TEST_F(Jack, SolvedFaceSavedWinsAtTheNextOpening) {
  d.InRoom({"use_kitchenknife", "get_pliers"});
  // The solved face is written straight into the profile, so no click is there to start the win;
  // opening the close-up has to notice it.
  d.F().Run([&] { d.P().profile_global()["progress"]["ext"]["win_jackpumpkin"]["state"] = plat::Value::parse("[1,2,3]"); });
  d.Reload();
  d.Open("zz_jackpumpkin");
  d.H().Advance(2);
  EXPECT_TRUE(d.Done("win_jackpumpkin"));
  EXPECT_EQ(d.F().CloseUp(), "");
}

}  // namespace
