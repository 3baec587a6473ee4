/*
 * Checks plat::Scene, a tree of named objects under fixed layers: a test changes the scene by
 * object name, then reads it back by query. SceneTest builds a small room, CoordTest puts known
 * transforms on that room, and TimerTest replaces the clock with frames driven by hand. Parents
 * have to be created before the objects that name them. Expected numbers are worked out from the
 * values set in the fixtures, so a change to a SetUp shifts the results of the tests built on it.
 */
#include "platform/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/scene_data.h"

namespace plat {
namespace {

using Names = std::vector<std::string>;

// The failure is reported from inside this helper, so the label is what tells the calls apart. The
// tolerance of 1e-9 absorbs rounding in the chained transforms and their inverses.
void ExpectNear(Point a, Point b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
}

// A scene with a small room: rm_a under the room layer holding three sprites.
class SceneTest : public ::testing::Test {
 protected:
  // rm_a comes first because the other three name it as parent. They all keep z 0, so Children
  // lists them in the order they are created here, and several tests rely on that order.
  void SetUp() override {
    scene.Create("rm_a", Kind::Object, "layer_room");
    scene.Create("spr_a1", Kind::Sprite, "rm_a");
    scene.Create("spr_a2", Kind::Sprite, "rm_a");
    scene.Create("obj_a3", Kind::Object, "rm_a");
  }
  Scene scene;
};

TEST_F(SceneTest, LayersFormAFixedTree) {
  EXPECT_EQ(scene.ParentName("app"), "");
  EXPECT_EQ(scene.Children("app"), (Names{"layer_level", "layer_interface", "layer_flight"}));
  EXPECT_EQ(scene.Children("layer_level"), (Names{"layer_level_internal", "layer_room"}));
  EXPECT_EQ(scene.Children("layer_interface"), (Names{"layer_interface_internal"}));
  EXPECT_EQ(scene.Get("layer_interface", Prop::Z), 100);
  EXPECT_EQ(scene.Get("layer_flight", Prop::Z), 200);
  // Name, enum value and object index have to agree for each layer, or code that finds a layer by
  // enum would reach another object than code that finds it by name.
  for (int l = 0; l < kLayerCount; ++l) {
    std::string n(LayerName(static_cast<Layer>(l)));
    EXPECT_EQ(scene.IndexOf(n), scene.LayerIndex(static_cast<Layer>(l))) << n;
    EXPECT_TRUE(scene.IsLayer(scene.IndexOf(n))) << n;
  }
  // Layers cannot be deleted, detached or moved.
  scene.Delete("layer_room");
  scene.Detach("layer_interface");
  scene.Attach("layer_flight", "rm_a");
  EXPECT_EQ(scene.ParentName("layer_room"), "layer_level");
  EXPECT_EQ(scene.ParentName("layer_interface"), "app");
  EXPECT_EQ(scene.ParentName("layer_flight"), "app");
  // The refused delete must not take the layer's contents either: rm_a hangs under layer_room, so
  // spr_a1 would be gone if the children had been removed before the refusal.
  EXPECT_TRUE(scene.Exists("spr_a1"));
}

TEST_F(SceneTest, CreateRefusesTakenAndEmptyNamesAndSetsDefaults) {
  EXPECT_EQ(scene.Create("spr_a1", Kind::Text), nullptr);
  EXPECT_EQ(scene.Create("", Kind::Object), nullptr);
  EXPECT_EQ(scene.Find("spr_a1")->kind, Kind::Sprite);
  const Object* o = scene.Create("txt_new", Kind::Text);
  ASSERT_NE(o, nullptr);
  // An object created without a parent is detached. The empty parent name is shared with the root
  // and with missing names, so it takes Exists or IsAttached to tell these apart.
  EXPECT_EQ(scene.ParentName("txt_new"), "");
  for (Prop q : {Prop::ScaleX, Prop::ScaleY, Prop::Alpha, Prop::R, Prop::G, Prop::B}) EXPECT_EQ(o->Get(q), 1);
  EXPECT_EQ(o->Get(Prop::FontSize), 20);
  EXPECT_EQ(o->Get(Prop::CropW), 0);
  EXPECT_TRUE(o->visible && o->active && o->input);
  EXPECT_FALSE(o->draggable);
}

TEST_F(SceneTest, AttachDetachAndReparent) {
  scene.Detach("spr_a1");
  EXPECT_EQ(scene.ParentName("spr_a1"), "");
  EXPECT_TRUE(scene.Exists("spr_a1"));
  EXPECT_FALSE(scene.IsAttached(scene.IndexOf("spr_a1")));
  EXPECT_EQ(scene.Children("rm_a"), (Names{"spr_a2", "obj_a3"}));

  // Re-attaching counts as the latest attach among equal z.
  scene.Attach("spr_a1", "rm_a");
  EXPECT_EQ(scene.Children("rm_a"), (Names{"spr_a2", "obj_a3", "spr_a1"}));
  EXPECT_TRUE(scene.IsAttached(scene.IndexOf("spr_a1")));

  // A subtree moves whole; an object cannot go under itself or its descendant.
  scene.Create("obj_sub", Kind::Object, "obj_a3");
  scene.Attach("obj_a3", "layer_flight");
  EXPECT_EQ(scene.ParentName("obj_a3"), "layer_flight");
  // The move changes the answer for deeper objects as well: obj_sub was not touched itself, yet it
  // now lies under layer_flight and no longer under rm_a.
  EXPECT_TRUE(scene.IsDescendantOf("obj_sub", "layer_flight"));
  EXPECT_FALSE(scene.IsDescendantOf("obj_sub", "rm_a"));
  // An object does not count as its own descendant. The attach to itself below is therefore a case
  // of its own, since a check for descendants alone would let it through.
  EXPECT_FALSE(scene.IsDescendantOf("obj_a3", "obj_a3"));
  // Accepting this would close a loop of obj_a3 and obj_sub with no way up to the root, so the
  // attach has to leave the tree unchanged.
  scene.Attach("obj_a3", "obj_sub");
  scene.Attach("obj_a3", "obj_a3");
  EXPECT_EQ(scene.ParentName("obj_a3"), "layer_flight");
  EXPECT_EQ(scene.ParentName("obj_sub"), "obj_a3");
}

TEST_F(SceneTest, ChildrenInZOrderThenAttachOrder) {
  // With z 5 for spr_a1 and -2 for obj_a3, the two objects left at 0 fall between them, spr_a2
  // before spr_a4 because it was attached earlier.
  scene.Set("spr_a1", Prop::Z, 5);
  scene.Set("obj_a3", Prop::Z, -2);
  scene.Create("spr_a4", Kind::Sprite, "rm_a");  // z 0, after spr_a2
  EXPECT_EQ(scene.Children("rm_a"), (Names{"obj_a3", "spr_a2", "spr_a4", "spr_a1"}));
  // Back to z 0: ties keep attach order, not the order of the z change.
  scene.Set("spr_a1", Prop::Z, 0);
  EXPECT_EQ(scene.Children("rm_a"), (Names{"obj_a3", "spr_a1", "spr_a2", "spr_a4"}));
  // A z set before attaching counts at the attach.
  Object* o = scene.Create("spr_a5", Kind::Sprite);
  o->Set(Prop::Z, -1);
  scene.Attach("spr_a5", "rm_a");
  EXPECT_EQ(scene.Children("rm_a"), (Names{"obj_a3", "spr_a5", "spr_a1", "spr_a2", "spr_a4"}));
}

TEST_F(SceneTest, DrawOrderAndDescendantsByPrefix) {
  scene.Create("spr_a1_sub", Kind::Sprite, "spr_a1");
  scene.Set("spr_a1", Prop::Z, 1);  // now drawn after spr_a2 and obj_a3
  scene.Create("spr_top", Kind::Sprite, "layer_interface");
  scene.Create("spr_detached", Kind::Sprite);

  Names order;
  std::vector<int> depth;
  // The walk visits a parent before its children and siblings in z order, and passes the depth
  // counted from app at 0. spr_a1_sub therefore follows spr_a1 at depth 5, and spr_detached is not
  // visited as it hangs under nothing.
  scene.ForEachInDrawOrder([&](const Object& o, int d) {
    order.push_back(o.name);
    depth.push_back(d);
  });
  EXPECT_EQ(order, (Names{"app", "layer_level", "layer_level_internal", "layer_room", "rm_a", "spr_a2", "obj_a3",
                          "spr_a1", "spr_a1_sub", "layer_interface", "layer_interface_internal", "spr_top",
                          "layer_flight"}));
  EXPECT_EQ(depth, (std::vector<int>{0, 1, 2, 2, 3, 4, 4, 4, 5, 1, 2, 2, 1}));

  // Results come in draw order, not creation order: spr_a2 precedes spr_a1, whose z is 1. The
  // prefix drops obj_a3 but does not stop the search at rm_a, whose own name does not match
  // either.
  EXPECT_EQ(scene.FindDescendants("layer_level", "spr_"), (Names{"spr_a2", "spr_a1", "spr_a1_sub"}));
  EXPECT_EQ(scene.FindDescendants("rm_a", ""), (Names{"spr_a2", "obj_a3", "spr_a1", "spr_a1_sub"}));
  EXPECT_EQ(scene.FindDescendants("spr_a1", "spr_a1"), (Names{"spr_a1_sub"}));  // not the object itself
}

TEST_F(SceneTest, DeleteTakesChildrenAndTellsObserversChildrenFirst) {
  scene.Create("spr_a1_sub", Kind::Sprite, "spr_a1");
  scene.Create("spr_a1_subsub", Kind::Sprite, "spr_a1_sub");
  Names told;
  Names parents_seen;
  // The observer looks the object up by name while it is being deleted, so its entry and its
  // parent link have to last until it has been told.
  scene.AddDeleteObserver([&](const Object& o) {
    told.push_back(o.name);
    parents_seen.push_back(scene.ParentName(o.name));
  });
  std::size_t before = scene.Count();
  scene.Delete("spr_a1");
  EXPECT_EQ(told, (Names{"spr_a1_subsub", "spr_a1_sub", "spr_a1"}));
  EXPECT_EQ(parents_seen, (Names{"spr_a1_sub", "spr_a1", "rm_a"}));  // the parent is still there when told
  EXPECT_EQ(scene.Count(), before - 3);
  for (const char* n : {"spr_a1", "spr_a1_sub", "spr_a1_subsub"}) EXPECT_FALSE(scene.Exists(n)) << n;
  EXPECT_EQ(scene.Children("rm_a"), (Names{"spr_a2", "obj_a3"}));

  // Freed slots are reused and the names are free again, as fresh objects.
  ObjIndex old = scene.IndexOf("spr_a2");
  scene.Delete("spr_a2");
  Object* again = scene.Create("spr_a2", Kind::Text, "rm_a");
  ASSERT_NE(again, nullptr);
  // Deleting spr_a1 freed three other slots earlier, so the test counts on the slot freed last
  // being taken first. An index kept across a delete can thus come to name a different object.
  EXPECT_EQ(again->self, old);
  EXPECT_EQ(again->kind, Kind::Text);
  EXPECT_TRUE(again->children.empty());
  EXPECT_EQ(scene.At(again->self), again);
}

TEST_F(SceneTest, ClearAllKeepsOnlyTheLayers) {
  // Objects outside the tree have to go too: a clear that only walked down from app would miss
  // this one and its child.
  scene.Create("spr_detached", Kind::Sprite);
  scene.Create("spr_detached_child", Kind::Sprite, "spr_detached");
  scene.Create("spr_iface", Kind::Sprite, "layer_interface_internal");
  scene.CreateTimer("tmr_x", "layer_level_internal");
  scene.TimerStart("tmr_x", 1);
  int told = 0;
  scene.AddDeleteObserver([&](const Object&) { ++told; });
  scene.ClearAll();
  // The eight are rm_a, spr_a1, spr_a2, obj_a3, spr_detached, its child, spr_iface and tmr_x.
  EXPECT_EQ(told, 8);
  EXPECT_EQ(scene.Count(), static_cast<std::size_t>(kLayerCount));
  EXPECT_TRUE(scene.RunningTimers().empty());
  EXPECT_EQ(scene.Children("layer_level"), (Names{"layer_level_internal", "layer_room"}));
  EXPECT_TRUE(scene.Children("layer_room").empty());
  EXPECT_TRUE(scene.Children("layer_interface_internal").empty());
}

TEST(SceneMissing, EveryOperationOnAMissingObjectIsANeutralNoOp) {
  Scene s;
  // A new Scene already holds its layers, so the count is compared with its own starting value and
  // not with zero.
  const std::size_t count = s.Count();
  const std::string m = "nope";
  s.Delete(m);
  s.Attach(m, "app");
  s.Attach("app", m);
  s.Detach(m);
  s.Set(m, Prop::X, 3);
  s.SetPos(m, 1, 2);
  s.SetScale(m, 2, 2);
  s.SetColor(m, 0, 0, 0);
  s.SetVisible(m, false);
  s.SetActive(m, false);
  s.SetInput(m, false);
  s.SetDraggable(m, true);
  s.SetText(m, "x", {1});
  s.SetFont(m, "f", 3);
  s.SetResource(m, "r");
  s.SetInputRect(m, Rect{0, 0, 1, 1});
  s.ApplyParams(m, Value{{"x", 1}});
  s.TimerStart(m, 1, [] { FAIL(); });
  s.TimerStartCountUp(m);
  s.TimerStop(m);
  EXPECT_EQ(s.Count(), count);
  EXPECT_FALSE(s.Exists(m));
  EXPECT_EQ(s.Find(m), nullptr);
  EXPECT_EQ(s.IndexOf(m), kNoObject);
  // kNoObject is what IndexOf gives for a missing name, so At, IsAttached and IsLive have to
  // accept it. Callers can then pass the result on without a check.
  EXPECT_EQ(s.At(kNoObject), nullptr);
  EXPECT_EQ(s.ParentName(m), "");
  EXPECT_TRUE(s.Children(m).empty());
  EXPECT_TRUE(s.FindDescendants(m, "").empty());
  EXPECT_FALSE(s.IsDescendantOf(m, "app"));
  EXPECT_FALSE(s.IsAttached(kNoObject));
  EXPECT_FALSE(s.IsLive(kNoObject));
  // A missing object reads as 0, not as the default of a new object, whose alpha is 1.
  EXPECT_EQ(s.Get(m, Prop::Alpha), 0);
  EXPECT_EQ(s.GetPos(m), Point{});
  EXPECT_FALSE(s.Visible(m) || s.Active(m) || s.InputOn(m) || s.Draggable(m));
  EXPECT_EQ(s.GetText(m), "");
  EXPECT_EQ(s.ShownText(m), "");
  EXPECT_EQ(s.GetResource(m), "");
  EXPECT_FALSE(s.GetInputRect(m));
  EXPECT_EQ(s.DrawnSize(m), Point{});
  EXPECT_EQ(s.ToField(m, {5, 5}), Point{});
  EXPECT_EQ(s.FromField(m, {5, 5}), Point{});
  EXPECT_EQ(s.ToFrameOf(m, "app", {5, 5}), Point{});
  EXPECT_EQ(s.ToFrameOf("app", m, {5, 5}), Point{});
  EXPECT_FALSE(s.FieldRect(m));
  EXPECT_TRUE(s.GetParams(m).is_null());
  EXPECT_TRUE(s.Snapshot(m).is_null());
  EXPECT_FALSE(s.TimerRunning(m));
  EXPECT_EQ(s.TimerRemaining(m), 0);
  EXPECT_EQ(s.TimerElapsed(m), 0);
  EXPECT_TRUE(s.RunningTimers().empty());

  // The user data of a missing object is a scratch null, wiped on each call.
  s.UserData(m)["leak"] = 1;
  // The write above went into the scratch value, yet the next call hands out null again, so
  // nothing written for one missing name shows up under another.
  EXPECT_TRUE(s.UserData(m).is_null());
  EXPECT_TRUE(s.UserData("other").is_null());
}

TEST_F(SceneTest, TextParamsResolverAndMeasure) {
  scene.Create("txt_a", Kind::Text, "rm_a");
  scene.SetText("txt_a", "str_hello", {1, 2, 3, 4, 5, 6, 7});
  // Seven parameters are given and the first five are kept; the rest are dropped without an error.
  EXPECT_EQ(scene.Find("txt_a")->text_params, (std::vector<Value>{1, 2, 3, 4, 5}));
  EXPECT_EQ(scene.ShownText("txt_a"), "str_hello");  // no resolver: the raw text
  scene.Set("txt_a", Prop::Width, 7);
  scene.Set("txt_a", Prop::Height, 9);
  EXPECT_EQ(scene.DrawnSize("txt_a"), (Point{7, 9}));  // no measure: the props

  scene.SetTextResolver([](const Object& o) { return o.text + "#" + std::to_string(o.text_params.size()); });
  scene.SetTextMeasure([](const Object& o, std::string_view shown) {
    // The hook receives the resolved text: "str_hello#5" has 11 characters, giving a width of 110,
    // and the default font size of 20 gives the height. The width 7 and height 9 set above no
    // longer count.
    return Point{static_cast<double>(shown.size()) * 10, o.Get(Prop::FontSize)};
  });
  EXPECT_EQ(scene.ShownText("txt_a"), "str_hello#5");
  EXPECT_EQ(scene.DrawnSize("txt_a"), (Point{110, 20}));
  scene.SetFont("txt_a", "fnt_big", 30);
  EXPECT_EQ(scene.DrawnSize("txt_a"), (Point{110, 30}));
  // Pictures keep their scene-data size whatever the hook says.
  scene.Set("spr_a1", Prop::Width, 40);
  scene.Set("spr_a1", Prop::Height, 50);
  EXPECT_EQ(scene.DrawnSize("spr_a1"), (Point{40, 50}));
}

// rm_a at (100, 50), scaled 2 x 3; obj_a3 inside at (10, 10) rotated 90 degrees.
class CoordTest : public SceneTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since setters on names that do not exist yet do nothing and
    // would leave the transforms unset.
    SceneTest::SetUp();
    scene.SetPos("rm_a", 100, 50);
    scene.SetScale("rm_a", 2, 3);
    scene.SetPos("obj_a3", 10, 10);
    scene.Set("obj_a3", Prop::Angle, 90);
  }
};

