#include "game/shared/interface/int_taskheader.h"

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_taskheader::int_taskheader(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", &int_taskheader::Show);
  Bind("Hide", &int_taskheader::Hide);
  Bind("MouseDown", &int_taskheader::MouseDown);
}

void int_taskheader::Init(int pos_z) {
  LoadImplementation("taskheader");
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
  m_state = "hide";
  is_task = true;
}

void int_taskheader::SkinCall(std::string_view op) {
  if (WidgetImpl* impl = Impl()) impl->Call(op);
}

void int_taskheader::SetBarInput(bool on) {
  // In the menu chapter there is no bar; the manager then does nothing.
  if (auto* m = interface::Of(plat_)) m->WidgetSetInput(InterfaceWidget_Inventory, on);
}

// The pair of z messages goes out only when the tab changes, so the task
// panel and the bar swap between their two z orders and never drift.
void int_taskheader::SelectInventoryTab() {
  if (!is_task) return;
  is_task = false;
  plat_.bus().Send(Command_TaskPanel_DecreaseZ, plat::Value::object());
  plat_.bus().Send(Command_Inventory_IncreaseZ, plat::Value::object());
}

void int_taskheader::SelectTaskTab() {
  if (is_task) return;
  is_task = true;
  plat_.bus().Send(Command_TaskPanel_IncreaseZ, plat::Value::object());
  plat_.bus().Send(Command_Inventory_DecreaseZ, plat::Value::object());
}

void int_taskheader::Show() {
  if (m_state == "show") return;
  SelectTaskTab();
  m_state = "show";
  SetBarInput(false);
  plat::Scene& s = plat_.scene();
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  event_anim_end["show"] = plat::Value("show");
  if (WidgetImpl* impl = Impl())
    impl->ShowAnim("show");
  else
    EventAnimEnd("show");
}

void int_taskheader::Hide() {
  if (m_state == "hiding") return;
  SelectTaskTab();
  m_state = "hiding";
  SetBarInput(false);
  plat::Scene& s = plat_.scene();
  s.SetInput(Root(), false);
  // A header that was never shown hangs inactive, and its drop would never
  // end: the bar would be left without input.
  s.SetActive(Root(), true);
  event_anim_end["hide"] = plat::Value("hide");
  if (WidgetImpl* impl = Impl())
    impl->HideAnim("hide");
  else
    EventAnimEnd("hide");
}

void int_taskheader::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    // A hide that came during the rise has taken input away for good.
    if (m_state == "show") s.SetInput(Root(), true);
  } else if (event_id == "hide") {
    // A show during the hide wins: its late end changes nothing.
    if (m_state != "hiding") return;
    m_state = "hide";
    SelectTaskTab();
    SetBarInput(true);
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
  }
}

void int_taskheader::MouseDown(std::string_view objname) {
  if (m_state != "show") return;
  if (objname == "inventory") {
    SelectInventoryTab();
    SetBarInput(true);
    SkinCall("InventoryActivateAnim");
  } else if (objname == "taskpanel") {
    SelectTaskTab();
    SetBarInput(false);
    SkinCall("TaskPanelActivateAnim");
  }
}

}  // namespace game
