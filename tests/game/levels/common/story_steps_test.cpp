// The shared step helper on a small room of its own: the order of a step's
// parts, the lock around a live step, the item into and out of the bar, a
// chapter load rebuilding the room's look, animations that are missing, and
// parts that change a second room and wait until it is entered.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/interface/interface_impl.h"
#include "game/module_base.h"
#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "harness/game_fixture.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace {

using ::testing::ElementsAre;
using plat::Value;

// The chapter name is used to register the module, to start the game and in `LevelLoad`, so these
// have to stay the same. The paths below are the written asset paths with "assets/" in front and
// ".json" taken off.
constexpr std::string_view kChapter = "stepchapter";
constexpr std::string_view kChapterPath = "assets/levels/stepchapter/mod_stepchapter";
constexpr std::string_view kDenPath = "assets/levels/stepchapter/rm_den/mod_den";
constexpr std::string_view kYardPath = "assets/levels/stepchapter/rm_yard/mod_yard";
// The lock is a scene object of the interface; it counts as on while that object takes input,
// which is what `Locked` reads.
constexpr std::string_view kLock = game::interface_impl::kLock;

// One log for the whole process, filled by the handlers and by `Note`. It outlives a fixture, so
// the fixture empties it, and tests clear it between phases to see only what the next action runs.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // Fills the game hub and adds the widgets first and calls `LevelLoad` last, because the load
  // replays the done steps by the names listed here and changes the bar while it does so.
  void Start(const Value&) override {
    game::common& shell = *plat_.modules().Get<game::common>("common");
    game::GameHub& g = shell.game();
    g.room_names = {"rm_den", "rm_yard"};
    // The key is taken before it is used: the load adds it, then takes it away.
    g.progress_names = {"get_key", "use_key", "clk_lamp", "get_coin", "get_ring", "get_bell", "clk_bell", "opn_den"};
    // The same point as the x and y of `zz_box` in the scene data.
    g.zz_end_pos["zz_box"] = {512, 384};
    auto& in = *plat_.modules().Get<game::interface>("interface");
    in.WidgetAdd(game::InterfaceWidget_FrameSubroom, 0);
    in.WidgetAdd(game::InterfaceWidget_Inventory, 2);
    in.WidgetAdd(game::InterfaceWidget_BlackBarText, 1500);
    // Every chapter has the pause overlay: an unlock moves it.
    in.WidgetAdd(game::InterfaceWidget_Pause, 1800);
    shell.LevelLoad(kChapter, "std", "rm_den");
  }
};

// A key in the room, a door it opens and a lamp whose animation the scene
// data does not have.
class Den : public game::RoomModule {
 public:
  // `steps_` is built before the constructor body runs. The handlers bound there hold `this`, so
  // they are valid only as long as this module object.
  explicit Den(plat::Platform& p) : RoomModule(p), steps_(p, "rm_den") {
    Bind("get_key", [this] { steps_.Take("get_key"); });
    // Three stages: `DropOn` decides what the drop landed on, and calls on only for the place; on
    // the gate it opens the close-up instead. `RunUse` then takes the item, runs the first parts
    // and passes in `done`. `PlayAnim` calls `done` when the animation ends, and that runs the end
    // part, marks the step and lifts the lock. If `done` were dropped, the room would stay locked.
    Bind("use_key", [this] {
      steps_.DropOn({.item = "inv_key", .place = "obj_den_use_key", .gate = "gzz_den_box", .zz = "zz_box"}, [this] {
        steps_.RunUse("use_key", "", [this](game::StorySteps::Part done) {
          Log().push_back("play use_key");
          steps_.PlayAnim("anm_den_use_key", std::move(done));
        });
      });
    });
    // `anm_den_lamp` is deliberately absent from `DenScene`, so `PlayAnim` has to call `done` at
    // once. Adding an animation of that name would empty the missing-animation test of its
    // meaning.
    Bind("clk_lamp", [this] {
      steps_.RunClick("clk_lamp", "", [this](game::StorySteps::Part done) {
        steps_.PlayAnim("anm_den_lamp", std::move(done));
      });
    });
    // The touch animation is not in the scene data either, which the same test uses.
    Bind("touch_door", [this] { steps_.Touch("obj_den_use_key", "", "anm_den_door_touch"); });
    // These steps come wholly from the table, so one generic handler plays them. `step` is
    // captured by value, because the loop variable is gone by the time a handler runs.
    for (std::string step : {"get_coin", "get_ring", "get_bell", "clk_bell", "opn_den"})
      Bind(step, [this, step] { steps_.Live(step); });
    // Lets a table row write to the log: its `call` action passes one text, which names the step
    // and the part that ran.
    Bind("Note", [](const std::string& what) { Log().push_back(what); });
  }

  // Gives tests the room's own helper, to raise single parts and to play `opn_den`, which no
  // object in the scene triggers.
  game::StorySteps& Steps() { return steps_; }