TEST_F(CoordTest, FieldAndFrameMapping) {
  ExpectNear(scene.ToField("rm_a"), {100, 50}, "origin of rm_a");
  // The room's scale applies to the child's position: 100 + 10 * 2 = 120 and 50 + 10 * 3 = 80.
  ExpectNear(scene.ToField("obj_a3"), {120, 80}, "origin of obj_a3");
  // Rotation by 90 turns local +x into +y (y grows downwards), then the room's scale applies.
  ExpectNear(scene.ToField("obj_a3", {5, 0}), {120, 95}, "local +x");
  // Local (0, 5) turns into (-5, 0), which is (5, 10) in rm_a and (100 + 5 * 2, 50 + 10 * 3) =
  // (110, 80) in the field.
  ExpectNear(scene.ToField("obj_a3", {0, 5}), {110, 80}, "local +y");
  ExpectNear(scene.FromField("obj_a3", {120, 95}), {5, 0}, "inverse");
  // This stops one level short of the field: (5, 0) turns into (0, 5) and is moved by (10, 10),
  // with the room's own scale left out.
  ExpectNear(scene.ToFrameOf("obj_a3", "rm_a", {5, 0}), {10, 15}, "in the room's frame");
  ExpectNear(scene.ToFrameOf("obj_a3", "spr_a1", {0, 0}), {10, 10}, "in a sibling's frame");
  // The application object's own transform is not part of the field.
  scene.SetPos("app", 33, 33);
  ExpectNear(scene.ToField("rm_a"), {100, 50}, "app offset ignored");
  // A detached object's frame is the field.
  scene.Detach("obj_a3");
  // The object's own position and rotation still apply: (5, 0) turns into (0, 5), plus (10, 10).
  // The offset and scale of rm_a drop out.
  ExpectNear(scene.ToField("obj_a3", {5, 0}), {10, 15}, "detached");
  // A zero scale has no inverse: a neutral answer, not a crash.
  scene.SetScale("rm_a", 0, 0);
  ExpectNear(scene.FromField("spr_a1", {1, 1}), {0, 0}, "singular");
}

