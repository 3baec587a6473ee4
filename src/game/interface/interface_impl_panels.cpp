// The panels of hidden-object scenes: the game's control of the task panel
// and the item panel. It keeps the count of what is still to find, restores
// a list from the scene's saved finds, advances the scene's stages and marks
// the scene done with its exit room.
//
// The panels are reached by their named operations: a chapter may leave a
// panel out, and the widget at the id may be any module that offers them.
#include <string>
#include <utility>

#include "game/interface/interface_impl.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// The item panel's window: only its entries take input in the scene.
constexpr int kItemWindow = 7;


// The current room's name without its prefix ("" when none).
std::string SceneName(plat::Platform& p) {
  const std::string room = GetCurrentRoom(p);
  return std::string(CmnHub::GetObjectName(room).value_or(""));
}

// Shows the list on the task panel; the panel's marks on its records
// (`collected`, `completed`) come back into the caller's list.
void ShowTasks(plat::Module* panel, std::string_view op, Value& ho_tasks, Value args) {
  Value shown;
  if (panel->Call(op, args, &shown) && shown.is_array() && shown.size() == ho_tasks.size()) ho_tasks = std::move(shown);
}

bool InHoScene(plat::Platform& p) { return CmnHub::GetObjectPrefix(GetCurrentRoom(p)) == "ho"; }

std::string RecordName(std::string_view scene) { return "win_" + std::string(scene); }
std::string SceneModule(std::string_view scene) { return "ho_" + std::string(scene); }

int Int(const Value& v) { return plat::ToInt(v); }
int Size(const Value& list) { return list.is_array() ? static_cast<int>(list.size()) : 0; }

bool UnmarkDone(const Value& record, std::string_view name) {
  return Int(rec::Raw(plat::Member(plat::Member(record, "unmark"), name), rec::done)) == 1;
}

// Some object named in a hint (a name, or lists of names) has its input on.
bool HintHasInput(const plat::Scene& s, const Value& hint) {
  if (hint.is_string()) return s.InputOn(hint.get<std::string>());
  if (hint.is_array())
    for (const Value& h : hint)
      if (HintHasInput(s, h)) return true;
  return false;
}

// The item panel's own record of what it shows: the list of its last Show
// (never shortened), and whether it is shown now.
Value PanelItems(plat::Module* panel) {
  Value v;
  if (panel && panel->Call("ho_items", Value::array(), &v) && v.is_array()) return v;
  return Value::array();
}
bool PanelShown(plat::Module* panel) {
  Value v;
  return panel && panel->Call("already_hide", Value::array(), &v) && v.is_boolean() && !v.get<bool>();
}

// The scene module's flag `use_ho_items` (a named field).
bool UsesItems(plat::Platform& p, std::string_view scene) {
  Value v;
  return p.modules().CallIfDefined(SceneModule(scene), "use_ho_items", Value::array(), &v) && plat::Flag(v);
}

}  // namespace

// --- stages and the scene's end ---------------------------------------------------------------

bool interface_impl::AllPanelDoorsUsed(std::string_view ho_name) {
  Value answer;
  if (plat_.modules().Call("int_taskpanel_impl", "IsAllPanelDoorsItmUsed", Value::array({std::string(ho_name)}),
                           &answer))
    return plat::Flag(answer);
  // No door skin loaded: the record tells.
  const Value* record = progress::FindInUse(plat_, RecordName(ho_name));
  if (!record) return false;
  const Value& doors = plat::Member(*record, "panel_doors");
  if (!doors.is_array()) return false;
  for (const Value& d : doors)
    if (Int(d) != 3) return false;
  return true;
}

void interface_impl::LastFind(std::string_view ho_name, bool door_gate) {
  const std::string record_name = RecordName(ho_name);
  int current = 0, last = 0;
  bool staged = false, doors = false;
  {
    const Value& record = progress::RecordInUse(plat_, record_name);
    const Value& stage = plat::Member(record, "stage");
    if (stage.is_array() && stage.size() >= 2) {
      current = Int(stage[0]);
      last = Int(stage[1]);
      staged = current <= last;
    }
    doors = plat::Member(record, "panel_doors").is_array();
  }
  if (staged) {
    // Door items still to use hold the stage: their last use advances it.
    if (door_gate && doors && !AllPanelDoorsUsed(ho_name)) return;
    progress::RecordInUse(plat_, record_name)["stage"][0] = current + 1;
    if (current + 1 > last) plat_.modules().Call(SceneModule(ho_name), "HoComplete");
    return;
  }
  rec::Slot(progress::RecordInUse(plat_, record_name), rec::done) = 1;
  if (Hubs* hubs = HubsOf(plat_); hubs && hubs->game.relations) {
    auto it = hubs->game.relations->find(SceneModule(ho_name));
    if (it != hubs->game.relations->end())
      rec::Set(progress::CommonInUse(plat_), rec::currentroom, it->second.exitroom);
  }
  plat_.modules().Call(SceneModule(ho_name), "HoComplete");
}

