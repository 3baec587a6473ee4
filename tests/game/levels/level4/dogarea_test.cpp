// The dog's corner: any bone on any shut door and the hints that follow the
// bones left, a bone over two doors' shapes, refused drops, the twelve finds
// waiting for the dog parts, the fourth part opening the box, the alarm clock
// and the reward, leaving in the second stage, a reload part-way, damaged
// saved states, the toy duck, and two replays from the extras room.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_taskpanel_game.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level4/ho_dogarea/ho_dogarea.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/hint_points.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::ho_dogarea;
using plat::Value;

constexpr std::string_view kScene = "ho_dogarea";
constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
constexpr std::string_view kPartSound =
    "assets/levels/level1/inv_complex/inv_heartmedallion/audio/aud_use_part_jewelery";
constexpr std::string_view kBoxSound = "assets/levels/level4/rm_nearnurseshouse/audio/aud_opn_box4";

std::string Task(int i) { return std::string(ho_dogarea::kTasks[static_cast<std::size_t>(i - 1)].name); }
std::string TaskObject(int i) { return ho_dogarea::Object(Task(i)); }
std::string Shadow(int i) { return TaskObject(i) + "_shadow"; }
// The three tasks behind door d, in the panel's order.
std::vector<int> DoorTasks(int door) { return {door, door + 4, door + 8}; }

// ---- what is played, on any harness (the chapter's or the extras room's) ----

// Bone `bone` dragged onto door `door`'s shape, the door's animation waited out.
bool Bone(hoatest::Harness& h, int bone, int door) {
  const bool ok = h.Drag(ho_dogarea::Bone(bone), ho_dogarea::Silhouette(door));
  h.Advance(1.2);
  return ok;
}
bool Find(hoatest::Harness& h, int task) {
  const bool ok = h.Click(TaskObject(task));
  h.Advance(1.5);
  return ok;
}
bool Part(hoatest::Harness& h, int door) {
  const bool ok = h.Drag(ho_dogarea::DogPart(door), ho_dogarea::kDropArea);
  h.Advance(0.5);
  return ok;
}
// Every door opened by the bone of its number and its three tasks found.
void OpenAndFindAll(hoatest::Harness& h) {
  for (int d = 1; d <= 4; ++d) ASSERT_TRUE(Bone(h, d, d)) << d;
  for (int d = 1; d <= 4; ++d)
    for (int t : DoorTasks(d)) ASSERT_TRUE(Find(h, t)) << Task(t);
}

class DogArea : public ::testing::Test {
 protected:
  level4test::RoomDriver<ho_dogarea> d_{{}, kScene, ""};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  plat::Platform& P() { return d_.P(); }
  plat::Input& In() { return P().input(); }
  Value Rec() { return H().Progress("win_dogarea"); }
  bool Done(std::string_view step) { return d_.Done(step); }
  int Door(int d) { return plat::ToInt(plat::At(Rec()["panel_doors"], static_cast<std::size_t>(d - 1))); }
  int Countdown() { return game::interface_impl::Of(P())->taskpanel_countdown; }
  std::string HintBone(int door) {
    return d_.F().Hubs().game.hint.at(ho_dogarea::BoneStep(door)).inv_obj.value_or("");
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool DialogShown() { return S().Seen(game::int_dialog_ho_impl::kButton); }

  void Enter(const std::vector<std::string>& done = {}) {
    d_.LoadWith(done, {}, level4test::Story("use_hobone1"));
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom("mg_trollrift"); });
    H().Advance(2);
  }
  void Back() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    H().Advance(2);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  // Every door's part set: the box open on the alarm clock.
  void ToStageTwo() {
    OpenAndFindAll(H());
    for (int d = 1; d <= 4; ++d) ASSERT_TRUE(Part(H(), d)) << d;
    H().Advance(1);
    ASSERT_EQ(Rec()["stage"], Value::array({2, 2}));
  }
  // The bone in hand let go at a field point, as a player's pointer does.
  void DropAt(std::string_view bone, plat::Point at, bool* over_both = nullptr) {
    d_.F().Run([&] {
      In().PointerDown(S().ToField(bone));
      In().PointerMove(at);
      if (over_both)
        *over_both = In().Overlap(bone, ho_dogarea::Silhouette(1)) && In().Overlap(bone, ho_dogarea::Silhouette(2));
      In().PointerUp(at);
    });
    H().Advance(1.2);
  }
  std::vector<std::string> View() {
    Value view;
    EXPECT_TRUE(P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
    std::vector<std::string> out;
    for (const Value& l : view) out.push_back(plat::Str(l));
    return out;
  }
  void NoSeam() { EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{}); }
};