TEST_F(CoordTest, ScreenMapping) {
  ExpectNear(scene.FieldToScreen({512, 384}), {512, 384}, "default");
  // The arguments are screen width, screen height and field width. The axes scale separately: 1920
  // / 1366 is about 1.4056 across and 1080 / 768 = 1.40625 down, with the field height at 768.
  scene.SetScreenSize(1920, 1080, 1366);
  ExpectNear(scene.FieldToScreen({1366, 768}), {1920, 1080}, "wide field");
  ExpectNear(scene.ScreenToField({960, 540}), {683, 384}, "back");
  scene.SetScreenSize(0, 0, 1024);  // refused: would divide by zero later
  ExpectNear(scene.ScreenToField({960, 540}), {683, 384}, "unchanged");
}

TEST_F(CoordTest, AttachKeepingScreenPosition) {
  scene.SetPos("spr_a1", 10, 20);  // field (120, 110)
  scene.SetScale("spr_a1", 1.5, 1);  // field scale 3 x 3
  scene.Create("obj_fly", Kind::Object, "layer_flight");
  scene.SetPos("obj_fly", 20, 10);
  scene.SetScale("obj_fly", 0.5, 0.5);

  // The last argument asks to keep the field position and scale, so new local values are solved
  // from the transform of obj_fly: (120 - 20) / 0.5 = 200, (110 - 10) / 0.5 = 200, and a scale of
  // 3 / 0.5 = 6 on both axes.
  scene.Attach("spr_a1", "obj_fly", true);
  ExpectNear(scene.ToField("spr_a1"), {120, 110}, "field position kept");
  ExpectNear(scene.GetPos("spr_a1"), {200, 200}, "local in the new frame");
  EXPECT_DOUBLE_EQ(scene.Get("spr_a1", Prop::ScaleX), 6);
  EXPECT_DOUBLE_EQ(scene.Get("spr_a1", Prop::ScaleY), 6);

  // Without keeping, the local values stay and the field position moves.
  scene.Attach("spr_a1", "rm_a");
  // The same numbers now mean another place: under rm_a, (200, 200) is the field point (100 + 400,
  // 50 + 600) = (500, 650).
  ExpectNear(scene.GetPos("spr_a1"), {200, 200}, "local kept");
  // A detached object's position is already a field position.
  scene.Detach("spr_a2");
  scene.SetPos("spr_a2", 300, 200);
  // Solved through the transform of rm_a: (300 - 100) / 2 = 100 and (200 - 50) / 3 = 50. The
  // object's scale of 1 is divided by the room's as well, which gives 1/3 downwards.
  scene.Attach("spr_a2", "rm_a", true);
  ExpectNear(scene.GetPos("spr_a2"), {100, 50}, "from detached");
  EXPECT_DOUBLE_EQ(scene.Get("spr_a2", Prop::ScaleY), 1.0 / 3);
}

