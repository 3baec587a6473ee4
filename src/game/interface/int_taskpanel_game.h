#pragma once
// The game's task panel ("assets/interface/int_taskpanel", published as
// `int_taskpanel` in place of the framework's core): the same core with the
// game's differences. Picture tasks, the layout of the lines, the change of
// the list between a scene's stages, the developer space key ending the
// scene through the gameplay core, and the four panel doors that some scenes
// lay over the list.
//
// Panel doors: door d covers the column of slots d, d + 4 and d + 8. Its
// state lives in the scene record's `panel_doors` (four numbers): 0 closed
// (silhouette on the outer leaf, the door's task objects take no input),
// 1 outer leaf open (tasks findable), 2 inner leaf open (its three tasks
// found, the door item can be dragged), 3 item used. A scene without that
// field has no doors, and every door operation does nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/int_taskpanel.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class int_taskpanel_impl;

class int_taskpanel_game : public int_taskpanel {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_taskpanel";
  static constexpr int kDoors = 4;

  explicit int_taskpanel_game(plat::Platform& p);

  // --- panel doors --------------------------------------------------------------------
  // Run by every find before its animation: moves the first door in state 1
  // whose three tasks are now done to state 2 (saved at once); its number,
  // or 0.
  int CompletePanelDoorTask();
  // Advances door num (1 to 4) by one state. From 0 the door's tasks become
  // findable and its outer leaf slides away, trg running at the end of that
  // slide; from 2 the item is used, and the fourth used item fades the item
  // slots out and advances the scene's stage.
  void OpenPanelDoor(int num, plat::Action trg = nullptr);
  // Every door of the scene (short name; "" for the current room) is in state 3.
  bool IsAllPanelDoorsItmUsed(std::string_view room_name = {}) const;

  // The door states of a scene's record (nullopt: the scene has no doors).
  static std::optional<std::array<int, kDoors>> PanelDoors(plat::Platform& p, std::string_view room_name);
  // Door of slot i: ((i - 1) mod 4) + 1.
  static int DoorOfSlot(int slot) { return (slot - 1) % kDoors + 1; }
  // The short name of the current room ("" when none).
  static std::string CurrentScene(plat::Platform& p);

  // --- for the skin's stage change ------------------------------------------------------
  // Rebuilds task_id and task_params from ho_tasks and draws every slot
  // (pictures, texts, free slots cleared, lines laid out). Doors untouched.
  void LayOutTasks(const plat::Value& ho_tasks);

 protected:
  void DrawTasks(const plat::Value& ho_tasks) override;
  bool ChangeTasks(const plat::Value& ho_tasks) override;
  int CompletePanelDoorTaskHook() override { return CompletePanelDoorTask(); }
  void FinishCompleteSlot(std::string_view task_name, std::string_view game_name, int slot) override;
  void AfterCompleteCheck(int door) override;
  void HotKeySkip() override;

 private:
  int_taskpanel_impl* GameSkin() const;
  // Pictures or texts for every slot of task_params, free slots cleared,
  // lines laid out.
  void DrawSlots();
  // Applies the door states to the tasks of a shown list.
  void SetPanelDoorTasks(const plat::Value& ho_tasks);
  void SaveDoors(std::string_view room_name, const std::array<int, kDoors>& doors);
  void SetHintInput(const plat::Value& task, bool on);
};

}  // namespace game
