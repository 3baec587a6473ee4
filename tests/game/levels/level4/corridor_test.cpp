// The hospital corridor, played as a player does: the news on the first
// entry, the service-room door's wire and button in either order with the
// jack's head taken along, the lock's button, the web and its touch, the two
// heads on the TV-set unit's cup, the electricity's crackle and the gloves,
// and the unit's gate that goes with its last two takes. Items of the rooms
// around (the grounds' wire and key, the service room's cat's head and
// gloves) go into the bar by the bar's own add.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "corridor_fixture.h"
#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::rm_lvl4corridor;
using level4test::CorridorDriver;

constexpr std::string_view kRoom = rm_lvl4corridor::kRoom;
constexpr std::string_view kAudio = CorridorDriver::kAudio;
constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
constexpr std::string_view kWireSound = "assets/levels/level2/mg_invendingmachine/audio/aud_xx_button2";
constexpr std::string_view kButtonSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
constexpr std::string_view kLockButton = "obj_serviceroomdoor_clk_lvl4button";

// ---- the first entry ---------------------------------------------------------------------

class CorridorFirstEntry : public ::testing::TestWithParam<bool>, public CorridorDriver {};

// Locked from the room's PreOpen until the news starts; the caption and the
// corridor's loop once it is over, waited out or skipped; later entries play
// nothing and lock nothing.
TEST_P(CorridorFirstEntry, TheNewsPlaysOnceAndTheCaptionFollowsIt) {
  const bool skip = GetParam();
  F().LoadWith(level4test::Story("opn_lvl4corridor"));
  H().Advance(1.5);
  ASSERT_NE(F().OnScreen(), kRoom);
  bool unlocked_before = false;
  ASSERT_TRUE(EnterUntil([&] { return VideoStarts() > 0; }, unlocked_before));
  EXPECT_FALSE(unlocked_before);
  EXPECT_TRUE(Done("opn_lvl4corridor"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at(std::string(kRoom)).open);
  EXPECT_TRUE(H().TraceHas("assets/levels/level4/rm_lvl4corridor/audio/aud_news_voc"));
  H().Advance(1);
  EXPECT_EQ(Caption(), "");
  ClearSounds();
  if (skip) {
    ASSERT_GE(Until([&] { return P().input().TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
  }
  ASSERT_GE(Until([&] { return !Caption().empty(); }, 20), 0);
  EXPECT_EQ(Caption(), Text("bbt_lvl4corridor_open"));
  EXPECT_TRUE(Played(rm_lvl4corridor::kEnv));
  H().Advance(2);
  EXPECT_FALSE(Locked());

  Reload();
  H().Advance(2);
  EXPECT_EQ(VideoStarts(), 1);
  EXPECT_FALSE(P().video().IsPlaying("vid_fullscreen_video"));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WaitedOrSkipped, CorridorFirstEntry, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Skipped" : "Waited"; });

// ---- the service-room door ---------------------------------------------------------------

struct DoorCase {
  const char* name;
  bool jacks_head_left;  // the jack's head still by the door
  bool wire_first;
};

class CorridorDoor : public ::testing::TestWithParam<DoorCase>, public CorridorDriver {};

// Wire and button in either order: the lock's button takes clicks only after
// the second, also after a reload; a drop while the jack's head is still
// there takes it first, its pick-up sound before the drop's own.
TEST_P(CorridorDoor, TheLocksButtonWaitsForWireAndButton) {
  const DoorCase& c = GetParam();
  In(c.jacks_head_left ? std::vector<std::string>{} : std::vector<std::string>{"get_jackshead"},
     {"inv_lvl4wire", "inv_lvl4button"});
  Open("zz_serviceroomdoor");
  ASSERT_EQ(TakesInput("spr_serviceroomdoor_jackshead"), c.jacks_head_left);
  EXPECT_FALSE(TakesInput(kLockButton));

  const std::string first = c.wire_first ? "inv_lvl4wire" : "inv_lvl4button";
  const std::string second = c.wire_first ? "inv_lvl4button" : "inv_lvl4wire";
  const std::string first_place = c.wire_first ? "obj_serviceroomdoor_use_lvl4wire" : "obj_serviceroomdoor_use_lvl4button";
  const std::string second_place = c.wire_first ? "obj_serviceroomdoor_use_lvl4button" : "obj_serviceroomdoor_use_lvl4wire";
  ClearSounds();
  ASSERT_TRUE(Drop(first, first_place, 0.05));
  EXPECT_TRUE(Done("get_jackshead"));
  EXPECT_TRUE(Gone("spr_lvl4corridor_service_pumpkin"));
  const int got = FirstPlay(kGetSound);
  const int used = FirstPlay(c.wire_first ? kWireSound : kButtonSound);
  ASSERT_GE(used, 0);
  if (c.jacks_head_left) {
    ASSERT_GE(got, 0);
    EXPECT_LT(got, used) << "the jack's head is heard first";
  } else {
    EXPECT_EQ(got, -1);
  }
  Settle();
  EXPECT_TRUE(InBar("inv_jackshead"));
  EXPECT_FALSE(TakesInput("spr_serviceroomdoor_jackshead"));
  EXPECT_FALSE(InBar(first));
  EXPECT_FALSE(TakesInput(kLockButton)) << "one of the two is not enough";

  Reload();
  Open("zz_serviceroomdoor");
  EXPECT_FALSE(TakesInput(kLockButton));
  EXPECT_EQ(Bar().Count("inv_jackshead"), 1);
  Hold({second});
  ASSERT_TRUE(Drop(second, second_place));
  Settle();
  EXPECT_TRUE(TakesInput(kLockButton));
  EXPECT_TRUE(Shown("spr_lvl4corridor_service_wire"));
  EXPECT_TRUE(Shown("spr_lvl4corridor_service_button"));

  Reload();
  Open("zz_serviceroomdoor");
  EXPECT_TRUE(TakesInput(kLockButton)) << "after a reload as well";

  // The lock opens: the service room's way shown, the close-up closed.
  ClearSounds();
  ASSERT_TRUE(Click(kLockButton, 0.1));
  EXPECT_TRUE(Played("assets/levels/level2/rm_corridor/audio/aud_opn_door2"));
  EXPECT_TRUE(Locked());
  Settle();
  H().Advance(1);
  EXPECT_TRUE(Done("clk_lvl4button"));
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_TRUE(Gone("gzz_lvl4corridor_serviceroomdoor"));
  EXPECT_TRUE(TakesInput("grm_lvl4corridor_serviceroom"));
  EXPECT_TRUE(Shown("spr_lvl4corridor_service_open"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Orders, CorridorDoor,
                         ::testing::Values(DoorCase{"WireFirstHeadLeft", true, true},
                                           DoorCase{"ButtonFirstHeadLeft", true, false},
                                           DoorCase{"WireFirstHeadTaken", false, true},
                                           DoorCase{"ButtonFirstHeadTaken", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The web and the ward door: the drop opens the way on, the close-up's gate
// goes and the close-up closes; a reload keeps the way open and the item out.
struct WayCase {
  const char* name;
  const char* zz;
  const char* item;
  const char* place;
  const char* gate;
  const char* way;
};

class CorridorWays : public CorridorDriver, public ::testing::TestWithParam<WayCase> {};

TEST_P(CorridorWays, TheDropOpensTheWayAndClosesTheCloseUp) {
  const WayCase& c = GetParam();
  In({"get_umbrella"}, {c.item});
  ASSERT_FALSE(TakesInput(c.way));
  Open(c.zz);
  ASSERT_TRUE(Drop(c.item, c.place, 0.1));
  EXPECT_TRUE(Locked());
  Settle();
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "");
  EXPECT_TRUE(Gone(c.gate));
  EXPECT_TRUE(TakesInput(c.way));
  EXPECT_FALSE(InBar(c.item));
  Reload();
  EXPECT_TRUE(Gone(c.gate));
  EXPECT_TRUE(TakesInput(c.way));
  EXPECT_FALSE(InBar(c.item));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Doors, CorridorWays,
    ::testing::Values(WayCase{"Web", "zz_walloffame", "inv_smallkey", "obj_walloffame_use_smallkey",
                              "gzz_lvl4corridor_walloffame", "gho_lvl4corridor_honorary"},
                      WayCase{"WardDoor", "zz_lvl4warddoor", "inv_syringewithneedle",
                              "obj_lvl4warddoor_use_syringewithneedle", "gzz_lvl4corridor_lvl4warddoor",
                              "grm_lvl4corridor_ward"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the touches -------------------------------------------------------------------------

class Corridor : public ::testing::Test, public CorridorDriver {};

// Before the umbrella is taken the web only says what it needs; after, it
// also locks, rustles and shakes.
TEST_F(Corridor, TheWebAnswersInFullOnlyOnceTheUmbrellaIsTaken) {
  const std::string rope = std::string(kAudio) + "aud_xx_clk_rope4";
  In({});
  Open("zz_walloffame");
  ClearSounds();
  ASSERT_TRUE(Click("obj_walloffame_use_smallkey", 0.05));
  EXPECT_EQ(Caption(), Text("bbt_obj_walloffame_use_smallkey"));
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Played(rope));
  EXPECT_FALSE(P().anim().Running("anm_walloffame_web_touch", plat::Channel::Frame));

  ASSERT_TRUE(Click("obj_walloffame_umbrella_get"));
  EXPECT_TRUE(InBar("inv_umbrella"));
  EXPECT_TRUE(Gone("spr_lvl4corridor_wall_umbrella"));
  H().Advance(3);
  ClearSounds();
  ASSERT_TRUE(Click("obj_walloffame_use_smallkey", 0.05));
  EXPECT_EQ(Caption(), Text("bbt_obj_walloffame_use_smallkey"));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Played(rope));
  Settle();
  EXPECT_FALSE(Locked());
}

// The door's touch: its caption by the place; the wire's extra rattle only
// while the wire is not in.
TEST_F(Corridor, TheDoorsTouchRattlesTheWireOnlyWhileItIsMissing) {
  In({}, {"inv_lvl4wire"});
  Open("zz_serviceroomdoor");
  ClearSounds();
  ASSERT_TRUE(Click("obj_serviceroomdoor_use_lvl4button", 0.05));
  EXPECT_EQ(Caption(), Text("bbt_obj_serviceroomdoor_use_lvl4button"));
  EXPECT_TRUE(Played("assets/levels/level2/rm_corridor/audio/aud_xx_clk_beep"));
  EXPECT_TRUE(Played(kWireSound));
  Settle();
  ASSERT_TRUE(Drop("inv_lvl4wire", "obj_serviceroomdoor_use_lvl4wire"));
  Settle();
  ClearSounds();
  ASSERT_TRUE(Click("obj_serviceroomdoor_use_lvl4button", 0.05));
  EXPECT_TRUE(Played("assets/levels/level2/rm_corridor/audio/aud_xx_clk_beep"));
  EXPECT_FALSE(Played(kWireSound));
  Settle();
  EXPECT_FALSE(Locked());
}

// The bar stays up, so the way back to the grounds must stand clear of it.
TEST_F(Corridor, TheWayOutToTheGroundsStandsClearOfTheBar) {
  In({});
  const plat::Reach at = P().input().VisiblePoint("grm_lvl4corridor_lvl4nearhospital");
  ASSERT_TRUE(at.ok()) << at.Why("grm_lvl4corridor_lvl4nearhospital");
  ASSERT_TRUE(H().Click("grm_lvl4corridor_lvl4nearhospital"));
  H().Advance(3);
  EXPECT_EQ(F().OnScreen(), "rm_lvl4nearhospital");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Corridor, TheMorphFigureTakesTurnsUntilItIsFound) {
  In({});
  ExpectTwoLooksTakeTurns("col_10");
}

// Each touch says what its place needs, by the number the scene data gives,
// plays its sound and holds input through its short animation.
struct TouchCase {
  const char* name;
  const char* zz;
  const char* thing;
  const char* caption;
  const char* sound;
};

class CorridorTouch : public CorridorDriver, public ::testing::TestWithParam<TouchCase> {};

TEST_P(CorridorTouch, SaysWhatThePlaceNeeds) {
  const TouchCase& c = GetParam();
  In({});
  Open(c.zz);
  ClearSounds();
  ASSERT_TRUE(Click(c.thing, 0.05));
  EXPECT_EQ(Caption(), Text(c.caption));
  EXPECT_TRUE(Played(c.sound));
  EXPECT_TRUE(Locked()) << "through its short animation";
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(TakesInput(c.thing));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Places, CorridorTouch,
    ::testing::Values(
        TouchCase{"DoorWire", "zz_serviceroomdoor", "obj_serviceroomdoor_use_lvl4wire",
                  "bbt_obj_serviceroomdoor_use_lvl4wire", "assets/levels/level2/rm_corridor/audio/aud_xx_clk_beep"},
        TouchCase{"DoorButton", "zz_serviceroomdoor", "obj_serviceroomdoor_use_lvl4button",
                  "bbt_obj_serviceroomdoor_use_lvl4button", "assets/levels/level2/rm_corridor/audio/aud_xx_clk_beep"},
        TouchCase{"WardDoor", "zz_lvl4warddoor", "obj_lvl4warddoor_use_syringewithneedle",
                  "bbt_obj_lvl4warddoor_use_syringewithneedle", "assets/levels/level2/rm_corridor/audio/aud_xx_clk_handle"},
        TouchCase{"CupJack", "zz_tvsetunit", "obj_tvsetunit_use_jackshead", "bbt_obj_tvsetunit_use_jackshead",
                  "assets/levels/level2/rm_clothesroom/audio/aud_xx_clk_wood4"},
        TouchCase{"CupCat", "zz_tvsetunit", "obj_tvsetunit_use_catshead", "bbt_obj_tvsetunit_use_catshead",
                  "assets/levels/level2/rm_clothesroom/audio/aud_xx_clk_wood4"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the TV-set unit ---------------------------------------------------------------------

// While the electricity is there the unit crackles beside the corridor's
// loop and stops when it closes; after the gloves it stays quiet, and the
// badge piece takes clicks.
TEST_F(Corridor, TheCrackleComesAndGoesWithTheUnitUntilTheGloves) {
  In({}, {"inv_rubbergloves"});
  EXPECT_FALSE(Crackles());
  Open("zz_tvsetunit");
  EXPECT_TRUE(Crackles());
  EXPECT_TRUE(P().sound().IsPlaying(rm_lvl4corridor::kEnv));
  EXPECT_FALSE(TakesInput("spr_tvsetunit_badgepart2"));
  Close();
  H().Advance(2.5);
  EXPECT_FALSE(Crackles());
  EXPECT_TRUE(P().sound().IsPlaying(rm_lvl4corridor::kEnv));

  Open("zz_tvsetunit");
  ASSERT_TRUE(Crackles());
  ASSERT_TRUE(Drop("inv_rubbergloves", "obj_tvsetunit_use_rubbergloves", 0.1));
  EXPECT_TRUE(Played(std::string(kAudio) + "aud_use_glove"));
  EXPECT_TRUE(Locked());
  Settle(10);
  H().Advance(2.5);
  EXPECT_TRUE(Done("use_rubbergloves"));
  EXPECT_FALSE(Crackles()) << "the gloves end it in the open unit";
  EXPECT_TRUE(Gone("fx_tvsetunit_elecricity"));
  EXPECT_TRUE(TakesInput("spr_tvsetunit_badgepart2"));
  Close();
  Open("zz_tvsetunit");
  EXPECT_FALSE(Crackles());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

class CorridorHeads : public ::testing::TestWithParam<bool>, public CorridorDriver {};

// The two heads in either order: the first only sits on the cup; the second
// turns the cup into the figures and shows the puzzle's buttons at once,
// without the close-up closing.
TEST_P(CorridorHeads, TheSecondHeadStartsThePuzzleInTheOpenUnit) {
  const bool jack_first = GetParam();
  In({"get_jackshead"}, {"inv_jackshead", "inv_catshead"});
  Open("zz_tvsetunit");
  const std::string first = jack_first ? "inv_jackshead" : "inv_catshead";
  const std::string second = jack_first ? "inv_catshead" : "inv_jackshead";
  const auto place = [](const std::string& item) { return "obj_tvsetunit_use_" + item.substr(4); };
  ASSERT_TRUE(Drop(first, place(first)));
  Settle();
  EXPECT_FALSE(MinigameShown());
  EXPECT_TRUE(S().Exists("anm_tvsetunit_cup"));
  EXPECT_FALSE(TakesInput("obj_tvsetunit_figures"));
  ASSERT_TRUE(Drop(second, place(second)));
  Settle();
  EXPECT_EQ(F().CloseUp(), "zz_tvsetunit");
  EXPECT_TRUE(MinigameShown());
  EXPECT_TRUE(Gone("anm_tvsetunit_cup"));
  EXPECT_TRUE(Shown("obj_tvsetunit_closed_cup2"));
  EXPECT_TRUE(TakesInput("obj_tvsetunit_figures"));
  EXPECT_TRUE(Shown("spr_lvl4corridor_tv_jackhead"));
  EXPECT_TRUE(Shown("spr_lvl4corridor_tv_cathead"));

  // Reopened, the puzzle's buttons come back with it.
  Close();
  EXPECT_FALSE(MinigameShown());
  Open("zz_tvsetunit");
  EXPECT_TRUE(MinigameShown());
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, CorridorHeads, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "JackFirst" : "CatFirst"; });

// The unit's gate goes, and the close-up closes, with the second of the
// puzzle piece and the badge piece; the brush and the panda's eye do not
// count. Each piece counts the corridor down on the map once.
TEST_F(Corridor, TheUnitsGateGoesWithThePuzzlePieceAndTheBadgePiece) {
  In({"use_rubbergloves", "win_tvsetunit"});
  const int left = Left();
  Open("zz_tvsetunit");
  ASSERT_TRUE(TakesInput("spr_tvsetunit_puzzlepart3"));
  ASSERT_TRUE(Click("spr_tvsetunit_puzzlepart3"));
  EXPECT_EQ(Left(), left - 1);
  EXPECT_EQ(F().CloseUp(), "zz_tvsetunit");
  ASSERT_TRUE(Click("spr_tvsetunit_badgepart2"));
  EXPECT_EQ(Left(), left - 2);
  H().Advance(1);
  EXPECT_EQ(F().CloseUp(), "") << "the brush and the eye are still there";
  EXPECT_TRUE(Gone("gzz_lvl4corridor_tvsetunit"));
  EXPECT_TRUE(S().Exists("spr_tvsetunit_brush"));
  Reload();
  EXPECT_TRUE(Gone("gzz_lvl4corridor_tvsetunit"));
  EXPECT_EQ(Left(), left - 2);
}

}  // namespace