void interface_impl::LockForStageChange() {
  if (Hubs* hubs = HubsOf(plat_)) hubs->cmn.Lock(1, LockParams{.interface = false, .room = true});
}

// --- task panel ------------------------------------------------------------------------------

// Names become panel ids in place; returns the sum of the counts.
int interface_impl::ToPanelIds(Value& ho_tasks, std::string_view scene) {
  int sum = 0;
  for (Value& task : ho_tasks) {
    task["name"] = interface::TaskPanelGetTaskId(scene, plat::Str(plat::Member(task, "name")));
    sum += Int(plat::Member(task, "count"));
  }
  return sum;
}

void interface_impl::TaskPanelShow(Value& ho_tasks, bool changepanel) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  taskpanel_countdown = 0;
  if (!changepanel) {
    m->WidgetSetInput(InterfaceWidget_Inventory, false);
    m->EnableZoom(true);
  }
  auto* header = m->WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader);
  if (!header) m->WidgetSetVisible(InterfaceWidget_Inventory, false, true);

  // Only what the panel's twelve slots show is counted.
  int_taskpanel::LimitTasks(plat_, ho_tasks);
  const std::string scene = SceneName(plat_);
  {
    Value& record = progress::RecordInUse(plat_, RecordName(scene));
    if (Int(rec::Raw(record, rec::start)) == 1) {
      const Value& found = plat::Member(record, "found");
      for (Value& task : ho_tasks) {
        const std::string name = plat::Str(plat::Member(task, "name"));
        if (Int(plat::Member(task, "marked")) == 1 && UnmarkDone(record, name)) task["marked"] = 0;
        int count = Int(plat::Member(task, "count"));
        if (found.is_array())
          for (const Value& f : found)
            if (plat::Str(plat::Member(f, "task")) == name) --count;
        task["count"] = count;
      }
    }
    rec::Slot(record, rec::start) = 1;
  }
  taskpanel_countdown = ToPanelIds(ho_tasks, scene);

  plat::Module* panel = m->Widget(InterfaceWidget_TaskPanel);
  if (!header) {
    if (panel) ShowTasks(panel, "Show", ho_tasks, Value::array({ho_tasks}));
    return;
  }
  header->Show();
  if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowForTaskHeader();
  if (panel) ShowTasks(panel, "ShowForTaskHeader", ho_tasks, Value::array({ho_tasks}));
}

void interface_impl::TaskPanelSetNewTask(Value& ho_tasks) {
  interface* m = interface::Of(plat_);
  plat::Module* panel = m ? m->Widget(InterfaceWidget_TaskPanel) : nullptr;
  int_taskpanel::LimitTasks(plat_, ho_tasks);
  // The panel's stage animation frees the cover; without a panel nothing would.
  if (panel) LockForStageChange();
  taskpanel_countdown = ToPanelIds(ho_tasks, SceneName(plat_));
  if (panel) ShowTasks(panel, "Show", ho_tasks, Value::array({ho_tasks, true, true}));
}

void interface_impl::TaskPanelTaskComplete(std::string_view ho_name, std::string_view task_name,
                                           std::string_view object_name) {
  if (--taskpanel_countdown == 0) LastFind(ho_name, true);
  interface* m = interface::Of(plat_);
  if (plat::Module* panel = m ? m->Widget(InterfaceWidget_TaskPanel) : nullptr)
    panel->Call("CompleteTask",
                Value::array({interface::TaskPanelGetTaskId(ho_name, task_name), std::string(object_name)}));
}

void interface_impl::TaskPanelHide() {
  if (interface* m = interface::Of(plat_)) m->TaskPanelHide();
}

void interface_impl::ChangeTaskPanelToItemPanel(const Value& ho_items) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  if (auto* header = m->WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader)) header->Hide();
  if (plat::Module* panel = m->Widget(InterfaceWidget_TaskPanel)) panel->Call("HideForTaskHeader");
  ItemPanelShow(ho_items);
}

// --- item panel ------------------------------------------------------------------------------

