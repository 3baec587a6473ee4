#pragma once
// The task panel `int_taskpanel`: the list of written (or pictured) tasks of
// a hidden-object scene, one slot per task with the number of objects still
// to find. It counts the finds, flies each found object to its slot, marks
// and unmarks tasks, points the hint at an object of an open task and sends
// "Event_DialogHo_Show" when the completion of the list's last object ends.
//
// This is the framework's core ("assets/shared/interface/int_taskpanel").
// The chapters load the game's panel (int_taskpanel_game, the same core with
// the game's differences: stage changes, picture tasks, the line layout,
// the panel doors), published under the same name.
//
// The skin (TaskPanelSkin, published as `int_taskpanel_impl`) draws the
// slots and plays every animation; the animations that take an event id
// report it back to EventAnimEnd.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// A slot as the panel draws it.
struct TaskLine {
  std::string name;  // the task identifier "tsk_<scene>_<task>"
  int count = 0;     // objects still to find
  int marked = 0;    // 1: not findable yet
};

// What the core asks of its skin. Operations a skin does not offer do
// nothing and report nothing.
class TaskPanelSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;

  virtual void TaskHeaderShowAnim(std::string_view /*event_id*/) {}
  virtual void TaskHeaderHideAnim(std::string_view /*event_id*/) {}
  // Draws slot `task_id` (1-based) as a text.
  virtual void SetTask(int /*task_id*/, const TaskLine& /*task_params*/) {}
  // Carries the found object item_name to slot task_id; task_count is what
  // is left of the task after this find.
  virtual void CompleteTaskAnim(std::string_view /*task_name*/, std::string_view /*item_name*/, int /*task_id*/,
                                int /*task_count*/, std::string_view /*event_id*/) {}
  virtual void MarkTaskAnim(int /*task_id*/, std::string_view /*event_id*/) {}
  virtual void UnmarkTaskAnim(int /*task_id*/, std::string_view /*event_id*/) {}
};

class int_taskpanel : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_taskpanel";
  static constexpr std::string_view kHeaderSkin = "int_taskheader_taskpanel_impl";
  static constexpr std::string_view kEventDialogHoShow = "Event_DialogHo_Show";
  static constexpr std::string_view kEventHoHintNoObjects = "Event_HoHint_NoObjects";
  // Three lines of four slots.
  static constexpr int kMaxTasks = 12;
  static constexpr int kSpaceKey = 32;

  explicit int_taskpanel(plat::Platform& p);

  // --- widget contract ----------------------------------------------------------------
  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  // The manager's HideInt: the plain hide.
  void Hide() override { Hide(false); }

  // --- the list -------------------------------------------------------------------------
  // Shows ho_tasks (names already task identifiers). Writes `collected` 0
  // and `completed` (1 for a count of 0) into the caller's records; the
  // panel keeps the list it was given, at most kMaxTasks of it.
  // is_for_taskheader: absent the plain slide, true the header-mode slide,
  // false no slide (the panel then takes no input). changetask: the list of
  // the scene's next stage replaces the one on screen (the game's panel).
  void Show(plat::Value& ho_tasks, std::optional<bool> is_for_taskheader = std::nullopt, bool changetask = false);
  void ShowForTaskHeader(plat::Value& ho_tasks) { Show(ho_tasks, true); }
  // Once per showing; for_taskpanel selects the header-mode slide.
  void Hide(bool for_taskpanel);
  void HideForTaskHeader() { Hide(true); }
  // One found object game_name of task task_name ("tsk_<scene>_<task>").
  void CompleteTask(std::string_view task_name, std::string_view game_name);
  // 0 unmarks, 1 marks; other values are only stored.
  void SetTaskMark(std::string_view task_name, int mark_state);
  void ShowHoHint();
  // Brings the task header's task tab forward when there is a header.
  void Switch();
  // Cuts a list to the kMaxTasks slots (in place, with a trace line), so a
  // caller can count what the panel will show.
  static void LimitTasks(plat::Platform& p, plat::Value& ho_tasks);
  // The platform's flight from the scene to a task slot.
  void StdFlyAnimation(std::string_view item_obj_name, std::string_view task_obj_name, plat::Action trigger_end,
                       double reduced_time = 0);

  // --- state ---------------------------------------------------------------------------
  // Task identifier -> slot (1-based; of two equal names the later wins).
  StringMap<int> task_id;
  // Slot i is task_params[i - 1].
  std::vector<TaskLine> task_params;
  // Unset after Init, false after a show, true after a hide.
  std::optional<bool> already_hide;
  // Counts the shows that follow a hide: a find's landing from an earlier
  // showing leaves the list on screen alone.
  int Showing() const { return showing_; }
  // The slot's line record (nullptr for a slot the list does not have).
  TaskLine* Param(int slot);
  const TaskLine* Param(int slot) const;
  // The list shown (nullptr while hidden).
  const plat::Value* Tasks() const { return m_tasks_data ? &*m_tasks_data : nullptr; }

  // Slot objects.
  static std::string SlotObject(int slot);  // "obj_int_taskpanel_task_<slot>"
  static std::string SlotText(int slot);    // "txt_int_taskpanel_task_<slot>"
  static std::string SlotLine(int slot);    // "obj_int_taskpanel_task_<slot>_line"

 protected:
  TaskPanelSkin* Skin() const;
  // The list as Show keeps it (nullopt while hidden).
  std::optional<plat::Value> m_tasks_data;
  int showing_ = 0;
  // The record of the list with this identifier (nullptr when none).
  plat::Value* TaskRecord(std::string_view task_name);
  // Rebuilds task_id and task_params from the list, slot i for entry i.
  void BuildTables(const plat::Value& ho_tasks);

  // --- where the game's panel differs ----------------------------------------------------
  // Draws the slots of a new list (the core: one text per task).
  virtual void DrawTasks(const plat::Value& ho_tasks);
  // The next stage's list replaces the shown one (the core has no stages:
  // false, and Show goes on as a plain show).
  virtual bool ChangeTasks(const plat::Value& /*ho_tasks*/) { return false; }
  // The door a find opens (the core has no doors: 0).
  virtual int CompletePanelDoorTaskHook() { return 0; }
  // The completion's flight and slot update.
  virtual void StartCompleteAnim(std::string_view task_name, std::string_view game_name, int slot, int left,
                                 std::string_view event_id);
  // The first step of a completion's end: the core rewrites the slot and
  // deletes the found object.
  virtual void FinishCompleteSlot(std::string_view task_name, std::string_view game_name, int slot);
  // After the completion test of a reported end, with the door the find opened.
  virtual void AfterCompleteCheck(int /*door*/) {}
  // The developer space key: the core sends "Event_DialogHo_Show".
  virtual void HotKeySkip();
  // The hint's rules for empty groups and for nothing open (the core's),
  // or the game's: every unavailable first object just ends a run, and no
  // candidate at all means "Event_HoHint_NoObjects".
  bool game_hint_rules_ = false;

 private:
  void ShiftZ(int by);
};

}  // namespace game
