// Chapter 2's start: its widgets, tables and map; a start from the end of
// chapter 1 over an earlier play of chapter 2, and a continued game; the
// progress list and its hint pairs as data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/mg_onposter/poster_board.h"
#include "game/levels/level2/rm_forestthicket/fencegates_board.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "harness/chapter_lists.h"
#include "level2_fixture.h"
#include "platform/value.h"
#include "platform/video.h"

namespace {

using plat::Value;

constexpr std::string_view kRes = "assets/interface/resources/map/";

const std::vector<std::string> kMapRooms = {"rm_forestthicket", "rm_atshore",     "rm_foresthouse", "rm_nearhospital",
                                            "rm_corridor",      "rm_clothesroom", "rm_mermaidsward"};

using hoatest::DoneRecord;

game::GameHub& G(level2test::Fixture& f) { return f.Hubs().game; }
game::interface& Manager(level2test::Fixture& f) { return *f.P().modules().Get<game::interface>("interface"); }

void OpenMap(level2test::Fixture& f) {
  f.Run([&] { Manager(f).MapShow(); });
  f.H().Advance(0.5);
}

std::string Marker(level2test::Fixture& f, std::string_view room) {
  return f.S().GetResource("spr_int_map_" + std::string(room) + "_task");
}

const std::vector<std::string>& Names() {
  static const std::vector<std::string> names = [] {
    level2test::Fixture f;
    f.Start();
    return f.Hubs().game.progress_names;
  }();
  return names;
}

std::size_t At(std::string_view name) { return hoatest::At(Names(), name); }

TEST(Chapter2Start, WidgetsTablesAndFlags) {
  level2test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  using W = hoatest::WidgetZ;
  hoatest::ExpectWidgets(Manager(f), f.S(),
                         {W{game::InterfaceWidget_Pause, 1800},   W{game::InterfaceWidget_BtnMenu, 10},
                          W{game::InterfaceWidget_BtnGuide, 6},   W{game::InterfaceWidget_BtnHint, 4},
                          W{game::InterfaceWidget_BtnSkip, 5},    W{game::InterfaceWidget_BtnInfo, 6},
                          W{game::InterfaceWidget_BtnReset, 7},   W{game::InterfaceWidget_FrameSubroom, 0},
                          W{game::InterfaceWidget_TaskHeader, 1}, W{game::InterfaceWidget_Inventory, 2},
                          W{game::InterfaceWidget_TaskPanel, 3},  W{game::InterfaceWidget_Effects, 50},
                          W{game::InterfaceWidget_BtnMap, 4},     W{game::InterfaceWidget_DialogHo, 260},
                          W{game::InterfaceWidget_BtnLock, 0},    W{game::InterfaceWidget_ItemPanel, 3},
                          W{game::InterfaceWidget_Popup, 250},    W{game::InterfaceWidget_BlackBarText, 1500},
                          W{game::InterfaceWidget_Dialog, 19},    W{game::InterfaceWidget_DialogVideo, 300},
                          W{game::InterfaceWidget_Window, 664},   W{game::InterfaceWidget_Tutorial, 310},
                          W{game::InterfaceWidget_Map, 200},      W{game::InterfaceWidget_PanelNotification, 0},
                          W{game::InterfaceWidget_ComplexInv, 0},
                          W{game::InterfaceWidget_GlobalTask, 0}, W{game::InterfaceWidget_Achiev, 250},
                          W{game::InterfaceWidget_PopupAchievement, 0}, W{game::InterfaceWidget_Bonus, 250},
                          W{game::InterfaceWidget_StrategyGuide, 31}});

  plat::Modules& m = f.P().modules();
  for (const char* name : {"rm_achievements", "rm_collectable", "rm_credits", "inventory2"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(m.Get<plat::Module>(name), nullptr);
  }
  Value in_progress;
  ASSERT_TRUE(m.Call("level2", "in_progress", Value::array(), &in_progress));
  EXPECT_EQ(in_progress, Value(true));
  EXPECT_TRUE(G(f).play_hint_aud);
  EXPECT_EQ(f.H().Profile()["new_hint"], Value(true));
  EXPECT_EQ(f.H().Profile()["progress"]["std"]["common"]["gamestart"], Value(true));
  // From chapter 2 on the buttons have their second look.
  for (const char* video : {"vid_int_button_hint_static", "vid_int_button_skip_static"}) {
    const plat::VideoInfo* info = f.P().video().Info(video);
    ASSERT_NE(info, nullptr) << video;
    EXPECT_EQ(info->resource, "assets/interface/resources/vid_idle2") << video;
  }

  EXPECT_THAT(G(f).room_names,
              ::testing::ElementsAre("rm_forestthicket", "rm_atshore", "rm_foresthouse", "rm_nearhospital",
                                     "rm_corridor", "rm_clothesroom", "rm_mermaidsward", "ho_incarriage",
                                     "ho_hospitalroom", "ho_medical", "mg_onmagicstone", "mg_invendingmachine",
                                     "mg_onposter"));
  EXPECT_THAT(G(f).dlg_witems_names,
              ::testing::ElementsAre("obj_atshore_dialog_veronica1", "obj_atshore_dialog_veronica3",
                                     "obj_mermaidsward_dialog_mermaid"));
  struct R {
    const char* room;
    bool open;
    int tasks;
    int collectables;
  };
  ASSERT_EQ(G(f).map_rooms.size(), 7u);
  for (const R& r : {R{"rm_forestthicket", true, 4, 2}, R{"rm_atshore", false, 1, 2}, R{"rm_foresthouse", false, 99, 2},
                     R{"rm_nearhospital", false, 3, 2}, R{"rm_corridor", false, 3, 3},
                     R{"rm_clothesroom", false, 3, 3}, R{"rm_mermaidsward", false, 1, 3}}) {
    SCOPED_TRACE(r.room);
    auto it = G(f).map_rooms.find(r.room);
    ASSERT_NE(it, G(f).map_rooms.end());
    EXPECT_EQ(it->second.open, r.open);
    EXPECT_EQ(it->second.task_count, r.tasks);
    EXPECT_FALSE(it->second.blocked);
    EXPECT_EQ(it->second.collectables, r.collectables);
  }
  EXPECT_EQ(G(f).zz_end_pos.size(), 23u);
  EXPECT_EQ(G(f).zz_end_pos["zz_poinrter"], (plat::Point{440, 340}));
  EXPECT_EQ(G(f).zz_end_pos["zz_chestofdrawers"], (plat::Point{600, 360}));
  for (const std::string& name : G(f).progress_names) EXPECT_TRUE(f.H().Progress(name).is_object()) << name;
}

// The end of chapter 1 starts chapter 2 afresh, whatever an earlier play of it
// left in the profile.
TEST(Chapter2Start, FromTheEndOfChapter1EveryRecordStartsAgainInTheCarriage) {
  level2test::Fixture f;
  Value records = Value::object();
  for (const std::string& name : Names()) records[name] = DoneRecord();
  records["use_lvl2hogear"]["extra"] = 7;
  f.StoreProfile(records, "rm_corridor", 0);
  f.Start(std::string("2"));
  f.H().Advance(0.5);
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name);
    Value fresh{{"done", 0}, {"start", 0}};
    // The carriage's first entry marks the chapter's start; its Load gives
    // the scene its stage and shut doors.
    if (name == "beg_level2") fresh["done"] = 1;
    if (name == "win_incarriage") {
      fresh["stage"] = Value::array({1, 1});
      fresh["panel_doors"] = Value::array({0, 0, 0, 0});
    }
    // The ring's Load lays out its start arrangement.
    if (name == "win_onmagicstone") {
      fresh["skip"] = 0;
      fresh["state"] = Value::array({1, 3, 8, 12, 7, 2, 10, 4, 14, 9, 6, 11, 5, 13});
    }
    // The bell chest's Load gives the puzzle its start.
    if (name == "win_chest") {
      fresh["skip"] = 0;
      fresh["state"] = Value::array({1, 0});
    }
    // The wolf puzzle's Load lays out its three boards.
    if (name == "win_fencegates") {
      fresh["skip"] = 0;
      fresh["state"] = game::fencegates_board::StateValue(game::fencegates_board::StartConditions());
      fresh["moves_made"] = Value::array();
    }
    // The medical cart's keypad starts with nothing typed.
    if (name == "win_medicalcart") fresh["state"] = Value::array({1, Value::array({0, 0, 0})});
    // The corridor's Load gives its lift panel and door lock their start.
    if (name == "win_liftpanel") {
      fresh["skip"] = 0;
      fresh["state"] = Value::array({2, 3, 4, 4, 3});
    }
    if (name == "win_clothesroomdoor") {
      fresh["skip"] = 0;
      fresh["state"] = Value::array({10, 2, Value::array({1, 5})});
    }
    // The medical scene's Load gives it its two stages and no pair made.
    if (name == "win_medical") {
      fresh["stage"] = Value::array({1, 2});
      fresh["complete"] = Value::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    }
    // The vending machine's Load puts the foods on their start cells.
    if (name == "win_invendingmachine") {
      fresh["skip"] = 0;
      fresh["state"] = Value::parse("[[[2,4],[1,6],[4,2],[6,1]],[0,0,0,0]]");
    }
    // The ward's Load lays every nut of the window on the sill.
    if (name == "win_wardwindow") {
      fresh["skip"] = 0;
      fresh["state"] = Value::parse("[[0,0,0,0,0],[0,0],[0,0,0]]");
    }
    // The poster's Load lays out its pieces.
    if (name == "win_onposter") game::poster_board::Write(fresh, game::poster_board::StartConditions());
    EXPECT_EQ(f.H().Progress(name), fresh);
  }
  EXPECT_EQ(f.OnScreen(), "ho_incarriage");
  for (const auto& [room, r] : G(f).map_rooms) EXPECT_EQ(r.open, room == "rm_forestthicket") << room;
}