// ---- the bones ----

// Any bone fits any door. Bone 3 on door 1 first: only bone 3 leaves the
// scene, the door opens and frees its three objects, and the doors still
// shut point their hints at the bones left, lowest first.
TEST_F(DogArea, BoneThreeOnDoorOneLeavesTheOtherBonesToTheOtherDoors) {
  Enter();
  EXPECT_EQ(Rec()["state_use"], Value::array({0, 0, 0, 0}));
  for (int t = 1; t <= 13; ++t) EXPECT_FALSE(In().TakesInput(TaskObject(t))) << Task(t);
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(HintBone(d), ho_dogarea::Bone(d));
    EXPECT_EQ(S().ParentName(ho_dogarea::Silhouette(d)), game::int_taskpanel_impl::OuterLeaf(d));
  }
  EXPECT_EQ(d_.F().Hubs().game.hint.at("use_hodogpart2").use_place, std::string(ho_dogarea::kDropArea));
  EXPECT_EQ(d_.F().Hubs().game.hint.at("use_hobone2").zz_gate, std::string(ho_dogarea::kGate));

  ASSERT_TRUE(H().Drag(ho_dogarea::Bone(3), ho_dogarea::Silhouette(1)));
  // Done at the drop, before the door's animation.
  EXPECT_TRUE(Done("use_hobone1"));
  EXPECT_EQ(Rec()["state_use"], Value::array({3, 0, 0, 0}));
  EXPECT_FALSE(S().Exists(ho_dogarea::Bone(3)));
  for (std::string_view o : {"spr_dogarea_bone_1", "spr_dogarea_bone_2", "spr_dogarea_bone_4",
                             "spr_dogarea_bone_1_shadow", "spr_dogarea_bone_2_shadow"})
    EXPECT_TRUE(S().Exists(o)) << o;
  EXPECT_TRUE(d_.Locked());
  H().Advance(1.2);
  EXPECT_FALSE(d_.Locked());
  EXPECT_FALSE(S().Exists(ho_dogarea::Silhouette(1)));
  EXPECT_EQ(Door(1), 1);
  for (int t = 1; t <= 12; ++t) EXPECT_EQ(In().TakesInput(TaskObject(t)), t % 4 == 1) << Task(t);
  EXPECT_EQ(HintBone(2), ho_dogarea::Bone(1));
  EXPECT_EQ(HintBone(3), ho_dogarea::Bone(2));
  EXPECT_EQ(HintBone(4), ho_dogarea::Bone(4));
  EXPECT_FALSE(d_.WrongUse());

  // With door 1's three found the hint has nothing to find and names door
  // 2's step: bone 1 and door 2's shape, not the bone gone.
  for (int t : DoorTasks(1)) ASSERT_TRUE(Find(H(), t));
  EXPECT_EQ(Door(1), 2);
  H().Advance(2);
  d_.F().Run([&] { P().modules().Get<game::interface>("interface")->ButtonHintReload(0); });
  H().Advance(0.1);
  ASSERT_TRUE(H().Click("obj_int_button_hint_button"));
  H().Advance(0.2);
  EXPECT_TRUE(hoatest::HintPointsAt(S(), kScene, ho_dogarea::Bone(1)));
  EXPECT_TRUE(hoatest::HintPointsAt(S(), kScene, ho_dogarea::Silhouette(2)));
  NoSeam();
}

