// Input: hit testing with blocking, handlers as values, delivery by name
// and by point, click and drag sequences, release listeners, drop tests.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/input.h"

using plat::Event;
using plat::Handler;
using plat::Kind;
using plat::Point;
using plat::Value;

namespace {

// Records every operation it is called with, and what the input says about it.
class Recorder : public plat::Module {
 public:
  // info is a copy taken while the event is being delivered. The target and key that Current()
  // reports are empty again afterwards, so a test that looks later has to read them from here.
  struct Call {
    std::string op;
    Value args;
    plat::EventInfo info;
  };
  explicit Recorder(plat::Platform& p) : Module(p) {
    for (int e = 0; e < plat::kEventCount; ++e) {
      // The operation takes the event's name. The lambda below keeps its own copy, because this
      // string ends with the loop pass while the operation lives on.
      const std::string op(plat::EventName(static_cast<Event>(e)));
      Op(op, [this, op](const Value& args) {
        // Recorded before the reaction runs, so a reaction that deletes the sender or rebinds its
        // handler still leaves the call on record.
        calls.push_back({op, args, plat_.input().Current()});
        // find instead of operator[]: the latter would insert an empty std::function, and calling
        // that throws std::bad_function_call.
        if (auto it = reactions.find(op); it != reactions.end()) it->second(plat_.input().Current());
        return Value();
      });
    }
  }
  std::vector<Call> calls;
  // Keyed by operation, not by event: once a test binds Press to the operation "click", a press
  // runs reactions["click"].
  std::map<std::string, std::function<void(const plat::EventInfo&)>> reactions;
};

// Gives each test a harness with one Recorder loaded under the name "rec". Handlers and release
// listeners write into the same calls vector, so comparing Seen() with a list also checks their
// order among each other.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register<Recorder>("assets/test/mod_rec", "rec");
    // The path has to match the one registered above. A null rec is a fatal failure in SetUp;
    // googletest then skips the test body, so the tests can use rec unchecked.
    rec = dynamic_cast<Recorder*>(h.P().LoadModule("assets/test/mod_rec"));
    ASSERT_NE(rec, nullptr);
  }

  // A plain object of w x h centred on (x, y) in its parent's frame.
  void Make(const std::string& name, const std::string& parent, double x, double y, double w, double hgt) {
    // A failed ASSERT leaves just this helper, not the calling test. An object made with 100, 100,
    // 40, 40 directly under a layer covers 80..120 both ways; a size of 0 makes a container or key
    // receiver without an area to hit.
    ASSERT_NE(S().Create(name, Kind::Object, parent), nullptr) << name;
    S().SetPos(name, x, y);
    S().Set(name, plat::Prop::Width, w);
    S().Set(name, plat::Prop::Height, hgt);
  }
  // Binds every event of the object to the recorder's operation of the same name.
  void BindAll(const std::string& name) {
    // Enter and Leave are bound as well, so tests that use BindAll see hover events in their
    // sequences, while tests that bind single events do not.
    for (int e = 0; e < plat::kEventCount; ++e)
      in().SetHandler(name, static_cast<Event>(e), Handler{"rec", std::string(plat::EventName(static_cast<Event>(e)))});
  }
  // "event sender" per call, listeners as "listener".
  std::vector<std::string> Seen() const {
    // An entry written by a listener carries an empty EventInfo, so there is no sender to print
    // for it.
    std::vector<std::string> out;
    for (const auto& c : rec->calls) out.push_back(c.op == "listener" ? c.op : c.op + " " + c.info.sender);
    return out;
  }
  void Listen() {
    // Good for one release. A test has to call this again before the next release it wants to
    // hear.
    in().OnNextRelease([this] { rec->calls.push_back({"listener", Value(), {}}); });
  }

  plat::Scene& S() { return h.S(); }
  plat::Input& in() { return h.P().input(); }

  hoatest::Harness h;
  // A plain pointer to the module loaded through h; the fixture does not delete it.
  Recorder* rec = nullptr;
};

using Seq = std::vector<std::string>;

