// The game's task panel in a layout without a task header, with the skin it
// then loads: the slide between the fixed heights, a find that swells and
// shrinks its object away instead of flying it, the colours of the text
// slots, and the parts of the header layout this one lacks going on at once.
#include "game/interface/int_taskpanel_plain_impl.h"
#include "game/interface/taskpanel_fixture.h"
#include "platform/particles.h"

namespace {

using plat::Value;
using taskpanel_test::kFrame;

// Does not derive from PanelFixture, whose SetUp adds the task header; leaving the header out is
// what makes the panel load the plain skin. The chapter and scene modules are the shared ones.
class TaskPanelPlainSkin : public ::testing::Test {
 protected:
  void SetUp() override {
    taskpanel_test::SceneLog().clear();
    H().WriteAsset("levels/tpchapter/ho_tpscene/mod_tpscene.json",
                   Value{{"objects", Value::array({Value{{"name", taskpanel_test::kScene}, {"kind", "object"}}})}});
    H().Register<taskpanel_test::Chapter>(std::string(taskpanel_test::kChapter), "tpchapter");
    H().Register<taskpanel_test::Scene>(std::string(taskpanel_test::kScenePath), std::string(taskpanel_test::kScene));
    H().Start("tpchapter");
    H().Advance(1);
    // As a chapter adds the panel, only without the header before it.
    f_.Run([&] {
      f_.P().modules().Get<game::interface>("interface")->WidgetAdd(game::InterfaceWidget_TaskPanel, 3,
                                                                     game::int_taskpanel_game::kPath);
    });
    ASSERT_NE(panel(), nullptr);
    // The plain skin is registered under the same name as the header layout's skin, so it is the
    // class asked for here that tells them apart.
    ASSERT_NE(f_.P().modules().Get<game::int_taskpanel_plain_impl>("int_taskpanel_impl"), nullptr);
    f_.P().strings().Set("tsk_tpscene_key", "Key");
    f_.P().strings().Set("tsk_tpscene_lamp", "Lamp");
    f_.P().strings().Set("tsk_tpscene_vase", "Vase");
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::int_taskpanel_game* panel() { return f_.P().modules().Get<game::int_taskpanel_game>("int_taskpanel"); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  int Sent(std::string_view name) { return static_cast<int>(H().MessagesNamed(name).size()); }
  double RootY() { return S().Get("int_taskpanel_impl", plat::Prop::Y); }
  bool Takes() { return f_.P().input().TakesInput("int_taskpanel"); }
  std::string Shown(int slot) { return S().ShownText(game::int_taskpanel::SlotText(slot)); }
  double TextAlpha(int slot) { return S().Get(game::int_taskpanel::SlotText(slot), plat::Prop::Alpha); }
  double LineAlpha(int slot) { return S().Get(game::int_taskpanel::SlotLine(slot), plat::Prop::Alpha); }
  std::vector<double> Colour(int slot) {
    const plat::Object* t = S().Find(game::int_taskpanel::SlotText(slot));
    std::vector<double> c;
    for (std::size_t i = 0; i < 3; ++i) c.push_back(plat::Num(t->text_params.at(i)));
    return c;
  }
  // Creates the object without looking for an existing one, so a name is to be used once per test.
  std::string Obj(const std::string& name) {
    S().Create(name, plat::Kind::Sprite, taskpanel_test::kScene);
    S().SetPos(name, 300, 300);
    S().SetInputRect(name, plat::Rect{-10, -10, 20, 20});
    return name;
  }
  // The hint stays empty, since no test here asks for one.
  static Value Task(std::string_view task, int count, int marked = 0) {
    return Value{{"name", "tsk_tpscene_" + std::string(task)}, {"count", count}, {"marked", marked},
                 {"hint", Value::array()}};
  }
  // Shown with the plain slide, its end passed.
  void ShowList(Value& tasks) {
    Run([&] { panel()->Show(tasks); });
    // The plain slide lasts 0.6 s, half as long as the show in header mode.
    H().Advance(0.6 + kFrame);
  }
  void Find(std::string_view task, const std::string& object) {
    Run([&] { panel()->CompleteTask("tsk_tpscene_" + std::string(task), object); });
  }

  // This layout writes open tasks in green, marked ones in red and finished ones in dark green.
  const std::vector<double> kNormal{0, 1, 0};
  const std::vector<double> kMarked{1, 0, 0};
  const std::vector<double> kDone{0, 0.1, 0};

  testchapter::Fixture f_;
};

// The panel travels 200, from 888 up to 688, and takes input only once it has arrived. On the way
// back the input goes at once, while the panel stays visible until it is down.
TEST_F(TaskPanelPlainSkin, ThePanelSlidesBetweenTheFixedHeightsIn0_6s) {
  EXPECT_DOUBLE_EQ(RootY(), 888) << "it waits hidden";
  Value tasks = Value::array({Task("key", 1)});
  Run([&] { panel()->Show(tasks); });
  // Half-way only the range is checked, so the test does not depend on the exact curve of the
  // slide.
  H().Advance(0.3);
  EXPECT_GT(RootY(), 688);
  EXPECT_LT(RootY(), 888);
  EXPECT_FALSE(Takes());
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(RootY(), 688);
  EXPECT_TRUE(Takes());

  // The framework's task-panel hiding, which has no header to go through.
  Run([&] { f_.P().modules().Get<game::interface>("interface")->TaskPanelHide(); });
  EXPECT_FALSE(Takes());
  H().Advance(0.3);
  EXPECT_GT(RootY(), 688);
  EXPECT_LT(RootY(), 888);
  EXPECT_TRUE(S().Visible("int_taskpanel"));
  H().Advance(0.3 + kFrame);
  EXPECT_DOUBLE_EQ(RootY(), 888);
  EXPECT_FALSE(S().Visible("int_taskpanel"));
  EXPECT_FALSE(S().Active("int_taskpanel"));
}

// The object grows to twice its size in 0.3 s and then shrinks to nothing in 0.6 s. Its removal at
// 0.9 s takes the place of the landing: only then is the slot redrawn and the task completed.
TEST_F(TaskPanelPlainSkin, AFindSwellsAndShrinksItsObjectAwayAndTheLastEndsTheListOnce) {
  Value tasks = Value::array({Task("key", 1), Task("lamp", 2)});
  ShowList(tasks);
  EXPECT_EQ(Shown(2), "Lamp (2)");

  const std::string key = Obj("obj_tpscene_key");
  Find("key", key);
  EXPECT_FALSE(f_.P().flights().IsFlying(key)) << "it goes where it stands";
  EXPECT_FALSE(f_.P().particles().IsParticles(key + "_effect_0"));
  // Input goes at the moment of the find, so the object cannot be clicked again while it shrinks.
  EXPECT_FALSE(f_.P().input().TakesInput(key));
  H().Advance(0.3);
  EXPECT_NEAR(S().Get(key, plat::Prop::ScaleX), 2, 0.05);
  EXPECT_NEAR(S().Get(key, plat::Prop::ScaleY), 2, 0.05);
  // At 0.6 s the object is in the middle of shrinking, with a scale between 2 and 0.
  H().Advance(0.3);
  EXPECT_GT(S().Get(key, plat::Prop::ScaleX), 0);
  EXPECT_LT(S().Get(key, plat::Prop::ScaleX), 2);
  EXPECT_EQ(Shown(1), "Key") << "the slot waits for the object to be gone";
  EXPECT_EQ(Colour(1), kNormal);
  H().Advance(0.3 + kFrame);
  EXPECT_FALSE(S().Exists(key));
  EXPECT_EQ(Colour(1), kDone);
  EXPECT_EQ(LineAlpha(1), 0) << "no strike-out";
  EXPECT_EQ(panel()->Tasks()->at(0)["completed"], 1);
  // The lamp still has two objects to find, so finishing the key does not end the list.
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0);

  // Two finds of the lamp in quick succession: the earlier one only lowers
  // the number, the later one ends the list.
  const std::string lamp1 = Obj("obj_tpscene_lamp1"), lamp2 = Obj("obj_tpscene_lamp2");
  Find("lamp", lamp1);
  // The second find comes 0.2 s after the first, so the objects vanish at 0.9 s and 1.1 s. Both
  // finds have lowered the count by then, and the first removal already writes 0.
  H().Advance(0.2);
  Find("lamp", lamp2);
  H().Advance(0.7 + kFrame);
  EXPECT_FALSE(S().Exists(lamp1));
  EXPECT_EQ(Shown(2), "Lamp (0)") << "the number the panel keeps";
  // The task is not yet finished at this point: the colour changes with the last object's removal
  // and not with the count reaching 0.
  EXPECT_EQ(Colour(2), kNormal);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0);
  // Passes 1.1 s, when the second lamp is gone and the plain text returns.
  H().Advance(0.2);
  EXPECT_FALSE(S().Exists(lamp2));
  EXPECT_EQ(Shown(2), "Lamp");
  EXPECT_EQ(Colour(2), kDone);
  EXPECT_EQ(LineAlpha(2), 0);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
  // Makes sure that neither find reports the end again later.
  H().Advance(2);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
}

// While a level loads, the find does not wait for any animation: the object is removed, the slot
// coloured and the end reported inside the call. No time is advanced in this test, so a delayed
// completion would fail it.
TEST_F(TaskPanelPlainSkin, AFindDuringALevelLoadCompletesWithoutAnObjectToScale) {
  Value tasks = Value::array({Task("key", 1)});
  ShowList(tasks);
  const std::string key = Obj("obj_tpscene_key");
  f_.P().device().level_loading = true;
  Find("key", key);
  // The flag is needed only during the find and is put back before the results are read.
  f_.P().device().level_loading = false;
  EXPECT_FALSE(S().Exists(key));
  EXPECT_EQ(Colour(1), kDone);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
}

// A mark comes before the finished state, so count 0 with a mark is red. The number is added for
// more than one object: count 3 gives "Key (3)", counts 1 and 0 the plain "Key".
TEST_F(TaskPanelPlainSkin, TextSlotsTakeTheLayoutsColours) {
  struct Case {
    int count;
    int marked;
    std::vector<double> colour;
    std::string shown;
  };
  const std::vector<Case> cases{{1, 0, kNormal, "Key"},
                                {3, 0, kNormal, "Key (3)"},
                                {0, 0, kDone, "Key"},
                                {1, 1, kMarked, "Key"},
                                {0, 1, kMarked, "Key"}};
  for (const Case& c : cases) {
    Value tasks = Value::array({Task("key", c.count, c.marked)});
    // The lists follow each other without a hide or a wait, so each case also has to overwrite the
    // colour the one before left in slot 1.
    Run([&] { panel()->Show(tasks); });
    EXPECT_EQ(Colour(1), c.colour) << c.count << " " << c.marked;
    EXPECT_EQ(Shown(1), c.shown) << c.count << " " << c.marked;
    EXPECT_EQ(TextAlpha(1), 1);
    EXPECT_EQ(LineAlpha(1), 0) << "a finished task is not struck out";
  }
  Run([&] { panel()->SetTaskMark("tsk_tpscene_key", 0); });
  EXPECT_EQ(Colour(1), kNormal) << "unmarking turns the text green at once";
}

// A slot the shorter list does not use is made transparent. The longer list must make it opaque
// again, or its third task would be there but unseen.
TEST_F(TaskPanelPlainSkin, ASlotLeftFreeByAShorterListShowsItsTaskInALongerOne) {
  Value three = Value::array({Task("key", 1), Task("lamp", 1), Task("vase", 1)});
  Value one = Value::array({Task("key", 1)});
  ShowList(three);
  Run([&] { panel()->Hide(false); });
  // Lets the 0.6 s hide end before the next list is shown.
  H().Advance(0.6 + kFrame);
  ShowList(one);
  EXPECT_EQ(TextAlpha(3), 0);
  Run([&] { panel()->Hide(false); });
  H().Advance(0.6 + kFrame);
  ShowList(three);
  EXPECT_EQ(TextAlpha(3), 1);
  EXPECT_EQ(Shown(3), "Vase");
}

TEST_F(TaskPanelPlainSkin, WhatTheHeaderLayoutAnimatesGoesOnAtOnce) {
  // The next stage swaps at once and frees the cover; a picture task of the
  // scene is written like any other.
  f_.P().modules().Get<taskpanel_test::Scene>(taskpanel_test::kScene)->fields["tasks_img"] = Value::array({"vase"});
  Value first = Value::array({Task("key", 1), Task("lamp", 1)});
  ShowList(first);
  Run([&] { f_.P().modules().Call("common_impl", "Lock", Value::array({1, Value{{"room", 1}}})); });
  // Checks that the cover is really on, since its release below would otherwise prove nothing.
  ASSERT_TRUE(S().InputOn("obj_int_top_lock"));
  Value next = Value::array({Task("vase", 1)});
  // A stage change like those of the header layout, but with no wait after it: the swap and the
  // release of the cover must both be over when the call returns.
  Run([&] { panel()->Show(next, true, true); });
  EXPECT_FALSE(S().InputOn("obj_int_top_lock"));
  ASSERT_EQ(panel()->task_params.size(), 1u);
  // The scene lists the vase as a picture task, yet this skin writes its name in the slot.
  EXPECT_EQ(Shown(1), "Vase");
  EXPECT_EQ(TextAlpha(2), 0);
  EXPECT_DOUBLE_EQ(RootY(), 688) << "the panel stays up";

  // A door's outer leaf has nothing to slide: what waits for it runs now.
  game::progress::Record(f_.P(), "win_tpscene")["panel_doors"] = Value::array({0, 0, 0, 0});
  bool went_on = false;
  // The callback is what the caller does after the door has opened. It has to run inside the call,
  // or a caller that waits for it would not go on.
  Run([&] { panel()->OpenPanelDoor(1, [&] { went_on = true; }); });
  EXPECT_TRUE(went_on);
}

}  // namespace