  void Init() override {
    // Makes `zz_box` known as a close-up, so that the gate drop and `GotoSubRoom` can open it.
    plat_.modules().Get<game::subroom>("subroom")->Define("zz_box");
    // The box holds two takes; it closes after whichever comes last. The
    // bell's steps have every other part, two of them changing the yard.
    Value table;
    // The sequence "ring" moves nothing: its one track only lasts 1 s. It holds `clk_bell` between
    // its `beg` and `mid` parts long enough for a test to look at the lock. `loc` and `preloc`
    // take either one object with room and actions or a list of them, and both forms appear here.
    plat::ParseValue(R"({"steps": [
      {"name": "get_coin", "kind": "get", "item": "inv_coin", "from": "spr_box_coin", "zz": "zz_box", "gate": "gzz_den_box",
       "sound": ""},
      {"name": "get_ring", "kind": "get", "item": "inv_ring", "from": "spr_box_ring", "zz": "zz_box", "gate": "gzz_den_box",
       "sound": ""},
      {"name": "get_bell", "kind": "get", "item": "inv_bell", "from": "spr_den_bell", "sound": "",
       "mid": [{"delete": "gfx_den_bell"}, {"call": "rm_den:Note", "args": ["get_bell mid"]}],
       "room": [{"call": "rm_den:Note", "args": ["get_bell end"]}],
       "task": [{"call": "rm_den:Note", "args": ["get_bell task"]}],
       "loc": {"room": "rm_yard", "actions": [{"show": "spr_yard_bell"}, {"call": "rm_den:Note", "args": ["get_bell loc"]}]}},
      {"name": "clk_bell", "kind": "click", "place": "obj_den_clk_bell", "sequence": "ring",
       "beg": [{"call": "rm_den:Note", "args": ["clk_bell beg"]}],
       "mid": [{"call": "rm_den:Note", "args": ["clk_bell mid"]}],
       "end": [{"show": "spr_den_bell_rung"}, {"call": "rm_den:Note", "args": ["clk_bell end"]}],
       "map": [{"call": "rm_den:Note", "args": ["clk_bell map"]}],
       "clues": [{"call": "rm_den:Note", "args": ["clk_bell clues"]}],
       "preloc": [{"room": "rm_yard", "actions": [{"delete": "spr_yard_rope"}, {"call": "rm_den:Note", "args": ["clk_bell preloc"]}]}],
       "then": [{"call": "rm_den:Note", "args": ["clk_bell then"]}]},
      {"name": "opn_den", "kind": "on", "hint": false,
       "mid": [{"call": "rm_den:Note", "args": ["opn_den mid"]}],
       "room": [{"call": "rm_den:Note", "args": ["opn_den end"]}],
       "task": [{"call": "rm_den:Note", "args": ["opn_den task"]}],
       "loc": [{"room": "rm_den", "actions": [{"call": "rm_den:Note", "args": ["opn_den loc here"]}]},
               {"room": "rm_yard", "actions": [{"call": "rm_den:Note", "args": ["opn_den loc yard"]}]}]}],
      "sequences": {"ring": [{"object": "obj_den_clk_bell", "duration": 1}]},
      "closes": [{"zz": "zz_box", "gate": "gzz_den_box", "takes": ["get_coin", "get_ring"]}]})",
                     table);
    // Parts of one step replay in the order they were registered. The table and the C++ calls
    // below share no step name, so which of them comes first does not matter here; it would if a
    // step were split between the two.
    steps_.LoadValue(table, "den.json");
    // The room part runs at the live take and again on a load, so it may only do what is right in
    // both cases, such as deleting the picture of the key.
    steps_.Get("get_key", {.item = "inv_key", .from = "spr_den_key", .room = [this] {
                             Log().push_back("get_key room");
                             steps_.Delete("gfx_den_key");
                           }});
    // Registered as beg, inv, end, and a load replays them in that order. Live, `RunUse` takes the
    // item first, so the log there reads inv, beg, end. Tests check both orders, so the two should
    // not be made to look alike.
    steps_.Use("use_key", {.item = "inv_key",
                           .beg = [this] {
                             Log().push_back("use_key beg");
                             // The place goes as the use begins, so it cannot be touched or
                             // dropped on while the animation plays.
                             steps_.Delete("obj_den_use_key");
                           },
                           .inv = [] { Log().push_back("use_key inv"); },
                           .end = [this] {
                             Log().push_back("use_key end");
                             steps_.Show("spr_den_door_open", true);
                           }});
    steps_.Click("clk_lamp",
                 [this] {
                   Log().push_back("clk_lamp beg");
                   steps_.Delete("obj_den_clk_lamp");
                 },
                 [this] {
                   Log().push_back("clk_lamp end");
                   steps_.Show("spr_den_lamp_on");
                 });
    // Leaves `room` out on purpose: the helper has to fill in its own room, and a test reads that
    // back.
    steps_.Hint("use_key", {.type = "use", .use_place = "obj_den_use_key", .inv_obj = "inv_key"});
  }

 private:
  game::StorySteps steps_;
};

// `extra` is copied last, so it can replace the default size or any other field set before it. An
// empty parent leaves the key out altogether, which makes a root object, as the inventory items
// are.
Value Sprite(std::string name, std::string parent, Value extra = Value::object()) {
  Value o = {{"name", std::move(name)}, {"kind", "sprite"}, {"width", 60}, {"height", 60}};
  if (!parent.empty()) o["parent"] = std::move(parent);
  for (auto& [k, v] : extra.items()) o[k] = v;
  return o;
}

