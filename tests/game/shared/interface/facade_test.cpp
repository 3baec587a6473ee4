// The interface facade in the test chapter (the scene on screen is rm_hall,
// short name "hall"): its defaults without widgets, the task and item panel
// bookkeeping and the scene's end, the inventory bar's auto-hide choice, and
// what it hands to the widgets that other parts of the game build (recording
// probes stand at their paths).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/platform.h"
#include "platform/touch.h"
#include "probe.h"

namespace {

using game::interface;
using plat::Value;
using namespace game;

using Lines = std::vector<std::string>;

// Given both to probe::Stand and to Add, so that the facade loads the recording probe when it adds
// the panel.
constexpr std::string_view kTaskPanelPath = "assets/interface/int_taskpanel";
constexpr std::string_view kItemPanelPath = "assets/interface/int_itempanel";

// Tests call the facade, then read its own work from the scene, the progress record and the touch
// settings, and what it passed on from the probe log. Start sets no probe for the inventory bar
// and the task header, so those two are the real modules. probe::Answers() sets what a probe gives
// back when the facade asks it something.
class Facade : public ::testing::Test {
 protected:
  // The probes' log and answers are reached through free functions and outlive a fixture, so each
  // test starts by clearing them.
  void SetUp() override { probe::Clear(); }

  // Not part of SetUp, because the zoom tests need another device, which has to be in the options
  // when the game is built. A test that needs no running game leaves it out.
  void Start(plat::Device d = {}) {
    testchapter::Options o;
    o.device = d;
    f_.emplace(o);
    plat::Platform& p = f_->P();
    for (std::string_view core : {"int_button_hint", "int_button_skip", "int_button_info", "int_dialog",
                                  "int_dialog_ho", "int_dialog_video", "int_dialog_character", "int_tutorial",
                                  "int_strategy_guide", "int_frame_subroom", "int_window", "int_popup",
                                  "int_panel_notification", "int_blackbartext", "int_map"})
      probe::Stand(p, core);
    probe::Stand(p, "int_taskpanel", kTaskPanelPath);
    probe::Stand(p, "int_itempanel", kItemPanelPath);
    probe::Stand(p, "ho_hall", "assets/levels/testchapter/ho_hall/mod_ho_hall");
    probe::Stand(p, "cheater", "assets/shared/cheater/mod_cheater");
    f_->Run([&] { f_->H().Start("testchapter"); });
    f_->H().Advance(3);
    ASSERT_EQ(GetCurrentRoom(p), "rm_hall");
    // Links the scene to rm_attic, the room that has to be current once the last find has ended
    // the scene.
    f_->Common().game().relations->emplace("ho_hall", RelationRecord{"rm_attic"});
  }
  plat::Platform& P() { return f_->P(); }
  plat::Scene& S() { return f_->P().scene(); }
  interface& M() { return *P().modules().Get<interface>("interface"); }
  // A reference into the running progress, so what a test writes through it, such as found or
  // unmark, is what the next panel show reads.
  Value& Hall() { return progress::Record(P(), "win_hall"); }
  int_inventory* Bar() { return M().WidgetAs<int_inventory>(InterfaceWidget_Inventory); }
  void Add(std::string_view id, int z, std::string_view path = {}) { M().WidgetAdd(id, z, path); }

