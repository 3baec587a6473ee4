// The game's task panel and its skin in a hidden-object scene: the layout of
// the three lines, text and picture slots, the flight of a find with its
// strike-out, marks, the header-mode slides, the small counter panel, the
// stage change, the hint's rules and the developer key.
#include "game/interface/taskpanel_fixture.h"

#include "platform/particles.h"

namespace {

using ::testing::ElementsAre;
using plat::Value;
using taskpanel_test::kFrame;

// Adds the two task texts to the common setup, and readers for what a slot shows. Slots and lines
// are numbered from 1. A task without a string here, such as the vase, is used as a picture task.
class TaskPanelSkin : public taskpanel_test::PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    f_.P().strings().Set("tsk_tpscene_key", "Key");
    f_.P().strings().Set("tsk_tpscene_lamp", "Lamp");
  }
  // The first three text parameters are the red, green and blue parts of the colour.
  std::vector<double> Colour(int slot) {
    const plat::Object* t = S().Find(game::int_taskpanel::SlotText(slot));
    std::vector<double> c;
    for (int i = 0; i < 3; ++i) c.push_back(plat::Num(t->text_params.at(static_cast<std::size_t>(i))));
    return c;
  }
  std::string Shown(int slot) { return S().ShownText(game::int_taskpanel::SlotText(slot)); }
  double LineAlpha(int slot) { return Alpha(game::int_taskpanel::SlotLine(slot)); }
  // The cover of the top layer that holds back input during a stage change; the tests switch it on
  // through the core's Lock.
  bool CoverOn() { return S().InputOn("obj_int_top_lock"); }

  const std::vector<double> kNormal{1, 1, 1};
  const std::vector<double> kMarked{0.517647, 0.835294, 0.960784};
  const std::vector<double> kDone{0.552941, 0.454902, 0.443137};
};

TEST_F(TaskPanelSkin, TheLinesAreLaidOutForTheNumberOfTasks) {
  struct Case {
    int tasks;
    double block_y;
    std::vector<double> line_x;
  };
  for (const Case& c : {Case{1, 0, {243, 0, 0}}, Case{4, 0, {0, 0, 0}}, Case{5, -11, {0, 243, 0}},
                        Case{7, -11, {0, 81, 0}}, Case{10, -22, {0, 0, 162}}, Case{12, -22, {0, 0, 0}}}) {
    // Slots the list leaves free are cleared whatever they showed before.
    for (int slot = 1; slot <= 12; ++slot) {
      S().Set(game::int_taskpanel::SlotText(slot), plat::Prop::Alpha, 1);
      S().Set(game::int_taskpanel::SlotLine(slot), plat::Prop::Alpha, 0.7);
    }
    Value tasks = Value::array();
    for (int i = 1; i <= c.tasks; ++i) tasks.push_back(Task("t" + std::to_string(i), 1));
    // No time passes before the checks, so this call has to place the lines and clear the free
    // slots itself.
    Run([&] { panel()->Show(tasks, true); });
    EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel_tasks", plat::Prop::Y), c.block_y) << c.tasks;
    for (int line = 1; line <= 3; ++line)
      EXPECT_DOUBLE_EQ(Get(game::int_taskpanel_impl::TaskLineHub(line), plat::Prop::X), c.line_x[line - 1])
          << c.tasks << " tasks, line " << line;
    for (int slot = 1; slot <= 12; ++slot) {
      EXPECT_EQ(Alpha(game::int_taskpanel::SlotText(slot)), slot <= c.tasks ? 1 : 0) << c.tasks << " " << slot;
      EXPECT_EQ(LineAlpha(slot), 0) << c.tasks << " " << slot;
    }
  }
}

