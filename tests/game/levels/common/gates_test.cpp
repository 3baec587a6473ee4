// Gates in a small chapter of their own: a gate leads on only when press
// and release hit it, by pointer and by name; close-up gates and their open
// points; the inventory bar's input on the way into a hidden-object scene;
// the gate highlight's fades with its popup; the item popups.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/input.h"

namespace {

using plat::Value;

// SetUp spells the same name out in the module path and in the asset paths of the rooms, so all of
// them have to change together.
constexpr std::string_view kChapter = "gatechapter";
// Added to waits that end exactly when a fade or delay does, so that the frame which finishes it
// has run.
constexpr double kFrame = 1.0 / 60;

game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }

// One class stands in for all four rooms and tells them apart by the name it was registered under.
class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string name) : RoomModule(p), name_(std::move(name)) {}
  void Init() override {
    // Only the lab has gates to close-ups, so only there are the two defined.
    if (name_ != "rm_lab") return;
    auto* sr = plat_.modules().Get<game::subroom>("subroom");
    sr->Define("zz_shelf");
    sr->Define("zz_jar");
  }

 private:
  std::string name_;
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = Shell(plat_);
    shell.game().room_names = {"rm_lab", "rm_cellar", "ho_debris", "mg_pursuit"};
    // Only the jar gets a point from the chapter. The shelf has none, which lets the close-up test
    // tell the chapter's point from the gate's own.
    shell.game().zz_end_pos["zz_jar"] = {450, 350};
    auto* m = plat_.modules().Get<game::interface>("interface");
    // The widgets are added before the level loads; the tests read the inventory bar's input and
    // the popup's text from them.
    m->WidgetAdd(game::InterfaceWidget_Inventory, 10);
    m->WidgetAdd(game::InterfaceWidget_Popup, 30);
    shell.LevelLoad(std::string(kChapter), "std", "rm_lab");
  }
};

// Builds one event entry of an object: Call("GotoRoomMUp", ...) becomes the call
// "common_impl:GotoRoomMUp" with its arguments.
Value Call(std::string op, Value args) {
  return Value{{"call", "common_impl:" + std::move(op)}, {"args", std::move(args)}};
}

// A gate whose press remembers `sender` and whose release (or click) leads
// through `up`.
Value Gate(const std::string& name, double x, double y, std::string down, std::string up, Value up_args,
           const char* up_event = "click") {
  // What follows the first underscore: "grm_lab_cellar" gives "lab_cellar". The first of up_args
  // has to be this same text, or the release will not match the press.
  const std::string sender = name.substr(name.find('_') + 1);
  Value events{{"press", Call(std::move(down), {sender})}, {up_event, Call(std::move(up), std::move(up_args))}};
  // Tests for the prefix only. Gates to rooms get the hover calls; close-up gates, named gzz_, get
  // none.
  if (name.rfind("grm_", 0) == 0) {
    events["enter"] = Call("GateMouseEnter", {sender});
    events["leave"] = Call("GateMouseLeave", {sender});
  }
  // The input area reaches 50 to each side of the object's position, so a pointer sent to At(name)
  // lands in the middle of the gate.
  return Value{{"name", name}, {"kind", "object"}, {"parent", "rm_lab"}, {"x", x}, {"y", y},
               {"input_rect", {-50, -50, 100, 100}}, {"events", events}};
}

