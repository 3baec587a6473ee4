// Object flights: landing on the target at our fixed durations, in order,
// once each; stop requests that run nothing; flights of nothing; the end
// scale; deletion and the level pause mid-flight.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/flights.h"

using plat::FlightKind;
using plat::FlightRequest;
using plat::Kind;
using plat::Point;
using plat::Prop;

namespace {

// Flies objects across a small scene and checks where they are, when they land and how often their
// end action runs. A test builds a request with Req, hands it to the flight service and advances
// the clock. The action made by Mark then adds its name and the time to the shared list ends,
// which is compared as a whole, so order, times and repeats are checked together. The frame time
// of 1/16 s is exact in binary, which keeps times such as 0.437500 exact as text.
constexpr double kDt = 1.0 / 16;

class FlightsTest : public ::testing::Test {
 protected:
  // The slot and the loose key hang under different layers, so a flight between them has to work
  // across parents.
  FlightsTest() {
    h.P().SetFrameTime(kDt);
    h.S().Create("sub_slot", Kind::Object, "layer_interface");
    h.S().SetPos("sub_slot", 100, 700);
    h.S().Create("itm_key", Kind::Sprite, "sub_slot");  // at home: (0, 0) under its slot
    h.S().Create("obj_key", Kind::Sprite, "layer_room");
    h.S().SetPos("obj_key", 600, 300);
  }
  plat::Flights& F() { return h.P().flights(); }
  plat::Action Mark(std::string name) {
    // The name is captured by value because the action runs long after Mark has returned. The time
    // written is the start of the frame in which the flight lands, one frame before its full
    // duration.
    return [this, name] { ends.push_back(name + "@" + std::to_string(h.P().Now())); };
  }
  FlightRequest Req(FlightKind kind, std::string obj, std::string to, std::string mark) {
    FlightRequest r;
    r.kind = kind;
    r.obj_name = std::move(obj);
    r.toobj_name = std::move(to);
    r.end_trig = Mark(std::move(mark));
    return r;
  }
  // Gives a place in field coordinates, so that objects under different parents can be compared
  // directly.
  Point Field(const char* name) { return h.P().scene().ToField(name); }
  hoatest::Harness h;
  std::vector<std::string> ends;
};

TEST_F(FlightsTest, SceneToInventoryMovesAndLandsOnTheTargetOnce) {
  F().Fly(Req(FlightKind::SceneToInventory, "obj_key", "sub_slot", "landed"));
  EXPECT_TRUE(F().IsFlying("obj_key"));
  h.Advance(0.25);
  const Point mid = Field("obj_key");
  // The middle between (600, 300) and (100, 700) is (350, 500).
  EXPECT_NEAR(mid.x, 350, 1e-6);  // half way at half time (slow at both ends, symmetric)
  EXPECT_NEAR(mid.y, 500, 1e-6);
  EXPECT_EQ(h.S().ParentName("obj_key"), "layer_room");  // keeps its parent
  h.Advance(0.25);
  // Half a second is eight frames; the eighth starts at 7/16 = 0.4375.
  EXPECT_EQ(ends, (std::vector<std::string>{"landed@0.437500"}));
  EXPECT_NEAR(Field("obj_key").x, 100, 1e-9);
  EXPECT_NEAR(Field("obj_key").y, 700, 1e-9);
  EXPECT_FALSE(F().IsFlying("obj_key"));
  // Another second passes to show that a landed flight does not run its action again.
  h.Advance(1);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(FlightsTest, FlightsLandInOrderOfTheirEnds) {
  h.P().input().PointerMove({300, 200});
  h.S().Create("obj_hint", Kind::Particles, "layer_room");
  h.S().Create("txt_task_1", Kind::Text, "layer_interface");
  F().Fly(Req(FlightKind::Hint, "obj_hint", "sub_slot", "hint"));
  F().Fly(Req(FlightKind::SceneToInventory, "obj_key", "sub_slot", "scene_to_inventory"));
  F().Fly(Req(FlightKind::SceneToTaskPanel, "", "txt_task_1", "task"));
  F().Fly(Req(FlightKind::CursorToInventory, "itm_key", "sub_slot", "cursor_to_inventory"));
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_key", "sub_slot", "inventory_to_cursor"));
  // obj_hint already has a hint flight under way, just as itm_key is flown twice above. Each
  // request still lands and runs its own end action.
  FlightRequest task = Req(FlightKind::SceneToTaskPanel, "obj_hint", "txt_task_1", "task_red");
  task.red_time = 0.2;
  F().Fly(std::move(task));
  // A duration that is no whole number of frames ends in the frame that passes it: 0.2 s is 3.2
  // frames, so the flight lands in the fourth, which starts at 0.1875.
  h.Advance(2);
  // Nothing to fly lands on the next frame; the rest by duration: 0.1, 0.2,
  // 0.5, 0.8 - 0.2, 1 (each in the frame where its time runs out).
  EXPECT_EQ(ends, (std::vector<std::string>{"task@0.000000", "inventory_to_cursor@0.062500",
                                            "cursor_to_inventory@0.187500", "scene_to_inventory@0.437500",
                                            "task_red@0.562500", "hint@0.937500"}));
  EXPECT_DOUBLE_EQ(plat::Flights::DurationOf(FlightKind::SceneToTaskPanel, 0.2), 0.6);
  // A red time longer than the flight gives 0, not the negative 0.8 - 5.
  EXPECT_DOUBLE_EQ(plat::Flights::DurationOf(FlightKind::SceneToTaskPanel, 5), 0);
}

TEST_F(FlightsTest, StoppedFlightsRunNothing) {
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_key", "sub_slot", "drag"));
  F().Fly(Req(FlightKind::SceneToInventory, "obj_key", "sub_slot", "fly_in"));
  h.S().Create("itm_other", Kind::Sprite, "sub_slot");
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_other", "sub_slot", "other_drag"));
  // Kind and name must both match: the drag of itm_other and the other kind of flight for obj_key
  // go on and land below.
  EXPECT_EQ(F().Stop(FlightKind::InventoryToCursor, "itm_key"), 1);
  const auto id = F().Fly(Req(FlightKind::Hint, "obj_key", "sub_slot", "hint"));
  EXPECT_TRUE(F().Stop(id));
  h.Advance(1);
  EXPECT_EQ(ends, (std::vector<std::string>{"other_drag@0.062500", "fly_in@0.437500"}));

  // A stop naming the kind only stops every flight of that kind.
  ends.clear();
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_key", "sub_slot", "a"));
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_other", "sub_slot", "b"));
  F().Fly(Req(FlightKind::CursorToInventory, "itm_other", "sub_slot", "c"));
  // The count covers flights "a" and "b". Flight "c" has another kind and is still under way until
  // the reset.
  EXPECT_EQ(F().Stop(FlightKind::InventoryToCursor), 2);
  F().Reset();  // a level switch drops the rest
  h.Advance(1);
  EXPECT_TRUE(ends.empty());
}

TEST_F(FlightsTest, CursorFlightsFollowThePointerAndScaleHome) {
  h.P().input().PointerMove({400, 100});
  F().Fly(Req(FlightKind::InventoryToCursor, "itm_key", "sub_slot", "picked"));
  // Two frames, enough for the 0.1 s flight to reach the pointer.
  h.Advance(0.125);
  EXPECT_NEAR(Field("itm_key").x, 400, 1e-9);
  EXPECT_NEAR(Field("itm_key").y, 100, 1e-9);
  // The item stays a child of its slot while it stands at the pointer, so its own position is an
  // offset from the slot until it flies home.
  EXPECT_EQ(h.S().ParentName("itm_key"), "sub_slot");

  FlightRequest back = Req(FlightKind::CursorToInventory, "itm_key", "sub_slot", "home");
  back.scale = 0.7;
  F().Fly(std::move(back));
  h.Advance(0.25);
  EXPECT_EQ(ends.size(), 2u);
  EXPECT_EQ(h.Get("itm_key", Prop::X), 0);  // exactly home under its slot
  EXPECT_EQ(h.Get("itm_key", Prop::Y), 0);
  EXPECT_DOUBLE_EQ(h.Get("itm_key", Prop::ScaleX), 0.7);
  EXPECT_DOUBLE_EQ(h.Get("itm_key", Prop::ScaleY), 0.7);
}

TEST_F(FlightsTest, DeletedOrMissingObjectsStillLandOnce) {
  F().Fly(Req(FlightKind::SceneToInventory, "obj_key", "sub_slot", "deleted"));
  // obj_gone was never created, so this flight has nothing to move and lands on the next frame.
  // obj_key is deleted after two frames, yet its action still comes at the time the flight would
  // have ended.
  F().Fly(Req(FlightKind::SceneToInventory, "obj_gone", "sub_slot", "missing"));
  h.Advance(0.125);
  h.S().Delete("obj_key");
  h.Advance(1);
  EXPECT_EQ(ends, (std::vector<std::string>{"missing@0.000000", "deleted@0.437500"}));
}

TEST_F(FlightsTest, AFlightInThePausedLevelWaits) {
  F().Fly(Req(FlightKind::SceneToInventory, "obj_key", "sub_slot", "landed"));
  h.P().SetLevelPause(true);
  // Four times the flight's duration passes, and the key has not left its starting place.
  h.Advance(2);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(Field("obj_key").x, 600);
  h.P().SetLevelPause(false);
  h.Advance(0.5);
  EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