// A bone let go where two doors' shapes lie under it counts for the lower
// door; once that door has its bone, the same spot counts for the next.
TEST_F(DogArea, ABoneOverTwoShapesCountsForTheLowerDoor) {
  Enter();
  const plat::Point a = S().ToField(ho_dogarea::Silhouette(1)), b = S().ToField(ho_dogarea::Silhouette(2));
  const plat::Point between{(a.x + b.x) / 2, (a.y + b.y) / 2};
  bool over_both = false;
  DropAt(ho_dogarea::Bone(2), between, &over_both);
  ASSERT_TRUE(over_both);
  EXPECT_EQ(Rec()["state_use"], Value::array({2, 0, 0, 0}));
  EXPECT_EQ(Door(1), 1);
  EXPECT_EQ(Door(2), 0);
  DropAt(ho_dogarea::Bone(4), between);
  EXPECT_EQ(Rec()["state_use"], Value::array({2, 4, 0, 0}));
  EXPECT_EQ(Door(2), 1);
  EXPECT_EQ(HintBone(3), ho_dogarea::Bone(1));
  EXPECT_EQ(HintBone(4), ho_dogarea::Bone(3));
  EXPECT_FALSE(d_.WrongUse());
  NoSeam();
}

// A bone let go on no shape, or where a door that has its bone was, is a
// wrong use: the bone lies again where it was taken up, bone 1 straight
// again, the bones' shadows back, and no door, bone or hint changes. Bone 1
// hangs turned while it is held.
struct MissCase {
  const char* name;
  int bone;
  std::string target;
  bool door2_used;  // bone 1 is on door 2 first
};

class DogAreaMiss : public DogArea, public ::testing::WithParamInterface<MissCase> {};

