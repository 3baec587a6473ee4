/*
 * Keeps the task list of a hidden-object scene and turns finds, marks and hint requests into skin
 * animations and bus messages. Show copies the list into m_tasks_data, which holds the totals and
 * finds, and derives task_id and task_params from it, which hold what the slots draw. A find or a
 * mark changes this state at once, stores a record in event_anim_end under its event id and starts
 * the skin's animation. When the skin reports that id, EventAnimEnd takes the record out, redraws
 * the slot and, for a find, tests whether the whole list is complete. Hide drops the list but
 * leaves the slot tables, so finds still flying can land.
 */
#include "game/shared/interface/int_taskpanel.h"

#include <utility>

#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "platform/flights.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

constexpr std::string_view kTaskHeader = "int_taskheader";

int IntOf(const Value& v) { return plat::ToInt(v); }

// Keeps null apart from false, because Show treats them differently: null gives the plain slide,
// false gives no slide.
std::optional<bool> OptFlag(const Value& v) {
  if (v.is_null()) return std::nullopt;
  return plat::Flag(v);
}

}  // namespace

int_taskpanel::int_taskpanel(plat::Platform& p) : WidgetCore(p) {
  // The named Show works on a copy of the caller's list and gives it back
  // with the panel's fields written.
  // The list comes back as the panel has brought it up to date.
  Bind("Show", [this](Value tasks, const Value& is_for_taskheader, bool changetask) {
    Show(tasks, OptFlag(is_for_taskheader), changetask);
    return tasks;
  });
  Bind("ShowForTaskHeader", [this](Value tasks) {
    ShowForTaskHeader(tasks);
    return tasks;
  });
  // Hide also exists without arguments, so the lambda picks the overload that takes the flag.
  Bind("Hide", [this](bool for_taskpanel) { Hide(for_taskpanel); });
  Bind("HideForTaskHeader", &int_taskpanel::HideForTaskHeader);
  Bind("CompleteTask", [this](std::string_view task, std::string_view game_name) { CompleteTask(task, game_name); });
  Bind("SetTaskMark", [this](std::string_view task, int mark) { SetTaskMark(task, mark); });
  Bind("ShowHoHint", &int_taskpanel::ShowHoHint);
  Bind("Switch", &int_taskpanel::Switch);
}

// Gives nullptr when no skin is loaded or the loaded one is not a TaskPanelSkin, so callers test
// the result before using it.
TaskPanelSkin* int_taskpanel::Skin() const { return dynamic_cast<TaskPanelSkin*>(Impl()); }

std::string int_taskpanel::SlotObject(int slot) { return "obj_int_taskpanel_task_" + std::to_string(slot); }
std::string int_taskpanel::SlotText(int slot) { return "txt_int_taskpanel_task_" + std::to_string(slot); }
std::string int_taskpanel::SlotLine(int slot) { return SlotObject(slot) + "_line"; }

// Slots count from 1: with three tasks, slots 1 to 3 map to indexes 0 to 2, while 0 and 4 give
// nullptr.
TaskLine* int_taskpanel::Param(int slot) {
  if (slot < 1 || slot > static_cast<int>(task_params.size())) return nullptr;
  return &task_params[static_cast<std::size_t>(slot - 1)];
}

const TaskLine* int_taskpanel::Param(int slot) const {
  if (slot < 1 || slot > static_cast<int>(task_params.size())) return nullptr;
  return &task_params[static_cast<std::size_t>(slot - 1)];
}

// The pointer leads into m_tasks_data, so it must not be kept across a Show or Hide, which replace
// or drop that list.
Value* int_taskpanel::TaskRecord(std::string_view task_name) {
  if (!m_tasks_data) return nullptr;
  for (Value& task : *m_tasks_data)
    if (plat::Str(plat::Member(task, "name")) == task_name) return &task;
  return nullptr;
}

// --- start ----------------------------------------------------------------------------------