Value DenScene() {
  Value objects = Value::array();
  objects.push_back({{"name", "rm_den"}, {"kind", "object"}});
  objects.push_back(Sprite("spr_den_key", "rm_den", {{"x", 100}, {"y", 300}, {"events", {{"click", "rm_den:get_key"}}}}));
  // Lies on the same spot as the key but takes no input, so a click there is left to the key.
  objects.push_back(Sprite("gfx_den_key", "rm_den", {{"x", 100}, {"y", 300}, {"input", false}}));
  // A click on the place is only a touch. The use arrives another way, through the drop event of
  // the item.
  objects.push_back({{"name", "obj_den_use_key"},
                     {"kind", "object"},
                     {"parent", "rm_den"},
                     {"x", 600},
                     {"y", 300},
                     {"input_rect", {-50, -50, 100, 100}},
                     {"events", {{"click", "rm_den:touch_door"}}}});
  // Starts at alpha 0; the end part shows it, so an alpha of 1 tells a test that the part has run.
  objects.push_back(Sprite("spr_den_door_open", "rm_den", {{"x", 600}, {"y", 300}, {"alpha", 0}, {"input", false}}));
  // Ten frames at 10 fps make 1 s, so the 1.2 s the tests wait after a drop is enough for the end
  // part.
  objects.push_back({{"name", "anm_den_use_key"},
                     {"kind", "animation"},
                     {"parent", "rm_den"},
                     {"alpha", 0},
                     {"input", false},
                     {"frame_count", 10},
                     {"clips", {{"play", {{"first", 0}, {"last", 9}, {"fps", 10}}}}}});
  objects.push_back({{"name", "obj_den_clk_lamp"},
                     {"kind", "object"},
                     {"parent", "rm_den"},
                     {"x", 300},
                     {"y", 200},
                     {"input_rect", {-30, -30, 60, 60}},
                     {"events", {{"click", "rm_den:clk_lamp"}}}});
  objects.push_back(Sprite("spr_den_lamp_on", "rm_den", {{"x", 300}, {"y", 200}, {"alpha", 0}, {"input", false}}));
  // Has no events of its own. A drop on it is recognised by its name in `DropOn`, and the closes
  // entry deletes it after the last take.
  objects.push_back({{"name", "gzz_den_box"},
                     {"kind", "object"},
                     {"parent", "rm_den"},
                     {"x", 850},
                     {"y", 300},
                     {"input_rect", {-50, -50, 100, 100}}});
  // The close-up is a root object beside the room, not a child of it; the coin and the ring hang
  // under it.
  objects.push_back({{"name", "zz_box"}, {"kind", "object"}, {"x", 512}, {"y", 384}});
  objects.push_back(Sprite("spr_box_coin", "zz_box", {{"x", 400}, {"y", 384}, {"events", {{"click", "rm_den:get_coin"}}}}));
  objects.push_back(Sprite("spr_box_ring", "zz_box", {{"x", 600}, {"y", 384}, {"events", {{"click", "rm_den:get_ring"}}}}));
  // The inventory item, as the chapter's inventory hub would hold it.
  objects.push_back(Sprite("inv_key", "", {{"events", {{"drop", "rm_den:use_key"}}}}));
  objects.push_back(Sprite("inv_coin", ""));
  objects.push_back(Sprite("inv_ring", ""));
  // A compound item's view, as the chapter's inventory data would hold it.
  objects.push_back({{"name", "inv_complex_box"}, {"kind", "object"}, {"x", 512}, {"y", 384}});
  objects.push_back(Sprite("spr_box_view_lid", "inv_complex_box", {{"input", false}}));
  objects.push_back(Sprite("spr_den_bell", "rm_den", {{"x", 100}, {"y", 600}, {"events", {{"click", "rm_den:get_bell"}}}}));
  objects.push_back(Sprite("gfx_den_bell", "rm_den", {{"x", 100}, {"y", 600}, {"input", false}}));
  // Serves as the click target and as the object of the sequence "ring"; if it were deleted in the
  // `beg` part, the sequence would lose its object.
  objects.push_back(Sprite("obj_den_clk_bell", "rm_den", {{"x", 300}, {"y", 600}, {"events", {{"click", "rm_den:clk_bell"}}}}));
  objects.push_back(Sprite("spr_den_bell_rung", "rm_den", {{"x", 300}, {"y", 600}, {"alpha", 0}, {"input", false}}));
  objects.push_back(Sprite("inv_bell", ""));
  return {{"objects", objects}};
}

// The room the bell's steps change from the den.
class Yard : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  // Empty, so whatever changes in the yard must come from the den's steps.
  void Init() override {}
};

Value YardScene() {
  Value objects = Value::array();
  objects.push_back({{"name", "rm_yard"}, {"kind", "object"}});
  // The bell starts hidden and the rope starts present, so showing one and deleting the other can
  // be told from the untouched room.
  objects.push_back(Sprite("spr_yard_bell", "rm_yard", {{"alpha", 0}, {"input", false}}));
  objects.push_back(Sprite("spr_yard_rope", "rm_yard", {{"input", false}}));
  return {{"objects", objects}};
}

// Runs a real game on the chapter above. Constructing it gives a started chapter with an empty log
// and no steps done; `Reload` starts the chapter again within the same game.
class Fixture {
 public:
  // Modules and scene data must be in place before `Start`, which loads them. The log is cleared
  // first, since an earlier fixture in the same process may have left entries.
  Fixture() {
    h_.Register<Chapter>(std::string(kChapterPath), std::string(kChapter));
    h_.Register<Den>(std::string(kDenPath), "rm_den");
    h_.Register<Yard>(std::string(kYardPath), "rm_yard");
    h_.WriteAsset("levels/stepchapter/rm_den/mod_den.json", DenScene());
    h_.WriteAsset("levels/stepchapter/rm_yard/mod_yard.json", YardScene());
    Log().clear();
    Start();
  }

  void Start() {
    h_.Start(std::string(kChapter));
    h_.Advance(1.5);
  }
  // A chapter load from what was saved.
  void Reload() {
    h_.P().profiles().Save();
    Log().clear();
    Start();
  }