TEST_P(DogAreaMiss, TheBoneGoesBackAndNothingChanges) {
  const MissCase& c = GetParam();
  Enter();
  if (c.door2_used) {
    ASSERT_TRUE(Bone(H(), 1, 2));
  }
  const std::string bone = ho_dogarea::Bone(c.bone);
  const plat::Point at = S().GetPos(bone);
  const Value before = Rec();
  const std::vector<std::string> hints = {HintBone(1), HintBone(2), HintBone(3), HintBone(4)};
  const int wrong = d_.Plays(kWrongSound);
  d_.F().Run([&] { ASSERT_TRUE(In().Hold(bone)); });
  H().Advance(0.3);
  if (c.bone == 1) {
    EXPECT_DOUBLE_EQ(S().Get(bone, plat::Prop::Angle), -1.15);
  }
  if (c.bone <= 2) {
    EXPECT_DOUBLE_EQ(Alpha(bone + "_shadow"), 0);
  }
  d_.F().Run([&] { In().PointerUp(S().ToField(c.target)); });
  H().Advance(0.3);
  EXPECT_EQ(d_.Plays(kWrongSound), wrong + 1);
  EXPECT_EQ(H().Text("txt_int_blackbartext"), "That does not work here.");
  ASSERT_TRUE(S().Exists(bone));
  EXPECT_EQ(S().ParentName(bone), kScene);
  EXPECT_DOUBLE_EQ(S().GetPos(bone).x, at.x);
  EXPECT_DOUBLE_EQ(S().GetPos(bone).y, at.y);
  EXPECT_DOUBLE_EQ(S().Get(bone, plat::Prop::Angle), 0);
  for (int b = 1; b <= 2; ++b)
    if (S().Exists(ho_dogarea::Bone(b) + "_shadow")) {
      EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::Bone(b) + "_shadow"), 1) << b;
    }
  EXPECT_EQ(Rec()["state_use"], before["state_use"]);
  EXPECT_EQ(Rec()["panel_doors"], before["panel_doors"]);
  for (int d = 1; d <= 4; ++d) {
    EXPECT_EQ(Done(ho_dogarea::BoneStep(d)), c.door2_used && d == 2) << d;
    EXPECT_EQ(HintBone(d), hints[static_cast<std::size_t>(d - 1)]) << d;
  }
  // Taken up again, it still opens a door.
  ASSERT_TRUE(Bone(H(), c.bone, 3));
  EXPECT_EQ(Door(3), 1);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    DogArea, DogAreaMiss,
    ::testing::Values(MissCase{"BoneOneOnTheBox", 1, std::string(ho_dogarea::kDropArea), false},
                      MissCase{"BoneTwoOnTheDuck", 2, std::string(ho_dogarea::kDuckTouch), false},
                      MissCase{"BoneFourWhereDoorTwosShapeWas", 4, game::int_taskpanel_impl::ItemSlot(2), true},
                      MissCase{"BoneThreeOnTheUsedDoorsLeaf", 3, game::int_taskpanel_impl::OuterLeaf(2), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the finds and the dog parts ----

// All twelve found while the dog parts still wait on their doors: every task
// crossed off and nothing else. Each find but the sock's and the glove's
// takes its own shadow. The parts go into the box in any order, each done
// after its fade; a part let go elsewhere stays at its door. Only the fourth
// takes the box's drop area and starts the second stage: the box opens on
// the alarm clock, and its find wins. Closing the dialog gives the broken
// alarm clock, takes the house's gate and leads back into the house.
TEST_F(DogArea, TheTwelveFindsWaitForTheFourthDogPart) {
  Enter();
  P().profile_global()["playedhops"] = Value::object();
  d_.F().Run([&] { S().Create(ho_dogarea::kGate, plat::Kind::Object, "app"); });
  for (int d = 1; d <= 4; ++d) ASSERT_TRUE(Bone(H(), 5 - d, d));
  int shadows = 0;
  for (int t = 1; t <= 13; ++t) shadows += S().Exists(Shadow(t)) ? 1 : 0;
  ASSERT_EQ(shadows, 11);
  for (int t = 1; t <= 12; ++t) {
    SCOPED_TRACE(Task(t));
    ASSERT_TRUE(H().Click(TaskObject(t)));
    int now = 0;
    for (int u = 1; u <= 13; ++u) now += S().Exists(Shadow(u)) ? 1 : 0;
    const bool own = Task(t) != "sock" && Task(t) != "glove";
    EXPECT_EQ(now, shadows - (own ? 1 : 0));
    EXPECT_FALSE(S().Exists(Shadow(t)));
    shadows = now;
    H().Advance(1.5);
  }
  H().Advance(2);
  EXPECT_EQ(Rec()["found"].size(), 12u);
  EXPECT_EQ(Rec()["panel_doors"], Value::array({2, 2, 2, 2}));
  EXPECT_EQ(Rec()["stage"], Value::array({1, 2}));
  EXPECT_EQ(Countdown(), 0);
  EXPECT_FALSE(DialogShown());
  EXPECT_FALSE(In().TakesInput(ho_dogarea::kAlarm));
  EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::kBoxClosed), 1);
  EXPECT_FALSE(game::progress::IsDone(Rec()));

  // A part let go on the bones' side stays at its door.
  const std::string part3 = ho_dogarea::DogPart(3);
  const std::string slot3 = S().ParentName(part3);
  const plat::Point at3 = S().GetPos(part3);
  ASSERT_TRUE(H().Drag(part3, ho_dogarea::Bone(4)) || H().Drag(part3, ho_dogarea::kDuckTouch));
  H().Advance(0.5);
  EXPECT_EQ(S().ParentName(part3), slot3);
  EXPECT_DOUBLE_EQ(S().GetPos(part3).x, at3.x);
  EXPECT_DOUBLE_EQ(S().GetPos(part3).y, at3.y);
  EXPECT_FALSE(Done("use_hodogpart3"));
  EXPECT_TRUE(d_.WrongUse());

  d_.ClearSounds();
  for (int d : {3, 1, 4}) {
    SCOPED_TRACE(d);
    ASSERT_TRUE(H().Drag(ho_dogarea::DogPart(d), ho_dogarea::kDropArea));
    EXPECT_FALSE(S().Exists(ho_dogarea::DogPart(d)));
    H().Advance(0.15);
    EXPECT_FALSE(Done(ho_dogarea::PartStep(d)));
    H().Advance(0.3);
    EXPECT_TRUE(Done(ho_dogarea::PartStep(d)));
    EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::BoxPart(d)), 1);
    EXPECT_EQ(Door(d), 3);
    EXPECT_TRUE(S().Exists(ho_dogarea::kDropArea));
    EXPECT_EQ(Rec()["stage"], Value::array({1, 2}));
  }
  EXPECT_EQ(d_.Plays(kBoxSound), 0);
  ASSERT_TRUE(H().Drag(ho_dogarea::DogPart(2), ho_dogarea::kDropArea));
  EXPECT_FALSE(S().Exists(ho_dogarea::kDropArea));
  H().Advance(0.45);
  EXPECT_EQ(Rec()["stage"], Value::array({2, 2}));
  EXPECT_EQ(d_.Plays(kPartSound), 4);
  EXPECT_EQ(d_.Plays(kBoxSound), 1);
  EXPECT_FALSE(In().TakesInput(ho_dogarea::kAlarm));
  H().Advance(0.6);
  EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::kBoxOpen), 1);
  EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::kBoxClosed), 0);
  EXPECT_EQ(Countdown(), 1);
  H().Advance(0.5);
  EXPECT_TRUE(In().TakesInput(ho_dogarea::kAlarm));
  EXPECT_EQ(View()[0], "dog area: the box open, the alarm clock to find");

  ASSERT_TRUE(H().Click(std::string(ho_dogarea::kAlarm)));
  EXPECT_EQ(plat::ToInt(Rec()["stage"][0]), 3);
  H().Advance(4);
  ASSERT_TRUE(DialogShown());
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_FALSE(d_.InBar(ho_dogarea::kReward));
  EXPECT_EQ(plat::ToInt(plat::Member(P().profile_global()["playedhops"], "win_dogarea")), 1);
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  EXPECT_TRUE(d_.InBar(ho_dogarea::kReward));
  EXPECT_FALSE(S().Exists(ho_dogarea::kGate));
  EXPECT_EQ(plat::Str(P().profile_global()["progress"]["ext"]["common"]["currentroom"]), ho_dogarea::kExitRoom);
  NoSeam();
}