  // Optional because the fixture is built in Start, with the device of the test.
  std::optional<testchapter::Fixture> f_;
};

// Without its widget every operation does nothing and gives its default.
TEST_F(Facade, WithoutItsWidgetAnOperationDoesNothingAndGivesItsDefault) {
  Start();
  const std::pair<const char*, Value> calls[] = {
      {"InventoryShowObject", {"inv_key"}},   {"InventoryOpen", {}},
      {"InventoryClose", {}},                 {"InventoryAutoHideSet", {false, true}},
      {"InventoryItemAdd", {"inv_key", "obj_box_key"}}, {"InventoryItemRemove", {"inv_key"}},
      {"ObjDoNotDrop", {}},                   {"TaskPanelShow", Value::array({Value::array()})},
      {"TaskPanelHide", {}},                  {"TaskPanelTaskComplete", {"hall", "key", "obj_x"}},
      {"TaskPanelHoHintShow", {}},            {"TaskPanelTaskMark", {"hall", "key"}},
      {"ItemPanelShow", Value::array({Value::array()})}, {"ItemPanelHide", {}},
      {"ItemPanelItemRemove", {"itm_hall_key"}}, {"ItemPanelTryToComplete", {}},
      {"ButtonHintShow", {}},                 {"ButtonHintReload", {1}},
      {"ButtonSkipReload", {1}},              {"ButtonInfoHide", {}},
      {"ButtonResetShow", {}},                {"BBTShow", {"str_x"}},
      {"DialogShow", {"str_x"}},              {"DialogHoShow", {}},
      {"DialogVideoShow", {"vid_x"}},         {"DialogStoryShow", {"obj", "str_x"}},
      {"ConstructFrameSubroom", {100, 100}},  {"BlockSubroomClose", {true}},
      {"WindowShow", {"p", "m", "wnd_x"}},    {"PopupShow", {"str_x"}},
      {"TutorialShow", {"str_x"}},            {"TutorialHide", {true}},
      {"PanelNotificationShow", {"coin"}},    {"StrategyGuideShow", {}},
      {"MapShow", {}},                        {"ComplexInvShow", {"inv_complex_x"}},
      {"ComplexInvHide", {}},                 {"CheaterStep", {}},
      {"CheaterUpdateRoom", {"rm_hall"}},
  };
  // Call gives true for a known operation even when its widget is missing. The empty log below
  // then shows that no probe heard anything.
  for (const auto& [op, args] : calls) EXPECT_TRUE(M().Call(op, args)) << op;
  EXPECT_EQ(probe::Log(), Lines{});
  EXPECT_EQ(Hall().value("start", 0), 0);  // TaskPanelShow did not run

  const std::pair<const char*, Value> defaults[] = {
      {"InventoryAutoHideGet", true},
      {"ButtonHintGetTime", 0},
      {"ButtonSkipGetTime", 0},
      {"GetCurrentComplexInv", ""},
  };
  for (const auto& [op, expected] : defaults) {
    Value r;
    ASSERT_TRUE(M().Call(op, Value::array(), &r)) << op;
    EXPECT_EQ(r, expected) << op;
  }
}

// Needs no started game, as the id is joined from the two names alone: "hall" and "red_key" give
// "tsk_hall_red_key", with the underscore in the name left as it is.
TEST_F(Facade, TaskIdsJoinTheSceneAndTheTaskUnchecked) {
  EXPECT_EQ(interface::TaskPanelGetTaskId("medical", "key"), "tsk_medical_key");
  EXPECT_EQ(interface::TaskPanelGetTaskId("hall", "red_key"), "tsk_hall_red_key");
}

// key: 3 to find; lamp: marked; coin: marked, 2 to find.
Value HallTasks() {
  Value tasks;
  interface::TaskPanelTaskAdd(tasks, "key", 3, 0, Value::array({Value::array({"obj_hall_key"})}));
  interface::TaskPanelTaskAdd(tasks, "lamp", 1, 1, Value::array());
  interface::TaskPanelTaskAdd(tasks, "coin", 2, 1, Value::array());
  return tasks;
}

// TaskPanelShow changes the caller's list in place before the panel gets it: the entries carry
// full task ids, finds in the scene record lower the counts, and an unmark entry clears the mark.
// The countdown is the sum of the remaining counts.
TEST_F(Facade, OpeningTheTaskPanelBringsTheTasksUpToDateFromTheSceneRecord) {
  Start();
  Add(InterfaceWidget_Inventory, 2);
  Add(InterfaceWidget_TaskPanel, 3, kTaskPanelPath);

  // First visit: nothing to bring up to date.
  Value tasks = HallTasks();
  M().TaskPanelShow(tasks);
  EXPECT_FALSE(S().InputOn("int_inventory"));
  P().Advance(0.65);
  EXPECT_FALSE(S().Visible("int_inventory"));
  EXPECT_EQ(tasks[0], (Value{{"name", "tsk_hall_key"}, {"count", 3}, {"marked", 0},
                             {"hint", Value::array({Value::array({"obj_hall_key"})})}}));
  EXPECT_EQ(tasks[1]["marked"], 1);
  // 3 + 1 + 2, marked tasks included.
  EXPECT_EQ(M().TaskCountdown(), 6);
  EXPECT_EQ(Hall()["start"], 1);
  // No task header: the panel's own show, the bar fades out.
  EXPECT_EQ(probe::Of("int_taskpanel"), Lines{"int_taskpanel.Show [" + tasks.dump() + "]"});
  M().TaskPanelHide();
  EXPECT_TRUE(S().InputOn("int_inventory"));
  P().Advance(0.65);
  EXPECT_TRUE(S().Visible("int_inventory"));
  EXPECT_EQ(probe::Of("int_taskpanel").back(), "int_taskpanel.Hide");

  // Later visit: two keys and a coin found, the lamp unmarked; the coin has
  // no unmark entry and stays marked.
  Hall()["found"] = Value::array({{{"task", "key"}, {"object", "obj_hall_key_1"}},
                                  {{"task", "key"}, {"object", "obj_hall_key_2"}},
                                  {{"task", "coin"}, {"object", "obj_hall_coin_1"}}});
  Hall()["unmark"] = Value{{"lamp", {{"done", 1}}}};
  tasks = HallTasks();
  M().TaskPanelShow(tasks);
  EXPECT_EQ(tasks[0]["count"], 1);
  EXPECT_EQ(tasks[1]["marked"], 0);
  EXPECT_EQ(tasks[2]["marked"], 1);
  EXPECT_EQ(tasks[2]["count"], 1);
  // key 3 - 2 = 1, lamp 1, coin 2 - 1 = 1. The lamp counts whether marked or not.
  EXPECT_EQ(M().TaskCountdown(), 3);
}

TEST_F(Facade, WithATaskHeaderTheHeaderAndTheBarMoveBeforeThePanel) {
  Start();
  Add(InterfaceWidget_TaskHeader, 1);
  Add(InterfaceWidget_Inventory, 2);
  Add(InterfaceWidget_TaskPanel, 3, kTaskPanelPath);
  auto* header = M().WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader);
  ASSERT_NE(header, nullptr);
  ASSERT_NE(Bar(), nullptr);
  Lines seen;
  // Runs during the probe's call, so it catches how far the header and the bar have got at that
  // moment; a look after the Advance would come too late to tell the order. The line is cut at its
  // first space, which drops the arguments and leaves the operation's name.
  probe::OnCall() = [&](const std::string& line) {
    seen.push_back(line.substr(0, line.find(' ')) + " header " + header->State() +
                   (Bar()->IsOpenedForTaskHeader() ? ", bar up" : ", bar down"));
  };