// Builds the chapter in code: it registers the modules, writes one asset for each room and then
// starts the game in the lab. The tests act on the gates by pointer, by object name or straight
// through the hub and the core, and then look at the room, close-up, cursor or popup that results.
class Gates : public ::testing::Test {
 public:
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = f_.P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/gatechapter/mod_gatechapter", "gatechapter");
    for (const std::string room : {"rm_lab", "rm_cellar", "ho_debris", "mg_pursuit"}) {
      const std::string short_name = room.substr(room.find('_') + 1);
      // For "rm_lab" this is "levels/gatechapter/rm_lab/mod_lab". The module is registered under
      // it with "assets/" in front, the asset written without.
      const std::string path = "levels/gatechapter/" + room + "/mod_" + short_name;
      // The factory keeps its own copy of the name, because it can run after this pass of the loop
      // has ended.
      mods.Register("assets/" + path, room, [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      Value objects = Value::array({Value{{"name", room}, {"kind", "object"}}});
      if (room == "rm_lab") {
        // The one gate that leads on at release; the others use the default click, so both kinds
        // of event are covered.
        objects.push_back(Gate("grm_lab_cellar", 800, 400, "GotoRoomMDown", "GotoRoomMUp", {"lab_cellar", "rm_cellar"}, "release"));
        // The highlight of the cellar gate: it starts invisible, and takes no input so that it
        // cannot catch the pointer meant for the gate it covers.
        objects.push_back(Value{{"name", "grm_lab_cellar_focus"}, {"kind", "sprite"}, {"parent", "rm_lab"},
                                {"x", 800}, {"y", 400}, {"width", 100}, {"height", 100}, {"alpha", 0},
                                {"input", false}});
        objects.push_back(Gate("grm_lab_debris", 300, 400, "GotoRoomMDown", "GotoRoomMUp", {"lab_debris", "ho_debris"}));
        objects.push_back(
            Gate("gzz_lab_shelf", 500, 150, "GotoSubRoomMDown", "GotoSubRoomMUp", {"lab_shelf", "zz_shelf", {600, 300}}));
        // Passes the same point as the shelf's gate, but the chapter has a point of its own for
        // the jar, and that one wins.
        objects.push_back(
            Gate("gzz_lab_jar", 500, 650, "GotoSubRoomMDown", "GotoSubRoomMUp", {"lab_jar", "zz_jar", {600, 300}}));
        for (const char* zz : {"zz_shelf", "zz_jar"})
          objects.push_back(Value{{"name", zz}, {"kind", "sprite"}, {"width", 300}, {"height", 200}});
      }
      h.WriteAsset(path + ".json", Value{{"objects", objects}});
    }
    // Modules and assets have to be in place before the start, which loads them.
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(OnScreen(), "rm_lab");
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::common_impl& C() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  game::CmnHub& Cmn() { return game::HubsOf(P())->cmn; }
  game::int_popup& Popup() { return *P().modules().Get<game::int_popup>("int_popup"); }
  std::string OnScreen() { return game::GetCurrentRoom(P()); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  plat::Point At(std::string_view name) { return S().ToField(name); }
  void Down(plat::Point at) {
    Run([&] { P().input().PointerDown(at); });
  }
  void Up(plat::Point at) {
    Run([&] { P().input().PointerUp(at); });
  }
  std::string Cursor() { return P().cursors().CurrentName(); }
  double Focus() { return S().Get("grm_lab_cellar_focus", plat::Prop::Alpha); }
  // The popup's text once its delay has run; nullopt when none came up.
  std::optional<std::string> PopupText() {
    // Each call moves the game's clock on by the popup's delay, so other fades and timers run on
    // as well.
    f_.H().Advance(game::int_popup::DELAY_TIME + kFrame);
    if (Popup().PendingHide()) return std::nullopt;
    return S().GetText(game::int_popup::kText);
  }

  testchapter::Fixture f_;
};

// The cellar gate's release and the debris gate's click lead on.
TEST_F(Gates, GateLeadsOnlyWhenPressAndReleaseHitIt) {
  struct Case {
    const char* what;
    std::string press;
    plat::Point release;
    std::string room_after;
  };
  // The gates belong to the lab, so the one case that leaves it has to stay last; add new cases
  // above it.
  const std::vector<Case> cases = {
      {"release on another gate", "grm_lab_cellar", At("grm_lab_debris"), "rm_lab"},
      {"release over no gate", "grm_lab_cellar", {40, 40}, "rm_lab"},
      {"release with no press", "", At("grm_lab_cellar"), "rm_lab"},
      {"release of the other gate, by click", "grm_lab_debris", At("grm_lab_cellar"), "rm_lab"},
      {"press and release on the gate", "grm_lab_cellar", At("grm_lab_cellar"), "rm_cellar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.press.empty()) {
      Down(At(c.press));
      // Cuts "grm_": a press on "grm_lab_cellar" is remembered as "lab_cellar".
      EXPECT_EQ(C().gates.Get_goto_objname(), c.press.substr(4));
    }
    Up(c.release);
    // Wherever the release lands, even over no gate, the remembered press is gone and cannot serve
    // a later one.
    EXPECT_EQ(C().gates.Get_goto_objname(), "");
    // The room is checked only after time for a whole change, so a wrong change that is merely
    // slow is caught too.
    f_.H().Advance(1.5);
    EXPECT_EQ(OnScreen(), c.room_after);
  }
}

TEST_F(Gates, PressAndReleaseByNameAsTheFrontEndSendsThem) {
  ASSERT_TRUE(f_.H().Press("grm_lab_debris"));
  Value remembered;
  ASSERT_TRUE(C().Call("Get_goto_objname", Value::array(), &remembered));
  EXPECT_EQ(remembered, "lab_debris");
  // The cellar gate's release names "lab_cellar" while "lab_debris" is remembered: no room change
  // follows, and the press is forgotten all the same.
  ASSERT_TRUE(f_.H().Release("grm_lab_cellar"));
  EXPECT_EQ(C().gates.Get_goto_objname(), "");
  f_.H().Advance(1.5);
  EXPECT_EQ(OnScreen(), "rm_lab");

  ASSERT_TRUE(f_.H().Click("grm_lab_cellar"));
  EXPECT_EQ(C().gates.Get_goto_objname(), "");
  f_.H().Advance(1.5);
  EXPECT_EQ(OnScreen(), "rm_cellar");
  EXPECT_EQ(Shell(P()).GetCurrentRoom(), "rm_cellar") << "recorded as the current room";
}

TEST_F(Gates, RememberedSenderServesRoomAndCloseUpGatesAlike) {
  Run([&] {
    // The room gate's press is used for a close-up on purpose: both kinds share one remembered
    // sender, and only its text counts.
    Cmn().GotoRoomMDown("lab_shelf");
    Cmn().GotoSubRoomMUp("lab_jar", "zz_jar");
  });
  EXPECT_FALSE(Shell(P()).IsInSubRoom()) << "another sender";
  EXPECT_EQ(C().gates.Get_goto_objname(), "");
  Run([&] {
    // The mismatch above used up the press, so it has to be made again.
    Cmn().GotoRoomMDown("lab_shelf");
    Cmn().GotoSubRoomMUp("lab_shelf", "zz_shelf");
  });
  EXPECT_EQ(Shell(P()).GetCurrentSubRoom(), "zz_shelf");
}

TEST_F(Gates, CloseUpsOpenAtTheChaptersPointElseTheGatesElseTheCentre) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::string zz;
    plat::Point end;
  };
  // The chapter's point comes first, then the one passed with the call, then the centre at {512,
  // 384}. So the jar opens at {450, 350} even though {600, 300} or {100, 100} is passed.
  const std::vector<Case> cases = {
      {"gate with its own point", [&] { f_.H().Click("gzz_lab_shelf"); }, "zz_shelf", {600, 300}},
      {"gate to a close-up with a chapter point", [&] { f_.H().Click("gzz_lab_jar"); }, "zz_jar", {450, 350}},
      {"GotoZz, no point", [&] { Run([&] { C().gates.GotoZz("shelf"); }); }, "zz_shelf", {512, 384}},
      {"GotoZz by name, chapter point", [&] { C().Call("GotoZz", Value::array({"jar", {100, 100}})); }, "zz_jar",
       {450, 350}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    f_.H().Advance(1);
    EXPECT_EQ(Shell(P()).GetCurrentSubRoom(), c.zz);
    EXPECT_EQ(S().GetPos(c.zz), c.end);
    // Closed, and given a second to go, so that the next case starts without a close-up.
    Run([&] { Shell(P()).CloseSubRoom(); });
    f_.H().Advance(1);
  }
}

TEST_F(Gates, NamedStepsIntoRoomsScenesAndMinigames) {
  // The prefix comes from the operation: GotoMg with "pursuit" leads to "mg_pursuit". The minigame
  // goes first, because the game starts in the lab and GotoRm to it would otherwise change
  // nothing.
  for (const auto& [op, name, room] : std::vector<std::array<std::string, 3>>{
           {"GotoMg", "pursuit", "mg_pursuit"}, {"GotoRm", "lab", "rm_lab"}, {"GotoHo", "debris", "ho_debris"}}) {
    ASSERT_TRUE(C().Call(op, Value::array({name})));
    f_.H().Advance(1.5);
    EXPECT_EQ(OnScreen(), room) << op;
  }
}

struct SceneRecord {
  const char* name;
  Value record;  // null: none
  // Whether the inventory bar has its input off right after the step into the scene.
  bool bar_locked;
};

// gtest finds this by the argument's namespace and prints the case's name in failures in place of
// its raw bytes.
void PrintTo(const SceneRecord& r, std::ostream* os) { *os << r.name; }

// Runs each stored record through both ways into the scene, the gate and GotoHo.
class InventoryIntoScene : public Gates, public ::testing::WithParamInterface<SceneRecord> {
 public:
  // Has to be called before time advances, since it checks the bar on the way in and not after the
  // arrival. The module's own object and its widget must agree.
  void Expect() {
    auto* m = P().modules().Get<game::interface>("interface");
    const bool locked = GetParam().bar_locked;
    EXPECT_EQ(S().InputOn("int_inventory_impl"), !locked);
    EXPECT_EQ(S().InputOn(m->WidgetName(game::InterfaceWidget_Inventory)), !locked);
  }
  void SetUp() override {
    Gates::SetUp();
    // Written once the chapter has started but before the step, which is when the record counts. A
    // null leaves the scene without one.
    if (!GetParam().record.is_null()) game::progress::Record(P(), "win_debris") = GetParam().record;
  }
};

TEST_P(InventoryIntoScene, ThroughTheGate) {
  ASSERT_TRUE(f_.H().Click("grm_lab_debris"));
  Expect();
  f_.H().Advance(1.5);
  // The scene opens in all five cases; the record decides only about the bar.
  EXPECT_EQ(OnScreen(), "ho_debris");
}

TEST_P(InventoryIntoScene, ThroughGotoHo) {
  // Needs no remembered press, unlike the gate.
  Run([&] { C().gates.GotoHo("debris"); });
  Expect();
}

// The bar stays usable only when the scene is done and no stage is left. With {2, 2} one is still
// to be played, with {3, 2} the first number has passed the second. A record without stages goes
// by done alone. The names become part of the test names, where gtest wants letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Gates, InventoryIntoScene,
    ::testing::Values(SceneRecord{"NoRecord", Value(), true},
                      SceneRecord{"NotWon", Value{{"done", 0}, {"start", 1}}, true},
                      SceneRecord{"LastStageToPlay", Value{{"done", 1}, {"start", 1}, {"stage", {2, 2}}}, true},
                      SceneRecord{"StagesDone", Value{{"done", 1}, {"start", 1}, {"stage", {3, 2}}}, false},
                      SceneRecord{"WonWithoutStages", Value{{"done", 1}, {"start", 1}}, false}),
    [](const ::testing::TestParamInfo<SceneRecord>& info) { return std::string(info.param.name); });

TEST_F(Gates, HighlightFadesInQuicklyAndOutSlowly) {
  ASSERT_TRUE(f_.H().Enter("grm_lab_cellar"));
  f_.H().Advance(0.15);
  // The fade-in takes 0.3 s, so half the time gives half the alpha. One frame is worth about
  // 0.056, which the tolerance just covers.
  EXPECT_NEAR(Focus(), 0.5, 0.06);
  f_.H().Advance(0.15 + kFrame);
  EXPECT_DOUBLE_EQ(Focus(), 1);
  ASSERT_TRUE(f_.H().Enter("grm_lab_cellar"));
  EXPECT_DOUBLE_EQ(Focus(), 1) << "already lit: no time to go";

  ASSERT_TRUE(f_.H().Leave("grm_lab_cellar"));
  f_.H().Advance(0.5);
  EXPECT_NEAR(Focus(), 0.5, 0.02) << "a full fade-out takes 1 s";
  // A second leave halfway through must not start a new full second: the remaining 0.5 of alpha
  // takes 0.5 s, so some is left after 0.45 s and none a frame past the half second.
  ASSERT_TRUE(f_.H().Leave("grm_lab_cellar"));
  f_.H().Advance(0.45);
  EXPECT_GT(Focus(), 0);
  f_.H().Advance(0.05 + kFrame);
  EXPECT_DOUBLE_EQ(Focus(), 0) << "from half lit in half a second";
  ASSERT_TRUE(f_.H().Leave("grm_lab_cellar"));
  EXPECT_DOUBLE_EQ(Focus(), 0);
}

TEST_F(Gates, HoverSetsTheCursorAndNamesTheDestination) {
  struct Case {
    const char* what;
    std::string sender;
    Value cursor, roomto;
    std::string cursor_after;
    std::optional<std::string> popup;
  };
  // The destination is the part of the sender after its underscore: "lab_cellar" shows
  // "pop_cellar", and "cellar" shows nothing though the cursor is still set. A null cursor means
  // the default one; a number or a name picks another, 6 being CURSOR_DOWN.
  const std::vector<Case> cases = {
      {"the gate's destination", "lab_cellar", Value(), Value(), "CURSOR_DEFAULT", "pop_cellar"},
      {"a popup name of its own", "lab_cellar", 6, "extra", "CURSOR_DOWN", "pop_extra"},
      {"a cursor by name", "lab_cellar", "CURSOR_UP", Value(), "CURSOR_UP", "pop_cellar"},
      {"a sender naming no destination", "cellar", Value(), Value(), "CURSOR_DEFAULT", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from a cursor that no case expects, so a call that sets none is noticed.
    P().cursors().SetCurrent("CURSOR_HAND");
    ASSERT_TRUE(C().Call("GateMouseEnter", Value::array({c.sender, c.cursor, c.roomto})));
    EXPECT_EQ(Cursor(), c.cursor_after);
    EXPECT_EQ(PopupText(), c.popup);
    ASSERT_TRUE(C().Call("GateMouseLeave", Value::array({c.sender})));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    EXPECT_EQ(PopupText(), std::nullopt) << "leaving hides it";
    // Long enough for a full fade-out of the highlight before the next case.
    f_.H().Advance(1);
  }
}

TEST_F(Gates, ItemPopupsSetTheirCursor) {
  P().cursors().SetCurrent("CURSOR_HAND");
  Run([&] { Cmn().ShowPopupInv("inv_key"); });
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  // Item popups keep the whole name after "pop_", where a gate's popup takes only the destination.
  EXPECT_EQ(PopupText(), "pop_inv_key");
  Run([&] { Cmn().HidePopupInv(); });
  EXPECT_EQ(PopupText(), std::nullopt);

  Run([&] { Cmn().ShowPopupInv("inv_key", 3); });
  EXPECT_EQ(Cursor(), "CURSOR_GET");
  // Set again by hand, so that the default below can come only from the hide.
  P().cursors().SetCurrent("CURSOR_HAND");
  Run([&] { Cmn().HidePopupInv(); });
  EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
  EXPECT_EQ(PopupText(), std::nullopt) << "hidden before its delay ran out";
}

}  // namespace