  hoatest::Harness& H() { return h_; }
  plat::Scene& S() { return h_.S(); }
  // Looked up again at each call, so no test holds on to a widget across a reload.
  game::int_inventory& Bar() {
    return *h_.P().modules().Get<game::interface>("interface")->WidgetAs<game::int_inventory>(
        game::InterfaceWidget_Inventory);
  }
  bool Locked() { return S().InputOn(kLock); }
  bool IsDone(std::string_view step) { return game::progress::IsDone(h_.Progress(step)); }
  // The room change is asked for inside `Run`, then 2 s pass for it to finish. Parts that waited
  // for the room have run by the time this returns.
  void Goto(std::string_view room) {
    h_.P().Run([&] { h_.P().modules().Get<game::common>("common")->GotoRoom(room); });
    h_.Advance(2);
  }
  std::string OnScreen() { return game::GetCurrentRoom(h_.P()); }
  // Opens the bar and drags the key onto `target`.
  bool DragKey(std::string_view target) {
    h_.Enter("spr_int_inventory");
    h_.Advance(0.7);
    return h_.Drag("inv_key", target);
  }

 private:
  // Must stay above `h_`: members are initialised in the order they are declared, and `h_` refers
  // to the harness inside this one.
  hoatest::RealGame game_;
  hoatest::Harness& h_ = game_.H();
};

TEST(StorySteps, ALiveUseRunsItsPartsInOrderUnderTheLock) {
  Fixture f;
  ASSERT_TRUE(f.H().Click("spr_den_key"));
  // Gives the key time to reach the bar, which `DragKey` needs.
  f.H().Advance(1.5);
  EXPECT_TRUE(f.IsDone("get_key"));
  EXPECT_EQ(f.Bar().Count("inv_key"), 1);
  EXPECT_FALSE(f.S().Exists("gfx_den_key"));
  EXPECT_THAT(Log(), ElementsAre("get_key room"));

  Log().clear();
  ASSERT_TRUE(f.DragKey("obj_den_use_key"));
  // The item leaves and the place goes at the drop; the end waits for the animation.
  EXPECT_THAT(Log(), ElementsAre("use_key inv", "use_key beg", "play use_key"));
  EXPECT_EQ(f.Bar().Count("inv_key"), 0);
  EXPECT_FALSE(f.S().Exists("obj_den_use_key"));
  EXPECT_TRUE(f.Locked());
  // The step is marked only at its end, so a save made during the animation would not hold it as
  // done.
  EXPECT_FALSE(f.IsDone("use_key"));

  // The clip lasts 1 s, so 1.2 s takes the step past its end.
  f.H().Advance(1.2);
  EXPECT_THAT(Log(), ElementsAre("use_key inv", "use_key beg", "play use_key", "use_key end"));
  EXPECT_FALSE(f.Locked());
  EXPECT_TRUE(f.IsDone("use_key"));
  EXPECT_EQ(f.S().Get("spr_den_door_open", plat::Prop::Alpha), 1);
}

TEST(StorySteps, ADropOnTheGateOpensTheCloseUpAndKeepsTheItem) {
  Fixture f;
  ASSERT_TRUE(f.H().Click("spr_den_key"));
  f.H().Advance(1.5);
  Log().clear();
  // The key is dropped on the gate, not on the place, so `DropOn` opens `zz_box` and never calls
  // the function that would run the use.
  ASSERT_TRUE(f.DragKey("gzz_den_box"));
  f.H().Advance(1);
  EXPECT_EQ(game::HubsOf(f.H().P())->cmn.current_zz, "zz_box");
  EXPECT_FALSE(f.IsDone("use_key"));
  EXPECT_TRUE(Log().empty()) << "no part runs";
  EXPECT_EQ(f.Bar().Count("inv_key"), 1) << "the key stays in the bar";
}

TEST(StorySteps, AMissingAnimationNeverLeavesTheLockOn) {
  Fixture f;
  // The lamp's animation is not in the scene data: the click ends at once.
  ASSERT_TRUE(f.H().Click("obj_den_clk_lamp"));
  // Checked without advancing time: both parts, the done mark and the unlock must all happen
  // within the click.
  EXPECT_THAT(Log(), ElementsAre("clk_lamp beg", "clk_lamp end"));
  EXPECT_TRUE(f.IsDone("clk_lamp"));
  EXPECT_FALSE(f.Locked());
  EXPECT_EQ(f.S().Get("spr_den_lamp_on", plat::Prop::Alpha), 1);

  // A touch whose animation is gone shows its caption and unlocks too.
  ASSERT_TRUE(f.H().Click("obj_den_use_key"));
  EXPECT_FALSE(f.Locked());
}