  Value tasks = HallTasks();
  M().TaskPanelShow(tasks);
  EXPECT_TRUE(P().touch().SceneZoom());
  P().Advance(1.5);
  M().TaskPanelHide();
  EXPECT_FALSE(P().touch().SceneZoom());
  // The header was asked up and the bar stood aside before the panel came;
  // on the way out both were asked down before the panel went.
  ASSERT_EQ(seen.size(), 2u);
  // rfind with position 0 tests just the start of the string. The state after "header " is left
  // open here; the next check rules out hide, so a header still on its way up also passes.
  EXPECT_EQ(seen[0].rfind("int_taskpanel.ShowForTaskHeader header ", 0), 0u) << seen[0];
  EXPECT_EQ(seen[0].find("header hide"), std::string::npos) << seen[0];
  EXPECT_NE(seen[0].find("bar up"), std::string::npos) << seen[0];
  EXPECT_EQ(seen[1].rfind("int_taskpanel.HideForTaskHeader header ", 0), 0u) << seen[1];
  EXPECT_EQ(seen[1].find("header show"), std::string::npos) << seen[1];
  EXPECT_NE(seen[1].find("bar down"), std::string::npos) << seen[1];
}

// The two finds bring the countdown from 2 to 1 and then to 0. At 0 the scene module gets
// HoComplete ahead of the panel's CompleteTask for that same find, and the record is marked done.
TEST_F(Facade, TheLastFindEndsTheSceneBeforeThePanelCrossesItOff) {
  Start();
  Add(InterfaceWidget_TaskPanel, 3, kTaskPanelPath);
  P().LoadModule("assets/levels/testchapter/ho_hall/mod_ho_hall");
  Value tasks;
  interface::TaskPanelTaskAdd(tasks, "key", 2, 0, Value::array());
  M().TaskPanelShow(tasks);
  // Drops the lines of the add and the show, so that the check below can compare the whole log and
  // with it the order between modules.
  probe::Log().clear();

  M().TaskPanelTaskComplete("hall", "key", "obj_hall_key_1");
  EXPECT_EQ(Hall().value("done", 0), 0);
  M().TaskPanelTaskComplete("hall", "key", "obj_hall_key_2");
  EXPECT_EQ(probe::Log(), (Lines{R"(int_taskpanel.CompleteTask ["tsk_hall_key","obj_hall_key_1"])", "ho_hall.HoComplete",
                                 R"(int_taskpanel.CompleteTask ["tsk_hall_key","obj_hall_key_2"])"}));
  EXPECT_EQ(Hall()["done"], 1);
  EXPECT_EQ(progress::CurrentCommon(P())["currentroom"], "rm_attic");
}

