#pragma once
// The frame every staged hidden-object scene shares (one task a stage, some
// stages a picture dragged from the task panel onto its object): the
// operations its table and the core call, the stage read from its record,
// the front of Init, the replay's entry, the panel or the completion dialog
// at entry, the picture drop's start and the state lines of a scene won or
// about to be. What differs (the tasks' look, the finds, the reward, the
// last stage) stays in the scene.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class StagedScene : public RoomModule {
 public:
  // The drop of a stage's picture from the panel, and the click on a stage's object.
  virtual void ItemUse(std::string_view object, std::string_view task) = 0;
  virtual void ItemFound(std::string_view object, std::string_view task) = 0;
  // The core's stage change (2 to the last) and completion.
  virtual void stage(int n) = 0;
  void HoComplete() { ho_.Complete(); }
  // What a player sees of the scene, in words: the stage, its task and where
  // its object and picture are.
  virtual std::vector<std::string> ViewState() = 0;

  const std::string& cur_progress() const { return cur_progress_; }
  int task_count_show() const { return task_count_show_; }

 protected:
  struct Frame {
    HoScene::Names names;
    // The task of each stage, in stage order, and the picture tasks.
    std::span<const std::string_view> tasks;
    std::span<const std::string_view> tasks_img;
    // The progress table the story plays the scene in ("std", "ext").
    std::string_view story;
  };
  StagedScene(plat::Platform& p, Frame f);

  int Stages() const { return static_cast<int>(tasks_.size()); }
  // The task of a stage, clamped to the first and the last.
  std::string_view TaskOf(int stage) const;
  plat::Value& Rec() { return ho_.Rec(); }
  // The current stage of the record in use, 1 when unreadable.
  int Stage();
  bool Secret() const { return cur_progress_ == "secret"; }
  // The stage in the record of the table the scene was entered in (at Close).
  int EnteredStage();

  // The front of Init: the room, the counts and the table, the double hint
  // gone. False without the hubs.
  bool InitFrame();
  // The scene as at Init for a replay.
  virtual void CreateNewObjects() = 0;
  // PreOpen's entry: the table in use, then `env` and, in a replay, the
  // scene as at Init from its first stage.
  void EnterFrame(std::string_view env);
  // The task panel with `tasks` while the scene is not won, else the
  // completion dialog.
  void ShowPanelOrDialog(plat::Value& tasks);
  // The start of a picture drop on `object`: the sound, the drop tried only
  // when `allowed`, the dragged part back into its picture; a hit locks the
  // room and takes the picture off the panel. True on a hit.
  bool TakeDrop(const std::string& object, bool allowed);
  // The state line of a scene won, or with its last find on its way; true
  // when one was written.
  bool ViewEnded(std::string_view label, std::vector<std::string>& out);

  HoScene ho_;
  std::string cur_progress_;
  int task_count_show_;

 private:
  std::span<const std::string_view> tasks_;
  std::string story_;
};

}  // namespace game
