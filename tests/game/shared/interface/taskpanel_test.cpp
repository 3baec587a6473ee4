// The framework's task panel core in the test chapter, with a recording skin
// in place of the game's: what it writes into the caller's list, the slides
// it asks for and when it takes input, the count of finds and the end of the
// list, marks, the hint's candidates, the hide once per showing, the z-order
// commands and the developer key.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/flights.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;

// One log for every skin object, because the framework makes the skins itself and the test holds
// no pointer to them. It outlives each test, so SetUp has to empty it.
std::vector<std::string>& SkinLog() {
  static std::vector<std::string> log;
  return log;
}

// Notes every call; the test reports the ends itself, as a skin would.
class RecordingSkin : public game::TaskPanelSkin {
 public:
  using TaskPanelSkin::TaskPanelSkin;
  void ShowAnim(std::string_view id) override { Note("ShowAnim " + std::string(id)); }
  void HideAnim(std::string_view id) override { Note("HideAnim " + std::string(id)); }
  void TaskHeaderShowAnim(std::string_view id) override { Note("TaskHeaderShowAnim " + std::string(id)); }
  void TaskHeaderHideAnim(std::string_view id) override { Note("TaskHeaderHideAnim " + std::string(id)); }
  // Writes the slot, the name, the count still to find and the mark. A task of 2 keys on the first
  // line, not marked, gives "SetTask 1 tsk_hall_key 2 0".
  void SetTask(int slot, const game::TaskLine& l) override {
    Note("SetTask " + std::to_string(slot) + " " + l.name + " " + std::to_string(l.count) + " " +
         std::to_string(l.marked));
  }
  // The order is task, object, slot, number left, id of the end. An empty object name leaves two
  // spaces in a row, which the level load test relies on.
  void CompleteTaskAnim(std::string_view task, std::string_view item, int slot, int left,
                        std::string_view id) override {
    Note("CompleteTaskAnim " + std::string(task) + " " + std::string(item) + " " + std::to_string(slot) + " " +
         std::to_string(left) + " " + std::string(id));
  }
  void MarkTaskAnim(int slot, std::string_view id) override { Note("MarkTaskAnim " + std::to_string(slot) + " " + std::string(id)); }
  void UnmarkTaskAnim(int slot, std::string_view id) override {
    Note("UnmarkTaskAnim " + std::to_string(slot) + " " + std::string(id));
  }

 private:
  static void Note(std::string line) { SkinLog().push_back(std::move(line)); }
};

class TaskPanelCore : public ::testing::Test {
 protected:
  // The recorder has to be registered before Start. Both skin paths get it under one module name,
  // so the log reads the same whichever of them the panel loads.
  void SetUp() override {
    SkinLog().clear();
    H().Register<RecordingSkin>("assets/interface/int_taskpanel_impl", "int_taskpanel_impl");
    H().Register<RecordingSkin>("assets/interface/int_taskheader_taskpanel_impl", "int_taskpanel_impl");
    H().Start("testchapter");
    H().Advance(1);
  }

