// The facade of the widget manager: the operations through which rooms, the
// gameplay core and the shell drive the widgets. Each one tests that its
// widget is loaded; widgets that other parts of the game build are called
// through their named operations.
#include <array>
#include <string>
#include <utility>

#include "game/shared/common.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/touch.h"

namespace game {

using plat::Value;

namespace {

// With no arguments this plain overload wins over the template, so an operation that takes nothing
// still gets an array, an empty one.
Value Args() { return Value::array(); }
template <class... T>
Value Args(T&&... v) {
  // Wrapping each argument in its own Value keeps a list as one argument: a list of three tasks
  // becomes an array of one element that holds those three, not an array of three arguments.
  // Arguments passed with std::move are moved in, others are copied.
  return Value::array({Value(std::forward<T>(v))...});
}

// A missing point becomes [512, 384], the same place that the dialogs take by default, so the
// receiver gets two numbers in either case.
Value PointValue(std::optional<plat::Point> p) {
  const plat::Point q = p.value_or(plat::Point{512, 384});
  return Value::array({q.x, q.y});
}

// A name whose number is below zero is skipped and the current cursor stays as it is.
void SetCursor(plat::Platform& p, std::string_view name) {
  if (p.cursors().Number(name) >= 0) p.cursors().SetCurrent(name);
}

}  // namespace

// The short name is copied into a string before returning because the view may point into the
// local `scene`. The task, item and completion code builds its record, object and module names
// from this result, so it has to be asked while the scene in question is still the current one.
std::string interface::SceneShortName() const {
  const std::string scene = GetCurrentRoom(plat_);
  const auto short_name = GetObjectName(scene);
  return short_name ? std::string(*short_name) : std::string();
}

// --- inventory bar and lock button ----------------------------------------------------------

void interface::InventoryShowObject(std::string_view object) {
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowObject(object);
}

void interface::InventoryOpen() {
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->Show(true);
}

void interface::InventoryClose() {
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->Hide(false);
}

// The bar and the lock button are tested separately, so either can be loaded without the other.
// `force` goes to the bar only; the lock simply takes the new state.
void interface::InventoryAutoHideSet(bool autohide, bool force) {
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->SetAutohide(autohide, force);
  if (auto* lock = WidgetAs<int_button_lock>(InterfaceWidget_BtnLock)) lock->SetLock(autohide);
}

// With no bar loaded the answer is true, and InventoryAutoHideSave then stores that true.
bool interface::InventoryAutoHideGet() const {
  const auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory);
  return bar ? bar->GetAutohide() : true;
}

void interface::InventoryAutoHideSave() { rec::Set(plat_.profile_global(), rec::inventory_autohide, InventoryAutoHideGet()); }

void interface::InventoryEndLoad() { CallWidget(InterfaceWidget_Inventory, "EndLoad"); }

// Counterpart of InventoryAutoHideSave: it reads the same global profile record and passes force =
// true. It goes through InventoryAutoHideSet so that the lock button follows the restored state
// too.
void interface::InventoryAutoHideLoad() {
  InventoryAutoHideSet(rec::Get(plat_.profile_global(), rec::inventory_autohide), true);
}

void interface::InventoryItemAdd(std::string_view item_name, std::string_view object_name,
                                 std::function<void()> func_end) {
  // Without a bar the call ends here, and func_end is dropped without being run.
  auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory);
  if (!bar) return;
  // While a developer tool walks the progress, a picked object is gone at once.
  for (std::string_view tool : {"cheater", "cheater_ios"}) {
    Value running;
    // The order of the tests matters: a tool is asked only when an object is to fly and the tool
    // is loaded, and `running` is read only when the call succeeded. Once one tool has cleared
    // object_name, the next pass of the loop fails on the first test, so the object is not deleted
    // twice.
    if (!object_name.empty() && plat_.modules().IsLoaded(tool) &&
        plat_.modules().Call(tool, "is_progress_executing_now", Args(), &running) && plat::Flag(running)) {
      plat_.scene().Delete(object_name);
      // An empty name tells AddObject that there is no flight; the object that would have flown
      // has just been deleted.
      object_name = {};
    }
  }
  bar->AddObject(item_name, object_name, std::move(func_end));
}

void interface::InventoryItemRemove(std::string_view item_name) {
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->DeleteObject(item_name);
}

// --- task panel and task header ----------------------------------------------------------------

void interface::TaskPanelTaskAdd(Value& ho_tasks, std::string_view task_name, int task_count, int task_marked,
                                 Value ho_hint) {
  // Anything that is not an array, null included, is replaced by an empty list, so a caller can
  // start from a default Value and add tasks one after another.
  if (!ho_tasks.is_array()) ho_tasks = Value::array();
  ho_tasks.push_back(
      Value{{"name", task_name}, {"count", task_count}, {"marked", task_marked}, {"hint", std::move(ho_hint)}});
}

// For ho_name "attic" and task_name "key" the id is "tsk_attic_key". TaskPanelShow gives the tasks
// their ids with this same function, which is why completing and marking a task must pass the same
// two names to reach the right entry.
std::string interface::TaskPanelGetTaskId(std::string_view ho_name, std::string_view task_name) {
  std::string id = "tsk_";
  id.append(ho_name).append("_").append(task_name);
  return id;
}