TEST(Chapter2Start, AContinuedGameKeepsItsRecordsAndRoom) {
  level2test::Fixture f;
  f.StoreProfile({{"beg_level2", DoneRecord()}, {"use_lvl2hogear", DoneRecord()}}, "ho_incarriage", 0);
  f.Start();
  f.H().Advance(0.5);
  EXPECT_EQ(f.H().Progress("use_lvl2hogear")["done"], Value(1));
  EXPECT_EQ(f.OnScreen(), "ho_incarriage");
}

// Only the thicket is open at the start; every other icon says it is not
// explored yet.
TEST(Chapter2Start, OnTheMapOnlyTheThicketIsOpen) {
  level2test::Fixture f;
  f.Start(std::string("2"));
  f.H().Advance(40);
  EXPECT_EQ(f.S().ParentName("spr_int_map_back_level2"), "int_map_impl");
  OpenMap(f);
  for (const std::string& room : kMapRooms) {
    SCOPED_TRACE(room);
    const bool open = room == "rm_forestthicket";
    EXPECT_EQ(Marker(f, room) == std::string(kRes) + "unknown", !open);
    if (open) continue;
    EXPECT_TRUE(f.H().Click("spr_int_map_" + room));
    f.H().Advance(0.5);
    EXPECT_EQ(f.S().GetText("txt_int_blackbartext"), "bbt_wrong_map_clk");
  }
}