void int_taskpanel::Init(int pos_z) {
  // The skin is chosen once: the header's layout when the header came first.
  if (plat_.modules().IsLoaded(kTaskHeader))
    LoadImplementation("taskpanel", kHeaderSkin);
  else
    LoadImplementation("taskpanel");
  AttachRoot(pos_z);
  event_anim_end.clear();
  m_tasks_data.reset();
  // Unset differs from true: the first Show after Init is then not taken for a return after a
  // hide.
  already_hide.reset();
  task_id.clear();
  task_params.clear();

  SubscribeTexturesChanged();
  Subscribe(Command_TaskPanel_DecreaseZ, [this](const Value&) { ShiftZ(-1); });
  Subscribe(Command_TaskPanel_IncreaseZ, [this](const Value&) { ShiftZ(1); });
  Subscribe(plat::msg::kDeveloperKey, [this](const Value& payload) {
    const Value& key = plat::Member(payload, "key");
    // The type is tested first, so a payload without a numeric key is ignored.
    if (key.is_number() && IntOf(key) == kSpaceKey) HotKeySkip();
  });
}

// Moves the root relative to its present z, so one decrease and one increase bring it back to
// where it was.
void int_taskpanel::ShiftZ(int by) {
  plat::Scene& s = plat_.scene();
  s.Set(Root(), plat::Prop::Z, s.Get(Root(), plat::Prop::Z) + by);
}

void int_taskpanel::HotKeySkip() { plat_.bus().Send(kEventDialogHoShow, Value::object()); }

// --- showing and hiding ------------------------------------------------------------------------

void int_taskpanel::BuildTables(const Value& ho_tasks) {
  task_id.clear();
  task_params.clear();
  if (!ho_tasks.is_array()) return;
  int slot = 0;
  for (const Value& task : ho_tasks) {
    // The cap is repeated here, so the tables stay within the slots even for a list that did not
    // pass through LimitTasks.
    if (slot == kMaxTasks) break;
    ++slot;
    TaskLine line{plat::Str(plat::Member(task, "name")), IntOf(plat::Member(task, "count")),
                  IntOf(plat::Member(task, "marked"))};
    // The name must be read before the next line moves the record away.
    task_id[line.name] = slot;
    task_params.push_back(std::move(line));
  }
}

// Draws from task_params and not from the argument, so BuildTables has to run first.
void int_taskpanel::DrawTasks(const Value& /*ho_tasks*/) {
  TaskPanelSkin* skin = Skin();
  if (!skin) return;
  for (int slot = 1; slot <= static_cast<int>(task_params.size()); ++slot)
    skin->SetTask(slot, task_params[static_cast<std::size_t>(slot - 1)]);
}

// Anything that is not an array becomes an empty one, so callers can iterate over the result. A
// list of 14 tasks is logged and loses its last two.
void int_taskpanel::LimitTasks(plat::Platform& p, Value& ho_tasks) {
  if (!ho_tasks.is_array()) ho_tasks = Value::array();
  // Twelve slots: the rest of a longer list has nowhere to go.
  if (ho_tasks.size() <= static_cast<std::size_t>(kMaxTasks)) return;
  p.trace().Log("[int_taskpanel] " + std::to_string(ho_tasks.size()) + " tasks: only the first " +
                std::to_string(kMaxTasks) + " are shown");
  ho_tasks.erase(ho_tasks.begin() + kMaxTasks, ho_tasks.end());
}