// Left in the second stage before the alarm clock is found, and entered
// again (also after a load): only the alarm clock on the panel, the box
// open with its four parts, the clock clickable; it still wins.
class DogAreaStageTwo : public DogArea, public ::testing::WithParamInterface<bool> {};

TEST_P(DogAreaStageTwo, TheBoxStaysOpenOnTheAlarmClock) {
  Enter();
  ToStageTwo();
  Leave();
  if (GetParam()) {
    d_.Reload();
  } else {
    Back();
  }
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_EQ(Countdown(), 1);
  EXPECT_FALSE(DialogShown());
  EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::kBoxOpen), 1);
  EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::kBoxClosed), 0);
  EXPECT_FALSE(S().Exists(ho_dogarea::kDropArea));
  for (int d = 1; d <= 4; ++d) {
    EXPECT_DOUBLE_EQ(Alpha(ho_dogarea::BoxPart(d)), 1) << d;
    EXPECT_FALSE(S().Exists(ho_dogarea::DogPart(d))) << d;
    EXPECT_FALSE(S().Exists(ho_dogarea::Silhouette(d))) << d;
    EXPECT_FALSE(S().Exists(ho_dogarea::Bone(d))) << d;
  }
  for (int t = 1; t <= 12; ++t) EXPECT_FALSE(S().Exists(TaskObject(t))) << Task(t);
  EXPECT_TRUE(In().TakesInput(ho_dogarea::kAlarm));
  ASSERT_TRUE(H().Click(std::string(ho_dogarea::kAlarm)));
  H().Advance(4);
  EXPECT_TRUE(DialogShown());
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(DogArea, DogAreaStageTwo, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "AfterALoad" : "ReEntered"); });

