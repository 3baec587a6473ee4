// Chapter 1's start: the widgets and their z orders, the borrowed menu rooms,
// the tables, the map of a new game and of a continued one, the saved room
// and the buttons' second look.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/level1.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "harness/chapter_lists.h"
#include "level1_fixture.h"
#include "platform/video.h"

namespace {

using plat::Value;

// A room's marker sprite carries this prefix plus "unknown" while the map still hides the room;
// the tests compare the whole path.
constexpr std::string_view kRes = "assets/interface/resources/map/";

// The same names as the keys of map_rooms and the first eight of room_names. The ho_ and mg_ rooms
// have no entry on the map, so they must stay out of this list.
const std::vector<std::string> kMapRooms = {"rm_doctorstudy", "rm_nearhome",   "rm_apartmentlivingroom",
                                            "rm_bedroom",     "rm_kitchen",    "rm_nearcastle",
                                            "rm_castlegate",  "rm_entrancehall"};

using hoatest::DoneRecord;

// The module pointer is dereferenced without a test, so call this only once the module "interface"
// is registered.
game::interface& Manager(level1test::Fixture& f) { return *f.P().modules().Get<game::interface>("interface"); }
game::GameHub& G(level1test::Fixture& f) { return f.Hubs().game; }

// The half second after MapShow lets the map come up before a test reads its sprites or clicks on
// them.
void OpenMap(level1test::Fixture& f) {
  f.Run([&] { Manager(f).MapShow(); });
  f.H().Advance(0.5);
}

// Returns the resource path now set on the room's task sprite; for "rm_bedroom" the object asked
// is "spr_int_map_rm_bedroom_task".
std::string Marker(level1test::Fixture& f, std::string_view room) {
  return f.S().GetResource("spr_int_map_" + std::string(room) + "_task");
}

TEST(Chapter1Start, WidgetsTakeTheirZOrders) {
  level1test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  using W = hoatest::WidgetZ;
  // In the order the chapter adds them; the dialog and the guide take the
  // running count, the custom widgets without a z order 0.
  hoatest::ExpectWidgets(Manager(f), f.S(),
                         {W{game::InterfaceWidget_Pause, 1800},
                          W{game::InterfaceWidget_BtnMenu, 10},
                          W{game::InterfaceWidget_BtnGuide, 6},
                          W{game::InterfaceWidget_BtnHint, 4},
                          W{game::InterfaceWidget_BtnSkip, 5},
                          W{game::InterfaceWidget_BtnInfo, 6},
                          W{game::InterfaceWidget_BtnReset, 7},
                          W{game::InterfaceWidget_FrameSubroom, 0},
                          W{game::InterfaceWidget_TaskHeader, 1},
                          W{game::InterfaceWidget_Inventory, 2},
                          W{game::InterfaceWidget_TaskPanel, 3},
                          W{game::InterfaceWidget_Effects, 50},
                          W{game::InterfaceWidget_BtnMap, 4},
                          W{game::InterfaceWidget_DialogHo, 260},
                          W{game::InterfaceWidget_BtnLock, 0},
                          W{game::InterfaceWidget_ItemPanel, 3},
                          W{game::InterfaceWidget_Popup, 250},
                          W{game::InterfaceWidget_BlackBarText, 1500},
                          W{game::InterfaceWidget_Dialog, 19},
                          W{game::InterfaceWidget_DialogVideo, 300},
                          W{game::InterfaceWidget_Window, 664},
                          W{game::InterfaceWidget_Tutorial, 310},
                          W{game::InterfaceWidget_Map, 200},
                          W{game::InterfaceWidget_PanelNotification, 0},
                          W{game::InterfaceWidget_ComplexInv, 0},
                          W{game::InterfaceWidget_DialogHint, 0},
                          W{game::InterfaceWidget_GlobalTask, 0},
                          W{game::InterfaceWidget_Achiev, 250},
                          W{game::InterfaceWidget_PopupAchievement, 0},
                          W{game::InterfaceWidget_Bonus, 250},
                          W{game::InterfaceWidget_StrategyGuide, 31}});
  // The task panel and the item panel are the game's own.
  EXPECT_EQ(Manager(f).Widget(game::InterfaceWidget_TaskPanel)->Path(), "assets/interface/int_taskpanel");
  EXPECT_EQ(Manager(f).Widget(game::InterfaceWidget_ItemPanel)->Path(), "assets/interface/int_itempanel");
}

// These are the side effects of one plain start. The borrowed modules must be registered under
// their own names beside the chapter's first room, or Get returns null for them.
TEST(Chapter1Start, BorrowsTheMenuRoomsLoadsItsRoomsAndSetsItsFlags) {
  level1test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  plat::Modules& m = f.P().modules();
  for (const char* name : {"rm_achievements", "rm_collectable", "rm_credits", "inventory1", "rm_doctorstudy"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(m.Get<plat::Module>(name), nullptr);
  }
  Value in_progress;
  // The answer comes back through the last argument, so a failed call has to stop the test before
  // in_progress is compared.
  ASSERT_TRUE(m.Call("level1", "in_progress", Value::array(), &in_progress));
  EXPECT_EQ(in_progress, Value(true));
  EXPECT_TRUE(G(f).play_hint_aud) << "the buttons' sounds come back once the load is over";
  EXPECT_EQ(m.Get<game::common_impl>("common_impl")->is_in_map, 0);
  EXPECT_EQ(f.H().Profile()["progress"]["std"]["common"]["gamestart"], Value(true));

  // ElementsAre fixes the order as well as the count: eight rm_ rooms, then four ho_ and three mg_
  // ones, fifteen in all. A room added or moved in the chapter needs the same change here.
  EXPECT_THAT(G(f).room_names,
              ::testing::ElementsAre("rm_doctorstudy", "rm_nearhome", "rm_apartmentlivingroom", "rm_bedroom",
                                     "rm_kitchen", "rm_nearcastle", "rm_castlegate", "rm_entrancehall", "ho_debris",
                                     "ho_inwardrobe", "ho_infridge", "ho_intohollow", "mg_pursuit", "mg_memories",
                                     "mg_key"));
  // Every progress name has its record after the load.
  for (const std::string& name : G(f).progress_names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(f.H().Progress(name).is_object());
  }
}

TEST(Chapter1Start, MapRoomsAndOpenPointsAreTheChaptersTable) {
  level1test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  struct R {
    const char* room;
    bool open;
    int tasks;
    int collectables;
  };
  // Together with the eight lookups below, the size proves that the table holds no room beyond
  // these.
  ASSERT_EQ(G(f).map_rooms.size(), 8u);
  for (const R& r : {R{"rm_doctorstudy", true, 99, 2}, R{"rm_nearhome", false, 3, 3},
                     R{"rm_apartmentlivingroom", false, 99, 2}, R{"rm_bedroom", false, 3, 2},
                     R{"rm_kitchen", false, 1, 1}, R{"rm_nearcastle", false, 1, 5}, R{"rm_castlegate", false, 1, 0},
                     R{"rm_entrancehall", false, 99, 2}}) {
    SCOPED_TRACE(r.room);
    auto it = G(f).map_rooms.find(r.room);
    // A missing room must end the test here, since the iterator is dereferenced on the next lines.
    ASSERT_NE(it, G(f).map_rooms.end());
    EXPECT_EQ(it->second.open, r.open);
    // The done count starts at 0 for the closed rooms and the open one alike; only the totals
    // differ from room to room.
    EXPECT_EQ(it->second.tasks_done, 0);
    EXPECT_EQ(it->second.task_count, r.tasks);
    EXPECT_FALSE(it->second.blocked);
    EXPECT_EQ(it->second.collectables, r.collectables);
  }
  // The size covers the whole table, while only six of the 28 points are compared by value. A
  // changed coordinate elsewhere in the table passes this test.
  EXPECT_EQ(G(f).zz_end_pos.size(), 28u);
  struct P {
    const char* zz;
    double x, y;
  };
  for (const P& p : {P{"zz_hygeastatuette", 400, 340}, P{"zz_closetdoor", 700, 360}, P{"zz_cardregister", 600, 350},
                     P{"zz_bedroomdoor", 760, 260}, P{"zz_treehollow", 320, 320}, P{"zz_princessstatuette", 500, 320}}) {
    SCOPED_TRACE(p.zz);
    auto it = G(f).zz_end_pos.find(p.zz);
    ASSERT_NE(it, G(f).zz_end_pos.end());
    EXPECT_EQ(it->second, (plat::Point{p.x, p.y}));
  }
}

// Checks the map twice: first what it shows for a hidden and an open room, then what a click on a
// hidden room answers.
TEST(Chapter1Start, ANewGameStartsInTheStudyWithOnlyTheStudyOpenOnTheMap) {
  level1test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  EXPECT_EQ(f.OnScreen(), "rm_doctorstudy");
  // The intro holds the input; the map is the player's once it is over.
  f.H().Advance(40);
  // The chapter's sheet is the one on the map.
  EXPECT_EQ(f.S().ParentName("spr_int_map_back_level1"), "int_map_impl");

  OpenMap(f);
  for (const std::string& room : kMapRooms) {
    SCOPED_TRACE(room);
    const bool study = room == "rm_doctorstudy";
    // Compares two truth values, so it works both ways: the study must not show the unknown
    // marker, and the other seven rooms must show it.
    EXPECT_EQ(Marker(f, room) == std::string(kRes) + "unknown", !study);
    // A hidden room lies under three cloud sprites numbered from 1, at full alpha; over the open
    // study they are at 0.
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(f.S().Get("anm_int_map_" + room + "_cloud_" + std::to_string(i), plat::Prop::Alpha), study ? 0 : 1);
  }
  for (const std::string& room : kMapRooms) {
    // The study is left out because it is open, and the refusal text below is meant for hidden
    // rooms.
    if (room == "rm_doctorstudy") continue;
    SCOPED_TRACE(room);
        // The click must land although the room is closed: a hidden room still takes input, and
        // answers it with a text in the black bar instead of a journey.
        EXPECT_TRUE(f.H().Click("spr_int_map_" + room));
    f.H().Advance(0.5);
    EXPECT_EQ(f.S().GetText("txt_int_blackbartext"), "bbt_wrong_map_clk");
  }
}

TEST(Chapter1Start, AContinuedGameGoesToTheSavedRoomWithItsMapRebuilt) {
  level1test::Fixture f;
  // The won chase opens the street on the map; the street's first arrival is past.
  f.StoreProfile({{"beg_level1", DoneRecord()}, {"win_pursuit", DoneRecord()}, {"opn_nearhome", DoneRecord()}},
                 "rm_nearhome", 0);
  // The profile has to be stored before the start, because the load builds the open rooms from its
  // records.
  f.Start();
  f.H().Advance(0.5);
  EXPECT_EQ(f.OnScreen(), "rm_nearhome");
  // The flag in the table and the marker on the map are checked separately: the first shows that
  // the load opened the room, the second that the map was drawn from it.
  EXPECT_TRUE(G(f).map_rooms.find("rm_nearhome")->second.open);
  OpenMap(f);
  EXPECT_NE(Marker(f, "rm_nearhome"), std::string(kRes) + "unknown");
  // The bedroom has no record in the stored profile, so it must stay hidden; this catches a
  // rebuild that opens too much.
  EXPECT_EQ(Marker(f, "rm_bedroom"), std::string(kRes) + "unknown");
}

// The look is chosen once the load is over; the chapter's first step clears
// the flag later, for the next start.
TEST(Chapter1Start, TheButtonsKeepTheSecondLookOfTheProfile) {
  // Both values are run, so a look that ignores the flag fails in one of the two passes.
  for (bool second : {false, true}) {
    SCOPED_TRACE(second);
    // A fresh fixture for each pass, since the look is settled during a load and a second start
    // needs its own profile.
    level1test::Fixture f;
    f.StoreProfile(Value::object(), "rm_doctorstudy", 0, Value{{"new_hint", second}});
    f.Start();
    f.H().Advance(0.5);
    for (const char* video : {"vid_int_button_hint_static", "vid_int_button_skip_static"}) {
      SCOPED_TRACE(video);
      const plat::VideoInfo* info = f.P().video().Info(video);
      ASSERT_NE(info, nullptr);
      // The equality with the flag tests both directions: with true the two videos must use
      // vid_idle2, with false they must use something else.
      EXPECT_EQ(info->resource == "assets/interface/resources/vid_idle2", second);
    }
  }
}

}  // namespace

namespace {

// The shell stops the load when the profile cannot be read; the chapter must
// then leave the profile in memory alone, or a later save puts it over the
// stored one.
TEST(Chapter1Start, WritesNothingIntoAProfileThatDidNotLoad) {
  // The fixture is told to offer no profile, which leads the start down the path of a failed load.
  level1test::Fixture f({.with_profile = false});
  f.Start();
  // The trace line proves that the failure path was really taken; without it the two checks below
  // could pass for another reason.
  EXPECT_TRUE(f.H().TraceHas(game::common::kNoSaveLine));
  const Value& g = f.H().Profile();
  // The object test comes first, so a profile that is not an object at all also counts as
  // untouched. The dump shows what was written if the check fails.
  EXPECT_FALSE(g.is_object() && g.contains("progress")) << g.dump();
  // After a good load this flag is true, as the test of the borrowed rooms expects; here the load
  // never gets that far.
  EXPECT_FALSE(G(f).play_hint_aud);
}

}  // namespace