void interface::TaskPanelShow(Value& ho_tasks) {
  // The panel is required, the task header is optional. Nothing is changed, neither the list nor
  // the scene's record, when the panel is not loaded.
  plat::Module* panel = Widget(InterfaceWidget_TaskPanel);
  if (!panel) return;
  // The countdown is rebuilt from the list at every opening, so what an earlier scene left in it
  // does not carry over.
  task_countdown_ = 0;
  WidgetSetInput(InterfaceWidget_Inventory, false);
  EnableZoom(true);
  auto* header = WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader);
  // Without a header the bar fades out to make room for the panel. With one it stays, and is
  // switched to its header form by ShowForTaskHeader further down.
  if (!header) WidgetSetVisible(InterfaceWidget_Inventory, false, true);

  const std::string scene = SceneShortName();
  // Held by reference: `start` is read from this record below and written back into it at the end.
  Value& record = progress::Record(plat_, "win_" + scene);
  // Runs before the marks and the sum, so that the countdown is made from the list as LimitTasks
  // leaves it.
  int_taskpanel::LimitTasks(plat_, ho_tasks);
  // `start` is 1 when this scene has opened its panel before. On the first opening the list is
  // taken as the caller built it, and the finds and unmarks in the record are not looked at.
  if (plat::Num(rec::Raw(record, rec::start)) == 1) {
    const Value& found = plat::Member(record, "found");
    const Value& unmark = plat::Member(record, "unmark");
    for (Value& task : ho_tasks) {
      // The record holds tasks under their plain names, so matching has to happen before the loop
      // below turns the names into ids.
      const std::string name = plat::Str(plat::Member(task, "name"));
      // A task that the caller marks but that the record lists as unmarked comes back without its
      // mark. Other tasks keep the mark they came with.
      if (plat::Num(plat::Member(task, "marked")) == 1 &&
          plat::Num(rec::Raw(plat::Member(unmark, name), rec::done)) == 1)
        task["marked"] = 0;
      // Each find recorded for the task takes one off its count: a task with count 3 and two
      // entries in `found` is shown with 1 left.
      if (found.is_array())
        for (const Value& f : found)
          if (plat::Str(plat::Member(f, "task")) == name) task["count"] = plat::Num(plat::Member(task, "count")) - 1;
    }
  }
  for (Value& task : ho_tasks) {
    // The sum is taken after the finds were subtracted, so it is the number of objects still to be
    // found. Counts of 1, 0 and 2 give a countdown of 3, and TaskPanelTaskComplete ends the scene
    // at the third call.
    task["name"] = TaskPanelGetTaskId(scene, plat::Str(plat::Member(task, "name")));
    task_countdown_ += plat::ToInt(plat::Member(task, "count"));
  }
  // Written only after the test above has read the old value; set any earlier, a first opening
  // would look like a return to the scene.
  rec::Slot(record, rec::start) = 1;

  // The panel writes its fields into the records and gives the list back.
  Value shown;
  // The header's presence chooses the pair of operations, and TaskPanelHide makes the same choice.
  // A header added or removed between the two calls would close the panel by the other way than it
  // was opened.
  if (!header) {
    panel->Call("Show", Args(ho_tasks), &shown);
  } else {
    header->Show();
    if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowForTaskHeader();
    panel->Call("ShowForTaskHeader", Args(ho_tasks), &shown);
  }
  // An answer that is not an array is ignored, and the caller keeps the list with the ids set
  // above.
  if (shown.is_array()) ho_tasks = std::move(shown);
}

// Undoes TaskPanelShow: the bar takes input again, the zoom request is withdrawn, and the bar and
// panel go back by the same branch, with or without the header. The scene's record and the
// countdown are left alone.
void interface::TaskPanelHide() {
  plat::Module* panel = Widget(InterfaceWidget_TaskPanel);
  if (!panel) return;
  WidgetSetInput(InterfaceWidget_Inventory, true);
  EnableZoom(false);
  auto* header = WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader);
  if (!header) {
    WidgetSetVisible(InterfaceWidget_Inventory, true, true);
    panel->Call("Hide");
    return;
  }
  header->Hide();
  if (auto* bar = WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->HideForTaskHeader();
  panel->Call("HideForTaskHeader");
}

void interface::TaskPanelTaskComplete(std::string_view ho_name, std::string_view task_name,
                                      std::string_view object_name) {
  plat::Module* panel = Widget(InterfaceWidget_TaskPanel);
  if (!panel) return;
  // The scene ends before the panel crosses its last object off.
  if (--task_countdown_ == 0) CompleteScene();
  panel->Call("CompleteTask", Args(TaskPanelGetTaskId(ho_name, task_name), std::string(object_name)));
}

void interface::TaskPanelHoHintShow() { CallWidget(InterfaceWidget_TaskPanel, "ShowHoHint"); }

void interface::TaskPanelTaskUnmark(std::string_view ho_name, std::string_view task_name) {
  // Marking and unmarking share the panel's SetTaskMark: 0 takes the mark away here, 1 sets it in
  // TaskPanelTaskMark. The scene's record is not written here.
  CallWidget(InterfaceWidget_TaskPanel, "SetTaskMark", Args(TaskPanelGetTaskId(ho_name, task_name), 0));
}

void interface::TaskPanelTaskMark(std::string_view ho_name, std::string_view task_name) {
  CallWidget(InterfaceWidget_TaskPanel, "SetTaskMark", Args(TaskPanelGetTaskId(ho_name, task_name), 1));
}

// Reached from the last find of either panel. For scene "attic" it marks record "win_attic" as
// done, looks up relation "ho_attic" for the exit room and calls HoComplete on module "ho_attic",
// so the three names have to share the scene's short name.
void interface::CompleteScene() {
  const std::string scene = SceneShortName();
  rec::Slot(progress::Record(plat_, "win_" + scene), rec::done) = 1;
  // Hubs, relations or the scene's entry may be absent; the current room in the progress then
  // stays unchanged and HoComplete is still called.
  if (Hubs* hubs = HubsOf(plat_); hubs && hubs->game.relations) {
    auto it = hubs->game.relations->find("ho_" + scene);
    if (it != hubs->game.relations->end())
      rec::Set(progress::CurrentCommon(plat_), rec::currentroom, it->second.exitroom);
  }
  // Comes last so that HoComplete already finds the done mark and the exit room in the progress.
  plat_.modules().Call("ho_" + scene, "HoComplete");
}

