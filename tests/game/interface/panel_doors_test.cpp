// The panel doors of the game's task panel: how a shown list looks for each
// door state, which door a slot belongs to, the doors opening as their
// silhouettes are filled and their tasks found, the stage advancing when the
// last door item is used, and the drag of a door object above the panel.
#include "game/interface/taskpanel_fixture.h"

#include <algorithm>

namespace {

using ::testing::ElementsAre;
using plat::Value;
using taskpanel_test::kFrame;

// Plays the panel doors on the task panel fixture, with four silhouettes, four door items and
// twelve one-object tasks. The saved "panel_doors" list holds one state per door and is written
// before ShowList, which draws the doors from it. State 0 is shut, 1 has the outer leaf open and
// the tasks free to find, 2 has the inner leaf open and the item free to drag, and 3 means the
// item is used. OpenPanelDoor leads from 0 to 1 and from 2 to 3, while the step from 1 to 2 comes
// from finding the door's third task. States are saved at once and the animations follow, so tests
// check the record first and then advance the clock.
class PanelDoors : public taskpanel_test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    for (int d = 1; d <= 4; ++d) {
      Obj(Sil(d));
      Obj(Sil(d) + "_done");
      S().Set(Sil(d) + "_done", plat::Prop::Alpha, 0);
      Obj(Item(d));
    }
  }
  static std::string Sil(int d) { return "spr_tpscene_panel_doors_sil_" + std::to_string(d); }
  static std::string Item(int d) { return "spr_tpscene_panel_doors_itm_" + std::to_string(d); }
  static std::string TaskObj(int slot) { return "obj_tpscene_t" + std::to_string(slot); }
  void SetDoors(std::vector<int> states) { Record()["panel_doors"] = Value(states); }
  std::vector<int> Doors() { return Record()["panel_doors"].get<std::vector<int>>(); }
  // Twelve one-object tasks, slot i finding "obj_tpscene_t<i>".
  Value Twelve(std::vector<int> marked = {}) {
    Value tasks = Value::array();
    for (int i = 1; i <= 12; ++i) {
      const bool m = std::find(marked.begin(), marked.end(), i) != marked.end();
      tasks.push_back(Task("t" + std::to_string(i), 1, m ? 1 : 0, {Obj(TaskObj(i))}));
    }
    return tasks;
  }
  void FindSlot(int slot) { Find("t" + std::to_string(slot), TaskObj(slot)); }
  void Open(int door) {
    Run([&] { panel()->OpenPanelDoor(door); });
  }
};

TEST_F(PanelDoors, ASlotBelongsToTheDoorOfItsColumn) {
  std::vector<int> doors;
  for (int slot = 1; slot <= 12; ++slot) doors.push_back(game::int_taskpanel_game::DoorOfSlot(slot));
  // Slots run in rows of four, so the door is (slot - 1) % 4 + 1: slots 2, 6 and 10 all belong to
  // door 2.
  EXPECT_THAT(doors, ElementsAre(1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4));
}

TEST_F(PanelDoors, ReEnteringDrawsEachDoorAsItsSavedStateSays) {
  SetDoors({1, 2, 0, 3});
  Value tasks = Twelve();
  ShowList(tasks);
  EXPECT_EQ(Alpha("spr_int_taskpanel_substrate"), 0);
  EXPECT_EQ(Alpha("obj_int_taskpanel_panel_doors_1"), 1);
  EXPECT_TRUE(S().InputOn("obj_int_taskpanel_panel_doors_2"));

  // Expected look of one door. States 2 and 3 give the same values here; what tells them apart is
  // the saved state and not the drawing.
  struct Door {
    int d;
    double outer, inner;
    bool item_input;
    bool texts;         // its tasks' texts shown
    bool objects_take;  // its tasks' scene objects take input
  };
  for (const Door& door : {Door{1, 0, 1, false, true, true}, Door{2, 0, 0, true, false, true},
                           Door{3, 1, 1, false, true, false}, Door{4, 0, 0, true, false, true}}) {
    const int d = door.d;
    EXPECT_EQ(Alpha(game::int_taskpanel_impl::OuterLeaf(d)), door.outer) << "door " << d;
    EXPECT_EQ(Alpha(game::int_taskpanel_impl::InnerLeaf(d)), door.inner) << "door " << d;
    EXPECT_EQ(Alpha(game::int_taskpanel_impl::ItemSlot(d)), 1) << "door " << d;
    EXPECT_EQ(Takes(game::int_taskpanel_impl::ItemSlot(d)), door.item_input) << "door " << d;
    EXPECT_EQ(S().ParentName(Item(d)), game::int_taskpanel_impl::ItemSlot(d)) << "door " << d;
    // Steps of four visit the three slots of the door's column, for door 3 the slots 3, 7 and 11.
    for (int slot = d; slot <= 12; slot += 4) {
      EXPECT_EQ(Alpha(game::int_taskpanel::SlotText(slot)), door.texts ? 1 : 0) << "slot " << slot;
      EXPECT_EQ(Takes(TaskObj(slot)), door.objects_take) << "slot " << slot;
    }
  }
  EXPECT_EQ(S().ParentName(Sil(3)), game::int_taskpanel_impl::OuterLeaf(3)) << "a closed door bears its silhouette";
  EXPECT_NE(S().ParentName(Sil(1)), game::int_taskpanel_impl::OuterLeaf(1));
}