  // The framework's core from its default path, with or without a header first.
  void AddPanel(bool with_header = false) {
    // The header goes in first at 1 and the panel above it at 3. The log and the messages are
    // emptied afterwards, so that a test sees nothing of the adding.
    Run([&] {
      if (with_header) M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      M().WidgetAdd(game::InterfaceWidget_TaskPanel, 3);
    });
    ASSERT_NE(panel(), nullptr);
    SkinLog().clear();
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_taskpanel* panel() { return f_.P().modules().Get<game::int_taskpanel>("int_taskpanel"); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  // Reports the end of an animation under the id that the core passed when asking for it. The
  // recorder never does this itself, so a test can hold an animation open, or end several in
  // whatever order it likes.
  void End(std::string_view id) {
    Run([&] { panel()->EventAnimEnd(id); });
  }
  bool PanelInput() { return f_.P().input().TakesInput("int_taskpanel"); }
  // Counts since the last ClearMessages, so a test that wants the effect of one call clears just
  // before it.
  int Sent(std::string_view name) { return static_cast<int>(H().MessagesNamed(name).size()); }

  // A findable object in the hall.
  std::string Obj(const std::string& name, double x = 100, double y = 100) {
    // A second call with the same name only returns it: the object is neither moved nor given its
    // input back. The name is returned so that the call can stand inside an argument.
    if (!S().Exists(name)) {
      S().Create(name, plat::Kind::Sprite, "rm_hall");
      S().SetPos(name, x, y);
      S().SetInputRect(name, plat::Rect{-10, -10, 20, 20});
    }
    return name;
  }
  // Leaves out "collected" and "completed" on purpose, as those are the fields that Show writes
  // into the record.
  static Value Task(std::string_view name, int count, int marked = 0, Value hint = Value::array()) {
    return Value{{"name", name}, {"count", count}, {"marked", marked}, {"hint", std::move(hint)}};
  }
  // Each name becomes a group of one object, and an empty name becomes a group with nothing in it:
  // {a, ""} gives [[a], []].
  static Value Groups(std::initializer_list<std::string_view> firsts) {
    Value g = Value::array();
    for (std::string_view f : firsts) g.push_back(f.empty() ? Value::array() : Value::array({f}));
    return g;
  }
  // The list goes in by reference, because the core writes its fields into it and cuts it when it
  // is too long. No header value asks for the plain slide, true for the header's slide and false
  // for none.
  void Show(Value& tasks, std::optional<bool> header = std::nullopt) {
    Run([&] { panel()->Show(tasks, header); });
  }
  // Shown and taking input, its skin log cleared.
  void ShowReady(Value& tasks) {
    // The panel takes input only once the end of its slide is reported, hence the End between the
    // showing and the clearing.
    Show(tasks);
    End("show");
    SkinLog().clear();
    H().ClearMessages();
  }

  testchapter::Fixture f_;
};

TEST_F(TaskPanelCore, ShowWritesItsFieldsIntoTheCallersRecordsAndDrawsOneLinePerTask) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 2), Task("tsk_hall_lamp", 0), Task("tsk_hall_coin", 1, 1),
                              Task("tsk_hall_key", 3)});
  Show(tasks);

  std::vector<std::pair<int, int>> fields;
  // The pairs are collected and completed. A task with a count of 0 is completed from the start,
  // which is why the second pair alone reads 0 and 1.
  for (const Value& t : tasks) fields.emplace_back(t["collected"].get<int>(), t["completed"].get<int>());
  EXPECT_THAT(fields, ElementsAre(std::pair{0, 0}, std::pair{0, 1}, std::pair{0, 0}, std::pair{0, 0}));
  EXPECT_THAT(SkinLog(), ElementsAre("SetTask 1 tsk_hall_key 2 0", "SetTask 2 tsk_hall_lamp 0 0",
                                     "SetTask 3 tsk_hall_coin 1 1", "SetTask 4 tsk_hall_key 3 0", "ShowAnim show"));
  EXPECT_EQ(panel()->task_id.at("tsk_hall_key"), 4) << "of two equal names the later line wins";
  EXPECT_EQ(panel()->already_hide, false);
  EXPECT_TRUE(S().Visible("int_taskpanel"));
  EXPECT_TRUE(S().Active("int_taskpanel"));
}

TEST_F(TaskPanelCore, TheShowsSlideAndItsEndGiveInputAndWithoutASlideThePanelStaysDeaf) {
  AddPanel(true);
  struct Case {
    const char* name;
    std::optional<bool> header;
    std::vector<std::string> anims;  // what the skin is asked after the lines
    const char* end;
  };
  for (const Case& c : {Case{"plain", std::nullopt, {"ShowAnim show"}, "show"},
                        Case{"header", true, {"TaskHeaderShowAnim taskheader_show"}, "taskheader_show"},
                        Case{"no slide", false, {}, nullptr}}) {
    SkinLog().clear();
    Value tasks = Value::array({Task("tsk_hall_key", 1)});
    Show(tasks, c.header);
    // Skips the first entry, the SetTask of the one task in the list. With more tasks there would
    // be more lines to skip.
    std::vector<std::string> anims(SkinLog().begin() + 1, SkinLog().end());
    EXPECT_EQ(anims, c.anims) << c.name;
    EXPECT_FALSE(PanelInput()) << c.name << ": no input before the slide ends";
    if (c.end) End(c.end);
    EXPECT_EQ(PanelInput(), c.end != nullptr) << c.name;
    // Each case is hidden and its hide ended, so that the next one starts from a panel without
    // input.
    Run([&] { panel()->Hide(false); });
    End("hide");
  }
}