// A found "itm_hall_key2" does not leave out "key": names are compared whole.
TEST_F(Facade, AnItemIsLeftOutOnlyWhenThatVeryItemWasFound) {
  Start();
  Hall()["found"] = Value::array({{{"item", "itm_hall_key2"}, {"object", "obj_hall_key2"}}});
  Value items;
  // "key" is the beginning of the found "key2", and "ke" of "key", so a compare by part of the
  // name would leave out the wrong ones. The name gets "itm_hall_" in front and the hint
  // "obj_hall_".
  for (const char* item : {"key", "key2", "ke"}) M().ItemPanelItemAdd(items, item);
  EXPECT_EQ(items, Value::array({{{"name", "itm_hall_key"}, {"hint", "obj_hall_key"}},
                                 {{"name", "itm_hall_ke"}, {"hint", "obj_hall_ke"}}}));
  Value r;
  // Called by name, the operation gives the list back as its result, while the C++ call above
  // fills the caller's variable.
  ASSERT_TRUE(M().Call("ItemPanelItemAdd", Value::array({Value::array(), "key2"}), &r));
  EXPECT_EQ(r, Value::array());
}

// The countdown is the number of items shown. Here the panel hears of the last removal first and
// the scene's end comes after, the reverse of the task panel's order.
TEST_F(Facade, TheItemPanelCountsDownToTheScenesEnd) {
  Start();
  Add(InterfaceWidget_ItemPanel, 3, kItemPanelPath);
  P().LoadModule("assets/levels/testchapter/ho_hall/mod_ho_hall");

  // Stands for a value left from an earlier panel, which a show must overwrite rather than add to.
  // An empty list gives 0 but does not end the scene: in this test that comes with the last
  // removal.
  M().itempanel.countdown = 5;
  M().ItemPanelShow(Value::array());
  EXPECT_EQ(M().itempanel.countdown, 0);
  EXPECT_EQ(probe::Of("ho_hall"), Lines{});
  EXPECT_TRUE(P().touch().SceneZoom());

  Value items;
  M().ItemPanelItemAdd(items, "key");
  M().ItemPanelItemAdd(items, "coin");
  M().ItemPanelShow(items);
  EXPECT_EQ(M().itempanel.countdown, 2);
  probe::Log().clear();
  M().ItemPanelItemRemove("itm_hall_key");
  M().ItemPanelItemRemove("itm_hall_coin");
  EXPECT_EQ(probe::Log(), (Lines{R"(int_itempanel.DeleteObject ["itm_hall_key"])",
                                 R"(int_itempanel.DeleteObject ["itm_hall_coin"])", "ho_hall.HoComplete"}));
  EXPECT_EQ(Hall()["done"], 1);
  M().ItemPanelHide();
  EXPECT_FALSE(P().touch().SceneZoom());
}