// Two bones and five finds, then the chapter loaded again: the five found
// and their shadows, the two bones used (whichever they were) and their
// doors' shapes are gone; the panel shows those two doors open and the five
// crossed off, the shut doors' tasks take no click, and the hints of the
// shut doors name the two bones left. Leaving took what the panel held of
// the scene off its doors; the entry puts them back.
TEST_F(DogArea, AReloadAfterTwoBonesAndFiveFindsRebuildsTheScene) {
  Enter();
  ASSERT_TRUE(Bone(H(), 4, 1));
  ASSERT_TRUE(Bone(H(), 2, 3));
  const std::vector<int> found = {1, 5, 9, 3, 7};
  for (int t : found) ASSERT_TRUE(Find(H(), t));
  H().Advance(1);
  ASSERT_EQ(Rec()["panel_doors"], Value::array({2, 0, 1, 0}));
  Leave();
  for (int d : {2, 4}) EXPECT_NE(S().ParentName(ho_dogarea::Silhouette(d)), game::int_taskpanel_impl::OuterLeaf(d));
  for (int d = 1; d <= 4; ++d)
    EXPECT_NE(S().ParentName(ho_dogarea::DogPart(d)), game::int_taskpanel_impl::ItemSlot(d)) << d;
  d_.Reload();
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_EQ(Rec()["state_use"], Value::array({4, 0, 2, 0}));
  for (int t : found) {
    EXPECT_FALSE(S().Exists(TaskObject(t))) << Task(t);
    EXPECT_FALSE(S().Exists(Shadow(t))) << Task(t);
  }
  for (std::string_view o : {"spr_dogarea_bone_4", "spr_dogarea_bone_2", "spr_dogarea_bone_2_shadow",
                             "spr_dogarea_panel_doors_sil_1", "spr_dogarea_panel_doors_sil_3"})
    EXPECT_FALSE(S().Exists(o)) << o;
  for (std::string_view o : {"spr_dogarea_bone_1", "spr_dogarea_bone_1_shadow", "spr_dogarea_bone_3"})
    EXPECT_TRUE(S().Exists(o)) << o;
  for (int d : {2, 4}) {
    EXPECT_EQ(S().ParentName(ho_dogarea::Silhouette(d)), game::int_taskpanel_impl::OuterLeaf(d));
    EXPECT_DOUBLE_EQ(Alpha(game::int_taskpanel_impl::OuterLeaf(d)), 1) << d;
  }
  for (int d : {1, 3}) EXPECT_DOUBLE_EQ(Alpha(game::int_taskpanel_impl::OuterLeaf(d)), 0) << d;
  EXPECT_EQ(S().ParentName(ho_dogarea::DogPart(1)), game::int_taskpanel_impl::ItemSlot(1));
  EXPECT_TRUE(S().InputOn(game::int_taskpanel_impl::ItemSlot(1)));
  EXPECT_EQ(Countdown(), 7);
  for (int t : {2, 6, 10, 4, 8, 12}) EXPECT_FALSE(In().TakesInput(TaskObject(t))) << Task(t);
  EXPECT_TRUE(In().TakesInput(TaskObject(11)));
  EXPECT_EQ(HintBone(2), ho_dogarea::Bone(1));
  EXPECT_EQ(HintBone(4), ho_dogarea::Bone(3));
  const std::vector<std::string> view = View();
  ASSERT_GE(view.size(), 6u);
  EXPECT_EQ(view[0], "dog area: 7 of 12 to find, then the dog's parts into the box");
  EXPECT_EQ(view[1], "found: Ball, Frisbee, Whistle, Bow, Comb");
  EXPECT_TRUE(view[2].starts_with("door 1: a piece of the dog figure to take at ")) << view[2];
  EXPECT_TRUE(view[3].starts_with("door 2: shut, a bone's shape at ")) << view[3];
  EXPECT_EQ(view[4], "door 3: open, its three objects to find");
  // The game goes on from here.
  ASSERT_TRUE(Bone(H(), 3, 2));
  EXPECT_EQ(Rec()["state_use"], Value::array({4, 3, 2, 0}));
  EXPECT_EQ(HintBone(4), ho_dogarea::Bone(1));
  NoSeam();
}

// A saved stage, door list or bone list the scene cannot lay out starts the
// scene over with one log line: every bone and shape back, the doors shut,
// the door steps not done. A won scene is left as it is.
struct DamageCase {
  const char* name;
  const char* field;
  Value value;
};