// --- item panel ----------------------------------------------------------------------------------

void interface::ItemPanelItemAdd(Value& ho_items, std::string_view item_name) {
  // For scene "attic" and item "key" the entry has the name "itm_attic_key" and the hint
  // "obj_attic_key". The scene is taken from the screen, so the list has to be built while that
  // scene is current.
  const std::string scene = SceneShortName();
  std::string name = "itm_" + scene + "_";
  name.append(item_name);
  // The very item: a found "itm_x_key2" must not hide "itm_x_key".
  if (const Value* record = progress::Find(plat_, "win_" + scene)) {
    // This block is entered only when the scene has a record; without one nothing counts as found
    // and the item is added.
    const Value& found = plat::Member(*record, "found");
    if (found.is_array())
      for (const Value& f : found)
        if (plat::Str(plat::Member(f, "item")) == name) return;
  }
  // Stands after the test for found items, so an item that is skipped leaves ho_items exactly as
  // it came, even when it is not an array yet.
  if (!ho_items.is_array()) ho_items = Value::array();
  std::string hint = "obj_" + scene + "_";
  hint.append(item_name);
  ho_items.push_back(Value{{"name", std::move(name)}, {"hint", std::move(hint)}});
}

void interface::ItemPanelShow(const Value& ho_items) {
  plat::Module* panel = Widget(InterfaceWidget_ItemPanel);
  if (!panel) return;
  // One item in the list is one find, so four entries need four calls of ItemPanelItemRemove. A
  // value that is not an array counts as 0. The count is set before the panel is shown, so it is
  // ready for any removal that follows.
  itempanel = ItemPanelRecord{ho_items.is_array() ? static_cast<int>(ho_items.size()) : 0};
  WidgetSetInput(InterfaceWidget_Inventory, false);
  EnableZoom(true);
  panel->Call("Show", Args(ho_items));
}

// Gives the bar its input back and withdraws the zoom request made by ItemPanelShow. The countdown
// is not touched, so the finds made so far stay counted until the next showing.
void interface::ItemPanelHide() {
  plat::Module* panel = Widget(InterfaceWidget_ItemPanel);
  if (!panel) return;
  WidgetSetInput(InterfaceWidget_Inventory, true);
  EnableZoom(false);
  panel->Call("Hide");
}

void interface::ItemPanelItemRemove(std::string_view item_name) {
  plat::Module* panel = Widget(InterfaceWidget_ItemPanel);
  if (!panel) return;
  // Here the panel hears of the find first and the scene ends after it, the reverse of
  // TaskPanelTaskComplete.
  panel->Call("DeleteObject", Args(std::string(item_name)));
  // Ends the scene on the step from 1 to 0 only; later calls go below zero and do nothing more
  // than tell the panel.
  if (--itempanel.countdown == 0) CompleteScene();
}

void interface::ItemPanelHoHintShow() { CallWidget(InterfaceWidget_ItemPanel, "ShowHoHint"); }
void interface::ItemPanelTryToComplete() { CallWidget(InterfaceWidget_ItemPanel, "TryCompleteHo"); }

// --- buttons -------------------------------------------------------------------------------------

void interface::ButtonHintShow() { CallWidget(InterfaceWidget_BtnHint, "Show"); }
void interface::ButtonHintHide() { CallWidget(InterfaceWidget_BtnHint, "Hide"); }
void interface::ButtonHintReload(double reload_time) { CallWidget(InterfaceWidget_BtnHint, "Reload", Args(reload_time)); }

// Gives the widget's own number unchanged, or 0 when the button is not loaded or the call fails.
// ButtonSkipGetTime differs: it gives a share.
double interface::ButtonHintGetTime() const {
  Value r;
  return CallWidget(InterfaceWidget_BtnHint, "GetTime", Args(), &r) ? plat::Num(r) : 0;
}

void interface::ButtonSkipShow() { CallWidget(InterfaceWidget_BtnSkip, "Show"); }
void interface::ButtonSkipHide() { CallWidget(InterfaceWidget_BtnSkip, "Hide"); }

void interface::ButtonSkipReload(double reload_time, double reload_multiplier) {
  CallWidget(InterfaceWidget_BtnSkip, "Reload", Args(reload_time, reload_multiplier));
}

// The result is the share of the reload still to run, not seconds: with a full time of 60 and 15
// left on the timer it is 0.25. A full time of zero or less returns 0 before the division.
double interface::ButtonSkipGetTime() const {
  Value full;
  if (!CallWidget(InterfaceWidget_BtnSkip, "GetTimeFull", Args(), &full) || plat::Num(full) <= 0) return 0;
  return plat_.scene().TimerRemaining("tmr_int_button_skip_reload") / plat::Num(full);
}

void interface::ButtonInfoShow() { CallWidget(InterfaceWidget_BtnInfo, "Show"); }

void interface::ButtonInfoHide() {
  // When the button is not loaded the plain dialog is left open, since another caller may have put
  // it there.
  if (!CallWidget(InterfaceWidget_BtnInfo, "Hide")) return;
  // The info text is shown in the plain dialog: it closes with its button.
  DialogHide();
}

void interface::ButtonResetShow() { CallWidget(InterfaceWidget_BtnReset, "Show"); }
void interface::ButtonResetHide() { CallWidget(InterfaceWidget_BtnReset, "Hide"); }

// --- captions and dialogs --------------------------------------------------------------------------