TEST_F(Facade, AnItemAddedWithoutSceneObjectFliesNowhere) {
  Start();
  Add(InterfaceWidget_Inventory, 2);
  ASSERT_TRUE(M().Call("InventoryItemAdd", Value::array({"inv_key"})));
  EXPECT_EQ(Bar()->Count("inv_key"), 1);
  EXPECT_EQ(Bar()->FlightCount(), 0);

  // While the console runs progress steps, the picked object is gone at once.
  P().LoadModule("assets/shared/cheater/mod_cheater");
  probe::Answers()["cheater.is_progress_executing_now"] = true;
  S().Create("obj_hall_coin", plat::Kind::Sprite, "rm_hall");
  bool arrived = false;
  M().InventoryItemAdd("inv_coin", "obj_hall_coin", [&] { arrived = true; });
  EXPECT_FALSE(S().Exists("obj_hall_coin"));
  EXPECT_EQ(Bar()->FlightCount(), 0);
  EXPECT_EQ(Bar()->Count("inv_coin"), 1);
}

TEST_F(Facade, TheSavedAutoHideChoiceIsAppliedWithForce) {
  Start();
  Add(InterfaceWidget_Inventory, 2);
  // The profile may hold a number: 1 is read as true, just as the bool false further down is read
  // as false.
  P().profile_global()["inventory_autohide"] = 1;
  M().InventoryAutoHideLoad();
  EXPECT_TRUE(M().InventoryAutoHideGet());
  EXPECT_FALSE(Bar()->IsOpened());

  P().profile_global()["inventory_autohide"] = false;
  M().InventoryAutoHideLoad();
  EXPECT_FALSE(M().InventoryAutoHideGet());
  EXPECT_TRUE(Bar()->IsOpened());  // at once, no animation

  M().InventoryAutoHideSet(true);
  // Set changes the running choice; Save writes it to the profile, as a bool.
  M().InventoryAutoHideSave();
  EXPECT_EQ(P().profile_global()["inventory_autohide"], true);
}

TEST_F(Facade, ButtonsGetTheirChargesAndTheInfoButtonTakesTheDialogAlong) {
  Start();
  Add(InterfaceWidget_BtnHint, 4);
  Add(InterfaceWidget_BtnSkip, 5);
  Add(InterfaceWidget_BtnInfo, 6);
  Add(InterfaceWidget_Dialog, 19);

  ASSERT_TRUE(M().Call("ButtonSkipReload", Value::array({1})));
  // The skip button gets two numbers though the caller gave one; the second is a default of 1.
  EXPECT_EQ(probe::Of("int_button_skip"), Lines{"int_button_skip.Reload [1.0,1.0]"});
  // Without a full time to divide by, the result is 0.
  EXPECT_EQ(M().ButtonSkipGetTime(), 0);  // no full time yet
  probe::Answers()["int_button_skip.GetTimeFull"] = 10;
  S().CreateTimer("tmr_int_button_skip_reload", "layer_interface");
  S().TimerStart("tmr_int_button_skip_reload", 4);
  // 4 s left on the button's timer out of a full 10 s.
  EXPECT_DOUBLE_EQ(M().ButtonSkipGetTime(), 0.4);

  probe::Answers()["int_button_hint.GetTime"] = 0.25;
  EXPECT_EQ(M().ButtonHintGetTime(), 0.25);

  M().ButtonInfoHide();
  EXPECT_EQ(probe::Of("int_button_info"), Lines{"int_button_info.Hide"});
  EXPECT_EQ(probe::Of("int_dialog"), Lines{"int_dialog.Hide [null]"});
}