// A text in rm_a, 10 by 4, with an alignment or the default one.
void Text(Scene& s, std::optional<TextAlign> align) {
  // Deleting first gives a new object with the default alignment, so a value set by an earlier
  // case cannot remain. On the first call there is nothing to delete and this does nothing.
  s.Delete("txt_a4");
  s.Create("txt_a4", Kind::Text, "rm_a");
  s.Set("txt_a4", Prop::Width, 10);
  s.Set("txt_a4", Prop::Height, 4);
  if (align) s.Set("txt_a4", Prop::Align, static_cast<double>(*align));
}

TEST_F(CoordTest, FieldRectOfHitAreas) {
  struct Case {
    const char* what;
    const char* obj;
    // Runs after the reset in the loop below, so a case states only what differs from an object
    // with no size, no offset and no input rect.
    std::function<void(Scene&)> setup;
    std::optional<Rect> want;
  };
  // The rotated case traced: the rect of 4 by 2 turns into x -2 to 0 and y 0 to 4, moves by (10,
  // 10) to x 8 to 10 and y 10 to 14, and the room maps that to x 116 to 120 and y 80 to 92.
  std::vector<Case> cases = {
      {"no size, no input rect", "spr_a1", [](Scene&) {}, std::nullopt},
      {"drawn size centred, scaled by the room", "spr_a1",
       [](Scene& s) {
         // A size of 10 by 4 spans -5 to 5 and -2 to 2 around the origin. Scaled by 2 and 3 about
         // (100, 50), that is x 90, y 44, width 20 and height 12.
         s.Set("spr_a1", Prop::Width, 10);
         s.Set("spr_a1", Prop::Height, 4);
       },
       Rect{90, 44, 20, 12}},
      {"draw offset shifts it", "spr_a1",
       [](Scene& s) {
         s.Set("spr_a1", Prop::Width, 10);
         s.Set("spr_a1", Prop::Height, 4);
         // The offset is in local units and gets the room's scale too: 5 * 2 moves x from 90 to
         // 100, and -1 * 3 moves y from 44 to 41.
         s.Set("spr_a1", Prop::OffsetX, 5);
         s.Set("spr_a1", Prop::OffsetY, -1);
       },
       Rect{100, 41, 20, 12}},
      {"input rect wins over the size", "spr_a1",
       [](Scene& s) {
         s.Set("spr_a1", Prop::Width, 10);
         s.Set("spr_a1", Prop::Height, 4);
         // The input rect is taken as given and not centred: its corner (0, 0) lands on (100, 50),
         // and 5 by 5 becomes 10 by 15.
         s.SetInputRect("spr_a1", Rect{0, 0, 5, 5});
       },
       Rect{100, 50, 10, 15}},
      {"rotated: axis-aligned bounds", "obj_a3", [](Scene& s) { s.SetInputRect("obj_a3", Rect{0, 0, 4, 2}); },
       Rect{116, 80, 4, 12}},
      {"a text centred on its origin by default", "txt_a4", [](Scene& s) { Text(s, std::nullopt); },
       Rect{90, 44, 20, 12}},
      {"a text aligned left starts at its origin", "txt_a4", [](Scene& s) { Text(s, TextAlign::Left); },
       Rect{100, 44, 20, 12}},
      {"a text aligned right ends at it", "txt_a4", [](Scene& s) { Text(s, TextAlign::Right); },
       Rect{80, 44, 20, 12}},
      {"the alignment of a picture changes nothing", "spr_a1",
       [](Scene& s) {
         s.Set("spr_a1", Prop::Width, 10);
         s.Set("spr_a1", Prop::Height, 4);
         s.Set("spr_a1", Prop::Align, static_cast<double>(TextAlign::Left));
       },
       Rect{90, 44, 20, 12}},
  };
  for (const auto& c : cases) {
    Scene& s = scene;
    // Cases on the same object follow one another, so an old input rect has to go: the one set for
    // spr_a1 would otherwise win over the size in the last case. The first time round txt_a4 does
    // not exist yet, and these calls do nothing.
    s.SetInputRect(c.obj, std::nullopt);
    for (Prop q : {Prop::Width, Prop::Height, Prop::OffsetX, Prop::OffsetY}) s.Set(c.obj, q, 0);
    c.setup(s);
    auto got = s.FieldRect(c.obj);
    // Ends the test on a mismatch, because the comparisons below read both optionals.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.what;
    if (!got) continue;
    EXPECT_NEAR(got->x, c.want->x, 1e-9) << c.what;
    EXPECT_NEAR(got->y, c.want->y, 1e-9) << c.what;
    EXPECT_NEAR(got->w, c.want->w, 1e-9) << c.what;
    EXPECT_NEAR(got->h, c.want->h, 1e-9) << c.what;
  }
}

