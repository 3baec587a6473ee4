#pragma once
// The carriage scene, where chapter 2 starts: the heroine shut in a moving
// carriage. Twelve objects to find behind the task panel's four doors; a
// door opens when its key object is dragged onto its silhouette, and its
// second leaf shows a tool once its three objects are found. The gear and
// the weight work the mechanism, the rune needs both, the pickaxe needs the
// rune and wins: the escape video, then the forest thicket. The first entry
// plays the intro and hands out the chapter's start items. Also replayed
// from the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

class ho_incarriage : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/ho_incarriage/mod_incarriage";
  static constexpr std::string_view kRoom = "ho_incarriage";
  static constexpr std::string_view kWin = "win_incarriage";
  static constexpr std::string_view kStart = "beg_level2";
  static constexpr std::string_view kExitRoom = "rm_forestthicket";
  static constexpr std::string_view kGate = "gho_forestthicket_incarriage";
  static constexpr std::string_view kExit = "grm_incarriage_forestthicket";
  static constexpr std::string_view kExitLight = "grm_incarriage_forestthicket_focus";
  static constexpr std::string_view kBack = "obj_incarriage_back";
  static constexpr std::string_view kTimer = "tmr_incarriage_timer";
  static constexpr int kDoors = 4;

  // A task of the panel: its name and the object a click finds.
  struct Task {
    std::string_view name;
    std::string_view object;
  };
  static constexpr std::array<Task, 12> kTasks = {{
      {"twelve", "spr_incarriage_twelve"},
      {"mortar", "spr_incarriage_mortar"},
      {"snowman", "spr_incarriage_snowman"},
      {"saw", "spr_incarriage_saw"},
      {"monocle", "spr_incarriage_monocle"},
      {"cubes", "spr_incarriage_cubes"},
      {"crown", "spr_incarriage_crown"},
      {"scissors", "spr_incarriage_scissors"},
      {"screwdriver", "spr_incarriage_screwdriver"},
      {"jug", "spr_incarriage_jug"},
      {"skates", "spr_incarriage_skates"},
      {"pliers", "spr_incarriage_pliers"},
  }};
  // The key object of each door, dragged onto its silhouette.
  struct Key {
    std::string_view name;
    std::string_view step;
    std::string_view object;
    bool shadow;
  };
  static constexpr std::array<Key, kDoors> kKeys = {{
      {"clock", "use_lvl2hoclock", "spr_incarriage_clock", true},
      {"scales", "use_lvl2hoscales", "spr_incarriage_scales", true},
      {"snowflake", "use_lvl2hosnowflake", "spr_incarriage_snowflake", false},
      {"hammer", "use_lvl2hohammer", "spr_incarriage_hammer", false},
  }};
  // The tool behind each door's second leaf.
  struct Tool {
    std::string_view name;
    std::string_view step;
  };
  static constexpr std::array<Tool, kDoors> kTools = {{
      {"gear", "use_lvl2hogear"},
      {"weight", "use_lvl2howeight"},
      {"rune", "use_lvl2horune"},
      {"pickaxe", "use_lvl2hopickaxe"},
  }};

  static std::string Silhouette(int door);  // "spr_incarriage_panel_doors_sil_<door>"
  static std::string DoorTool(int door);    // "spr_incarriage_panel_doors_itm_<door>"
  static std::string ToolPlace(int door);   // "obj_incarriage_use_<step>"

  explicit ho_incarriage(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  StorySteps& Steps() { return steps_; }

  void ItemFound(std::string_view object, std::string_view task);
  void HoComplete();
  void win();
  // A key object or a tool taken up, and the eight drops.
  void start_drag(std::string_view name);
  void UseKey(int door);
  void UseTool(int door);

  // What a player sees of the scene, in words: the doors, what can be found
  // and where, the key objects and tools with their places, the mechanism.
  std::vector<std::string> ViewState();

 private:
  void InitMarked();
  void TakeSnapshots();
  void CreateNewObjects(bool all);
  void SetTasks();
  void AnimCarriage();
  void IntroEnd();
  void ReplaySetUp();
  // A drop that does not count: the object back where it was taken up.
  void Miss(std::string_view object);
  // The record's door list, when it has the four states of this scene.
  static bool DoorsFit(const plat::Value& doors);
  // The record's stage, when it is this scene's one stage.
  static bool StageFits(const plat::Value& stage);

  HoScene ho_;
  StorySteps steps_;
  bool win_running_ = false;
  // The progress type of the last entry ("std" until a replay).
  std::string entered_as_ = "std";
  // A damaged record was reset at Load: the next entry lays the scene out anew.
  bool restart_ = false;
  // Where the object in hand lay under its parent when it was taken up.
  std::string taken_;
  plat::Point taken_from_{};
  HoSnapshots start_tasks_;
  HoSnapshots start_saw_shadow_;
  std::array<HoSnapshots, 8> start_steps_;
};

}  // namespace game
