/*
 * Binds the game's interface operations to names and adds the game's own widgets. The constructor
 * makes every binding, directly for widgets and panels and through four Register methods for the
 * other groups. Lambdas stand in where a caller's value needs converting, a default must be filled
 * in, or an edited list has to be handed back. The adders defined here go through Add, which
 * passes them to the framework's widget manager. The dialog hint is then driven by bus messages,
 * not by calls into its widget.
 */
#include "game/interface/interface_impl.h"

#include <string>

#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

namespace {

// Null, strings and lists give nullopt and not 0, because 0 is a real z order: PopupAchievementAdd
// passes it.
std::optional<int> OptInt(const Value& v) {
  if (v.is_number() || v.is_boolean()) return plat::ToInt(v);
  return std::nullopt;
}
}  // namespace

interface_impl::interface_impl(plat::Platform& p) : Module(p) {
  using Self = interface_impl;
  Bind("Init", &Self::Init);
  // A widget added without a z order takes the running count.
  Bind("DialogHintAdd", [this](const Value& z) { DialogHintAdd(OptInt(z)); });
  Bind("GlobalTaskAdd", [this](const Value& z) { GlobalTaskAdd(OptInt(z)); });
  Bind("AchievAdd", &Self::AchievAdd);
  Bind("PopupAchievementAdd", &Self::PopupAchievementAdd);
  Bind("BonusAdd", &Self::BonusAdd);
  Bind("SecretroomAdd", &Self::SecretroomAdd);
  Bind("CluesPanelAdd", &Self::CluesPanelAdd);
  Bind("DialogHintShow", &Self::DialogHintShow);
  Bind("DialogHintHide", &Self::DialogHintHide);
  // The panels. Operations that fill the caller's list in place answer
  // with the list, for callers that only know the names.
  Bind("TaskPanelShow", [this](Value tasks, bool changepanel) {
    // The method edits this by-value parameter through a reference, so a caller by name gets the
    // reduced counts and panel ids from the returned list.
    TaskPanelShow(tasks, changepanel);
    return tasks;
  });
  Bind("TaskPanelSetNewTask", [this](Value tasks) {
    TaskPanelSetNewTask(tasks);
    return tasks;
  });
  Bind("TaskPanelTaskComplete", &Self::TaskPanelTaskComplete);
  Bind("TaskPanelHide", &Self::TaskPanelHide);
  Bind("ChangeTaskPanelToItemPanel", &Self::ChangeTaskPanelToItemPanel);
  Bind("ItemPanelItemAdd", [this](Value items, std::string_view item, int marked, std::string_view hint) {
    ItemPanelItemAdd(items, item, marked, hint);
    return items;
  });
  Bind("ItemPanelShow", &Self::ItemPanelShow);
  Bind("ItemPanelSetNewItem", &Self::ItemPanelSetNewItem);
  Bind("ItemPanelItemComplete", &Self::ItemPanelItemComplete);
  Bind("ItemPanelItemEnableToUse", &Self::ItemPanelItemEnableToUse);
  // The panel tries to complete the scene unless told not to.
  Bind("ItemPanelItemRemove", [this](std::string_view item, int countdown, const Value& trytocomplete) {
    ItemPanelItemRemove(item, countdown, trytocomplete.is_null() || plat::Flag(trytocomplete));
  });
  Bind("ItemPanelHoHintShow", &Self::ItemPanelHoHintShow);
  Bind("ItemPanelHide", &Self::ItemPanelHide);
  Bind("ChangeItemPanelToTaskPanel", [this](Value tasks) {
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

// One name serves twice: "int_clues_panel" is the module name and, behind kSkinDir, also its path.
// Without a manager nothing is added.
void interface_impl::Add(std::string_view widget_type, std::string_view module, std::optional<int> pos_z) {
  if (interface* m = interface::Of(plat_))
    m->CustomWidgetAdd(widget_type, std::string(interface::kSkinDir) + std::string(module), module, pos_z);
}

void interface_impl::DialogHintAdd(std::optional<int> pos_z) { Add(InterfaceWidget_DialogHint, "int_dialog_hint", pos_z); }
void interface_impl::PopupAchievementAdd() { Add(InterfaceWidget_PopupAchievement, "int_popup_achievements", 0); }
void interface_impl::SecretroomAdd() { Add(InterfaceWidget_Secretroom, "int_dialog_secretroom", 260); }
void interface_impl::CluesPanelAdd() { Add(InterfaceWidget_CluesPanel, "int_clues_panel", 1); }

void interface_impl::DialogHintShow(std::string_view room, std::optional<std::string_view> closeup) {
  Value payload{{"room", room}};
  // A missing close-up and an empty one give the same payload, with no "closeup" key at all.
  if (closeup && !closeup->empty()) payload["closeup"] = *closeup;
  plat_.bus().Send(Command_DialogHint_Show, payload);
}
void interface_impl::DialogHintHide() { plat_.bus().Send(Command_DialogHint_Hide, Value::object()); }

}  // namespace game
