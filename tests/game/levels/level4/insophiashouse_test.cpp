// Sophia's house: the first entry and its loops, the feathers, the
// ornaments, the square and the lock part with their refusals, the ship and
// the cage, the touches, the newspaper's star, the gates of the close-ups
// that empty, what waits behind the puzzles' wins, and the dog's take with
// the way back, live, skipped and cut short by a quit.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/trace.h"
#include "sophia_fixture.h"

namespace {

using level4test::SophiaDriver;

constexpr const char* kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";
constexpr const char* kDogEnv = "assets/levels/common/audio/audio4/aud_dog_env";
constexpr const char* kRoomEnv = "assets/levels/common/audio/aud_bedroom_env";

TEST(SophiasHouse, FirstEntryCaptionsOpensTheMapAndStartsBothLoops) {
  SophiaDriver d;
  d.LoadWith(d.Story("opn_insophiashouse"));
  EXPECT_TRUE(d.Done("opn_insophiashouse"));
  EXPECT_EQ(d.Caption(), d.Text("bbt_insophiashouse_open"));
  EXPECT_TRUE(d.F().Hubs().game.map_rooms.at("rm_insophiashouse").open);
  const int tasks = d.Left();
  EXPECT_TRUE(d.Played(kRoomEnv));
  EXPECT_TRUE(d.Played(kDogEnv));
  EXPECT_FALSE(d.Locked());
  // Out and in again: no caption the second time, the loops play on.
  d.F().Run([&] { d.P().modules().Get<game::int_blackbartext>("int_blackbartext")->Hide(); });
  d.H().Advance(1);
  d.F().Run([&] { d.F().Common().GotoRoom("rm_nearnurseshouse"); });
  d.H().Advance(2);
  d.Walk();
  EXPECT_EQ(d.Caption(), "");
  d.Open("zz_abovefireplace");
  ASSERT_TRUE(d.Click("spr_abovefireplace_pinkbow"));
  EXPECT_TRUE(d.Done("get_pinkbow"));
  EXPECT_EQ(d.Left(), tasks) << "no step here counts a map task";
  EXPECT_TRUE(d.Seams().empty());
}

// The first feather ends at once; the second is marked at its animation's
// end and hands the lock and its end to the puzzle's zoom.
class Feathers : public ::testing::TestWithParam<bool> {};

TEST_P(Feathers, TheSecondOpensTheClockThroughThePuzzle) {
  const bool eagle_first = GetParam();
  SophiaDriver d;
  d.InRoom({}, {"inv_eaglefeather", "inv_crowfeather"});
  d.Open("zz_abovefireplace");
  const std::string first = eagle_first ? "eagle" : "crow", second = eagle_first ? "crow" : "eagle";
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_" + first + "feather", "obj_abovefireplace_use_" + first + "feather", 0.1));
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays("aud_use_feather4"), 1);
  d.Settle();
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Done("use_" + first + "feather"));
  EXPECT_FALSE(d.InBar("inv_" + first + "feather"));
  EXPECT_TRUE(d.Shown("anm_abovefireplace_" + first + "_feather"));
  EXPECT_EQ(d.Frame("anm_abovefireplace_" + first + "_feather"), 300);
  EXPECT_TRUE(d.Gone("obj_abovefireplace_use_" + first + "feather"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_abovefireplace_clock")) << "one feather leaves the clock shut";

  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_" + second + "feather", "obj_abovefireplace_use_" + second + "feather", 0.1));
  const double zoom = d.Until([&] { return d.Played(game::above_fireplace::kZoomSound); }, 3);
  ASSERT_GE(zoom, 0);
  EXPECT_TRUE(d.Done("use_" + second + "feather")) << "marked at the animation's end";
  EXPECT_LT(d.FirstPlay("aud_use_feather4"), d.FirstPlay(game::above_fireplace::kZoomSound));
  d.H().Advance(1.5);
  EXPECT_TRUE(d.Locked()) << "the zoom into the puzzle holds the lock";
  EXPECT_TRUE(d.Shown("spr_insophiashouse_abovefireplace_clock")) << "its end waits for the zoom";
  EXPECT_FALSE(d.MinigameShown());
  // Zoom and panel over: input back, the clock open, the puzzle running.
  d.H().Advance(0.6);
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_TRUE(d.TakesInput(game::above_fireplace::Tile(22)));
  EXPECT_TRUE(d.Gone("spr_insophiashouse_abovefireplace_clock"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_abovefireplace_clock_opn"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_abovefireplace_clock_game"));
  EXPECT_TRUE(d.Shown("anm_abovefireplace_" + second + "_feather"));

  d.Reload();
  d.Open("zz_abovefireplace");
  for (const std::string& b : {first, second}) {
    EXPECT_EQ(d.Frame("anm_abovefireplace_" + b + "_feather"), 300) << b;
    EXPECT_TRUE(d.Gone("spr_abovefireplace_" + b + "_1")) << b;
  }
  EXPECT_TRUE(d.Gone("spr_insophiashouse_abovefireplace_clock"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_abovefireplace_clock_opn"));
  EXPECT_FALSE(d.InBar("inv_eaglefeather"));
  EXPECT_FALSE(d.InBar("inv_crowfeather"));
}

INSTANTIATE_TEST_SUITE_P(SophiasHouse, Feathers, ::testing::Bool());

// One ornament fades its sprite in; the second holds its own, then the lid
// opens with the basket's sound.
class Ornaments : public ::testing::TestWithParam<bool> {};

TEST_P(Ornaments, TheSecondOpensTheChest) {
  const bool one_first = GetParam();
  SophiaDriver d;
  d.InRoom({}, {"inv_ornament1", "inv_ornament2"});
  d.Open("zz_lvl4chest");
  const std::string first = one_first ? "1" : "2", second = one_first ? "2" : "1";
  ASSERT_TRUE(d.Drop("inv_ornament" + first, "obj_lvl4chest_use_ornament" + first, 0.1));
  EXPECT_TRUE(d.Locked());
  d.Settle();
  EXPECT_TRUE(d.Done("use_ornament" + first));
  EXPECT_TRUE(d.Shown("spr_lvl4chest_ornament" + first));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_lvl4chest_ornament" + first));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_lvl4chest_boxclosed"));
  EXPECT_FALSE(d.TakesInput("spr_lvl4chest_oldglasses"));

  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_ornament" + second, "obj_lvl4chest_use_ornament" + second, 0.45));
  // The sprite holds until 0.6 s; then the basket opens.
  EXPECT_EQ(d.Plays("aud_opn_basket"), 0);
  EXPECT_FALSE(d.Done("use_ornament" + second));
  d.H().Advance(0.3);
  EXPECT_EQ(d.Plays("aud_opn_basket"), 1);
  EXPECT_LT(d.FirstPlay("aud_use_parts_box"), d.FirstPlay("aud_opn_basket"));
  EXPECT_TRUE(d.Locked());
  d.Settle();
  EXPECT_TRUE(d.Done("use_ornament" + second));
  EXPECT_TRUE(d.Gone("anm_lvl4chest_chest_touch"));
  EXPECT_TRUE(d.Gone("spr_insophiashouse_lvl4chest_boxclosed"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_lvl4chest_box_opn"));
  EXPECT_TRUE(d.TakesInput("spr_lvl4chest_oldglasses"));
  EXPECT_TRUE(d.TakesInput("spr_lvl4chest_brokendogcase"));

  d.Reload();
  d.Open("zz_lvl4chest");
  EXPECT_TRUE(d.TakesInput("spr_lvl4chest_brokendogcase"));
  for (const char* n : {"1", "2"}) {
    EXPECT_FALSE(d.Shown(std::string("spr_lvl4chest_ornament") + n)) << "a load draws only the open chest";
    EXPECT_TRUE(d.Shown(std::string("spr_insophiashouse_lvl4chest_ornament") + n));
  }
  EXPECT_TRUE(d.Seams().empty());
}

INSTANTIATE_TEST_SUITE_P(SophiasHouse, Ornaments, ::testing::Bool());

// Drops that find their place but not what they wait for, and drops on a
// gate: the item stays in the bar each time.
struct Refusal {
  std::string name;
  std::vector<std::string> done;
  std::string item, zz, place;  // zz "" dropped in the room
  bool opens;                   // the drop opens `zz` instead
};

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, LeaveTheItemInTheBar) {
  const Refusal& c = GetParam();
  SophiaDriver d;
  d.InRoom(c.done, {c.item});
  if (!c.zz.empty()) d.Open(c.zz);
  d.ClearSounds();
  ASSERT_TRUE(d.Drop(c.item, c.place));
  d.Settle();
  EXPECT_TRUE(d.InBar(c.item));
  EXPECT_FALSE(d.Done("use_" + c.item.substr(4)));
  if (c.opens) {
    EXPECT_EQ(d.F().CloseUp(), "zz_phonetable");
    EXPECT_FALSE(d.WrongUse());
  } else {
    EXPECT_TRUE(d.WrongUse());
  }
}

INSTANTIATE_TEST_SUITE_P(
    SophiasHouse, Refusals,
    ::testing::Values(
        Refusal{"LockPartWithOnePiece", {"get_lockpart1"}, "inv_lockpart", "zz_phonetable", "obj_phonetable_use_lockpart", false},
        Refusal{"SquareBeforeTheSecondOrnament",
                {"use_ornament1", "get_brokendogcase"},
                "inv_woodensquare",
                "zz_lvl4chest",
                "obj_lvl4chest_use_woodensquare",
                false},
        Refusal{"KeysOnTheChestsGate", {}, "inv_nursekeys", "", "gzz_insophiashouse_lvl4chest", false},
        Refusal{"KeysOnTheirOwnGate", {}, "inv_nursekeys", "", "gzz_insophiashouse_phonetable", true},
        Refusal{"TiebackOffTheCurtains", {}, "inv_curtaintieback1", "", "gzz_insophiashouse_undersofa", false}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return i.param.name; });

TEST(SophiasHouse, BothLockPartsOpenTheSecondDrawer) {
  SophiaDriver d;
  d.InRoom({"get_lockpart1", "get_lockpart2"}, {"inv_lockpart"});
  d.Open("zz_phonetable");
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_lockpart", "obj_phonetable_use_lockpart"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_lockpart"));
  EXPECT_EQ(d.Plays("aud_use_gears"), 1);
  EXPECT_FALSE(d.InBar("inv_lockpart"));
  EXPECT_TRUE(d.TakesInput("spr_phonetable_stetoscopeamulet"));
  EXPECT_TRUE(d.Shown("obj_insophiashouse_phonetable_box2_opn"));
  d.Reload();
  d.Open("zz_phonetable");
  EXPECT_TRUE(d.TakesInput("spr_phonetable_stetoscopeamulet"));
  EXPECT_TRUE(d.Gone("spr_insophiashouse_phonetable_box2door"));
}

