// Item use in a small chapter of its own: the drop test with its refusals,
// compound items opening, taking a part and yielding their product, the
// holder's way out of close-ups and minigames, multi-piece items and the
// input lock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace {

using plat::Value;

constexpr std::string_view kChapter = "itemchapter";
constexpr std::string_view kInventoryPath = "assets/levels/itemchapter/mod_inventory1";
// The view that ShowComplexItem("figurine") opens, as GetCurrentComplexInv reports it.
const std::string kView = "inv_complex_figurine";

// Shared by the rooms, the inventory module and the tests. Being static, it outlives a single
// test, so SetUp empties it.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }
game::common_impl& Core(plat::Platform& p) { return *p.modules().Get<game::common_impl>("common_impl"); }
game::interface& Manager(plat::Platform& p) { return *p.modules().Get<game::interface>("interface"); }

// Writes the flag straight into the step's record, so a test can put a step into the done state
// without playing it.
void SetDone(plat::Platform& p, std::string_view name) { game::progress::Record(p, name)["done"] = 1; }

// A room of the chapter: clicks on its button are counted; rm_lab holds
// the close-up zz_shelf.
class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string name) : RoomModule(p), name_(std::move(name)) {
    // The log entry carries the room's name, so a test can tell which room's button took a click.
    Bind("clk_button", [this] { Log().push_back(name_ + " button"); });
  }
  void Init() override {
    if (name_ == "rm_lab") plat_.modules().Get<game::subroom>("subroom")->Define("zz_shelf");
  }

 private:
  std::string name_;
};

// The chapter's inventory module: the figurine takes its wings inside its
// view and becomes the mended figurine.
class Inventory : public plat::Module {
 public:
  // Scene data reaches this handler by its bound name: the drop event of inv_wings names
  // inventory1:use_figurine_wings.
  explicit Inventory(plat::Platform& p) : Module(p) {
    Bind("use_figurine_wings", [this] {
      game::common_impl& core = Core(plat_);
      // Checked before anything changes, so a drop beside the target leaves the bar, the step and
      // the view as they were.
      if (!core.ObjIntersectCheck("inv_wings", "obj_complex_figurine_use_wings")) {
        Log().push_back("wrong");
        return;
      }
      game::interface& m = Manager(plat_);
      m.InventoryItemRemove("inv_wings");
      // The step is marked and the wings shown while the view is still up; then the view is told
      // to close and the bar swaps the figurine for its product.
      SetDone(plat_, "use_wings");
      plat_.scene().SetVisible("spr_complex_figurine_wings", true);
      core.HideComplexItem();
      m.InventoryItemRemove("inv_figurine");
      m.InventoryItemAdd("inv_fixedfigurine");
      Log().push_back("mended");
    });
  }
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = Shell(plat_);
    // The prefixes matter to the code under test: a plain lock behaves differently in ho_debris,
    // and opening a compound item leaves mg_pursuit but not mg_darkroom.
    shell.game().room_names = {"rm_lab", "rm_cellar", "ho_debris", "mg_pursuit", "mg_darkroom"};
    shell.game().progress_names = {"get_wings", "use_wings"};
    game::interface& m = Manager(plat_);
    m.WidgetAdd(game::InterfaceWidget_Inventory, 10);
    m.ComplexInvAdd(20);
    plat_.LoadModule(kInventoryPath);
    shell.LevelLoad(std::string(kChapter), "std", "rm_lab");
  }
};

// The rectangle is centred on the object, so a width of 80 reaches from -40 to 40 around x. An
// empty parent or null events leave their keys out of the data.
Value Obj(std::string name, std::string parent, double x, double y, double w, double h, Value events = nullptr) {
  Value o{{"name", std::move(name)}, {"kind", "object"}, {"x", x}, {"y", y}, {"input_rect", {-w / 2, -h / 2, w, h}}};
  if (!parent.empty()) o["parent"] = std::move(parent);
  if (!events.is_null()) o["events"] = std::move(events);
  return o;
}

Value Sprite(std::string name, std::string parent, double w = 40, double h = 40) {
  Value o{{"name", std::move(name)}, {"kind", "sprite"}, {"width", w}, {"height", h}};
  if (!parent.empty()) o["parent"] = std::move(parent);
  return o;
}