TEST_F(SceneTest, ParamsRoundTripAndApplyToAnother) {
  Object* a = scene.Find("spr_a1");
  // Each property gets a value of its own, none equal to the defaults 0, 1 or 20, so a lost or
  // swapped one shows in the comparison. Writing straight into the array does not re-sort the
  // siblings by z.
  for (int q = 0; q < kPropCount; ++q) a->p[q] = 0.5 + q;
  a->visible = false;
  a->input = false;
  a->draggable = true;
  scene.SetText("spr_a1", "str_x", {"p1", 2});
  a->font = "fnt";
  a->resource = "assets/x/spr_a1";
  a->input_rect = Rect{1, 2, 3, 4};
  a->user = {{"k", {1, 2}}};

  Value rec = scene.GetParams("spr_a1");
  EXPECT_EQ(rec["name"], "spr_a1");
  EXPECT_EQ(rec["kind"], "sprite");
  EXPECT_EQ(rec["crop_h"], 0.5 + static_cast<int>(Prop::CropH));
  EXPECT_EQ(rec["input_rect"], Value::array({1, 2, 3, 4}));
  Value no_name = scene.GetParams("spr_a1", false);
  EXPECT_FALSE(no_name.contains("name"));

  // Applied to another object (another kind too), it carries everything but name and kind.
  scene.Create("txt_b", Kind::Text, "layer_interface");
  scene.ApplyParams("txt_b", no_name);
  Value got = scene.GetParams("txt_b", false);
  // The applied record says "sprite", and that must not turn the text into one. The key is then
  // erased from both sides, as it is the one difference expected.
  EXPECT_EQ(got["kind"], "text");
  got.erase("kind");
  no_name.erase("kind");
  EXPECT_EQ(got, no_name);
  EXPECT_EQ(scene.ParentName("txt_b"), "layer_interface");

  // A subset applies alone; z re-sorts; null input rect clears it; bad types are left alone.
  scene.ApplyParams("spr_a2", {{"z", -1}, {"visible", 0}, {"alpha", 0.25}, {"x", "oops"}, {"name", "zzz"}});
  EXPECT_EQ(scene.Children("rm_a").front(), "spr_a2");
  // The number 0 is accepted for a flag, while the string given for x is skipped and leaves 0 in
  // place. One unusable entry does not stop the others.
  EXPECT_FALSE(scene.Visible("spr_a2"));
  EXPECT_EQ(scene.Get("spr_a2", Prop::Alpha), 0.25);
  EXPECT_EQ(scene.Get("spr_a2", Prop::X), 0);
  EXPECT_TRUE(scene.Exists("spr_a2"));
  scene.ApplyParams("spr_a1", {{"input_rect", nullptr}});
  EXPECT_FALSE(scene.GetInputRect("spr_a1"));
}

