#pragma once
// The forest house, where chapter 2 ends: the wooden idol (the crow
// figurine, the flashback, the staff), the bell chest (three bells, then
// the memory puzzle, then the spade and the flute) and the home door (the
// bell knot opens the house gate, whose click plays the outro and switches
// to chapter 3). The plain steps are rows of mod_foresthouse.json; here what
// computes: the bells' third-bell parts, the flashback, the takes that close
// their close-up, the bell knot's part for the thicket, the first entry's
// zoom and the end. The chest's puzzle plays the rules of chest_bells.h
// (rm_foresthouse_chest.cpp).
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/rm_foresthouse/chest_bells.h"
#include "game/module_base.h"

namespace game {

class rm_foresthouse : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_foresthouse/mod_foresthouse";
  static constexpr std::string_view kRoom = "rm_foresthouse";
  static constexpr std::string_view kAudio = "assets/levels/level2/rm_foresthouse/audio/";
  static constexpr std::string_view kEnv = "assets/levels/common/audio/audio2/aud_foresthouse_env";
  static constexpr std::string_view kChest = "zz_chest";
  static constexpr std::string_view kRecord = "win_chest";
  static constexpr std::string_view kEnd = "opn_house";
  static constexpr std::string_view kNextChapter = "level3";
  static constexpr std::string_view kNextRoom = "rm_witchhouse";
  static constexpr std::string_view kOutro = "assets/levels/level2/rm_foresthouse/vid_inspection";
  static constexpr std::string_view kFlashback = "assets/levels/level2/rm_foresthouse/zz_woodenidol/cs_2/anm_cs_2";
  static constexpr std::string_view kChestLook = "anm_chest_chest_touch";
  static constexpr std::string_view kBellLayer = "obj_chest_game";

  explicit rm_foresthouse(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // The drops: each bell on the chest (the third starts the puzzle), the
  // crow figurine on the idol, the bell knot at the door.
  void use_bell(int n);
  void use_crowfigurine();
  void use_bellknot();
  // Takes that close their close-up.
  void get_staff();
  void get_spade();
  // Touches with more than one animation.
  void touch_chest();
  void touch_chest_bells();
  void touch_bell();
  void PlayOutro();

  // ---- the bell chest (rm_foresthouse_chest.cpp) ----
  void ClickBell(int bell);
  void Reset();
  void Skip();
  // The puzzle's state as the module keeps it (the record's, at each change).
  chest_bells::State ChestState() const { return chest_.state; }
  std::vector<std::string> ViewState() const;

 private:
  void RegisterOps();
  void InitSteps();
  void Init_Subroom();
  bool BellsHung(std::string_view except = {}) const;
  void ThirdBellBeg();
  void ThirdBellEnd();
  void FirstEntry();
  void FirstEntryBack();
  void Zoom(double from_scale, double to_scale, double from_x, double from_y, double to_x, double to_y,
            StorySteps::Part done);
  void Flashback(StorySteps::Part done);
  void EndLook();
  void Outro(bool live);

  // ---- the bell chest ----
  void Init_Chest();
  void ChestLoad();
  bool ChestInPlay() const;
  void StartPlay();
  void DrawScene();
  void ChestOpen();
  void ChestPreClose();
  void Look(int stage);
  void PlaySequence(int position, int stage, bool skip);
  void Ring(int bell, StorySteps::Part done);
  void CheckWin(bool in_game);
  void WinSequence();
  void Win();
  void Store();

  StorySteps steps_;
  StorySteps thicket_;
  chest_bells::Saved chest_;
  // The chest's look: the stage whose sequence its animation shows.
  int look_ = 1;
  // The bells of the sequence rung last, for the view.
  std::vector<int> rung_;
};

}  // namespace game