// The dog case: task 28 with its panel, and the square's socket takes drops.
TEST(SophiasHouse, TheDogCaseSetsTheTaskAndTheSquareZoomsIntoThePuzzle) {
  SophiaDriver d;
  d.InRoom({"use_ornament1", "use_ornament2"}, {"inv_woodensquare"});
  d.Open("zz_lvl4chest");
  EXPECT_FALSE(d.TakesInput("obj_lvl4chest_use_woodensquare"));
  ASSERT_TRUE(d.Click("spr_lvl4chest_brokendogcase", 0.2));
  EXPECT_TRUE(d.Done("get_brokendogcase"));
  EXPECT_TRUE(d.InBar("inv_brokendogcase"));
  EXPECT_EQ(plat::ToInt(plat::Member(d.P().profile_global(), "global_task_first")), 28);
  EXPECT_TRUE(d.S().Visible("int_global_task")) << "the task's panel shows";
  // The number is built into the text's id at run time, so no check of the
  // scene data's ids sees a missing text.
  ASSERT_TRUE(d.P().strings().Has("str_global_task_28"));
  EXPECT_EQ(d.H().Text("txt_int_global_task_text"), d.P().strings().Get("str_global_task_28"));
  EXPECT_TRUE(d.TakesInput("obj_lvl4chest_use_woodensquare"));
  d.H().Advance(5);

  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_woodensquare", "obj_lvl4chest_use_woodensquare", 0.05));
  EXPECT_EQ(d.Plays("aud_use_cube"), 1);
  ASSERT_GE(d.Until([&] { return d.Scale("obj_lvl4chest_back") > 1.01; }, 3), 0);
  d.H().Advance(0.45);
  EXPECT_GT(d.Scale("obj_lvl4chest_back"), 1.1);
  EXPECT_LT(d.Scale("obj_lvl4chest_back"), 1.4) << "the zoom takes a second";
  EXPECT_FALSE(d.Done("use_woodensquare"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_woodensquare"));
  EXPECT_NEAR(d.Scale("obj_lvl4chest_back"), 1.5, 1e-6);
  EXPECT_NEAR(d.Pos("obj_lvl4chest_back").x, 25, 1e-6);
  EXPECT_NEAR(d.Pos("obj_lvl4chest_back").y, -120, 1e-6);
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_FALSE(d.InBar("inv_woodensquare"));
  d.Reload();
  d.Open("zz_lvl4chest");
  EXPECT_NEAR(d.Scale("obj_lvl4chest_back"), 1.5, 1e-6);
  EXPECT_EQ(plat::ToInt(plat::Member(d.P().profile_global(), "global_task_first")), 28);
}

TEST(SophiasHouse, TheShipOpensTheCasket) {
  SophiaDriver d;
  d.InRoom({}, {"inv_shipmodel"});
  d.Open("zz_abovefireplace");
  ASSERT_TRUE(d.Drop("inv_shipmodel", "obj_abovefireplace_use_shipmodel", 0.05));
  d.H().Advance(0.3);
  EXPECT_GT(d.Alpha("obj_abovefireplace_ship"), 0.9);
  d.H().Advance(0.25);
  EXPECT_LT(d.Alpha("spr_abovefireplace_casket_open"), 0.01) << "the ship holds until 0.6 s";
  d.H().Advance(0.3);
  EXPECT_GT(d.Alpha("spr_abovefireplace_casket_open"), 0.2);
  EXPECT_LT(d.Alpha("spr_abovefireplace_casket_open"), 0.9);
  d.Settle();
  EXPECT_TRUE(d.Done("use_shipmodel"));
  EXPECT_TRUE(d.TakesInput("spr_abovefireplace_newspaperpiece4"));
  EXPECT_TRUE(d.TakesInput("spr_abovefireplace_curtaintieback2"));
  EXPECT_TRUE(d.Gone("anm_abovefireplace_casket_touch"));
  d.Reload();
  d.Open("zz_abovefireplace");
  EXPECT_TRUE(d.Shown("obj_abovefireplace_ship"));
  EXPECT_TRUE(d.TakesInput("spr_abovefireplace_curtaintieback2"));
}

// The cage: the dog walks in, its whimper stops, and the room's loop plays on.
TEST(SophiasHouse, TheCageCatchesTheDogAndItsLoopEnds) {
  SophiaDriver d;
  d.InRoom({}, {"inv_dogcage"});
  EXPECT_TRUE(d.Played(kDogEnv));
  d.Open("zz_undersofa");
  d.ClearSounds();
  ASSERT_TRUE(d.Drop("inv_dogcage", "obj_undersofa_use_dogcage", 0.1));
  EXPECT_EQ(d.Plays("aud_use_dog_home"), 1);
  EXPECT_TRUE(d.Shown("anm_undersofa_use_cage"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_dogcage"));
  EXPECT_TRUE(d.Gone("anm_undersofa_dog"));
  EXPECT_TRUE(d.Gone("anm_insophiashouse_dog"));
  EXPECT_TRUE(d.TakesInput("spr_undersofa_rescueddog"));
  EXPECT_TRUE(d.Shown("spr_insophiashouse_undersofa_dog_incage"));
  EXPECT_GE(d.TraceCount("stop " + std::string(kDogEnv)), 1);
  EXPECT_EQ(d.TraceCount("stop " + std::string(kRoomEnv)), 0);
  d.ClearSounds();
  d.Reload();
  EXPECT_FALSE(d.Played(kDogEnv)) << "no whimper once the dog is caught";
  EXPECT_TRUE(d.Played(kRoomEnv));
  d.Open("zz_undersofa");
  EXPECT_TRUE(d.TakesInput("spr_undersofa_rescueddog"));
}

// Each touch: its caption, its sound, its animation, and input back.
struct TouchCase {
  std::string zz, object, caption, sound, anim;
  std::vector<std::string> done = {};
  std::string still = {};  // an animation that must not play ("" none)
};

class Touches : public ::testing::TestWithParam<TouchCase> {};

TEST_P(Touches, CaptionSoundAndAnimationThenInputBack) {
  const TouchCase& c = GetParam();
  SophiaDriver d;
  d.InRoom(c.done);
  d.Open(c.zz);
  d.ClearSounds();
  ASSERT_TRUE(d.Click(c.object, 0.1));
  EXPECT_EQ(d.Caption(), d.Text("bbt_" + c.caption));
  EXPECT_EQ(d.Plays(c.sound), 1);
  EXPECT_TRUE(d.Locked());
  EXPECT_TRUE(d.P().anim().Running(c.anim, plat::Channel::Frame)) << c.anim;
  if (!c.still.empty()) {
    EXPECT_FALSE(d.P().anim().Running(c.still, plat::Channel::Frame)) << c.still;
  }
  d.Settle(3);
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Seams().empty());
}

INSTANTIATE_TEST_SUITE_P(
    SophiasHouse, Touches,
    ::testing::Values(
        TouchCase{"zz_lvl4chest", "obj_lvl4chest_use_ornament1", "obj_lvl4chest_use_ornament",
                  "assets/levels/level2/rm_corridor/audio/aud_xx_clk_handle", "anm_lvl4chest_chest_touch"},
        TouchCase{"zz_abovefireplace", "obj_abovefireplace_use_shipmodel", "obj_abovefireplace_use_shipmodel",
                  "assets/levels/level1/rm_bedroom/audio/aud_xx_use_detail", "anm_abovefireplace_casket_touch"},
        TouchCase{"zz_abovefireplace", "obj_abovefireplace_use_crowfeather", "obj_abovefireplace_use_crowfeather",
                  "assets/levels/level3/inv_complex/inv_oldpruners/audio/aud_xx_clk_cutters",
                  "anm_abovefireplace_crow_touch"},
        // One bird with its feather: only the other one shakes.
        TouchCase{"zz_abovefireplace", "obj_abovefireplace_use_eaglefeather", "obj_abovefireplace_use_crowfeather",
                  "assets/levels/level3/inv_complex/inv_oldpruners/audio/aud_xx_clk_cutters",
                  "anm_abovefireplace_eagle_touch",
                  {"use_crowfeather"}},
        TouchCase{"zz_undersofa", "obj_undersofa_use_twotoothedfork", "obj_undersofa_use_twotoothedfork",
                  "assets/levels/level1/rm_entrancehall/audio/aud_xx_clk_wood2", "anm_undersofa_door_touch"},
        TouchCase{"zz_undersofa", "obj_undersofa_use_dogcage", "obj_undersofa_use_dogcage",
                  "assets/levels/level4/rm_insophiashouse/audio/aud_xx_clk_dog", "anm_undersofa_dog_touch", {},
                  "anm_undersofa_dog"},
        TouchCase{"zz_phonetable", "obj_phonetable_use_nursekeys", "obj_phonetable_use_nursekeys",
                  "assets/levels/level3/rm_witchhouse/audio/aud_clk_xx_drawer", "anm_phonetable_drawer_1_touch"},
        TouchCase{"zz_phonetable", "obj_phonetable_use_lockpart", "obj_phonetable_use_lockpart",
                  "assets/levels/level2/rm_mermaidsward/audio/aud_xx_clk_drawer1", "anm_phonetable_drawer_2_touch"},
        TouchCase{"zz_phonetable", "obj_phonetable_use_ballerina", "obj_phonetable_use_ballerina",
                  "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_opn_small_box2",
                  "anm_phonetable_musicbox_touch"}));

TEST(SophiasHouse, TheDogShakesAndLiesDownAgain) {
  SophiaDriver d;
  d.InRoom({});
  d.Open("zz_undersofa");
  ASSERT_TRUE(d.Click("obj_undersofa_use_dogcage", 0.1));
  EXPECT_FALSE(d.S().Visible("anm_undersofa_dog"));
  d.Settle(3);
  EXPECT_TRUE(d.S().Visible("anm_undersofa_dog"));
  EXPECT_TRUE(d.P().anim().Running("anm_undersofa_dog", plat::Channel::Frame));
  EXPECT_FALSE(d.S().Visible("anm_undersofa_dog_touch"));
}

// The burnt newspaper's star: the fourth piece lights it, whichever it is;
// the tape always does.
struct StarCase {
  std::string zz, object;
  std::vector<std::string> before;
  bool lit;
  int pieces;  // the newspaper slot's count after the take (0: not a piece)
};

class NewspaperStar : public ::testing::TestWithParam<StarCase> {};

TEST_P(NewspaperStar, LightsWithTheLastPieceOrTheTape) {
  const StarCase& c = GetParam();
  SophiaDriver d;
  d.InRoom(c.before);
  d.S().Set("inv_burntnewspaper_star_light", plat::Prop::Alpha, 0);
  d.Open(c.zz);
  d.ClearSounds();
  ASSERT_TRUE(d.Click(c.object));
  EXPECT_EQ(d.Plays(kPickUp), 1);
  EXPECT_EQ(d.Alpha("inv_burntnewspaper_star_light"), c.lit ? 1 : 0);
  if (c.pieces > 0) {
    EXPECT_EQ(d.Count("inv_newspaperpiece"), c.pieces);
  }
}

INSTANTIATE_TEST_SUITE_P(
    SophiasHouse, NewspaperStar,
    ::testing::Values(
        StarCase{"zz_phonetable", "spr_phonetable_newspaperpiece3",
                 {"get_newspaperpiece1", "get_newspaperpiece2", "use_shipmodel", "get_newspaperpiece4"}, true, 4},
        StarCase{"zz_phonetable", "spr_phonetable_newspaperpiece3", {"get_newspaperpiece1"}, false, 2},
        StarCase{"zz_abovefireplace", "spr_abovefireplace_newspaperpiece4",
                 {"use_shipmodel", "get_newspaperpiece1", "get_newspaperpiece2", "get_newspaperpiece3"}, true, 4},
        StarCase{"zz_phonetable", "spr_phonetable_tape", {}, true, 0},
        StarCase{"zz_phonetable", "spr_phonetable_tape", {"get_newspaperpiece3"}, true, 0}));

// The close-ups that empty, their last takes in each order: the phone
// table's and the chest's gates go, the fireplace's only turns inactive and
// unseen, and the open close-up closes with the last take.
struct GateCase {
  std::string zz, gate;
  std::vector<std::string> before;
  std::vector<std::string> takes;  // objects clicked in this order
  bool kept;                       // the gate stays, inactive
};

class Gates : public ::testing::TestWithParam<GateCase> {};

TEST_P(Gates, GoWithTheLastTake) {
  const GateCase& c = GetParam();
  SophiaDriver d;
  d.InRoom(c.before);
  d.Open(c.zz);
  for (std::size_t i = 0; i < c.takes.size(); ++i) {
    ASSERT_TRUE(d.Click(c.takes[i])) << c.takes[i];
    const bool last = i + 1 == c.takes.size();
    EXPECT_EQ(d.F().CloseUp(), last ? "" : c.zz) << c.takes[i];
    EXPECT_EQ(d.Active(c.gate), !last) << c.takes[i];
  }
  const auto check = [&] {
    EXPECT_FALSE(d.Active(c.gate));
    EXPECT_EQ(d.S().Exists(c.gate), c.kept);
    if (c.kept) {
      EXPECT_LT(d.Alpha(c.gate), 0.01);
    }
  };
  check();
  d.Reload();
  check();
  EXPECT_TRUE(d.Seams().empty());
}

const std::vector<std::string> kChestOpen = {"use_ornament1", "use_ornament2", "get_brokendogcase", "use_woodensquare",
                                             "win_lvl4chest"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every order the placement lets a player take the last things in: the
// casket's two, the phone table's three (the honey spoon once the music box
// is open), the niche's three (with the old glasses taken first or not).
std::vector<GateCase> EveryOrder() {
  const auto orders = [](std::vector<std::string> takes) {
    std::vector<std::vector<std::string>> out;
    std::sort(takes.begin(), takes.end());
    do {
      out.push_back(takes);
    } while (std::next_permutation(takes.begin(), takes.end()));
    return out;
  };
  std::vector<GateCase> out;
  for (auto& t : orders({"spr_abovefireplace_newspaperpiece4", "spr_abovefireplace_curtaintieback2"}))
    out.push_back({"zz_abovefireplace", "gzz_insophiashouse_abovefireplace", {"use_shipmodel"}, t, true});
  for (auto& t : orders({"spr_phonetable_honeyspoon", "spr_phonetable_tape", "spr_phonetable_newspaperpiece3"}))
    out.push_back({"zz_phonetable", "gzz_insophiashouse_phonetable", {"use_ballerina"}, t, false});
  bool glasses = false;
  for (auto& t : orders({"spr_lvl4chest_lvl4spade", "spr_lvl4chest_collectionstamp1", "spr_lvl4chest_nailpuller"})) {
    out.push_back({"zz_lvl4chest", "gzz_insophiashouse_lvl4chest",
                   glasses ? With(kChestOpen, {"get_oldglasses"}) : kChestOpen, t, false});
    glasses = !glasses;
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(SophiasHouse, Gates, ::testing::ValuesIn(EveryOrder()));

// Loaded with the takes done in any order, the gates stand as the last take leaves them.
TEST(SophiasHouse, GatesAfterALoad) {
  struct Load {
    std::vector<std::string> done;
    bool fire, phone, chest;  // each gate still active
  };
  for (const Load& l : std::vector<Load>{
           {{"use_shipmodel", "get_curtaintieback2"}, true, true, true},
           {{"use_ballerina", "get_honeyspoon", "get_tape"}, true, true, true},
           {With(kChestOpen, {"get_oldglasses", "get_lvl4spade", "get_nailpuller"}), true, true, true},
           {{"use_shipmodel", "get_newspaperpiece4", "get_curtaintieback2", "get_tape", "get_newspaperpiece3",
             "use_ballerina", "get_honeyspoon"},
            false,
            false,
            true},
       }) {
    SophiaDriver d;
    d.InRoom(l.done);
    EXPECT_EQ(d.Active("gzz_insophiashouse_abovefireplace"), l.fire) << l.done.size();
    EXPECT_TRUE(d.S().Exists("gzz_insophiashouse_abovefireplace")) << "never deleted";
    EXPECT_EQ(d.Active("gzz_insophiashouse_phonetable"), l.phone) << l.done.size();
    EXPECT_EQ(d.Active("gzz_insophiashouse_lvl4chest"), l.chest) << l.done.size();
  }
}

// What lies behind a puzzle takes no click before its win, live or after a
// load; the win, here by its skip, hands it out, and a load keeps it so.
struct BehindCase {
  std::string zz, win;
  std::vector<std::string> before;
  std::vector<std::string> objects;  // each the take of "get_" + its last word
};

class BehindAWin : public ::testing::TestWithParam<BehindCase> {};

TEST_P(BehindAWin, WaitsForIt) {
  const BehindCase& c = GetParam();
  const auto step = [](const std::string& o) { return "get_" + o.substr(o.rfind('_') + 1); };
  SophiaDriver d;
  d.InRoom(c.before);
  d.Open(c.zz);
  d.Settle();
  if (c.zz == "zz_abovefireplace") {
    ASSERT_TRUE(d.Click(std::string(game::above_fireplace::kGate), 2.1));
  }
  ASSERT_TRUE(d.MinigameShown());
  for (const std::string& o : c.objects) {
    EXPECT_FALSE(d.TakesInput(o)) << o;
    d.H().Click(o);
    d.H().Advance(0.2);
    EXPECT_FALSE(d.Done(step(o))) << o;
  }
  d.Close();
  d.Reload();
  d.Open(c.zz);
  for (const std::string& o : c.objects) EXPECT_FALSE(d.TakesInput(o)) << o << " after a load";

  if (c.zz == "zz_abovefireplace") {
    ASSERT_TRUE(d.Click(std::string(game::above_fireplace::kGate), 2.1));
  }
  d.Buttons("MinigameSkip");
  d.H().Advance(4);
  d.Settle();
  ASSERT_TRUE(d.Done(c.win));
  for (const std::string& o : c.objects) EXPECT_TRUE(d.TakesInput(o)) << o;
  ASSERT_TRUE(d.Click(c.objects.front()));
  EXPECT_TRUE(d.Done(step(c.objects.front())));
  d.Reload();
  d.Open(c.zz);
  EXPECT_TRUE(d.Gone(c.objects.front()));
  for (std::size_t i = 1; i < c.objects.size(); ++i) EXPECT_TRUE(d.TakesInput(c.objects[i])) << c.objects[i];
  EXPECT_TRUE(d.Seams().empty());
}

INSTANTIATE_TEST_SUITE_P(
    SophiasHouse, BehindAWin,
    ::testing::Values(
        BehindCase{"zz_abovefireplace", "win_abovefireplace", {"use_eaglefeather", "use_crowfeather"},
                   {"spr_abovefireplace_clawedpaw", "spr_abovefireplace_heartsign"}},
        BehindCase{"zz_lvl4chest", "win_lvl4chest", {"use_ornament1", "use_ornament2", "get_brokendogcase", "use_woodensquare"},
                   {"spr_lvl4chest_lvl4spade", "spr_lvl4chest_collectionstamp1", "spr_lvl4chest_nailpuller"}}),
    [](const ::testing::TestParamInfo<BehindCase>& i) { return i.param.win; });

TEST(SophiasHouse, TheCurtainsOpenTheWayToTheDogArea) {
  SophiaDriver d;
  d.InRoom({"use_shipmodel", "get_curtaintieback2"}, {"inv_curtaintieback1"});
  EXPECT_FALSE(d.TakesInput("gho_insophiashouse_dogarea"));
  for (const char* n : {"1", "2"}) {
    d.ClearSounds();
    ASSERT_TRUE(d.Drop(std::string("inv_curtaintieback") + n, std::string("obj_insophiashouse_use_curtaintieback") + n));
    d.Settle();
    EXPECT_TRUE(d.Done(std::string("use_curtaintieback") + n));
    EXPECT_EQ(d.Plays("aud_node"), 1);
    EXPECT_TRUE(d.Shown(std::string("anm_insophiashouse_curtain_opn") + n));
    EXPECT_EQ(d.TakesInput("gho_insophiashouse_dogarea"), std::string(n) == "2");
  }
  d.Reload();
  EXPECT_TRUE(d.TakesInput("gho_insophiashouse_dogarea"));
  EXPECT_TRUE(d.Gone("anm_insophiashouse_curtain1"));
  // The dog area's win takes the gate; a load keeps it gone.
  d.InRoom({"use_shipmodel", "get_curtaintieback2", "use_curtaintieback1", "use_curtaintieback2", "win_dogarea"});
  EXPECT_FALSE(d.TakesInput("gho_insophiashouse_dogarea"));
}

// The dog taken: the close-up closes, clue 4 is crossed out, the video
// follows about 3.6 s later, and its end, waited out or skipped, leaves the
// room black for the gingerbread house.
class TheDog : public ::testing::TestWithParam<bool> {};

TEST_P(TheDog, IsTakenAndTheVideoLeadsBack) {
  const bool skip = GetParam();
  SophiaDriver d;
  d.InRoom({"use_dogcage"});
  d.Open("zz_undersofa");
  d.ClearSounds();
  ASSERT_TRUE(d.Click("spr_undersofa_rescueddog", 0.05));
  EXPECT_TRUE(d.Done("get_rescueddog"));
  EXPECT_TRUE(d.InBar("inv_rescueddog"));
  EXPECT_TRUE(d.Gone("gzz_insophiashouse_undersofa"));
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays(kPickUp), 1);
  const double wait = d.Until([&] { return d.VideoStarted(); }, 6);
  EXPECT_GT(wait, 3.2);
  EXPECT_LT(wait, 4.2);
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_EQ(d.TraceCount("stop " + std::string(kRoomEnv)), 1) << "every loop stops for the video";
  EXPECT_TRUE(d.Played("assets/levels/level4/rm_ingingerbreadhouse/audio/aud_lvl4_toreality"));
  // The pick-up, the panel's paper, then the loops stop and the video's music starts.
  const int paper = d.FirstPlay("assets/levels/common/audio/aud_clk_paper");
  const int stop = d.FirstPlay("stop " + std::string(kRoomEnv));
  EXPECT_LT(d.FirstPlay(kPickUp), paper);
  EXPECT_LT(paper, stop);
  EXPECT_LT(stop, d.FirstPlay("aud_lvl4_toreality"));
  if (skip) {
    ASSERT_GE(d.Until([&] { return d.TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(d.H().Click("obj_int_dialog_video_skip"));
    d.H().Advance(0.5);
  } else {
    d.H().Advance(12.5);
  }
  EXPECT_LT(d.S().Get("rm_insophiashouse", plat::Prop::R), 0.01) << "the room is left black";
  EXPECT_GE(d.Until([&] { return d.F().OnScreen() == "rm_ingingerbreadhouse"; }, 5), 0);
  EXPECT_TRUE(d.Seams().empty());
}

INSTANTIATE_TEST_SUITE_P(SophiasHouse, TheDog, ::testing::Bool());

// Quit before the gingerbread house is entered: each entry locks from its
// fade-in and plays the video again, with no caption; clue 4 is recorded
// once however often the chapter loads.
TEST(SophiasHouse, AnInterruptedReturnGoesOnAtTheNextEntry) {
  SophiaDriver d;
  d.F().LoadWith(With(d.Story("opn_insophiashouse", true), {"use_dogcage", "get_rescueddog"}));
  d.H().Advance(1.5);
  // Locked from the fade-in until the video starts, the caption not again.
  const auto entry = [&](const char* when) {
    const int videos = d.TraceCount(SophiaDriver::kVideoLine);
    ASSERT_GE(d.Until(
                  [&] {
                    if (d.TraceCount(SophiaDriver::kVideoLine) > videos) return true;
                    if (d.F().OnScreen() == "rm_insophiashouse") {
                      EXPECT_TRUE(d.Locked()) << when;
                    }
                    return false;
                  },
                  4),
              0)
        << when;
    EXPECT_EQ(d.Caption(), "") << when;
    EXPECT_EQ(d.CluesFound(4), 1) << when;
  };
  d.F().Run([&] { d.F().Common().GotoRoom("rm_insophiashouse"); });
  entry("walked in");
  // A quit during the video: the next sitting starts in the house.
  for (const char* when : {"first reload", "second reload"}) {
    d.F().Reload();
    entry(when);
  }
  EXPECT_TRUE(d.InBar("inv_rescueddog"));
  d.H().Advance(13);
  EXPECT_GE(d.Until([&] { return d.F().OnScreen() == "rm_ingingerbreadhouse"; }, 5), 0);
}

TEST(SophiasHouse, TheCollectableTakesTurnsBetweenItsLooks) {
  SophiaDriver d;
  d.InRoom({});
  d.ExpectTwoLooksTakeTurns("col_12");
}

// The curtains are the room's drop places and take nothing while a close-up
// is open: they wait unseen from each close-up's opening to its closing.
TEST(SophiasHouse, TheCurtainsWaitWhileACloseUpIsOpen) {
  SophiaDriver d;
  d.InRoom({}, {"inv_curtaintieback1"});
  const std::vector<std::string> curtains = game::rm_insophiashouse::CurtainPlaces();
  for (const std::string& c : curtains) EXPECT_TRUE(d.S().Seen(c)) << c;
  for (const char* zz : {"zz_phonetable", "zz_undersofa", "zz_abovefireplace"}) {
    SCOPED_TRACE(zz);
    d.Open(zz);
    for (const std::string& c : curtains) EXPECT_FALSE(d.S().Seen(c)) << c;
    d.Close();
    for (const std::string& c : curtains) EXPECT_TRUE(d.S().Seen(c)) << c;
  }
  ASSERT_TRUE(d.Drop("inv_curtaintieback1", "obj_insophiashouse_use_curtaintieback1"));
  d.Settle();
  EXPECT_TRUE(d.Done("use_curtaintieback1"));
  EXPECT_TRUE(d.Seams().empty());
}

}  // namespace