TEST_F(SceneTest, SnapshotRestoresSubtreeWithParentsAndRecreatesDeleted) {
  scene.Create("anm_a1_sub", Kind::Animation, "spr_a1");
  // This pointer is good only until the object is deleted further down; after the restore the test
  // looks the name up again.
  Object* sub = scene.Find("anm_a1_sub");
  sub->clips["idle"] = Clip{2, 9, 12, true};
  sub->frame_count = 10;
  sub->handlers[static_cast<int>(Event::Click)] = Handler{"rm_a", "clk_sub", Value::array({1}), true};
  scene.SetPos("spr_a1", 4, 5);
  scene.Set("spr_a1", Prop::Z, 3);
  Value before_a1 = scene.GetParams("spr_a1");
  Value before_sub = scene.GetParams("anm_a1_sub");
  // Holds spr_a1 and what hangs below it, with kinds and parents, which is enough to build
  // anm_a1_sub again after its delete.
  Value snap = scene.Snapshot("spr_a1");

  // Play: move, change, reparent and delete.
  scene.SetPos("spr_a1", 99, 99);
  scene.SetVisible("spr_a1", false);
  scene.UserData("spr_a1")["moved"] = true;
  scene.Attach("spr_a1", "layer_flight");
  scene.Delete("anm_a1_sub");
  // The new child may well get the slot that anm_a1_sub had, so a restore cannot go by old
  // indices. It also has to leave alone an object that the snapshot does not know.
  scene.Create("spr_new_child", Kind::Sprite, "spr_a1");

  scene.Restore(snap);
  EXPECT_EQ(scene.ParentName("spr_a1"), "rm_a");
  EXPECT_EQ(scene.GetParams("spr_a1"), before_a1);
  ASSERT_TRUE(scene.Exists("anm_a1_sub"));
  EXPECT_EQ(scene.ParentName("anm_a1_sub"), "spr_a1");
  EXPECT_EQ(scene.GetParams("anm_a1_sub"), before_sub);
  const Object* back = scene.Find("anm_a1_sub");
  EXPECT_EQ(back->kind, Kind::Animation);
  EXPECT_EQ(back->frame_count, 10);
  ASSERT_EQ(back->clips.count("idle"), 1u);
  EXPECT_EQ(back->clips.at("idle").last, 9);
  EXPECT_TRUE(back->clips.at("idle").loop);
  EXPECT_EQ(back->handlers[static_cast<int>(Event::Click)], (Handler{"rm_a", "clk_sub", Value::array({1}), true}));
  EXPECT_EQ(scene.Children("rm_a").back(), "spr_a1");  // z 3 again
  EXPECT_TRUE(scene.Exists("spr_new_child"));          // made later: left alone

  // A detached root goes back to detached; restoring twice is harmless.
  scene.Detach("rm_a");
  // Taken while the root has no parent, so the restore has to detach rm_a from layer_room again
  // and not just put its values back.
  Value snap_room = scene.Snapshot("rm_a");
  scene.Attach("rm_a", "layer_room");
  scene.Restore(snap_room);
  scene.Restore(snap_room);
  EXPECT_EQ(scene.ParentName("rm_a"), "");
  EXPECT_EQ(scene.ParentName("spr_a1"), "rm_a");
}

// A copy is a snapshot made later: every field a snapshot holds must be in it
// as it stood at the copy, whatever changes after.
TEST_F(SceneTest, ACopyGivesTheSnapshotOfItsTime) {
  scene.Create("txt_a1", Kind::Text, "spr_a1");
  scene.SetText("txt_a1", "str_hello", {Value(3), Value("x")});
  scene.SetFont("txt_a1", "font_big", 20);
  scene.SetResource("spr_a1", "pic/a1.png");
  scene.ApplyParams("spr_a1", {{"input_rect", Value::array({1, 2, 3, 4})}, {"draggable", true}});
  scene.UserData("spr_a1")["count"] = 2;
  Object* a1 = scene.Find("spr_a1");
  a1->handlers[static_cast<int>(Event::Click)] = Handler{"rm_a", "clk_a1", Value::array({7}), true};
  a1->clips["open"] = Clip{1, 4, 10, false};
  a1->frame_count = 5;
  a1->mesh.assign(32, 0.5);
  a1->input = false;
  scene.CreateTimer("tmr_a", "rm_a")->duration = 2.5;
  scene.Set("obj_a3", Prop::Z, -1);
  scene.Find("obj_a3")->active = false;
  scene.SetPos("spr_a2", 7, 8);

  struct Case {
    const char* root;
    bool detached;
  };
  for (const Case& c : {Case{"rm_a", false}, Case{"spr_a1", false}, Case{"rm_a", true}}) {
    SCOPED_TRACE(std::string(c.root) + (c.detached ? " detached" : ""));
    if (c.detached) scene.Detach(c.root);
    // Taken afresh in each round because the scene differs between rounds: the one for spr_a1
    // restores only that subtree, so obj_a3 stays in the flight layer and tmr_a stays deleted for
    // the last round.
    const Value want = scene.Snapshot(c.root);
    const SceneCopy copy = scene.Copy(c.root);
    EXPECT_EQ(copy.Name(), c.root);

    // The edits touch text, user data, a handler, a clip, a position, a parent and the existence
    // of an object. A copy that shared such state with the live scene would give a changed
    // snapshot below.
    scene.SetText("txt_a1", "str_bye");
    scene.UserData("spr_a1")["count"] = 3;
    scene.Find("spr_a1")->handlers[static_cast<int>(Event::Click)].op = "clk_other";
    scene.Find("spr_a1")->clips["open"].last = 9;
    scene.SetPos("spr_a2", 70, 80);
    scene.Attach("obj_a3", "layer_flight");
    scene.Delete("tmr_a");
    EXPECT_EQ(copy.Snapshot(), want);

    scene.Restore(copy.Snapshot());
    EXPECT_EQ(scene.Snapshot(c.root), want);
    if (c.detached) scene.Attach(c.root, "layer_room");
  }

  const SceneCopy none = scene.Copy("spr_missing");
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Name(), "");
  EXPECT_TRUE(none.Snapshot().is_null());
}

TEST(SceneLive, LivenessRule) {
  struct Case {
    const char* what;
    const char* parent;  // where obj_holder hangs ("" = detached)
    bool holder_active;
    bool obj_visible;
    bool level_pause;
    bool live;
  };
  const Case cases[] = {
      {"under the room layer", "layer_room", true, true, false, true},
      {"invisible is still live", "layer_room", true, false, false, true},
      {"inactive ancestor", "layer_room", false, true, false, false},
      {"detached subtree (room hub)", "", true, true, false, false},
      {"under a detached hub", "room_hub", true, true, false, false},
      {"level pause freezes the level layers", "layer_level_internal", true, true, true, false},
      {"level pause leaves the interface", "layer_interface_internal", true, true, true, true},
      {"level pause leaves the flight layer", "layer_flight", true, true, true, true},
  };
  for (const auto& c : cases) {
    Scene s;
    // Created for all cases because one of them names it as parent. It has no parent itself, so an
    // object below it has no path up to app and is not live.
    s.Create("room_hub", Kind::Object);
    s.Create("obj_holder", Kind::Object, c.parent);
    // The timer is the probe: it sits below obj_holder, so a flag set on the holder can reach it
    // only through the rule about ancestors.
    s.CreateTimer("tmr_x", "obj_holder");
    s.SetActive("obj_holder", c.holder_active);
    s.SetVisible("tmr_x", c.obj_visible);
    s.SetLevelPause(c.level_pause);
    EXPECT_EQ(s.IsLive(s.IndexOf("tmr_x")), c.live) << c.what;

    // The same rule decides whether the timer advances.
    s.TimerStart("tmr_x", 1);
    // A quarter second off a timer of one second leaves 0.75 when it is live and 1.0 when it is
    // frozen. Nothing falls due, so the callback has no work.
    s.StepTimers(0.25, [](double, std::uint64_t, Action) {});
    EXPECT_DOUBLE_EQ(s.TimerRemaining("tmr_x"), c.live ? 0.75 : 1.0) << c.what;
  }
  Scene s;
  s.SetActive("app", false);
  EXPECT_FALSE(s.IsLive(s.LayerIndex(Layer::Interface)));
  s.SetActive("app", true);
  s.SetLevelPause(true);
  EXPECT_FALSE(s.IsLive(s.LayerIndex(Layer::Level)));
  EXPECT_TRUE(s.IsLive(s.LayerIndex(Layer::Application)));
}

