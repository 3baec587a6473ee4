// Chapter 3's start: its widgets, tables and map; a start from the end of
// chapter 2 over an earlier play of chapter 3, and a continued game; the
// chapter file's per-chapter tables; the progress list and its hint pairs
// as data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "harness/chapter_lists.h"
#include "level3_fixture.h"
#include "platform/value.h"
#include "platform/video.h"

namespace {

using plat::Value;

constexpr std::string_view kRes = "assets/interface/resources/map/";

const std::vector<std::string> kMapRooms = {"rm_witchhouse",       "rm_housegarden", "rm_street",
                                            "rm_nearpolicedepartment", "rm_policedepartment",
                                            "rm_castlehall",       "rm_relicstorage", "mg_darkroom"};

using hoatest::DoneRecord;

game::GameHub& G(level3test::Fixture& f) { return f.Hubs().game; }
game::interface& Manager(level3test::Fixture& f) { return *f.P().modules().Get<game::interface>("interface"); }

const game::chapter::File& ChapterFile() { return hoatest::ChapterFile("level3"); }
const std::vector<std::string>& Names() { return ChapterFile().progress; }
bool Listed(std::string_view name) { return hoatest::Listed(Names(), name); }
void ExpectBefore(std::string_view a, std::string_view b) { hoatest::ExpectBefore(Names(), a, b); }

TEST(Chapter3Start, WidgetsTablesAndFlags) {
  level3test::Fixture f;
  f.StartFresh();
  using W = hoatest::WidgetZ;
  // The task header before the bar; the dialog and the guide take their z
  // from the running count, the window its own.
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
                          W{game::InterfaceWidget_ComplexInv, 0}, W{game::InterfaceWidget_GlobalTask, 0},
                          W{game::InterfaceWidget_Achiev, 250},   W{game::InterfaceWidget_PopupAchievement, 0},
                          W{game::InterfaceWidget_Bonus, 250},    W{game::InterfaceWidget_StrategyGuide, 31}});

  plat::Modules& m = f.P().modules();
  for (const char* name : {"rm_achievements", "rm_collectable", "rm_endroom", "rm_credits", "inventory3"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(m.Get<plat::Module>(name), nullptr);
  }
  Value in_progress;
  ASSERT_TRUE(m.Call("level3", "in_progress", Value::array(), &in_progress));
  EXPECT_EQ(in_progress, Value(true));
  EXPECT_TRUE(G(f).play_hint_aud);
  EXPECT_EQ(game::common_impl::Of(f.P())->is_in_map, 0);
  EXPECT_EQ(f.H().Profile()["new_hint"], Value(true));
  EXPECT_EQ(f.H().Profile()["progress"]["std"]["common"]["gamestart"], Value(true));
  for (const char* video : {"vid_int_button_hint_static", "vid_int_button_skip_static"}) {
    const plat::VideoInfo* info = f.P().video().Info(video);
    ASSERT_NE(info, nullptr) << video;
    EXPECT_EQ(info->resource, "assets/interface/resources/vid_idle2") << video;
  }

  EXPECT_THAT(G(f).room_names,
              ::testing::ElementsAre("rm_witchhouse", "rm_housegarden", "rm_street", "rm_nearpolicedepartment",
                                     "rm_policedepartment", "rm_castlehall", "rm_relicstorage", "mg_darkroom",
                                     "ho_fishermans", "ho_charmonlock", "ho_onbasrelief", "mg_onscroll", "mg_safe",
                                     "mg_fightingqueen"));
  EXPECT_THAT(G(f).dlg_witems_names,
              ::testing::ElementsAre("obj_housegarden_dialog_granny1", "obj_housegarden_dialog_granny2",
                                     "obj_housegarden_dialog_granny3", "obj_policedepartment_dialog_redhood1",
                                     "obj_policedepartment_dialog_redhood2"));
  struct R {
    const char* room;
    bool open;
    int tasks;
    int found;  // flowers and collectables
  };
  ASSERT_EQ(G(f).map_rooms.size(), 8u);
  for (const R& r : {R{"rm_witchhouse", true, 1, 3}, R{"rm_housegarden", false, 2, 2}, R{"rm_street", false, 1, 2},
                     R{"rm_nearpolicedepartment", false, 2, 1}, R{"rm_policedepartment", false, 99, 2},
                     R{"rm_castlehall", false, 2, 4}, R{"rm_relicstorage", false, 99, 3},
                     R{"mg_darkroom", false, 99, 1}}) {
    SCOPED_TRACE(r.room);
    auto it = G(f).map_rooms.find(r.room);
    ASSERT_NE(it, G(f).map_rooms.end());
    EXPECT_EQ(it->second.open, r.open);
    EXPECT_EQ(it->second.task_count, r.tasks);
    EXPECT_FALSE(it->second.blocked);
    EXPECT_EQ(it->second.collectables, r.found);
  }
  EXPECT_EQ(G(f).zz_end_pos.size(), 21u);
  struct P {
    const char* zz;
    plat::Point at;
  };
  for (const P& p : {P{"zz_table", {440, 360}}, P{"zz_cupboard", {430, 320}}, P{"zz_policecar", {590, 360}},
                     P{"zz_policewindow", {590, 360}}, P{"zz_guard", {440, 320}}}) {
    SCOPED_TRACE(p.zz);
    EXPECT_EQ(G(f).zz_end_pos[p.zz], p.at);
  }
  for (const std::string& name : G(f).progress_names) EXPECT_TRUE(f.H().Progress(name).is_object()) << name;
}