// A find lowers the stored count at once, but the slot is redrawn when the object lands 0.6 s
// later. The last landing starts a strike-out of 0.3 s, and only its end gives the finished colour
// and reports the list as done.
TEST_F(TaskPanelSkin, ATextTaskCountsDownAndIsStruckOutWhenItsLastObjectArrives) {
  Value tasks = Value::array({Task("key", 3), Task("lamp", 0)});
  ShowList(tasks);
  EXPECT_EQ(Shown(1), "Key (3)");
  EXPECT_EQ(Colour(1), kNormal);
  EXPECT_EQ(Shown(2), "Lamp") << "a task finished before shows its plain pattern";
  EXPECT_EQ(Colour(2), kDone);
  EXPECT_DOUBLE_EQ(LineAlpha(2), 0.7);
  EXPECT_DOUBLE_EQ(Get(game::int_taskpanel::SlotLine(2), plat::Prop::ScaleX), 0.526);

  const std::string k1 = Obj("obj_tpscene_key1"), k2 = Obj("obj_tpscene_key2"), k3 = Obj("obj_tpscene_key3");
  Find("key", k1);
  EXPECT_TRUE(f_.P().flights().IsFlying(k1));
  EXPECT_TRUE(f_.P().particles().IsParticles(k1 + "_effect_2"));
  H().Advance(0.6 + kFrame);
  EXPECT_EQ(Shown(1), "Key (2)") << "the number drops when the object arrives";
  EXPECT_EQ(LineAlpha(1), 0);
  H().Advance(0.2);
  EXPECT_FALSE(S().Exists(k1)) << "the found object does not stay on the panel";

  // Both finds lower the count before either object lands: 2 becomes 1, then 0. The second key's
  // landing therefore writes "Key (0)" and not "Key (1)".
  Find("key", k2);
  Find("key", k3);
  H().Advance(0.6 + kFrame);
  EXPECT_EQ(Shown(1), "Key (0)") << "an earlier find's arrival shows the number stored last";
  EXPECT_GT(LineAlpha(1), 0);
  EXPECT_LT(LineAlpha(1), 0.7) << "the strike-out fades in";
  EXPECT_TRUE(S().Exists("obj_int_taskpanel_task_1_effect"));
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0);
  // Ends the 0.3 s strike-out, which stops at alpha 0.7 and not at 1.
  H().Advance(0.3);
  EXPECT_DOUBLE_EQ(LineAlpha(1), 0.7);
  EXPECT_EQ(Shown(1), "Key") << "the plain pattern once nothing is left";
  EXPECT_EQ(Colour(1), kDone);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
  // The effect and the last object outlive the end of the list for a moment, so they are looked
  // for only after a further wait.
  H().Advance(0.5);
  EXPECT_FALSE(S().Exists("obj_int_taskpanel_task_1_effect"));
  EXPECT_FALSE(S().Exists(k3));
}

// Each find needs 0.6 s of flight and 0.3 s of strike-out. The key is done at 0.9 s and the lamp,
// found at 0.2 s, at 1.1 s. The key's end must not report the list, because the lamp is still open
// in it.
TEST_F(TaskPanelSkin, TwoLastFindsInQuickSuccessionEndTheListOnceAtTheLaterStrikeOut) {
  Value tasks = Value::array({Task("key", 1), Task("lamp", 1)});
  ShowList(tasks);
  Find("key", Obj("obj_tpscene_key"));
  H().Advance(0.2);
  Find("lamp", Obj("obj_tpscene_lamp"));
  // The clock stands at 1.0 s, between the two ends.
  H().Advance(0.8);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0) << "the lamp is still being struck out";
  H().Advance(0.1 + kFrame);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
  // A long wait shows that no late callback of the earlier find reports the list a second time.
  H().Advance(2);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
}

TEST_F(TaskPanelSkin, AMarkedTaskIsWrittenInTheMarkedColourAndUnmarkingWhitensItAtOnce) {
  // The key is both finished and marked, which sets the two colours against each other; the lamp
  // is marked with two objects still to find.
  Value tasks = Value::array({Task("key", 0, 1), Task("lamp", 2, 1)});
  ShowList(tasks);
  EXPECT_EQ(Colour(1), kMarked) << "marked wins over finished";
  EXPECT_EQ(Colour(2), kMarked);
  Run([&] { panel()->SetTaskMark("tsk_tpscene_lamp", 0); });
  EXPECT_EQ(Colour(2), kNormal);
  EXPECT_EQ(Shown(2), "Lamp (2)");
  // Setting the mark is not the mirror of clearing it: clearing recolours the text in the call,
  // setting leaves the drawn text alone.
  Run([&] { panel()->SetTaskMark("tsk_tpscene_lamp", 1); });
  EXPECT_EQ(Colour(2), kNormal) << "a mark shows only at the slot's next redraw";
}

