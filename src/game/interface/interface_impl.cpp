#include "game/interface/interface_impl.h"

#include <string>

#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

std::optional<int> OptInt(const Value& v) {
  if (v.is_number() || v.is_boolean()) return plat::ToInt(v);
  return std::nullopt;
}
}  // namespace

interface_impl::interface_impl(plat::Platform& p) : Module(p) {
  auto none = [this](void (interface_impl::*f)()) {
    return [this, f](const Value&) {
      (this->*f)();
      return Value();
    };
  };
  Op("Init", none(&interface_impl::Init));
  Op("DialogHintAdd", [this](const Value& a) {
    DialogHintAdd(OptInt(plat::At(a, 0)));
    return Value();
  });
  Op("GlobalTaskAdd", [this](const Value& a) {
    GlobalTaskAdd(OptInt(plat::At(a, 0)));
    return Value();
  });
  Op("AchievAdd", none(&interface_impl::AchievAdd));
  Op("PopupAchievementAdd", none(&interface_impl::PopupAchievementAdd));
  Op("BonusAdd", none(&interface_impl::BonusAdd));
  Op("SecretroomAdd", none(&interface_impl::SecretroomAdd));
  Op("CluesPanelAdd", none(&interface_impl::CluesPanelAdd));
  Bind("DialogHintShow", [this](const std::string& room) { DialogHintShow(room); });
  Op("DialogHintHide", none(&interface_impl::DialogHintHide));
  // The panels. Operations that fill the caller's list in place answer
  // with the list, for callers that only know the names.
  auto S = [](const Value& v) { return plat::Str(v); };
  Op("TaskPanelShow", [this](const Value& a) {
    Value tasks = plat::At(a, 0);
    TaskPanelShow(tasks, plat::Flag(plat::At(a, 1)));
    return tasks;
  });
  Op("TaskPanelSetNewTask", [this](const Value& a) {
    Value tasks = plat::At(a, 0);
    TaskPanelSetNewTask(tasks);
    return tasks;
  });
  Op("TaskPanelTaskComplete", [this, S](const Value& a) {
    TaskPanelTaskComplete(S(plat::At(a, 0)), S(plat::At(a, 1)), S(plat::At(a, 2)));
    return Value();
  });
  Op("TaskPanelHide", none(&interface_impl::TaskPanelHide));
  Op("ChangeTaskPanelToItemPanel", [this](const Value& a) {
    ChangeTaskPanelToItemPanel(plat::At(a, 0));
    return Value();
  });
  Op("ItemPanelItemAdd", [this, S](const Value& a) {
    Value items = plat::At(a, 0);
    ItemPanelItemAdd(items, S(plat::At(a, 1)), plat::ToInt(plat::At(a, 2)), S(plat::At(a, 3)));
    return items;
  });
  Op("ItemPanelShow", [this](const Value& a) {
    ItemPanelShow(plat::At(a, 0));
    return Value();
  });
  Op("ItemPanelSetNewItem", [this](const Value& a) {
    ItemPanelSetNewItem(plat::At(a, 0));
    return Value();
  });
  Op("ItemPanelItemComplete", [this, S](const Value& a) {
    ItemPanelItemComplete(S(plat::At(a, 0)), S(plat::At(a, 1)), S(plat::At(a, 2)));
    return Value();
  });
  Op("ItemPanelItemEnableToUse", [this, S](const Value& a) {
    ItemPanelItemEnableToUse(S(plat::At(a, 0)));
    return Value();
  });
  Op("ItemPanelItemRemove", [this, S](const Value& a) {
    const Value& trytocomplete = plat::At(a, 2);
    ItemPanelItemRemove(S(plat::At(a, 0)), plat::ToInt(plat::At(a, 1)),
                        trytocomplete.is_null() || plat::Flag(trytocomplete));
    return Value();
  });
  Op("ItemPanelHoHintShow", none(&interface_impl::ItemPanelHoHintShow));
  Op("ItemPanelHide", none(&interface_impl::ItemPanelHide));
  Op("ChangeItemPanelToTaskPanel", [this](const Value& a) {
    Value tasks = plat::At(a, 0);
    ChangeItemPanelToTaskPanel(tasks);
    return tasks;
  });
  RegisterAchievOps();
  RegisterResultsOps();
  RegisterBonusOps();
  RegisterTasksOps();
}

// The cover comes with the scene data, inside "int_top", input off.
void interface_impl::Init() { taskpanel_countdown = 0; }

void interface_impl::Add(std::string_view widget_type, std::string_view module, std::optional<int> pos_z) {
  if (interface* m = interface::Of(plat_))
    m->CustomWidgetAdd(widget_type, std::string(interface::kSkinDir) + std::string(module), module, pos_z);
}

void interface_impl::DialogHintAdd(std::optional<int> pos_z) { Add(InterfaceWidget_DialogHint, "int_dialog_hint", pos_z); }
void interface_impl::PopupAchievementAdd() { Add(InterfaceWidget_PopupAchievement, "int_popup_achievements", 0); }
void interface_impl::SecretroomAdd() { Add(InterfaceWidget_Secretroom, "int_dialog_secretroom", 260); }
void interface_impl::CluesPanelAdd() { Add(InterfaceWidget_CluesPanel, "int_clues_panel", 1); }

void interface_impl::DialogHintShow(std::string_view room) {
  plat_.bus().Send(Command_DialogHint_Show, Value{{"room", room}});
}
void interface_impl::DialogHintHide() { plat_.bus().Send(Command_DialogHint_Hide, Value::object()); }

}  // namespace game
