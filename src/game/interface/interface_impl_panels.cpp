// The panels of hidden-object scenes: the game's control of the task panel
// and the item panel.
#include <string>

#include "game/interface/interface_impl.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {
interface* Manager(plat::Platform& p) { return p.modules().Get<interface>("interface"); }
}  // namespace

void interface_impl::TaskPanelShow(Value& ho_tasks, bool changepanel) {
  interface* m = Manager(plat_);
  if (!m) return;
  if (!changepanel) {
    m->WidgetSetInput(InterfaceWidget_Inventory, false);
    m->EnableZoom(true);
  }
  taskpanel_countdown = ho_tasks.is_array() ? static_cast<int>(ho_tasks.size()) : 0;
  if (auto* header = m->WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader)) {
    header->Show();
    if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowForTaskHeader();
    if (plat::Module* panel = m->Widget(InterfaceWidget_TaskPanel))
      panel->Call("ShowForTaskHeader", Value::array({ho_tasks}));
  } else if (plat::Module* panel = m->Widget(InterfaceWidget_TaskPanel)) {
    panel->Call("Show", Value::array({ho_tasks}));
  }
}

void interface_impl::TaskPanelHide() {
  if (interface* m = Manager(plat_)) m->TaskPanelHide();
}

void interface_impl::ChangeTaskPanelToItemPanel(const Value& ho_items) {
  interface* m = Manager(plat_);
  if (!m) return;
  if (auto* header = m->WidgetAs<int_taskheader>(InterfaceWidget_TaskHeader)) header->Hide();
  if (plat::Module* panel = m->Widget(InterfaceWidget_TaskPanel)) panel->Call("HideForTaskHeader");
  ItemPanelShow(ho_items);
}

void interface_impl::ItemPanelShow(const Value& ho_items) {
  interface* m = Manager(plat_);
  if (!m) return;
  m->ItemPanelShow(ho_items);
  if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->ShowForTaskHeader();
}

void interface_impl::ItemPanelHide() {
  interface* m = Manager(plat_);
  if (!m) return;
  m->ItemPanelHide();
  if (auto* bar = m->WidgetAs<int_inventory>(InterfaceWidget_Inventory)) bar->HideForTaskHeader();
}


void interface_impl::TaskPanelSetNewTask(Value&) {}
void interface_impl::TaskPanelTaskComplete(std::string_view, std::string_view, std::string_view) {}
void interface_impl::ItemPanelItemAdd(Value&, std::string_view, int, std::string_view) {}
void interface_impl::ItemPanelSetNewItem(const Value&) {}
void interface_impl::ItemPanelItemComplete(std::string_view, std::string_view, std::string_view) {}
void interface_impl::ItemPanelItemEnableToUse(std::string_view) {}
void interface_impl::ItemPanelItemRemove(std::string_view, int, bool) {}
void interface_impl::ItemPanelHoHintShow() {}
void interface_impl::ChangeItemPanelToTaskPanel(Value&) {}

}  // namespace game
