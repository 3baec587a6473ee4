/*
 * Joins each interface class to a path and to the name it is published under, in one flat list run
 * by a single call. Other code reaches these modules by published name, as the manager's task and
 * clues operations do, so a name changed here has to change at its users too. Two names appear
 * twice, each time for two skins of one widget, and there the path entry is what differs besides
 * the class.
 */
#include "game/interface/register_interface.h"

#include "game/interface/int_achiev.h"
#include "game/interface/int_blackbartext_impl.h"
#include "game/interface/int_bonus.h"
#include "game/interface/int_clues_panel.h"
#include "game/interface/int_global_task.h"
#include "game/interface/int_button_guide_impl.h"
#include "game/interface/int_button_hint_impl.h"
#include "game/interface/int_button_info_impl.h"
#include "game/interface/int_button_lock_impl.h"
#include "game/interface/int_button_map_impl.h"
#include "game/interface/int_button_menu_impl.h"
#include "game/interface/int_button_reset_impl.h"
#include "game/interface/int_button_skip_impl.h"
#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_hint.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_dialog_impl.h"
#include "game/interface/int_dialog_video_impl.h"
#include "game/interface/int_dialog_character_impl.h"
#include "game/interface/int_dialog_story_impl.h"
#include "game/interface/interface_impl.h"
#include "game/interface/int_inventory_impl.h"
#include "game/interface/int_itempanel_game.h"
#include "game/interface/int_itempanel_impl.h"
#include "game/interface/int_taskheader_inventory_impl.h"
#include "game/interface/int_taskheader_impl.h"
#include "game/interface/int_taskpanel_game.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/interface/int_taskpanel_plain_impl.h"
#include "game/interface/int_complex_inv_impl.h"
#include "game/interface/int_effects_impl.h"
#include "game/interface/int_popup_achievements.h"
#include "game/interface/int_popup_impl.h"
#include "game/interface/int_tutorial_impl.h"
#include "game/interface/int_frame_subroom_impl.h"
#include "game/interface/int_loading_impl.h"
#include "game/interface/int_map_impl.h"
#include "game/interface/int_pause_impl.h"
#include "game/interface/int_panel_notification_impl.h"
#include "game/interface/int_strategy_guide_impl.h"
#include "game/register_module.h"
#include "platform/modules.h"

