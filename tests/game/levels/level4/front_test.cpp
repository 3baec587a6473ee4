// Before the gingerbread house, played as a player does: the first entry and
// its video, the bush's drops that wait for earlier ones, the takes that
// bring a second item along, the touches and what the hot water opens.
// Items of the rooms around (the statue's pegs and pyramid, the cave's
// bucket, the skeleton's hot water) go into the bar by the bar's own add
// when those rooms' replays have not put them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_neargingerbreadhouse/rm_neargingerbreadhouse.h"
#include "game/shared/hubs.h"
#include "level4_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::rm_neargingerbreadhouse;

constexpr std::string_view kRoom = rm_neargingerbreadhouse::kRoom;
constexpr std::string_view kAudio = "assets/levels/level4/rm_neargingerbreadhouse/audio/";
constexpr std::string_view kVideoLine =
    "vid_fullscreen_video = assets/levels/level4/rm_neargingerbreadhouse/vid_windowsilhouettes";
constexpr std::string_view kOpenCaption =
    "A house of gingerbread and sugar in the middle of the wood. Its window is sealed with chocolate, and "
    "someone moved behind it.";

std::vector<std::string> Before(std::string_view step) { return level4test::Story(step); }
std::vector<std::string> Through(std::string_view step) { return level4test::Story(step, true); }

class FrontDriver : public level4test::RoomDriver<rm_neargingerbreadhouse> {
 public:
  FrontDriver() : level4test::RoomDriver<rm_neargingerbreadhouse>({}, kRoom, kAudio) {}

  // A stored game with exactly `done` done, continued in this room.
  void LoadIn(const std::vector<std::string>& done) {
    F().StartStored(kRoom, done);
    H().Advance(1);
    Walk();
  }
  // An item of another room, unless that room's replay has put it in the bar.
  void Hold(std::string_view item) {
    if (!InBar(item)) Give({std::string(item)});
  }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Seen(std::string_view o) { return S().Exists(o) && S().Seen(o); }
  int Left() { return F().Hubs().game.map_rooms.at(std::string(kRoom)).task_count; }
  int VideoStarts() { return TraceCount(kVideoLine); }
  bool VideoOn() { return P().video().IsPlaying("vid_fullscreen_video"); }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
};

// ---- the first entry ---------------------------------------------------------------------

class FrontFirstEntry : public ::testing::TestWithParam<bool>, public FrontDriver {};

