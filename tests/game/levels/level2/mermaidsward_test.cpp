// The mermaid's ward: the gates that wait for the talk, the talk's length,
// continue and skip, the drops the held-out medallion refuses, a load in
// the middle of the talk, the ward window's takes and ambience, the poster's
// fourth piece and the pages' return to the shore.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/shared/interface/int_inventory.h"
#include "harness/harness.h"
#include "mermaidsward_driver.h"

namespace {

using wardtest::Driver;
using wardtest::kAfterDialog;
using wardtest::kContinue;
using wardtest::kFirst;
using wardtest::kSkip;
using wardtest::kTalked;
using wardtest::kFree;
using wardtest::kVisited;
using wardtest::kWindowGate;
using wardtest::With;
using game::rm_mermaidsward;

class Ward : public Driver, public ::testing::Test {};

// ---- the talk ------------------------------------------------------------------------------

// The first entry opens the ward on the map with its caption. Before the
// talk the close-ups' gates lead nowhere; after it they open their
// close-ups, also after a load.
TEST_F(Ward, TheGatesOpenNothingBeforeTheTalk) {
  LoadWith({});
  EXPECT_TRUE(Done("opn_mermaidsward"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_mermaidsward").open);
  EXPECT_EQ(Caption(), "Room 13. The mermaid lies in a hospital bed, far from any sea, and she looks at me.");
  for (const char* gate : {"gzz_mermaidsward_ecoposter", "gzz_mermaidsward_wardwindow", "gzz_mermaidsward_chestofdrawers"}) {
    ASSERT_TRUE(Click(gate, 0.6)) << gate;
    EXPECT_EQ(CloseUp(), "") << gate;
  }
  EXPECT_FALSE(TakesInput("obj_mermaidsward_use_magicpage"));
  LoadWith(kTalked);
  Open("zz_wardwindow");
  Close();
  Open("zz_chestofdrawers");
  Close();
  Open("zz_ecoposter");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Without a click: 3 + 2 + 7.2 + 7.2 + 8.8 + 7 s, then the hand's 0.5 s;
// the after-dialog caption and the goal panel once, global task 12, and
// the medallion still refusing drops.
TEST_F(Ward, TheTalkRunsThirtyFivePointTwoSecondsThenTheHandOver) {
  LoadWith(kVisited);
  ASSERT_TRUE(H().Click(kFirst));
  EXPECT_TRUE(Done("clk_mermaidswardfirst")) << "marked at the click";
  EXPECT_TRUE(Locked());
  EXPECT_NEAR(Until([&] { return Talking(); }, 2), 0.5, 0.06);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Dialog(), std::string(rm_mermaidsward::kDialog));
  // Her view covers the way out while she speaks.
  const plat::Point exit = S().ToField("grm_mermaidsward_corridor");
  EXPECT_EQ(P().input().HitTest(exit), "obj_mermaidsward_dialog_mermaid_cover");
  // What plays at each moment from the first phrase on.
  struct At {
    double t;
    const char* lipsync;
  };
  const std::vector<At> plan = {{2.95, "vid_mermaidsward_dialog_mermaid_lipsync1"}, {3.05, ""}, {4.95, ""},
                                {5.05, "vid_mermaidsward_dialog_mermaid_lipsync2"}, {12.15, "vid_mermaidsward_dialog_mermaid_lipsync2"},
                                {12.25, ""}, {19.35, ""}, {19.45, "vid_mermaidsward_dialog_mermaid_lipsync3"},
                                {28.15, "vid_mermaidsward_dialog_mermaid_lipsync3"}, {28.25, "vid_mermaidsward_dialog_mermaid_lipsync4"},
                                {35.15, "vid_mermaidsward_dialog_mermaid_lipsync4"}, {35.25, ""}};
  double now = 0;
  for (const At& a : plan) {
    H().Advance(a.t - now);
    now = a.t;
    EXPECT_EQ(Room().lipsync(), a.lipsync) << "at " << a.t << " s";
  }
  EXPECT_FALSE(S().Exists("vid_mermaidsward_dialog_mermaid_lipsync4"));
  EXPECT_FALSE(Talking());
  H().Advance(0.35);
  EXPECT_NE(Caption(), kAfterDialog) << "the hand's fade takes 0.5 s";
  EXPECT_FALSE(Done("use_magicpage"));
  H().Advance(0.5);
  EXPECT_EQ(Caption(), kAfterDialog);
  EXPECT_EQ(GlobalTask(), 12);
  EXPECT_EQ(Alpha("obj_mermaidsward_dialog_mermaid_hand"), 1);
  EXPECT_EQ(Dialog(), std::string(rm_mermaidsward::kDialog)) << "drops wait for the medallion";
  EXPECT_EQ(P().input().HitTest(exit), "grm_mermaidsward_corridor");
  EXPECT_TRUE(TakesInput("obj_mermaidsward_use_magicpage"));
  EXPECT_TRUE(TakesClick(wardtest::kMedallion));
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(S().Exists("vid_mermaidsward_dialog_mermaid_lipsync" + std::to_string(i)));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Continue in step 3 goes to Cindy's answer at once, and step 3's timer
// never ends step 4 early.
TEST_F(Ward, ContinueInStepThreeGoesAtOnceToStepFour) {
  LoadWith(kVisited);
  StartTalk();
  H().Advance(4.5);
  ASSERT_EQ(Room().lipsync(), "vid_mermaidsward_dialog_mermaid_lipsync2");
  H().Advance(2);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Room().lipsync(), "");
  EXPECT_EQ(Plays("aud_mermaid_dlg1_4_voc"), 1);
  H().Advance(0.6);
  EXPECT_EQ(Caption(), "I have found some already. I will bring you every one, I promise.");
  EXPECT_FALSE(S().Exists("vid_mermaidsward_dialog_mermaid_lipsync2"));
  EXPECT_EQ(Alpha("anm_mermaidsward_dialog_mermaid_head"), 1);
  H().Advance(6.5);
  EXPECT_EQ(Room().lipsync(), "") << "step 3's time does not end step 4";
  H().Advance(0.2);
  EXPECT_EQ(Room().lipsync(), "vid_mermaidsward_dialog_mermaid_lipsync3");
}

struct SkipCase {
  const char* name;
  int step;            // the step the skip comes in
  const char* video;   // the lip-sync video of that step, "" for Cindy's
};
class WardSkip : public Ward, public ::testing::WithParamInterface<SkipCase> {};

// A skip in the mermaid's phrase deletes her video; in Cindy's answer it
// deletes none (the next phrase's video is still there until the end's
// look). Either way: the click, the lock over the hand's fade, and drops
// taken at once.
TEST_P(WardSkip, DeletesOnlyTheVideoThatPlays) {
  const SkipCase& c = GetParam();
  LoadWith(kVisited);
  StartTalk();
  for (int n = 1; n < c.step; ++n) ASSERT_TRUE(H().Click(kContinue));
  H().Advance(0.1);
  ASSERT_EQ(Room().lipsync(), c.video);
  const std::string next = "vid_mermaidsward_dialog_mermaid_lipsync" + std::to_string(c.step / 2 + 2);
  ASSERT_TRUE(S().Exists(next));
  const int clicks = Plays("assets/levels/common/audio/aud_menu_clk");
  ASSERT_TRUE(H().Click(kSkip));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_menu_clk"), clicks + 1);
  if (*c.video) {
    EXPECT_FALSE(S().Exists(c.video));
  }
  EXPECT_TRUE(S().Exists(next)) << "a later phrase's video waits for the end's look";
  EXPECT_EQ(Room().lipsync(), "");
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Locked());
  H().Advance(0.55);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Caption(), kAfterDialog);
  EXPECT_FALSE(S().Exists(next));
  EXPECT_EQ(GlobalTask(), 12);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Ward, WardSkip,
                         ::testing::Values(SkipCase{"MermaidsPhrase", 3, "vid_mermaidsward_dialog_mermaid_lipsync2"},
                                           SkipCase{"CindysAnswer", 4, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// After the talk heard out a drop is refused until the medallion is taken;
// after a skip it is taken at once, until the next entry makes the
// mermaid the current dialog again.
TEST_F(Ward, DropsWaitForTheMedallionAfterTheTalkHeardOutNotAfterASkip) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "heard out");
    LoadWith(kVisited, {"inv_knife"});
    StartTalk();
    if (skip) {
      ASSERT_TRUE(H().Click(kSkip));
    } else {
      H().Advance(35.2);
    }
    H().Advance(1);
    ClearSounds();
    ASSERT_TRUE(Drop("inv_knife", kWindowGate, 1));
    EXPECT_EQ(WrongUse(), !skip);
    EXPECT_EQ(CloseUp(), skip ? "zz_wardwindow" : "");
    if (skip) {
      Close();
      Reload();
      EXPECT_EQ(Dialog(), std::string(rm_mermaidsward::kDialog)) << "an entry brings her back";
    }
    // The medallion: drops are taken again, and she fades away.
    ClearSounds();
    ASSERT_TRUE(Click(wardtest::kMedallion, 0.1));
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(Locked());
    H().Advance(0.5);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(S().Exists(rm_mermaidsward::kDialog));
    EXPECT_TRUE(InBar("inv_mermaidmedallion"));
    const std::vector<std::string>& log = P().sound().Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "[sound] stop assets/levels/common/audio/aud_dialog_theme_mus on mus, fade-out 2 s"),
              log.end())
        << "the talk's music ends";
    ClearSounds();
    ASSERT_TRUE(Drop("inv_knife", kWindowGate, 1));
    EXPECT_FALSE(WrongUse());
    EXPECT_EQ(CloseUp(), "zz_wardwindow");
    EXPECT_EQ(Seams(), std::vector<std::string>{});
  }
}

