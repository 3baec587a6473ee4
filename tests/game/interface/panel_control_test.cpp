// The game's control of the panels of hidden-object scenes: a task list
// restored from the saved finds, the last find of a list (next stage, the
// door items holding it, or the scene done with its exit room), the item
// list's input window of seven and its hand-over at each removal, and the
// completion try that waits for the player to stay in the scene.
//
// The panels and the item panel skin are recording stand-ins; the scene
// "ho_desk" is a small module of this file with twelve hiding places.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/module_base.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "platform/touch.h"
#include "../shared/interface/probe.h"

namespace {

using namespace game;
using plat::Value;
using Lines = std::vector<std::string>;

constexpr std::string_view kChapter = "assets/levels/deskchapter/mod_deskchapter";
constexpr std::string_view kDeskPath = "assets/levels/deskchapter/ho_desk/mod_desk";
constexpr std::string_view kPorchPath = "assets/levels/deskchapter/rm_porch/mod_porch";
// Five more than the input window of seven, so a run of removals covers both the hand-over to
// items 8 to 12 and the finds after which no item is left to come in.
constexpr int kItems = 12;

// Name of the scene object where item i hides. The matching panel entry is "itm_desk_item<i>", so
// Hint(3) belongs to itm_desk_item3; the two must keep the same number.
std::string Hint(int i) { return "spr_desk_item" + std::to_string(i); }

// A module that notes the named operations it is given, in the probes' log.
class Recorder : public plat::Module {
 public:
  Recorder(plat::Platform& p, std::vector<std::string> ops) : Module(p) {
    for (const std::string& op : ops)
      Op(op, [this, op](const Value& args) {
        probe::Log().push_back(probe::Line(Name(), op, args));
        // The answer is looked up at the time of the call, so a test can change what an operation
        // returns between two calls without loading the module again.
        return plat::Member(probe::Answers(), Name() + "." + op);
      });
  }
};

// Registers a Recorder under the given path and name. Registration alone does not create it: the
// factory keeps its own copy of the operation names, because it runs after this function has
// returned.
template <class... Ops>
void StandRecorder(plat::Platform& p, std::string path, std::string name, Ops... ops) {
  std::vector<std::string> list{ops...};
  p.modules().Register(std::move(path), std::move(name),
                       [list](plat::Platform& pp) { return std::make_unique<Recorder>(pp, list); });
}

// The item panel as far as the control reads it back: the list of its last
// Show and whether it is shown.
class ItemPanelStandIn : public probe::Probe {
 public:
  explicit ItemPanelStandIn(plat::Platform& p) : Probe(p) {
    Op("Show", [this](const Value& args) {
      probe::Log().push_back(probe::Line(Name(), "Show", args));
      // The list is kept as it was passed, so a later read of ho_items gives the control the
      // entries of the latest Show, whatever has been removed since.
      ho_items_ = plat::At(args, 0);
      already_hide_ = false;
      return Value();
    });
    Op("Hide", [this](const Value&) {
      probe::Log().push_back(Name() + ".Hide");
      already_hide_ = true;
      return Value();
    });
    Op("ho_items", [this](const Value&) { return ho_items_; });
    Op("already_hide", [this](const Value&) { return Value(already_hide_); });
  }

 private:
  Value ho_items_ = Value::array();
  // The panel counts as hidden until its first Show; the hint test relies on this when it asks for
  // a hint before showing the list.
  bool already_hide_ = true;
};

// The scene: its end hook and its `use_ho_items` field.
class Desk : public RoomModule {
 public:
  explicit Desk(plat::Platform& p) : RoomModule(p) {
    Op("HoComplete", [](const Value&) {
      probe::Log().push_back("ho_desk.HoComplete");
      return Value();
    });
    // Reads the field at each call, so a test can switch the scene between the two kinds after it
    // has been loaded.
    Op("use_ho_items", [this](const Value&) { return Value(use_ho_items); });
  }
  // The chapter load gives each room an empty relations entry before its Init.
  void Init() override { (*HubsOf(plat_)->game.relations)["ho_desk"].exitroom = "rm_porch"; }
  // Off by default; a test that needs a scene whose found items are used afterwards turns it on
  // itself. The control passes the value on to the skin's find animation.
  bool use_ho_items = false;
};

class Porch : public RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {}
};