TEST_F(TaskPanelCore, FindsCountDownAndTheListEndsWhenTheLastCompletionEnds) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 3), Task("tsk_hall_lamp", 1)});
  ShowReady(tasks);
  const std::string k1 = Obj("obj_hall_key1"), k2 = Obj("obj_hall_key2"), k3 = Obj("obj_hall_key3");
  const std::string lamp = Obj("obj_hall_lamp");

  // Two keys before either animation ends: each keeps its own event.
  Run([&] {
    // The id is built from the slot and the number left after the find. The first of three keys
    // leaves 2 and the second leaves 1, giving complete_task_1_2 and complete_task_1_1, so ends
    // that overlap stay apart.
    panel()->CompleteTask("tsk_hall_key", k1);
    panel()->CompleteTask("tsk_hall_key", k2);
  });
  EXPECT_FALSE(f_.P().input().TakesInput(k1)) << "a found object takes no second click";
  EXPECT_THAT(SkinLog(), ElementsAre("CompleteTaskAnim tsk_hall_key obj_hall_key1 1 2 complete_task_1_2",
                                     "CompleteTaskAnim tsk_hall_key obj_hall_key2 1 1 complete_task_1_1"));
  SkinLog().clear();
  // The first end arrives when the second find has already lowered the count to 1. The line is
  // therefore written with 1, not with the 2 in the id.
  End("complete_task_1_2");
  EXPECT_THAT(SkinLog(), ElementsAre("SetTask 1 tsk_hall_key 1 0")) << "the count stored last";
  EXPECT_FALSE(S().Exists(k1)) << "the found object goes at the end of its completion";
  EXPECT_TRUE(S().Exists(k2));

  Run([&] {
    panel()->CompleteTask("tsk_hall_lamp", lamp);
    panel()->CompleteTask("tsk_hall_key", k3);
  });
  End("complete_task_1_1");
  // Every object is found by now and the lamp's task is done, but the end for the third key is
  // still to come. The list waits for that end and not for the click.
  End("complete_task_2_0");
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0) << "the last key still flies";
  SkinLog().clear();
  End("complete_task_1_0");
  EXPECT_THAT(SkinLog(), ElementsAre("SetTask 1 tsk_hall_key 0 0"));
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
  EXPECT_EQ(panel()->Tasks()->at(0)["completed"], 1);

  // A find for a task already done counts nothing and shows 0 left.
  Run([&] { panel()->CompleteTask("tsk_hall_lamp", Obj("obj_hall_lamp2")); });
  EXPECT_EQ(SkinLog().back(), "CompleteTaskAnim tsk_hall_lamp obj_hall_lamp2 2 0 complete_task_2_0");
  // It still plays a completion, but the number collected stays at 1 and the number left does not
  // fall below 0.
  EXPECT_EQ(panel()->Tasks()->at(1)["collected"], 1);
}

// Nothing checks the list when it is shown, so a list with all its tasks at 0 stays open. The
// check comes with the end of a completion, even one for a task that had nothing left to find.
TEST_F(TaskPanelCore, AListOfFinishedTasksEndsOnlyWhenSomeCompletionEnds) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 0), Task("tsk_hall_lamp", 0)});
  ShowReady(tasks);
  H().Advance(1);
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0);
  Run([&] { panel()->CompleteTask("tsk_hall_key", Obj("obj_hall_key")); });
  End("complete_task_1_0");
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
}

TEST_F(TaskPanelCore, ACompletionEndingAfterTheHideRewritesItsLineAndChecksNothing) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 1)});
  ShowReady(tasks);
  Run([&] {
    // The find and the hide come before the completion ends. Its end must still redraw the line
    // and remove the object, but must not end the scene for a panel that is already hidden.
    panel()->CompleteTask("tsk_hall_key", Obj("obj_hall_key"));
    panel()->Hide(false);
  });
  SkinLog().clear();
  End("complete_task_1_0");
  EXPECT_THAT(SkinLog(), ElementsAre("SetTask 1 tsk_hall_key 0 0"));
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 0);
  EXPECT_FALSE(S().Exists("obj_hall_key"));
}