class Items : public ::testing::Test {
 public:
  // Modules and scene files must exist before Start loads them. After two seconds the chapter
  // stands in rm_lab, and the log is emptied so that a test sees just its own entries.
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = f_.P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/itemchapter/mod_itemchapter", "itemchapter");
    testchapter::Add<Inventory>(mods, kInventoryPath, "inventory1");
    for (const std::string room : {"rm_lab", "rm_cellar", "ho_debris", "mg_pursuit", "mg_darkroom"}) {
      // ho_debris gives "debris", used both for mod_debris and for obj_debris_button.
      const std::string short_name = room.substr(room.find('_') + 1);
      // Kept without the "assets/" prefix, which the module registration adds and WriteAsset does
      // not want.
      const std::string path = "levels/itemchapter/" + room + "/mod_" + short_name;
      mods.Register("assets/" + path, room, [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      Value objects = Value::array({Value{{"name", room}, {"kind", "object"}}});
      objects.push_back(Obj("obj_" + short_name + "_button", room, 200, 600, 80, 80,
                            Value{{"click", room + ":clk_button"}}));
      if (room == "rm_lab") {
        // The lock covers 460 to 540 by 360 to 440, and the probe 500 to 520 by 400 to 420, so the
        // probe lies wholly on the lock from the start. The far object, at 90 to 110 on both axes,
        // touches neither.
        objects.push_back(Obj("obj_lab_lock", room, 500, 400, 80, 80));
        objects.push_back(Obj("obj_lab_probe", room, 510, 410, 20, 20));
        objects.push_back(Obj("obj_lab_far", room, 100, 100, 20, 20));
        objects.push_back(Obj("zz_shelf", "", 480, 320, 400, 300));
      }
      h.WriteAsset(path + ".json", Value{{"objects", objects}});
    }
    Value inv = Value::array();
    inv.push_back(Sprite("inv_figurine", ""));
    // A press opens the view through scene data, the same way as in play, with the item's short
    // name as the argument.
    inv.back()["events"] = {{"press", {{"call", "common_impl:ShowComplexItem"}, {"args", {"figurine"}}}}};
    inv.push_back(Sprite("inv_wings", ""));
    inv.back()["events"] = {{"drop", "inventory1:use_figurine_wings"}};
    inv.push_back(Sprite("inv_fixedfigurine", ""));
    inv.push_back(Sprite("inv_book", ""));
    inv.push_back(Obj("inv_complex_figurine", "", 0, 0, 400, 300));
    inv.push_back(Obj("obj_complex_figurine_use_wings", "inv_complex_figurine", 60, -40, 60, 60));
    inv.push_back(Sprite("spr_complex_figurine_wings", "inv_complex_figurine"));
    // Hidden until the wings have been put in, so its visibility shows that the handler ran to
    // that point.
    inv.back()["visible"] = false;
    inv.push_back(Obj("inv_complex_book", "", 0, 0, 400, 300));
    // Runs from 0 because the counter also has a picture for "none", while the pieces start at 1:
    // three pieces and four counters.
    for (int k = 0; k <= 3; ++k) {
      if (k > 0) inv.push_back(Sprite("inv_shellpart" + std::to_string(k), ""));
      inv.push_back(Sprite("inv_shellpart_num" + std::to_string(k), ""));
    }
    h.WriteAsset("levels/itemchapter/mod_inventory1.json", Value{{"objects", inv}});
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_lab");
    Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::common_impl& C() { return Core(P()); }
  game::interface& M() { return Manager(P()); }
  game::CmnHub& Cmn() { return game::HubsOf(P())->cmn; }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // A player's click at the object's place: whatever lies on top takes it.
  void ClickAt(std::string_view name) {
    const plat::Point at = S().ToField(name);
    Run([&] {
      P().input().PointerDown(at);
      P().input().PointerUp(at);
    });
  }
  // 1.5 s are enough for the room change to finish, and the assertion stops the helper if it has
  // not.
  void GoTo(std::string_view room) {
    Run([&] { Shell(P()).GotoRoom(room); });
    f_.H().Advance(1.5);
    ASSERT_EQ(game::GetCurrentRoom(P()), room);
  }
  void AddToBar(std::string_view item) {
    Run([&] { M().InventoryItemAdd(item); });
  }
  void OpenFigurine() {
    Run([&] { C().ShowComplexItem("figurine"); });
    f_.H().Advance(0.6);
    ASSERT_EQ(M().GetCurrentComplexInv(), kView);
  }
  // Names in the order the bar keeps them, so comparing with a list checks both content and order.
  std::vector<std::string> InBar() {
    std::vector<std::string> out;
    for (const auto& e : P().modules().Get<game::int_inventory>("int_inventory")->Objects()) out.push_back(e.name);
    return out;
  }
  // The cover and the interface are locked separately, and the lock tests read both to see which
  // of the two was affected.
  bool CoverOn() { return S().InputOn("obj_int_top_lock"); }
  bool InterfaceOn() { return S().InputOn(M().originhub); }

  testchapter::Fixture f_;
};

// --- the drop test ------------------------------------------------------------------------

struct Refusal {
  const char* name;
  // Puts one obstacle in the way and leaves everything else as SetUp made it.
  std::function<void(Items&)> setup;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class ApplyObjRefusals : public Items, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ApplyObjRefusals, RefuseTheRightDrop) {
  // The control: the same drop succeeds first, so the refusals below can come from nothing but the
  // setup.
  EXPECT_TRUE(C().ApplyObj("obj_lab_probe", "obj_lab_lock")) << "the drop counts while nothing is in the way";
  GetParam().setup(*this);
  EXPECT_FALSE(C().ApplyObj("obj_lab_probe", "obj_lab_lock"));
  // The same question through the hub and as a named operation, since scene data and other modules
  // do not call the class directly. All three ways have to agree.
  EXPECT_FALSE(Cmn().ApplyObj("obj_lab_probe", "obj_lab_lock"));
  Value answer;
  ASSERT_TRUE(C().Call("ApplyObj", Value::array({"obj_lab_probe", "obj_lab_lock"}), &answer));
  EXPECT_EQ(answer, Value(false));
}

INSTANTIATE_TEST_SUITE_P(
    Items, ApplyObjRefusals,
    ::testing::Values(
        Refusal{"OffTarget", [](Items& t) { t.S().SetPos("obj_lab_probe", 800, 700); }},
        Refusal{"DuringRoomFade",
                [](Items& t) {
                  t.Run([&] { Shell(t.P()).GotoRoom("rm_cellar"); });
                  t.f_.H().Advance(0.2);
                  // Without this check the case could pass merely because the room had already
                  // changed. At 0.2 s rm_lab is still current, so it is the fade that refuses.
                  ASSERT_EQ(game::GetCurrentRoom(t.P()), "rm_lab") << "the old room is still on screen";
                }},
        Refusal{"CompoundItemOpen", [](Items& t) { t.OpenFigurine(); }},
        Refusal{"NoteOpen", [](Items& t) { t.Run([&] { t.C().ShowNote("spr_lab_note"); }); }},
        Refusal{"CharacterDialog", [](Items& t) { t.C().current_dialog = "dlg_lab_doctor"; }},
        Refusal{"FullscreenVideo", [](Items& t) { t.C().video_inprogress = true; }}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST_F(Items, DropTestLooksWithinTheOpenCloseUp) {
  Run([&] { Shell(P()).GotoSubRoom("zz_shelf"); });
  f_.H().Advance(1);
  // The probe still lies on the lock; what changed is that the search is now confined to zz_shelf.
  EXPECT_FALSE(C().ApplyObj("obj_lab_probe", "obj_lab_lock")) << "the room's own targets are out of reach";
}

// --- compound items ------------------------------------------------------------------------

TEST_F(Items, CompoundItemOpensTakesItsPartAndYieldsTheProduct) {
  bool seen_hidden = false;
  Run([&] {
    // Registered for the figurine's view and put into the queue, so it should run when that view
    // opens. It records the holder's state at that moment, which shows whether it ran before the
    // view was displayed.
    Cmn().AddSubscriber("use_wings", [&] {
      auto* holder = P().modules().Get<game::int_complex_inv>("int_complex_inv");
      seen_hidden = holder->State() == "hidden";
    }, kView);
    Cmn().AddSubscribersToQueue("use_wings");
    // Adding the figurine as a compound item is what takes away its dragging; the wings, added in
    // the ordinary way, keep theirs.
    C().InventoryComplexItemAdd("inv_figurine", "");
  });
  AddToBar("inv_wings");
  EXPECT_FALSE(S().Draggable("inv_figurine")) << "a press opens it instead";
  EXPECT_TRUE(S().Draggable("inv_wings"));

  ASSERT_TRUE(f_.H().Press("inv_figurine"));
  EXPECT_TRUE(seen_hidden) << "the view's waiting steps ran before it showed";
  EXPECT_TRUE(P().sound().IsPlaying("assets/levels/common/audio/aud_take_inventory"));
  f_.H().Advance(0.6);
  ASSERT_EQ(M().GetCurrentComplexInv(), kView);
  // Probe and lock still overlap, so the open view alone makes this false.
  EXPECT_FALSE(C().ApplyObj("obj_lab_probe", "obj_lab_lock")) << "no use on the room behind the view";

  ASSERT_TRUE(f_.H().Drag("inv_wings", "obj_complex_figurine_use_wings"));
  // Exactly one entry: the drop reached the handler once and passed its overlap check.
  EXPECT_EQ(Log(), std::vector<std::string>{"mended"});
  EXPECT_TRUE(S().Visible("spr_complex_figurine_wings"));
  f_.H().Advance(0.6);
  EXPECT_EQ(M().GetCurrentComplexInv(), "") << "the view closes once it yields its product";
  // Both ingredients have left the bar and the product alone remains.
  EXPECT_EQ(InBar(), std::vector<std::string>{"inv_fixedfigurine"});
}

TEST_F(Items, IntersectCheckNeedsItsOwnViewOpen) {
  S().SetPos("obj_lab_probe", 0, 0);
  // Taken out of the room so that it can be laid over a target inside a view.
  Run([&] { S().Attach("obj_lab_probe", "layer_interface"); });
  auto probe_on_target = [&] {
    // Reads the target's place anew at each call, because the view has to be open and settled for
    // the position to count.
    S().SetPos("obj_lab_probe", S().ToField("obj_complex_figurine_use_wings").x,
               S().ToField("obj_complex_figurine_use_wings").y);
  };
  // The view is worked out from the target's name: obj_complex_figurine_use_wings belongs to
  // inv_complex_figurine, and that one has to be open.
  EXPECT_FALSE(C().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings")) << "no view open";
  Run([&] { C().ShowComplexItem("book"); });
  f_.H().Advance(0.6);
  ASSERT_EQ(M().GetCurrentComplexInv(), "inv_complex_book");
  probe_on_target();
  EXPECT_FALSE(C().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings")) << "another view is open";
  // The third argument replaces the view derived from the name, so the open book satisfies the
  // check although the target is the figurine's.
  EXPECT_TRUE(C().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings", "inv_complex_book"))
      << "a view given by name";

  // The book has to be closed first, since asking for another item while a view is open closes
  // that view and opens nothing.
  Run([&] { C().HideComplexItem(); });
  f_.H().Advance(0.6);
  OpenFigurine();
  probe_on_target();
  EXPECT_TRUE(C().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings"));
  EXPECT_TRUE(Cmn().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings"));
  EXPECT_FALSE(C().ObjIntersectCheck("obj_lab_far", "obj_complex_figurine_use_wings")) << "no overlap";
  EXPECT_FALSE(C().ObjIntersectCheck("obj_lab_probe", "wings")) << "a name without fields names no view";
  // The same flag makes ApplyObj refuse, as the FullscreenVideo case shows.
  C().video_inprogress = true;
  EXPECT_TRUE(C().ObjIntersectCheck("obj_lab_probe", "obj_complex_figurine_use_wings"))
      << "the drop test's guards do not apply inside a view";
}

TEST_F(Items, OpeningAnotherItemClosesTheOpenOneAndOpensNothing) {
  OpenFigurine();
  // The second request is used up by closing the figurine, so the player has to ask again to see
  // the book.
  Run([&] { C().ShowComplexItem("book"); });
  f_.H().Advance(0.6);
  EXPECT_EQ(M().GetCurrentComplexInv(), "");
  EXPECT_EQ(P().modules().Get<game::int_complex_inv>("int_complex_inv")->State(), "hidden");
}

TEST_F(Items, OpeningClosesTheCloseUpAndLeavesMinigamesButTheTwoDarkOnes) {
  Run([&] { Shell(P()).GotoSubRoom("zz_shelf"); });
  f_.H().Advance(1);
  ASSERT_TRUE(Shell(P()).IsInSubRoom());
  OpenFigurine();
  EXPECT_FALSE(Shell(P()).IsInSubRoom());
  Run([&] { C().HideComplexItem(); });
  f_.H().Advance(0.6);

  GoTo("mg_pursuit");
  // The view opens at once, while the way out of the minigame is an ordinary room change that
  // needs the 1.5 s below.
  OpenFigurine();
  f_.H().Advance(1.5);
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_lab") << "back to the room the minigame was entered from";

  // Closed so that the next request opens a view instead of being spent on closing this one.
  Run([&] { C().HideComplexItem(); });
  f_.H().Advance(0.6);
  GoTo("mg_darkroom");
  OpenFigurine();
  f_.H().Advance(1.5);
  EXPECT_EQ(game::GetCurrentRoom(P()), "mg_darkroom");
}

TEST_F(Items, NamedOperationsForTheWidgetsAndSceneData) {
  ASSERT_TRUE(C().Call("ShowComplexItem", Value::array({"figurine"})));
  f_.H().Advance(0.6);
  EXPECT_EQ(M().GetCurrentComplexInv(), kView);
  ASSERT_TRUE(C().Call("HideComplexItem"));
  f_.H().Advance(0.6);
  EXPECT_EQ(M().GetCurrentComplexInv(), "");

  Run([&] {
    // The second argument stays empty, and the third names an operation to run once the item has
    // been added; the room's button handler serves here because it leaves a trace in the log.
    C().Call("InventoryComplexItemAdd", Value::array({"inv_book", "", "rm_lab:clk_button"}));
  });
  EXPECT_EQ(InBar(), std::vector<std::string>{"inv_book"});
  EXPECT_FALSE(S().Draggable("inv_book"));
  EXPECT_EQ(Log(), std::vector<std::string>{"rm_lab button"}) << "the add's end action";
}

TEST_F(Items, UseItemStopsAfterTheFirstHandlerThatTakesIt) {
  std::vector<int> tried;
  auto handler = [&](int n, bool takes) {
    // The number and the answer are copied, because the lambda outlives the call that makes it;
    // the list is shared by reference so that the test can read it.
    return [&tried, n, takes] {
      tried.push_back(n);
      return takes;
    };
  };
  // An empty handler is skipped, the second one takes the item, and the third must not run.
  game::common_impl::UseItem({handler(1, false), nullptr, handler(2, true), handler(3, true)});
  EXPECT_EQ(tried, (std::vector<int>{1, 2}));
  tried.clear();
  // When nobody takes the item, every handler has had its turn.
  game::common_impl::UseItem({handler(1, false), handler(2, false)});
  EXPECT_EQ(tried, (std::vector<int>{1, 2}));
}

// --- multi-piece items ---------------------------------------------------------------------------

TEST_F(Items, MultiPieceItemShowsItsPiecesAndOneCounter) {
  auto alpha = [&](const std::string& o) { return S().Get(o, plat::Prop::Alpha); };
  // With no step done the counter shows num0.
  Run([&] { Cmn().GetMultyObject("shellpart", 3); });
  EXPECT_EQ(alpha("inv_shellpart_num0"), 1) << "no piece yet";
  SetDone(P(), "get_shellpart1");
  SetDone(P(), "get_shellpart3");
  // The pieces follow the steps get_shellpart1 to get_shellpart3. Called again after two were
  // marked, it lights pieces 1 and 3 and the one counter that equals their number, num2, and sets
  // the other counters to 0.
  Run([&] { C().GetMultyObject("shellpart", 3); });
  EXPECT_EQ(alpha("inv_shellpart1"), 1);
  EXPECT_EQ(alpha("inv_shellpart2"), 0);
  EXPECT_EQ(alpha("inv_shellpart3"), 1);
  for (int k : {0, 1, 3}) EXPECT_EQ(alpha("inv_shellpart_num" + std::to_string(k)), 0) << k;
  EXPECT_EQ(alpha("inv_shellpart_num2"), 1);
  EXPECT_FALSE(C().CheckMultiObject("shellpart", 3));
  // The count is how many pieces to look for: with 1 it asks after the first piece only, which is
  // there, while with 3 the missing second piece makes it false.
  EXPECT_TRUE(Cmn().CheckMultiObject("shellpart", 1));
  SetDone(P(), "get_shellpart2");
  EXPECT_TRUE(C().CheckMultiObject("shellpart", 3));
  Value answer;
  ASSERT_TRUE(C().Call("CheckMultiObject", Value::array({"shellpart", 3}), &answer));
  EXPECT_EQ(answer, Value(true));
}

// --- the input lock ------------------------------------------------------------------------------

TEST_F(Items, PlainLockCoversRoomsButNotHiddenObjectScenes) {
  Run([&] { C().Lock(1); });
  EXPECT_TRUE(CoverOn());
  // The button itself is untouched. The click is lost because the cover lies above it.
  ClickAt("obj_lab_button");
  EXPECT_TRUE(Log().empty()) << "the cover takes the click";
  Run([&] { C().Lock(0); });
  ClickAt("obj_lab_button");
  EXPECT_EQ(Log(), std::vector<std::string>{"rm_lab button"});

  GoTo("ho_debris");
  Log().clear();
  Run([&] { C().Lock(1); });
  EXPECT_FALSE(CoverOn());
  ClickAt("obj_debris_button");
  EXPECT_EQ(Log(), std::vector<std::string>{"ho_debris button"});
  // Naming the room explicitly covers even a hidden object scene, which the plain lock leaves
  // open.
  Run([&] { C().Lock(1, game::common_impl::LockParams{.room = true}); });
  EXPECT_TRUE(CoverOn());
  Log().clear();
  ClickAt("obj_debris_button");
  EXPECT_TRUE(Log().empty());
}

TEST_F(Items, LockWithInterfaceAndRoomLocksTheInterfaceOnly) {
  // With both fields set, the interface wins and the room stays uncovered.
  Run([&] { Cmn().Lock(1, game::LockParams{.interface = true, .room = true}); });
  EXPECT_FALSE(InterfaceOn());
  EXPECT_FALSE(CoverOn());
  ClickAt("obj_lab_button");
  EXPECT_EQ(Log(), std::vector<std::string>{"rm_lab button"}) << "the scene stays clickable";
  Run([&] { Cmn().Lock(0); });
  EXPECT_TRUE(InterfaceOn());
}

TEST_F(Items, LocksDoNotNest) {
  struct Step {
    int state;
    Value params;
  };
  // A plain lock and one with "room" both put the cover on, and "interface" switches the interface
  // off. After four locks in a row both are in force.
  const std::vector<Step> steps = {{1, Value()}, {1, Value{{"room", 1}}}, {1, Value{{"interface", 1}}}, {1, Value()}};
  Run([&] {
    for (const Step& s : steps) C().Call("Lock", Value::array({s.state, s.params}));
  });
  EXPECT_TRUE(CoverOn());
  EXPECT_FALSE(InterfaceOn());
  // There is no count to work off: the first release lifts both locks, although it names just the
  // room.
  Run([&] { C().Call("Lock", Value::array({0, Value{{"room", 1}}})); });
  EXPECT_FALSE(CoverOn()) << "one release frees everything, whatever its params";
  EXPECT_TRUE(InterfaceOn());

  // An empty object is not the same as no params. Value() above means a plain lock, while an
  // object without either key selects nothing.
  Run([&] { C().Call("Lock", Value::array({1, Value::object()})); });
  EXPECT_FALSE(CoverOn()) << "params without either key lock nothing";
  EXPECT_TRUE(InterfaceOn());
}

TEST_F(Items, HolderFadesHoldTheLockThroughTheNamedOperation) {
  Run([&] { C().ShowComplexItem("figurine"); });
  // Checked with no time passed, so the lock must come with the call that starts the fade. It has
  // to be released by the time the fade is over, or the room would stay covered.
  EXPECT_TRUE(CoverOn()) << "the holder's skin locks while it fades in";
  f_.H().Advance(0.6);
  EXPECT_FALSE(CoverOn());
}

}  // namespace