void interface::BBTShow(std::string_view bbt_text, Value bbt_extended) {
  // The default in the declaration helps only callers that leave the argument out. A null handed
  // over explicitly, as can happen through the named operation, is turned into an empty object
  // here.
  if (bbt_extended.is_null()) bbt_extended = Value::object();
  CallWidget(InterfaceWidget_BlackBarText, "Show", Args(std::string(bbt_text), std::move(bbt_extended)));
}

void interface::DialogShow(std::string_view dlg_text, double dlg_pos_x, double dlg_pos_y, Value params_extended) {
  CallWidget(InterfaceWidget_Dialog, "Show", Args(std::string(dlg_text), dlg_pos_x, dlg_pos_y, std::move(params_extended)));
}

// The extended value is passed on even when it is null, so the widget's Hide gets one argument in
// every case.
void interface::DialogHide(Value extended) { CallWidget(InterfaceWidget_Dialog, "Hide", Args(std::move(extended))); }
void interface::DialogHoldLevel() { CallWidget(InterfaceWidget_Dialog, "HoldLevel"); }

// The caption sprite is named after the current scene: "attic" gives "spr_attic_win".
void interface::DialogHoShow() { CallWidget(InterfaceWidget_DialogHo, "Show", Args("spr_" + SceneShortName() + "_win")); }

void interface::DialogVideoShow(std::string_view object_name, bool block_input, Value skip_func, double skip_time) {
  // The bar takes no input while a video dialog is up. DialogVideoHide gives it back, so the two
  // calls belong together; the character and story dialogs follow the same rule.
  WidgetSetInput(InterfaceWidget_Inventory, false);
  CallWidget(InterfaceWidget_DialogVideo, "Show",
             Args(std::string(object_name), block_input, std::move(skip_func), skip_time));
}

void interface::DialogVideoHide() {
  WidgetSetInput(InterfaceWidget_Inventory, true);
  CallWidget(InterfaceWidget_DialogVideo, "Hide");
}

void interface::DialogVideoSubtitleShow(std::string_view subtitle_text_id) {
  // As if the platform's subtitle notice had come.
  CallWidget(InterfaceWidget_DialogVideo, "ShowSubtitle",
             Args("", Value{{"show", 1}, {"text_id", subtitle_text_id}}));
}

void interface::DialogVideoSubtitleHide() { CallWidget(InterfaceWidget_DialogVideo, "HideSubtitle"); }

void interface::DialogCharacterShow(std::string_view object_name, std::string_view char_text_id, Value trigger_click,
                                    Value trigger_skip, Value pos_x, Value pos_y) {
  // The widget expects the text id first and the object second, the other way round from this
  // method's own parameters. Both are strings, so a swap would compile without complaint.
  CallWidget(InterfaceWidget_DialogCharacter, "Show",
             Args(std::string(char_text_id), std::string(object_name), std::move(trigger_click),
                  std::move(trigger_skip), std::move(pos_x), std::move(pos_y)));
  WidgetSetInput(InterfaceWidget_Inventory, false);
}

void interface::DialogCharacterHide() {
  CallWidget(InterfaceWidget_DialogCharacter, "Hide");
  WidgetSetInput(InterfaceWidget_Inventory, true);
}

void interface::DialogStoryShow(std::string_view object_name, std::string_view story_text_id, Value click_func,
                                Value skip_func, double skip_delay_time, bool show_character) {
  // Paired with DialogStoryHide, which returns the input to the bar. As with the character dialog,
  // the text id goes to the widget ahead of the object name.
  WidgetSetInput(InterfaceWidget_Inventory, false);
  CallWidget(InterfaceWidget_DialogStory, "Show",
             Args(std::string(story_text_id), std::string(object_name), std::move(click_func), std::move(skip_func),
                  skip_delay_time, show_character));
}

void interface::DialogStoryHide() {
  WidgetSetInput(InterfaceWidget_Inventory, true);
  CallWidget(InterfaceWidget_DialogStory, "Hide");
}

// --- close-up frame --------------------------------------------------------------------------------

void interface::ConstructFrameSubroom(double frame_w, double frame_h, Value extended) {
  // The size passed in is only a starting value: a scrolling close-up or one with a crop width
  // replaces it below, and otherwise it reaches the frame as given.
  plat::Module* frame = Widget(InterfaceWidget_FrameSubroom);
  if (!frame) return;
  plat::Scene& s = plat_.scene();
  const Hubs* hubs = HubsOf(plat_);
  // Without hubs the close-up's name is empty, and the names built from it below contain no short
  // name.
  const std::string zz = hubs ? hubs->cmn.current_zz : std::string();
  const auto short_name = GetObjectName(zz);
  const std::string short_zz = short_name ? std::string(*short_name) : std::string();

  static constexpr std::array<std::string_view, 8> kScrollControls = {
      "obj_int_frame_subroom_frame_button_down", "obj_int_frame_subroom_frame_button_top",
      "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
      "obj_int_frame_subroom_frame_gate_top",    "obj_int_frame_subroom_frame_gate_bot",
      "obj_int_frame_subroom_frame_gate_left",   "obj_int_frame_subroom_frame_gate_right"};
  // The frame is shared by the close-ups, so buttons and gates left on by a scrolling one are
  // switched off first. This has to stay ahead of SubroomScrollButtSet below; done afterwards it
  // would undo whatever that call sets on them.
  for (std::string_view c : kScrollControls) {
    s.SetInput(c, false);
    s.SetActive(c, false);
    s.SetVisible(c, false);
  }

  // The presence of a "_background" object is what tells a scrolling close-up from a plain one, so
  // giving a plain close-up an object of that name would change its frame size.
  if (s.Exists("obj_" + short_zz + "_background")) {
    // A scrolling close-up shows a window 512 units long.
    Value orient;
    plat_.modules().Call("common_impl", "GetScrollSubroomOrient", Args(zz), &orient);
    plat_.modules().Call("common_impl", "SubroomScrollButtSet", Args(orient, zz));
    const plat::Point back = s.DrawnSize("spr_" + short_zz + "_back");
    // Orientation 1 fixes the width: a picture drawn at 900 by 400 gets a frame of 512 by 400. In
    // the other case the height is fixed: 400 by 900 gets 400 by 512.
    if (plat::Num(orient) == 1) {
      frame_w = 512;
      frame_h = back.y;
    } else {
      frame_w = back.x;
      frame_h = 512;
    }
  } else if (s.Get(zz, plat::Prop::CropW) > 0) {
    // A crop width above zero means the close-up shows only part of itself, so the frame takes the
    // cropped size. The height is then taken from the crop as well, without a test of its own.
    frame_w = s.Get(zz, plat::Prop::CropW);
    frame_h = s.Get(zz, plat::Prop::CropH);
  }
  frame->Call("Construct", Args(frame_w, frame_h, std::move(extended)));
}