TEST_F(PanelDoors, AtTheFirstEntryNoTaskCanBeFoundAndTheHintSaysSo) {
  SetDoors({0, 0, 0, 0});
  Value tasks = Twelve();
  ShowList(tasks);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(S().ParentName(Sil(d)), game::int_taskpanel_impl::OuterLeaf(d));
  // Behind shut outer leaves no scene object takes input, which is why the hint finds nothing to
  // point at and sends its message.
  for (int slot = 1; slot <= 12; ++slot) EXPECT_FALSE(Takes(TaskObj(slot))) << slot;
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  EXPECT_EQ(Sent("Event_HoHint_NoObjects"), 1);
}

TEST_F(PanelDoors, AFilledSilhouetteOpensTheOuterLeafAndFreesTheDoorsUnmarkedTasks) {
  SetDoors({0, 0, 0, 0});
  // Task 6 is the middle one of door 2's column (2, 6, 10), so opening that door should free 2 and
  // 10 and leave 6 blocked.
  Value tasks = Twelve({6});
  ShowList(tasks);
  bool slid = false;
  Run([&] { panel()->OpenPanelDoor(2, [&] { slid = true; }); });
  EXPECT_THAT(Doors(), ElementsAre(0, 1, 0, 0)) << "saved at once";
  EXPECT_TRUE(Takes(TaskObj(2)));
  EXPECT_FALSE(Takes(TaskObj(6))) << "a marked task waits for its own action";
  EXPECT_TRUE(Takes(TaskObj(10)));
  EXPECT_FALSE(Takes(TaskObj(1)));

  // The finished silhouette fades in during the first 0.3 s with the leaf still at 89. The leaf
  // then takes 0.5 s to reach 187, and the extra frame carries the clock past its end so that the
  // end action has run.
  H().Advance(0.3);
  EXPECT_NEAR(Alpha(Sil(2) + "_done"), 1, 0.05);
  EXPECT_DOUBLE_EQ(Get(game::int_taskpanel_impl::OuterLeaf(2), plat::Prop::Y), 89) << "the leaf holds until 0.3 s";
  EXPECT_FALSE(slid);
  H().Advance(0.5 + kFrame);
  EXPECT_DOUBLE_EQ(Get(game::int_taskpanel_impl::OuterLeaf(2), plat::Prop::Y), 187);
  EXPECT_TRUE(slid) << "the scene's end action runs with the leaf's end";
}

TEST_F(PanelDoors, TheThirdTaskOfAnOpenDoorOpensItsInnerLeafAtTheEndOfItsStrikeOut) {
  SetDoors({1, 1, 0, 0});
  Value tasks = Twelve();
  ShowList(tasks);
  // Door 1 has two of its tasks done and stays shut inside.
  FindSlot(1);
  FindSlot(5);
  FindSlot(2);
  FindSlot(6);
  EXPECT_THAT(Doors(), ElementsAre(1, 1, 0, 0));
  // Slots 2 and 6 are already found, so this is the third of door 2's column and completes it.
  // Door 1 has only 1 and 5 and still lacks slot 9.
  FindSlot(10);
  EXPECT_THAT(Doors(), ElementsAre(1, 2, 0, 0)) << "saved with the third find, before its flight";

  const std::string inner = game::int_taskpanel_impl::InnerLeaf(2);
  const std::string slot = game::int_taskpanel_impl::ItemSlot(2);
  // Three phases follow one another: 0.6 s of flight and 0.3 s of strike-out with the leaf at
  // rest, 0.3 s in which the texts fade, and 0.5 s of sliding from 89 to 180. The door item takes
  // no input while the strike-out runs.
  H().Advance(0.6 + 0.3 + kFrame);  // flight and strike-out
  EXPECT_DOUBLE_EQ(Get(inner, plat::Prop::Y), 89);
  EXPECT_FALSE(Takes(slot));
  H().Advance(0.3);
  EXPECT_EQ(Alpha(game::int_taskpanel::SlotText(6)), 0) << "the door's texts fade out";
  EXPECT_EQ(Alpha(game::int_taskpanel::SlotLine(10)), 0);
  H().Advance(0.5 + kFrame);
  EXPECT_DOUBLE_EQ(Get(inner, plat::Prop::Y), 180);
  EXPECT_TRUE(Takes(slot)) << "the door item can be dragged out";
  EXPECT_DOUBLE_EQ(Get(game::int_taskpanel_impl::InnerLeaf(1), plat::Prop::Y), 89);
}