// Steps timers frame by frame and runs what fell due as the clock does:
// in order of the time it fell due, ties by start order.
class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counts the starts, so the first TimerStart of a test gets 1. The seqs expected in the test
    // of ties rest on that.
    scene.SetSeqSource([this] { return ++seq; });
    scene.Create("cmn_timers", Kind::Object, "layer_level_internal");
    for (const char* n : {"tmr_a", "tmr_b", "tmr_c"}) scene.CreateTimer(n, "cmn_timers");
  }
  void Frame(double dt = 1.0 / 60) {
    ++frame;
    std::vector<std::tuple<double, std::uint64_t, Action>> due;
    // Actions are only collected here and run once StepTimers has returned, so they can start,
    // stop or delete timers without disturbing the walk. The price is that an action can be out of
    // date by the time its turn comes.
    scene.StepTimers(dt, [&](double at, std::uint64_t s, Action a) { due.emplace_back(at, s, std::move(a)); });
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
      return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) < std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
    });
    for (auto& d : due) std::get<2>(d)();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The text is captured by value because the action outlives this call. The frame number is read
  // when the action runs, which gives entries such as "a@60".
  Action Log(std::string what) {
    return [this, what] { log.push_back(what + "@" + std::to_string(frame)); };
  }
  Scene scene;
  std::uint64_t seq = 0;
  int frame = 0;
  Names log;
};

TEST_F(TimerTest, FiresOnceOnTheFrameItFallsDueWithTimeWithinTheFrame) {
  scene.TimerStart("tmr_a", 1.0, Log("a"));
  EXPECT_TRUE(scene.TimerRunning("tmr_a"));
  Frames(59);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(scene.TimerRemaining("tmr_a"), 1.0 / 60, 1e-9);
  Frames(1);  // sixty steps of 1/60 sum to a hair below 1: still due
  EXPECT_EQ(log, (Names{"a@60"}));
  EXPECT_FALSE(scene.TimerRunning("tmr_a"));
  EXPECT_EQ(scene.TimerRemaining("tmr_a"), 0);
  Frames(120);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(scene.RunningTimers().empty());

  // Holds the times passed to the callback, counted from the start of the step in which a timer
  // falls due. tmr_b at 0.25 outlasts two steps of 0.1 and falls due 0.05 into the third.
  std::vector<double> at;
  scene.TimerStart("tmr_b", 0.25);
  scene.TimerStart("tmr_c", 0);  // zero: due on the next step, at its start
  scene.StepTimers(0.1, [&](double t, std::uint64_t, Action) { at.push_back(t); });
  scene.StepTimers(0.1, [&](double t, std::uint64_t, Action) { at.push_back(t); });
  scene.StepTimers(0.1, [&](double t, std::uint64_t, Action) { at.push_back(t); });
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 0.0, 1e-12);
  EXPECT_NEAR(at[1], 0.05, 1e-9);
}

TEST_F(TimerTest, RestartReplacesTimeAndActionAndStopRunsNothing) {
  scene.TimerStart("tmr_a", 0.5, Log("old"));
  Frames(20);
  // The first start would have come due at frame 30. Restarting at frame 20 drops both its
  // remaining time and its action, so the new one fires at 20 + 30 = 50.
  scene.TimerStart("tmr_a", 0.5, Log("new"));
  EXPECT_NEAR(scene.TimerRemaining("tmr_a"), 0.5, 1e-12);
  Frames(29);
  EXPECT_TRUE(log.empty());
  Frames(1);
  EXPECT_EQ(log, (Names{"new@50"}));

  log.clear();
  scene.TimerStart("tmr_b", 0.1, Log("b"));
  Frames(3);
  scene.TimerStop("tmr_b");
  EXPECT_FALSE(scene.TimerRunning("tmr_b"));
  EXPECT_NEAR(scene.TimerRemaining("tmr_b"), 0.05, 1e-9);  // still readable
  Frames(30);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimerTest, HandedOutActionChecksTheTimerWhenItRuns) {
  // The clock holds due actions until the frame's walk is done; by then an
  // earlier action may have stopped, restarted or deleted a later one's timer.
  struct Case {
    const char* what;
    std::function<void(Scene&)> meddle;
    bool runs;
  };
  const Case cases[] = {
      {"untouched", [](Scene&) {}, true},
      {"stopped", [](Scene& s) { s.TimerStop("tmr_b"); }, false},
      {"restarted", [](Scene& s) { s.TimerStart("tmr_b", 5); }, false},
      {"deleted", [](Scene& s) { s.Delete("tmr_b"); }, false},
      {"deleted and made again", [](Scene& s) {
         // The new timer has the same name and may sit in the same slot, so the held action cannot
         // go by either. It has to know which start it came from.
         s.Delete("tmr_b");
         s.CreateTimer("tmr_b", "cmn_timers");
       }, false},
  };
  for (const auto& c : cases) {
    log.clear();
    scene.Delete("tmr_b");
    scene.CreateTimer("tmr_b", "cmn_timers");
    scene.TimerStart("tmr_b", 0.01, Log("b"));
    std::vector<Action> held;
    // The step of 0.02 covers the timer of 0.01, so it falls due, but its action is kept here and
    // not run. That leaves room to change the timer in between.
    scene.StepTimers(0.02, [&](double, std::uint64_t, Action a) { held.push_back(std::move(a)); });
    ASSERT_EQ(held.size(), 1u) << c.what;
    c.meddle(scene);
    held[0]();
    held[0]();  // a second run of the same action does nothing
    EXPECT_EQ(log.size(), c.runs ? 1u : 0u) << c.what;
  }
}