TEST(StorySteps, AChapterLoadRebuildsTheLookFromTheDoneSteps) {
  Fixture f;
  ASSERT_TRUE(f.H().Click("spr_den_key"));
  f.H().Advance(1.5);
  ASSERT_TRUE(f.DragKey("obj_den_use_key"));
  // The use has to be finished before the lamp is clicked, since the lock is on while its
  // animation plays.
  f.H().Advance(1.2);
  ASSERT_TRUE(f.H().Click("obj_den_clk_lamp"));
  ASSERT_TRUE(f.IsDone("use_key") && f.IsDone("clk_lamp"));

  f.Reload();
  // The bare names replay in list order and, within a step, in registration
  // order; the suffixed names do not run again.
  EXPECT_THAT(Log(), ElementsAre("get_key room", "use_key beg", "use_key inv", "use_key end", "clk_lamp beg",
                                 "clk_lamp end"));
  // The load adds the key for `get_key` and then takes it for `use_key`. With the two names the
  // other way round in `progress_names`, the take would find nothing and the key would stay.
  EXPECT_EQ(f.Bar().Count("inv_key"), 0) << "added by its get, taken away by its use";
  EXPECT_FALSE(f.S().Exists("gfx_den_key"));
  EXPECT_FALSE(f.S().Exists("obj_den_use_key"));
  EXPECT_FALSE(f.S().Exists("obj_den_clk_lamp"));
  EXPECT_EQ(f.S().Get("spr_den_door_open", plat::Prop::Alpha), 1);
  EXPECT_EQ(f.S().Get("spr_den_lamp_on", plat::Prop::Alpha), 1);
  EXPECT_FALSE(f.Locked());
}

TEST(StorySteps, AHintRecordWithoutARoomTakesThePlace) {
  Fixture f;
  // `at` fails the test by throwing if the record was never registered.
  const game::HintRecord& r = game::HubsOf(f.H().P())->game.hint.at("use_key");
  EXPECT_EQ(r.room, "rm_den");
  EXPECT_EQ(r.inv_obj, "inv_key");
}

// One item used in two places: the use that keeps it has numbered parts of
// the item's name and no inventory part, and the item stays in the bar.
TEST(StorySteps, ANumberedUseThatKeepsItsItem) {
  Fixture f;
  ASSERT_TRUE(f.H().Click("spr_den_key"));
  f.H().Advance(1.5);
  plat::Platform& p = f.H().P();
  // A second helper for the same room, next to the one inside the den; its row adds its own
  // subscribers to the shared hub.
  game::StorySteps steps(p, "rm_den");
  Value doc;
  ASSERT_TRUE(plat::ParseValue(R"({"steps": [
    {"name": "use_keylamp", "kind": "use", "item": "inv_key", "place": "obj_den_clk_lamp", "keep": true,
     "parts": "use_key", "number": 1, "beg": [{"delete": "obj_den_clk_lamp"}], "end": [{"show": "spr_den_lamp_on"}]}]})",
                               doc));
  p.Run([&] { steps.LoadValue(doc, "t.json"); });
  // The hub stores parts by full name. `parts`, the suffix and `number` are joined, so "use_key",
  // "_beg" and 1 give "use_key_beg1"; `Find` returns null where nothing is registered.
  const auto& subs = game::HubsOf(p)->cmn.subscribers;
  auto has = [&](std::string_view name) { return subs.Find(name) != nullptr; };
  EXPECT_TRUE(has("use_key_beg1"));
  EXPECT_TRUE(has("use_key_end1"));
  // `keep` leaves out the inventory part, the one that would take the key away.
  EXPECT_FALSE(has("use_key_inv1"));
  EXPECT_FALSE(has("use_keylamp_beg"));
  ASSERT_EQ(steps.FindRow("use_keylamp")->hint->inv_obj, "inv_key");
  // The row has no sequence, so nothing has to play and 0.1 s is enough for the end. The done mark
  // goes to the row's own name, not to the name its parts share.
  p.Run([&] { steps.PlayStep("use_keylamp"); });
  f.H().Advance(0.1);
  EXPECT_TRUE(f.IsDone("use_keylamp"));
  EXPECT_EQ(f.Bar().Count("inv_key"), 1);
  EXPECT_EQ(f.S().Get("spr_den_lamp_on", plat::Prop::Alpha), 1);
}

// A row numbered for one item used in two places names every part it
// registers with the number after the suffix, and none under its own name.
TEST(StorySteps, ANumberedRowNumbersEverySuffix) {
  Fixture f;
  plat::Platform& p = f.H().P();
  game::StorySteps steps(p, "rm_den");
  Value doc;
  // The `loc` and `preloc` parts name the den itself. The den is on screen, so they run as soon as
  // they are raised and can be checked in the same loop as the others.
  ASSERT_TRUE(plat::ParseValue(R"({"steps": [
    {"name": "use_tongsfire", "kind": "use", "item": "inv_key", "place": "obj_den_clk_lamp",
     "parts": "use_tongs", "number": 2,
     "beg": [{"call": "rm_den:Note", "args": ["beg"]}], "inv": [{"call": "rm_den:Note", "args": ["inv"]}],
     "mid": [{"call": "rm_den:Note", "args": ["mid"]}], "end": [{"call": "rm_den:Note", "args": ["end"]}],
     "task": [{"call": "rm_den:Note", "args": ["task"]}], "map": [{"call": "rm_den:Note", "args": ["map"]}],
     "clues": [{"call": "rm_den:Note", "args": ["clues"]}],
     "loc": {"room": "rm_den", "actions": [{"call": "rm_den:Note", "args": ["loc"]}]},
     "preloc": {"room": "rm_den", "actions": [{"call": "rm_den:Note", "args": ["preloc"]}]}}]})",
                               doc));
  p.Run([&] { steps.LoadValue(doc, "t.json"); });
  const auto& subs = game::HubsOf(p)->cmn.subscribers;
  for (std::string_view part : {"beg", "inv", "mid", "end", "task", "map", "clues", "loc", "preloc"}) {
    SCOPED_TRACE(std::string(part));
    // For "beg" this gives "use_tongs_beg2". The forms without the number and with the row's own
    // name must both be missing.
    const std::string numbered = "use_tongs_" + std::string(part) + "2";
    EXPECT_NE(subs.Find(numbered), nullptr);
    EXPECT_EQ(subs.Find("use_tongs_" + std::string(part)), nullptr);
    EXPECT_EQ(subs.Find("use_tongsfire_" + std::string(part)), nullptr);
    // A handler raising the part by the row's name reaches the numbered one.
    Log().clear();
    // The caller passes the row's name and the plain suffix, and the helper turns them into the
    // numbered name. Exactly one entry in the log shows that no other part was raised with it.
    p.Run([&] { steps.Raise("use_tongsfire", "_" + std::string(part)); });
    EXPECT_THAT(Log(), ElementsAre(std::string(part)));
  }
}