void interface::ShowFrameSubroom(Value alpha_anm_table, Value pos_xy_anm_table, Value scale_xy_anm_table) {
  CallWidget(InterfaceWidget_FrameSubroom, "Show",
             Args(std::move(alpha_anm_table), std::move(pos_xy_anm_table), std::move(scale_xy_anm_table)));
}

void interface::HideFrameSubroom(Value alpha_anm_table, Value pos_xy_anm_table, Value scale_xy_anm_table) {
  CallWidget(InterfaceWidget_FrameSubroom, "Hide",
             Args(std::move(alpha_anm_table), std::move(pos_xy_anm_table), std::move(scale_xy_anm_table)));
}

void interface::BlockSubroomClose(bool bvalue) { CallWidget(InterfaceWidget_FrameSubroom, "BlockClose", Args(bvalue)); }

// --- windows, popup, tutorial, notification ------------------------------------------------------------

void interface::WindowShow(std::string_view module_path, std::string_view module_name, std::string_view objname,
                           Value func, std::optional<plat::Point> pos_beg, std::optional<plat::Point> pos_end) {
  // The window widget takes a single object with named fields instead of a row of arguments. A
  // position that was not given is sent as the point 512, 384, and `func` stays a binding that
  // this method does not run.
  CallWidget(InterfaceWidget_Window, "Show",
             Args(Value{{"window_name", objname},
                        {"window_module_path", module_path},
                        {"window_module_name", module_name},
                        {"func", std::move(func)},
                        {"window_pos_beg", PointValue(pos_beg)},
                        {"window_pos_end", PointValue(pos_end)}}));
}

void interface::WindowHide(std::string_view name) {
  CallWidget(InterfaceWidget_Window, "Hide", Args(Value{{"window_name", name}}));
}

// No value means that the window module is not loaded; an empty list means that it is loaded and
// its stack is empty. Callers can tell the two apart.
std::optional<std::vector<std::string>> interface::WindowStack() const {
  const auto* w = plat_.modules().Get<int_window>("int_window");
  if (!w) return std::nullopt;
  return w->Stack();
}

std::string interface::DialogVideoShown() const {
  const auto* video = WidgetAs<int_dialog_video>(InterfaceWidget_DialogVideo);
  // An empty string stands both for a widget that is not loaded and for one that has no active
  // video.
  return video && video->GetDialogVideoActive() ? *video->GetDialogVideoActive() : std::string();
}

void interface::PopupShow(std::string_view popup_text, const std::vector<Value>& params) {
  Value args = Args(std::string(popup_text));
  // The popup gets the text and five parameters whatever was given: params {3} becomes the text, 3
  // and four empty strings. Null entries also turn into empty strings, and entries after the fifth
  // are left out.
  for (std::size_t i = 0; i < 5; ++i) args.push_back(i < params.size() && !params[i].is_null() ? params[i] : Value(""));
  CallWidget(InterfaceWidget_Popup, "Show", args);
}

void interface::PopupHide() { CallWidget(InterfaceWidget_Popup, "Hide"); }

void interface::TutorialShow(std::string_view dlg_text, bool block_input, double dlg_pos_x, double dlg_pos_y,
                             Value arrows, bool force) {
  plat::Module* tutorial = Widget(InterfaceWidget_Tutorial);
  if (!tutorial) return;
  Value active;
  // With force set the question is skipped and the bubble is shown at once, even over an active
  // one.
  if (!force && tutorial->Call("IsActive", Args(), &active) && plat::Flag(active)) {
    // Never a second bubble over the first: ask it to go and try again.
    TutorialHide();
    // The timer keeps the platform and looks the manager up again when it fires, because this
    // object may be gone by then. The text is copied into a string since the caller's view need
    // not live that long.
    plat::Platform* p = &plat_;
    // Each retry comes through the same test, so it asks the old bubble to go and waits another
    // 0.1 for as long as the tutorial reports itself active. The retry passes force = false, the
    // only value that can reach this point.
    plat_.scene().TimerStart("tmr_int_tutorial", 0.1,
                             [p, text = std::string(dlg_text), block_input, dlg_pos_x, dlg_pos_y, arrows] {
                               if (auto* m = interface::Of(*p))
                                 m->TutorialShow(text, block_input, dlg_pos_x, dlg_pos_y, arrows, false);
                             });
    // Leaves before the arrow table is read, so arrows registered for this text are still there
    // when the retry shows it.
    return;
  }
  // Arrows from the caller win, and the table's entry then stays for a later showing. Only a null
  // looks into the table.
  if (arrows.is_null()) {
    auto it = tutorial_arrows_show.find(dlg_text);
    if (it != tutorial_arrows_show.end()) {
      // Registered arrows serve one showing: they are moved out and the entry is erased, so the
      // next showing of the same text has none unless they are registered again.
      arrows = std::move(it->second);
      tutorial_arrows_show.erase(it);
    }
  }
  tutorial->Call("Show", Args(std::string(dlg_text), block_input, Value{{"x", dlg_pos_x}, {"y", dlg_pos_y}},
                              std::move(arrows)));
  // Follows Show because it is meant to finish the showing that Show has just begun.
  if (force) tutorial->Call("ForceShowEnd");
}

