// The bonus chapter's start: its widgets, tables and map; entries to the
// saved room and afresh; the clue lists; the chapter file's tables; the
// progress list and its hint pairs as data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_button_hint_impl.h"
#include "game/levels/common/chapter_file.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/not_built.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "harness/chapter_lists.h"
#include "level4_fixture.h"
#include "platform/sound.h"
#include "platform/video.h"
#include "platform/value.h"

namespace {

using hoatest::DoneRecord;
using plat::Value;

const std::vector<std::string> kMapRooms = {
    "mg_trollrift",    "rm_neargingerbreadhouse", "rm_ingingerbreadhouse", "rm_lvl4nearhospital", "rm_lvl4corridor",
    "rm_serviceroom", "rm_ward",                 "rm_nearnurseshouse",    "rm_insophiashouse"};

game::GameHub& G(level4test::Fixture& f) { return f.Hubs().game; }
game::interface& Manager(level4test::Fixture& f) { return *f.P().modules().Get<game::interface>("interface"); }

const game::chapter::File& ChapterFile() { return hoatest::ChapterFile("level4"); }
const std::vector<std::string>& Names() { return ChapterFile().progress; }
bool Listed(std::string_view name) { return hoatest::Listed(Names(), name); }
void ExpectBefore(std::string_view a, std::string_view b) { hoatest::ExpectBefore(Names(), a, b); }

const Value& Ext(level4test::Fixture& f) { return f.H().Profile()["progress"]["ext"]; }

TEST(Level4Start, WidgetsTablesAndFlags) {
  level4test::Fixture f;
  f.StartFresh();
  using W = hoatest::WidgetZ;
  // Chapter 3's widgets, then the clues panel; the dialog and the guide take
  // their z from the running count, the window its own.
  hoatest::ExpectWidgets(Manager(f), f.S(),
                         {W{game::InterfaceWidget_Pause, 1800},    W{game::InterfaceWidget_BtnMenu, 10},
                          W{game::InterfaceWidget_BtnGuide, 6},    W{game::InterfaceWidget_BtnHint, 4},
                          W{game::InterfaceWidget_BtnSkip, 5},     W{game::InterfaceWidget_BtnInfo, 6},
                          W{game::InterfaceWidget_BtnReset, 7},    W{game::InterfaceWidget_FrameSubroom, 0},
                          W{game::InterfaceWidget_TaskHeader, 1},  W{game::InterfaceWidget_Inventory, 2},
                          W{game::InterfaceWidget_TaskPanel, 3},   W{game::InterfaceWidget_Effects, 50},
                          W{game::InterfaceWidget_BtnMap, 4},      W{game::InterfaceWidget_DialogHo, 260},
                          W{game::InterfaceWidget_BtnLock, 0},     W{game::InterfaceWidget_ItemPanel, 3},
                          W{game::InterfaceWidget_Popup, 250},     W{game::InterfaceWidget_BlackBarText, 1500},
                          W{game::InterfaceWidget_Dialog, 19},     W{game::InterfaceWidget_DialogVideo, 300},
                          W{game::InterfaceWidget_Window, 664},    W{game::InterfaceWidget_Tutorial, 310},
                          W{game::InterfaceWidget_Map, 200},       W{game::InterfaceWidget_PanelNotification, 0},
                          W{game::InterfaceWidget_ComplexInv, 0},  W{game::InterfaceWidget_GlobalTask, 0},
                          W{game::InterfaceWidget_CluesPanel, 1},  W{game::InterfaceWidget_Achiev, 250},
                          W{game::InterfaceWidget_PopupAchievement, 0}, W{game::InterfaceWidget_Bonus, 250},
                          W{game::InterfaceWidget_StrategyGuide, 32}});

  plat::Modules& m = f.P().modules();
  for (const char* name : {"rm_achievements", "rm_collectable", "rm_credits"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(m.Get<plat::Module>(name), nullptr);
  }
  // Chapter 3 borrows the end room; this chapter has none.
  EXPECT_EQ(m.Get<plat::Module>("rm_endroom"), nullptr);
  Value in_progress;
  ASSERT_TRUE(m.Call("level4", "in_progress", Value::array(), &in_progress));
  EXPECT_EQ(in_progress, Value(true));
  EXPECT_TRUE(G(f).play_hint_aud);
  EXPECT_EQ(game::common_impl::Of(f.P())->is_in_map, 0);
  EXPECT_EQ(f.H().Profile()["new_hint"], Value(false));
  EXPECT_EQ(f.H().Profile()["currentprogress"], Value("ext"));
  EXPECT_EQ(Ext(f)["common"]["gamestart"], Value(true));
  EXPECT_EQ(Ext(f)["common"]["chapter"], Value("level4"));

  EXPECT_THAT(G(f).room_names,
              ::testing::ElementsAre("mg_trollrift", "rm_neargingerbreadhouse", "rm_ingingerbreadhouse",
                                     "rm_lvl4nearhospital", "rm_lvl4corridor", "rm_serviceroom", "rm_ward",
                                     "rm_nearnurseshouse", "rm_insophiashouse", "ho_introllscave", "ho_honorary",
                                     "ho_pumpkins", "ho_dogarea", "mg_boxdoors", "mg_angels", "ho_lvl4memories"));
  EXPECT_THAT(G(f).dlg_witems_names,
              ::testing::ElementsAre("obj_ingingerbreadhouse_dialog_faerie1", "obj_ward_dialog_anna1",
                                     "obj_ward_dialog_anna2", "obj_ward_dialog_anna3", "obj_ward_dialog_anna4"));
  struct R {
    const char* room;
    int tasks;
    int found;  // flowers and collectables
  };
  ASSERT_EQ(G(f).map_rooms.size(), kMapRooms.size());
  for (const R& r : {R{"mg_trollrift", 2, 2}, R{"rm_neargingerbreadhouse", 2, 3}, R{"rm_ingingerbreadhouse", 99, 2},
                     R{"rm_lvl4nearhospital", 1, 0}, R{"rm_lvl4corridor", 2, 1}, R{"rm_serviceroom", 5, 0},
                     R{"rm_ward", 1, 0}, R{"rm_nearnurseshouse", 2, 0}, R{"rm_insophiashouse", 99, 1}}) {
    SCOPED_TRACE(r.room);
    auto it = G(f).map_rooms.find(r.room);
    ASSERT_NE(it, G(f).map_rooms.end());
    EXPECT_EQ(it->second.task_count, r.tasks);
    EXPECT_FALSE(it->second.blocked);
    EXPECT_EQ(it->second.collectables, r.found);
  }
  EXPECT_EQ(G(f).zz_end_pos.size(), 31u);
  struct P {
    const char* zz;
    plat::Point at;
  };
  for (const P& p : {P{"zz_trollstatue", {450, 340}}, P{"zz_magiccrib", {400, 330}}, P{"zz_walloffame", {280, 320}},
                     P{"zz_volunteersstuff", {512, 360}}, P{"zz_phonetable", {600, 370}}}) {
    SCOPED_TRACE(p.zz);
    EXPECT_EQ(G(f).zz_end_pos[p.zz], p.at);
  }
  for (const std::string& name : G(f).progress_names) EXPECT_TRUE(Ext(f)[name].is_object()) << name;
  // The sparkle update passes over the dialogs of rooms not built yet, and
  // the load over the rooms themselves, with no seam.
  EXPECT_EQ(f.P().trace().Seams(), std::vector<std::string>{});
}

// The chapter plays on "ext": its start marks that progress begun and leaves
// the main story's record as it was.
TEST(Level4Start, GamestartIsSetInTheChaptersOwnProgress) {
  level4test::Fixture f;
  Value fields = Value::object();
  fields["progress"]["std"]["common"] = {{"chapter", "level3"}, {"gamestart", false}, {"currentroom", "rm_street"}};
  f.StoreProfile(Value::object(), "", 1, fields);
  f.Start();
  f.H().Advance(2);
  EXPECT_EQ(Ext(f)["common"]["gamestart"], Value(true));
  const Value& std_common = f.H().Profile()["progress"]["std"]["common"];
  EXPECT_EQ(std_common["gamestart"], Value(false));
  EXPECT_EQ(std_common["chapter"], Value("level3"));
  EXPECT_EQ(std_common["currentroom"], Value("rm_street"));
}

// Without a start point the load goes to the saved room, or to the rift when
// none is saved; with one it starts afresh at the rift whatever is saved.
TEST(Level4Start, EntriesToTheSavedRoomOrAfreshAtTheRift) {
  struct Case {
    const char* what;
    const char* saved;
    bool param;
    const char* room;
    bool kept;  // the done steps stay done
  };
  for (const Case& c : {Case{"continued", "rm_neargingerbreadhouse", false, "rm_neargingerbreadhouse", true},
                        Case{"nothing saved", "", false, "mg_trollrift", true},
                        Case{"afresh", "rm_neargingerbreadhouse", true, "mg_trollrift", false}}) {
    SCOPED_TRACE(c.what);
    level4test::Fixture f;
    Value records{{"beg_level4", DoneRecord()}, {"get_travelersbag", DoneRecord()}, {"win_trollrift", DoneRecord()}};
    records["get_sharpstone"] = Value{{"done", 0}, {"start", 1}, {"extra", 7}};
    f.StoreProfile(records, c.saved, 1);
    if (c.param)
      f.StartFresh();
    else
      f.Start();
    f.H().Advance(2);
    // A saved room this build lacks falls back to the start room.
    const std::string room = game::IsNotBuilt(c.room) ? "mg_trollrift" : c.room;
    EXPECT_EQ(plat::Member(Ext(f)["common"], "currentroom"), Value(room));
    for (const char* name : {"get_travelersbag", "win_trollrift"})
      EXPECT_EQ(Ext(f)[name]["done"], Value(c.kept ? 1 : 0)) << name;
    EXPECT_EQ(Ext(f)["get_sharpstone"]["start"], Value(c.kept ? 1 : 0));
    EXPECT_EQ(Ext(f)["get_sharpstone"].contains("extra"), c.kept);
  }
}

// The clue lists live in the profile: a saved game's lists come back with
// only what the done steps hand out again, also a stale found clue.
TEST(Level4Start, TheClueListsHoldOnlyWhatTheDoneStepsGive) {
  level4test::Fixture f;
  Value fields = Value::object();
  fields["clues"] = Value::array({1, 2, 3, 4});
  fields["clues_found"] = Value::array({3});
  Value records = Value::object();
  for (const std::string& name : level4test::Story("use_cagekey")) records[name] = DoneRecord();
  f.StoreProfile(records, "rm_neargingerbreadhouse", 1, fields);
  f.Start();
  f.H().Advance(2);
  // No step before the cage key hands a clue out.
  EXPECT_EQ(f.H().Profile()["clues"], Value::array());
  EXPECT_EQ(f.H().Profile()["clues_found"], Value::array());
}

// The buttons' restore during the load stays silent, even with the hint
// charged full in the saved game.
TEST(Level4Start, NoChargeSoundWhileLoading) {
  level4test::Fixture f;
  f.StartFresh();
  // No charging time left: the hint is ready as the load restores it.
  f.P().profile_global()["progress"]["ext"]["common"]["hinttimer"] = 0;
  f.P().sound().ClearLog();
  f.Reload();
  f.H().Advance(0.1);
  for (const std::string& line : f.P().sound().Log())
    EXPECT_EQ(line.find(game::int_button_hint_impl::kReadySound), std::string::npos) << line;
}

// Every map room is closed at the start but the rift, which its opening
// opens, and answers with the wrong-map caption; each icon and popup has its text.
TEST(Level4Start, OnTheMapEveryRoomIsClosedAtTheStart) {
  level4test::Fixture f;
  f.StartFresh();
  // The intro plays over the rift's first entry.
  for (double t = 0; t < 90 && f.P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) f.H().Advance(0.5);
  f.H().Advance(1);
  EXPECT_EQ(f.S().ParentName("spr_int_map_back_level4"), "int_map_impl");
  for (const auto& [room, r] : G(f).map_rooms) EXPECT_EQ(r.open, room == "mg_trollrift") << room;
  f.Run([&] { Manager(f).MapShow(); });
  f.H().Advance(0.5);
  for (const std::string& room : kMapRooms) {
    SCOPED_TRACE(room);
    EXPECT_TRUE(f.P().strings().Has("lbl_spr_int_map_" + room));
    EXPECT_TRUE(f.P().strings().Has("pop_" + room.substr(room.find('_') + 1)));
    if (room == "mg_trollrift") continue;
    EXPECT_TRUE(f.H().Click("spr_int_map_" + room));
    f.H().Advance(0.5);
    EXPECT_EQ(f.S().GetText("txt_int_blackbartext"), "bbt_wrong_map_clk");
  }
}

// What the core keeps per chapter, as this chapter differs from the others.
TEST(Level4File, TheCoresTablesForThisChapter) {
  const game::chapter::File& file = ChapterFile();
  EXPECT_TRUE(file.problems.empty()) << ::testing::PrintToString(file.problems);
  EXPECT_EQ(file.type, "ext");
  EXPECT_EQ(file.start, "mg_trollrift");
  EXPECT_EQ(file.loading, "loading_lvl_4");
  EXPECT_TRUE(file.relations);
  ASSERT_TRUE(file.tutorials.has_value());
  EXPECT_THAT(file.tutorials->skip, ::testing::ElementsAre("tutor_27", "tutor_28", "tutor_29"));
  EXPECT_EQ(file.tutorials->flower, "tutor_27");
  EXPECT_THAT(file.tutorials->notices, ::testing::ElementsAre("tutor_28", "tutor_29"));
  EXPECT_THAT(file.stay_on_compound, ::testing::ElementsAre("mg_trollrift"));
  std::map<std::string, std::string> gates(file.gates.begin(), file.gates.end());
  // The replay copy is no room of the chapter: only the extras room loads it.
  EXPECT_EQ(gates["mg_trollrift2"], "extra*");
  EXPECT_THAT(file.rooms, ::testing::Not(::testing::Contains("mg_trollrift2")));
  // The inventory's frame and the credits; no end room.
  std::vector<std::string> modules;
  for (const game::chapter::Entry& e : file.modules) modules.push_back(e.name + (e.init.empty() ? "" : " " + e.init));
  EXPECT_THAT(modules, ::testing::ElementsAre("assets/levels/level4/mod_inventory4 inventory4:Init",
                                              "assets/levels/menu/rm_credits/mod_credits"));
}

TEST(Level4Lists, EveryNameOnceTheStartFirst) {
  const auto& names = Names();
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "beg_level4");
  hoatest::ExpectEachOnce(names);
  // The tutorials the chapter's file marks done have records too.
  for (const char* t : {"tutor_27", "tutor_28", "tutor_29"}) EXPECT_TRUE(Listed(t)) << t;
  // The final scene's win stands last.
  EXPECT_EQ(names.back(), "win_lvl4memories");
}

// The story's order where a chapter load's replay or the hint depends on it.
TEST(Level4Lists, TheStoryOrderRules) {
  struct Rule {
    std::string_view first, then;
  };
  for (const Rule& r : std::vector<Rule>{
           // A compound item's hand-out before its view's steps.
           {"get_travelersbag", "use_sharpstonetravelersbag"},
           {"get_dirtytorch", "clk_dirtytorchopen"},
           {"get_keybunch", "win_keybunch"},
           // The sharp stone is taken before either of its uses.
           {"get_sharpstone", "use_sharpstonetravelersbag"},
           {"get_sharpstone", "use_sharpstonedirtytorch"},
           // The light rays' win changes what these takes find.
           {"use_sculptorsset", "win_trollrift"},
           {"win_trollrift", "get_hotwater"},
           {"win_trollrift", "use_lvl4torch"},
           {"win_trollrift", "get_pyramid"},
           {"win_trollrift", "get_lvl4wings"},
           // Else a reload adds a second bucket.
           {"win_introllscave", "use_bucket"},
           {"opn_magiccrib", "get_runestone3"},
           // The global tasks 22 and 23.
           {"beg_level4", "opn_magiccrib"},
           // An opening that calls OpenRoom before the step that blocks it.
           {"opn_neargingerbreadhouse", "opn_lvl4nearhospital"},
           {"opn_ingingerbreadhouse", "opn_lvl4nearhospital"},
           {"use_cagekey", "opn_lvl4nearhospital"},
           // Inside a place, in the order the steps become possible.
           {"get_pegs", "use_pegs"},
           {"use_pegs", "use_duster"},
           {"use_duster", "get_dirtytorch"},
           {"use_duster", "use_pyramid"},
           {"clk_dirtytorchopen", "use_sharpstonedirtytorch"},
           {"use_firestone", "get_lvl4torch"},
           {"use_lvl4torch", "win_introllscave"},
           {"use_bucket", "get_fullwateringcan"},
           {"use_bucket", "get_runestone2"},
           {"use_fullwateringcan", "get_hotwater"},
           {"get_hotwater", "use_hotwater"},
           {"use_hotwater", "opn_ingingerbreadhouse"},
           {"get_runestone1", "use_runestone"},
           {"get_runestone2", "use_runestone"},
           {"get_runestone3", "use_runestone"},
           {"use_runestone", "win_trollstatue"},
           {"win_trollstatue", "get_pyramid"},
           {"win_trollstatue", "get_lvl4wings"},
           {"use_pyramid", "get_gargoylecuffs"},
           {"use_pyramid", "get_eaglefeather"},
           {"use_gargoylecuffs", "get_keybunch"},
           {"win_keybunch", "get_cagekey"},
           {"get_cagekey", "use_cagekey"},
           {"opn_lvl4nearhospital", "get_rescueddog"},
           // The grounds: the leaflet and the boxes one by one, the third showing the nest.
           {"opn_lvl4nearhospital", "clk_leaflet"},
           {"clk_leaflet", "clk_boxestomachine1"},
           {"clk_boxestomachine1", "clk_boxestomachine2"},
           {"clk_boxestomachine2", "clk_boxestomachine3"},
           {"clk_boxestomachine3", "get_float"},
           // The float's end takes the amulet, which opens the cab.
           {"use_float", "get_lifestaramulet"},
           {"use_lifestaramulet", "get_salammoniac"},
           {"use_lifestaramulet", "get_lvl4coin"},
           {"use_salammoniac", "get_lvl4screws"},
           {"use_salammoniac", "get_needle"},
           {"use_lvl4screws", "use_lvl4coin"},
           // The coin shows the corridor's gate.
           {"use_lvl4coin", "opn_lvl4corridor"},
           {"opn_lvl4corridor", "get_jackshead"},
           {"opn_lvl4corridor", "get_umbrella"},
           {"opn_lvl4corridor", "get_brush"},
           {"opn_lvl4corridor", "get_pandaseye1"},
           // The umbrella shows the kit; the hammer lies in its first compartment.
           {"use_lifestaramulet", "use_umbrella"},
           {"use_umbrella", "clk_medkitopen"},
           {"clk_medkitopen", "get_medicalhammer"},
           {"use_salammoniac", "use_brush"},
           {"use_brush", "use_medicalhammer"},
           {"use_medicalhammer", "get_smallkey"},
           {"use_medicalhammer", "get_lvl4wire"},
           {"use_smallkey", "tutor_30"},
           {"tutor_30", "win_honorary"},
           // Wire or button first takes the jack's head if it is still there.
           {"get_jackshead", "use_lvl4wire"},
           {"get_jackshead", "use_lvl4button"},
           {"use_lvl4wire", "clk_lvl4button"},
           {"use_lvl4button", "clk_lvl4button"},
           // The kit's second compartment, which the antirust opens.
           {"clk_medkitopen", "use_antirust"},
           {"use_antirust", "get_puzzlepart1"},
           {"use_antirust", "get_bigsyringe"},
           {"use_antirust", "get_badgepart1"},
           // The TV unit: the eye before the cup (the cat's head comes from the panda bag, which needs both eyes
           // and so the ward, which the syringe opens), the badge piece after the gloves.
           {"get_pandaseye1", "use_catshead"},
           {"use_syringewithneedle", "use_catshead"},
           {"use_jackshead", "win_tvsetunit"},
           {"use_catshead", "win_tvsetunit"},
           {"win_tvsetunit", "get_puzzlepart3"},
           {"use_rubbergloves", "get_badgepart2"},
           // The service room behind the lock's click: the sails behind the tieback, the panda bag's
           // inside after both eyes, the pocket after the heart sign, the casket after the stamps, whose
           // places wait for the gloves and the patch.
           {"clk_lvl4button", "opn_serviceroom"},
           {"opn_serviceroom", "opn_volunteersstuff"},
           {"opn_volunteersstuff", "get_rubbergloves"},
           {"get_curtaintieback1", "get_sails"},
           {"use_pandaseye1", "use_pandaseye"},
           {"use_pandaseye2", "use_pandaseye"},
           {"use_pandaseye", "get_catshead"},
           {"use_heartsign", "get_angelfigurine"},
           {"get_rubbergloves", "use_collectionstamp1"},
           {"get_tornoffpatch", "use_collectionstamp1"},
           {"use_collectionstamp1", "get_newspaperpiece1"},
           {"use_collectionstamp2", "get_newspaperpiece1"},
           // Sophia's box: the door, then its bag and its safe; the pullover takes the square along.
           {"use_boxkey", "get_matches"},
           {"use_boxkey", "use_zipperrunner"},
           {"use_boxkey", "use_stetoscopeamulet"},
           {"use_zipperrunner", "get_cakeamulet"},
           {"use_zipperrunner", "get_keyholder"},
           {"use_stetoscopeamulet", "get_sophiaspullover"},
           {"get_sophiaspullover", "get_woodensquare"},
           {"use_stetoscopeamulet", "get_donationcheque"},
           // The card index: drawer 1 by the badge, the code once the matches light it, the owl.
           {"use_badgepart", "get_lvl4pen"},
           {"use_badgepart", "get_lvl4notebook"},
           {"use_matches", "win_cardindex"},
           {"win_cardindex", "get_knittingneedles"},
           {"use_oldglasses", "get_tongs"},
           {"use_oldglasses", "get_lockpart1"},
           // The ward behind the syringe: each dialog's item after what starts it, and the global
           // tasks 30, 26 and 27 in the order a reload sets them again.
           {"use_syringewithneedle", "opn_ward"},
           {"opn_ward", "clk_wardfirst"},
           {"clk_wardfirst", "get_pandaseye2"},
           {"clk_wardfirst", "use_volunteersign"},
           {"use_volunteersign", "get_puzzlepart4"},
           {"use_volunteersign", "get_socksforsophia"},
           {"use_woolball", "get_socksforsophia"},
           {"use_knittingneedles", "get_socksforsophia"},
           {"use_unfinishedsocks", "get_socksforsophia"},
           {"get_socksforsophia", "use_lvl4pen"},
           {"get_socksforsophia", "use_lvl4notebook"},
           {"use_lvl4pen", "get_sophiasaddress"},
           {"use_lvl4notebook", "get_sophiasaddress"},
           // The drawer unit's parts open the scales, whose win hands out the key and the socks.
           {"use_puzzlepart", "win_boxdoors"},
           {"win_boxdoors", "get_boxkey"},
           {"win_boxdoors", "get_unfinishedsocks"},
           // The food tray and the clock: the rod after the drawer and the tongs, the soup after the
           // pour, the honey after the spoon, the ballerina and the bolt after the clock's uses.
           {"clk_wardfirst", "get_kitchenknife"},
           {"use_cakeamulet", "use_tongsfoodtray"},
           {"use_tongsfoodtray", "get_longrod"},
           {"use_selfmadepen", "clk_poursouptobowl"},
           {"clk_poursouptobowl", "get_fishsoup"},
           {"use_honeyspoon", "get_honey"},
           {"use_lvl4clockhands", "get_ballerina"},
           {"use_wrenchclock", "get_lvl4bolt2"},
           // The tongs on the bench take lock part 2 and the figurehead: the hint offers neither before.
           {"use_tongsbench", "get_lockpart2"},
           {"use_tongsbench", "get_figurehead"},
           // The clue list exists before the cheque and the socks cross their clues on a replay.
           {"use_cagekey", "get_donationcheque"},
           {"use_cagekey", "get_socksforsophia"},
           // The address comes at the ward's end and opens the way to the nurse's house.
           {"get_socksforsophia", "use_sophiasaddress"},
           {"use_sophiasaddress", "get_thickwire"},
           // Before the nurse's house: the first entry after the address; the fed cat shows the zipper
           // runner, shell part 2 and the bow places, and both bows the box with the horns and ornament 1,
           // so a replay deletes what an earlier step showed; the mailbox's feather after the cross key,
           // the ship and the stamp after the nail puller; the carving before the pumpkins' gate, whose
           // win gives shell part 3; both figurines before the loops, whose win frees the rewards.
           {"use_sophiasaddress", "opn_nearnurseshouse"},
           {"use_fishsoup", "get_zipperrunner"},
           {"use_fishsoup", "get_shellpart2"},
           {"use_fishsoup", "use_pinkbow"},
           {"use_fishsoup", "use_bluebow"},
           {"use_pinkbow", "get_horns"},
           {"use_bluebow", "get_horns"},
           {"use_pinkbow", "get_ornament1"},
           {"use_bluebow", "get_ornament1"},
           {"use_crosskey", "get_crowfeather"},
           {"use_nailpuller", "get_ship"},
           {"use_nailpuller", "get_collectionstamp2"},
           {"use_kitchenknife", "win_jackpumpkin"},
           {"win_jackpumpkin", "win_pumpkins"},
           {"win_pumpkins", "get_shellpart3"},
           {"use_angelfigurine", "win_angels"},
           {"use_devilfigurine", "win_angels"},
           {"win_angels", "get_ornament2"},
           {"win_angels", "get_newspaperpiece2"},
           // The wire's and the keyholder's views after their parts.
           {"use_pliers", "get_selfmadepen"},
           {"use_shellpart", "get_homekeys"},
           {"use_shellpart", "get_nursekeys"},
           // The flowerbed: the bone in the spade's hole, the wrench under the ants.
           {"use_lvl4spade", "get_bone"},
           {"use_honey", "get_wrench"},
           // The real world's views: each hand-out and its parts' takes before the view's steps,
           // the steps before the products' uses.
           {"get_bigsyringe", "clk_openpackage"},
           {"win_honorary", "get_charitypicture"},
           {"get_tornoffpatch", "use_yellowthread"},
           {"get_yellowthread", "use_yellowthread"},
           {"get_needle", "use_needle"},
           {"use_yellowthread", "win_tornoffpatch"},
           {"use_needle", "win_tornoffpatch"},
           {"win_tornoffpatch", "get_volunteersign"},
           {"get_thickwire", "use_pliers"},
           {"get_pliers", "use_pliers"},
           {"get_keyholder", "use_shellpart"},
           {"get_shellpart1", "use_shellpart"},
           {"get_shellpart2", "use_shellpart"},
           {"get_shellpart3", "use_shellpart"},
           {"get_brokenfigurine", "use_lvl4wings"},
           {"get_horns", "use_horns"},
           {"get_clawedpaw", "use_clawedpaw"},
           {"get_ship", "use_sails"},
           {"get_sails", "use_sails"},
           {"get_fishingline", "use_fishingline"},
           {"get_figurehead", "use_figurehead"},
           {"win_dogarea", "get_lvl4clockhands"},
           {"get_burntnewspaper", "use_newspaperpiece"},
           {"get_newspaperpiece1", "use_newspaperpiece"},
           {"get_newspaperpiece2", "use_newspaperpiece"},
           {"get_newspaperpiece3", "use_newspaperpiece"},
           {"get_newspaperpiece4", "use_newspaperpiece"},
           {"get_tape", "use_tape"},
           {"win_burntnewspaper", "get_dogname"},
           {"get_brokendogcase", "use_lvl4bolt"},
           {"get_lvl4bolt1", "use_lvl4bolt"},
           {"get_lvl4bolt2", "use_lvl4bolt"},
           {"get_longrod", "use_longrod"},
           {"get_sophiaspullover", "use_sophiaspullover"},
           {"get_bone", "use_bone"},
           {"get_dogname", "use_dogname"},
           {"use_wrenchdogcase", "get_dogcage"},
           {"get_charitypicture", "use_charitypicture"},
           {"get_lvl4button", "use_lvl4button"},
           {"get_syringewithneedle", "use_syringewithneedle"},
           {"get_volunteersign", "use_volunteersign"},
           {"get_selfmadepen", "use_selfmadepen"},
           {"get_homekeys", "use_homekeys"},
           {"get_nursekeys", "use_nursekeys"},
           {"get_devilfigurine", "use_devilfigurine"},
           {"get_shipmodel", "use_shipmodel"},
           {"get_lvl4clockhands", "use_lvl4clockhands"},
           {"get_dogcage", "use_dogcage"},
           // The clue list exists before the picture's take crosses clue 1 on a replay.
           {"use_cagekey", "get_charitypicture"},
           // Sophia's house opens with the home keys' door. The global tasks 27, 28 (the dog case) and 29
           // in the order a load sets them again, so the last one set stays.
           {"use_homekeys", "opn_insophiashouse"},
           {"get_socksforsophia", "get_brokendogcase"},
           {"get_brokendogcase", "opn_ingingerbreadhousewithclues"},
           // The return comes with the dog, the final scene after the four gifts.
           {"get_rescueddog", "opn_ingingerbreadhousewithclues"},
           {"opn_ingingerbreadhousewithclues", "use_charitypicture"},
           {"use_rescueddog", "opn_lvl4memories"},
           {"opn_lvl4memories", "win_lvl4memories"},
       })
    ExpectBefore(r.first, r.then);
}

// Before the nurse's house, the hint walks the room in the order a player
// meets its steps: first what needs nothing of Sophia's house, then what does.
TEST(Level4Lists, TheNursesHouseStepsInPlayOrder) {
  for (const std::vector<std::string_view>& run : std::vector<std::vector<std::string_view>>{
           {"opn_nearnurseshouse", "get_shellpart1", "get_burntnewspaper", "get_pliers", "get_thickwire", "use_fishsoup",
            "get_zipperrunner", "get_shellpart2", "use_kitchenknife", "win_jackpumpkin", "win_pumpkins", "get_shellpart3",
            "use_homekeys"},
           {"use_homekeys", "use_crosskey", "get_crowfeather", "use_pinkbow", "use_bluebow", "get_horns", "get_ornament1",
            "use_angelfigurine", "use_devilfigurine", "win_angels", "get_ornament2", "get_newspaperpiece2", "get_lockpart2",
            "get_figurehead", "use_nailpuller", "get_ship", "get_collectionstamp2"},
           // The heart sign lies in Sophia's house: the pocket it opens waits for the home keys, or the
           // hint would show the pocket before the sign can be had.
           {"use_homekeys", "get_heartsign", "use_heartsign", "get_angelfigurine", "use_angelfigurine"},
       })
    for (size_t i = 1; i < run.size(); ++i) ExpectBefore(run[i - 1], run[i]);
}

// Sophia's house in the order a player meets its steps: the loose bows, tape and
// newspaper piece; drawer 1 and the mailbox's feather; the fireplace puzzle and
// its compartment; the sofa's figurine; the chest's ornaments, its inside, drawer
// 2, the chest puzzle and its niche; the ship's casket; the curtains and the dog
// area's doors; the music box; the cage and the dog. Each step that shows or
// enables a thing stands before its take or use, so a load deletes what the
// replayed step showed (the fork's figurine, the open chest, the socket the dog
// case's take enables, the niche, the casket, the drawers), and the tiebacks,
// which show the scene's gate, before the win that deletes it.
TEST(Level4Lists, SophiasHouseStepsInPlayOrder) {
  const std::vector<std::string_view> run = {
      "opn_insophiashouse", "get_pinkbow", "get_bluebow", "get_tape", "get_newspaperpiece3", "use_nursekeys",
      "get_crosskey", "use_eaglefeather", "use_crowfeather", "win_abovefireplace", "get_clawedpaw", "get_heartsign",
      "use_twotoothedfork", "get_brokenfigurine", "use_ornament1", "use_ornament2", "get_brokendogcase",
      "get_oldglasses", "use_lockpart", "get_stetoscopeamulet", "use_woodensquare", "win_lvl4chest", "get_lvl4spade",
      "get_collectionstamp1", "get_nailpuller", "use_shipmodel", "get_newspaperpiece4", "get_curtaintieback2",
      "use_curtaintieback1", "use_curtaintieback2", "use_hobone1", "use_hobone2", "use_hobone3", "use_hobone4",
      "use_hodogpart1", "use_hodogpart2", "use_hodogpart3", "use_hodogpart4", "win_dogarea", "use_ballerina",
      "get_honeyspoon", "use_dogcage", "get_rescueddog"};
  for (size_t i = 1; i < run.size(); ++i) ExpectBefore(run[i - 1], run[i]);
}

// Every pair names listed names and stands after what it needs; a take
// comes before the use or replacement of its item, and every piece count is
// the number of numbered takes.
TEST(Level4Lists, EveryPrerequisiteIsListedAndAheadOfItsStep) {
  const game::chapter::File& file = ChapterFile();
  // The dog area's eight door steps stand in for their items by the scene's
  // own win, which comes after them: the hint never offers one outside the
  // scene and so points at its gate. They are checked apart; every other pair
  // stands after what it needs.
  const std::set<std::string> doors = {"use_hobone1",    "use_hobone2",    "use_hobone3",    "use_hobone4",
                                       "use_hodogpart1", "use_hodogpart2", "use_hodogpart3", "use_hodogpart4"};
  game::chapter::File rest = file;
  std::erase_if(rest.item_from, [&](const game::chapter::Pair& p) { return doors.contains(p.step); });
  std::set<std::string> later = doors;
  // The panda's eyes both in is only marked: it has no item of its own.
  later.insert("use_pandaseye");
  hoatest::ExpectPrerequisitesAhead(rest, later);
  for (const std::string& door : doors) {
    SCOPED_TRACE(door);
    ExpectBefore("use_curtaintieback2", door);
    ExpectBefore(door, "win_dogarea");
  }
  std::map<std::string, std::string> replaced;
  for (const auto& p : file.item_from) replaced[p.step] = p.other;
  for (const std::string& door : doors) {
    EXPECT_EQ(replaced[door], "win_dogarea") << door;
    replaced.erase(door);
  }
  EXPECT_EQ(replaced, (std::map<std::string, std::string>{{"use_sharpstonetravelersbag", "get_sharpstone"},
                                                          {"use_sharpstonedirtytorch", "get_sharpstone"},
                                                          {"use_bucket", "win_introllscave"},
                                                          {"use_wrenchclock", "get_wrench"},
                                                          {"use_wrenchdogcase", "get_wrench"},
                                                          {"use_tongsfoodtray", "get_tongs"},
                                                          {"use_tongsbench", "get_tongs"}}));
  const std::map<std::string, int> pieces(file.pieces.begin(), file.pieces.end());
  EXPECT_EQ(pieces, (std::map<std::string, int>{{"use_runestone", 3},
                                                {"use_shellpart", 3},
                                                {"use_newspaperpiece", 4},
                                                {"use_lvl4bolt", 2},
                                                {"use_puzzlepart", 4},
                                                {"use_badgepart", 2},
                                                {"use_lockpart", 2}}));
}

// The names the built modules only mark or read, whether or not their
// modules have landed yet: the real world's hand-outs and part takes that the
// views read, and the return's.
TEST(Level4Lists, TheNamesOnlyMarkedOrReadAreListed) {
  for (const char* name : {"opn_trollstatue", "opn_lvl4nearhospital", "get_rescueddog", "beg_level4", "win_honorary",
                           "win_dogarea", "win_pumpkins", "get_shellpart3", "get_lvl4bolt2", "get_wrench",
                           "use_wrenchclock", "use_wrenchdogcase", "get_socksforsophia", "get_donationcheque",
                           "opn_ingingerbreadhousewithclues", "use_donationcheque", "opn_volunteersstuff",
                           "use_pandaseye", "win_cardindex", "win_boxdoors", "get_lockpart1", "tutor_30",
                           "opn_nearnurseshouse", "win_jackpumpkin", "get_lockpart2", "get_figurehead",
                           "opn_insophiashouse", "win_lvl4chest", "win_abovefireplace", "use_hobone1", "use_hobone2",
                           "use_hobone3", "use_hobone4", "use_hodogpart1", "use_hodogpart2", "use_hodogpart3",
                           "use_hodogpart4"})
    EXPECT_TRUE(Listed(name)) << name;
}

// Whatever a built bonus module gives a hint record or a step row is listed,
// and every hinted use step's prerequisite is a listed name: its default
// take, unless the hint lists replace it.
TEST(Level4Lists, EveryStepOfTheChaptersModulesIsListed) {
  level4test::Fixture f;
  f.StartFresh();
  hoatest::ExpectModuleStepsListed(G(f), "level4", Listed);
  const game::chapter::File& file = ChapterFile();
  std::set<std::string> replaced, pieced;
  for (const auto& p : file.item_from) replaced.insert(p.step);
  for (const auto& [use, n] : file.pieces) pieced.insert(use);
  for (const auto& [step, record] : G(f).hint) {
    if (!step.starts_with("use_") || replaced.contains(step) || pieced.contains(step)) continue;
    EXPECT_TRUE(Listed("get_" + step.substr(4))) << step << " has a hint record but its take is not listed";
  }
}

}  // namespace