// A compound item's view is a place of its own: a part bound to it waits
// until the view is opened, live and after a load.
TEST(StorySteps, APartBoundToAViewRunsWhenTheViewOpens) {
  Fixture f;
  plat::Platform& p = f.H().P();
  // The den's own parts of the step log too; only the view's part counts here.
  auto Views = [] { return std::count(Log().begin(), Log().end(), "view"); };
  auto load = [&](game::StorySteps& steps) {
    Value doc;
    ASSERT_TRUE(plat::ParseValue(R"({"steps": [
      {"name": "opn_den", "kind": "on",
       "loc": {"room": "inv_complex_box",
               "actions": [{"hide": "spr_box_view_lid"}, {"call": "rm_den:Note", "args": ["view"]}]}}]})",
                                 doc));
    p.Run([&] { steps.LoadValue(doc, "t.json"); });
  };
  auto open_view = [&] {
    // The view opens at once or over time; 1 s is allowed before its part is checked.
    p.Run([&] { p.modules().Get<game::common_impl>("common_impl")->ShowComplexItem("box"); });
    f.H().Advance(1);
  };
  game::StorySteps steps(p, "rm_den");
  load(steps);
  Log().clear();
  // Plays the step live while the view is closed. The step is marked done although one of its
  // parts is still waiting.
  p.Run([&] { steps.Live("opn_den"); });
  f.H().Advance(0.5);
  ASSERT_TRUE(f.IsDone("opn_den"));
  EXPECT_EQ(Views(), 0) << "the view is not open yet";
  EXPECT_TRUE(f.S().Visible("spr_box_view_lid"));
  open_view();
  EXPECT_EQ(Views(), 1);
  EXPECT_FALSE(f.S().Visible("spr_box_view_lid"));

  f.Reload();
  // The reload built the scene again from its data, so the lid is back and the part has to be
  // registered and queued anew.
  game::StorySteps again(p, "rm_den");
  load(again);
  // This table is loaded after the chapter load has already replayed `opn_den`, so its part missed
  // that replay. Queuing the step's subscribers by hand stands in for it.
  p.Run([&] { p.modules().Get<game::common>("common")->AddSubscribersToQueue("opn_den"); });
  Log().clear();
  EXPECT_TRUE(f.S().Visible("spr_box_view_lid"));
  open_view();
  EXPECT_EQ(Views(), 1);
  EXPECT_FALSE(f.S().Visible("spr_box_view_lid"));
  EXPECT_THAT(p.trace().Seams(), ::testing::IsEmpty());
}

// The first visit runs once; a puzzle's win without the skip is recorded once.
TEST(StorySteps, TheFirstVisitAndThePuzzleWinRunOnce) {
  Fixture f;
  plat::Platform& p = f.H().P();
  game::StorySteps steps(p, "rm_den");
  int opened = 0;
  p.Run([&] { steps.On("opn_den", [&] { ++opened; }, false); });
  std::vector<bool> first;
  // Both calls sit in one `Run` with no time between them, so the first must mark the step before
  // it returns; only then can the second answer false and leave `opened` at 1.
  p.Run([&] {
    first.push_back(steps.OpenFirst("opn_den", ""));
    first.push_back(steps.OpenFirst("opn_den", ""));
  });
  EXPECT_THAT(first, ElementsAre(true, false));
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(f.IsDone("opn_den"));

  // Both values of the flag: the win is recorded as done either way, but only the win without a
  // skip gets a number under "noskipgames" in the global profile.
  for (int skip : {0, 1}) {
    SCOPED_TRACE(skip);
    // The names differ, `win_den0` and `win_den1`, so an entry left by the first pass cannot
    // satisfy the check of the second.
    const std::string record = "win_den" + std::to_string(skip);
    p.Run([&] {
      // The flag must be written before `WinPuzzle` is called, which depends on it.
      game::progress::RecordInUse(p, record)["skip"] = skip;
      steps.WinPuzzle(record);
      steps.WinPuzzle(record);
    });
    EXPECT_TRUE(f.IsDone(record));
    EXPECT_EQ(plat::Member(plat::Member(p.profile_global(), "noskipgames"), record).is_number(), skip == 0);
  }
}