// Locked from the room's PreOpen until the video starts; the caption only
// once it is over, waited out or skipped; later entries play nothing.
TEST_P(FrontFirstEntry, LockedUntilTheVideoAndCaptionedAfterIt) {
  const bool skip = GetParam();
  F().LoadWith(Before("opn_neargingerbreadhouse"));
  H().Advance(1.5);
  ASSERT_NE(F().OnScreen(), kRoom);
  bool unlocked_before = false;
  ASSERT_TRUE(EnterUntil([&] { return VideoStarts() > 0; }, unlocked_before));
  EXPECT_FALSE(unlocked_before);
  EXPECT_TRUE(Done("opn_neargingerbreadhouse"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at(std::string(kRoom)).open);
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
  ClearSounds();
  if (skip) {
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
  }
  ASSERT_GE(Until([&] { return !Caption().empty(); }, 15), 0);
  EXPECT_EQ(Caption(), kOpenCaption);
  EXPECT_TRUE(Played(rm_neargingerbreadhouse::kEnv));
  H().Advance(2);
  EXPECT_FALSE(Locked());

  Reload();
  H().Advance(2);
  EXPECT_EQ(VideoStarts(), 1);
  EXPECT_FALSE(VideoOn());
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WaitedOrSkipped, FrontFirstEntry, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Skipped" : "Waited"; });

class Front : public ::testing::Test, public FrontDriver {};

TEST_F(Front, TheMorphFigureTakesTurnsUntilItIsFound) {
  LoadIn(Through("opn_neargingerbreadhouse"));
  ExpectTwoLooksTakeTurns("col_11");
}

// ---- the takes ---------------------------------------------------------------------------

// A pair of takes in one close-up, one bringing the other along.
struct PairCase {
  const char* name;
  const char* before;  // the story before the close-up's takes
  const char* zz;
  std::vector<std::string> clicks;
  std::vector<std::string> done;
  int left;  // the room's map tasks left after the clicks
  bool open;  // the close-up still open
  const char* gate;
  const char* item;  // the item counted after the clicks
  int count;
};

TEST_F(Front, PairedTakesInEitherOrderLeaveTheMapTheGateAndTheCloseUp) {
  const std::vector<PairCase> cases = {
      {"cuffs first", "get_gargoylecuffs", "zz_spikedbush", {"spr_spikedbush_gargoylecuffs"},
       {"get_gargoylecuffs", "get_eaglefeather"}, 0, false, "gzz_neargingerbreadhouse_spikedbush",
       "inv_eaglefeather", 1},
      {"feather first", "get_gargoylecuffs", "zz_spikedbush", {"spr_spikedbush_eaglefeather"}, {"get_eaglefeather"},
       1, true, "gzz_neargingerbreadhouse_spikedbush", "inv_eaglefeather", 1},
      {"feather then cuffs", "get_gargoylecuffs", "zz_spikedbush",
       {"spr_spikedbush_eaglefeather", "spr_spikedbush_gargoylecuffs"}, {"get_gargoylecuffs", "get_eaglefeather"}, 0,
       false, "gzz_neargingerbreadhouse_spikedbush", "inv_gargoylecuffs", 1},
      {"can first", "get_fullwateringcan", "zz_well", {"spr_well_fullwateringcan"},
       {"get_fullwateringcan", "get_runestone2"}, 2, false, "gzz_neargingerbreadhouse_well", "inv_runestone", 2},
      {"piece first", "get_fullwateringcan", "zz_well", {"spr_well_runestone2"}, {"get_runestone2"}, 2, true,
       "gzz_neargingerbreadhouse_well", "inv_runestone", 2},
      {"piece then can", "get_fullwateringcan", "zz_well", {"spr_well_runestone2", "spr_well_fullwateringcan"},
       {"get_fullwateringcan", "get_runestone2"}, 2, false, "gzz_neargingerbreadhouse_well", "inv_runestone", 2},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    LoadIn(Before(c.before));
    // The first rune-stone piece comes from the rift's crystals; the statue
    // takes all three later.
    if (!Done("use_runestone")) Hold("inv_runestone");
    ASSERT_EQ(Left(), 2);
    Open(c.zz);
    for (const std::string& thing : c.clicks) {
      ASSERT_TRUE(TakesInput(thing)) << thing;
      Click(thing, 1.5);
    }
    for (const std::string& step : c.done) EXPECT_TRUE(Done(step)) << step;
    EXPECT_EQ(Left(), c.left);
    EXPECT_EQ(F().CloseUp() == c.zz, c.open);
    EXPECT_EQ(Gone(c.gate), !c.open);
    EXPECT_EQ(Bar().Count(c.item), c.count);
    EXPECT_EQ(Seams(), std::vector<std::string>{});
  }
}

// The duster, the fire stone and the dirty torch leave their close-up open.
TEST_F(Front, TakesThatLeaveTheCloseUpOpen) {
  struct Case {
    const char* step;
    const char* zz;
    const char* thing;
    const char* item;
  };
  const std::vector<Case> cases = {
      {"get_duster", "zz_housewindow", "obj_housewindow_duster", "inv_duster"},
      {"get_firestone", "zz_well", "spr_well_firestone", "inv_firestone"},
      {"get_dirtytorch", "zz_spikedbush", "spr_spikedbush_dirtytorch", "inv_dirtytorch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    LoadIn(Before(c.step));
    Open(c.zz);
    ASSERT_TRUE(TakesInput(c.thing));
    ClearSounds();
    Click(c.thing, 1.5);
    EXPECT_TRUE(Done(c.step));
    EXPECT_TRUE(InBar(c.item));
    EXPECT_EQ(Plays(game::StorySteps::kGetSound), 1);
    EXPECT_EQ(F().CloseUp(), c.zz);
  }
}

// ---- the bush ----------------------------------------------------------------------------

// Each drop of the bush as a table: what is done before, and whether the
// item is used or refused and kept.
TEST_F(Front, TheBushsDropsWaitForTheEarlierOnes) {
  struct Case {
    const char* name;
    std::vector<std::string> done;  // the story, then these
    const char* item;
    const char* place;
    const char* step;
    bool used;
  };
  const std::vector<std::string> at_bush = Before("use_pegs");
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> all = at_bush;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const std::vector<Case> cases = {
      {"duster before the pegs", with({}), "inv_duster", "obj_spikedbush_use_duster", "use_duster", false},
      {"pyramid before the pegs", with({}), "inv_pyramid", "obj_spikedbush_use_pyramid", "use_pyramid", false},
      {"pegs", with({}), "inv_pegs", "obj_spikedbush_use_pegs", "use_pegs", true},
      {"pyramid with the pegs only", with({"use_pegs"}), "inv_pyramid", "obj_spikedbush_use_pyramid", "use_pyramid",
       false},
      {"duster after the pegs", with({"use_pegs"}), "inv_duster", "obj_spikedbush_use_duster", "use_duster", true},
      {"pyramid after the duster", Before("use_pyramid"), "inv_pyramid", "obj_spikedbush_use_pyramid", "use_pyramid",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadIn(c.done);
    Hold(c.item);
    Open("zz_spikedbush");
    ClearSounds();
    Drop(c.item, c.place);
    Settle(8);
    EXPECT_EQ(Done(c.step), c.used);
    EXPECT_EQ(InBar(c.item), !c.used);
    EXPECT_EQ(WrongUse(), !c.used);
    EXPECT_EQ(F().CloseUp(), "zz_spikedbush");
    EXPECT_FALSE(Locked());
  }
}

// What each use of the bush opens: the duster's place after the pegs; the
// torch and the pyramid's place after the duster; the cuffs and the feather
// after the pyramid, in the close-up and in the room's view.
TEST_F(Front, EachUseOfTheBushOpensTheNextThing) {
  LoadIn(Before("use_pegs"));
  for (const char* item : {"inv_pegs", "inv_pyramid"}) Hold(item);
  Open("zz_spikedbush");
  EXPECT_FALSE(TakesInput("obj_spikedbush_use_duster"));
  EXPECT_FALSE(TakesInput("spr_spikedbush_dirtytorch"));
  Drop("inv_pegs", "obj_spikedbush_use_pegs");
  Settle(8);
  EXPECT_TRUE(TakesInput("obj_spikedbush_use_duster"));
  EXPECT_TRUE(Seen("anm_spikedbush_bush"));
  EXPECT_FALSE(Seen("anm_spikedbush_bush_action"));
  EXPECT_FALSE(TakesInput("obj_spikedbush_use_pyramid"));

  Drop("inv_duster", "obj_spikedbush_use_duster");
  Settle(8);
  EXPECT_TRUE(Done("use_duster"));
  EXPECT_TRUE(TakesInput("spr_spikedbush_dirtytorch"));
  EXPECT_TRUE(TakesInput("obj_spikedbush_use_pyramid"));
  EXPECT_TRUE(Gone("anm_spikedbush_bush"));
  EXPECT_TRUE(Gone("anm_neargingerbreadhouse_spikedbush"));
  EXPECT_TRUE(Seen("obj_neargingerbreadhouse_spikedbush_tied"));
  EXPECT_DOUBLE_EQ(S().Get("anm_spikedbush_bush_action", plat::Prop::Frame), 400);
  EXPECT_DOUBLE_EQ(S().Get("anm_spikedbush_bush_action", plat::Prop::Z), 0);

  Click("spr_spikedbush_dirtytorch", 1.5);
  EXPECT_FALSE(TakesInput("spr_spikedbush_gargoylecuffs"));
  Drop("inv_pyramid", "obj_spikedbush_use_pyramid");
  Settle(8);
  EXPECT_TRUE(Done("use_pyramid"));
  EXPECT_TRUE(Gone("anm_spikedbush_pyramid_touch"));
  for (const char* o : {"spr_spikedbush_gargoylecuffs", "spr_spikedbush_eaglefeather"}) {
    EXPECT_TRUE(TakesInput(o)) << o;
    EXPECT_TRUE(Seen(o)) << o;
  }
  Close();
  for (const char* o : {"spr_neargingerbreadhouse_pyramid_open", "spr_neargingerbreadhouse_spikerbush_shackles",
                        "spr_neargingerbreadhouse_spikerbush_eagles_feather"})
    EXPECT_TRUE(Seen(o)) << o;
  EXPECT_TRUE(Gone("spr_neargingerbreadhouse_spikedbush_pyramid"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The bush's touch says what it lacks by the number its place passes: the
// pegs before them, the duster after; the action plays the track of the
// moment and the resting bush comes back.
TEST_F(Front, TheBushsTouchCaptionsByItsNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> done;
    const char* place;
    const char* caption;
    double rest_from;  // the first frame of the resting bush's track
  };
  const std::vector<Case> cases = {
      {"before the pegs", Before("use_pegs"), "obj_spikedbush_use_pegs",
       "The thorny branches spring back at once. If only I could pin them to the ground.", 0},
      {"after the pegs", Before("use_duster"), "obj_spikedbush_use_duster",
       "The pinned branches are still full of thorns and burrs. They need wiping and tying back.",
       50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadIn(c.done);
    Open("zz_spikedbush");
    ClearSounds();
    ASSERT_TRUE(H().Click(c.place));
    H().Advance(0.1);
    EXPECT_EQ(Caption(), c.caption);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Seen("anm_spikedbush_bush_action"));
    EXPECT_FALSE(Seen("anm_spikedbush_bush"));
    EXPECT_TRUE(Played("assets/levels/level2/rm_forestthicket/audio/aud_xx_clk_rustle"));
    Settle(3);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(Seen("anm_spikedbush_bush_action"));
    EXPECT_TRUE(Seen("anm_spikedbush_bush"));
    EXPECT_TRUE(P().anim().Running("anm_spikedbush_bush", plat::Channel::Frame));
    H().Advance(0.5);
    const double frame = S().Get("anm_spikedbush_bush", plat::Prop::Frame);
    EXPECT_GE(frame, c.rest_from);
    EXPECT_LT(frame, c.rest_from + 50);
  }
}

// ---- the well and the window -------------------------------------------------------------

TEST_F(Front, TheBucketBringsUpTheCanAndThePiece) {
  LoadIn(Before("use_bucket"));
  Hold("inv_bucket");
  Open("zz_well");
  EXPECT_FALSE(TakesInput("spr_well_fullwateringcan"));
  EXPECT_FALSE(Seen("spr_well_runestone2"));
  Drop("inv_bucket", "obj_well_use_bucket");
  Settle(8);
  EXPECT_TRUE(Done("use_bucket"));
  EXPECT_FALSE(InBar("inv_bucket"));
  EXPECT_TRUE(Gone("spr_well_rune_in_water"));
  EXPECT_TRUE(Gone("obj_well_buckect_1"));
  for (const char* o : {"spr_well_fullwateringcan", "spr_well_runestone2"}) {
    EXPECT_TRUE(TakesInput(o)) << o;
    EXPECT_TRUE(Seen(o)) << o;
  }
  EXPECT_NEAR(S().Get("anm_well_rope", plat::Prop::Alpha), 1, 1e-6);
  EXPECT_EQ(F().CloseUp(), "zz_well");
  Close();
  EXPECT_TRUE(Seen("spr_neargingerbreadhouse_well_buket"));
}

// A drop on a close-up's gate opens it and uses nothing.
TEST_F(Front, ADropOnAGateOpensItsCloseUpOnly) {
  struct Case {
    const char* before;
    const char* item;
    const char* zz;
  };
  for (const Case& c : std::vector<Case>{{"use_bucket", "inv_bucket", "zz_well"},
                                        {"use_hotwater", "inv_hotwater", "zz_housewindow"},
                                        {"use_pegs", "inv_pegs", "zz_spikedbush"}}) {
    SCOPED_TRACE(c.item);
    LoadIn(Before(c.before));
    Hold(c.item);
    const std::string gate = "gzz_neargingerbreadhouse_" + std::string(c.zz).substr(3);
    Drop(c.item, gate);
    EXPECT_EQ(F().CloseUp(), c.zz);
    EXPECT_TRUE(InBar(c.item));
    EXPECT_FALSE(Done(c.before));
  }
}

TEST_F(Front, TheHotWaterOpensTheHouseAndClosesTheWindow) {
  LoadIn(Before("use_hotwater"));
  Hold("inv_hotwater");
  EXPECT_FALSE(TakesInput("grm_neargingerbreadhouse_ingingerbreadhouse"));
  Open("zz_housewindow");
  Drop("inv_hotwater", "obj_housewindow_use_hotwater");
  Settle(8);
  H().Advance(1);
  EXPECT_TRUE(Done("use_hotwater"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_TRUE(Gone("gzz_neargingerbreadhouse_housewindow"));
  EXPECT_TRUE(Gone("spr_neargingerbreadhouse_housewindow_chocolate"));
  EXPECT_TRUE(Seen("spr_neargingerbreadhouse_housewindow_openedwindow"));
  EXPECT_TRUE(TakesInput("grm_neargingerbreadhouse_ingingerbreadhouse"));

  Reload();
  EXPECT_TRUE(Gone("gzz_neargingerbreadhouse_housewindow"));
  EXPECT_TRUE(TakesInput("grm_neargingerbreadhouse_ingingerbreadhouse"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The hot water's part for the troll's rift waits for it: the open house
// and the gate's second picture there from the next entry on, after a
// restart of the game too.
TEST_F(Front, TheHotWaterShowsTheHouseOpenInTheRift) {
  constexpr std::string_view kHouse = "spr_trollrift_house_open";
  constexpr std::string_view kFocus = "grm_trollrift_neargingerbreadhouse_focus";
  constexpr std::string_view kPicture = "assets/levels/level4/mg_trollrift/focus_rm_neargingerbreadhouse2";
  auto to_rift = [&] {
    ASSERT_TRUE(H().Click("grm_neargingerbreadhouse_trollrift"));
    ASSERT_GE(Until([&] { return F().OnScreen() == "mg_trollrift"; }, 5), 0);
    H().Advance(2);
  };
  LoadIn(Before("use_hotwater"));
  if (!P().modules().IsLoaded("mg_trollrift")) GTEST_SKIP() << "the troll's rift is not in this build";
  Hold("inv_hotwater");
  Open("zz_housewindow");
  Drop("inv_hotwater", "obj_housewindow_use_hotwater");
  Settle(8);
  H().Advance(1);
  ASSERT_TRUE(Done("use_hotwater"));
  to_rift();
  EXPECT_TRUE(Seen(kHouse));
  EXPECT_EQ(S().GetResource(kFocus), kPicture);

  Reload();
  to_rift();
  EXPECT_TRUE(Seen(kHouse));
  EXPECT_EQ(S().GetResource(kFocus), kPicture);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

}  // namespace