// Fills the hub with the rooms and the progress name before LevelLoad, which takes the player into
// ho_desk. The relations map has to exist by then, because Desk::Init dereferences it to write the
// exit room that the end of the scene saves as the current room.
class DeskChapter : public ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    common& shell = testchapter::Shell(plat_);
    GameHub& g = shell.game();
    g.room_names = {"ho_desk", "rm_porch"};
    g.progress_names = {"win_desk"};
    g.relations.emplace();
    shell.LevelLoad("deskchapter", "std", "ho_desk", std::nullopt);
  }
};

// Builds the scene's objects, parents before their children. The hiding places start with input
// off, so a hint that takes input later was switched on by the control or by the test itself.
Value DeskSceneData() {
  Value objects = Value::array({{{"name", "ho_desk"}, {"kind", "object"}},
                                {{"name", "obj_desk_items"}, {"kind", "object"}, {"parent", "ho_desk"}}});
  for (int i = 1; i <= kItems; ++i) {
    objects.push_back({{"name", Hint(i)}, {"kind", "sprite"}, {"parent", "ho_desk"}, {"input", false}});
    objects.push_back(
        {{"name", "itm_desk_item" + std::to_string(i)}, {"kind", "sprite"}, {"parent", "obj_desk_items"}});
  }
  // Two sprites for one item, both invisible at first: when the item becomes usable, the first is
  // expected to be gone and the second to be shown.
  for (const char* name : {"spr_desk_knife_1", "spr_desk_knife_2"})
    objects.push_back({{"name", name}, {"kind", "sprite"}, {"parent", "ho_desk"}, {"alpha", 0}});
  objects.push_back(
      {{"name", "itm_desk_knife"}, {"kind", "sprite"}, {"parent", "obj_desk_items"}, {"input", false}});
  return Value{{"objects", objects}};
}

