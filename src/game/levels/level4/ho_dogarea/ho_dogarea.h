#pragma once
// The dog's corner of Sophia's house. Twelve objects lie behind the task
// panel's four doors, three a door; any of the four bones dragged onto a
// shut door's bone shape opens it. A door whose three objects are found
// shows a piece of a dog figure, which goes into the box; the fourth piece
// opens the box and the alarm clock in it is the second stage's one task.
// Closing the completion dialog gives the broken alarm clock. Also replayed
// from the extras room under "secret".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class ho_dogarea : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/ho_dogarea/mod_dogarea";
  static constexpr std::string_view kRoom = "ho_dogarea";
  static constexpr std::string_view kShort = "dogarea";
  static constexpr std::string_view kWin = "win_dogarea";
  static constexpr std::string_view kGate = "gho_insophiashouse_dogarea";
  static constexpr std::string_view kExit = "grm_dogarea_insophiashouse";
  static constexpr std::string_view kExitRoom = "rm_insophiashouse";
  static constexpr std::string_view kReward = "inv_brokenalarmclock";
  static constexpr std::string_view kRewardFrom = "spr_dogarea_win";
  static constexpr std::string_view kDropArea = "obj_dogarea_use_dogpart";
  static constexpr std::string_view kBoxClosed = "spr_dogarea_box_closed";
  static constexpr std::string_view kBoxOpen = "obj_dogarea_box_open";
  static constexpr std::string_view kAlarm = "spr_dogarea_alarm";
  static constexpr std::string_view kDuck = "anm_dogarea_duck";
  static constexpr std::string_view kDuckTouch = "obj_dogareat_duck_touch";
  static constexpr int kDoors = 4;
  static constexpr int kStages = 2;

  // A task: its name, its stage and whether its object has a shadow
  // ("spr_dogarea_<name>_shadow"). Task i of stage 1 is behind door
  // ((i - 1) mod 4) + 1.
  struct Task {
    std::string_view name;
    int stage;
    bool shadow;
  };
  static constexpr std::array<Task, 13> kTasks = {{
      {"ball", 1, true},
      {"clothes", 1, true},
      {"bow", 1, true},
      {"bowl", 1, true},
      {"frisbee", 1, true},
      {"glove", 1, false},
      {"comb", 1, true},
      {"lead", 1, true},
      {"whistle", 1, true},
      {"sock", 1, false},
      {"collar", 1, true},
      {"book", 1, true},
      {"alarm", 2, true},
  }};

  static std::string Object(std::string_view task);  // "spr_dogarea_<task>"
  static std::string Bone(int n);                    // "spr_dogarea_bone_<n>"
  static std::string Silhouette(int door);           // "spr_dogarea_panel_doors_sil_<door>"
  static std::string DogPart(int door);              // "spr_dogarea_panel_doors_itm_<door>"
  static std::string BoxPart(int door);              // "spr_dogarea_box_part_<door>"
  static std::string BoneStep(int door);             // "use_hobone<door>"
  static std::string PartStep(int door);             // "use_hodogpart<door>"
  // The door steps in the hint's order: the bones, then the dog parts.
  static std::vector<std::string> DoorSteps();

  // The saved fields a replay or a new scene starts with.
  static plat::Value FreshStage() { return plat::Value::array({1, kStages}); }
  static plat::Value FreshDoors() { return plat::Value::array({0, 0, 0, 0}); }
  // {stage, 2} with stage 1 to 3; four door states 0 to 3; four bone numbers
  // 0 to 4, the bones put on doors all different.
  static bool StageFits(const plat::Value& stage);
  static bool DoorsFit(const plat::Value& doors);
  static bool BonesFit(const plat::Value& bones);

  explicit ho_dogarea(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  StorySteps& Steps() { return steps_; }

  void HoComplete();
  void ItemFound(std::string_view object, std::string_view task);
  void touch_duck();
  void start_drag(std::string_view name);
  void use_hobone(int num);
  void UseDogPart(int door);
  void GenHint();
  void stage_2();

  // What a player sees of the scene, in words: the stage, the doors, what
  // was found and what can be found, the bones and the box.
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec() const { return ho_.Rec(); }
  // The bone put on each door (0: none yet), as the record holds it.
  int BoneOn(int door) const;
  int Stage() const;
  void MakeFresh() const;
  plat::Value StagesTask() const;
  void TakeSnapshots();
  void CreateNewObjects(bool all);
  void ReplaySetUp();
  // A drop that does not count: the object back where it was taken up.
  void Miss(std::string_view object);
  bool DoneIn(std::string_view step) const;

  HoScene ho_;
  StorySteps steps_;
  // The progress type of the last entry.
  std::string entered_as_ = "ext";
  // A damaged record was reset at Load: the next entry lays the scene out anew.
  bool restart_ = false;
  std::string taken_;
  plat::Point taken_from_{};
  HoSnapshots start_tasks_;
  HoSnapshots start_shadows_;
  HoSnapshots start_extra_;
  std::array<HoSnapshots, 8> start_steps_;
};

}  // namespace game