TEST_F(PanelDoors, TheFourthUsedItemFadesTheSlotsAndRunsTheNextStage) {
  // Doors 2 and 4 are already used, so opening 1 leaves one to go and opening 3 is the fourth use
  // that advances the stage from {1, 2} to {2, 2}.
  SetDoors({2, 3, 2, 3});
  Record()["stage"] = Value::array({1, 2});
  Value tasks = Twelve();
  ShowList(tasks);

  Open(1);
  EXPECT_THAT(Doors(), ElementsAre(3, 3, 2, 3));
  EXPECT_FALSE(panel()->IsAllPanelDoorsItmUsed());
  EXPECT_EQ(Record()["stage"], Value::array({1, 2})) << "one door more only changes its state";
  EXPECT_TRUE(taskpanel_test::SceneLog().empty());

  Open(3);
  EXPECT_TRUE(panel()->IsAllPanelDoorsItmUsed());
  EXPECT_TRUE(skin()->IsAllPanelDoorsItmUsed("tpscene"));
  EXPECT_EQ(Record()["stage"], Value::array({2, 2}));
  EXPECT_THAT(taskpanel_test::SceneLog(), ElementsAre("stage_2"));
  H().Advance(0.3 + kFrame);
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(Alpha(game::int_taskpanel_impl::ItemSlot(d)), 0) << d;

  // A use reported again changes nothing: the doors stay done.
  Open(3);
  EXPECT_THAT(Doors(), ElementsAre(3, 3, 3, 3));
  EXPECT_THAT(taskpanel_test::SceneLog(), ElementsAre("stage_2"));
}

TEST_F(PanelDoors, AStateIsKeptAcrossLeavingAndTheSceneWithoutDoorsHasNone) {
  SetDoors({0, 0, 0, 0});
  Value tasks = Twelve();
  ShowList(tasks);
  Open(4);
  Run([&] { panel()->HideForTaskHeader(); });
  // Lets the panel finish hiding before the list is shown again, so the doors are drawn afresh
  // from the record. Slot 8 belongs to the opened door 4, slot 7 to door 3, which is still shut.
  H().Advance(1.3);
  Value again = Twelve();
  ShowList(again);
  EXPECT_EQ(Alpha(game::int_taskpanel_impl::OuterLeaf(4)), 0);
  EXPECT_TRUE(Takes(TaskObj(8)));
  EXPECT_FALSE(Takes(TaskObj(7)));

  // Without `panel_doors` the doors are out of sight and every operation idle.
  Record().erase("panel_doors");
  Run([&] { panel()->HideForTaskHeader(); });
  H().Advance(1.3);
  Value plain = Twelve();
  ShowList(plain);
  EXPECT_EQ(Alpha("obj_int_taskpanel_panel_doors_1"), 0);
  EXPECT_EQ(Alpha("obj_int_taskpanel_panel_doors_2"), 0);
  EXPECT_FALSE(S().InputOn("obj_int_taskpanel_panel_doors_2"));
  Open(1);
  FindSlot(1);
  EXPECT_FALSE(Record().contains("panel_doors"));
  EXPECT_FALSE(panel()->IsAllPanelDoorsItmUsed());
}

TEST_F(PanelDoors, ADraggedDoorObjectRisesAboveThePanelAndGoesBackUnderItsParent) {
  SetDoors({2, 0, 0, 0});
  Value tasks = Twelve();
  ShowList(tasks);
  const std::string item = Item(1);
  // Position in field coordinates, taken before the drag. The parent changes to int_top, so the
  // local position has to be converted for the object not to jump on screen.
  const plat::Point at = S().ToField(item);
  Run([&] { skin()->PanelDoorsObjStartDrag(item); });
  EXPECT_EQ(S().ParentName(item), "int_top");
  EXPECT_EQ(skin()->DraggedObject(), item);
  EXPECT_NEAR(S().ToField(item).x, at.x, 1e-9) << "it stays where it stood";
  EXPECT_NEAR(S().ToField(item).y, at.y, 1e-9);
  Run([&] { skin()->PanelDoorsObjDragDrop(); });
  EXPECT_EQ(S().ParentName(item), game::int_taskpanel_impl::ItemSlot(1));
  EXPECT_EQ(skin()->DraggedObject(), "");
}

}  // namespace