// A load between the click and the talk's end shows the after-talk look,
// with the music and the held-out medallion, but neither the caption nor
// the goal panel.
TEST_F(Ward, ALoadInTheMiddleOfTheTalkShowsTheAfterTalkLookQuietly) {
  LoadWith(kVisited);
  StartTalk();
  H().Advance(8);
  Reload();
  EXPECT_NE(Caption(), kAfterDialog);
  EXPECT_EQ(Room().lipsync(), "");
  EXPECT_EQ(GlobalTask(), 12);
  EXPECT_EQ(Dialog(), std::string(rm_mermaidsward::kDialog));
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/aud_dialog_theme_mus"));
  EXPECT_TRUE(TakesClick(wardtest::kMedallion));
  EXPECT_FALSE(S().Exists(kFirst));
  EXPECT_FALSE(S().Exists("anm_mermaidsward_dialog_mermaid_medalion"));
  H().Advance(40);
  EXPECT_NE(Caption(), kAfterDialog) << "no talk runs on behind the load";
  Open("zz_wardwindow");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the ward window -----------------------------------------------------------------------

// The cosmetics bag's place and draw offset go to 0 before its take.
TEST_F(Ward, TheCosmeticsBagIsPutAtZeroBeforeItsTake) {
  LoadWith(With(kFree, {"use_knife"}));
  Open("zz_wardwindow");
  constexpr std::string_view bag = "spr_wardwindow_cosmeticsbag";
  S().Set(bag, plat::Prop::OffsetX, 7);
  S().Set(bag, plat::Prop::X, 5);
  ASSERT_TRUE(H().Click(bag));
  // The item flies from where the sprite now stands.
  ASSERT_TRUE(S().Exists(bag));
  for (plat::Prop p : {plat::Prop::X, plat::Prop::Y, plat::Prop::OffsetX, plat::Prop::OffsetY}) EXPECT_EQ(S().Get(bag, p), 0);
  H().Advance(2);
  EXPECT_TRUE(Done("get_cosmeticsbag"));
  EXPECT_TRUE(InBar("inv_cosmeticsbag"));
}

// The window's ambience plays only while the ward window is open after
// the handle; the ward's goes on beside it.
TEST_F(Ward, TheWindowsAmbiencePlaysOnlyWhileOpenAfterTheHandle) {
  LoadWith(kFree, {"inv_windowhandle"});
  auto window = [&] { return P().sound().IsPlaying(rm_mermaidsward::kWindowEnv); };
  Open("zz_wardwindow");
  EXPECT_FALSE(window());
  ASSERT_TRUE(Drop("inv_windowhandle", "obj_wardwindow_use_windowhandle", 3));
  EXPECT_TRUE(Done("use_windowhandle"));
  EXPECT_TRUE(window());
  Close();
  EXPECT_FALSE(window());
  EXPECT_TRUE(P().sound().IsPlaying(rm_mermaidsward::kEnv));
  Open("zz_wardwindow");
  EXPECT_TRUE(window());
  Close();
  Reload();
  EXPECT_FALSE(window());
  Open("zz_wardwindow");
  EXPECT_TRUE(window());
}

// The nuts before the handle are a wrong use and stay in the bar; after
// it the sill takes them.
TEST_F(Ward, TheNutsBeforeTheHandleAreAWrongUse) {
  LoadWith(kFree, {"inv_nuts", "inv_windowhandle"});
  Open("zz_wardwindow");
  ClearSounds();
  ASSERT_TRUE(Drop("inv_nuts", "obj_wardwindow_use_nuts", 1));
  EXPECT_TRUE(WrongUse());
  EXPECT_TRUE(InBar("inv_nuts"));
  EXPECT_FALSE(Done("use_nuts"));
  ASSERT_TRUE(Drop("inv_windowhandle", "obj_wardwindow_use_windowhandle", 3));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_nuts", "obj_wardwindow_use_nuts", 3));
  EXPECT_FALSE(WrongUse());
  EXPECT_TRUE(Done("use_nuts"));
  EXPECT_FALSE(InBar("inv_nuts"));
  EXPECT_EQ(Alpha("obj_wardwindow_game_nuts"), 1);
}

// The ward window closes, and its gate goes, once the cutters, the
// cosmetics bag and piece 4 are taken, whichever comes last.
TEST_F(Ward, TheWardWindowClosesAfterItsThreeTakesInAnyOrder) {
  std::vector<std::string> takes = {"get_cutters", "get_cosmeticsbag", "get_puzzlepiece4"};
  std::sort(takes.begin(), takes.end());
  do {
    std::string order;
    for (const std::string& t : takes) order += t + " ";
    SCOPED_TRACE(order);
    LoadWith(With(kFree, {"use_knife", "use_windowhandle", "use_nuts", "win_wardwindow"}));
    Open("zz_wardwindow");
    for (std::size_t i = 0; i < takes.size(); ++i) {
      F().Run([&] { Room().Steps().Live(takes[i]); });
      H().Advance(2);
      EXPECT_TRUE(Done(takes[i]));
      if (i + 1 < takes.size()) {
        EXPECT_EQ(CloseUp(), "zz_wardwindow") << "after " << takes[i];
        EXPECT_TRUE(S().Exists(kWindowGate));
      }
    }
    EXPECT_EQ(CloseUp(), "");
    EXPECT_FALSE(S().Exists(kWindowGate));
    Reload();
    EXPECT_FALSE(S().Exists(kWindowGate));
    for (const char* item : {"inv_cutters", "inv_cosmeticsbag", "inv_puzzlepiece4"}) EXPECT_TRUE(InBar(item)) << item;
  } while (std::next_permutation(takes.begin(), takes.end()));
}

// ---- the poster ----------------------------------------------------------------------------

// The pieces go on in any order; the fourth closes the poster, brings the
// poster game's gate and switches to the game.
TEST_F(Ward, ThePostersFourthPieceSwitchesToTheGame) {
  for (int last = 1; last <= 4; ++last) {
    SCOPED_TRACE("piece " + std::to_string(last) + " last");
    LoadWith(kFree, {"inv_puzzlepiece1", "inv_puzzlepiece2", "inv_puzzlepiece3", "inv_puzzlepiece4"});
    Open("zz_ecoposter");
    for (int n = 1; n <= 4; ++n) {
      if (n == last) continue;
      const std::string item = "inv_puzzlepiece" + std::to_string(n);
      ASSERT_TRUE(Drop(item, "obj_ecoposter_use_puzzlepieces", 1)) << item;
      EXPECT_TRUE(Done("use_puzzlepiece" + std::to_string(n)));
      EXPECT_EQ(Alpha("spr_ecoposter_puzzlepiece_" + std::to_string(n)), 1);
      EXPECT_EQ(CloseUp(), "zz_ecoposter");
      EXPECT_EQ(F().Common().GetCurrentRoom().value_or(""), "rm_mermaidsward");
    }
    ASSERT_TRUE(Drop("inv_puzzlepiece" + std::to_string(last), "obj_ecoposter_use_puzzlepieces", 2));
    EXPECT_EQ(CloseUp(), "");
    EXPECT_FALSE(S().Exists("gzz_mermaidsward_ecoposter"));
    EXPECT_FALSE(S().Exists("obj_ecoposter_use_puzzlepieces"));
    EXPECT_TRUE(S().Visible("gmg_mermaidsward_onposter"));
    EXPECT_EQ(F().Common().GetCurrentRoom().value_or(""), "mg_onposter") << "the switch to the poster game";
  }
}

// ---- the pages -----------------------------------------------------------------------------

std::vector<std::string> Pages(int n) {
  std::vector<std::string> out;
  for (int i = 1; i <= n; ++i) out.push_back("get_magicpage" + std::to_string(i));
  return out;
}

// Five pages are a wrong use; six play the video back to the shore, count
// the ward's task, block the hospital, set global task 13 and bring the
// mermaid's page.
TEST_F(Ward, ThePagesReturnToTheShoreOnlyAllSix) {
  std::vector<std::string> five = With(kFree, Pages(6));
  five.erase(std::find(five.begin(), five.end(), "get_magicpage6"));
  LoadWith(five, {"inv_magicpage"});
  ClearSounds();
  ASSERT_TRUE(Drop("inv_magicpage", "obj_mermaidsward_use_magicpage", 1));
  EXPECT_TRUE(WrongUse());
  EXPECT_FALSE(Done("use_magicpage"));
  EXPECT_TRUE(InBar("inv_magicpage"));

  LoadWith(With(kFree, Pages(6)), {"inv_magicpage"});
  ClearSounds();
  ASSERT_TRUE(Drop("inv_magicpage", "obj_mermaidsward_use_magicpage", 0.2));
  EXPECT_FALSE(WrongUse());
  EXPECT_TRUE(Done("use_magicpage"));
  EXPECT_FALSE(InBar("inv_magicpage"));
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_mermaidsward/vid_totale"));
  SkipVideo();
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_atshore");
  EXPECT_EQ(GlobalTask(), 13);
  for (const char* room : {"rm_nearhospital", "rm_corridor", "rm_clothesroom", "rm_mermaidsward"})
    EXPECT_TRUE(Blocked(room)) << room;
  EXPECT_TRUE(InBar("inv_lvl2mermaidpage"));
  EXPECT_EQ(F().Hubs().game.map_rooms.at("rm_mermaidsward").tasks_done, 1);
}

// The pages' step ends where they are given: an entry that plays the return
// again (a game saved between the pages and the shore) raises no end.
TEST_F(Ward, OnlyTheDropRaisesThePagesEnd) {
  int ends = 0;
  LoadWith(With(kFree, Pages(6)), {"inv_magicpage"});
  F().Hubs().cmn.AddSubscriber("use_magicpage_end", [&ends] { ++ends; });
  ASSERT_TRUE(Drop("inv_magicpage", "obj_mermaidsward_use_magicpage", 0.2));
  SkipVideo();
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_atshore");
  EXPECT_EQ(ends, 1);

  ends = 0;
  LoadWith(With(kFree, With(Pages(6), {"use_magicpage"})));
  F().Hubs().cmn.AddSubscriber("use_magicpage_end", [&ends] { ++ends; });
  H().Advance(14);
  EXPECT_EQ(F().OnScreen(), "rm_atshore");
  EXPECT_EQ(ends, 0);
}

// A game saved between the pages and the shore plays the video again on
// entry and switches.
TEST_F(Ward, AnEntryWithThePagesGivenPlaysTheVideoAgainAndSwitches) {
  LoadWith(With(kFree, With(Pages(6), {"use_magicpage"})));
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_mermaidsward/vid_totale"));
  EXPECT_FALSE(Locked());
  H().Advance(14);
  EXPECT_EQ(F().OnScreen(), "rm_atshore");
  EXPECT_EQ(GlobalTask(), 13);
  EXPECT_TRUE(InBar("inv_lvl2mermaidpage"));
}

// A game saved after the pages rebuilds the map's counts from the steps
// done: nothing left in the thicket and the four hospital rooms (these
// blocked), the knot on the shore, the house's open count; the forest's
// rooms open.
TEST_F(Ward, ALoadAfterThePagesRebuildsTheMapsCounts) {
  LoadWith(level2test::Story("get_bellknot"));
  H().Advance(14);
  struct Count {
    const char* room;
    int tasks;
    bool blocked;
  };
  for (const Count& c : {Count{"rm_forestthicket", 0, false}, Count{"rm_nearhospital", 0, true},
                         Count{"rm_corridor", 0, true}, Count{"rm_clothesroom", 0, true},
                         Count{"rm_mermaidsward", 0, true}, Count{"rm_atshore", 1, false},
                         Count{"rm_foresthouse", 99, false}}) {
    SCOPED_TRACE(c.room);
    const game::MapRoomRecord& r = F().Hubs().game.map_rooms.at(c.room);
    EXPECT_EQ(r.task_count, c.tasks);
    EXPECT_EQ(r.tasks_done, c.tasks == 0 ? 1 : 0);
    EXPECT_EQ(r.blocked, c.blocked);
    EXPECT_TRUE(r.open);
  }
  EXPECT_EQ(GlobalTask(), 13);
  EXPECT_TRUE(InBar("inv_lvl2mermaidpage"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
