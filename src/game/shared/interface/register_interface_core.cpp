/*
 * Makes the interface manager and the widget cores known to the module registry, one call after
 * another, with no state kept here. A call ties together a class, its load path and a published
 * name, and that name is what later lookups and scene calls work with. WidgetCore uses it as the
 * root object's name and derives the skin's module name from it. Only cores are entered here; a
 * skin is looked up separately, under the derived name ending in "_impl".
 */
#include "game/shared/interface/register_interface_core.h"

#include "game/register_module.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_button_lock.h"
#include "game/shared/interface/int_button_guide.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/interface/int_button_info.h"
#include "game/shared/interface/int_button_map.h"
#include "game/shared/interface/int_button_menu.h"
#include "game/shared/interface/int_button_reset.h"
#include "game/shared/interface/int_button_skip.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/int_pause.h"
#include "game/shared/interface/int_loading.h"
#include "game/shared/interface/int_map.h"
#include "game/shared/interface/int_panel_notification.h"
#include "game/shared/interface/int_strategy_guide.h"
#include "game/shared/interface/int_dialog.h"
#include "game/shared/interface/int_dialog_ho.h"
#include "game/shared/interface/int_dialog_video.h"
#include "game/shared/interface/int_dialog_character.h"
#include "game/shared/interface/int_dialog_story.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/int_effects.h"
#include "game/shared/interface/int_popup.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/int_frame_subroom.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_itempanel.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/int_taskpanel.h"
#include "game/shared/interface/interface.h"
#include "platform/modules.h"

namespace game {

// One line per widget core: load path, and the name it is published as (the
// name of its root object too).
void RegisterInterfaceCore(plat::Modules& modules) {
  // The manager is published without the "int_" prefix the widgets carry. WidgetCore's helpers
  // reach it through interface::Of and test the result, so with no manager LoadImplementation
  // loads no skin and AttachRoot falls back to the interface internal layer.
  RegisterModule<interface>(modules, interface::kPath, "interface");
  // Class, path and string must change together when a line is copied. A wrong class or path name
  // usually fails to compile, but a wrong string compiles and shows up only when a lookup or a
  // root object name fails to match.
  RegisterModule<int_inventory>(modules, int_inventory::kPath, "int_inventory");
  RegisterModule<int_complex_inv>(modules, int_complex_inv::kPath, "int_complex_inv");
  RegisterModule<int_taskheader>(modules, int_taskheader::kPath, "int_taskheader");
  RegisterModule<int_taskpanel>(modules, int_taskpanel::kPath, "int_taskpanel");
  RegisterModule<int_itempanel>(modules, int_itempanel::kPath, "int_itempanel");
  RegisterModule<int_button_lock>(modules, int_button_lock::kPath, "int_button_lock");
  RegisterModule<int_button_hint>(modules, int_button_hint::kPath, "int_button_hint");
  RegisterModule<int_button_skip>(modules, int_button_skip::kPath, "int_button_skip");
  RegisterModule<int_button_guide>(modules, int_button_guide::kPath, "int_button_guide");
  RegisterModule<int_button_info>(modules, int_button_info::kPath, "int_button_info");
  // The full name keeps this button apart from the int_map widget: by default "int_button_map"
  // leads to the skin "int_button_map_impl", and "int_map" to "int_map_impl".
  RegisterModule<int_button_map>(modules, int_button_map::kPath, "int_button_map");
  RegisterModule<int_button_menu>(modules, int_button_menu::kPath, "int_button_menu");
  RegisterModule<int_button_reset>(modules, int_button_reset::kPath, "int_button_reset");
  RegisterModule<int_window>(modules, int_window::kPath, "int_window");
  RegisterModule<int_pause>(modules, int_pause::kPath, "int_pause");
  RegisterModule<int_loading>(modules, int_loading::kPath, "int_loading");
  RegisterModule<int_map>(modules, int_map::kPath, "int_map");
  RegisterModule<int_panel_notification>(modules, int_panel_notification::kPath, "int_panel_notification");
  RegisterModule<int_strategy_guide>(modules, int_strategy_guide::kPath, "int_strategy_guide");
  RegisterModule<int_blackbartext>(modules, int_blackbartext::kPath, "int_blackbartext");
  RegisterModule<int_dialog>(modules, int_dialog::kPath, "int_dialog");
  // Only the leading "int_" is stripped for the skin's name, so "int_dialog_ho" becomes
  // "dialog_ho" and does not share the skin name of "int_dialog".
  RegisterModule<int_dialog_ho>(modules, int_dialog_ho::kPath, "int_dialog_ho");
  RegisterModule<int_dialog_video>(modules, int_dialog_video::kPath, "int_dialog_video");
  RegisterModule<int_dialog_character>(modules, int_dialog_character::kPath, "int_dialog_character");
  RegisterModule<int_dialog_story>(modules, int_dialog_story::kPath, "int_dialog_story");
  RegisterModule<int_frame_subroom>(modules, int_frame_subroom::kPath, "int_frame_subroom");
  RegisterModule<int_effects>(modules, int_effects::kPath, "int_effects");
  RegisterModule<int_popup>(modules, int_popup::kPath, "int_popup");
  RegisterModule<int_tutorial>(modules, int_tutorial::kPath, "int_tutorial");
}

}  // namespace game