TEST_F(TaskPanelCore, DuringALevelLoadTheFoundObjectGoesAtOnceAndTheCompletionStillRuns) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 1)});
  ShowReady(tasks);
  Obj("obj_hall_key");
  // The flag is set only around the find. The object is then removed inside the call, so the skin
  // gets an empty object name and has nothing to animate, while the count still runs down to 0.
  f_.P().device().level_loading = true;
  Run([&] { panel()->CompleteTask("tsk_hall_key", "obj_hall_key"); });
  f_.P().device().level_loading = false;
  EXPECT_FALSE(S().Exists("obj_hall_key"));
  EXPECT_THAT(SkinLog(), ElementsAre("CompleteTaskAnim tsk_hall_key  1 0 complete_task_1_0"));
  End("complete_task_1_0");
  EXPECT_EQ(Sent("Event_DialogHo_Show"), 1);
}

TEST_F(TaskPanelCore, MarksAreStoredAndOnlyZeroAndOneAnimate) {
  AddPanel();
  Value tasks = Value::array({Task("tsk_hall_key", 1, 1)});
  ShowReady(tasks);
  Run([&] {
    // The task is shown with mark 1. Going to 0 asks for the unmark animation and back to 1 for
    // the mark animation, while 2 is stored without one.
    panel()->SetTaskMark("tsk_hall_key", 0);
    panel()->SetTaskMark("tsk_hall_key", 1);
    panel()->SetTaskMark("tsk_hall_key", 2);
  });
  EXPECT_THAT(SkinLog(), ElementsAre("UnmarkTaskAnim 1 unmark_task_tsk_hall_key", "MarkTaskAnim 1 mark_task_tsk_hall_key"));
  EXPECT_EQ(panel()->Param(1)->marked, 2);
  EXPECT_EQ(tasks[0]["marked"], 1) << "the list keeps the mark it was shown with";

  Run([&] { panel()->SetTaskMark("tsk_hall_key", 0); });
  SkinLog().clear();
  // The ids of marks carry the task's name, where those of completions carry the slot and the
  // number left.
  End("unmark_task_tsk_hall_key");
  EXPECT_THAT(SkinLog(), ElementsAre("SetTask 1 tsk_hall_key 1 0")) << "a reported end rewrites the line";
}

TEST_F(TaskPanelCore, TheHintDrawsARunOncePerGroupThatMadeIt) {
  AddPanel();
  // One open task of four single-object groups, the third already found.
  const std::string o1 = Obj("obj_hall_a", 10, 20), o2 = Obj("obj_hall_b", 30, 40), o3 = Obj("obj_hall_c"),
                    o4 = Obj("obj_hall_d", 50, 60);
  // A group whose object takes no input cannot be used, and it breaks the row of groups in two: a
  // and b form one run, d the other.
  S().SetInput(o3, false);
  // The second task has nothing left to find, so its groups take no part in the draw.
  Value tasks = Value::array({Task("tsk_hall_key", 4, 0, Groups({o1, o2, o3, o4})), Task("tsk_hall_lamp", 0, 0, Groups({o3}))});
  ShowReady(tasks);

  std::map<std::string, int> drawn;
  for (int i = 0; i < 600; ++i) {
    H().ClearMessages();
    Run([&] { panel()->ShowHoHint(); });
    const auto hints = H().MessagesNamed("Command_Effect_ShowHoHint");
    ASSERT_EQ(hints.size(), 1u);
    std::string names;
    for (const Value& h : hints[0]["hint"]) names += h["obj_name"].get<std::string>() + " ";
    ++drawn[names];
  }
  ASSERT_EQ(drawn.size(), 2u);
  // Each usable group puts its run into the draw once: a and b both put in the run of two, d puts
  // in its own. That is 2 chances in 3 against 1, or 400 and 200 of 600. The tolerance of 60 is
  // about five standard deviations, so chance alone should hardly ever fail it.
  EXPECT_NEAR(drawn["obj_hall_a obj_hall_b "], 400, 60) << "the run of two groups is twice as likely";
  EXPECT_NEAR(drawn["obj_hall_d "], 200, 60);

  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  const Value first = H().MessagesNamed("Command_Effect_ShowHoHint")[0]["hint"][0];
  const plat::Point at = S().ToField(first["obj_name"].get<std::string>());
  // The position sent is the object's place in field coordinates, read here from the scene for
  // whichever object the draw picked.
  EXPECT_EQ(first["pos_x"], at.x);
  EXPECT_EQ(first["pos_y"], at.y);
}

