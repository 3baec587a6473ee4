// The carriage scene: the intro with the start items and its music, the key
// objects on the doors' silhouettes, the shut doors' objects, the gear and
// the weight in both orders, the rune and the pickaxe too early, the twelve
// finds before any tool, the win and a later entry, chapter loads part-way,
// leaving part-way, a damaged door list, and two replays from the extras room.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "harness/hint_points.h"
#include "incarriage_driver.h"
#include "platform/anim.h"

namespace {

using namespace carriagetest;

class Carriage : public ::testing::Test, public Driver {};

// ---- the intro ----

// The first entry hands out the five start items (no flight, in order), the
// global task and the thicket on the map, with the interface hidden until the
// intro ends or is skipped. The intro's music plays on under the video and
// gives way to the theme 36 s after the opening, also when the video is
// skipped as early as it can be.
struct IntroCase {
  const char* name;
  bool skip;
};

class CarriageIntro : public Carriage, public ::testing::WithParamInterface<IntroCase> {};

TEST_P(CarriageIntro, StartItemsAndTheThemeThirtySixSecondsAfterTheOpening) {
  Arrive();
  // Arrive stops within a tenth of a second of the opening.
  double since_open = 0.05;
  EXPECT_EQ(BarItems(), kStartItems);
  EXPECT_EQ(Bar().FlightCount(), 0);
  EXPECT_EQ(game::rec::Get(P().profile_global(), game::rec::global_task_first), 14);
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_forestthicket").open);
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/ho_incarriage/vid_guards"));
  EXPECT_FALSE(In().TakesInput("obj_int_button_map"));
  EXPECT_TRUE(P().sound().IsPlaying(kIntroMusic));
  EXPECT_TRUE(P().sound().IsPlaying(kIntroVideoMusic));
  if (GetParam().skip) {
    // The skip is offered after 3.5 s, and taken at once.
    while (since_open < 5 && !In().TakesInput("obj_int_dialog_video_skip")) {
      H().Advance(0.05);
      since_open += 0.05;
    }
    EXPECT_GE(since_open, 3.5);
    EXPECT_LT(since_open, 4.6);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(1);
    since_open += 1;
    EXPECT_FALSE(P().sound().IsPlaying(kIntroVideoMusic));
  } else {
    H().Advance(31);
    since_open += 31;
  }
  EXPECT_TRUE(In().TakesInput("obj_int_button_map"));
  EXPECT_EQ(H().Text("txt_int_blackbartext"),
            "Locked in a moving carriage! I have to find a way to get out of here.");
  EXPECT_TRUE(P().sound().IsPlaying(kIntroMusic));
  EXPECT_FALSE(P().sound().IsPlaying(kTheme));
  H().Advance(35.8 - since_open);
  EXPECT_TRUE(P().sound().IsPlaying(kIntroMusic));
  EXPECT_FALSE(P().sound().IsPlaying(kTheme));
  H().Advance(0.4);
  EXPECT_TRUE(P().sound().IsPlaying(kTheme));
  H().Advance(2.5);
  EXPECT_FALSE(P().sound().IsPlaying(kIntroMusic));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(Carriage, CarriageIntro,
                         ::testing::Values(IntroCase{"Watched", false}, IntroCase{"SkippedAtOnce", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A later chapter load gives the start items again, once each, and the
// global task; the first entry's intro does not come back.
TEST_F(Carriage, EveryChapterLoadGivesTheStartItemsAgain) {
  Begin();
  ASSERT_TRUE(Drop(1));
  F().Reload();
  H().Advance(2);
  ASSERT_EQ(F().OnScreen(), kScene);
  EXPECT_EQ(BarItems(), kStartItems);
  EXPECT_EQ(game::rec::Get(P().profile_global(), game::rec::global_task_first), 14);
  EXPECT_TRUE(In().TakesInput("obj_int_button_map"));
  EXPECT_EQ(Door(1), 1);
  NoSeam();
}

// ---- the doors ----

// A key object opens only its own door; on another door's silhouette or in
// the scene it is a wrong use: it lies again where it was taken up and its
// shadow comes back.
struct KeyCase {
  const char* name;
  int door;
  std::string target;
  bool opens;
};

class CarriageKeys : public Carriage, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CarriageKeys, OnlyItsOwnSilhouetteOpensTheDoor) {
  const KeyCase& c = GetParam();
  Begin();
  const std::string key = Key(c.door);
  const std::string shadow = key + "_shadow";
  const bool has_shadow = S().Exists(shadow);
  const plat::Point at = S().GetPos(key);
  const int wrong_before = Plays(kWrongSound);
  for (const std::string& o : DoorObjects(c.door)) EXPECT_FALSE(In().TakesInput(o)) << o;
  EXPECT_FALSE(H().Click(DoorObjects(c.door).front()));
  ASSERT_TRUE(Drop(c.door, c.target));
  if (c.opens) {
    EXPECT_TRUE(Done(KeyStep(c.door)));
    EXPECT_EQ(Door(c.door), 1);
    EXPECT_FALSE(S().Exists(key));
    EXPECT_FALSE(S().Exists(shadow));
    EXPECT_FALSE(S().Exists(ho_incarriage::Silhouette(c.door)));
    for (const std::string& o : DoorObjects(c.door)) EXPECT_TRUE(In().TakesInput(o)) << o;
    EXPECT_EQ(Plays(kWrongSound), wrong_before);
  } else {
    EXPECT_FALSE(Done(KeyStep(c.door)));
    EXPECT_EQ(Door(c.door), 0);
    EXPECT_EQ(S().ParentName(key), kScene);
    EXPECT_EQ(S().GetPos(key).x, at.x);
    EXPECT_EQ(S().GetPos(key).y, at.y);
    if (has_shadow) {
      EXPECT_DOUBLE_EQ(S().Get(shadow, plat::Prop::Alpha), 1);
    }
    EXPECT_EQ(Plays(kWrongSound), wrong_before + 1);
    EXPECT_EQ(H().Text("txt_int_blackbartext"), "That does not work here.");
    for (const std::string& o : DoorObjects(c.door)) EXPECT_FALSE(In().TakesInput(o)) << o;
  }
  for (int d = 1; d <= 4; ++d) {
    if (c.opens && d == c.door) continue;
    EXPECT_EQ(Door(d), 0) << d;
    EXPECT_TRUE(S().Exists(ho_incarriage::Silhouette(d))) << d;
  }
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Carriage, CarriageKeys,
    ::testing::Values(KeyCase{"ClockOnItsDoor", 1, "", true}, KeyCase{"ScalesOnItsDoor", 2, "", true},
                      KeyCase{"SnowflakeOnItsDoor", 3, "", true}, KeyCase{"HammerOnItsDoor", 4, "", true},
                      KeyCase{"ClockOnTheScalesDoor", 1, "spr_incarriage_panel_doors_sil_2", false},
                      KeyCase{"ScalesOnTheClocksDoor", 2, "spr_incarriage_panel_doors_sil_1", false},
                      KeyCase{"HammerOnTheSnowflakesDoor", 4, "spr_incarriage_panel_doors_sil_3", false},
                      KeyCase{"ClockInTheScene", 1, "obj_incarriage_use_lvl2hogear", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the mechanism ----

// The gear and the weight in either order: the first comes to rest at frame
// 300; the second plays its own animation, then the mechanism with the chain
// lock's sound, and only then is it done and the rune's place takes input.
class CarriageMechanism : public Carriage, public ::testing::WithParamInterface<bool> {};

TEST_P(CarriageMechanism, TheSecondOfGearAndWeightSetsTheMechanismGoing) {
  const bool gear_first = GetParam();
  const int first = gear_first ? 1 : 2, second = gear_first ? 2 : 1;
  const std::string first_anim = gear_first ? "anm_incarriage_use_gear" : "anm_incarriage_use_weight";
  const std::string rune_place = ho_incarriage::ToolPlace(3);
  Begin();
  OpenAll();
  ASSERT_TRUE(Use(first, 3));
  EXPECT_TRUE(Done(ToolStep(first)));
  EXPECT_DOUBLE_EQ(S().Get(first_anim, plat::Prop::Frame), 300);
  EXPECT_DOUBLE_EQ(S().Get(first_anim, plat::Prop::Alpha), 1);
  EXPECT_FALSE(S().Exists(ho_incarriage::DoorTool(first)));
  EXPECT_EQ(S().Exists("anm_incarriage_gear_chain"), !gear_first);
  EXPECT_EQ(S().Exists("spr_incarriage_gears_bl"), !gear_first);
  EXPECT_EQ(S().Exists("anm_incarriage_weight_chain"), gear_first);
  EXPECT_FALSE(In().TakesInput(rune_place));
  EXPECT_EQ(Plays("assets/levels/level2/ho_incarriage/audio/aud_opn_chain_lock2"), 0);

  ASSERT_TRUE(Use(second, 0.5));
  // Its own animation ends after 2 s; the mechanism's 2 s follow.
  H().Advance(1.6);
  EXPECT_FALSE(Done(ToolStep(second)));
  EXPECT_FALSE(S().Exists("anm_incarriage_use_gear"));
  EXPECT_FALSE(S().Exists("anm_incarriage_use_weight"));
  EXPECT_EQ(Plays("assets/levels/level2/ho_incarriage/audio/aud_opn_chain_lock2"), 1);
  EXPECT_FALSE(In().TakesInput(rune_place));
  H().Advance(2.5);
  EXPECT_TRUE(Done(ToolStep(second)));
  EXPECT_DOUBLE_EQ(S().Get("anm_incarriage_mechanism", plat::Prop::Frame), 300);
  for (const char* gone : {"obj_incarriage_gears", "spr_incarriage_lock_2", "anm_incarriage_gear_chain",
                           "spr_incarriage_gears_bl", "anm_incarriage_weight_chain"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_TRUE(In().TakesInput(rune_place));
  EXPECT_FALSE(In().TakesInput(ho_incarriage::ToolPlace(4)));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(Carriage, CarriageMechanism, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "GearFirst" : "WeightFirst"); });

// The rune before the mechanism works and the pickaxe before the rune are
// wrong uses, also on a place that takes the drop: the tool goes back onto
// its door and its step stays undone.
TEST_F(Carriage, RuneAndPickaxeTooEarlyAreWrongUses) {
  Begin();
  OpenAll();
  ASSERT_TRUE(Use(1, 3));
  // The rune's place opened by hand: only the steps done count.
  S().SetInput(ho_incarriage::ToolPlace(3), true);
  S().SetInput(ho_incarriage::ToolPlace(4), true);
  const int wrong = Plays(kWrongSound);
  for (int door : {3, 4}) {
    SCOPED_TRACE(door);
    const std::string tool = ho_incarriage::DoorTool(door);
    const std::string slot = S().ParentName(tool);
    const plat::Point at = S().GetPos(tool);
    ASSERT_TRUE(Use(door, 1));
    EXPECT_FALSE(Done(ToolStep(door)));
    EXPECT_EQ(S().ParentName(tool), slot);
    EXPECT_EQ(S().GetPos(tool).x, at.x);
    EXPECT_EQ(S().GetPos(tool).y, at.y);
    EXPECT_TRUE(In().TakesInput(tool));
  }
  EXPECT_EQ(Plays(kWrongSound), wrong + 2);
  EXPECT_FALSE(Done("win_incarriage"));
  NoSeam();
}

// The scissors and the snowman start their flight to the panel 171 to the
// right of where they lay, at the same height; the other finds where they lay.
struct FlightCase {
  const char* name;
  int door;
  std::string object;
  double shift;
};

class CarriageFlight : public Carriage, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CarriageFlight, AFindsFlightStartsWhereItLayOrFurtherRight) {
  const FlightCase& c = GetParam();
  Begin();
  ASSERT_TRUE(Drop(c.door));
  const plat::Point at = S().ToField(c.object);
  ASSERT_TRUE(H().Click(c.object));
  ASSERT_TRUE(S().Exists(c.object));
  const plat::Point start = S().ToField(c.object);
  EXPECT_NEAR(start.x, at.x + c.shift, 1e-6);
  EXPECT_NEAR(start.y, at.y, 1e-6);
  H().Advance(2);
  EXPECT_FALSE(S().Exists(c.object) && S().Visible(c.object));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(Carriage, CarriageFlight,
                         ::testing::Values(FlightCase{"Scissors", 4, "spr_incarriage_scissors", 171},
                                           FlightCase{"Snowman", 3, "spr_incarriage_snowman", 171},
                                           FlightCase{"Saw", 4, "spr_incarriage_saw", 0},
                                           FlightCase{"Crown", 3, "spr_incarriage_crown", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The rune needs both halves of the mechanism, the pickaxe the rune: with
// one of them missing the drop is refused even on a place that takes it.
struct EarlyCase {
  const char* name;
  std::vector<int> used;  // the doors whose tools went in first
  int door;               // the tool dropped too early
};

class CarriageEarly : public Carriage, public ::testing::WithParamInterface<EarlyCase> {};

TEST_P(CarriageEarly, AToolWhoseNeedsAreMissingIsAWrongUse) {
  const EarlyCase& c = GetParam();
  Begin();
  OpenAll();
  for (int d : c.used) ASSERT_TRUE(Use(d));
  S().SetInput(ho_incarriage::ToolPlace(c.door), true);
  const std::string tool = ho_incarriage::DoorTool(c.door);
  const std::string slot = S().ParentName(tool);
  const int wrong = Plays(kWrongSound);
  ASSERT_TRUE(Use(c.door, 1));
  EXPECT_FALSE(Done(ToolStep(c.door)));
  EXPECT_EQ(Plays(kWrongSound), wrong + 1);
  EXPECT_EQ(S().ParentName(tool), slot);
  EXPECT_TRUE(In().TakesInput(tool));
  EXPECT_TRUE(S().Exists(ho_incarriage::ToolPlace(c.door)));
  EXPECT_FALSE(Done("win_incarriage"));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(Carriage, CarriageEarly,
                         ::testing::Values(EarlyCase{"RuneWithTheWeightAlone", {2}, 3},
                                           EarlyCase{"RuneWithNothingIn", {}, 3},
                                           EarlyCase{"PickaxeWithTheMechanismWorking", {1, 2}, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// A binding whose task is none of the scene's, or names another object, is
// a fault of the scene data: a seam, and nothing is found.
TEST_F(Carriage, AFindOfNoTaskOrAnotherObjectWritesASeam) {
  Begin();
  ASSERT_TRUE(Drop(1));
  const Value before = Rec();
  F().Run([&] {
    P().modules().Call(kScene, "ItemFound", Value::array({"spr_incarriage_twelve", "nothing"}));
    P().modules().Call(kScene, "ItemFound", Value::array({"spr_incarriage_monocle", "twelve"}));
  });
  H().Advance(2);
  EXPECT_EQ(P().trace().Seams(),
            (std::vector<std::string>{"ho_incarriage: ItemFound of no task 'nothing' with 'spr_incarriage_twelve'",
                                      "ho_incarriage: ItemFound of no task 'twelve' with 'spr_incarriage_monocle'"}));
  EXPECT_TRUE(In().TakesInput("spr_incarriage_twelve"));
  EXPECT_TRUE(In().TakesInput("spr_incarriage_monocle"));
  EXPECT_EQ(Rec(), before);
}

// All twelve found before any tool: the panel's list is done but the scene
// goes on (its stage does not advance), and the hint, with nothing left to
// find, points at the gear and its place.
TEST_F(Carriage, TwelveFindsBeforeAnyToolDoNotEndTheScene) {
  Begin();
  OpenAll();
  EXPECT_EQ(plat::Member(Rec(), "found").size(), 12u);
  EXPECT_FALSE(Done("win_incarriage"));
  EXPECT_EQ(plat::Member(Rec(), "stage"), Value::array({1, 1}));
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(Door(d), 2) << d;
  EXPECT_EQ(F().OnScreen(), kScene);
  EXPECT_FALSE(S().Visible("int_dialog_ho") && S().Get("int_dialog_ho", plat::Prop::Alpha) > 0);
  EXPECT_TRUE(In().TakesInput(ho_incarriage::DoorTool(1)));

  const auto& hint = F().Hubs().game.hint;
  EXPECT_EQ(hint.at("use_lvl2hogear").inv_obj, ho_incarriage::DoorTool(1));
  EXPECT_EQ(hint.at("use_lvl2hogear").zz_gate, "gho_forestthicket_incarriage");
  EXPECT_EQ(hint.at("use_lvl2hogear").room, "rm_forestthicket");
  F().Run([&] { P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
  F().Run([&] { P().modules().Call("int_button_hint", "MouseDown"); });
  H().Advance(0.2);
  auto pointed_at = [&](const std::string& object) { return hoatest::HintPointsAt(S(), "ho_incarriage", object); };
  EXPECT_TRUE(pointed_at(ho_incarriage::DoorTool(1)));
  EXPECT_TRUE(pointed_at(ho_incarriage::ToolPlace(1)));
  EXPECT_FALSE(pointed_at(ho_incarriage::DoorTool(2)));
  NoSeam();
}

// With nothing on the panel to point at, the hint button names the first
// step of the scene's list not yet done: the next key object and its
// silhouette on the door, or the next tool and its place.
struct HintCase {
  const char* name;
  int keys;   // doors opened and their three objects found, in door order
  int tools;  // tools used, in door order (only with every door found)
  std::string object, place, other;
};

class CarriageHint : public Carriage, public ::testing::WithParamInterface<HintCase> {};

TEST_P(CarriageHint, NothingToFindPointsAtTheFirstStepNotDone) {
  const HintCase& c = GetParam();
  Begin();
  for (int d = 1; d <= c.keys; ++d) {
    ASSERT_TRUE(Drop(d));
    FindAll(d);
  }
  for (int d = 1; d <= c.tools; ++d) ASSERT_TRUE(Use(d));
  // Nothing is left to find: the doors still shut hold theirs.
  for (std::size_t slot = 1; slot <= 12; ++slot) {
    if (S().Exists(TaskObject(slot))) {
      EXPECT_FALSE(In().TakesInput(TaskObject(slot))) << slot;
    }
  }
  // The panel has come to rest.
  H().Advance(2);
  F().Run([&] { P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
  H().Advance(0.1);
  ASSERT_TRUE(H().Click("obj_int_button_hint_button"));
  H().Advance(0.2);
  auto pointed_at = [&](const std::string& object) { return hoatest::HintPointsAt(S(), "ho_incarriage", object); };
  EXPECT_TRUE(pointed_at(c.object)) << c.object;
  EXPECT_TRUE(pointed_at(c.place)) << c.place;
  EXPECT_FALSE(pointed_at(c.other)) << c.other;
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Carriage, CarriageHint,
    ::testing::Values(
        HintCase{"EveryDoorShut", 0, 0, "spr_incarriage_clock", "spr_incarriage_panel_doors_sil_1",
                 "spr_incarriage_scales"},
        HintCase{"FirstDoorFound", 1, 0, "spr_incarriage_scales", "spr_incarriage_panel_doors_sil_2",
                 "spr_incarriage_panel_doors_itm_1"},
        HintCase{"GearIn", 4, 1, "spr_incarriage_panel_doors_itm_2", "obj_incarriage_use_lvl2howeight",
                 "spr_incarriage_panel_doors_itm_3"},
        HintCase{"MechanismWorking", 4, 2, "spr_incarriage_panel_doors_itm_3", "obj_incarriage_use_lvl2horune",
                 "spr_incarriage_panel_doors_itm_4"},
        HintCase{"RuneIn", 4, 3, "spr_incarriage_panel_doors_itm_4", "obj_incarriage_use_lvl2hopickaxe",
                 "spr_incarriage_panel_doors_itm_3"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the win ----

// The pickaxe wins: the no-hint and played marks once, the escape video, the
// thicket saved as the room to open and the thicket's gate into the scene
// gone. Entered again later, the scene plays the escape again and leaves.
TEST_F(Carriage, ThePickaxeWinsAndALaterEntryEscapesAgain) {
  Begin();
  P().profile_global()["playedhops"] = Value::object();
  OpenAll();
  for (int d = 1; d <= 3; ++d) ASSERT_TRUE(Use(d));
  // Where the thicket would hold its gate into the scene.
  S().Create(ho_incarriage::kGate, plat::Kind::Object);
  ASSERT_TRUE(Use(4, 1));
  EXPECT_TRUE(Done("use_lvl2hopickaxe"));
  EXPECT_TRUE(Done("win_incarriage"));
  EXPECT_EQ(plat::Num(P().profile_global()["nohintho"]["win_incarriage"]), 1);
  EXPECT_EQ(plat::Num(P().profile_global()["playedhops"]["win_incarriage"]), 1);
  EXPECT_FALSE(S().Exists("anm_incarriage_use_pickaxe_2"));
  EXPECT_TRUE(H().TraceHas("vid_fullscreen_video = assets/levels/level2/rm_forestthicket/vid_salvationfromcarriage"));
  // The escape's own music takes over from the theme.
  H().Advance(2.5);
  EXPECT_TRUE(P().sound().IsPlaying(kEscapeMusic));
  EXPECT_FALSE(P().sound().IsPlaying(kTheme));
  // A second call while the escape runs starts nothing more.
  const std::size_t lines = P().trace().Lines().size();
  F().Run([&] { Scene().win(); });
  for (std::size_t i = lines; i < P().trace().Lines().size(); ++i)
    EXPECT_EQ(P().trace().Lines()[i].find("vid_salvationfromcarriage"), std::string::npos);
  EXPECT_TRUE(S().Exists(ho_incarriage::kGate));
  H().Advance(22.5);
  EXPECT_FALSE(S().Exists(ho_incarriage::kGate));
  EXPECT_EQ(game::progress::SavedRoom(P()), "rm_forestthicket");
  EXPECT_NE(F().OnScreen(), kScene);
  P().profile_global()["playedhops"]["win_other"] = 1;
  const Value played = P().profile_global()["playedhops"];

  // A later run of the game: the scene entered while it is won.
  F().Reload();
  H().Advance(2);
  F().Run([&] { Cmn().GotoRoom(kScene); });
  H().Advance(3);
  int escapes = 0;
  for (const std::string& l : P().trace().Lines())
    if (l.find("vid_fullscreen_video = assets/levels/level2/rm_forestthicket/vid_salvationfromcarriage") !=
        std::string::npos)
      ++escapes;
  EXPECT_EQ(escapes, 2);
  H().Advance(25);
  EXPECT_NE(F().OnScreen(), kScene);
  EXPECT_EQ(game::progress::SavedRoom(P()), "rm_forestthicket");
  EXPECT_EQ(P().profile_global()["playedhops"], played);
  NoSeam();
}

// ---- saved games and leaving ----

// A saved game continued after the gear alone, and after the gear and the
// weight: the chapter load rebuilds what the steps changed, and the doors
// come back from the saved list.
class CarriageReload : public Carriage, public ::testing::WithParamInterface<bool> {};

TEST_P(CarriageReload, AChapterLoadRebuildsTheMechanism) {
  const bool both = GetParam();
  Begin();
  OpenAll();
  ASSERT_TRUE(Use(1));
  if (both) {
    ASSERT_TRUE(Use(2));
  }
  F().Reload();
  H().Advance(3);
  ASSERT_EQ(F().OnScreen(), kScene);
  EXPECT_FALSE(S().Exists("anm_incarriage_gear_chain"));
  EXPECT_FALSE(S().Exists("spr_incarriage_gears_bl"));
  EXPECT_FALSE(S().Exists(ho_incarriage::DoorTool(1)));
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(Door(d), 2) << d;
    EXPECT_FALSE(S().Exists(ho_incarriage::Silhouette(d))) << d;
  }
  for (std::size_t slot = 1; slot <= 12; ++slot) EXPECT_FALSE(S().Exists(TaskObject(slot))) << slot;
  if (!both) {
    EXPECT_DOUBLE_EQ(S().Get("anm_incarriage_use_gear", plat::Prop::Frame), 300);
    EXPECT_DOUBLE_EQ(S().Get("anm_incarriage_use_gear", plat::Prop::Alpha), 1);
    EXPECT_TRUE(S().Exists("anm_incarriage_weight_chain"));
    EXPECT_TRUE(S().Exists("obj_incarriage_gears"));
    EXPECT_FALSE(In().TakesInput(ho_incarriage::ToolPlace(3)));
    EXPECT_TRUE(In().TakesInput(ho_incarriage::DoorTool(2)));
    ASSERT_TRUE(Use(2));
    EXPECT_TRUE(Done("use_lvl2howeight"));
  }
  EXPECT_DOUBLE_EQ(S().Get("anm_incarriage_mechanism", plat::Prop::Frame), 300);
  for (const char* gone : {"obj_incarriage_gears", "spr_incarriage_lock_2", "anm_incarriage_use_gear",
                           "anm_incarriage_use_weight", "anm_incarriage_weight_chain"})
    EXPECT_FALSE(S().Exists(gone)) << gone;
  EXPECT_TRUE(In().TakesInput(ho_incarriage::ToolPlace(3)));
  ASSERT_TRUE(Use(3));
  EXPECT_TRUE(Done("use_lvl2horune"));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(Carriage, CarriageReload, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "GearAndWeight" : "GearAlone"); });

// Leaving part-way: the silhouettes and tools of the steps not done come off
// the task panel; those used are gone.
TEST_F(Carriage, LeavingPartWayTakesTheUnusedPiecesOffThePanel) {
  Begin();
  ASSERT_TRUE(Drop(1));
  FindAll(1);
  ASSERT_TRUE(Use(1));
  ASSERT_TRUE(Drop(2));
  FindAll(2);
  EXPECT_NE(S().ParentName(ho_incarriage::DoorTool(2)), "");
  EXPECT_NE(S().ParentName(ho_incarriage::Silhouette(3)), "");
  F().Run([&] { Cmn().GotoRoom("rm_achievements"); });
  H().Advance(3);
  ASSERT_NE(F().OnScreen(), kScene);
  EXPECT_FALSE(S().Exists(ho_incarriage::Silhouette(1)));
  EXPECT_FALSE(S().Exists(ho_incarriage::DoorTool(1)));
  for (const std::string& o : {ho_incarriage::DoorTool(2), ho_incarriage::DoorTool(3), ho_incarriage::DoorTool(4),
                               ho_incarriage::Silhouette(3), ho_incarriage::Silhouette(4)}) {
    ASSERT_TRUE(S().Exists(o)) << o;
    EXPECT_EQ(S().ParentName(o), "") << o;
  }
  EXPECT_FALSE(P().anim().Running(ho_incarriage::kBack, plat::Channel::Y));
  // Back in the scene the panel holds them again.
  F().Run([&] { Cmn().GotoRoom(kScene); });
  H().Advance(3);
  ASSERT_EQ(F().OnScreen(), kScene);
  EXPECT_NE(S().ParentName(ho_incarriage::Silhouette(3)), "");
  EXPECT_TRUE(In().TakesInput(ho_incarriage::DoorTool(2)));
  ASSERT_TRUE(Use(2));
  EXPECT_TRUE(Done("use_lvl2howeight"));
  NoSeam();
}

// A damaged or edited profile whose door list does not fit the four doors
// (states 0 to 2), or whose stage is not the scene's one stage {1, 1},
// restarts the scene from its start with one log line, instead of reading
// past the list or playing the escape of a scene not won.
struct DamagedCase {
  const char* name;
  Value doors;
  Value stage = Value::array({1, 1});
};

class CarriageDamaged : public Carriage, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(CarriageDamaged, ADoorListThatDoesNotFitRestartsTheScene) {
  Begin();
  ASSERT_TRUE(Drop(1));
  FindAll(1);
  ASSERT_TRUE(Use(1));
  Value& rec = P().profile_global()["progress"]["std"]["win_incarriage"];
  rec["panel_doors"] = GetParam().doors;
  rec["stage"] = GetParam().stage;
  F().Reload();
  H().Advance(3);
  ASSERT_EQ(F().OnScreen(), kScene);
  int lines = 0;
  for (const std::string& l : P().trace().Lines())
    if (l.starts_with("[ho_incarriage] unreadable stage")) ++lines;
  EXPECT_EQ(lines, 1);
  EXPECT_FALSE(H().TraceHas("vid_salvationfromcarriage"));
  EXPECT_EQ(plat::Member(Rec(), "stage"), Value::array({1, 1}));
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(Door(d), 0) << d;
    EXPECT_FALSE(Done(KeyStep(d))) << d;
    EXPECT_FALSE(Done(ToolStep(d))) << d;
    EXPECT_TRUE(S().Exists(ho_incarriage::Silhouette(d))) << d;
    EXPECT_TRUE(S().Exists(ho_incarriage::DoorTool(d))) << d;
  }
  EXPECT_EQ(plat::Member(Rec(), "found").size(), 0u);
  for (std::size_t slot = 1; slot <= 12; ++slot) EXPECT_TRUE(S().Exists(TaskObject(slot))) << slot;
  EXPECT_TRUE(S().Exists("anm_incarriage_gear_chain"));
  EXPECT_TRUE(In().TakesInput(Key(1)));
  // And it plays on from there.
  ASSERT_TRUE(Drop(1));
  EXPECT_EQ(Door(1), 1);
  FindAll(1);
  EXPECT_EQ(Door(1), 2);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    Carriage, CarriageDamaged,
    ::testing::Values(DamagedCase{"ThreeDoors", Value::array({2, 0, 0})},
                      DamagedCase{"FiveDoors", Value::array({2, 0, 0, 0, 0})},
                      DamagedCase{"StateThree", Value::array({3, 0, 0, 0})},
                      DamagedCase{"NegativeState", Value::array({2, -1, 0, 0})},
                      DamagedCase{"HalfAState", Value::array({1.5, 0, 0, 0})},
                      DamagedCase{"TextState", Value::array({"2", 0, 0, 0})},
                      DamagedCase{"NotAList", Value("2000")}, DamagedCase{"Missing", Value()},
                      DamagedCase{"StagePassed", Value::array({2, 0, 0, 0}), Value::array({2, 1})},
                      DamagedCase{"StageShort", Value::array({2, 0, 0, 0}), Value::array({1})},
                      DamagedCase{"StageNotAList", Value::array({2, 0, 0, 0}), Value("1")}),
    [](const auto& info) { return std::string(info.param.name); });

// A damaged record met at the first entry (the start not done yet): the
// intro lays the scene out whole, and the restart does not come back at a
// later entry to undo what was played since.
TEST_F(Carriage, ADamagedRecordAtTheFirstEntryRestartsTheSceneOnce) {
  Begin();
  ASSERT_TRUE(Drop(1));
  FindAll(1);
  ASSERT_TRUE(Use(1));
  Value& std_table = P().profile_global()["progress"]["std"];
  std_table["win_incarriage"]["panel_doors"] = Value::array({2, 0, 0});
  game::rec::Slot(std_table["beg_level2"], game::rec::done) = 0;
  game::rec::Slot(std_table["beg_level2"], game::rec::start) = 0;
  F().Reload();
  for (int i = 0; i < 50 && !Done("beg_level2"); ++i) H().Advance(0.1);
  ASSERT_EQ(F().OnScreen(), kScene);
  H().Advance(31);
  for (std::size_t slot = 1; slot <= 12; ++slot) EXPECT_TRUE(S().Exists(TaskObject(slot))) << slot;
  for (const char* o : {"anm_incarriage_gear_chain", "spr_incarriage_gears_bl", "spr_incarriage_panel_doors_sil_1"})
    EXPECT_TRUE(S().Exists(o)) << o;
  ASSERT_TRUE(In().TakesInput(Key(1)));
  ASSERT_TRUE(Drop(1));
  EXPECT_EQ(Door(1), 1);
  F().Run([&] { Cmn().GotoRoom("rm_achievements"); });
  H().Advance(3);
  F().Run([&] { Cmn().GotoRoom(kScene); });
  H().Advance(3);
  ASSERT_EQ(F().OnScreen(), kScene);
  EXPECT_TRUE(Done(KeyStep(1)));
  EXPECT_EQ(Door(1), 1);
  EXPECT_FALSE(S().Exists(Key(1)));
  for (const std::string& o : DoorObjects(1)) EXPECT_TRUE(In().TakesInput(o)) << o;
  NoSeam();
}

// ---- the replay ----

// Two replays in one visit of the extras room, the first won with every
// step: each starts whole (objects, steps, doors shut, leaves back at y 89,
// the hint button shown, the exit asking before it leaves) and ends in the
// results window, with no video, achievement notice or played mark.
TEST(CarriageReplay, TwoReplaysInOneVisitStartWholeAndGiveNoReward) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_incarriage"] = 1;
  const Value played = r.Profile()["playedhops"];
  const Value nohint = plat::Member(r.Profile(), "nohintho");
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  plat::Input& in = r.P().input();
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayHop(5));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    for (int d = 1; d <= 4; ++d) {
      EXPECT_FALSE(game::progress::IsDone(h.Progress(KeyStep(d)))) << d;
      EXPECT_FALSE(game::progress::IsDone(h.Progress(ToolStep(d)))) << d;
      EXPECT_TRUE(s.Exists(Key(d)) && s.Exists(ho_incarriage::Silhouette(d))) << d;
      EXPECT_TRUE(s.Exists(ho_incarriage::DoorTool(d))) << d;
      for (const char* leaf : {"spr_int_taskpanel_panel_doors_1", "spr_int_taskpanel_panel_doors_2"})
        EXPECT_DOUBLE_EQ(s.Get(std::string(leaf) + std::to_string(d), plat::Prop::Y), 89) << leaf << d;
    }
    EXPECT_EQ(plat::Member(h.Progress("win_incarriage"), "panel_doors"), Value::array({0, 0, 0, 0}));
    for (std::size_t slot = 1; slot <= 12; ++slot) EXPECT_TRUE(s.Exists(TaskObject(slot))) << slot;
    for (const char* o : {"anm_incarriage_gear_chain", "spr_incarriage_gears_bl", "obj_incarriage_gears",
                          "spr_incarriage_lock_2", "anm_incarriage_use_pickaxe_2", "spr_incarriage_saw_shadow"})
      EXPECT_TRUE(s.Exists(o)) << o;
    EXPECT_DOUBLE_EQ(s.Get("anm_incarriage_use_rune", plat::Prop::Alpha), 0);
    const std::string exit(ho_incarriage::kExit);
    EXPECT_TRUE(in.TakesInput(exit));
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Release),
              (plat::Handler{"rm_extra", "GoToSecretroom", Value::array(), false}));
    EXPECT_EQ(in.GetHandler(exit, plat::Event::Enter),
              (plat::Handler{"rm_extra", "GateMouseEnter",
                             Value::array({"incarriage_forestthicket", "CURSOR_DOWN", "extra"}), false}));
    EXPECT_TRUE(in.TakesInput("obj_int_button_hint_button"));

    for (int d = 1; d <= 4; ++d) {
      ASSERT_TRUE(h.Drag(Key(d), ho_incarriage::Silhouette(d))) << d;
      h.Advance(1.5);
    }
    for (int d = 1; d <= 4; ++d)
      for (const std::string& o : DoorObjects(d)) {
        ASSERT_TRUE(h.Click(o)) << o;
        h.Advance(2);
      }
    for (int d = 1; d <= 3; ++d) {
      ASSERT_TRUE(h.Drag(ho_incarriage::DoorTool(d), ho_incarriage::ToolPlace(d))) << d;
      h.Advance(5);
    }
    const std::size_t lines = r.P().trace().Lines().size();
    ASSERT_TRUE(h.Drag(ho_incarriage::DoorTool(4), ho_incarriage::ToolPlace(4)));
    h.Advance(0.5);
    EXPECT_FALSE(in.TakesInput(exit));
    EXPECT_DOUBLE_EQ(s.Get("anm_incarriage_use_pickaxe_1", plat::Prop::Alpha), 1);
    EXPECT_DOUBLE_EQ(s.Get("anm_incarriage_use_rune", plat::Prop::Alpha), 0);
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    for (std::size_t i = lines; i < r.P().trace().Lines().size(); ++i)
      EXPECT_EQ(r.P().trace().Lines()[i].find("vid_fullscreen_video = "), std::string::npos)
          << r.P().trace().Lines()[i];
    EXPECT_EQ(r.Profile()["playedhops"], played);
    EXPECT_EQ(plat::Member(r.Profile(), "nohintho"), nohint);
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  }
  const Value& story = plat::Member(r.Profile()["progress"]["std"], "win_incarriage");
  EXPECT_FALSE(story.is_object() && plat::Num(plat::Member(story, "done")) == 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