TEST_F(TaskPanelSkin, APictureTaskShowsTheScenesPictureWhichGoesWhenItsObjectArrives) {
  // The field lists the short task name. From "vase" and the scene come the task
  // "tsk_tpscene_vase" and the picture "spr_tpscene_vase_task_img". It is set before the list is
  // shown, since the slots are filled then.
  scene().fields["tasks_img"] = Value::array({"vase"});
  const std::string picture = Obj("spr_tpscene_vase_task_img");
  EXPECT_TRUE(skin()->IsTaskImg("tsk_tpscene_vase"));
  EXPECT_FALSE(skin()->IsTaskImg("tsk_tpscene_key"));
  EXPECT_FALSE(skin()->IsTaskImg("tsk_otherscene_vase")) << "a scene without a module has no pictures";

  Value tasks = Value::array({Task("key", 1), Task("vase", 1)});
  ShowList(tasks);
  // The picture is moved under the slot's object, and the slot's text is made transparent so that
  // the two do not overlap.
  EXPECT_EQ(S().ParentName(picture), game::int_taskpanel::SlotObject(2));
  EXPECT_EQ(Alpha(game::int_taskpanel::SlotText(2)), 0);
  EXPECT_EQ(LineAlpha(2), 0);

  Find("vase", Obj("obj_tpscene_vase"));
  H().Advance(0.6 + kFrame);
  EXPECT_FALSE(S().Exists(picture)) << "reported at the arrival, no strike-out";
  EXPECT_EQ(LineAlpha(2), 0);
  // Tasks() counts from 0, so slot 2 is element 1. The task is complete at the landing, without
  // the 0.3 s a text task spends on its strike-out.
  EXPECT_EQ(panel()->Tasks()->at(1)["completed"], 1);
}

// The collect part hangs under the top layer and not under the panel, so moving the panel does not
// move it. It has to be shifted by the same distance: 830 - 639 = 191.
TEST_F(TaskPanelSkin, TheHeaderSlidesCarryThePanelAndItsTopLayerPart) {
  EXPECT_EQ(S().ParentName("obj_int_taskpanel_collect"), "int_top");
  Value tasks = Value::array({Task("key", 1)});
  Run([&] { panel()->ShowForTaskHeader(tasks); });
  // At half time the panel is still at its lower place; the rise fills the second half of the 1.2
  // s.
  H().Advance(0.6);
  EXPECT_NEAR(Get("int_taskpanel_impl", plat::Prop::Y), 830, 0.5);
  EXPECT_FALSE(Takes("int_taskpanel"));
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(Get("int_taskpanel_impl", plat::Prop::Y), 639);
  EXPECT_TRUE(Takes("int_taskpanel"));

  Run([&] { panel()->HideForTaskHeader(); });
  // Going down takes the first 0.6 s, yet the widget is switched off only at 1.2 s. The show and
  // the hide thus last equally long.
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(Get("int_taskpanel_impl", plat::Prop::Y), 830);
  EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel_collect", plat::Prop::Y), 191);
  EXPECT_TRUE(S().Visible("int_taskpanel")) << "the end comes at 1.2 s";
  H().Advance(0.6);
  EXPECT_FALSE(S().Visible("int_taskpanel"));
  EXPECT_FALSE(S().Active("int_taskpanel"));

  Run([&] { panel()->ShowForTaskHeader(tasks); });
  EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel_collect", plat::Prop::Y), 0) << "the show puts the part back at once";
}

// The number is the scene's total less the finds in the progress record: 13 - 4 = 9, and 8 after
// one more entry.
TEST_F(TaskPanelSkin, AScenesCounterShowsTheSmallPanelWithTheTasksLeft) {
  scene().fields["task_count_show"] = 13;
  Record()["found"] = Value::array({Value::object(), Value::object(), Value::object(), Value::object()});
  Value tasks = Value::array({Task("key", 1)});
  ShowList(tasks);
  EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel", plat::Prop::X), -140);
  EXPECT_EQ(Alpha("spr_int_taskpanel_small"), 1);
  EXPECT_TRUE(S().InputOn("spr_int_taskpanel_small"));
  EXPECT_EQ(Alpha("spr_int_taskpanel"), 0);
  EXPECT_FALSE(S().InputOn("spr_int_taskpanel"));
  EXPECT_EQ(Alpha("txt_int_taskpanel_header_text"), 0);
  EXPECT_EQ(S().ShownText("txt_int_taskpanel_task_count_text"), "9");
  Record()["found"].push_back(Value::object());
  // The scene is named without its "ho_" prefix here, as in the task and record names.
  Run([&] { skin()->ShowedTaskCountNumSet("tpscene"); });
  EXPECT_EQ(S().ShownText("txt_int_taskpanel_task_count_text"), "8");

  // The choice between the small and the full panel is made again at each show. Without the field
  // the same list comes back on the full panel at x -246.
  scene().fields.erase("task_count_show");
  Run([&] { panel()->HideForTaskHeader(); });
  // Waits past the 1.2 s of the hide, so that the next show does not start in the middle of it.
  H().Advance(1.3);
  ShowList(tasks);
  EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel", plat::Prop::X), -246);
  EXPECT_EQ(Alpha("spr_int_taskpanel"), 1);
  EXPECT_EQ(Alpha("spr_int_taskpanel_small"), 0);
}