TEST_F(TaskPanelCore, TheHintWithNothingToPointAt) {
  AddPanel();
  const std::string gone = Obj("obj_hall_gone");
  S().SetInput(gone, false);
  struct Case {
    const char* name;
    Value tasks;
    int no_objects;  // "Event_HoHint_NoObjects" sent
    bool warning;    // the debug line instead
  };
  for (Case& c : std::vector<Case>{
           {"every group unusable", Value::array({Task("tsk_hall_key", 2, 0, Groups({gone, "obj_hall_missing"}))}), 1,
            false},
           {"an empty group with no run before it", Value::array({Task("tsk_hall_key", 1, 0, Groups({""}))}), 1, false},
           {"no open task", Value::array({Task("tsk_hall_key", 0, 0, Groups({gone}))}), 0, true}}) {
    Show(c.tasks);
    H().ClearMessages();
    // The trace is cleared for each case, or a warning from an earlier one would count for the
    // next.
    f_.P().trace().Clear();
    Run([&] { panel()->ShowHoHint(); });
    EXPECT_EQ(Sent("Event_HoHint_NoObjects"), c.no_objects) << c.name;
    EXPECT_EQ(Sent("Command_Effect_ShowHoHint"), 0) << c.name;
    EXPECT_EQ(H().TraceHas("Warning! No available tasks for hinterface."), c.warning) << c.name;
  }
  // An empty group inside a run counts for that run.
  const std::string a = Obj("obj_hall_a");
  // The object a opens a run and the empty group after it joins that run, so there is something to
  // point at. On its own, as in the case above, an empty group opens none.
  Value tasks = Value::array({Task("tsk_hall_key", 2, 0, Groups({a, ""}))});
  Show(tasks);
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  EXPECT_EQ(Sent("Command_Effect_ShowHoHint"), 1);

  Run([&] { panel()->Hide(false); });
  H().ClearMessages();
  Run([&] { panel()->ShowHoHint(); });
  EXPECT_THAT(H().Messages(), IsEmpty()) << "a hidden panel gives no hint";
}

TEST_F(TaskPanelCore, HideActsOncePerShowingAndALateHideEndLeavesANewShowing) {
  AddPanel();
  // No Show has come before, so the panel does not count as hidden already and the hide is carried
  // out. The next one finds it hidden and asks the skin for nothing, whatever its argument.
  Run([&] { panel()->Hide(false); });
  EXPECT_THAT(SkinLog(), ElementsAre("HideAnim hide")) << "the first hide after Init acts";
  Run([&] { panel()->Hide(true); });
  EXPECT_THAT(SkinLog(), ElementsAre("HideAnim hide"));
  End("hide");
  EXPECT_FALSE(S().Visible("int_taskpanel"));
  EXPECT_FALSE(S().Active("int_taskpanel"));

  Value tasks = Value::array({Task("tsk_hall_key", 1)});
  ShowReady(tasks);
  Run([&] { panel()->HideForTaskHeader(); });
  EXPECT_THAT(SkinLog(), ElementsAre("TaskHeaderHideAnim taskheader_hide"));
  // The list is let go when the hide begins, not when its slide ends.
  EXPECT_EQ(panel()->Tasks(), nullptr);
  EXPECT_FALSE(PanelInput());

  // Shown again before the slide away ended: the late end hides nothing.
  Show(tasks, true);
  // The end belongs to the showing before. It must be ignored while the panel is shown again, or
  // it would switch off the new showing.
  End("taskheader_hide");
  EXPECT_TRUE(S().Visible("int_taskpanel"));
  EXPECT_TRUE(S().Active("int_taskpanel"));
  // And a show's end that comes after a hide gives no input.
  Run([&] { panel()->Hide(true); });
  // The other way round: the slide in ends after a hide has begun, and input given now would go to
  // a panel that is on its way out.
  End("taskheader_show");
  EXPECT_FALSE(PanelInput());
}