// Short calls are filled up by the facade: the dialog and the window go to 512, 384, the window
// with equal start and end places, and the picture for DialogHoShow is built from the scene's
// short name, "spr_hall_win".
TEST_F(Facade, DialogsAndWindowsTakeTheirDefaults) {
  Start();
  for (auto [id, z] : {std::pair{InterfaceWidget_Dialog, 19}, {InterfaceWidget_DialogHo, 260},
                       {InterfaceWidget_BlackBarText, 1500}, {InterfaceWidget_Popup, 250},
                       {InterfaceWidget_Window, 664}, {InterfaceWidget_StrategyGuide, 26}})
    Add(id, z);
  M().DialogShow("str_info");
  M().DialogHoShow();
  M().BBTShow("str_caption");
  ASSERT_TRUE(M().Call("PopupShow", Value::array({"str_popup", 3})));
  M().WindowShow("assets/levels/common/mod_common_impl", "common_impl", "wnd_dialog_options");
  M().StrategyGuideShow();
  // The page is picked by rank: an argument first, then the page in the profile, else -1. So the
  // three calls give -1, 4 and 2.
  P().profile_global()["strategy_guide_page"] = 4;
  M().StrategyGuideShow();
  M().StrategyGuideShow(2);
  EXPECT_EQ(probe::Of("int_dialog"), Lines{R"(int_dialog.Show ["str_info",512.0,384.0,null])"});
  EXPECT_EQ(probe::Of("int_dialog_ho"), Lines{R"(int_dialog_ho.Show ["spr_hall_win"])"});
  EXPECT_EQ(probe::Of("int_blackbartext"), Lines{R"(int_blackbartext.Show ["str_caption",{}])"});
  EXPECT_EQ(probe::Of("int_popup"), Lines{R"(int_popup.Show ["str_popup",3,"","","",""])"});
  EXPECT_EQ(probe::Of("int_window"),
            Lines{R"(int_window.Show [{"func":null,"window_module_name":"common_impl",)"
                  R"("window_module_path":"assets/levels/common/mod_common_impl","window_name":"wnd_dialog_options",)"
                  R"("window_pos_beg":[512.0,384.0],"window_pos_end":[512.0,384.0]}])"});
  EXPECT_EQ(probe::Of("int_strategy_guide"),
            (Lines{"int_strategy_guide.Show [-1]", "int_strategy_guide.Show [4]", "int_strategy_guide.Show [2]"}));
}

TEST_F(Facade, TheVideoAndCharacterDialogsSwitchTheBarsInputEvenWithoutTheirWidget) {
  Start();
  // No bar yet (as in the menu chapter): the video still plays.
  Add(InterfaceWidget_DialogVideo, 300);
  M().DialogVideoShow("vid_intro");
  EXPECT_EQ(probe::Of("int_dialog_video"), Lines{R"(int_dialog_video.Show ["vid_intro",false,null,0.0])"});

  Add(InterfaceWidget_Inventory, 2);
  M().DialogVideoShow("vid_intro");
  EXPECT_FALSE(S().InputOn("int_inventory"));
  M().DialogVideoHide();
  EXPECT_TRUE(S().InputOn("int_inventory"));
  M().DialogCharacterShow("obj_hall_owl", "str_owl", Value(), Value());  // never added in this game
  // The bar's input follows the call even though no character widget exists and its probe hears
  // nothing. A show without the matching hide would therefore leave the bar off.
  EXPECT_FALSE(S().InputOn("int_inventory"));
  EXPECT_EQ(probe::Of("int_dialog_character"), Lines{});
  M().DialogCharacterHide();
  EXPECT_TRUE(S().InputOn("int_inventory"));
  M().DialogVideoSubtitleShow("str_sub_1");
  EXPECT_EQ(probe::Of("int_dialog_video").back(),
            R"(int_dialog_video.ShowSubtitle ["",{"show":1,"text_id":"str_sub_1"}])");
}