void interface::TutorialHide(bool force) {
  // A failed Hide, for instance because the widget is not loaded, also skips ForceHideEnd.
  if (!CallWidget(InterfaceWidget_Tutorial, "Hide")) return;
  if (force) CallWidget(InterfaceWidget_Tutorial, "ForceHideEnd");
}

plat::Module* interface::PanelNotificationAdd(std::optional<int> pos_z) {
  return CustomWidgetAdd(InterfaceWidget_PanelNotification, "assets/shared/interface/int_panel_notification",
                         "int_panel_notification", pos_z.value_or(0));
}

void interface::PanelNotificationShow(std::string_view notification_type, Value notification_data) {
  CallWidget(InterfaceWidget_PanelNotification, "Show",
             Args(std::string(notification_type), std::move(notification_data)));
}

void interface::PanelNotificationHide() { CallWidget(InterfaceWidget_PanelNotification, "Hide"); }

// --- other widgets -----------------------------------------------------------------------------------

void interface::StrategyGuideShow(std::optional<int> strguide_page) {
  // The page is chosen in three steps: the caller's, else the number saved in the global profile,
  // else -1. With 4 saved, a call without a page sends 4 and a call with page 2 sends 2. Nothing
  // is written to the profile here.
  int page = -1;
  if (strguide_page) {
    page = *strguide_page;
  } else if (const Value& saved = rec::Raw(plat_.profile_global(), rec::strategy_guide_page); saved.is_number()) {
    page = plat::ToInt(saved);
  }
  CallWidget(InterfaceWidget_StrategyGuide, "Show", Args(page));
}

void interface::MapShow() { CallWidget(InterfaceWidget_Map, "Show"); }

plat::Module* interface::ButtonLockAdd(std::optional<int> pos_z) {
  return CustomWidgetAdd(InterfaceWidget_BtnLock, int_button_lock::kPath, "int_button_lock", pos_z.value_or(0));
}

plat::Module* interface::ComplexInvAdd(std::optional<int> pos_z) {
  return CustomWidgetAdd(InterfaceWidget_ComplexInv, int_complex_inv::kPath, "int_complex_inv", pos_z.value_or(0));
}

// Being loaded is not enough: a holder that is off the screen also gives an empty name.
std::string interface::GetCurrentComplexInv() const {
  const auto* holder = WidgetAs<int_complex_inv>(InterfaceWidget_ComplexInv);
  return holder && holder->IsOnScreen() ? holder->GetCurrentName() : std::string();
}

void interface::ComplexInvShow(std::string_view objname) {
  if (auto* holder = WidgetAs<int_complex_inv>(InterfaceWidget_ComplexInv)) holder->Show(objname);
}

void interface::ComplexInvHide() {
  if (auto* holder = WidgetAs<int_complex_inv>(InterfaceWidget_ComplexInv)) holder->Hide();
}

// --- hover glow, zoom, cheat console -------------------------------------------------------------------

namespace {
// A given focus name is used as it is. Otherwise a sender with the short name "door" gives
// "spr_door_focus", and a sender without a short name is put in whole. Both hover methods use
// this, so entering and leaving act on the same sprite when they get the same arguments.
std::string GlowOf(std::string_view sender, std::string_view focus) {
  if (!focus.empty()) return std::string(focus);
  const auto short_name = CmnHub::GetObjectName(sender);
  std::string glow = "spr_";
  glow.append(short_name ? *short_name : sender).append("_focus");
  return glow;
}
}  // namespace

void interface::ButtonMouseEnterAnim(std::string_view sender, std::string_view focus) {
  SetCursor(plat_, "CURSOR_HAND");
  const std::string glow = GlowOf(sender, focus);
  // The animation starts from the glow's present alpha, so a pointer that returns in the middle of
  // a fade causes no jump. The time shrinks with the distance left: from alpha 0.25 it is 0.75 *
  // 0.3 = 0.225, and from 1 it is 0.
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 2, {a}}, {(1 - a) * MOUSE_OVER_ANIM_TIME, 2, {1}}});
}

void interface::ButtonMouseLeaveAnim(std::string_view sender, std::string_view focus) {
  SetCursor(plat_, "CURSOR_DEFAULT");
  const std::string glow = GlowOf(sender, focus);
  // The mirror of the entering glow: the time is the present alpha times 0.3, so a glow that had
  // only reached 0.5 fades out in 0.15.
  const double a = plat_.scene().Get(glow, plat::Prop::Alpha);
  plat_.anim().Start(glow, plat::Channel::Alpha, {{0, 1, {a}}, {a * MOUSE_OVER_ANIM_TIME, 1, {0}}});
}

// Acts on devices that are not mobile and on iOS tablets. On other mobile devices the call changes
// nothing, whatever `param` is, and zooming in a scene is set through EnableHoZoom.
void interface::EnableZoom(bool param) {
  const plat::Device& d = plat_.device();
  if (!d.IsMobile() || (d.platform == "ios" && d.tablet)) plat_.touch().SetSceneZoom(param);
}