TEST_F(TaskPanelCore, AListLongerThanTwelveKeepsItsFirstTwelve) {
  AddPanel();
  Value tasks = Value::array();
  // One more than the twelve the panel can hold. The caller's own list is cut as well, and the
  // dropped name gets no slot, though the trace still reports the full 13.
  for (int i = 1; i <= 13; ++i) tasks.push_back(Task("tsk_hall_t" + std::to_string(i), 1));
  Show(tasks);
  EXPECT_EQ(tasks.size(), 12u);
  EXPECT_EQ(panel()->task_params.size(), 12u);
  EXPECT_EQ(panel()->task_id.count("tsk_hall_t13"), 0u);
  EXPECT_TRUE(H().TraceHas("13 tasks"));
}

TEST_F(TaskPanelCore, TheHeadersTabsSwapTheZOrderAndAFindBringsTheTaskTabForward) {
  AddPanel(true);
  auto* header = f_.P().modules().Get<game::int_taskheader>("int_taskheader");
  Run([&] { header->Show(); });
  // Past the 1.2 s of the header's rise, since its tabs do not count before the show and the test
  // needs a header at rest.
  H().Advance(1.3);
  const double z = S().Get("int_taskpanel", plat::Prop::Z);
  Run([&] { header->MouseDown("inventory"); });
  // The inventory tab puts the panel one step back. The find below makes the header return to its
  // tasks tab, which brings the panel forward to exactly the z it had.
  EXPECT_EQ(S().Get("int_taskpanel", plat::Prop::Z), z - 1);

  Value tasks = Value::array({Task("tsk_hall_key", 2)});
  Show(tasks, true);
  Run([&] { panel()->CompleteTask("tsk_hall_key", Obj("obj_hall_key")); });
  EXPECT_TRUE(header->IsTask());
  EXPECT_EQ(S().Get("int_taskpanel", plat::Prop::Z), z);
}

TEST_F(TaskPanelCore, TheDeveloperSpaceKeyEndsTheSceneEvenWhileHiddenUntilTheWidgetGoes) {
  AddPanel();
  // Clears the messages first, so the number returned belongs to this one key press. Code 32 is
  // the space key, and 13 stands for a key that must do nothing.
  auto key = [&](int code) {
    H().ClearMessages();
    Run([&] { f_.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", code}}); });
    return Sent("Event_DialogHo_Show");
  };
  EXPECT_EQ(key(32), 1);
  EXPECT_EQ(key(13), 0);
  // The panel listens for the key from the time it is added, shown or not. Removing the widget has
  // to end that, or the key would still close the scene.
  Run([&] { M().WidgetRemove(game::InterfaceWidget_TaskPanel); });
  EXPECT_EQ(key(32), 0);
}

TEST_F(TaskPanelCore, TheFlightGoesFromTheSceneToTheSlotWithItsShortening) {
  AddPanel();
  bool landed = false;
  // The callback holds the local flag by reference, so the flight has to land before the test
  // returns. The Advance at the end sees to that.
  Run([&] { panel()->StdFlyAnimation(Obj("obj_hall_key"), "obj_hall_slot", [&] { landed = true; }, 0.2); });
  const auto flights = f_.P().flights().Active();
  ASSERT_EQ(flights.size(), 1u);
  EXPECT_EQ(flights[0]->kind, plat::FlightKind::SceneToTaskPanel);
  EXPECT_EQ(flights[0]->obj_name, "obj_hall_key");
  EXPECT_EQ(flights[0]->toobj_name, "obj_hall_slot");
  EXPECT_DOUBLE_EQ(flights[0]->red_time, 0.2);
  H().Advance(0.7);
  EXPECT_TRUE(landed);
}

}  // namespace