TEST_F(TimerTest, ReArmInsideOwnEndActionFiresNextFrameAtTheEarliest) {
  int fired = 0;
  // A named function lets the action pass itself on. It is captured by reference, as is fired, so
  // both must outlive the timer that calls them; they live to the end of the test.
  std::function<void()> again = [&] {
    ++fired;
    log.push_back("a@" + std::to_string(frame));
    // This start happens after the frame's walk, so even a time of 0 waits for the next step. The
    // limit of three ends the chain, and the later frames add nothing to the log.
    if (fired < 3) scene.TimerStart("tmr_a", 0, again);
  };
  scene.TimerStart("tmr_a", 0, again);
  Frame();
  EXPECT_EQ(log, (Names{"a@1"}));
  EXPECT_TRUE(scene.TimerRunning("tmr_a"));
  Frames(5);
  EXPECT_EQ(log, (Names{"a@1", "a@2", "a@3"}));

  // An end action that deletes its own timer is safe.
  scene.TimerStart("tmr_b", 0, [&] { scene.Delete("tmr_b"); });
  Frame();
  EXPECT_FALSE(scene.Exists("tmr_b"));
}

TEST_F(TimerTest, DeletingRunningTimersAndTheirParents) {
  scene.TimerStart("tmr_a", 0.1, Log("a"));
  scene.TimerStart("tmr_b", 0.1, Log("b"));
  scene.TimerStart("tmr_c", 0.1, Log("c"));
  scene.Delete("tmr_b");
  EXPECT_EQ(scene.RunningTimers().size(), 2u);
  Frames(10);
  EXPECT_EQ(log, (Names{"a@6", "c@6"}));

  scene.CreateTimer("tmr_d", "cmn_timers");
  scene.TimerStart("tmr_d", 0.1, Log("d"));
  // The timers go only as children here, and have to leave the running list just as they do in a
  // direct delete.
  scene.Delete("cmn_timers");
  EXPECT_TRUE(scene.RunningTimers().empty());
  Frames(10);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimerTest, CountUpAndNonTimers) {
  scene.TimerStartCountUp("tmr_a");
  Frames(30);
  EXPECT_NEAR(scene.TimerElapsed("tmr_a"), 0.5, 1e-9);
  EXPECT_TRUE(scene.TimerRunning("tmr_a"));
  scene.SetLevelPause(true);  // frozen with its layer
  Frames(30);
  EXPECT_NEAR(scene.TimerElapsed("tmr_a"), 0.5, 1e-9);
  scene.SetLevelPause(false);
  // Of the ninety frames run up to here, the thirty under the pause count for nothing, so the
  // elapsed time is 60 / 60 = 1.0 seconds.
  Frames(30);
  scene.TimerStop("tmr_a");
  Frames(30);
  EXPECT_NEAR(scene.TimerElapsed("tmr_a"), 1.0, 1e-9);  // kept after the stop
  EXPECT_FALSE(scene.TimerRunning("tmr_a"));

  // A plain object is no timer.
  scene.TimerStart("cmn_timers", 0, [] { FAIL(); });
  EXPECT_FALSE(scene.TimerRunning("cmn_timers"));
  Frame();
}

TEST_F(TimerTest, TiesRunInStartOrderAndARestartMovesToTheEnd) {
  scene.TimerStart("tmr_a", 0.1, Log("a"));
  scene.TimerStart("tmr_b", 0.1, Log("b"));
  scene.TimerStart("tmr_c", 0.1, Log("c"));
  scene.TimerStart("tmr_a", 0.1, Log("a"));  // restarted last
  // The list keeps the order of starts. The restart takes tmr_a from the front to the back, so the
  // tie runs as b, c, a.
  const auto& running = scene.RunningTimers();
  EXPECT_EQ(running, (std::vector<ObjIndex>{scene.IndexOf("tmr_b"), scene.IndexOf("tmr_c"), scene.IndexOf("tmr_a")}));
  // The four starts were numbered 1 to 4. The 1 of the first start of tmr_a gave way to 4 on its
  // restart, which leaves 2, 3 and 4.
  std::vector<std::uint64_t> seqs;
  scene.StepTimers(0.2, [&](double, std::uint64_t s, Action a) {
    seqs.push_back(s);
    a();
  });
  EXPECT_EQ(log, (Names{"b@0", "c@0", "a@0"}));
  // The clock orders ties by the seq handed out: the latest start of each.
  EXPECT_EQ(seqs, (std::vector<std::uint64_t>{2, 3, 4}));

  // Without a seq source the scene counts itself.
  Scene own;
  own.CreateTimer("tmr_x", "app");
  own.CreateTimer("tmr_y", "app");
  own.TimerStart("tmr_x", 0);
  own.TimerStart("tmr_y", 0);
  EXPECT_LT(own.Find("tmr_x")->timer_seq, own.Find("tmr_y")->timer_seq);
}

}  // namespace
}  // namespace plat

namespace {

TEST(SceneFlatten, SizeIsTheSubtreeBoundsWhileFlattened) {
  plat::Scene s;
  s.Create("zz_box", plat::Kind::Sprite, "layer_level_internal");
  s.Set("zz_box", plat::Prop::Width, 400);
  s.Set("zz_box", plat::Prop::Height, 300);
  s.SetScale("zz_box", 0.5, 0.5);  // the zoom's scale does not change the picture's size
  s.Create("spr_box_lid", plat::Kind::Sprite, "zz_box");
  s.SetPos("spr_box_lid", 250, 0);  // sticks out 50 + 50 to the right
  s.Set("spr_box_lid", plat::Prop::Width, 200);
  // In the frame of zz_box the box spans x -200 to 200 and the lid 150 to 350, so together they
  // are 550 wide. The lid's height of 100 fits within the box's 300.
  s.Set("spr_box_lid", plat::Prop::Height, 100);
  EXPECT_EQ(s.FlattenedSize("zz_box"), (plat::Point{0, 0}));
  s.Flatten("zz_box", true);
  EXPECT_EQ(s.FlattenedSize("zz_box"), (plat::Point{550, 300}));
  s.SetScale("zz_box", 0, 0);  // as a zoom-out leaves it
  // The bounds are measured in the object's own frame, so a scale of zero on the object does not
  // collapse them.
  EXPECT_EQ(s.FlattenedSize("zz_box"), (plat::Point{550, 300}));
  s.Flatten("zz_box", false);
  EXPECT_EQ(s.FlattenedSize("zz_box"), (plat::Point{0, 0}));
  EXPECT_EQ(s.FlattenedSize("zz_missing"), (plat::Point{0, 0}));
}

}  // namespace