void interface::EnableHoZoom(std::string_view obj_name, bool param, bool only_object) {
  const plat::Device& d = plat_.device();
  // Off mobile devices only the scene zoom is involved: only_object turns it off, and obj_name and
  // param have no effect.
  if (!d.IsMobile()) {
    if (only_object) plat_.touch().SetSceneZoom(false);
    return;
  }
  const bool iphone = d.platform == "ios" && !d.tablet;
  // On an iOS phone, scene zoom and object zoom exclude each other: param true turns the scene's
  // off and gives the object its permissions, false does the reverse. On other mobile devices,
  // tablets included, scene zoom is off in both cases and only the object follows param.
  plat_.touch().SetSceneZoom(iphone ? !param : false);
  if (plat_.scene().Exists(obj_name)) plat_.touch().SetObjectPermissions(obj_name, param, param);
}

// The console is there only in developer builds; when it is, it answers.
void interface::CheaterStep(std::string_view /*room_name*/) {
  if (plat_.modules().IsLoaded("cheater")) plat_.modules().Call("cheater", "Step");
}

void interface::CheaterUpdateRoom(std::string_view room_name) {
  if (plat_.modules().IsLoaded("cheater"))
    plat_.modules().Call("cheater", "UpdateRoom", Args(std::string(room_name)));
}

void interface::CheaterUpdateSubroom(std::string_view subroom_name) {
  if (plat_.modules().IsLoaded("cheater"))
    plat_.modules().Call("cheater", "StartUpdateSubroom", Args(std::string(subroom_name)));
}

}  // namespace game

// --- named operations of the facade ------------------------------------------------------------------