void int_taskpanel::Show(Value& ho_tasks, std::optional<bool> is_for_taskheader, bool changetask) {
  LimitTasks(plat_, ho_tasks);
  for (Value& task : ho_tasks) {
    // A malformed entry is replaced and not removed, so slot i still belongs to entry i of the
    // list.
    if (!task.is_object()) task = Value::object();
    task["collected"] = 0;
    // A task with nothing to find starts completed; otherwise it would hold back the end of the
    // list, since no find would ever close it.
    task["completed"] = IntOf(plat::Member(task, "count")) < 1 ? 1 : 0;
  }
  // The panel's own list: a scene builds its list where it likes, so the
  // panel must not hold on to the caller's storage.
  m_tasks_data = ho_tasks;

  // By now m_tasks_data already holds the new list. If the override returns true, nothing below
  // runs, so the tables, the drawing and already_hide are its responsibility.
  if (changetask && ChangeTasks(*m_tasks_data)) return;

  // A list shown again after a hide (the scene left and entered again) is
  // built from the scene's record: finds still flying from before are past.
  if (already_hide == true) {
    // With their records erased, late ends of the old flights are not found in EventAnimEnd and
    // cannot count towards the new list.
    ++showing_;
    for (auto it = event_anim_end.begin(); it != event_anim_end.end();)
      it = it->first.starts_with("complete_task") ? event_anim_end.erase(it) : std::next(it);
  }
  already_hide = false;
  plat::Scene& s = plat_.scene();
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  BuildTables(*m_tasks_data);
  DrawTasks(*m_tasks_data);

  if (!is_for_taskheader) {
    event_anim_end["show"] = Value::object();
    if (TaskPanelSkin* skin = Skin()) skin->ShowAnim("show");
  } else if (*is_for_taskheader) {
    event_anim_end["taskheader_show"] = Value::object();
    if (TaskPanelSkin* skin = Skin()) skin->TaskHeaderShowAnim("taskheader_show");
  }
}

void int_taskpanel::Hide(bool for_taskpanel) {
  // Only true stops here; an unset flag passes, so a Hide before the first Show is carried out
  // too.
  if (already_hide == true) return;
  already_hide = true;
  // A missing list tells EventAnimEnd to skip the completion test and ShowHoHint to do nothing.
  // task_id and task_params stay for slots that are still to be redrawn.
  m_tasks_data.reset();
  plat_.scene().SetInput(Root(), false);
  const std::string_view event_id = for_taskpanel ? "taskheader_hide" : "hide";
  event_anim_end[std::string(event_id)] = Value::object();
  TaskPanelSkin* skin = Skin();
  if (!skin) return;
  if (for_taskpanel)
    skin->TaskHeaderHideAnim(event_id);
  else
    skin->HideAnim(event_id);
}

// --- finds ------------------------------------------------------------------------------------

void int_taskpanel::Switch() {
  if (auto* header = plat_.modules().Get<int_taskheader>(kTaskHeader)) header->MouseDown("taskpanel");
}

void int_taskpanel::StdFlyAnimation(std::string_view item_obj_name, std::string_view task_obj_name,
                                    plat::Action trigger_end, double reduced_time) {
  StdFlight(plat_, plat::FlightKind::SceneToTaskPanel, item_obj_name, task_obj_name, std::move(trigger_end), false,
            std::nullopt, reduced_time);
}

// The find is counted at once, but the slot is redrawn and the object deleted only when the
// animation ends. With a count of 3 and one object already collected, this find makes collected 2
// and left 1; in slot 4 its event id is "complete_task_4_1".
void int_taskpanel::CompleteTask(std::string_view task_name, std::string_view game_name) {
  std::string object(game_name);
  // During a level load nothing flies: the object goes at once.
  if (plat_.device().level_loading) {
    plat_.scene().Delete(object);
    // The empty name goes into the record as well, so the end of the animation does not delete the
    // object a second time.
    object.clear();
  }
  // Input goes off before the task is looked up, so the object cannot be clicked again while it
  // flies.
  if (!object.empty()) plat_.scene().SetInput(object, false);

  Value* task = TaskRecord(task_name);
  const auto slot_it = task_id.find(task_name);
  if (!task || slot_it == task_id.end()) return;  // not a task of the list shown
  const int slot = slot_it->second;

  // The list record keeps the full count and counts up in `collected`; the TaskLine's count is
  // what remains and goes down.
  const int count = IntOf(plat::Member(*task, "count"));
  int collected = IntOf(plat::Member(*task, "collected"));
  int left = 0;
  if (collected < count) {
    (*task)["collected"] = ++collected;
    left = count - collected;
  }
  const int door = CompletePanelDoorTaskHook();
  if (TaskLine* line = Param(slot)) line->count = left;

  const std::string event_id = "complete_task_" + std::to_string(slot) + "_" + std::to_string(left);
  // The record must exist before the animation starts, because EventAnimEnd ignores a completion
  // id it has no record of.
  event_anim_end[event_id] =
      Value{{"name", task_name}, {"game_name", object}, {"open_panel_door", door}, {"left", left}};
  Switch();
  StartCompleteAnim(task_name, object, slot, left, event_id);
}

