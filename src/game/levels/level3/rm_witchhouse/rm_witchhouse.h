#pragma once
// The witch's house, chapter 3's start room: the hand-over of what Cindy
// carries over from chapter 2, the fireplace with its cauldron, the shelves'
// three compartments, the table with its drawer and the potion's four
// ingredients, the garden door with its three petals, and the cupboard with
// its two pairs of locks. The plain steps are rows of mod_witchhouse.json;
// here what computes: the first entry's greeting, the close-ups' entry
// operations, the drops that wait for an earlier step, the cupboard's pairs
// (the second of a pair opens), the door's slide, the ingredients' follow-up,
// the touches with an argument and the morph collectable.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level3/rm_witchhouse/zz_gardendoor.h"
#include "game/levels/level3/rm_witchhouse/zz_table.h"
#include "game/module_base.h"

namespace game {

class rm_witchhouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/rm_witchhouse/mod_witchhouse";
  static constexpr std::string_view kRoom = "rm_witchhouse";
  static constexpr std::string_view kAudio = "assets/levels/level3/rm_witchhouse/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio3/aud_witchhouse_env";
  static constexpr std::string_view kFireEnv = "assets/levels/common/audio/audio3/aud_fireplace_env";
  static constexpr std::string_view kTable = "zz_table";
  static constexpr std::string_view kGardenDoor = "zz_gardendoor";
  static constexpr std::string_view kShelves = "zz_shelves";
  static constexpr std::string_view kFireplace = "zz_fireplace";
  static constexpr std::string_view kCupboard = "zz_cupboard";
  static constexpr std::string_view kFirstEntry = "beg_level3";
  static constexpr int kCollectable = 7;

  explicit rm_witchhouse(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  // The two puzzles: the potion on the table and the light rays behind the
  // garden door (zz_table.h, zz_gardendoor.h).
  table_view& Table() { return table_; }
  gardendoor_view& Door() { return door_; }
  std::vector<std::string> ViewState() const;

  // Bound by scene data: the drops whose live part computes.
  void use_petal();
  void use_magicfertilizer();
  void use_pearl() { UseLock("use_pearl"); }
  void use_shell() { UseLock("use_shell"); }
  void use_pocketwatch() { UseLock("use_pocketwatch"); }
  void use_pincenez() { UseLock("use_pincenez"); }

  // The touches whose caption depends on the binding's argument: 1 the
  // first place named, any other value the second.
  void touch_cupboard_door(int num);
  void touch_rabbit(int num);
  void touch_bowler(int num);

  // An ingredient just went onto the table: with the fourth the potion
  // begins at once, inside the open close-up.
  void IngredientIn();
  // The petals' door sequence is over: the light rays begin.
  void DoorOpened();

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  void InitLocks();

  // A lock of one of the cupboard's pairs: the second of a pair plays the
  // longer animation and opens what the pair keeps shut.
  void UseLock(std::string_view step);
  void LockEnd(std::string_view step);

  // The door slides away and the view closes in on the board behind it.
  void SlideDoor(StorySteps::Part done);

  StorySteps steps_;
  table_view table_;
  gardendoor_view door_;
};

}  // namespace game