namespace game {

// A skin is published as "int_<name>_impl" whatever its path: the bar's
// task-header skin stands in for the plain one.
void RegisterInterface(plat::Modules& modules) {
  // The manager goes under its own name; operations such as "ShowGlobalTask" and "AddNewClues" are
  // bound in this class.
  RegisterModule<interface_impl>(modules, interface_impl::kPath, "interface_impl");
  // This path and the next are spelled out here, while the other entries take kPath from their
  // class. Moving one of these two skins therefore means editing this list.
  RegisterModule<int_inventory_impl>(modules, "assets/interface/int_inventory_impl", "int_inventory_impl");
  // Shares its published name with the entry above, so a caller that knows only
  // "int_inventory_impl" cannot tell which class is behind it. An operation called by that name
  // has to exist in both classes.
  RegisterModule<int_taskheader_inventory_impl>(modules, "assets/interface/int_taskheader_inventory_impl",
                                                "int_inventory_impl");
  // Not to be confused with the entry above: this task header has a name of its own and does not
  // share the inventory's.
  RegisterModule<int_taskheader_impl>(modules, int_taskheader_impl::kPath, "int_taskheader_impl");
  // The published name drops the "_game" of the class. The widget is "int_taskpanel" and its skins
  // are "int_taskpanel_impl", two separate names that must not be mixed up.
  RegisterModule<int_taskpanel_game>(modules, int_taskpanel_game::kPath, "int_taskpanel");
  RegisterModule<int_taskpanel_impl>(modules, int_taskpanel_impl::kPath, "int_taskpanel_impl");
  // The second skin under "int_taskpanel_impl". Giving it a name after its class would hide it
  // from callers that ask for the shared one.
  RegisterModule<int_taskpanel_plain_impl>(modules, int_taskpanel_plain_impl::kPath, "int_taskpanel_impl");
  // Split like the task panel: the widget without a suffix here, its skin with "_impl" on the next
  // entry.
  RegisterModule<int_itempanel_game>(modules, int_itempanel_game::kPath, "int_itempanel");
  // From here to the end the published name is spelled like the class. It is still a plain string,
  // so the compiler does not notice when a renamed class and its name drift apart.
  RegisterModule<int_itempanel_impl>(modules, int_itempanel_impl::kPath, "int_itempanel_impl");
  RegisterModule<int_button_guide_impl>(modules, int_button_guide_impl::kPath, "int_button_guide_impl");
  RegisterModule<int_button_hint_impl>(modules, int_button_hint_impl::kPath, "int_button_hint_impl");
  RegisterModule<int_button_skip_impl>(modules, int_button_skip_impl::kPath, "int_button_skip_impl");
  RegisterModule<int_button_info_impl>(modules, int_button_info_impl::kPath, "int_button_info_impl");
  RegisterModule<int_button_lock_impl>(modules, int_button_lock_impl::kPath, "int_button_lock_impl");
  RegisterModule<int_button_map_impl>(modules, int_button_map_impl::kPath, "int_button_map_impl");
  RegisterModule<int_button_menu_impl>(modules, int_button_menu_impl::kPath, "int_button_menu_impl");
  RegisterModule<int_button_reset_impl>(modules, int_button_reset_impl::kPath, "int_button_reset_impl");
  RegisterModule<int_blackbartext_impl>(modules, int_blackbartext_impl::kPath, "int_blackbartext_impl");
  // This entry and the three after it are published without the "_impl" ending, so they are asked
  // for by the bare name.
  RegisterModule<int_dialog_hint>(modules, int_dialog_hint::kPath, "int_dialog_hint");
  RegisterModule<int_dialog_secretroom>(modules, int_dialog_secretroom::kPath, "int_dialog_secretroom");
  RegisterModule<int_achiev>(modules, int_achiev::kPath, "int_achiev");
  RegisterModule<int_popup_achievements>(modules, int_popup_achievements::kPath, "int_popup_achievements");
  // Each dialog skin has its own name, unlike the inventory and task panel skins, so the name
  // alone picks the class.
  RegisterModule<int_dialog_impl>(modules, int_dialog_impl::kPath, "int_dialog_impl");
  RegisterModule<int_dialog_ho_impl>(modules, int_dialog_ho_impl::kPath, "int_dialog_ho_impl");
  RegisterModule<int_dialog_video_impl>(modules, int_dialog_video_impl::kPath, "int_dialog_video_impl");
  RegisterModule<int_dialog_character_impl>(modules, int_dialog_character_impl::kPath, "int_dialog_character_impl");
  RegisterModule<int_dialog_story_impl>(modules, int_dialog_story_impl::kPath, "int_dialog_story_impl");
  RegisterModule<int_frame_subroom_impl>(modules, int_frame_subroom_impl::kPath, "int_frame_subroom_impl");
  RegisterModule<int_effects_impl>(modules, int_effects_impl::kPath, "int_effects_impl");
  RegisterModule<int_popup_impl>(modules, int_popup_impl::kPath, "int_popup_impl");
  RegisterModule<int_tutorial_impl>(modules, int_tutorial_impl::kPath, "int_tutorial_impl");
  RegisterModule<int_complex_inv_impl>(modules, int_complex_inv_impl::kPath, "int_complex_inv_impl");
  RegisterModule<int_loading_impl>(modules, int_loading_impl::kPath, "int_loading_impl");
  RegisterModule<int_map_impl>(modules, int_map_impl::kPath, "int_map_impl");
  RegisterModule<int_pause_impl>(modules, int_pause_impl::kPath, "int_pause_impl");
  RegisterModule<int_panel_notification_impl>(modules, int_panel_notification_impl::kPath,
                                              "int_panel_notification_impl");
  RegisterModule<int_strategy_guide_impl>(modules, int_strategy_guide_impl::kPath, "int_strategy_guide_impl");
  RegisterModule<int_bonus>(modules, int_bonus::kPath, "int_bonus");
  // GoalPanel asks for this class by exactly this name, and GlobalTaskAdd passes the same string
  // when it adds the widget. All three spellings have to change together.
  RegisterModule<int_global_task>(modules, int_global_task::kPath, "int_global_task");
  // CluesPanel looks this one up by class and name in the same way.
  RegisterModule<int_clues_panel>(modules, int_clues_panel::kPath, "int_clues_panel");
}

}  // namespace game