namespace game {

namespace {

using plat::At;

double N(const Value& v, double def = 0) { return plat::Num(v, def); }
// Tells a missing number from a given one: null, strings and other kinds give no value, so the
// method called can apply its own default. Used for z orders and for the strategy guide's page.
std::optional<int> OptZ(const Value& v) {
  if (v.is_number() || v.is_boolean()) return plat::ToInt(v);
  return std::nullopt;
}
// Accepts the forms [x, y], {x, y} and {pos_x, pos_y}. An object is recognised by its x key, and
// "x" goes before "pos_x" when both are there. An array with fewer than two elements or any other
// kind gives no point, which WindowShow turns into 512, 384.
std::optional<plat::Point> OptPoint(const Value& v) {
  if (v.is_array() && v.size() >= 2) return plat::Point{N(v[0]), N(v[1])};
  if (v.is_object()) {
    if (v.contains("x")) return plat::Point{N(v["x"]), N(v["y"])};
    if (v.contains("pos_x")) return plat::Point{N(v["pos_x"]), N(v["pos_y"])};
  }
  return std::nullopt;
}
// An end action from a binding as scene data writes it.
std::function<void()> BindingAction(plat::Platform& p, const Value& v) {
  // Null and values that are not a binding both give an empty function, so the caller has to
  // accept that there is no end action.
  if (v.is_null()) return nullptr;
  auto h = plat::HandlerFromValue(v);
  if (!h) return nullptr;
  // The handler is copied into the action because the Value it came from may be gone when the
  // action runs. The module is looked up by name at that time, and its result is not used.
  return [pp = &p, h = *h] { pp->modules().Call(h.module, h.op, h.args); };
}

}  // namespace

// Makes the facade callable by name. Member functions are bound directly where their arguments can
// be taken as they come; lambdas stand where a missing value needs a default, a Value must become
// an optional or a function, or a list has to be returned. The strings are what scene data refers
// to, so renaming one breaks its callers even though the code still compiles.
void interface::RegisterFacadeOps() {
  using Self = interface;
  // Inventory bar and lock button.
  Bind("InventoryShowObject", &Self::InventoryShowObject);
  Bind("InventoryOpen", &Self::InventoryOpen);
  Bind("InventoryClose", &Self::InventoryClose);
  Bind("InventoryAutoHideSet", &Self::InventoryAutoHideSet);
  Bind("InventoryAutoHideGet", &Self::InventoryAutoHideGet);
  Bind("InventoryAutoHideSave", &Self::InventoryAutoHideSave);
  Bind("InventoryAutoHideLoad", &Self::InventoryAutoHideLoad);
  // A binding from scene data cannot be a std::function, so it is wrapped into one here.
  Bind("InventoryItemAdd", [this](std::string_view item, std::string_view object, const Value& end) {
    InventoryItemAdd(item, object, BindingAction(plat_, end));
  });
  Bind("InventoryItemRemove", &Self::InventoryItemRemove);
  Bind("ObjDoNotDrop", &Self::ObjDoNotDrop);
  // Task panel: list operations give the list back.
  Bind("TaskPanelTaskAdd", [](Value tasks, std::string_view task, int count, int marked, const Value& hint) {
    // The list arrives as a copy, so the addition reaches the caller only through the returned
    // value, which must be stored.
    TaskPanelTaskAdd(tasks, task, count, marked, hint);
    return tasks;
  });
  Bind("TaskPanelGetTaskId", [](std::string_view ho, std::string_view task) { return TaskPanelGetTaskId(ho, task); });
  // Returns the list with ids in place of names and with the counts brought up to date; the
  // caller's own list stays as it was.
  Bind("TaskPanelShow", [this](Value tasks) {
    TaskPanelShow(tasks);
    return tasks;
  });
  Bind("TaskPanelHide", &Self::TaskPanelHide);
  Bind("TaskPanelTaskComplete", &Self::TaskPanelTaskComplete);
  Bind("TaskPanelHoHintShow", &Self::TaskPanelHoHintShow);
  Bind("TaskPanelTaskUnmark", &Self::TaskPanelTaskUnmark);
  Bind("TaskPanelTaskMark", &Self::TaskPanelTaskMark);
  // Item panel.
  Bind("ItemPanelItemAdd", [this](Value items, std::string_view item) {
    // The returned list is the one passed in when the item was already found.
    ItemPanelItemAdd(items, item);
    return items;
  });
  Bind("ItemPanelShow", &Self::ItemPanelShow);
  Bind("ItemPanelHide", &Self::ItemPanelHide);
  Bind("ItemPanelItemRemove", &Self::ItemPanelItemRemove);
  Bind("ItemPanelHoHintShow", &Self::ItemPanelHoHintShow);
  Bind("ItemPanelTryToComplete", &Self::ItemPanelTryToComplete);
  // Buttons.
  Bind("ButtonHintShow", &Self::ButtonHintShow);
  Bind("ButtonHintHide", &Self::ButtonHintHide);
  Bind("ButtonHintReload", &Self::ButtonHintReload);
  Bind("ButtonHintGetTime", &Self::ButtonHintGetTime);
  Bind("ButtonSkipShow", &Self::ButtonSkipShow);
  Bind("ButtonSkipHide", &Self::ButtonSkipHide);
  // The multiplier is 1 unless given.
  Bind("ButtonSkipReload", [this](double time, const Value& multiplier) { ButtonSkipReload(time, N(multiplier, 1)); });
  Bind("ButtonSkipGetTime", &Self::ButtonSkipGetTime);
  Bind("ButtonInfoShow", &Self::ButtonInfoShow);
  Bind("ButtonInfoHide", &Self::ButtonInfoHide);
  Bind("ButtonResetShow", &Self::ButtonResetShow);
  Bind("ButtonResetHide", &Self::ButtonResetHide);
  // Captions and dialogs; a dialog without a place is centred.
  Bind("BBTShow", &Self::BBTShow);
  Bind("DialogShow", [this](std::string_view text, const Value& x, const Value& y, const Value& extended) {
    // Coordinates come as Values, so one that is left out can be told from a 0 and falls back to
    // 512 or 384 separately: x = 100 without a y gives 100, 384.
    DialogShow(text, N(x, 512), N(y, 384), extended);
  });
  Bind("DialogHide", &Self::DialogHide);
  Bind("DialogHoShow", &Self::DialogHoShow);
  Bind("DialogVideoShow", &Self::DialogVideoShow);
  Bind("DialogVideoHide", &Self::DialogVideoHide);
  Bind("DialogVideoSubtitleShow", &Self::DialogVideoSubtitleShow);
  Bind("DialogVideoSubtitleHide", &Self::DialogVideoSubtitleHide);
  Bind("DialogCharacterShow", &Self::DialogCharacterShow);
  Bind("DialogCharacterHide", &Self::DialogCharacterHide);
  Bind("DialogStoryShow", &Self::DialogStoryShow);
  Bind("DialogStoryHide", &Self::DialogStoryHide);
  // Close-up frame.
  Bind("ConstructFrameSubroom", &Self::ConstructFrameSubroom);
  Bind("ShowFrameSubroom", &Self::ShowFrameSubroom);
  Bind("HideFrameSubroom", &Self::HideFrameSubroom);
  Bind("BlockSubroomClose", &Self::BlockSubroomClose);
  // Windows, popup, tutorial, notification.
  Bind("WindowShow", [this](std::string_view path, std::string_view module, std::string_view object, const Value& func,
                            const Value& beg, const Value& end) {
    WindowShow(path, module, object, func, OptPoint(beg), OptPoint(end));
  });
  Bind("WindowHide", &Self::WindowHide);
  // The five parameters are named one by one and gathered into a list; those left out arrive as
  // null, and PopupShow replaces them with empty strings.
  Bind("PopupShow", [this](std::string_view text, const Value& p1, const Value& p2, const Value& p3, const Value& p4,
                           const Value& p5) { PopupShow(text, {p1, p2, p3, p4, p5}); });
  Bind("PopupHide", &Self::PopupHide);
  Bind("TutorialShow", [this](std::string_view text, bool block, const Value& x, const Value& y, const Value& arrows,
                              bool force) { TutorialShow(text, block, N(x, 512), N(y, 384), arrows, force); });
  Bind("TutorialHide", &Self::TutorialHide);
  // A widget added without a z order takes the running count.
  Bind("PanelNotificationAdd", [this](const Value& z) { PanelNotificationAdd(OptZ(z)); });
  Bind("PanelNotificationShow", &Self::PanelNotificationShow);
  Bind("PanelNotificationHide", &Self::PanelNotificationHide);
  // Other widgets.
  Bind("StrategyGuideShow", [this](const Value& page) { StrategyGuideShow(OptZ(page)); });
  Bind("MapShow", &Self::MapShow);
  // The C++ method returns the widget's core, but the named operation gives nothing back: a module
  // pointer has no place in a Value.
  Bind("ButtonLockAdd", [this](const Value& z) { ButtonLockAdd(OptZ(z)); });
  Bind("ComplexInvAdd", [this](const Value& z) { ComplexInvAdd(OptZ(z)); });
  Bind("GetCurrentComplexInv", &Self::GetCurrentComplexInv);
  Bind("ComplexInvShow", &Self::ComplexInvShow);
  Bind("ComplexInvHide", &Self::ComplexInvHide);
  // Hover glow (sender, anim, focus: anim is not used), zoom, cheat console.
  Bind("ButtonMouseEnterAnim", [this](std::string_view sender, const Value&, std::string_view focus) {
    ButtonMouseEnterAnim(sender, focus);
  });
  Bind("ButtonMouseLeaveAnim", [this](std::string_view sender, const Value&, std::string_view focus) {
    ButtonMouseLeaveAnim(sender, focus);
  });
  Bind("EnableZoom", &Self::EnableZoom);
  Bind("EnableHoZoom", &Self::EnableHoZoom);
  Bind("CheaterStep", &Self::CheaterStep);
  Bind("CheaterUpdateRoom", &Self::CheaterUpdateRoom);
  Bind("CheaterUpdateSubroom", &Self::CheaterUpdateSubroom);
}

}  // namespace game