// The change takes two halves of 0.3 s: the old list fades out, the lines are swapped while
// nothing can be seen, and the new list fades in. The input cover has to stay on through both
// halves.
TEST_F(TaskPanelSkin, AFadingStageChangeSwapsTheListAndFreesTheInputCoverAfter0_6s) {
  scene().fields["change_stage_anim_type"] = "alp";
  scene().fields["tasks_img"] = Value::array({"vase"});
  const std::string picture = Obj("spr_tpscene_vase_task_img");
  Value first = Value::array({Task("key", 1), Task("lamp", 1)});
  ShowList(first);
  // The cover is put on by hand before the change, and the assertion after it makes sure that the
  // later check of its release means something.
  Run([&] { f_.P().modules().Call("common_impl", "Lock", Value::array({1, Value{{"room", 1}}})); });
  ASSERT_TRUE(CoverOn());

  Value next = Value::array({Task("vase", 1)});
  // The third argument asks for a stage change, which plays the animation; the earlier calls with
  // two arguments replace the list at once.
  Run([&] { panel()->Show(next, true, true); });
  EXPECT_EQ(panel()->task_params.size(), 2u) << "the old lines stay until the list has faded out";
  H().Advance(0.3 + kFrame);
  EXPECT_EQ(panel()->task_params.size(), 1u);
  EXPECT_EQ(S().ParentName(picture), game::int_taskpanel::SlotObject(1));
  EXPECT_EQ(Alpha(game::int_taskpanel::SlotText(2)), 0);
  EXPECT_DOUBLE_EQ(Get(game::int_taskpanel_impl::TaskLineHub(1), plat::Prop::X), 243);
  EXPECT_TRUE(CoverOn());
  H().Advance(0.3);
  EXPECT_FALSE(CoverOn());
  // The waiting list is emptied once it has been taken over, so nothing of this change is left for
  // the next one.
  EXPECT_TRUE(skin()->HO_TASK_NEW.empty());
  EXPECT_DOUBLE_EQ(Get("obj_int_taskpanel_tasks", plat::Prop::Alpha), 1);
}

// With no "change_stage_anim_type" in the scene the change slides: 0.6 s down, the list swapped at
// the bottom, and 0.6 s up again.
TEST_F(TaskPanelSkin, ASlidingStageChangeTakesThePanelTheHeaderAndTheBarDownAndUp) {
  auto* header = f_.P().modules().Get<game::int_taskheader>("int_taskheader");
  Value first = Value::array({Task("key", 1)});
  // The header and the bar are brought up first, because the change has to take them along with
  // the panel.
  Run([&] {
    header->Show();
    f_.P().modules().Get<game::int_inventory>("int_inventory")->ShowForTaskHeader();
  });
  ShowList(first);
  Run([&] { f_.P().modules().Call("common_impl", "Lock", Value::array({1, Value{{"room", 1}}})); });

  Value next = Value::array({Task("lamp", 2), Task("key", 1)});
  Run([&] { panel()->Show(next, true, true); });
  H().Advance(0.6);
  for (const char* root : {"int_taskpanel_impl", "int_taskheader_impl", "int_inventory_impl"})
    EXPECT_NEAR(Get(root, plat::Prop::Y), 830, 0.5) << root;
  EXPECT_EQ(Shown(1), "Lamp (2)");
  EXPECT_TRUE(CoverOn());
  H().Advance(0.6 + kFrame);
  EXPECT_DOUBLE_EQ(Get("int_taskpanel_impl", plat::Prop::Y), 639);
  EXPECT_DOUBLE_EQ(Get("int_taskheader_impl", plat::Prop::Y), 639);
  // The bar returns to its own height, 596, while the panel and the header return to 639.
  EXPECT_DOUBLE_EQ(Get("int_inventory_impl", plat::Prop::Y), 596);
  EXPECT_FALSE(CoverOn());
  EXPECT_EQ(panel()->already_hide, false);
}