void interface_impl::ItemPanelItemAdd(Value& ho_items, std::string_view item_name, int item_marked,
                                      std::string_view ho_hint) {
  const std::string scene = SceneName(plat_);
  std::string name = "itm_" + scene + "_";
  name.append(item_name);
  int marked = item_marked;
  // Found and not yet used (a load in between): the panel holds it, and its
  // object in the scene is gone.
  bool taken = false;
  if (const Value* record = progress::FindInUse(plat_, RecordName(scene))) {
    const Value& found = plat::Member(*record, "found");
    if (found.is_array())
      for (const Value& f : found)
        if (plat::Str(plat::Member(f, "item")) == name) return;
    const Value& for_use = plat::Member(*record, "found_items_for_use");
    if (for_use.is_array())
      for (const Value& f : for_use) taken = taken || plat::Str(plat::Member(f, "item")) == name;
    if (marked == 1 && UnmarkDone(*record, item_name)) marked = 0;
  }
  if (!ho_items.is_array()) ho_items = Value::array();
  ho_items.push_back(Value{{"name", std::move(name)}, {"marked", marked}, {"hint", std::string(ho_hint)}});
  if (!taken) plat_.scene().SetInput(ho_hint, Size(ho_items) <= kItemWindow && marked == 0);
}

void interface_impl::ItemPanelShow(const Value& ho_items) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  m->ItemPanelShow(ho_items);
  if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowForTaskHeader();
}

void interface_impl::ItemPanelSetNewItem(const Value& ho_items) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  plat::Module* panel = m->Widget(InterfaceWidget_ItemPanel);
  if (panel) LockForStageChange();
  interface::ItemPanelRecord record;
  record.countdown = Size(ho_items);
  m->itempanel = record;
  if (panel) panel->Call("Show", Value::array({ho_items, true}));
}

void interface_impl::ItemPanelItemComplete(std::string_view ho_name, std::string_view item_object_name,
                                           std::string_view item_name) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  const int countdown = m->itempanel.countdown;
  if (countdown == 0) LastFind(ho_name, false);
  if (!m->IsWidgetLoaded(InterfaceWidget_ItemPanel)) return;
  plat_.modules().Call("int_itempanel_impl", "HoItemContourFindAnim",
                       Value::array({std::string(item_object_name), std::string(item_name), countdown,
                                     UsesItems(plat_, ho_name)}));
}

void interface_impl::ItemPanelItemEnableToUse(std::string_view item_name) {
  const std::string x(CmnHub::GetObjectName(item_name).value_or(item_name));
  plat::Scene& s = plat_.scene();
  s.Delete("spr_" + x + "_1");
  s.Set("spr_" + x + "_2", plat::Prop::Alpha, 1);
  s.SetInput(item_name, true);
}

void interface_impl::ItemPanelItemRemove(std::string_view item_name, int countdown, bool trytocomplete) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  plat::Module* panel = m->Widget(InterfaceWidget_ItemPanel);
  if (panel) panel->Call("DeleteObject", Value::array({std::string(item_name)}));
  // The entry that has just come into the window (counting from 1).
  if (countdown >= kItemWindow) {
    const Value items = PanelItems(panel);
    const int position = kItemWindow + Size(items) - countdown;
    if (position >= 1 && position <= Size(items)) {
      const Value& entry = items[static_cast<std::size_t>(position - 1)];
      const Value& hint = plat::Member(entry, "hint");
      if (Int(plat::Member(entry, "marked")) != 1 && hint.is_string())
        plat_.scene().SetInput(hint.get<std::string>(), true);
    }
  }
  // The player may have left while the item flew.
  if (trytocomplete && InHoScene(plat_)) m->ItemPanelTryToComplete();
}

void interface_impl::ItemPanelHoHintShow() {
  interface* m = interface::Of(plat_);
  plat::Module* panel = m ? m->Widget(InterfaceWidget_ItemPanel) : nullptr;
  if (!PanelShown(panel)) return;
  const plat::Scene& s = plat_.scene();
  bool any = false;
  for (const Value& entry : PanelItems(panel))
    if (HintHasInput(s, plat::Member(entry, "hint"))) {
      any = true;
      break;
    }
  if (any)
    m->ItemPanelHoHintShow();
  else
    plat_.modules().Call("common_impl", "HoHint_NoObjects");
}

void interface_impl::ItemPanelHide() {
  interface* m = interface::Of(plat_);
  if (!m) return;
  m->ItemPanelHide();
  if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->HideForTaskHeader();
}

void interface_impl::ChangeItemPanelToTaskPanel(Value& ho_tasks) {
  interface* m = interface::Of(plat_);
  if (!m) return;
  if (plat::Module* panel = m->Widget(InterfaceWidget_ItemPanel)) panel->Call("Hide");
  TaskPanelShow(ho_tasks, true);
}

}  // namespace game
