#pragma once
// The game's interface manager `interface_impl`
// ("assets/interface/mod_interface_impl"): the game's half of the widget
// manager. The framework's Init loads it last. It brings the input cover
// "obj_int_top_lock" inside "int_top" (its scene data), adds the game's own
// widgets, and has the game's versions of the panel operations that its
// scenes call.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/modules.h"
#include "platform/platform.h"
#include "platform/value.h"

namespace game {

inline constexpr std::string_view InterfaceWidget_DialogHint = "InterfaceWidget_DialogHint";
inline constexpr std::string_view Command_DialogHint_Show = "Command_DialogHint_Show";
inline constexpr std::string_view Command_DialogHint_Hide = "Command_DialogHint_Hide";

// The objects "<prefix><n>" under `places`, each with its number n > 0, in
// the order the places and their trees give.
std::vector<std::pair<int, std::string>> NumberedObjects(const plat::Scene& s, const std::vector<std::string>& places,
                                                         std::string_view prefix);

class interface_impl : public plat::Module {
 public:
  static constexpr std::string_view kPath = "assets/interface/mod_interface_impl";
  // Raised by Lock: blocks every click below the top object.
  static constexpr std::string_view kLock = "obj_int_top_lock";

  explicit interface_impl(plat::Platform& p);
  // The running game interface (nullptr while none is loaded).
  static interface_impl* Of(plat::Platform& p) { return p.modules().Get<interface_impl>("interface_impl"); }

  void Init();

  // The game's own widgets, through the manager's CustomWidgetAdd.
  void DialogHintAdd(std::optional<int> pos_z = std::nullopt);
  void GlobalTaskAdd(std::optional<int> pos_z = std::nullopt);
  void AchievAdd();
  void PopupAchievementAdd();
  void BonusAdd();
  void SecretroomAdd();
  void CluesPanelAdd();
  // Shows the teleport hint dialog with the picture of `room`; `closeup`, the
  // place in it where the step waits, is named in its text.
  void DialogHintShow(std::string_view room, std::optional<std::string_view> closeup = std::nullopt);
  void DialogHintHide();

  // ==== the panels of hidden-object scenes (interface_impl_panels.cpp) ====
  // The panels as this game's scenes open them. changepanel: the panel is
  // only being exchanged, the bar keeps its input.
  void TaskPanelShow(plat::Value& ho_tasks, bool changepanel = false);
  void TaskPanelSetNewTask(plat::Value& ho_tasks);
  void TaskPanelTaskComplete(std::string_view ho_name, std::string_view task_name, std::string_view object_name);
  void TaskPanelHide();
  void ChangeTaskPanelToItemPanel(const plat::Value& ho_items);
  void ItemPanelItemAdd(plat::Value& ho_items, std::string_view item_name, int item_marked,
                        std::string_view ho_hint);
  void ItemPanelShow(const plat::Value& ho_items);
  void ItemPanelSetNewItem(const plat::Value& ho_items);
  void ItemPanelItemComplete(std::string_view ho_name, std::string_view item_object_name,
                             std::string_view item_name);
  void ItemPanelItemEnableToUse(std::string_view item_name);
  void ItemPanelItemRemove(std::string_view item_name, int countdown, bool trytocomplete = true);
  void ItemPanelHoHintShow();
  void ItemPanelHide();
  void ChangeItemPanelToTaskPanel(plat::Value& ho_tasks);
  int taskpanel_countdown = 0;

  // ==== achievement notices and the popup (interface_impl_achiev.cpp) ====
  // A collectable key ("qz_col_<n>") is always announced; an achievement
  // only at the step that brings its count to its threshold. Then, once per
  // profile and in the modes with tutorials, the chapter's first-time
  // tutorial of that kind beside the panel that shows it.
  void ShowAchiev(std::string_view achiev_name);
  // The panel whose display time has ended (the widget's close_id) slides out.
  void HideAchiev();
  // The bubble "tutor_<tutor_ind>" beside notice panel 1 to 3 (any other
  // panel: nothing); the pointer on its hot spot holds that panel.
  void ShowAchieveTutor(int panel, int tutor_ind);
  // The first queued collectable key moves to the head of the queue.
  void AchievStackSetCollFirst();
  // The achievements popup for an entry list after its delay; a second
  // request replaces the list and waits the whole delay again.
  void PopupAchievementShow(const plat::Value& table);
  void PopupAchievementHide();

  // ==== the replay results window (interface_impl_results.cpp) ====
  // Opens the replay results window (its StopTimer has filled it already).
  void ShowStarsWindow();

  // ==== bonus flowers (interface_impl_bonus.cpp) ====
  // Takes flower num (worth count): it flies into the counter, the counts
  // grow at once, the digits roll when it lands; then the first-time flower
  // tutorial and the flower achievements. The find is recorded for the map.
  void GetBonus(int num, int count);
  // The three digit strips show bonus_count at once.
  void SetBonus();
  void AnimBonusObj(std::string_view sender);
  void AnimBonusObjEnd(std::string_view bonus_obj);
  // The counter in, showing bonus_count (the achievements room's entry).
  void ShowBonus();
  void HideBonus();
  // Nothing changes when fewer than count are held.
  void SpendBonus(int count);
  // Deletes the taken flowers that stand in `places` (the running chapter's
  // rooms and close-ups): another chapter's flowers are none of its business.
  void RemoveFlowersTotal(const std::vector<std::string>& places);

  // ==== global task and clues (interface_impl_tasks.cpp) ====
  // Bindings (trg_after, func_after...): "module:op" or {call, args}; null for none.
  void SetCurrentGlobalTask(int task_num);
  // The goal panel for 5 s; nothing while it is out already.
  void ShowGlobalTask(const plat::Value& trg_after = plat::Value());
  void HideGlobalTask();
  void CluesPanelActivate(const plat::Value& func_after_anim = plat::Value());
  // Clues not yet in the profile's list join it and wait for ShowNewClues; a
  // line is laid out for every clue given.
  void AddNewClues(const plat::Value& clues);
  void ShowNewClues(const plat::Value& func_after = plat::Value());
  void SetCompleteClues(const plat::Value& clues);
  void CompleteClues(const plat::Value& clues, const plat::Value& func_after = plat::Value());
  // Opens the clues panel, or closes it when it stands still in view.
  void ShowCluesPanel(const plat::Value& trg_after = plat::Value());
  void HideCluesPanel();

 private:
  void RegisterAchievOps();
  void RegisterResultsOps();
  void RegisterBonusOps();
  void RegisterTasksOps();
  // ---- private state: achievement notices ----
  // ---- private state: results window ----
  // ---- private state: bonus flowers ----
  // ---- private state: global task and clues ----
  void Add(std::string_view widget_type, std::string_view module, std::optional<int> pos_z);
  // ---- private state: panels ----
  // At the last find of a list: the next stage (held by unused door items
  // when door_gate is set), or the scene done with its exit room.
  void LastFind(std::string_view ho_name, bool door_gate);
  bool AllPanelDoorsUsed(std::string_view ho_name);
  // The input cover until the panel's stage animation ends.
  void LockForStageChange();
  static int ToPanelIds(plat::Value& ho_tasks, std::string_view scene);
};

}  // namespace game