// The count of 6 with six groups of one object lets the hint name several objects in a single
// message. An object drops out at the moment it is found, even while it is still flying: no time
// passes between the finds and the hint.
TEST_F(TaskPanelSkin, TheHintPointsAtEveryAvailableObjectOfARunOrSaysThereIsNone) {
  std::vector<std::string> six;
  for (int i = 1; i <= 6; ++i) six.push_back(Obj("obj_tpscene_coin" + std::to_string(i), 50.0 * i, 200));
  Value tasks = Value::array({Task("coin", 6, 0, six)});
  ShowList(tasks);
  Find("coin", six[0]);
  Find("coin", six[1]);
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  const auto hints = H().MessagesNamed("Command_Effect_ShowHoHint");
  ASSERT_EQ(hints.size(), 1u);
  std::vector<std::string> names;
  for (const Value& h : hints[0]["hint"]) names.push_back(h["obj_name"].get<std::string>());
  EXPECT_THAT(names, ElementsAre(six[2], six[3], six[4], six[5]));

  // With input off an object no longer counts as available, although four of the six have not been
  // found.
  for (const std::string& o : six) S().SetInput(o, false);
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  EXPECT_EQ(Sent("Event_HoHint_NoObjects"), 1);

  // A list whose only task has count 0 leaves nothing open to point at.
  Value done = Value::array({Task("key", 0)});
  Run([&] { panel()->Show(done, true); });
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  EXPECT_EQ(Sent("Event_HoHint_NoObjects"), 1) << "the game's panel says so with nothing open, too";
}

// Key 32 is the space bar. The finish shows in the progress record, whose "done" becomes 1 within
// the call, and not in the message that ends a list played through.
TEST_F(TaskPanelSkin, TheDeveloperSpaceKeyFinishesTheSceneThroughTheCore) {
  Record()["start"] = 1;
  Value tasks = Value::array({Task("key", 1)});
  ShowList(tasks);
  Run([&] { f_.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 32}}); });
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0) << "not the message: the core runs with its skip flag";
  EXPECT_EQ(Record()["done"], 1);
}

TEST_F(TaskPanelSkin, PairIconsComeUpOnTheBackingAndSlideIn) {
  const std::string row = Obj("obj_tpscene_panel_icons");
  const std::string first = Obj("obj_tpscene_cup_panel_icon"), second = Obj("obj_tpscene_saucer_panel_icon");
  // An entry names the object whose icon is meant: "obj_tpscene_cup" leads to
  // "obj_tpscene_cup_panel_icon". The first entry's icon rests at x -200, the second's at 200.
  scene().fields["changed_name"] = Value::array({"obj_tpscene_cup", ""});
  Value tasks = Value::array({Task("key", 1)});
  ShowList(tasks);
  EXPECT_EQ(S().ParentName(row), "spr_int_taskpanel");
  EXPECT_DOUBLE_EQ(Get(row, plat::Prop::Y), 70);
  EXPECT_DOUBLE_EQ(Get(first, plat::Prop::X), -200);
  EXPECT_DOUBLE_EQ(Alpha(first), 1);

  scene().fields["changed_name"] = Value::array({"obj_tpscene_cup", "obj_tpscene_saucer"});
  Run([&] { skin()->IconShowAnim(); });
  // The second icon starts at 360, outside its resting place, and slides 160 inwards in 0.3 s.
  EXPECT_DOUBLE_EQ(Get(second, plat::Prop::X), 360);
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Get(second, plat::Prop::X), 200);
  EXPECT_DOUBLE_EQ(Alpha(second), 1);
  // Hiding fades both icons out together in 0.3 s.
  Run([&] { skin()->IconHideAnim(); });
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha(first), 0);
  EXPECT_DOUBLE_EQ(Alpha(second), 0);
}

}  // namespace