// Fixture of the suite. The order in SetUp matters: modules are registered before the chapter
// starts, the widgets are added once the scene is open, and the log is emptied last so that none
// of this shows up in a test's expectations.
class PanelControl : public ::testing::Test {
 protected:
  void SetUp() override {
    probe::Clear();
    plat::Platform& p = f_.P();
    probe::Stand(p, "int_taskpanel", "assets/interface/int_taskpanel");
    p.modules().Register("assets/interface/int_itempanel", "int_itempanel",
                         [](plat::Platform& pp) { return std::make_unique<ItemPanelStandIn>(pp); });
    StandRecorder(p, "test/int_itempanel_impl", "int_itempanel_impl", "HoItemContourFindAnim");
    // Registered but not loaded here. Without it the door states in the saved record decide
    // whether the door items are used; the one test about the door skin loads it.
    StandRecorder(p, "test/int_taskpanel_impl", "int_taskpanel_impl", "IsAllPanelDoorsItmUsed");
    f_.H().Register<DeskChapter>(std::string(kChapter), "deskchapter");
    f_.H().Register<Desk>(std::string(kDeskPath), "ho_desk");
    f_.H().Register<Porch>(std::string(kPorchPath), "rm_porch");
    f_.H().WriteAsset("levels/deskchapter/ho_desk/mod_desk.json", DeskSceneData());
    f_.H().WriteAsset("levels/deskchapter/rm_porch/mod_porch.json",
                      Value{{"objects", Value::array({{{"name", "rm_porch"}, {"kind", "object"}}})}});
    f_.Run([&] { f_.H().Start("deskchapter"); });
    // Gives the level load and the entry into the room time to finish; the assertion after it
    // stops the test if the scene is not open.
    f_.H().Advance(3);
    ASSERT_EQ(GetCurrentRoom(p), "ho_desk");
    M().WidgetAdd(InterfaceWidget_TaskHeader, 1);
    M().WidgetAdd(InterfaceWidget_Inventory, 2);
    M().WidgetAdd(InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
    M().WidgetAdd(InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
    p.LoadModule("test/int_itempanel_impl");
    // What the core's first entry of the scene writes.
    Value& r = Record();
    r["start"] = 1;
    r["found"] = Value::array();
    r["unmark"] = Value::object();
    probe::Log().clear();
  }

  interface& M() { return *f_.P().modules().Get<interface>("interface"); }
  interface_impl& G() { return *f_.P().modules().Get<interface_impl>("interface_impl"); }
  Desk& Scene() { return *f_.P().modules().Get<Desk>("ho_desk"); }
  plat::Scene& S() { return f_.P().scene(); }
  // The story's record of the scene. The replay test works on the record in the "secret" table
  // instead and uses this one to show that the story's stays as it was.
  Value& Record() { return progress::Record(f_.P(), "win_desk"); }
  std::string SavedRoom() { return plat::Str(plat::Member(progress::CurrentCommon(f_.P()), "currentroom")); }

  // Items 1 to kItems through the control, as a scene builds its list.
  Value BuildItems(const std::vector<int>& marked = {}) {
    Value items = Value::array();
    for (int i = 1; i <= kItems; ++i) {
      const bool m = std::find(marked.begin(), marked.end(), i) != marked.end();
      G().ItemPanelItemAdd(items, "item" + std::to_string(i), m ? 1 : 0, Hint(i));
    }
    return items;
  }
  // Numbers of the hiding places that take input, in ascending order; the hand-over test inserts
  // into this result and needs it sorted.
  std::vector<int> HintsWithInput() {
    std::vector<int> on;
    for (int i = 1; i <= kItems; ++i)
      if (S().InputOn(Hint(i))) on.push_back(i);
    return on;
  }

  testchapter::Fixture f_;
};

// --- task lists ---------------------------------------------------------------------------------

TEST_F(PanelControl, ATaskListIsRestoredFromTheSavedFindsOfAStartedScene) {
  // Expected outcome for one value of "start" in the record. The countdown is the sum of the
  // counts, marked tasks included: 2 + 0 + 1 + 2 = 5 on re-entry, and 5 + 1 + 1 + 2 = 9 when the
  // finds are not read.
  struct Case {
    const char* what;
    int start;
    std::vector<int> counts;   // pairs, lamp, key, box
    std::vector<int> marked;   // as shown
    int countdown;
  };
  const std::vector<Case> cases = {
      {"re-entry", 1, {2, 0, 1, 2}, {0, 0, 0, 1}, 5},
      {"record not started: the finds are not read", 0, {5, 1, 1, 2}, {0, 0, 1, 1}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value& r = Record();
    r["start"] = c.start;
    // Three finds for pairs and one for lamp, so in a started scene pairs drops from 5 to 2 and
    // lamp from 1 to 0. A task with nothing left to find stays in the list with count 0.
    r["found"] = Value::array({{{"task", "pairs"}, {"object", "spr_desk_a"}},
                               {{"task", "pairs"}, {"object", "spr_desk_b"}},
                               {{"task", "lamp"}, {"object", "spr_desk_lamp"}},
                               {{"task", "pairs"}, {"object", "spr_desk_c"}}});
    // Only an entry with done 1 lifts a mark: key becomes unmarked while box, with done 0, stays
    // marked. In the case that is not started, neither entry is read and both marks stay.
    r["unmark"] = {{"key", {{"done", 1}}}, {"box", {{"done", 0}}}};
    Value tasks = Value::array();
    interface::TaskPanelTaskAdd(tasks, "pairs", 5, 0, Value::array());
    interface::TaskPanelTaskAdd(tasks, "lamp", 1, 0, Value::array());
    interface::TaskPanelTaskAdd(tasks, "key", 1, 1, Value::array());
    interface::TaskPanelTaskAdd(tasks, "box", 2, 1, Value::array());
    probe::Log().clear();

    G().TaskPanelShow(tasks);

    // The control replaces the short task names by "tsk_" plus the scene's name plus the task, in
    // the caller's own list.
    const std::vector<std::string> ids = {"tsk_desk_pairs", "tsk_desk_lamp", "tsk_desk_key", "tsk_desk_box"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(tasks[i]["name"], ids[i]);
      EXPECT_EQ(tasks[i]["count"], c.counts[i]) << ids[i];
      EXPECT_EQ(tasks[i]["marked"], c.marked[i]) << ids[i];
    }
    EXPECT_EQ(G().taskpanel_countdown, c.countdown);
    // Showing the list marks the record as started, also in the case that began with 0.
    EXPECT_EQ(Record()["start"], 1);
    // The list is dumped after the call, so this also checks that the panel received the names,
    // counts and marks as the control rewrote them.
    EXPECT_EQ(probe::Of("int_taskpanel"), Lines{"int_taskpanel.ShowForTaskHeader [" + tasks.dump() + "]"});
  }
}

TEST_F(PanelControl, OnlyTheTwelveTasksThePanelShowsAreCounted) {
  // A thirteenth task has no slot: counting its objects would leave the
  // countdown above 0 when the panel has crossed off everything it shows.
  for (bool stage_change : {false, true}) {
    SCOPED_TRACE(stage_change ? "next stage" : "opening");
    Value tasks = Value::array();
    for (int i = 1; i <= 13; ++i) interface::TaskPanelTaskAdd(tasks, "t" + std::to_string(i), 2, 0, Value::array());
    if (stage_change)
      G().TaskPanelSetNewTask(tasks);
    else
      G().TaskPanelShow(tasks);
    // The surplus task is cut from the caller's list itself. Twelve tasks of two objects give 24;
    // counting the thirteenth would give 26.
    EXPECT_EQ(tasks.size(), 12u);
    EXPECT_EQ(G().taskpanel_countdown, 24);
  }
}

TEST_F(PanelControl, TheLastFindOfAListAdvancesTheStageOrEndsTheScene) {
  // One find played against a given record. The countdown is the value before the find, so 1 means
  // the last one. A stage pair holds the current stage and the number of stages: {1, 2} moves to
  // {2, 2}, and {3, 2} is past the end.
  struct Case {
    const char* what;
    Value stage;  // null: a scene without stages
    Value doors;  // null: no panel doors
    int countdown;
    Value stage_after;
    int done;
    bool ho_complete;
  };
  const Value none;
  // With {2, 2} the last stage ends: the pair becomes {3, 2} and HoComplete runs, but done stays
  // 0. A find at {3, 2} or in a scene without stages sets done itself. Doors hold the stage until
  // all four states are 3, so a single 2 is enough to keep {1, 2}.
  const std::vector<Case> cases = {
      {"not the last find", none, none, 2, none, 0, false},
      {"no stages", none, none, 1, none, 1, true},
      {"a stage follows", {1, 2}, none, 1, {2, 2}, 0, false},
      {"the last stage: the win sets done later", {2, 2}, none, 1, {3, 2}, 0, true},
      {"every stage passed", {3, 2}, none, 1, {3, 2}, 1, true},
      {"door items still to use hold the stage", {1, 2}, {3, 2, 3, 3}, 1, {1, 2}, 0, false},
      {"every door item used", {1, 2}, {3, 3, 3, 3}, 1, {2, 2}, 0, false},
      {"doors of a scene without stages do not hold its end", none, {1, 0, 0, 0}, 1, none, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value& r = Record();
    // The cases share one record and one saved room, so whatever an earlier case left has to be
    // reset: a finished case has put rm_porch in currentroom, and a stage or door entry would
    // change the next case's path.
    r["done"] = 0;
    r.erase("stage");
    r.erase("panel_doors");
    if (!c.stage.is_null()) r["stage"] = c.stage;
    if (!c.doors.is_null()) r["panel_doors"] = c.doors;
    progress::CurrentCommon(f_.P())["currentroom"] = "ho_desk";
    G().taskpanel_countdown = c.countdown;
    probe::Log().clear();

    G().TaskPanelTaskComplete("desk", "lamp", "spr_desk_lamp");

    EXPECT_EQ(G().taskpanel_countdown, c.countdown - 1);
    EXPECT_EQ(plat::Member(Record(), "stage"), c.stage_after);
    EXPECT_EQ(Record()["done"], c.done);
    EXPECT_EQ(SavedRoom(), c.done ? "rm_porch" : "ho_desk");
    // The scene's end hook comes before the panel is told to cross off the task, and the panel is
    // told in all cases, also when nothing else happens.
    Lines expected;
    if (c.ho_complete) expected.push_back("ho_desk.HoComplete");
    expected.push_back(R"(int_taskpanel.CompleteTask ["tsk_desk_lamp","spr_desk_lamp"])");
    EXPECT_EQ(probe::Log(), expected);
  }
}

TEST_F(PanelControl, AReplayReadsAndEndsItsOwnRecordAndLeavesTheStorysAlone) {
  // The extras room runs a replay under "secret" while the profile still
  // names the story's type: the scene's finds and its end belong to the
  // replay's table, as the core's own find operations see it.
  const std::string story_room = SavedRoom();
  // From here on the control works on the table of the "secret" type. The replay's record is
  // filled with one find of lamp, while the story's finds are emptied, so a count of 1 out of 2
  // can only come from the replay.
  HubsOf(f_.P())->prg.current = "secret";
  Value& replay = progress::Table(f_.P(), "secret")["win_desk"];
  replay = {{"done", 0}, {"start", 1}, {"unmark", Value::object()},
            {"found", Value::array({{{"task", "lamp"}, {"object", "spr_desk_lamp"}}})}};
  Record()["found"] = Value::array();
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, "lamp", 2, 0, Value::array());
  G().TaskPanelShow(tasks);
  EXPECT_EQ(tasks[0]["count"], 1) << "restored from the replay's finds";

  // The countdown went from 2 to 1 on restoring, so this find is the last and ends the replay:
  // done and the exit room are written to its own table.
  G().TaskPanelTaskComplete("desk", "lamp", "spr_desk_lamp");
  EXPECT_EQ(progress::Table(f_.P(), "secret")["win_desk"]["done"], 1);
  EXPECT_EQ(progress::Common(f_.P(), "secret")["currentroom"], "rm_porch");
  EXPECT_EQ(Record()["done"], 0) << "the story's record is not touched";
  EXPECT_EQ(SavedRoom(), story_room) << "nor the story's saved room";
}

TEST_F(PanelControl, TheDoorSkinDecidesWhetherTheDoorItemsAreUsed) {
  f_.P().LoadModule("test/int_taskpanel_impl");
  Record()["stage"] = {1, 2};
  Record()["panel_doors"] = {3, 3, 3, 3};
  // The saved states say that all four door items are used, yet the skin's answer of false keeps
  // the stage at {1, 2}. A loaded skin therefore outranks the record.
  probe::Answers()["int_taskpanel_impl.IsAllPanelDoorsItmUsed"] = false;
  G().taskpanel_countdown = 1;
  G().TaskPanelTaskComplete("desk", "lamp", "spr_desk_lamp");
  EXPECT_EQ(Record()["stage"], Value({1, 2}));
  EXPECT_EQ(probe::Log().front(), R"(int_taskpanel_impl.IsAllPanelDoorsItmUsed ["desk"])");

  probe::Answers()["int_taskpanel_impl.IsAllPanelDoorsItmUsed"] = true;
  // The find before took the countdown to 0 although the stage was held, so it is set back to 1 to
  // make the next find a last one again.
  G().taskpanel_countdown = 1;
  G().TaskPanelTaskComplete("desk", "lamp", "spr_desk_lamp");
  EXPECT_EQ(Record()["stage"], Value({2, 2}));
}

TEST_F(PanelControl, ANewStageLocksTheSceneAndCountsItsListAfresh) {
  // A find with the same task name is already on record. The new stage must not subtract it: the
  // countdown is 2 + 3 = 5, where a restored list would give 4.
  Record()["found"] = Value::array({{{"task", "cup"}, {"object", "spr_desk_cup"}}});
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, "cup", 2, 0, Value::array());
  interface::TaskPanelTaskAdd(tasks, "pen", 3, 0, Value::array());
  ASSERT_FALSE(S().InputOn(interface_impl::kLock));

  G().TaskPanelSetNewTask(tasks);

  EXPECT_TRUE(S().InputOn(interface_impl::kLock));
  EXPECT_EQ(G().taskpanel_countdown, 5);
  EXPECT_EQ(tasks[0]["name"], "tsk_desk_cup");
  EXPECT_EQ(probe::Log(), Lines{"int_taskpanel.Show [" + tasks.dump() + ",true,true]"});
}

TEST_F(PanelControl, AStageChangeWithoutATaskPanelLeavesTheSceneClickable) {
  // With no panel to show the new list, the lock is not put on; a locked scene would have nothing
  // here to release it. The list is still counted.
  M().WidgetRemove(InterfaceWidget_TaskPanel);
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, "cup", 2, 0, Value::array());
  G().TaskPanelSetNewTask(tasks);
  EXPECT_FALSE(S().InputOn(interface_impl::kLock));
  EXPECT_EQ(G().taskpanel_countdown, 2);
}

TEST_F(PanelControl, BackFromTheItemPanelTheTaskPanelLeavesTheZoomAsItIs) {
  Value items = BuildItems();
  G().ItemPanelShow(items);
  ASSERT_TRUE(f_.P().touch().SceneZoom());
  // Showing the item panel has turned the zoom on, so it is switched off by hand first; if the
  // change of panels turned it on again, the check below would fail.
  M().EnableZoom(false);
  probe::Log().clear();
  Value tasks = Value::array();
  interface::TaskPanelTaskAdd(tasks, "cup", 1, 0, Value::array());

  G().ChangeItemPanelToTaskPanel(tasks);

  EXPECT_FALSE(f_.P().touch().SceneZoom());
  EXPECT_EQ(probe::Log(), (Lines{"int_itempanel.Hide", "int_taskpanel.ShowForTaskHeader [" + tasks.dump() + "]"}));
  EXPECT_EQ(G().taskpanel_countdown, 1);
}

// --- item lists --------------------------------------------------------------------------------

TEST_F(PanelControl, OnlyTheFirstSevenUnmarkedItemsTakeInput) {
  Record()["found"] = Value::array({{{"item", "itm_desk_item2"}, {"object", Hint(2)}}});
  Record()["unmark"] = {{"item4", {{"done", 1}}}, {"item5", {{"done", 0}}}};
  // Switched on by hand so that the result can tell "left alone" from "turned off": item 2 is
  // already found, gets no entry in the list, and must keep the input it has.
  S().SetInput(Hint(2), true);

  const Value items = BuildItems({4, 5});

  ASSERT_EQ(items.size(), static_cast<std::size_t>(kItems - 1));
  EXPECT_EQ(items[0], (Value{{"name", "itm_desk_item1"}, {"marked", 0}, {"hint", Hint(1)}}));
  EXPECT_EQ(items[1]["name"], "itm_desk_item3");  // found on an earlier visit
  EXPECT_EQ(items[2]["marked"], 0);                // its extra action was done
  EXPECT_EQ(items[3]["marked"], 1);
  // Entries 1 to 7 are items 1, 3, 4, 5, 6, 7, 8; item 5 is still marked.
  // The found item's own object is left alone.
  EXPECT_EQ(HintsWithInput(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8}));
}