TEST_F(Facade, ATutorialWaitsUntilTheOpenBubbleHasGone) {
  Start();
  Add(InterfaceWidget_Tutorial, 310);
  // Start puts a probe in the tutorial's place, so the test makes the timer that the retries run
  // on.
  S().CreateTimer("tmr_int_tutorial", "int_top");
  // Arrows are kept per text id until that text is shown; the show takes them along as its last
  // argument and the store is empty afterwards.
  M().tutorial_arrows_show["str_tutor_1"] = Value::array({{{"pos_x", 10}, {"pos_y", 20}, {"ang", 0}}});
  probe::Answers()["int_tutorial.IsActive"] = true;

  M().TutorialShow("str_tutor_1", true);
  // An open bubble is told to hide and the show is tried again after 0.1 s. One retry fits here,
  // and it finds the bubble still active, hence the two pairs of IsActive and Hide.
  P().Advance(0.1);
  EXPECT_EQ(probe::Of("int_tutorial"), (Lines{"int_tutorial.IsActive", "int_tutorial.Hide", "int_tutorial.IsActive",
                                              "int_tutorial.Hide"}));
  // The bubble counts as gone from here, so the next retry shows the tutorial and ends the
  // retries.
  probe::Answers()["int_tutorial.IsActive"] = false;
  probe::Log().clear();
  P().Advance(0.1);
  EXPECT_EQ(probe::Of("int_tutorial"),
            (Lines{"int_tutorial.IsActive",
                   R"(int_tutorial.Show ["str_tutor_1",true,{"x":512.0,"y":384.0},[{"ang":0,"pos_x":10,"pos_y":20}]])"}));
  EXPECT_TRUE(M().tutorial_arrows_show.empty());
  P().Advance(0.3);
  EXPECT_EQ(probe::Of("int_tutorial").size(), 2u);  // no further retry

  // With force: shown at once over an open bubble, and marked shown.
  probe::Answers()["int_tutorial.IsActive"] = true;
  probe::Log().clear();
  // Force asks no IsActive and does not wait: the show goes out at once, followed by ForceShowEnd.
  M().TutorialShow("str_tutor_2", false, 300, 200, Value(), true);
  EXPECT_EQ(probe::Of("int_tutorial"),
            (Lines{R"(int_tutorial.Show ["str_tutor_2",false,{"x":300.0,"y":200.0},null])", "int_tutorial.ForceShowEnd"}));
}

TEST_F(Facade, AHoverGlowResumesWhereItStoodAtTheSameSpeed) {
  Start();
  S().Create("spr_guide_focus", plat::Kind::Sprite, "layer_interface");
  S().Create("spr_other_glow", plat::Kind::Sprite, "layer_interface");

  S().Set("spr_guide_focus", plat::Prop::Alpha, 1);
  // The glow's name is made from the button's: "btn_guide" gives "spr_guide_focus".
  M().ButtonMouseEnterAnim("btn_guide");  // already lit: a fade of length 0
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_HAND");
  P().Advance(1.0 / 60);
  EXPECT_EQ(S().Get("spr_guide_focus", plat::Prop::Alpha), 1);

  S().Set("spr_guide_focus", plat::Prop::Alpha, 0.5);
  // A full fade takes 0.3 s, so from 0.5 it needs (1 - 0.5) * 0.3 = 0.15 s: not done at 0.1 s,
  // done at 0.16 s.
  M().ButtonMouseEnterAnim("btn_guide");
  P().Advance(0.1);
  EXPECT_LT(S().Get("spr_guide_focus", plat::Prop::Alpha), 1);
  P().Advance(0.06);
  EXPECT_EQ(S().Get("spr_guide_focus", plat::Prop::Alpha), 1);

  S().Set("spr_other_glow", plat::Prop::Alpha, 0.5);
  // The third argument names another object as the glow. It fades out instead, and the button's
  // own stays at 1.
  ASSERT_TRUE(M().Call("ButtonMouseLeaveAnim", Value::array({"btn_guide", Value(), "spr_other_glow"})));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
  P().Advance(0.16);
  EXPECT_EQ(S().Get("spr_other_glow", plat::Prop::Alpha), 0);
  EXPECT_EQ(S().Get("spr_guide_focus", plat::Prop::Alpha), 1);
}