// The end of chapter 2 starts chapter 3 afresh, whatever an earlier play of
// it left in the profile.
TEST(Chapter3Start, FromTheEndOfChapter2EveryRecordStartsAgainInTheHouse) {
  level3test::Fixture f;
  Value records = Value::object();
  for (const std::string& name : Names()) records[name] = DoneRecord();
  records["get_petal1"]["extra"] = 7;
  f.StoreProfile(records, "rm_castlehall", 1);
  f.StartFresh();
  for (const std::string& name : Names()) {
    SCOPED_TRACE(name);
    const Value& r = f.H().Progress(name);
    // The house's first entry marks the chapter's start.
    if (name == "beg_level3") continue;
    EXPECT_EQ(plat::Member(r, "done"), Value(0));
    EXPECT_EQ(plat::Member(r, "start"), Value(0));
  }
  EXPECT_FALSE(f.H().Progress("get_petal1").contains("extra"));
  EXPECT_EQ(f.OnScreen(), "rm_witchhouse");
  for (const auto& [room, r] : G(f).map_rooms) EXPECT_EQ(r.open, room == "rm_witchhouse") << room;
}

TEST(Chapter3Start, AContinuedGameKeepsItsRecordsAndRoom) {
  level3test::Fixture f;
  Value records{{"beg_level3", DoneRecord()}, {"get_petal1", DoneRecord()}};
  records["use_lvl3scarf"] = Value{{"done", 0}, {"start", 1}};
  f.StoreProfile(records, "rm_witchhouse", 1);
  f.Start();
  f.H().Advance(2);
  EXPECT_EQ(f.H().Progress("get_petal1")["done"], Value(1));
  EXPECT_EQ(f.H().Progress("use_lvl3scarf")["start"], Value(1));
  EXPECT_EQ(f.OnScreen(), "rm_witchhouse");
}

// Only the house is open at the start; every other icon says it is not
// explored yet, and each icon answers in words.
TEST(Chapter3Start, OnTheMapOnlyTheHouseIsOpen) {
  level3test::Fixture f;
  f.StartFresh();
  f.H().Advance(30);
  EXPECT_EQ(f.S().ParentName("spr_int_map_back_level3"), "int_map_impl");
  f.Run([&] { Manager(f).MapShow(); });
  f.H().Advance(0.5);
  for (const std::string& room : kMapRooms) {
    SCOPED_TRACE(room);
    EXPECT_TRUE(f.P().strings().Has("lbl_spr_int_map_" + room));
    EXPECT_TRUE(f.P().strings().Has("pop_" + room.substr(room.find('_') + 1)));
    const bool open = room == "rm_witchhouse";
    EXPECT_EQ(f.S().GetResource("spr_int_map_" + room + "_task") == std::string(kRes) + "unknown", !open);
    if (open) continue;
    EXPECT_TRUE(f.H().Click("spr_int_map_" + room));
    f.H().Advance(0.5);
    EXPECT_EQ(f.S().GetText("txt_int_blackbartext"), "bbt_wrong_map_clk");
  }
}