// A close-up closes and its gate goes once every take in it is done,
// whichever is last; a chapter load agrees.
TEST(StorySteps, ACloseUpClosesAfterItsLastTakeInEitherOrder) {
  // Both orders are played, so the closing cannot hang on one particular take being the last.
  for (const std::vector<std::string>& order : {std::vector<std::string>{"spr_box_coin", "spr_box_ring"},
                                                std::vector<std::string>{"spr_box_ring", "spr_box_coin"}}) {
    SCOPED_TRACE(order[0]);
    // A new game for each order; progress from the first pass would otherwise leave the box
    // already emptied.
    Fixture f;
    plat::Platform& p = f.H().P();
    auto open = [&] {
      p.Run([&] { p.modules().Get<game::common>("common")->GotoSubRoom("zz_box"); });
      f.H().Advance(1.5);
    };
    // The return type is deduced as a plain value, so each call gives a copy of the name at that
    // moment, not a reference into the hub.
    auto current = [&] { return game::HubsOf(p)->cmn.current_zz; };
    open();
    ASSERT_EQ(current(), "zz_box");
    ASSERT_TRUE(f.H().Click(order[0]));
    f.H().Advance(1.5);
    // Only one of the two takes listed in the closes entry is done, so neither the close-up nor
    // the gate may change.
    EXPECT_EQ(current(), "zz_box") << "one take left: the box stays open";
    EXPECT_TRUE(f.S().Exists("gzz_den_box"));

    f.Reload();
    EXPECT_TRUE(f.S().Exists("gzz_den_box")) << "a load with one take left keeps the gate";
    // The reload does not reopen the close-up, so it is opened again for the second take.
    open();
    ASSERT_TRUE(f.H().Click(order[1]));
    f.H().Advance(1.5);
    EXPECT_EQ(current(), "") << "the last take closes it";
    EXPECT_FALSE(f.S().Exists("gzz_den_box"));
    EXPECT_EQ(f.Bar().Count("inv_coin") + f.Bar().Count("inv_ring"), 2);

    // The scene data always contains the gate, so its absence now shows that the load checked the
    // takes and deleted it again.
    f.Reload();
    EXPECT_FALSE(f.S().Exists("gzz_den_box"));
    EXPECT_THAT(p.trace().Seams(), ::testing::IsEmpty());
  }
}