void int_taskpanel::StartCompleteAnim(std::string_view task_name, std::string_view game_name, int slot, int left,
                                      std::string_view event_id) {
  if (TaskPanelSkin* skin = Skin()) skin->CompleteTaskAnim(task_name, game_name, slot, left, event_id);
}

// The slot is looked up again by name, since the tables may have been rebuilt during the flight.
// It draws the line's present count: if two of three objects are flying, the first to land already
// shows 1.
void int_taskpanel::FinishCompleteSlot(std::string_view task_name, std::string_view game_name, int /*slot*/) {
  const auto it = task_id.find(task_name);
  if (TaskPanelSkin* skin = Skin(); skin && it != task_id.end())
    if (const TaskLine* line = Param(it->second)) skin->SetTask(it->second, *line);
  if (!game_name.empty()) plat_.scene().Delete(game_name);
}

// --- marks ------------------------------------------------------------------------------------

void int_taskpanel::SetTaskMark(std::string_view task_name, int mark_state) {
  const auto it = task_id.find(task_name);
  if (it == task_id.end()) return;
  TaskLine* line = Param(it->second);
  if (!line) return;
  // Stored before any animation, and the end of the animation draws this stored value. After a
  // quick mark and unmark, both ends therefore draw the unmarked state.
  line->marked = mark_state;
  if (mark_state != 0 && mark_state != 1) return;
  const std::string event_id = std::string(mark_state == 0 ? "unmark_task_" : "mark_task_") + std::string(task_name);
  event_anim_end[event_id] = Value{{"name", task_name}, {"mark", mark_state}};
  TaskPanelSkin* skin = Skin();
  if (!skin) return;
  if (mark_state == 0)
    skin->UnmarkTaskAnim(it->second, event_id);
  else
    skin->MarkTaskAnim(it->second, event_id);
}

// --- animation ends -------------------------------------------------------------------------------