// What the core keeps per chapter, as chapter 3 differs from the others.
TEST(Chapter3File, TheCoresTablesForThisChapter) {
  const game::chapter::File& file = ChapterFile();
  EXPECT_TRUE(file.problems.empty()) << ::testing::PrintToString(file.problems);
  EXPECT_EQ(file.loading, "loading_lvl_3");
  ASSERT_TRUE(file.tutorials.has_value());
  EXPECT_THAT(file.tutorials->skip, ::testing::ElementsAre("tutor_24", "tutor_25", "tutor_26", "tutor_20"));
  EXPECT_EQ(file.tutorials->flower, "tutor_24");
  EXPECT_THAT(file.tutorials->notices, ::testing::ElementsAre("tutor_25", "tutor_26"));
  EXPECT_THAT(file.stay_on_compound, ::testing::ElementsAre("mg_darkroom"));
  std::map<std::string, std::string> gates(file.gates.begin(), file.gates.end());
  // No room of this chapter has a gate to the forest house.
  EXPECT_EQ(gates["rm_witchhouse"], "housegarden");
  for (const auto& [scene, to] : gates) EXPECT_EQ(to.find("foresthouse"), std::string::npos) << scene;
  ASSERT_EQ(file.videos.size(), 1u);
  EXPECT_EQ(file.videos[0].first, "witchhouse");
  EXPECT_THAT(file.videos[0].second, ::testing::ElementsAre("vid_fireplace_fire"));
}

TEST(Chapter3Lists, EveryNameOnceTheStartFirst) {
  const auto& names = Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "beg_level3");
  hoatest::ExpectEachOnce(names);
  // The tutorials the chapter raises or skips have records too.
  for (const char* t : {"tutor_20", "tutor_24", "tutor_25", "tutor_26"}) EXPECT_TRUE(Listed(t)) << t;
  // The potion's moves are its puzzle's state, not steps.
  for (const std::string& n : names) EXPECT_FALSE(n.starts_with("use_table_") || n.starts_with("clk_table_")) << n;
}

// The story's order where a chapter load's replay or the hint depends on it.
TEST(Chapter3Lists, TheStoryOrderRules) {
  struct Rule {
    std::string_view first, then;
  };
  for (const Rule& r : std::vector<Rule>{
           // The map: each opening before the block of that room, the
           // block before the reopening, all before the dark room's blocks.
           {"opn_housegarden", "opn_street"},
           {"opn_street", "opn_housegardenwithred"},
           {"opn_fightingqueen", "opn_castlehallaftermg"},
           {"opn_housegardenwithred", "opn_darkroom"},
           {"opn_castlehall", "opn_darkroom"},
           {"opn_castlehallaftermg", "opn_darkroom"},
           {"opn_relicstorage", "opn_darkroom"},
           // The hall's room part shows the throne gate these two hide.
           {"opn_castlehallaftermg", "get_mirrorshard1"},
           {"opn_castlehallaftermg", "get_crystalkey"},
           // The mended page replaces the four pieces.
           {"get_redhatpage1", "opn_housegardenwithred"},
           {"get_redhatpage2", "opn_housegardenwithred"},
           {"get_redhatpage3", "opn_housegardenwithred"},
           {"get_redhatpage4", "opn_housegardenwithred"},
           // The book's last subscriber primes it for the next page.
           {"clk_opentalebook", "use_mermaidpage"},
           {"use_mermaidpage", "use_redhatpage"},
           {"use_redhatpage", "use_lvl3cinderellapage"},
           // The global tasks, 15 to 21.
           {"beg_level3", "opn_street"},
           {"opn_street", "opn_housegardenwithred"},
           {"opn_housegardenwithred", "opn_castlehallaftermg"},
           {"opn_castlehallaftermg", "opn_relicstorage"},
           {"opn_relicstorage", "win_magicmirror"},
           // Inside a place, in the order the steps become possible.
           {"use_lvl3scarf", "get_hotrod"},
           {"use_hotrod", "get_petal3"},
           {"use_swanbowl", "use_magicfertilizer"},
           {"use_shell", "get_swanbowl"},
           {"use_pearl", "get_swanbowl"},
           {"get_goldcrown", "use_pruners"},
           {"use_pruners", "win_flowerbed"},
           {"win_flowerbed", "use_runescoop"},
           {"use_runescoop", "use_poisonedseeds"},
           {"use_poisonedseeds", "use_cauldronwtihfertilizer"},
           {"use_crystalwater", "win_table"},
           {"use_fernflower", "win_table"},
           {"use_petal", "win_gardendoor"},
           {"use_quiverofgoldarrows", "get_pocketwatch"},
           {"use_magiconionguard", "get_pocketwatch"},
           {"use_mirrorshard", "win_magicmirror"},
           {"win_magicmirror", "clk_mirrorchange1"},
           {"clk_mirrorchange1", "clk_mirrorchange2"},
           {"opn_darkroom", "get_talebook"},
           // The fox figurine is taken at the door's first opening, ahead of
           // the compartment it opens and the fertilizer behind it.
           {"get_foxfigurine", "use_lvl3enchantedflute"},
           {"get_foxfigurine", "use_foxfigurine"},
       })
    ExpectBefore(r.first, r.then);
}