// Items are found out of list order, and the item that gains input is still the next one beyond
// the window. Its number is 12 - countdown + 7: 8 at countdown 11, 9 at 10, and 13 at 6, which is
// past the end of the list.
TEST_F(PanelControl, EachRemovalHandsInputToTheItemComingIntoTheWindow) {
  Value items = BuildItems({10});
  G().ItemPanelShow(items);
  ASSERT_EQ(M().itempanel.countdown, kItems);
  ASSERT_EQ(HintsWithInput(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

  // (found item, countdown after the find, the hint that gains input)
  struct Step {
    int found;
    int countdown;
    std::optional<int> gains;
  };
  const std::vector<Step> steps = {
      {3, 11, 8}, {1, 10, 9}, {2, 9, std::nullopt} /* item 10 is marked */, {4, 8, 11}, {5, 7, 12},
      {6, 6, std::nullopt}, {7, 5, std::nullopt},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE("countdown " + std::to_string(st.countdown));
    S().SetInput(Hint(st.found), false);  // the core's find turns it off
    std::vector<int> before = HintsWithInput();
    probe::Log().clear();
    G().ItemPanelItemRemove("itm_desk_item" + std::to_string(st.found), st.countdown, false);
    EXPECT_EQ(probe::Log(), Lines{R"(int_itempanel.DeleteObject ["itm_desk_item)" + std::to_string(st.found) +
                                  R"("])"});
    // Inserted at its sorted place, since HintsWithInput returns ascending numbers. Comparing the
    // whole list also shows that no other hint has changed, as with item 10, which is marked and
    // gets no input.
    if (st.gains) before.insert(std::upper_bound(before.begin(), before.end(), *st.gains), *st.gains);
    EXPECT_EQ(HintsWithInput(), before);
  }
}

TEST_F(PanelControl, TheCompletionTryWaitsForThePlayerToStayInTheScene) {
  Value items = BuildItems();
  G().ItemPanelShow(items);
  probe::Log().clear();

  // The third argument asks for the completion try. With false the entry is removed and nothing
  // more happens, even at countdown 0; left out, as in the next call, the try is made.
  G().ItemPanelItemRemove("itm_desk_item1", 0, false);
  EXPECT_EQ(probe::Log(), Lines{R"(int_itempanel.DeleteObject ["itm_desk_item1"])"});

  probe::Log().clear();
  G().ItemPanelItemRemove("itm_desk_item2", 0);
  EXPECT_EQ(probe::Log(),
            (Lines{R"(int_itempanel.DeleteObject ["itm_desk_item2"])", "int_itempanel.TryCompleteHo"}));

  // The last flight lands after the player has gone.
  f_.Run([&] { f_.Common().GotoRoom("rm_porch"); });
  f_.H().Advance(2);
  ASSERT_EQ(GetCurrentRoom(f_.P()), "rm_porch");
  probe::Log().clear();
  // The removal still reaches the panel, but the try is dropped because the current room is no
  // longer the scene.
  G().ItemPanelItemRemove("itm_desk_item3", 0);
  EXPECT_EQ(probe::Log(), Lines{R"(int_itempanel.DeleteObject ["itm_desk_item3"])"});
}

TEST_F(PanelControl, AnItemFindFliesToThePanelAndTheLastOneEndsTheScene) {
  Scene().use_ho_items = true;
  Record()["panel_doors"] = {0, 0, 0, 0};  // doors hold only task lists
  Value items = BuildItems();
  G().ItemPanelShow(items);

  // Unlike the task countdown, this one is taken as it stands after the find: 4 is not the last
  // find and is handed to the animation unchanged, and the 0 set further down means that the list
  // is finished.
  M().itempanel.countdown = 4;
  probe::Log().clear();
  G().ItemPanelItemComplete("desk", Hint(1), "itm_desk_item1");
  EXPECT_EQ(probe::Log(),
            Lines{R"(int_itempanel_impl.HoItemContourFindAnim [")" + Hint(1) + R"(","itm_desk_item1",4,true])"});
  EXPECT_EQ(Record()["done"], 0);

  struct Case {
    const char* what;
    Value stage;
    Value stage_after;
    int done;
  };
  const Value none;
  for (const Case& c : std::vector<Case>{{"no stages", none, none, 1}, {"a stage follows", {1, 2}, {2, 2}, 0}}) {
    SCOPED_TRACE(c.what);
    Record()["done"] = 0;
    Record().erase("stage");
    if (!c.stage.is_null()) Record()["stage"] = c.stage;
    Scene().use_ho_items = false;
    M().itempanel.countdown = 0;
    probe::Log().clear();
    G().ItemPanelItemComplete("desk", Hint(2), "itm_desk_item2");
    EXPECT_EQ(plat::Member(Record(), "stage"), c.stage_after);
    EXPECT_EQ(Record()["done"], c.done);
    Lines expected;
    if (c.done) expected.push_back("ho_desk.HoComplete");
    expected.push_back(R"(int_itempanel_impl.HoItemContourFindAnim [")" + Hint(2) + R"(","itm_desk_item2",0,false])");
    EXPECT_EQ(probe::Log(), expected);
  }
  // Left by the first case, which ended the scene; the second case only advances the stage and
  // does not write the saved room.
  EXPECT_EQ(SavedRoom(), "rm_porch");
}

TEST_F(PanelControl, AFoundItemOfAUseItemsSceneBecomesUsable) {
  G().ItemPanelItemEnableToUse("itm_desk_knife");
  EXPECT_FALSE(S().Exists("spr_desk_knife_1"));
  EXPECT_EQ(S().Get("spr_desk_knife_2", plat::Prop::Alpha), 1);
  EXPECT_TRUE(S().InputOn("itm_desk_knife"));
}

TEST_F(PanelControl, TheItemHintAsksThePanelOnlyWhenSomeHidingPlaceTakesInput) {
  Value items = BuildItems();
  // The items are built and their hints take input, but the panel is still hidden, so the request
  // stops at the control.
  G().ItemPanelHoHintShow();  // not shown yet
  EXPECT_TRUE(probe::Log().empty());

  G().ItemPanelShow(items);
  probe::Log().clear();
  G().ItemPanelHoHintShow();
  EXPECT_EQ(probe::Log(), Lines{"int_itempanel.ShowHoHint"});

  for (int i = 1; i <= kItems; ++i) S().SetInput(Hint(i), false);
  probe::Log().clear();
  G().ItemPanelHoHintShow();
  EXPECT_EQ(probe::Of("int_itempanel"), Lines{});

  G().ItemPanelHide();
  // The reverse of the case above: a hiding place takes input again, but the panel has been
  // hidden, and that alone is enough to keep the hint away.
  S().SetInput(Hint(1), true);
  probe::Log().clear();
  G().ItemPanelHoHintShow();
  EXPECT_EQ(probe::Of("int_itempanel"), Lines{});
}

TEST_F(PanelControl, ANewItemStageLocksTheSceneAndCountsTheNewList) {
  // The list is const here, so the control cannot alter it; the panel gets it exactly as
  // BuildItems left it, and all twelve entries are counted.
  const Value items = BuildItems();
  G().ItemPanelSetNewItem(items);
  EXPECT_TRUE(S().InputOn(interface_impl::kLock));
  EXPECT_EQ(M().itempanel.countdown, kItems);
  EXPECT_EQ(probe::Log(), Lines{"int_itempanel.Show [" + items.dump() + ",true]"});
}

TEST_F(PanelControl, NamedOperationsTakeTheArgumentsInTheOrderOfTheTypedOnes) {
  // A call by name gets its list inside the argument array and cannot change a variable of the
  // caller, so the changed list comes back as the result.
  Value items;
  f_.P().modules().Call("interface_impl", "ItemPanelItemAdd", Value::array({Value::array(), "item1", 1, Hint(1)}),
                        &items);
  EXPECT_EQ(items, Value::array({{{"name", "itm_desk_item1"}, {"marked", 1}, {"hint", Hint(1)}}}));

  Value tasks;
  f_.P().modules().Call("interface_impl", "TaskPanelShow",
                        Value::array({Value::array({{{"name", "cup"}, {"count", 2}, {"marked", 0}}})}), &tasks);
  EXPECT_EQ(tasks[0]["name"], "tsk_desk_cup");
  EXPECT_EQ(G().taskpanel_countdown, 2);

  probe::Log().clear();
  // The third argument is left out and the completion try still follows, so the named form has the
  // same default as the typed one.
  f_.P().modules().Call("interface_impl", "ItemPanelItemRemove", Value::array({"itm_desk_item1", 0}));
  EXPECT_EQ(probe::Log(),
            (Lines{R"(int_itempanel.DeleteObject ["itm_desk_item1"])", "int_itempanel.TryCompleteHo"}));
}

}  // namespace
