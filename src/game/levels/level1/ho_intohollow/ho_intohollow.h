#pragma once
// The tree-hollow scene of the castle grounds: twelve objects to find, three
// of them (the genie, the castle, the flower) freed only by a tool of the
// scene dragged onto its place (the rag on the lamp, the hammer on the clay,
// the seed in the earth). The win gives the secret parcel. Also replayed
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

class ho_intohollow : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/ho_intohollow/mod_intohollow";
  static constexpr std::string_view kRoom = "ho_intohollow";
  static constexpr std::string_view kWin = "win_intohollow";
  static constexpr std::string_view kGate = "gho_nearcastle_intohollow";
  static constexpr std::string_view kExit = "grm_intohollow_nearcastle";
  static constexpr std::string_view kNote = "obj_intohollow_note_small";

  // A task of the panel: its name, the object the panel points at (and the
  // find reports), whether a tool frees it and whether it casts a shadow.
  struct Task {
    std::string_view name;
    std::string_view object;
    bool marked;
    bool shadow;
  };
  static constexpr std::array<Task, 12> kTasks = {{
      {"seashell", "spr_intohollow_seashell", false, true},
      {"genie", "obj_intohollow_genie", true, false},
      {"wand", "obj_intohollow_wand", false, false},
      {"clover", "spr_intohollow_clover", false, false},
      {"spindle", "spr_intohollow_spindle", false, true},
      {"parcel", "spr_intohollow_parcel", false, true},
      {"castle", "spr_intohollow_castle", true, true},
      {"musket", "spr_intohollow_musket", false, false},
      {"flower", "spr_intohollow_flower", true, false},
      {"fan", "spr_intohollow_fan", false, false},
      {"reed", "spr_intohollow_reed", false, false},
      {"snail", "obj_intohollow_snail", false, false},
  }};
  // The tools in the hint's order, each with its step and the task it frees.
  struct Tool {
    std::string_view name;
    std::string_view step;
    std::string_view task;
  };
  static constexpr std::array<Tool, 3> kTools = {{
      {"rag", "use_holvl1rag", "genie"},
      {"hammer", "use_holvl1hammer", "castle"},
      {"seed", "use_holvl1seed", "flower"},
  }};

  explicit ho_intohollow(plat::Platform& p);

  void Init() override;
  void Load() override {}
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;
  StorySteps& Steps() { return steps_; }

  // A click on a listed object: the object, its task and the floating
  // name's mode.
  void ItemFound(std::string_view object, std::string_view task, int name_mode);
  void HoComplete();
  // A tool taken up ("rag", "hammer" or "seed") and its drops.
  void start_drag(std::string_view name);
  void use_rag();
  void use_hammer();
  void use_seed();
  void show_note();
  void hide_note();

  // What a player sees of the scene, in words: the finds in reach and
  // where, and each tool left with its place.
  std::vector<std::string> ViewState();

 private:
  void InitMarked();
  void TakeSnapshots();
  void CreateNewObjects();
  // The drop of a tool: its step on its place, else the tool goes back.
  void Use(const Tool& tool);
  void Miss(const Tool& tool);
  void SetGenie();

  HoScene ho_;
  StorySteps steps_;
  // Where each tool lay when it was taken up, in the scene's frame.
  std::array<plat::Point, 3> taken_from_{};
  // Snapshots of the scene as laid out at Init, for each replay.
  std::array<HoSnapshots, 3> start_tools_;  // per tool step: what it changes
  HoSnapshots start_;                       // the objects of the tasks
  HoSnapshots start_sh_;                    // the tasks' shadows
};

}  // namespace game