// Every pair names listed names and stands after what it needs; a take
// comes before the use or replacement of its item, and every piece count is
// the number of numbered takes.
TEST(Chapter3Lists, EveryPrerequisiteIsListedAndAheadOfItsStep) {
  const game::chapter::File& file = ChapterFile();
  hoatest::ExpectPrerequisitesAhead(file);
  struct Piece {
    std::string_view use;
    int count;
  };
  std::map<std::string, int> pieces(file.pieces.begin(), file.pieces.end());
  for (const Piece& p : {Piece{"use_petal", 3}, Piece{"use_copperfeather", 2}, Piece{"use_facepart", 2},
                         Piece{"use_basreliefpart", 2}, Piece{"use_mirrorshard", 3}, Piece{"use_redhatpage", 4}})
    EXPECT_EQ(pieces[std::string(p.use)], p.count) << p.use;
  EXPECT_EQ(pieces.size(), 6u);
}

// The names the house and the compound items mark, test or give a hint
// record, whether or not their modules have landed yet.
TEST(Chapter3Lists, TheHouseAndTheCompoundItemsAreListed) {
  for (const char* name :
       {"beg_level3", "win_table", "win_gardendoor",
        // the house's takes
        "get_petal1", "get_hotrod", "get_crystalwater", "get_cauldronwtihfertilizer", "get_lvl3scarf",
        "get_magicfertilizer", "get_petal2", "get_sharpeningstone", "get_bluntblade", "get_moonblossomhoney",
        "get_runescoop", "get_basreliefpart1", "get_teleportamulet", "get_petal3", "get_swanbowl",
        "get_copperfeather1", "get_applecutter", "get_amuletknot",
        // the house's uses
        "use_lvl3scarf", "use_swanbowl", "use_magicfertilizer", "use_petal", "use_lvl3bearfigurine",
        "use_wolffigurine", "use_foxfigurine", "use_hotrod", "use_crystalwater", "use_moonblossomhoney",
        "use_magicamuletrecipe", "use_fernflower", "use_pearl", "use_shell", "use_pocketwatch", "use_pincenez",
        // the compound items' records
        "get_enchantedhorn", "get_lockpick", "get_mirrorshard3", "get_copperfeather2", "get_poisonedseeds",
        "get_pruners", "get_policebadge", "get_themisface", "get_token2", "get_redhatpage2",
        "use_leavewithstickydew", "use_amuletknot", "use_applecutter", "use_bluntblade", "use_sharpeningstone",
        "use_lvl3star", "use_eagle", "use_facepart", "use_glue", "use_lvl3cinderellapage", "use_mermaidpage",
        "use_redhatpage", "clk_makelockpick1", "clk_makelockpick2", "clk_makelockpick3", "clk_openbackpack",
        "clk_takephone", "clk_phoneon", "clk_opentalebook"})
    EXPECT_TRUE(Listed(name)) << name;
}

// Whatever a built chapter 3 module gives a hint record or a step row is
// listed, so the hint and a chapter load find it.
TEST(Chapter3Lists, EveryStepOfTheChaptersModulesIsListed) {
  level3test::Fixture f;
  f.StartFresh();
  hoatest::ExpectModuleStepsListed(G(f), "level3", Listed);
}

}  // namespace
