// The town's street and the place before the police station: the first
// entries, the steps with the map and the ways after each, the compound
// items' star lights, and a continue rebuilding both rooms from their flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/interface/int_blackbartext.h"
#include "town_driver.h"

namespace {

using namespace towntest;

class Street : public ::testing::Test, public Driver<game::rm_street> {};

// ---- the first entries
// -------------------------------------------------------------------

TEST_F(Street, TheFirstEntryBlocksTheFairyWorldAndSetsTheTownsGoal) {
  LoadIn(BeforeTown());
  EXPECT_TRUE(Done("opn_street"));
  EXPECT_TRUE(Map("rm_witchhouse").blocked);
  EXPECT_TRUE(Map("rm_housegarden").blocked);
  EXPECT_TRUE(Map(kStreet).open);
  EXPECT_FALSE(Map(kStreet).blocked);
  EXPECT_FALSE(Map(kNear).open);
  EXPECT_EQ(GlobalTask(), 16);
  EXPECT_EQ(Caption(),
            "A street of the real world, grey and wet. The police "
            "station must be somewhere further on.");
  ASSERT_FALSE(Diary().empty());
  EXPECT_EQ(Diary().back(), 8);
  EXPECT_EQ(Seams(), std::vector<std::string>{});

  // Once only: a continue shows the street as it is, the page kept once.
  H().Advance(8);
  Reload();
  EXPECT_EQ(Caption(), "");
  const std::vector<int> diary = Diary();
  EXPECT_EQ(std::count(diary.begin(), diary.end(), 8), 1);
  EXPECT_TRUE(Map("rm_housegarden").blocked);
  EXPECT_EQ(GlobalTask(), 16);
}

TEST_F(Street, TheFirstEntryBeforeTheStationOpensItOnTheMap) {
  LoadIn(With(BeforeTown(), {"opn_street", "win_fishermans"}), kNear);
  EXPECT_TRUE(Done("opn_nearpolicedepartment"));
  EXPECT_TRUE(Map(kNear).open);
  EXPECT_EQ(GlobalTask(), 17);
  EXPECT_EQ(Caption(),
            "The police station. Its door is shut, and an old "
            "scroll hangs on the wall beside it.");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// ---- the steps, the map and the ways
// -----------------------------------------------------

// One step of the town as a player meets it: taken in a close-up, raised by
// a scene of its own, or a walk through a way.
struct StepCase {
  const char* step;
  const char* zz;     // the close-up it is taken in ("" none)
  const char* thing;  // what is clicked there, or the way walked through
  int street_left, near_left;
  bool near_open;
  std::vector<std::string> ways;  // taking input after the step
  std::vector<std::string> gone;
  const char* item;  // in the bar after it ("" none)
};

TEST_F(Street, EachStepLeavesTheMapAndTheWaysItSays) {
  const std::vector<StepCase> cases = {
      {"opn_street", "", "", 1, 2, false, {"gho_street_fishermans", "obj_street_way_bbt"}, {}, ""},
      {"get_eagle", "zz_gateway", "spr_gateway_eagle", 1, 2, false, {}, {"spr_street_gateway_eagle"}, "inv_eagle"},
      {"get_facepart1", "zz_gateway", "spr_gateway_facepart1", 1, 2, false, {}, {"gzz_street_gateway"}, "inv_facepart"},
      {"get_glue", "zz_policecar", "spr_policecar_glue", 1, 2, false, {}, {}, "inv_glue"},
      {"get_facepart2", "zz_policecar", "spr_policecar_facepart2", 1, 2, false, {}, {"gzz_street_policecar"}, ""},
      {"get_lvl3wire", "zz_barrier", "spr_barrier_lvl3wire", 1, 2, false, {}, {"gzz_street_barrier"}, "inv_lvl3wire"},
      {"get_oldpruners",
       "zz_shopwindow",
       "spr_shopwindow_oldpruners",
       1,
       2,
       false,
       {},
       {"gzz_street_shopwindow"},
       "inv_oldpruners"},
      // The fisherman's list found, in its own scene.
      {"win_fishermans",
       "",
       "",
       0,
       2,
       false,
       {"grm_street_nearpolicedepartment"},
       {"gho_street_fishermans", "obj_street_way_bbt"},
       ""},
      {"opn_nearpolicedepartment",
       "",
       "grm_street_nearpolicedepartment",
       0,
       2,
       true,
       {"gmg_nearpolicedepartment_onscroll", "grm_nearpolicedepartment_street", "obj_nearpolicedepartment_door_bbt"},
       {},
       ""},
      {"get_lvl3star",
       "zz_policewindow",
       "spr_policewindow_lvl3star",
       0,
       2,
       true,
       {},
       {"gzz_nearpolicedepartment_policewindow", "spr_nearpolicedepartment_window_star"},
       "inv_lvl3star"},
      {"get_themisbrokenface",
       "zz_themisstatuette",
       "spr_themisstatuette_themisbrokenface",
       0,
       2,
       true,
       {},
       {"gzz_nearpolicedepartment_themisstatuette"},
       "inv_themisbrokenface"},
      {"get_policebadgebase",
       "zz_policedoor",
       "spr_policedoor_policebadgebase",
       0,
       2,
       true,
       {},
       {"gzz_nearpolicedepartment_policedoor"},
       "inv_policebadgebase"},
      // The scroll solved and its page taken, in the scroll's minigame.
      {"win_onscroll",
       "",
       "",
       0,
       1,
       true,
       {"gmg_nearpolicedepartment_onscroll"},
       {"grm_nearpolicedepartment_policedepartment"},
       ""},
      {"get_redhatpage3",
       "",
       "",
       0,
       0,
       true,
       {"grm_nearpolicedepartment_policedepartment", "grm_nearpolicedepartment_street"},
       {"gmg_nearpolicedepartment_onscroll", "obj_nearpolicedepartment_door_bbt"},
       ""},
      {"", "", "grm_nearpolicedepartment_street", 0, 0, true, {"grm_street_nearpolicedepartment"}, {}, ""},
  };
  LoadIn(BeforeTown());
  for (const StepCase& c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + c.thing);
    const std::string step = c.step;
    if (*c.zz) {
      TakeIn(c.zz, c.thing);
    } else if (std::string_view(c.thing).starts_with("grm_")) {
      Through(c.thing, std::string_view(c.thing).ends_with("street") ? kStreet : kNear);
    } else if (step != "opn_street") {
      Raise(step);
    }
    if (!step.empty()) {
      EXPECT_TRUE(Done(step));
    }
    EXPECT_EQ(Map(kStreet).task_count, c.street_left);
    EXPECT_EQ(Map(kStreet).tasks_done, c.street_left == 0 ? 1 : 0);
    EXPECT_EQ(Map(kNear).task_count, c.near_left);
    EXPECT_EQ(Map(kNear).tasks_done, c.near_left == 0 ? 1 : 0);
    EXPECT_EQ(Map(kNear).open, c.near_open);
    EXPECT_TRUE(Map("rm_witchhouse").blocked);
    EXPECT_TRUE(Map("rm_housegarden").blocked);
    for (const std::string& w : c.ways) EXPECT_TRUE(TakesInput(w)) << w;
    for (const std::string& g : c.gone) EXPECT_FALSE(TakesInput(g)) << g;
    if (*c.item) {
      EXPECT_TRUE(InBar(c.item)) << c.item;
    }
    // An emptied close-up closes for good.
    if (*c.zz && !S().Exists("gzz_" + F().OnScreen().substr(3) + "_" + std::string(c.zz).substr(3))) {
      EXPECT_EQ(F().CloseUp(), "");
    }
    if (!F().CloseUp().empty()) Close();
  }
  EXPECT_EQ(Bar().Count("inv_facepart"), 2);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Before the fisherman's list the road on is fenced off and says so.
TEST_F(Street, TheFencedRoadSaysWhyItIsClosed) {
  LoadIn(With(BeforeTown(), {"opn_street"}));
  EXPECT_FALSE(TakesInput("grm_street_nearpolicedepartment"));
  ASSERT_TRUE(Click("obj_street_way_bbt"));
  EXPECT_EQ(Caption(),
            "The road on is fenced off. Perhaps the fisherman by "
            "the river knows another way.");
  EXPECT_EQ(F().OnScreen(), kStreet);
}

// ---- star lights
// -------------------------------------------------------------------------

struct StarCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> takes;  // close-up, thing
  const char* room;
  const char* star;
  std::vector<double> alpha;  // the star after each take
};

class StarLights : public Street, public ::testing::WithParamInterface<StarCase> {};

TEST_P(StarLights, ComeOnWithTheirParts) {
  const StarCase& c = GetParam();
  std::vector<std::string> done = With(BeforeTown(), {"opn_street"});
  if (std::string_view(c.room) == kNear) done = With(done, {"win_fishermans", "opn_nearpolicedepartment"});
  LoadIn(done, c.room);
  ASSERT_EQ(Alpha(c.star), 0);
  for (std::size_t i = 0; i < c.takes.size(); ++i) {
    TakeIn(c.takes[i].first, c.takes[i].second);
    EXPECT_EQ(Alpha(c.star), c.alpha[i]) << c.takes[i].second;
    if (!F().CloseUp().empty()) Close();
  }
  // A continue lights it again from the flags.
  Reload();
  EXPECT_EQ(Alpha(c.star), c.alpha.back());
}

INSTANTIATE_TEST_SUITE_P(
    Town, StarLights,
    ::testing::Values(
        StarCase{"FacePartOneThenTwo",
                 {{"zz_gateway", "spr_gateway_facepart1"}, {"zz_policecar", "spr_policecar_facepart2"}},
                 "rm_street",
                 "inv_themisbrokenface_star_light",
                 {0, 1}},
        StarCase{"FacePartTwoThenOne",
                 {{"zz_policecar", "spr_policecar_facepart2"}, {"zz_gateway", "spr_gateway_facepart1"}},
                 "rm_street",
                 "inv_themisbrokenface_star_light",
                 {0, 1}},
        StarCase{"Glue", {{"zz_policecar", "spr_policecar_glue"}}, "rm_street", "inv_themisbrokenface_star_light", {1}},
        StarCase{"Eagle", {{"zz_gateway", "spr_gateway_eagle"}}, "rm_street", "inv_policebadgebase_star_light", {1}},
        StarCase{"Star",
                 {{"zz_policewindow", "spr_policewindow_lvl3star"}},
                 "rm_nearpolicedepartment",
                 "inv_policebadgebase_star_light",
                 {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a continue
// --------------------------------------------------------------------------

// Both rooms come back from the flags alone: what was taken stays gone, the
// ways the scenes opened stay open, the map counts its tasks again.
TEST_F(Street, AContinueRebuildsBothRoomsFromTheirFlags) {
  const std::vector<std::string> street = {"opn_street", "win_fishermans", "get_eagle",    "get_facepart1",
                                           "get_glue",   "get_facepart2",  "get_lvl3wire", "get_oldpruners"};
  const std::vector<std::string> near = {"opn_nearpolicedepartment", "get_lvl3star", "get_themisbrokenface",
                                         "get_policebadgebase",      "win_onscroll", "get_redhatpage3"};
  LoadIn(With(With(BeforeTown(), street), near), kNear);
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(Map(kStreet).task_count, 0);
  EXPECT_EQ(Map(kNear).task_count, 0);
  EXPECT_TRUE(Map(kNear).open);
  EXPECT_TRUE(Map("rm_housegarden").blocked);
  EXPECT_EQ(GlobalTask(), 17);
  for (std::string_view g : {"gzz_nearpolicedepartment_policewindow", "gzz_nearpolicedepartment_themisstatuette",
                             "gzz_nearpolicedepartment_policedoor", "gmg_nearpolicedepartment_onscroll",
                             "obj_nearpolicedepartment_door_bbt", "spr_nearpolicedepartment_window_star"})
    EXPECT_TRUE(Gone(g)) << g;
  EXPECT_TRUE(TakesInput("grm_nearpolicedepartment_policedepartment"));
  EXPECT_TRUE(Shown("spr_nearpolicedepartment_door_open"));
  Through("grm_nearpolicedepartment_street", kStreet);
  EXPECT_EQ(Caption(), "");
  for (std::string_view g : {"gzz_street_gateway", "gzz_street_policecar", "gzz_street_barrier",
                             "gzz_street_shopwindow", "gho_street_fishermans", "obj_street_way_bbt"})
    EXPECT_TRUE(Gone(g)) << g;
  EXPECT_TRUE(TakesInput("grm_street_nearpolicedepartment"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A scene entered and left unfinished: its record is started, which a load
// replays too, yet no task is counted and no way opens.
TEST_F(Street, AStartedSceneCountsNoTaskAndOpensNoWay) {
  F().StartStored(kStreet, With(BeforeTown(), {"opn_street"}), [] {
    plat::Value r = plat::Value::object();
    r["win_fishermans"] = plat::Value{{"done", 0}, {"start", 1}};
    return r;
  }());
  H().Advance(1);
  EXPECT_EQ(Map(kStreet).task_count, 1);
  EXPECT_FALSE(TakesInput("grm_street_nearpolicedepartment"));
  EXPECT_TRUE(TakesInput("gho_street_fishermans"));
}

}  // namespace
