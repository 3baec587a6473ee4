#pragma once
// The widget manager `interface` ("assets/shared/interface/mod_interface").
// The shell loads it and calls Init at every start; the chapters then add
// their widgets. It keeps the widget identifier table, loads and places the
// widgets' skins, lays out stretchable frames, switches visibility and input
// of the whole interface or one widget, keeps the shown-interface list, and
// is the facade through which rooms, the gameplay core and the shell drive
// the widgets.
//
// Facade operations test that their widget is loaded and otherwise do
// nothing or give a neutral default. Every public operation is also a named
// operation of the module (same name, arguments in the same order), so scene
// data and modules that only know the name can call it.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/above.h"
#include "game/shared/hubs.h"
#include "game/shared/widget_ids.h"
#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class interface : public plat::Module, public ShellUi {
 public:
  static constexpr std::string_view kPath = ShellUi::kPath;
  static constexpr std::string_view kImplPath = "assets/interface/mod_interface_impl";
  static constexpr std::string_view kCoreDir = "assets/shared/interface/";
  static constexpr std::string_view kSkinDir = "assets/interface/";
  static constexpr int kTopZ = 665;
  static constexpr int kWindowZ = 664;
  static constexpr double kFadeTime = 0.6;

  explicit interface(plat::Platform& p);
  // The running widget manager (nullptr while none is loaded).
  static interface* Of(plat::Platform& p) { return p.modules().Get<interface>(ShellUi::kName); }

  // --- manager -----------------------------------------------------------------------
  void Init() override;

  // The core module's name for an identifier ("" when the table has none).
  std::string WidgetName(std::string_view widget_type) const;
  // The widget's core when it is loaded.
  plat::Module* Widget(std::string_view widget_type) const;
  template <class T>
  T* WidgetAs(std::string_view widget_type) const {
    return dynamic_cast<T*>(Widget(widget_type));
  }
  bool IsWidgetLoaded(std::string_view widget_type) const override { return Widget(widget_type) != nullptr; }

  // Loads the widget's core (from widget_path, else kCoreDir + its name) and
  // calls its Init with the z order: given, 664 for the window stack, else
  // the running count. Returns the core (nullptr: no module).
  plat::Module* WidgetAdd(std::string_view widget_type, std::optional<int> widget_pos_z = std::nullopt,
                          std::string_view widget_path = {});
  plat::Module* CustomWidgetAdd(std::string_view widget_type, std::string_view widget_path,
                                std::string_view widget_object, std::optional<int> widget_pos_z = std::nullopt);
  void WidgetRemove(std::string_view widget_type);
  void WidgetSetInput(std::string_view widget_type, bool widget_input);
  void WidgetSetVisible(std::string_view widget_type, bool widget_visible, bool need_fade = false);
  void InterfaceSetVisible(bool interface_visible, bool interface_fade = false);
  void InterfaceSetInput(bool interface_input);
  // Loads "assets/interface/<module>" (default "int_<impl_name>_impl"),
  // starts the skin published as int_<impl_name>_impl, hangs its root under
  // "int_<impl_name>" and places it for the wide screen.
  void LoadImplementation(std::string_view impl_name, std::string_view impl_module_name = {});
  void WideScreenUpdate(std::string_view impl_name);
  // Half of (application width - 1024).
  double WideScreenOffset() const;

  struct GridParams {
    double grid_w = 0, grid_h = 0, corner_w = 0, corner_h = 0, mid_w = 0, mid_h = 0;
  };
  void FrameGridSet(std::string_view grid_name, const GridParams& grid_params);
  // Frame size for a content size, from the constants of skin `widget`.
  Size2 GetParamsForGrid(std::string_view widget, double width, double height) const;
  double GetGlobalVector(std::string_view obj_fst, std::string_view obj_lst) const;
  static std::optional<std::string_view> GetObjectName(std::string_view object);
  std::string GetGameModeDesc() const;
  // The configuration's key of the charge times in game mode `mode`.
  static std::string ModeDesc(int mode);

  void AddIntToList(std::optional<std::string_view> name);
  void RemoveIntFromList();
  std::optional<std::string> GetIntShown() const;
  std::optional<std::string> HideInt();
  const std::vector<std::string>& IntShownList() const { return int_shown_; }
  int WidgetCount() const { return widget_count_; }

  // Layers: the interface internal layer (origin of every widget core) and
  // the interface layer.
  std::string originhub;
  std::string interfacehub;

  // --- facade: inventory bar and lock button ---------------------------------------------
  void InventoryShowObject(std::string_view object);
  void InventoryOpen();
  void InventoryClose();
  void InventoryAutoHideSet(bool autohide, bool force = false) override;
  bool InventoryAutoHideGet() const override;
  void InventoryAutoHideSave() override;
  void InventoryAutoHideLoad();
  // A level load has put the bar back: what it took off the screen goes.
  void InventoryEndLoad();
  // object_name "": no flight. func_end runs when the item has arrived.
  void InventoryItemAdd(std::string_view item_name, std::string_view object_name = {},
                        std::function<void()> func_end = nullptr);
  void InventoryItemRemove(std::string_view item_name);
  void ObjDoNotDrop() {}

  // --- facade: task panel and task header --------------------------------------------------
  // Appends {name, count, marked, hint} to ho_tasks (made an array).
  static void TaskPanelTaskAdd(plat::Value& ho_tasks, std::string_view task_name, int task_count, int task_marked,
                               plat::Value ho_hint);
  static std::string TaskPanelGetTaskId(std::string_view ho_name, std::string_view task_name);
  // Brings the list up to date from the scene's record and gives the tasks
  // their ids (in place), then opens the panel.
  void TaskPanelShow(plat::Value& ho_tasks);
  void TaskPanelHide();
  void TaskPanelTaskComplete(std::string_view ho_name, std::string_view task_name, std::string_view object_name);
  void TaskPanelHoHintShow();
  void TaskPanelTaskUnmark(std::string_view ho_name, std::string_view task_name);
  void TaskPanelTaskMark(std::string_view ho_name, std::string_view task_name);
  int TaskCountdown() const { return task_countdown_; }

  // --- facade: item panel -------------------------------------------------------------------
  struct ItemPanelRecord {
    int countdown = 0;  // items the scene still hides
  };
  ItemPanelRecord itempanel;
  // Appends {name "itm_<scene>_<item>", hint "obj_<scene>_<item>"} unless the
  // scene's record lists that very item as found.
  void ItemPanelItemAdd(plat::Value& ho_items, std::string_view item_name);
  void ItemPanelShow(const plat::Value& ho_items);
  void ItemPanelHide();
  void ItemPanelItemRemove(std::string_view item_name);
  void ItemPanelHoHintShow();
  void ItemPanelTryToComplete();
  // The scene's end after its last find: done, the room to return to, HoComplete.
  void CompleteScene();

  // --- facade: buttons ------------------------------------------------------------------------
  void ButtonHintShow();
  void ButtonHintHide();
  void ButtonHintReload(double reload_time);
  double ButtonHintGetTime() const override;
  void ButtonSkipShow();
  void ButtonSkipHide();
  void ButtonSkipReload(double reload_time, double reload_multiplier = 1) override;
  double ButtonSkipGetTime() const override;
  void ButtonInfoShow();
  void ButtonInfoHide();
  void ButtonResetShow();
  void ButtonResetHide();

  // --- facade: captions and dialogs -------------------------------------------------------------
  // Callbacks (skip_func, trigger_click, func...) are bindings as scene data
  // writes them: "module:op" or {call, args, sender}; null for none.
  void BBTShow(std::string_view bbt_text, plat::Value bbt_extended = plat::Value::object());
  void DialogShow(std::string_view dlg_text, double dlg_pos_x = 512, double dlg_pos_y = 384,
                  plat::Value params_extended = plat::Value());
  void DialogHide(plat::Value extended = plat::Value());
  // The plain dialog on screen holds the level still until it closes.
  void DialogHoldLevel();
  void DialogHoShow();
  void DialogVideoShow(std::string_view object_name, bool block_input = false, plat::Value skip_func = plat::Value(),
                       double skip_time = 0);
  void DialogVideoHide();
  void DialogVideoSubtitleShow(std::string_view subtitle_text_id);
  void DialogVideoSubtitleHide();
  void DialogCharacterShow(std::string_view object_name, std::string_view char_text_id, plat::Value trigger_click,
                           plat::Value trigger_skip, plat::Value pos_x = plat::Value(), plat::Value pos_y = plat::Value());
  void DialogCharacterHide();
  void DialogStoryShow(std::string_view object_name, std::string_view story_text_id, plat::Value click_func,
                       plat::Value skip_func, double skip_delay_time = 0, bool show_character = false);
  void DialogStoryHide();

  // --- facade: close-up frame ---------------------------------------------------------------------
  void ConstructFrameSubroom(double frame_w, double frame_h, plat::Value extended = plat::Value());
  void ShowFrameSubroom(plat::Value alpha_anm_table, plat::Value pos_xy_anm_table, plat::Value scale_xy_anm_table);
  void HideFrameSubroom(plat::Value alpha_anm_table, plat::Value pos_xy_anm_table, plat::Value scale_xy_anm_table);
  void BlockSubroomClose(bool bvalue);

  // --- facade: windows, popup, tutorial, notification -----------------------------------------------
  void WindowShow(std::string_view module_path, std::string_view module_name, std::string_view objname,
                  plat::Value func = plat::Value(), std::optional<plat::Point> pos_beg = std::nullopt,
                  std::optional<plat::Point> pos_end = std::nullopt) override;
  void WindowHide(std::string_view name) override;
  std::optional<std::vector<std::string>> WindowStack() const override;
  std::string DialogVideoShown() const override;
  void PopupShow(std::string_view popup_text, const std::vector<plat::Value>& params = {});
  void PopupHide();
  void TutorialShow(std::string_view dlg_text, bool block_input = false, double dlg_pos_x = 512,
                    double dlg_pos_y = 384, plat::Value arrows = plat::Value(), bool force = false);
  void TutorialHide(bool force = false);
  plat::Module* PanelNotificationAdd(std::optional<int> pos_z = std::nullopt);
  void PanelNotificationShow(std::string_view notification_type, plat::Value notification_data = plat::Value());
  void PanelNotificationHide();
  // Text id -> arrows for the next TutorialShow of that text that brings none.
  StringMap<plat::Value> tutorial_arrows_show;

  // --- facade: other widgets -----------------------------------------------------------------------
  void StrategyGuideShow(std::optional<int> strguide_page = std::nullopt) override;
  void MapShow();
  plat::Module* ButtonLockAdd(std::optional<int> pos_z = std::nullopt);
  plat::Module* ComplexInvAdd(std::optional<int> pos_z = std::nullopt);
  std::string GetCurrentComplexInv() const;
  void ComplexInvShow(std::string_view objname);
  void ComplexInvHide();

  // --- facade: hover glow, zoom, cheat console ----------------------------------------------------------
  static constexpr double MOUSE_OVER_ANIM_TIME = 0.3;
  // The glow is `focus`, else "spr_<short name of sender>_focus".
  void ButtonMouseEnterAnim(std::string_view sender, std::string_view focus = {});
  void ButtonMouseLeaveAnim(std::string_view sender, std::string_view focus = {});
  void EnableZoom(bool param);
  void EnableHoZoom(std::string_view obj_name, bool param, bool only_object);
  void CheaterStep(std::string_view room_name = {});
  void CheaterUpdateRoom(std::string_view room_name);
  void CheaterUpdateSubroom(std::string_view subroom_name) override;

 private:
  void RegisterOps();        // the manager's
  void RegisterFacadeOps();  // the facade's
  // Calls op of the widget's core when it is loaded.
  bool CallWidget(std::string_view widget_type, std::string_view op, const plat::Value& args = plat::Value::array(),
                  plat::Value* result = nullptr) const;
  void FadeAlpha(std::string_view object, bool visible, bool fade);
  // The current scene's short name ("" when no scene is on screen).
  std::string SceneShortName() const;

  StringMap<std::string> widgets_;  // identifier -> core module name
  int widget_count_ = 0;
  std::vector<std::string> int_shown_;
  int task_countdown_ = 0;
};

}  // namespace game