TEST_F(Facade, TheFacadesAddsWithoutZOrderLieAtZero) {
  Start();
  probe::Stand(P(), "int_button_lock");
  probe::Stand(P(), "int_complex_inv");
  M().PanelNotificationAdd();
  M().ButtonLockAdd();
  M().ComplexInvAdd();
  EXPECT_EQ(probe::Log(), (Lines{"int_panel_notification.Init 0", "int_button_lock.Init 0", "int_complex_inv.Init 0"}));
  EXPECT_EQ(M().WidgetCount(), 3);
  EXPECT_EQ(M().WidgetName(InterfaceWidget_ComplexInv), "int_complex_inv");
}

TEST_F(Facade, TheCloseUpFrameTakesTheCropOfTheCloseUp) {
  Start();
  Add(InterfaceWidget_FrameSubroom, 0);
  f_->Common().cmn().current_zz = "zz_box";
  S().Create("obj_int_frame_subroom_frame_gate_top", plat::Kind::Object, "layer_interface");
  M().ConstructFrameSubroom(640, 480);
  S().Set("zz_box", plat::Prop::CropW, 300);
  S().Set("zz_box", plat::Prop::CropH, 200);
  // The crop of current_zz now wins over the arguments: 300 by 200 rather than 640 by 480. The
  // extra record is passed through.
  M().ConstructFrameSubroom(640, 480, Value{{"k", 1}});
  EXPECT_EQ(probe::Of("int_frame_subroom"), (Lines{R"(int_frame_subroom.Construct [640.0,480.0,null])",
                                                   R"(int_frame_subroom.Construct [300.0,200.0,{"k":1}])"}));
  EXPECT_FALSE(S().Visible("obj_int_frame_subroom_frame_gate_top"));
  EXPECT_FALSE(S().InputOn("obj_int_frame_subroom_frame_gate_top"));
  EXPECT_FALSE(S().Active("obj_int_frame_subroom_frame_gate_top"));
}

struct ZoomCase {
  const char* platform;
  bool tablet;
  bool zoom_after_enable;
};

class Zoom : public Facade, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(Zoom, SceneZoomIsAllowedOnDesktopsAndIPadsOnly) {
  plat::Device d;
  d.platform = GetParam().platform;
  d.tablet = GetParam().tablet;
  Start(d);
  // Off first, so that a true afterwards must come from EnableZoom.
  P().touch().SetSceneZoom(false);
  M().EnableZoom(true);
  EXPECT_EQ(P().touch().SceneZoom(), GetParam().zoom_after_enable);
}

// An android tablet is refused like an android phone, so among these cases the tablet flag makes a
// difference on ios alone.
INSTANTIATE_TEST_SUITE_P(Facade, Zoom,
                         ::testing::Values(ZoomCase{"pc", false, true}, ZoomCase{"mac", false, true},
                                           ZoomCase{"ios", true, true}, ZoomCase{"ios", false, false},
                                           ZoomCase{"android", false, false}, ZoomCase{"android", true, false}));

TEST_F(Facade, ObjectZoomOnAPhone) {
  plat::Device d;
  d.platform = "ios";
  Start(d);
  S().Create("obj_hall_map", plat::Kind::Sprite, "rm_hall");
  // Scene zoom and the object's own zoom take turns: switching the object's zoom off turns the
  // scene's on, and the other way round. Unlike EnableZoom, this gives scene zoom to a phone as
  // well.
  M().EnableHoZoom("obj_hall_map", false, false);
  EXPECT_TRUE(P().touch().SceneZoom());
  EXPECT_FALSE(P().touch().ObjectPermissions("obj_hall_map").zoom);
  EXPECT_FALSE(P().touch().ObjectPermissions("obj_hall_map").drag);
  M().EnableHoZoom("obj_hall_map", true, false);
  EXPECT_FALSE(P().touch().SceneZoom());
  EXPECT_TRUE(P().touch().ObjectPermissions("obj_hall_map").zoom);
}

}  // namespace