TEST(Chapter2Lists, EveryNameOnceAndEveryPairInStoryOrder) {
  const auto& names = Names();
  ASSERT_EQ(names.size(), 199u);
  hoatest::ExpectEachOnce(names);

  level2test::Fixture f;
  f.Start();
  const game::GameHub& g = G(f);
  auto before = [&](std::string_view a, std::string_view b) { hoatest::ExpectBefore(names, a, b); };
  // A step after what it needs: the hint's pairs, the pieces of a stack, an
  // item's take before its use.
  for (const auto& pr : g.progress_blockeduse) before(pr.prerequisite, pr.name);
  for (const auto& pr : g.progress_multyuse) before(pr.prerequisite, pr.name);
  for (const auto& pieces : g.progress_multyobj)
    for (int i = 1; i <= pieces.count; ++i) before("get_" + pieces.name.substr(4) + std::to_string(i), pieces.name);
  for (const std::string& name : names)
    if (name.starts_with("use_") && At("get_" + name.substr(4)) < names.size()) before("get_" + name.substr(4), name);
  // The global tasks in story order, and the map's blocks after the opens they undo.
  const std::vector<std::string_view> tasks = {"beg_level2",    "opn_forestthicket",     "opn_atshore",
                                               "opn_nearhospital", "opn_corridor", "clk_mermaidswardfirst",
                                               "opn_atshoremagicpage"};
  for (std::size_t i = 1; i < tasks.size(); ++i) before(tasks[i - 1], tasks[i]);
  for (const char* open : {"opn_atshore", "opn_foresthouse"}) before(open, "opn_nearhospital");
  for (const char* open : {"opn_corridor", "opn_clothesroom", "opn_mermaidsward"}) before(open, "opn_atshoremagicpage");

  EXPECT_EQ(g.progress_multyobj.size(), 4u);
  EXPECT_EQ(g.progress_multyuse.size(), 17u);
  EXPECT_EQ(g.progress_blockeduse.size(), 18u);
}

// Whatever a chapter 2 module gives a hint record or a step row is listed,
// so the hint and a chapter load find it.
TEST(Chapter2Lists, EveryStepOfTheChaptersModulesIsListed) {
  const auto& names = Names();
  const std::set<std::string> listed(names.begin(), names.end());
  level2test::Fixture f;
  f.Start();
  f.H().Advance(0.5);
  hoatest::ExpectModuleStepsListed(G(f), "level2",
                                   [&](std::string_view name) { return listed.contains(std::string(name)); });
}

}  // namespace
