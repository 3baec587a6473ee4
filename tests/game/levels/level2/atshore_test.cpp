// The shore: the first entry's splash video watched and skipped, the diary
// pages kept when the game is left for the main menu during a video or a
// conversation, the wreck's shadow, bell 3 and the nails in either order,
// the shoe before and after the bridge, Veronica's three conversations
// heard out, continued and skipped in each phrase, drops while she holds
// out her item, the video to the grounds after a reload, the return, the
// touches and the collectable's two looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "atshore_driver.h"
#include "seen_place.h"
#include "platform/anim.h"

namespace {

using namespace shoretest;

class Shore : public ::testing::Test, public Driver {};

// ---- the first entry ----

struct FirstCase {
  const char* name;
  bool skip;
};
class ShoreFirstEntry : public Shore, public ::testing::WithParamInterface<FirstCase> {};

// Watched or skipped, the splash ends with the caption, the shore on the
// map, goal 9 on the sliding panel and diary page 5; a later entry shows
// none of it again.
TEST_P(ShoreFirstEntry, TheSplashGivesCaptionMapGoalAndPage) {
  LoadWith({});
  EXPECT_TRUE(Done("opn_atshore")) << "marked at the video's start";
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_atshore/vid_mermaid_splash"));
  EXPECT_TRUE(P().sound().IsPlaying(std::string(kAudio) + "aud_appearance_mermaid"));
  if (GetParam().skip) {
    // Past the goal sheet the load slid out.
    H().Advance(7);
    SkipVideo();
  } else {
    H().Advance(13);
  }
  EXPECT_EQ(Caption(), "A mermaid in the bay! And out on the rock a girl waves to me. The shark will not let me swim "
                       "across to her.");
  EXPECT_TRUE(OnMap("rm_atshore"));
  EXPECT_EQ(GlobalTask(), 9);
  EXPECT_EQ(S().ShownText("txt_int_global_task_text"), "Get across to the girl on the rock.");
  EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
  EXPECT_EQ(Diary(), std::vector<int>{5});
  EXPECT_TRUE(S().Visible("anm_atshore_veronica"));
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/audio2/aud_atshore_env"));

  Reload();
  H().Advance(13);
  EXPECT_FALSE(H().TraceHas("vid_backtoreality"));
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Diary(), std::vector<int>{5});
  EXPECT_TRUE(S().Visible("anm_atshore_veronica"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shore, ShoreFirstEntry, ::testing::Values(FirstCase{"Watched", false}, FirstCase{"Skipped", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the diary pages when the game is left mid-way ----

// The phone's back button brings up the options over the splash video or
// over conversation 3; from there to the main menu, which saves, and the
// game continued: the step is done and its page is in the diary.
class ShoreLeftMidway : public ::testing::Test, public Driver {
 public:
  ShoreLeftMidway() : Driver(Phone()) {}
  static level2test::Options Phone() {
    level2test::Options o;
    o.device.platform = "android";
    return o;
  }
};

TEST_F(ShoreLeftMidway, DuringTheSplashPageFiveIsKept) {
  LoadWith({});
  H().Advance(2);
  ASSERT_TRUE(H().TraceHas("vid_mermaid_splash"));
  ASSERT_EQ(Diary(), std::vector<int>{});
  ToTheMenuAndBack();
  EXPECT_TRUE(Done("opn_atshore"));
  EXPECT_EQ(Diary(), std::vector<int>{5});
  EXPECT_TRUE(OnMap("rm_atshore"));
  EXPECT_EQ(GlobalTask(), 9);
  EXPECT_TRUE(S().Visible("anm_atshore_veronica"));
}

// A save from the ward's switch to the shore, loaded: the entry that marks
// the return gives its goal, map and page at once, as the ward's video does,
// not only at the chapter load after.
TEST_F(Shore, AReturnLoadedFromTheSwitchsSaveGivesItsGoalMapAndPage) {
  LoadWith(Returned());
  ASSERT_TRUE(Done("opn_atshoremagicpage"));
  EXPECT_EQ(GlobalTask(), 13);
  for (const char* room : {"rm_nearhospital", "rm_corridor", "rm_clothesroom", "rm_mermaidsward"})
    EXPECT_TRUE(Blocked(room)) << room;
  EXPECT_FALSE(Blocked("rm_foresthouse"));
  EXPECT_TRUE(InBar("inv_lvl2mermaidpage"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(ShoreLeftMidway, DuringConversationThreePageSevenIsKept) {
  LoadWith(Returned());
  ASSERT_GE(Until([&] { return Talking(); }, 3), 0);
  H().Advance(2);
  ASSERT_FALSE(HasPage(7));
  ToTheMenuAndBack();
  EXPECT_TRUE(Done("opn_atshoremagicpage"));
  EXPECT_TRUE(HasPage(7));
  EXPECT_FALSE(Talking()) << "a conversation is not played again";
  EXPECT_TRUE(TakesInput("spr_atshore_bellknot"));
  EXPECT_TRUE(Click("spr_atshore_bellknot"));
  EXPECT_TRUE(InBar("inv_bellknot"));
}

// ---- the wreck ----

TEST_F(Shore, TheGullsShadowCrossesTheWreckOnlyOnTheFirstOpening) {
  LoadWith({"opn_atshore"});
  Open("zz_shipwreck");
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Plays("aud_shadowgull"), 1);
  H().Advance(3.4);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists("vid_shipwreck_shadow"));
  EXPECT_TRUE(Done("opn_shipwreck"));
  // The shadow is stored at half size and doubled on entry: the frame
  // still fits the wreck, so its close button is on screen.
  EXPECT_EQ(P().input().VisiblePoint("obj_int_frame_subroom_button").status, plat::Reach::Status::Reachable);
  // The file lies there before the staff.
  EXPECT_TRUE(Click("spr_shipwreck_file"));
  EXPECT_TRUE(InBar("inv_file"));
  Close();
  Open("zz_shipwreck");
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays("aud_shadowgull"), 1);
}

TEST_F(Shore, TheStaffDrivesTheCrabsAwayAndOpensTheShip) {
  LoadWith({"opn_atshore", "opn_shipwreck", "get_file", "get_shiningstone2"}, {"inv_staff"});
  Open("zz_shipwreck");
  EXPECT_FALSE(TakesInput("spr_shipwreck_bell3")) << "inside the closed ship";
  ASSERT_TRUE(Drop("inv_staff", "obj_shipwreck_use_staff", 0.1));
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(InBar("inv_staff"));
  H().Advance(2.6);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_staff"));
  EXPECT_FALSE(S().Exists("obj_shipwreck_crabs"));
  EXPECT_FALSE(S().Exists("anm_atshore_crabs"));
  EXPECT_FALSE(S().Exists("vid_shipwreck_use_staff"));
  EXPECT_TRUE(TakesInput("spr_shipwreck_bell3"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

struct WreckCase {
  const char* name;
  std::vector<std::string> clicks;
};
class ShoreWreckTakes : public Shore, public ::testing::WithParamInterface<WreckCase> {};

// The second of bell 3 and the nails closes the close-up and brings the
// hook along when it is still there; the three taken, the gate is gone.
TEST_P(ShoreWreckTakes, TheSecondOfBellAndNailsEmptiesTheWreck) {
  LoadWith(kWreckOpen);
  Open("zz_shipwreck");
  const std::vector<std::string>& clicks = GetParam().clicks;
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    ASSERT_TRUE(Click(clicks[i])) << clicks[i];
    if (i + 1 < clicks.size()) {
      EXPECT_EQ(F().CloseUp(), "zz_shipwreck") << "after " << clicks[i];
    }
  }
  EXPECT_EQ(F().CloseUp(), "");
  for (const char* item : {"inv_bell3", "inv_nails", "inv_graplinghook"}) EXPECT_TRUE(InBar(item)) << item;
  EXPECT_EQ(Bar().Count("inv_graplinghook"), 1);
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_get_inv_sfx"), static_cast<int>(clicks.size()))
      << "the hook that comes along has no sound of its own";
  EXPECT_FALSE(S().Exists("gzz_atshore_shipwreck"));
  EXPECT_FALSE(S().Exists("spr_atshore_ship_hook"));
  Reload();
  EXPECT_FALSE(S().Exists("gzz_atshore_shipwreck"));
  EXPECT_EQ(Bar().Count("inv_graplinghook"), 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Shore, ShoreWreckTakes,
    ::testing::Values(WreckCase{"BellThenNails", {"spr_shipwreck_bell3", "spr_shipwreck_nails"}},
                      WreckCase{"NailsThenBell", {"spr_shipwreck_nails", "spr_shipwreck_bell3"}},
                      WreckCase{"HookFirst", {"spr_shipwreck_graplinghook", "spr_shipwreck_bell3", "spr_shipwreck_nails"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Bell 3 first, the planks laid into the bridge base, then the nails: the
// bridge base's star says its next step is ready.
TEST_F(Shore, TheNailsAfterThePlanksLightTheBridgeBasesStar) {
  LoadWith(With(kWreckOpen, {"get_bell3", "use_spade", "get_bridgebase", "use_bridgeplanks"}));
  ASSERT_TRUE(InBar("inv_bridgebase"));
  EXPECT_EQ(S().Get("inv_bridgebase_star_light", plat::Prop::Alpha), 0);
  Open("zz_shipwreck");
  ASSERT_TRUE(Click("spr_shipwreck_nails"));
  EXPECT_EQ(S().Get("inv_bridgebase_star_light", plat::Prop::Alpha), 1);
  EXPECT_EQ(F().CloseUp(), "") << "bell 3 was taken before";
}

// A video that the scene data lacks writes one seam line naming it, and
// the step goes on without it: the wreck's shadow, the staff's video and a
// phrase's lip-sync video.
struct MissingCase {
  const char* name;
  const char* file;  // the scene data file under assets/levels/level2/rm_atshore/
  const char* video;
};
class ShoreMissingVideo : public Shore, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(ShoreMissingVideo, IsASeamLineAndTheStepGoesOn) {
  const MissingCase& c = GetParam();
  const std::string file = std::string("levels/level2/rm_atshore/") + c.file;
  std::ifstream in(H().Assets() / file);
  Value doc = Value::parse(in);
  Value& objects = doc["objects"];
  const auto before = objects.size();
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [&](const Value& o) { return plat::Str(plat::Member(o, "name")) == c.video; }),
                objects.end());
  ASSERT_EQ(objects.size() + 1, before);
  H().WriteAsset(file, doc);
  const std::string seam = "no scene object " + std::string(c.video);
  const std::string_view video = c.video;
  if (video == "vid_shipwreck_shadow") {
    LoadWith({"opn_atshore"});
    Open("zz_shipwreck");
    H().Advance(0.5);
    EXPECT_TRUE(Done("opn_shipwreck"));
  } else if (video == "vid_shipwreck_use_staff") {
    LoadWith({"opn_atshore", "opn_shipwreck"}, {"inv_staff"});
    Open("zz_shipwreck");
    ASSERT_TRUE(Drop("inv_staff", "obj_shipwreck_use_staff", 0.5));
    EXPECT_TRUE(Done("use_staff"));
  } else {
    LoadWith(kBridgeReady);
    LayBridge();
    EXPECT_NEAR(Until([&] { return !Talking(); }, 10), 7.2, 0.06) << "the phrase keeps its time";
    H().Advance(0.5);
  }
  EXPECT_FALSE(Locked());
  const std::vector<std::string> seams = Seams();
  EXPECT_EQ(std::count(seams.begin(), seams.end(), seam), 1) << seam;
}

INSTANTIATE_TEST_SUITE_P(
    Shore, ShoreMissingVideo,
    ::testing::Values(MissingCase{"Shadow", "zz_shipwreck.json", "vid_shipwreck_shadow"},
                      MissingCase{"Staff", "zz_shipwreck.json", "vid_shipwreck_use_staff"},
                      MissingCase{"LipSync", "mod_atshore.json", "vid_atshore_dialog_veronica1_lipsync1"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the planks and the bridge ----

TEST_F(Shore, TheSpadeDigsOutTheBridgeBaseWhichComesAsAViewItem) {
  LoadWith(With(kWreckOpen, {"get_bell3", "get_nails", "get_graplinghook"}), {"inv_spade"});
  EXPECT_FALSE(TakesInput("spr_atshore_bridgefounding"));
  ASSERT_TRUE(Drop("inv_spade", "obj_atshore_use_spade", 3));
  EXPECT_TRUE(Done("use_spade"));
  EXPECT_FALSE(InBar("inv_spade"));
  ASSERT_TRUE(Click("spr_atshore_bridgefounding", 1.5));
  EXPECT_TRUE(Done("get_bridgebase"));
  EXPECT_TRUE(InBar("inv_bridgebase"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Shore, TheBridgeOnTheGateOnlyOpensTheShoreCloseUp) {
  LoadWith(kBridgeReady);
  ASSERT_TRUE(Drop("inv_selfmadebridgre", "gzz_atshore_shore", 0.6));
  EXPECT_EQ(F().CloseUp(), "zz_shore");
  EXPECT_TRUE(InBar("inv_selfmadebridgre"));
  EXPECT_FALSE(Done("use_selfmadebridgre"));
}

// Veronica takes the shoe only once the bridge is laid, and gives it back.
TEST_F(Shore, TheShoeBeforeTheBridgeIsAWrongUseAfterItItStays) {
  LoadWith(kBridgeReady);
  ASSERT_TRUE(S().Visible("anm_atshore_veronica"));
  ASSERT_TRUE(Drop("inv_lvl2crystalshoe", "anm_atshore_veronica", 0.5));
  EXPECT_EQ(Plays(kWrongSound), 1);
  EXPECT_EQ(Caption(), "That does not work here.");
  EXPECT_FALSE(Done("use_lvl2crystalshoe"));

  LoadWith(With(kBridgeReady, {"use_selfmadebridgre"}));
  ASSERT_TRUE(TakesInput("obj_atshore_use_lvl2crystalshoe"));
  // Her hand is a place a player sees, with its words.
  EXPECT_TRUE(level2test::SeenAndLabelled(P(), "obj_atshore_use_lvl2crystalshoe"));
  GiveShoe();
  EXPECT_TRUE(Done("use_lvl2crystalshoe"));
  EXPECT_TRUE(InBar("inv_lvl2crystalshoe"));
}

// ---- the conversations' lengths ----

// Without a click: 7.2 s for conversation 1 and 15.1 s for conversation 3
// after the 0.5 s opening fade, 26.9 s for conversation 2 from the shoe.
TEST_F(Shore, ConversationOneRunsSevenPointTwoSecondsAfterItsFade) {
  LoadWith(kBridgeReady);
  Open("zz_shore");
  ASSERT_TRUE(Drop("inv_selfmadebridgre", "obj_shore_use_selfmadebridgre", 0));
  ASSERT_GE(Until([&] { return !Room().dialog_finished(); }, 2), 0);
  EXPECT_EQ(F().CloseUp(), "");
  // The close-up's 0.5 s closing, then the view's 0.5 s fade, locked until
  // the first phrase: no gate leads away meanwhile.
  const double fade = Until([&] { return Talking() || !Locked(); }, 2);
  ASSERT_TRUE(Talking()) << "unlocked before the first phrase";
  EXPECT_NEAR(fade, 1.0, 0.06);
  EXPECT_EQ(Caption(), "You built a bridge all the way out here? Thank you! The mermaid says I may only leave this rock "
                       "with a shoe of crystal on my foot.");
  EXPECT_EQ(Dialog(), "obj_atshore_dialog_veronica1");
  // Her view covers the way out while she speaks.
  const plat::Point exit = S().ToField("grm_atshore_forestthicket");
  EXPECT_EQ(P().input().HitTest(exit), "obj_atshore_dialog_veronica1_cover");
  EXPECT_NEAR(Until([&] { return !Talking(); }, 10), 7.2, 0.06);
  EXPECT_EQ(Dialog(), "") << "the shoe may be given";
  EXPECT_TRUE(Locked());
  H().Advance(0.35);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Room().dialog_finished());
  EXPECT_FALSE(S().Exists("gzz_atshore_shore"));
  EXPECT_TRUE(TakesInput("obj_atshore_use_lvl2crystalshoe"));
  EXPECT_EQ(P().input().HitTest(exit), "grm_atshore_forestthicket");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Shore, ConversationTwoRunsItsThreePhrasesInTwentySixPointNineSeconds) {
  LoadWith(With(kBridgeReady, {"use_selfmadebridgre"}));
  GiveShoe();
  EXPECT_EQ(Caption(), "A crystal shoe! I never thought I would hold one. Let me see whether it fits.");
  EXPECT_NEAR(Until([&] { return Room().lipsync() == "vid_atshore_dialog_veronica1_lipsync3"; }), 7.5, 0.06);
  EXPECT_TRUE(S().Visible("anm_atshore_dialog_veronica_hand_shoe_end"));
  EXPECT_NEAR(Until([&] { return Room().lipsync() == "vid_atshore_dialog_veronica1_lipsync4"; }), 10.7, 0.06);
  EXPECT_NEAR(Until([&] { return !Talking(); }), 8.7, 0.06);
  H().Advance(0.55);
  EXPECT_TRUE(TakesInput("spr_atshore_magicpage1"));
  EXPECT_EQ(Dialog(), "obj_atshore_dialog_veronica1") << "drops stay refused until the page is taken";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Shore, TheReturnShowsTheMermaidAndConversationThreeRunsFifteenPointOneSeconds) {
  LoadWith(Returned());
  EXPECT_TRUE(S().Visible("anm_atshore_mermaid"));
  EXPECT_TRUE(Done("opn_atshoremagicpage"));
  ASSERT_EQ(Room().lipsync(), "vid_atshore_dialog_veronica3_lipsync1");
  const double spoken = 7.5 - S().TimerRemaining(rm_atshore::kTimer3);
  EXPECT_EQ(Dialog(), "obj_atshore_dialog_veronica3");
  EXPECT_NEAR(spoken + Until([&] { return !Talking(); }), 15.1, 0.06);
  H().Advance(0.55);
  EXPECT_EQ(Caption(), "The mermaid is home again, and Veronica has kept her word: the bell knot is for the door of "
                       "the forest house.");
  EXPECT_TRUE(HasPage(7));
  EXPECT_TRUE(TakesInput("spr_atshore_bellknot"));
  EXPECT_EQ(Dialog(), "obj_atshore_dialog_veronica3");

  // The bell knot: Veronica fades, the shore's task counts, the rotation plays again.
  ASSERT_TRUE(Click("spr_atshore_bellknot", 0.1));
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Dialog(), "");
  H().Advance(0.5);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists(rm_atshore::kDialog3));
  EXPECT_TRUE(InBar("inv_bellknot"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_atshore").tasks_done >= 1);
  EXPECT_FALSE(P().sound().IsPlaying(kDialogMusic));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- continue ----

// Continue ends the phrase at once; the next one has its own full time, and
// the timer of the phrase left never runs a step again.
TEST_F(Shore, ContinueStartsTheNextPhraseWithItsOwnTime) {
  LoadWith(With(kBridgeReady, {"use_selfmadebridgre"}));
  GiveShoe();
  H().Advance(3);
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_EQ(Room().lipsync(), "vid_atshore_dialog_veronica1_lipsync3");
  H().Advance(0.6);
  EXPECT_EQ(Caption(), "It fits! Now the mermaid will let me go. But she is ill, and far from the sea: they took her "
                       "to a hospital beyond the forest.");
  EXPECT_EQ(Plays("aud_veronica_dlg2_2_voc"), 1);
  H().Advance(10.0);
  EXPECT_EQ(Room().lipsync(), "vid_atshore_dialog_veronica1_lipsync3") << "phrase 1's 7.5 s are not what ends it";
  H().Advance(0.2);
  EXPECT_EQ(Room().lipsync(), "vid_atshore_dialog_veronica1_lipsync4");
  ASSERT_TRUE(H().Click(kContinue));
  EXPECT_FALSE(Talking());
  H().Advance(20);
  EXPECT_EQ(Plays("aud_veronica_dlg2_3_voc"), 1);
  EXPECT_TRUE(Done("use_lvl2crystalshoe"));
  EXPECT_TRUE(TakesInput("spr_atshore_magicpage1"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- skip in each phrase ----

// What the end of a conversation leaves of Veronica's dialog view, the
// same after the natural end, after a skip in any phrase and after a reload.
std::vector<std::string> EndLook(Driver& d, int conv) {
  static const std::vector<std::string> kViewOne = {
      "obj_atshore_use_lvl2crystalshoe",       "gzz_atshore_shore",
      "obj_atshore_dialog_veronica_hand_2",    "anm_atshore_dialog_veronica_hand_1",
      "anm_atshore_dialog_veronica_head",      "anm_atshore_dialog_veronica_hand_shoe",
      "anm_atshore_dialog_veronica_hand_shoe_end", "vid_atshore_dialog_veronica1_lipsync1",
      "vid_atshore_dialog_veronica1_lipsync2", "vid_atshore_dialog_veronica1_lipsync3",
      "vid_atshore_dialog_veronica1_lipsync4"};
  static const std::vector<std::string> kViewThree = {
      "obj_atshore_dialog_veronica_hand_3", "anm_atshore_dialog_veronica3_hand_1", "anm_atshore_dialog_veronica3_head",
      "vid_atshore_dialog_veronica3_lipsync1", "vid_atshore_dialog_veronica3_lipsync2"};
  std::vector<std::string> out;
  for (const std::string& o : conv == 3 ? kViewThree : kViewOne) {
    if (!d.S().Exists(o)) {
      out.push_back(o + " gone");
      continue;
    }
    const bool seen = d.S().Visible(o) && d.S().Get(o, plat::Prop::Alpha) > 0.5;
    out.push_back(o + (seen ? " shown" : " hidden") + (d.TakesInput(o) ? " input" : ""));
  }
  return out;
}

const std::vector<std::string>& Expected(int conv) {
  static const std::vector<std::vector<std::string>> kEnds = {
      {"obj_atshore_use_lvl2crystalshoe shown input", "gzz_atshore_shore gone",
       "obj_atshore_dialog_veronica_hand_2 hidden", "anm_atshore_dialog_veronica_hand_1 shown",
       "anm_atshore_dialog_veronica_head shown", "anm_atshore_dialog_veronica_hand_shoe hidden",
       "anm_atshore_dialog_veronica_hand_shoe_end hidden", "vid_atshore_dialog_veronica1_lipsync1 gone",
       "vid_atshore_dialog_veronica1_lipsync2 hidden", "vid_atshore_dialog_veronica1_lipsync3 hidden",
       "vid_atshore_dialog_veronica1_lipsync4 hidden"},
      {"obj_atshore_use_lvl2crystalshoe gone", "gzz_atshore_shore gone",
       "obj_atshore_dialog_veronica_hand_2 shown input", "anm_atshore_dialog_veronica_hand_1 gone",
       "anm_atshore_dialog_veronica_head shown", "anm_atshore_dialog_veronica_hand_shoe gone",
       "anm_atshore_dialog_veronica_hand_shoe_end gone", "vid_atshore_dialog_veronica1_lipsync1 gone",
       "vid_atshore_dialog_veronica1_lipsync2 gone", "vid_atshore_dialog_veronica1_lipsync3 gone",
       "vid_atshore_dialog_veronica1_lipsync4 gone"},
      {"obj_atshore_dialog_veronica_hand_3 shown input", "anm_atshore_dialog_veronica3_hand_1 gone",
       "anm_atshore_dialog_veronica3_head shown", "vid_atshore_dialog_veronica3_lipsync1 gone",
       "vid_atshore_dialog_veronica3_lipsync2 gone"}};
  return kEnds[static_cast<std::size_t>(conv - 1)];
}

// Into conversation conv, as the story starts it.
void StartConversation(Driver& d, int conv) {
  if (conv == 1) {
    d.LoadWith(kBridgeReady);
    d.LayBridge();
  } else if (conv == 2) {
    d.LoadWith(With(kBridgeReady, {"use_selfmadebridgre"}));
    d.GiveShoe();
  } else {
    d.LoadWith(Returned());
    ASSERT_GE(d.Until([&] { return d.Talking(); }, 2), 0);
  }
}

// The event each end fires, and whether drops stay refused after it.
struct EndCase {
  const char* name;
  int conv;
  bool refuses_after;  // the natural end leaves the dialog name set
};
class ShoreNaturalEnd : public Shore, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShoreNaturalEnd, ShowsWhatVeronicaHoldsOut) {
  const EndCase& c = GetParam();
  StartConversation(*this, c.conv);
  H().Advance(30);
  EXPECT_EQ(EndLook(*this, c.conv), Expected(c.conv));
  EXPECT_TRUE(Room().dialog_finished());
  EXPECT_EQ(Dialog().empty(), !c.refuses_after);
  EXPECT_FALSE(Locked());
  // Every entry in that state plays the dialog music and refuses drops again.
  Reload();
  EXPECT_EQ(EndLook(*this, c.conv), Expected(c.conv));
  EXPECT_EQ(Dialog().empty(), !c.refuses_after);
  EXPECT_TRUE(P().sound().IsPlaying(kDialogMusic));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shore, ShoreNaturalEnd,
                         ::testing::Values(EndCase{"Conversation1", 1, false},
                                           EndCase{"Conversation2", 2, true},
                                           EndCase{"Conversation3", 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SkipCase {
  const char* name;
  int conv;
  int phrase;
};
class ShoreSkip : public Shore, public ::testing::WithParamInterface<SkipCase> {};

// A skip in any phrase: the click, the end's fade in 0.5 s, the look of the
// natural end (and, for conversation 3, its caption, goal panel and page
// 7); drops are taken again until the shore is entered again.
TEST_P(ShoreSkip, LeadsToTheNaturalEndsState) {
  const SkipCase& c = GetParam();
  StartConversation(*this, c.conv);
  for (int n = 1; n < c.phrase; ++n) {
    H().Advance(1);
    ASSERT_TRUE(H().Click(kContinue));
  }
  H().Advance(1);
  ASSERT_EQ(Room().lipsync(), std::string(rm_atshore::PhraseOf(c.conv, c.phrase).video));
  const int clicks = Plays("assets/levels/common/audio/aud_menu_clk");
  ASSERT_TRUE(H().Click(kSkip));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_menu_clk"), clicks + 1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(Room().dialog_finished());
  EXPECT_FALSE(Talking());
  EXPECT_EQ(Caption(), "");
  H().Advance(0.45);
  EXPECT_TRUE(Locked()) << "the fade takes 0.5 s";
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  if (c.conv == 3) {
    EXPECT_TRUE(HasPage(7));
    EXPECT_EQ(Caption(), "The mermaid is home again, and Veronica has kept her word: the bell knot is for the door of "
                         "the forest house.");
    EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
  }
  H().Advance(20);
  EXPECT_EQ(EndLook(*this, c.conv), Expected(c.conv));
  EXPECT_EQ(Dialog(), "") << "drops are taken until the next entry";
  Reload();
  EXPECT_EQ(EndLook(*this, c.conv), Expected(c.conv));
  EXPECT_EQ(Dialog().empty(), c.conv == 1);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Shore, ShoreSkip,
                         ::testing::Values(SkipCase{"Conversation1", 1, 1}, SkipCase{"Conversation2Phrase1", 2, 1},
                                           SkipCase{"Conversation2Phrase2", 2, 2}, SkipCase{"Conversation2Phrase3", 2, 3},
                                           SkipCase{"Conversation3Phrase1", 3, 1}, SkipCase{"Conversation3Phrase2", 3, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the page and the grounds ----

// The page from Veronica's hand plays the video to the grounds; a game
// continued from there plays it again on the shore and leaves for the
// grounds (not built yet: the switch names the missing module).
TEST_F(Shore, ThePageLeadsToTheGroundsAlsoAfterAReload) {
  LoadWith(With(kBridgeReady, {"use_selfmadebridgre", "use_lvl2crystalshoe"}));
  EXPECT_EQ(Dialog(), "obj_atshore_dialog_veronica2");
  ASSERT_TRUE(Click("spr_atshore_magicpage1", 0.5));
  EXPECT_TRUE(Done("get_magicpage1"));
  EXPECT_TRUE(InBar("inv_magicpage"));
  EXPECT_EQ(Dialog(), "");
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_atshore/vid_backtoreality"));
  SkipVideo();
  H().Advance(2);
  EXPECT_FALSE(S().Exists(rm_atshore::kDialog1));
  EXPECT_TRUE(H().TraceHas("rm_nearhospital"));

  LoadWith(With(kBridgeReady, {"use_selfmadebridgre", "use_lvl2crystalshoe", "get_magicpage1"}));
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_atshore/vid_backtoreality"));
  EXPECT_FALSE(Locked());
  H().Advance(16);
  EXPECT_EQ(S().Get(kRoom, plat::Prop::R), 0);
  EXPECT_EQ(Bar().Count("inv_magicpage"), 1);
}

// ---- touches ----

struct TouchCase {
  const char* name;
  std::vector<std::string> done;
  const char* zz;
  const char* place;
  const char* caption;
  const char* sound;
};
class ShoreTouch : public Shore, public ::testing::WithParamInterface<TouchCase> {};

// A click on a place that waits for an item tells what it needs and locks
// input until its reaction has played.
TEST_P(ShoreTouch, TellsWhatThePlaceNeeds) {
  const TouchCase& c = GetParam();
  LoadWith(c.done);
  if (std::string_view(c.zz) != "") Open(c.zz);
  ASSERT_TRUE(Click(c.place, 0.1));
  EXPECT_EQ(Caption(), c.caption);
  EXPECT_EQ(Plays(c.sound), 1);
  EXPECT_TRUE(Locked());
  H().Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Shore, ShoreTouch,
    ::testing::Values(
        TouchCase{"Planks", {"opn_atshore"}, "", "obj_atshore_use_spade",
                  "Something made of planks is buried in the sand. I need a tool to dig it out.", "aud_xx_wood_sand"},
        TouchCase{"Crabs", {"opn_atshore", "opn_shipwreck"}, "zz_shipwreck", "obj_shipwreck_use_staff",
                  "The crabs snap at my fingers. Something long might drive them away from the ship.", "aud_xx_clk_crab"},
        TouchCase{"Shark", {"opn_atshore"}, "zz_shore", "obj_shore_use_selfmadebridgre",
                  "The shark circles between me and the rock. I will need a bridge to get across.", "aud_xx_clk_shark"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- collectable 5 ----

// Look 1 for 5 s, 0.3 s over to look 2, back at 10 s, a cycle of 10.3 s
// from the entry on; once taken, none.
TEST_F(Shore, TheCollectablesTwoLooksTakeTurns) {
  LoadWith({"opn_atshore"});
  Reload();
  // The first cross-fade comes 5 s after the entry began the cycle.
  ExpectTwoLooksTakeTurns("col_5");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Click("obj_col_5", 2));
  EXPECT_FALSE(S().Exists("obj_col_5"));
  Reload();
  EXPECT_FALSE(S().Exists("spr_col_5_1"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Left by the gate in the middle of a cross-fade and entered again from the
// thicket: the cycle starts over with look 1 and its full 5 s.
TEST_F(Shore, TheCollectablesCycleStartsAfreshAtEachEntry) {
  LoadWith({"opn_atshore"});
  const auto look2 = [&] { return S().Get("spr_col_5_2", plat::Prop::Alpha); };
  ASSERT_GE(Until([&] { return look2() > 0; }, 6), 0);
  H().Advance(0.15);
  ASSERT_GT(look2(), 0.3);
  ASSERT_TRUE(H().Click("grm_atshore_forestthicket"));
  ASSERT_GE(Until([&] { return F().OnScreen() == "rm_forestthicket"; }, 5), 0);
  H().Advance(1);
  ASSERT_TRUE(H().Click("grm_forestthicket_atshore"));
  ASSERT_GE(Until([&] { return F().OnScreen() == kRoom; }, 5), 0);
  EXPECT_EQ(S().Get("spr_col_5_1", plat::Prop::Alpha), 1);
  EXPECT_EQ(look2(), 0);
  const double next = Until([&] { return look2() > 0; }, 8);
  EXPECT_GE(next, 5);
  EXPECT_LT(next, 6) << "the room switch's own time and no more";
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