// The bell's steps, each played live: the parts of the den run in their
// order (a click's after its animation), the yard's wait until it is entered.
TEST(StorySteps, PartsInAnotherRoomWaitUntilItIsEntered) {
  // `during` is the log 0.5 s after the trigger, `after` the log at 2 s, and `yard` what entering
  // the yard adds. `yard_changed` may be empty when a step leaves nothing there to look at.
  struct Case {
    std::string step;
    std::string trigger;  // "" the generic live handler
    std::vector<std::string> during, after, yard;
    std::function<bool(plat::Scene&)> yard_changed;
  };
  // Only `clk_bell` has different `during` and `after` lists: its sequence lasts 1 s, so at 0.5 s
  // just the `beg` part has run.
  const std::vector<Case> cases = {
      {"get_bell", "spr_den_bell",
       {"get_bell mid", "get_bell end", "get_bell task"},
       {"get_bell mid", "get_bell end", "get_bell task"},
       {"get_bell loc"},
       [](plat::Scene& s) { return s.Get("spr_yard_bell", plat::Prop::Alpha) == 1; }},
      {"clk_bell", "obj_den_clk_bell",
       {"clk_bell beg"},
       {"clk_bell beg", "clk_bell mid", "clk_bell end", "clk_bell map", "clk_bell clues", "clk_bell then"},
       {"clk_bell preloc"},
       [](plat::Scene& s) { return !s.Exists("spr_yard_rope"); }},
      // A loc part bound to the step's own room runs at once there.
      {"opn_den", "",
       {"opn_den mid", "opn_den end", "opn_den task", "opn_den loc here"},
       {"opn_den mid", "opn_den end", "opn_den task", "opn_den loc here"},
       {"opn_den loc yard"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    Fixture f;
    plat::Platform& p = f.H().P();
    Log().clear();
    if (c.trigger.empty())
      p.Run([&] { p.modules().Get<Den>("rm_den")->Steps().Live(c.step); });
    else
      ASSERT_TRUE(f.H().Click(c.trigger));
    f.H().Advance(0.5);
    EXPECT_EQ(Log(), c.during);
    // Derives the expected lock from the lists: if parts are still to come, the step is still
    // playing and must hold the lock; if the lists agree, it has already ended.
    EXPECT_EQ(f.Locked(), c.during != c.after) << "locked while the animation plays";
    f.H().Advance(1.5);
    EXPECT_EQ(Log(), c.after);
    EXPECT_TRUE(f.IsDone(c.step));
    EXPECT_FALSE(f.Locked());
    // `nullptr` makes an empty `std::function`, and calling that would throw.
    if (c.yard_changed) {
      EXPECT_FALSE(c.yard_changed(f.S())) << "the yard is not entered yet";
    }

    // Cleared so that the next comparison sees only the parts that entering the yard sets off.
    Log().clear();
    f.Goto("rm_yard");
    ASSERT_EQ(f.OnScreen(), "rm_yard");
    EXPECT_EQ(Log(), c.yard);
    if (c.yard_changed) {
      EXPECT_TRUE(c.yard_changed(f.S()));
    }
    Log().clear();
    // Leaves the yard and enters it again; a part that stayed in the queue would show up in the
    // log here.
    f.Goto("rm_den");
    f.Goto("rm_yard");
    EXPECT_THAT(Log(), ::testing::IsEmpty()) << "a part runs once";
    EXPECT_THAT(p.trace().Seams(), ::testing::IsEmpty());
  }
}

// A load replays every part under the bare names in registration order
// (the instant ones too); the yard's parts wait for the yard again.
TEST(StorySteps, AChapterLoadReplaysThePartsOfBothRooms) {
  Fixture f;
  plat::Platform& p = f.H().P();
  ASSERT_TRUE(f.H().Click("spr_den_bell"));
  // Follows the first click with no time between, so taking the bell must not leave the lock on.
  ASSERT_TRUE(f.H().Click("obj_den_clk_bell"));
  // Passes the 1 s of the sequence, after which `clk_bell` is done.
  f.H().Advance(1.5);
  // With no sequence to wait for, `opn_den` is done when this returns, and the next line checks it
  // without advancing time.
  p.Run([&] { p.modules().Get<Den>("rm_den")->Steps().Live("opn_den"); });
  ASSERT_TRUE(f.IsDone("get_bell") && f.IsDone("clk_bell") && f.IsDone("opn_den"));

  f.Reload();
  ASSERT_EQ(f.OnScreen(), "rm_den");
  // "clk_bell then" is missing on purpose: a `then` list runs after the live step only. The yard's
  // parts are missing because the den is on screen. The steps follow `progress_names`, not the
  // order they were played in.
  EXPECT_THAT(Log(), ElementsAre("get_bell mid", "get_bell end", "get_bell task", "clk_bell beg", "clk_bell mid",
                                 "clk_bell end", "clk_bell map", "clk_bell clues", "opn_den mid", "opn_den end",
                                 "opn_den task", "opn_den loc here"));
  EXPECT_FALSE(f.S().Exists("gfx_den_bell"));
  EXPECT_EQ(f.S().Get("spr_den_bell_rung", plat::Prop::Alpha), 1);
  EXPECT_EQ(f.Bar().Count("inv_bell"), 1);

  Log().clear();
  f.Goto("rm_yard");
  // The waiting parts run in the order of their steps, whether they are `loc` or `preloc`.
  EXPECT_THAT(Log(), ElementsAre("get_bell loc", "clk_bell preloc", "opn_den loc yard"));
  EXPECT_EQ(f.S().Get("spr_yard_bell", plat::Prop::Alpha), 1);
  EXPECT_FALSE(f.S().Exists("spr_yard_rope"));
  EXPECT_THAT(p.trace().Seams(), ::testing::IsEmpty());
}

// A step played by C++ raises a part of its row alone, by its ending.
TEST(StorySteps, AHandlerRaisesOnePartAlone) {
  Fixture f;
  plat::Platform& p = f.H().P();
  // The den's own helper, so the parts raised are those of the table it loaded.
  game::StorySteps& steps = p.modules().Get<Den>("rm_den")->Steps();
  Log().clear();
  p.Run([&] { steps.Raise("clk_bell", "_map"); });
  EXPECT_THAT(Log(), ElementsAre("clk_bell map"));
  Log().clear();
  // Raises the parts that follow the end, here `task` and `loc`, and leaves out `mid` and `end`.
  // The `loc` entry for the den runs at once; the one for the yard is queued until the room is
  // entered, as the last check shows.
  p.Run([&] { steps.RaiseAfterEnd("opn_den"); });
  EXPECT_THAT(Log(), ElementsAre("opn_den task", "opn_den loc here"));
  EXPECT_FALSE(f.IsDone("clk_bell")) << "only the bare name is ever marked";
  Log().clear();
  f.Goto("rm_yard");
  EXPECT_THAT(Log(), ElementsAre("opn_den loc yard"));
}

// A row whose other parts cannot be read is left out with a line.
TEST(StorySteps, BadPartsLeaveTheRowOut) {
  // Pairs a faulty row with a fragment of the line it must cause. For a list of entries the
  // fragment also holds the index of the bad one, such as "preloc: #0", and for a bad action its
  // own index after that.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"name": "t", "kind": "touch", "mid": [{"delete": "a"}]})", "a touch has no mid"},
      {R"({"name": "t", "kind": "on", "task": {"delete": "a"}})", "task: a part must be a list of actions"},
      {R"({"name": "t", "kind": "on", "loc": {"actions": [{"delete": "a"}]}})", "loc: needs the room it changes"},
      {R"({"name": "t", "kind": "on", "loc": {"room": "rm_yard", "actions": []}})", "loc: needs a list of actions"},
      {R"({"name": "t", "kind": "on", "preloc": []})", "preloc: an empty list"},
      {R"({"name": "t", "kind": "on", "preloc": [{"room": "rm_yard", "actions": [{"hide": "a"}], "when": 1}]})",
       "preloc: #0: 'when' is not a field of it"},
      {R"({"name": "t", "kind": "on", "loc": [{"room": "rm_yard", "actions": [{"jump": "a"}]}]})",
       "loc: #0: action #0: no known verb"},
      {R"({"name": "t", "kind": "on", "loc": "rm_yard"})", "loc: must be"},
  };
  Fixture f;
  plat::Platform& p = f.H().P();
  for (const auto& [row, why] : cases) {
    SCOPED_TRACE(row);
    // A new helper for each row: the rows are all named "t", so with a shared one a row kept by
    // mistake could be blamed on the wrong case.
    game::StorySteps steps(p, "rm_den");
    Value doc;
    ASSERT_TRUE(plat::ParseValue(R"({"steps": [)" + row + "]}", doc));
    // The trace is shared by all the cases, so the count is taken before the load and must grow by
    // exactly one. Only then is the last line surely the one this row caused.
    const std::size_t lines = p.trace().Lines().size();
    p.Run([&] { steps.LoadValue(doc, "bad.json"); });
    EXPECT_EQ(steps.FindRow("t"), nullptr);
    ASSERT_EQ(p.trace().Lines().size(), lines + 1);
    EXPECT_THAT(p.trace().Lines().back(), ::testing::HasSubstr(why));
  }
}

}  // namespace