void int_taskpanel::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  // A copy, because event_id may be a view of the very key that is erased below.
  const std::string id(event_id);
  if (id == "show" || id == "taskheader_show") {
    event_anim_end.erase(id);
    // A hide that came during the slide keeps the input off.
    if (already_hide != true) s.SetInput(Root(), true);
    return;
  }
  if (id == "hide" || id == "taskheader_hide") {
    event_anim_end.erase(id);
    // A show that came during the slide wins: the late end leaves it shown.
    if (already_hide != true) return;
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    return;
  }
  const auto rec = event_anim_end.find(id);
  if (rec == event_anim_end.end()) return;
  // The payload is moved out and the record erased before any work is done, so a repeated report
  // of the same id finds nothing.
  const Value payload = std::move(rec->second);
  event_anim_end.erase(rec);
  const std::string name = plat::Str(plat::Member(payload, "name"));

  if (id.find("complete_task") != std::string::npos) {
    const int door = IntOf(plat::Member(payload, "open_panel_door"));
    const auto slot_it = task_id.find(name);
    FinishCompleteSlot(name, plat::Str(plat::Member(payload, "game_name")),
                       slot_it == task_id.end() ? 0 : slot_it->second);
    // A list hidden while the object flew is past checking.
    if (!m_tasks_data) return;
    // Only the find that left nothing closes its task: an earlier find of it
    // may land after a later one was made.
    const bool last_of_task = IntOf(plat::Member(payload, "left")) == 0;
    bool complete = true;
    for (Value& task : *m_tasks_data) {
      if (last_of_task && plat::Str(plat::Member(task, "name")) == name &&
          IntOf(plat::Member(task, "collected")) == IntOf(plat::Member(task, "count")))
        task["completed"] = 1;
      if (IntOf(plat::Member(task, "completed")) != 1) complete = false;
    }
    // The hook runs before the event is sent, and `complete` is already decided, so a hook that
    // changes the list does not alter the outcome.
    AfterCompleteCheck(door);
    if (complete) plat_.bus().Send(kEventDialogHoShow, Value::object());
    return;
  }
  if (id.find("mark_task") != std::string::npos) {  // also "unmark_task"
    const auto slot_it = task_id.find(name);
    if (slot_it == task_id.end()) return;
    if (TaskPanelSkin* skin = Skin())
      if (const TaskLine* line = Param(slot_it->second)) skin->SetTask(slot_it->second, *line);
  }
}

// --- hint -------------------------------------------------------------------------------------------

void int_taskpanel::ShowHoHint() {
  if (!m_tasks_data) return;
  const plat::Scene& s = plat_.scene();
  const plat::Input& in = plat_.input();
  // Runs of consecutive available groups of one task; a run enters the
  // draw once per group that made it.
  std::vector<std::vector<std::string>> runs;
  std::vector<std::size_t> draw;
  int unusable = 0;
  for (const Value& task : *m_tasks_data) {
    // Tasks with all their objects found offer no hint.
    if (IntOf(plat::Member(task, "collected")) >= IntOf(plat::Member(task, "count"))) continue;
    const Value& groups = plat::Member(task, "hint");
    if (!groups.is_array()) continue;
    // Reset for each task, so a run does not reach from one task into the next.
    bool in_run = false;
    for (const Value& group : groups) {
      const bool empty = !group.is_array() || group.empty();
      if (empty && !game_hint_rules_) {
        // An empty group counts for the run it stands in.
        if (in_run)
          draw.push_back(runs.size() - 1);
        else
          ++unusable;
        continue;
      }
      const std::string first = empty ? std::string() : plat::Str(group[0]);
      if (!first.empty() && s.Exists(first) && in.TakesInput(first)) {
        if (!in_run) runs.emplace_back();
        in_run = true;
        runs.back().push_back(first);
        draw.push_back(runs.size() - 1);
      } else {
        ++unusable;
        in_run = false;
      }
    }
  }
  if (draw.empty()) {
    // In the core, nothing unusable means that no open task offered any group, which only leaves a
    // trace line; groups that exist but cannot be used send the event instead.
    if (!game_hint_rules_ && unusable == 0) {
      plat_.trace().Log("Warning! No available tasks for hinterface.");
      return;
    }
    plat_.bus().Send(kEventHoHintNoObjects, Value::object());
    return;
  }
  // The draw list is not empty here, so the upper bound is at least 0. Longer runs appear in it
  // more often and are picked more often.
  const std::size_t pick = draw[static_cast<std::size_t>(plat_.random().Int(0, static_cast<int>(draw.size()) - 1))];
  Value hint = Value::array();
  for (const std::string& obj : runs[pick]) {
    const plat::Point at = s.ToField(obj);
    hint.push_back(Value{{"pos_x", at.x}, {"pos_y", at.y}, {"obj_name", obj}});
  }
  plat_.bus().Send(Command_Effect_ShowHoHint, Value{{"hint", std::move(hint)}});
}

}  // namespace game