class DogAreaDamage : public DogArea, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DogAreaDamage, AStateThatDoesNotFitStartsOver) {
  const DamageCase& c = GetParam();
  Enter();
  ASSERT_TRUE(Bone(H(), 1, 1));
  ASSERT_TRUE(Find(H(), 1));
  Leave();
  d_.F().Run([&] { game::progress::RecordInUse(P(), "win_dogarea")[c.field] = c.value; });
  const int before = d_.TraceCount("[ho_dogarea] unreadable");
  d_.Reload();
  ASSERT_EQ(d_.F().OnScreen(), kScene);
  EXPECT_EQ(d_.TraceCount("[ho_dogarea] unreadable"), before + 1);
  EXPECT_EQ(Rec()["stage"], Value::array({1, 2}));
  EXPECT_EQ(Rec()["panel_doors"], Value::array({0, 0, 0, 0}));
  EXPECT_EQ(Rec()["state_use"], Value::array({0, 0, 0, 0}));
  EXPECT_EQ(Rec()["found"].size(), 0u);
  EXPECT_FALSE(Done("use_hobone1"));
  for (int b = 1; b <= 4; ++b) EXPECT_TRUE(S().Exists(ho_dogarea::Bone(b))) << b;
  EXPECT_EQ(S().ParentName(ho_dogarea::Silhouette(1)), game::int_taskpanel_impl::OuterLeaf(1));
  EXPECT_TRUE(S().Exists(TaskObject(1)));
  EXPECT_FALSE(In().TakesInput(TaskObject(1)));
  EXPECT_EQ(Countdown(), 12);
  ASSERT_TRUE(Bone(H(), 2, 1));
  EXPECT_EQ(Door(1), 1);
  NoSeam();
}