// Each row builds the same scene, changes it through setup and asks what lies at one point. An
// empty name means that nothing was hit.
TEST(InputHit, TopmostObjectTakingInputIsHit) {
  // Back covers 50..150 and front 120..160, so (130, 130) lies in both and (60, 60) in back alone.
  // x = 150 is back's right edge and already counts as outside. In the last row the input rect is
  // relative to the object's position: -50, -50, 300, 10 at (100, 100) gives x 50..350 and y
  // 50..60, so (300, 55) hits although back is drawn only up to 150.
  const struct {
    const char* what;
    std::function<void(plat::Scene&)> setup;
    Point at;
    const char* hit;
  } cases[] = {
      {"front over back", [](plat::Scene&) {}, {130, 130}, "spr_front"},
      {"back alone", [](plat::Scene&) {}, {60, 60}, "spr_back"},
      {"nothing", [](plat::Scene&) {}, {10, 10}, ""},
      {"right and bottom edges are outside", [](plat::Scene&) {}, {150, 70}, ""},
      {"invisible front still hit", [](plat::Scene& s) { s.SetVisible("spr_front", false); }, {130, 130}, "spr_front"},
      {"front input off", [](plat::Scene& s) { s.SetInput("spr_front", false); }, {130, 130}, "spr_back"},
      {"front inactive", [](plat::Scene& s) { s.SetActive("spr_front", false); }, {130, 130}, "spr_back"},
      {"front detached", [](plat::Scene& s) { s.Detach("spr_front"); }, {130, 130}, "spr_back"},
      {"z puts back on top", [](plat::Scene& s) { s.Set("spr_back", plat::Prop::Z, 5); }, {130, 130}, "spr_back"},
      {"ancestor inactive", [](plat::Scene& s) { s.SetActive("obj_box", false); }, {130, 130}, ""},
      {"ancestor input off", [](plat::Scene& s) { s.SetInput("obj_box", false); }, {60, 60}, ""},
      {"level pause does not matter", [](plat::Scene& s) { s.SetLevelPause(true); }, {60, 60}, "spr_back"},
      {"invisible cover blocks",
       [](plat::Scene& s) {
         // Input goes on and visibility off: hit testing asks for the first and ignores the
         // second, which lets an unseen object block everything under it.
         s.SetInput("obj_int_top_lock", true);
         s.SetVisible("obj_int_top_lock", false);
       },
       {130, 130}, "obj_int_top_lock"},
      {"input rect replaces the drawn size",
       [](plat::Scene& s) { s.SetInputRect("spr_back", plat::Rect{-50, -50, 300, 10}); }, {300, 55}, "spr_back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new harness per row, so the changes of one setup cannot leak into the next row.
    hoatest::Harness h;
    auto& s = h.S();
    auto make = [&](const char* name, const char* parent, double x, double y, double size) {
      s.Create(name, Kind::Object, parent);
      s.SetPos(name, x, y);
      s.Set(name, plat::Prop::Width, size);
      s.Set(name, plat::Prop::Height, size);
    };
    // With size 0 the box cannot be hit itself, but switching off its active or input flag takes
    // both sprites below it out of the hit test.
    make("obj_box", "layer_room", 0, 0, 0);
    make("spr_back", "obj_box", 100, 100, 100);  // 50..150
    make("spr_front", "obj_box", 140, 140, 40);  // 120..160, drawn later
    s.Create("obj_int_top_lock", Kind::Object, "layer_interface");
    s.SetInputRect("obj_int_top_lock", plat::Rect{0, 0, 1024, 768});
    // Off by default. The lock lies above the room and its rect spans 0..1024 by 0..768, so
    // otherwise it would win every row's hit.
    s.SetInput("obj_int_top_lock", false);
    // Runs last because the setups change objects that must already exist.
    c.setup(s);
    EXPECT_EQ(h.P().input().HitTest(c.at), c.hit);
    // With an empty name there is no object to ask about. For the other rows, whatever HitTest
    // returns must also pass TakesInput.
    if (*c.hit) {
      EXPECT_TRUE(h.P().input().TakesInput(c.hit));
    }
    EXPECT_FALSE(h.P().input().TakesInput("nobody"));
  }
}

TEST_F(InputTest, CoverWithoutBindingsSwallowsClicks) {
  Make("spr_button", "layer_room", 100, 100, 50, 50);
  BindAll("spr_button");
  // Centred on (512, 384), the cover spans 0..1024 by 0..768 and so includes the button. It has no
  // handlers, yet it is still what the pointer finds, and the event is not passed on to the object
  // below.
  Make("obj_int_top_lock", "layer_interface", 512, 384, 1024, 768);
  S().SetVisible("obj_int_top_lock", false);
  in().PointerDown({100, 100});
  in().PointerUp({100, 100});
  EXPECT_TRUE(rec->calls.empty());
  S().SetInput("obj_int_top_lock", false);
  // The enter comes first because the pointer was on the cover until now: PointerDown updates the
  // hovered object before it sends the press, even without a PointerMove in between.
  in().PointerDown({100, 100});
  in().PointerUp({100, 100});
  EXPECT_EQ(Seen(), (Seq{"enter spr_button", "press spr_button", "release spr_button", "click spr_button"}));
  // The cover is absent from this list: it has no click handler and by now takes no input.
  EXPECT_EQ(in().Clickable(), Seq{"spr_button"});
}

TEST_F(InputTest, HandlersAreValuesThatCanBeSavedReplacedAndRestored) {
  Make("spr_a", "layer_room", 0, 0, 10, 10);
  EXPECT_TRUE(in().GetHandler("spr_a", Event::Click).empty());
  // Module, operation, fixed arguments, and a flag that puts the sender's name in front of those
  // arguments. Equality covers the whole value, so a saved handler can be compared with what is
  // bound.
  const Handler original{"rec", "click", Value::array({1, "two"}), true};
  in().SetHandler("spr_a", Event::Click, original);
  // Held by value, so the replacement and the clearing below leave it as it was and it can be
  // bound again later.
  const Handler saved = in().GetHandler("spr_a", Event::Click);
  EXPECT_EQ(saved, original);
  in().SetHandler("spr_a", Event::Click, Handler{"rec", "press"});
  EXPECT_FALSE(in().GetHandler("spr_a", Event::Click) == saved);
  in().ClearHandler("spr_a", Event::Click);
  EXPECT_TRUE(in().GetHandler("spr_a", Event::Click).empty());
  EXPECT_TRUE(in().GetHandler("spr_a", Event::Press).empty());  // events are separate
  in().SetHandler("spr_a", Event::Click, saved);
  EXPECT_EQ(in().GetHandler("spr_a", Event::Click), original);

  // Binding to a name without an object creates nothing: the lookup below still gives an empty
  // handler.
  in().SetHandler("nobody", Event::Click, original);  // harmless
  EXPECT_TRUE(in().GetHandler("nobody", Event::Click).empty());
}

TEST_F(InputTest, ArgumentsFollowTheSenderWhenAskedFor) {
  Make("spr_a", "layer_room", 0, 0, 10, 10);
  // Three bindings show the combinations. Arguments with the flag give ["spr_a", 1, "two"],
  // arguments without it give [1, "two"], and an empty list with it gives ["spr_a"].
  in().SetHandler("spr_a", Event::Click, Handler{"rec", "click", Value::array({1, "two"}), true});
  in().SetHandler("spr_a", Event::Press, Handler{"rec", "press", Value::array({1, "two"}), false});
  in().SetHandler("spr_a", Event::Release, Handler{"rec", "release", Value::array(), true});
  ASSERT_TRUE(in().Click("spr_a"));
  // Fatal because the lines below index the calls. A click by name delivers press, release and
  // click, so those are entries 0, 1 and 2.
  ASSERT_EQ(rec->calls.size(), 3u);
  EXPECT_EQ(rec->calls[0].args, Value::array({1, "two"}));
  EXPECT_EQ(rec->calls[1].args, Value::array({"spr_a"}));
  EXPECT_EQ(rec->calls[2].args, Value::array({"spr_a", 1, "two"}));
  EXPECT_EQ(rec->calls[2].info.event, Event::Click);
  EXPECT_EQ(rec->calls[2].info.sender, "spr_a");
}

TEST_F(InputTest, ClickRunsPressReleaseClickThenTheReleaseListener) {
  Make("spr_a", "layer_room", 100, 100, 40, 40);
  Make("spr_b", "layer_room", 300, 100, 40, 40);
  BindAll("spr_a");
  BindAll("spr_b");

  // By name, as the harness and the front end do.
  Listen();
  // Delivery by name does not move the pointer, so no enter appears here, unlike in the delivery
  // by point below.
  ASSERT_TRUE(in().Click("spr_a"));
  EXPECT_EQ(Seen(), (Seq{"press spr_a", "release spr_a", "click spr_a", "listener"}));

  // By point: the same, and the listener was one-shot.
  rec->calls.clear();
  in().PointerDown({100, 100});
  // Five units from the press but still inside 80..120: a click needs the release on the pressed
  // object, not on the same point.
  in().PointerUp({105, 100});
  EXPECT_EQ(Seen(), (Seq{"enter spr_a", "press spr_a", "release spr_a", "click spr_a"}));

  // Pressed on a, released over b: a gets the release, nobody the click.
  rec->calls.clear();
  Listen();
  // No enter this time, since the last release left the pointer on spr_a.
  in().PointerDown({100, 100});
  // PointerUp first moves the hover from a to b, then releases the object that was pressed. The
  // listener runs although there was no click.
  in().PointerUp({300, 100});
  EXPECT_EQ(Seen(), (Seq{"press spr_a", "leave spr_a", "enter spr_b", "release spr_a", "listener"}));

  // A listener added by a listener waits for the next release.
  rec->calls.clear();
  // The inner Listen() adds to the listeners while they are being run. If the new one were served
  // in the same round, the first release below would show "listener" twice.
  in().OnNextRelease([this] {
    rec->calls.push_back({"listener", Value(), {}});
    Listen();
  });
  ASSERT_TRUE(h.Release("spr_b"));
  EXPECT_EQ(Seen(), (Seq{"release spr_b", "listener"}));
  ASSERT_TRUE(h.Release("spr_b"));
  EXPECT_EQ(Seen(), (Seq{"release spr_b", "listener", "release spr_b", "listener"}));

  // A level switch drops listeners.
  rec->calls.clear();
  Listen();
  // Reset forgets the pending listener but not the bindings: the click below still reaches all
  // three handlers of spr_b.
  in().Reset();
  ASSERT_TRUE(in().Click("spr_b"));
  EXPECT_EQ(Seen(), (Seq{"press spr_b", "release spr_b", "click spr_b"}));
}

TEST_F(InputTest, HandlerMayReplaceItsBindingOrDeleteItsObject) {
  Make("spr_a", "layer_room", 100, 100, 40, 40);
  BindAll("spr_a");
  // The press handler overwrites the binding it was called through. The click must finish normally
  // and the new value must remain bound.
  rec->reactions["press"] = [this](const plat::EventInfo& e) {
    in().SetHandler(e.sender, Event::Press, Handler{"rec", "click"});
  };
  ASSERT_TRUE(in().Click("spr_a"));
  EXPECT_EQ(in().GetHandler("spr_a", Event::Press), (Handler{"rec", "click"}));

  rec->calls.clear();
  // Deletes the sender from inside its own handler, which is the harder case: the pointer still
  // has a release to come for an object that no longer exists.
  rec->reactions["click"] = [this](const plat::EventInfo& e) { S().Delete(e.sender); };
  Listen();
  in().PointerDown({100, 100});  // the press binding is now "click": deletes the object
  // The pressed object is gone, so neither release, click nor leave is sent for it. The release
  // listener does not depend on the object and still runs.
  in().PointerUp({100, 100});
  EXPECT_FALSE(S().Exists("spr_a"));
  EXPECT_EQ(Seen(), (Seq{"enter spr_a", "click spr_a", "listener"}));
}

TEST_F(InputTest, NamedDeliveryRefusesMissingObjectsAndObjectsTakingNoInput) {
  Make("spr_a", "layer_room", 100, 100, 40, 40);
  BindAll("spr_a");
  // The bindings stay in place, so it is the input flag alone that makes the deliveries to spr_a
  // fail.
  S().SetInput("spr_a", false);
  EXPECT_FALSE(in().Click("spr_a"));
  EXPECT_FALSE(in().Send("spr_a", Event::Enter));
  EXPECT_FALSE(in().Click("spr_nobody"));
  EXPECT_FALSE(in().Drag("spr_a", "spr_nobody"));
  EXPECT_TRUE(rec->calls.empty());
  // A refusal returns false, calls no handler and leaves a trace line with the object's name,
  // which tells a switched-off object from a missing one.
  EXPECT_TRUE(h.TraceHas("[input] spr_a takes no input"));
  EXPECT_TRUE(h.TraceHas("[input] no object spr_nobody"));
}

TEST_F(InputTest, MissingModuleOrOperationIsLoggedOnce) {
  Make("spr_a", "layer_room", 100, 100, 40, 40);
  in().SetHandler("spr_a", Event::Click, Handler{"nomod", "open"});
  in().SetHandler("spr_a", Event::Press, Handler{"rec", "no_such_op"});
  // Emptied so that the comparison below can ask for the exact list of lines, not just for their
  // presence.
  h.P().trace().Clear();
  // True although no operation could be called: the result says that the object accepted the
  // delivery, not that a handler ran.
  EXPECT_TRUE(in().Click("spr_a"));
  EXPECT_TRUE(rec->calls.empty());
  // Press comes before click because that is the order of delivery. Release has no handler and
  // therefore leaves no line.
  EXPECT_EQ(h.TraceLines(), (Seq{"seam: binding spr_a press: no operation rec.no_such_op",
                                 "seam: binding spr_a click: no module nomod.open"}));
  EXPECT_TRUE(in().Click("spr_a"));
  EXPECT_EQ(h.TraceLines().size(), 2u) << "each seam once";
}

TEST_F(InputTest, DragByPointMovesTheItemAndDropsOnWhatLiesUnder) {
  // The item hangs under a moved and scaled parent: it must still follow the pointer.
  Make("obj_tray", "layer_flight", 50, 50, 0, 0);
  // The item's place becomes 50 + 2 * 25 = 100 on both axes and its size 2 * 10 = 20, so it covers
  // 90..110 in the field.
  S().SetScale("obj_tray", 2, 2);
  Make("spr_item", "obj_tray", 25, 25, 10, 10);  // field (100, 100), 20 x 20
  // Its own child, switched on while dragging, lies under the pointer at the
  // drop: neither it nor the item itself is what the item is dropped on.
  Make("spr_item_glow", "spr_item", 0, 0, 30, 30);
  // Off at first, because the glow is drawn over the item and would take the press at (100, 100)
  // itself.
  S().SetInput("spr_item_glow", false);
  Make("spr_bin", "layer_room", 300, 100, 60, 60);
  S().SetDraggable("spr_item", true);
  // Enter and Leave are left unbound to keep hover events out of the expected sequence.
  for (Event e : {Event::Press, Event::Release, Event::Click, Event::DragStart, Event::DragStep, Event::Drop})
    in().SetHandler("spr_item", e, Handler{"rec", std::string(plat::EventName(e))});
  // Runs on the drag steps, that is after the press has already picked the item.
  rec->reactions["drag"] = [this](const plat::EventInfo&) { S().SetInput("spr_item_glow", true); };

  in().PointerDown({100, 100});
  // The first move after the press sends both drag_start and a drag step; the second move sends
  // just another step.
  in().PointerMove({200, 110});
  in().PointerMove({300, 100});
  EXPECT_EQ(S().ToField("spr_item"), (Point{300, 100}));
  // The field position taken back through the tray: (300 - 50) / 2 = 125 and (100 - 50) / 2 = 25.
  EXPECT_EQ(S().GetPos("spr_item"), (Point{125, 25}));
  in().PointerUp({300, 100});
  EXPECT_EQ(Seen(), (Seq{"press spr_item", "drag_start spr_item", "drag spr_item", "drag spr_item",
                         "release spr_item", "drop spr_item"}));
  // The bin covers 270..330 by 70..130. The target is read from the recorded copy, since the live
  // one is cleared once the drop has been delivered.
  EXPECT_EQ(rec->calls.back().info.target, "spr_bin");
  EXPECT_EQ(in().Current().target, "");

  // Dropped where nothing takes input: no target.
  rec->calls.clear();
  rec->reactions.clear();
  S().SetInput("spr_item_glow", false);
  in().PointerDown({300, 100});
  // There is no PointerMove before this release: PointerUp carries the dragged item to its own
  // point, which is why the item is found at (600, 600) further down.
  in().PointerUp({600, 600});
  ASSERT_FALSE(rec->calls.empty());
  EXPECT_EQ(rec->calls.back().op, "drop");
  // The drop is sent even when it hits nothing, so a drop handler has to expect an empty target.
  EXPECT_EQ(rec->calls.back().info.target, "");

  // Not draggable: it stays, and a press and release are a click.
  rec->calls.clear();
  S().SetDraggable("spr_item", false);
  in().PointerDown({600, 600});
  // The pointer leaves the item, which covers 590..610, and comes back. Being away in between does
  // not cancel the click; the place of the release decides.
  in().PointerMove({650, 600});
  in().PointerUp({600, 600});
  EXPECT_EQ(S().ToField("spr_item"), (Point{600, 600}));
  EXPECT_EQ(Seen(), (Seq{"press spr_item", "release spr_item", "click spr_item"}));
}

TEST_F(InputTest, AnObjectHandedToThePointerFollowsItUntilTheNextRelease) {
  Make("spr_item", "layer_room", 100, 100, 20, 20);
  Make("spr_bin", "layer_room", 300, 100, 60, 60);
  S().SetDraggable("spr_item", true);
  BindAll("spr_item");
  BindAll("spr_bin");
  // Puts the pointer on the item beforehand. The enter this causes is cleared, so the sequence
  // below starts with the hold itself.
  in().PointerMove({100, 100});
  rec->calls.clear();

  // A refused hold leaves nothing held.
  EXPECT_FALSE(in().Hold("spr_missing"));
  EXPECT_TRUE(in().Held().empty());
  ASSERT_TRUE(in().Hold("spr_item"));
  EXPECT_EQ(in().Held(), "spr_item");
  in().PointerMove({300, 100});
  EXPECT_EQ(S().ToField("spr_item"), (Point{300, 100}));
  // A press meanwhile reaches nothing under the pointer; the release drops.
  in().PointerDown({300, 100});
  in().PointerUp({300, 100});
  // (The bin lies over the item, so the pointer is on the bin now.)
  EXPECT_EQ(Seen(), (Seq{"drag_start spr_item", "drag spr_item", "leave spr_item", "enter spr_bin", "release spr_item",
                         "drop spr_item"}));
  EXPECT_EQ(rec->calls.back().info.target, "spr_bin");
  EXPECT_TRUE(in().Held().empty());

  // Afterwards a press is a press again.
  rec->calls.clear();
  // The bin covers the item, so it gets the press. It has been hovered since the drop, hence no
  // enter.
  in().PointerDown({300, 100});
  EXPECT_EQ(Seen(), (Seq{"press spr_bin"}));
  in().PointerUp({300, 100});

  // Taken back by the game: nothing is dropped, the next press is a press.
  ASSERT_TRUE(in().Hold("spr_item"));
  // Ends the hold without a release. If the item were still held, the PointerUp below would drop
  // it instead of clicking the bin.
  in().LetGo();
  EXPECT_TRUE(in().Held().empty());
  rec->calls.clear();
  in().PointerDown({300, 100});
  in().PointerUp({300, 100});
  EXPECT_EQ(Seen(), (Seq{"press spr_bin", "release spr_bin", "click spr_bin"}));
}

TEST_F(InputTest, DragByNameDropsOntoTheGivenTarget) {
  Make("spr_item", "layer_room", 100, 100, 20, 20);
  Make("spr_lock", "layer_room", 400, 300, 60, 60);
  // The hit area now starts at the object's position instead of being centred on it, so the drop
  // has to aim at the middle of that area and not at (400, 300).
  S().SetInputRect("spr_lock", plat::Rect{0, 0, 60, 60});  // centre (430, 330)
  BindAll("spr_item");
  Listen();
  // The item was not made draggable here: a drag by name goes through without SetDraggable. As
  // with a click by name, no hover events appear.
  ASSERT_TRUE(h.Drag("spr_item", "spr_lock"));
  EXPECT_EQ(Seen(), (Seq{"press spr_item", "drag_start spr_item", "drag spr_item", "release spr_item",
                         "drop spr_item", "listener"}));
  // Entry 4 is the drop. The listener follows it, so release listeners see the item already
  // dropped.
  EXPECT_EQ(rec->calls[4].info.target, "spr_lock");
  EXPECT_EQ(S().ToField("spr_item"), (Point{430, 330}));
  EXPECT_TRUE(in().IsOver("spr_item", "spr_lock"));
}

// A drop counts only where a pointer would find the place: its hit area
// meets the item's, and at the drop point it is shown, takes input and lies
// on top (the dropped item left out).
TEST_F(InputTest, IsOverIsAHitTestAtTheDropPoint) {
  const struct {
    const char* what;
    // May be empty; the loop checks this before calling it. It gets the input too, because two
    // rows move the pointer.
    std::function<void(plat::Scene&, plat::Input&)> setup;
    const char* obj;
    const char* target;
    // Names the object that must contain the target or be the target. Empty means no such
    // condition.
    const char* place;
    bool over;
  } cases[] = {
      {"shown and free", {}, "spr_item", "spr_vase", "", true},
      {"inside the place", {}, "spr_item", "spr_vase", "rm_hall", true},
      {"inside a part of the place", {}, "spr_item", "spr_vase", "obj_shelf", true},
      {"the place itself", {}, "spr_item", "spr_vase", "spr_vase", true},
      {"another place", {}, "spr_item", "spr_vase", "rm_other", false},
      {"a missing place", {}, "spr_item", "spr_vase", "rm_nowhere", false},
      {"too far", {}, "spr_far", "spr_vase", "", false},
      {"a missing target", {}, "spr_item", "spr_nobody", "", false},
      {"no size: no rectangle", {}, "spr_item", "rm_hall", "", false},
      {"hidden", [](plat::Scene& s, plat::Input&) { s.SetVisible("spr_vase", false); }, "spr_item", "spr_vase", "",
       false},
      {"faded out", [](plat::Scene& s, plat::Input&) { s.Set("spr_vase", plat::Prop::Alpha, 0); }, "spr_item",
       "spr_vase", "", false},
      {"an ancestor hidden", [](plat::Scene& s, plat::Input&) { s.SetVisible("obj_shelf", false); }, "spr_item",
       "spr_vase", "", false},
      {"not taking input", [](plat::Scene& s, plat::Input&) { s.SetInput("spr_vase", false); }, "spr_item",
       "spr_vase", "", false},
      {"not yet open: an ancestor takes no input", [](plat::Scene& s, plat::Input&) { s.SetInput("obj_shelf", false); },
       "spr_item", "spr_vase", "", false},
      {"covered at the drop point",
       [](plat::Scene& s, plat::Input&) { s.SetInputRect("spr_cloth", plat::Rect{-100, -100, 200, 200}); },
       "spr_item", "spr_vase", "", false},
      {"covered elsewhere, free at the drop point",
       [](plat::Scene& s, plat::Input&) { s.SetInputRect("spr_cloth", plat::Rect{-30, -30, 20, 20}); }, "spr_item",
       "spr_vase", "", true},
      {"an invisible cover still covers",
       [](plat::Scene& s, plat::Input&) {
         // The cloth now covers 100..300 and with it the whole area the item and the vase share. A
         // hidden target is refused, but a hidden cover still counts.
         s.SetInputRect("spr_cloth", plat::Rect{-100, -100, 200, 200});
         s.SetVisible("spr_cloth", false);
       },
       "spr_item", "spr_vase", "", false},
      // With the pointer on the item, the drop point is the pointer.
      {"the pointer on the item over the place", [](plat::Scene&, plat::Input& in) { in.PointerMove({222, 215}); },
       "spr_item", "spr_vase", "", true},
      {"the pointer on the item beside the place", [](plat::Scene&, plat::Input& in) { in.PointerMove({236, 215}); },
       "spr_item", "spr_vase", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Separate from the fixture's h, so that each row starts from an untouched scene and pointer.
    hoatest::Harness hh;
    plat::Scene& s = hh.S();
    auto make = [&s](const char* name, const char* parent, double x, double y, double size) {
      s.Create(name, Kind::Object, parent);
      s.SetPos(name, x, y);
      s.Set(name, plat::Prop::Width, size);
      s.Set(name, plat::Prop::Height, size);
    };
    make("rm_hall", "layer_room", 0, 0, 0);
    make("obj_shelf", "rm_hall", 0, 0, 0);
    make("spr_vase", "obj_shelf", 200, 200, 50);  // 175..225
    make("spr_cloth", "rm_hall", 200, 200, 0);    // drawn over the vase; no area until a case gives it one
    // Drawn above the room, so the item itself would be on top at the drop point if IsOver did not
    // leave it out.
    make("spr_item", "layer_flight", 230, 220, 20);
    make("spr_far", "layer_flight", 600, 600, 20);
    make("rm_other", "layer_room", 0, 0, 0);
    // Calling an empty std::function would throw. The pointer rows also need the item in place
    // before they move the pointer.
    if (c.setup) c.setup(s, hh.P().input());
    EXPECT_EQ(hh.P().input().IsOver(c.obj, c.target, c.place), c.over);
  }
}

TEST_F(InputTest, OverlapIsARectangleTest) {
  Make("spr_vase", "layer_room", 200, 200, 50, 50);
  Make("spr_item", "layer_flight", 230, 220, 20, 20);
  Make("spr_far", "layer_flight", 600, 600, 20, 20);
  // Vase and item share 220..225 by 210..225, and the order of the names makes no difference.
  // Covers and the pointer play no part here, unlike in IsOver.
  EXPECT_TRUE(in().Overlap("spr_vase", "spr_item"));
  EXPECT_TRUE(in().Overlap("spr_item", "spr_vase"));
  EXPECT_FALSE(in().Overlap("spr_item", "spr_far"));
}

TEST_F(InputTest, PointerMoveSendsLeaveAndEnter) {
  Make("spr_a", "layer_room", 100, 100, 40, 40);
  Make("spr_b", "layer_room", 300, 100, 40, 40);
  Make("obj_cover", "layer_interface", 300, 300, 100, 100);
  BindAll("spr_a");
  BindAll("spr_b");
  in().PointerMove({100, 100});
  in().PointerMove({105, 100});  // still inside: nothing
  // Straight from one object to the other: the old one gets its leave before the new one gets its
  // enter.
  in().PointerMove({300, 100});
  in().PointerMove({700, 700});
  EXPECT_EQ(Seen(), (Seq{"enter spr_a", "leave spr_a", "enter spr_b", "leave spr_b"}));

  // An object that stopped taking input gets no leave; an unbound cover is hovered silently.
  rec->calls.clear();
  in().PointerMove({100, 100});
  // Switched off while the pointer is on it. The move away must then stay silent, so code that
  // relies on a leave for cleaning up does not get one in this case.
  S().SetInput("spr_a", false);
  in().PointerMove({300, 300});
  EXPECT_EQ(Seen(), (Seq{"enter spr_a"}));
  EXPECT_EQ(in().Pointer(), (Point{300, 300}));
}

TEST_F(InputTest, KeyGoesToTheTopmostObjectBoundToKeys) {
  // Size 0 throughout: the receiver of a key is found by drawing order and binding, not by what
  // lies under the pointer.
  Make("spr_low", "layer_room", 0, 0, 0, 0);
  Make("spr_high", "layer_interface", 0, 0, 0, 0);
  Make("spr_top", "layer_flight", 0, 0, 0, 0);
  in().SetHandler("spr_low", Event::Key, Handler{"rec", "key"});
  in().SetHandler("spr_high", Event::Key, Handler{"rec", "key"});
  // Inactive, so the key passes over it although it is on top and has a handler.
  S().SetActive("spr_top", false);
  in().SetHandler("spr_top", Event::Key, Handler{"rec", "key"});
  in().Key("escape");
  // Just one object gets the key; spr_low is bound as well but lies lower.
  ASSERT_EQ(rec->calls.size(), 1u);
  EXPECT_EQ(rec->calls[0].info.sender, "spr_high");
  EXPECT_EQ(rec->calls[0].info.key, "escape");
  EXPECT_EQ(in().Current().key, "");
}

}  // namespace