INSTANTIATE_TEST_SUITE_P(
    DogArea, DogAreaDamage,
    ::testing::Values(DamageCase{"StageFour", "stage", Value::array({4, 2})},
                      DamageCase{"StageOfThree", "stage", Value::array({1, 3})},
                      DamageCase{"StageAsText", "stage", Value("1")},
                      DamageCase{"DoorStateFour", "panel_doors", Value::array({1, 0, 0, 4})},
                      DamageCase{"ThreeDoors", "panel_doors", Value::array({1, 0, 0})},
                      DamageCase{"HalfADoorState", "panel_doors", Value::array({0.5, 0, 0, 0})},
                      DamageCase{"OneBoneOnTwoDoors", "state_use", Value::array({1, 1, 0, 0})},
                      DamageCase{"BoneFive", "state_use", Value::array({5, 0, 0, 0})},
                      DamageCase{"NoBoneList", "state_use", Value()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DogAreaState, TheSavedFieldsAreChecked) {
  EXPECT_TRUE(ho_dogarea::StageFits(ho_dogarea::FreshStage()));
  EXPECT_TRUE(ho_dogarea::StageFits(Value::array({3, 2})));
  EXPECT_FALSE(ho_dogarea::StageFits(Value::array({0, 2})));
  EXPECT_TRUE(ho_dogarea::DoorsFit(Value::array({3, 2, 1, 0})));
  EXPECT_FALSE(ho_dogarea::DoorsFit(Value::array({-1, 0, 0, 0})));
  EXPECT_FALSE(ho_dogarea::DoorsFit(Value::array({0, 0, 0, "0"})));
  EXPECT_TRUE(ho_dogarea::BonesFit(Value::array({4, 0, 1, 0})));
  EXPECT_TRUE(ho_dogarea::BonesFit(Value::array({2, 3, 4, 1})));
  EXPECT_FALSE(ho_dogarea::BonesFit(Value::array({0, 2, 0, 2})));
  EXPECT_FALSE(ho_dogarea::BonesFit(Value::array({0, 0, 0, 0, 0})));
}

// The toy duck quacks and plays, taking no click until it is done; nothing
// is recorded.
TEST_F(DogArea, TheDuckPlaysAndWaits) {
  Enter();
  const Value before = Rec();
  ASSERT_TRUE(H().Click(std::string(ho_dogarea::kDuckTouch)));
  EXPECT_TRUE(d_.Played("assets/levels/level4/ho_dogarea/audio/aud_xx_clk_chicken"));
  EXPECT_FALSE(S().InputOn(ho_dogarea::kDuckTouch));
  H().Advance(0.5);
  EXPECT_FALSE(S().InputOn(ho_dogarea::kDuckTouch));
  H().Advance(1);
  EXPECT_TRUE(S().InputOn(ho_dogarea::kDuckTouch));
  EXPECT_EQ(Rec(), before);
  NoSeam();
}

// A won scene gives the broken alarm clock again at every load (the bar is
// rebuilt from the steps), once.
TEST_F(DogArea, AWonSceneGivesTheAlarmClockAtEveryLoad) {
  Enter({"win_dogarea"});
  H().Advance(1);
  EXPECT_TRUE(d_.InBar(ho_dogarea::kReward));
  EXPECT_EQ(View(), std::vector<std::string>{"dog area: won"});
  Leave();
  d_.Reload();
  EXPECT_TRUE(d_.InBar(ho_dogarea::kReward));
  EXPECT_EQ(d_.Bar().Count(std::string(ho_dogarea::kReward)), 1);
  NoSeam();
}

// ---- the replay ----

// Two replays in one extras visit: each starts with every bone, shadow,
// shape, dog part and object as at Init, the box shut and empty, the door
// leaves shut and the door steps not done; the chapter's record stays as it
// was and no alarm clock comes.
TEST(DogAreaReplay, TwoReplaysStartAsTheSceneWasLoaded) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_dogarea"] = 1;
  const Value ext_before = r.Profile()["progress"]["ext"]["win_dogarea"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto rec = [&] { return r.Profile()["progress"]["secret"]["win_dogarea"]; };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(14));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    EXPECT_EQ(rec()["stage"], Value::array({1, 2}));
    EXPECT_EQ(rec()["panel_doors"], Value::array({0, 0, 0, 0}));
    EXPECT_EQ(rec()["state_use"], Value::array({0, 0, 0, 0}));
    for (int d = 1; d <= 4; ++d) {
      SCOPED_TRACE(d);
      EXPECT_FALSE(game::progress::IsDone(r.Profile()["progress"]["secret"][ho_dogarea::BoneStep(d)]));
      EXPECT_FALSE(game::progress::IsDone(r.Profile()["progress"]["secret"][ho_dogarea::PartStep(d)]));
      EXPECT_TRUE(s.Exists(ho_dogarea::Bone(d)));
      EXPECT_EQ(s.ParentName(ho_dogarea::Silhouette(d)), game::int_taskpanel_impl::OuterLeaf(d));
      EXPECT_TRUE(s.Exists(ho_dogarea::DogPart(d)));
      EXPECT_DOUBLE_EQ(s.Get(ho_dogarea::BoxPart(d), plat::Prop::Alpha), 0);
      EXPECT_DOUBLE_EQ(s.Get(game::int_taskpanel_impl::OuterLeaf(d), plat::Prop::Y), 89);
      EXPECT_DOUBLE_EQ(s.Get(game::int_taskpanel_impl::InnerLeaf(d), plat::Prop::Y), 89);
    }
    for (int b = 1; b <= 2; ++b) EXPECT_TRUE(s.Exists(ho_dogarea::Bone(b) + "_shadow"));
    for (int t = 1; t <= 13; ++t) {
      EXPECT_TRUE(s.Exists(TaskObject(t))) << Task(t);
      EXPECT_EQ(s.Exists(Shadow(t)), Task(t) != "sock" && Task(t) != "glove") << Task(t);
    }
    EXPECT_TRUE(s.Exists(ho_dogarea::kDropArea));
    EXPECT_DOUBLE_EQ(s.Get(ho_dogarea::kBoxClosed, plat::Prop::Alpha), 1);
    EXPECT_FALSE(r.P().input().TakesInput(ho_dogarea::kAlarm));
    EXPECT_TRUE(s.InputOn(ho_dogarea::kExit));
    OpenAndFindAll(h);
    for (int d = 1; d <= 4; ++d) ASSERT_TRUE(Part(h, d)) << d;
    h.Advance(1.5);
    ASSERT_TRUE(h.Click(std::string(ho_dogarea::kAlarm)));
    h.Advance(4);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_FALSE(s.InputOn(ho_dogarea::kExit));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.Profile()["progress"]["ext"]["win_dogarea"], ext_before);
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count(std::string(ho_dogarea::kReward)) == 0);
}

}  // namespace
