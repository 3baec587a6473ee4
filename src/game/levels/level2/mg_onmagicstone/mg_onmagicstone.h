#pragma once
// The magic-stone minigame of the forest: fourteen stones on a ring, swapped
// by dragging one onto another. The play button runs the ring: each stone
// goes once round it while a flip-book shows the stones' pictures in ring
// order. In order the run ends with the stone opening on a bell and a crow
// figurine; taking both leads back to the thicket.
//
// The arrangement lives in `state` of "win_onmagicstone" in the type in use,
// the stone of each slot, looked up at every use. A swap holds the input
// until the displaced stone has landed too, so the ring always holds the
// fourteen stones once each. Stone 1 never leaves slot 1 by hand.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

namespace mg_onmagicstone_tables {
inline constexpr int kSlots = 14;
// Slot s (1 to 14), clockwise on screen from the top.
inline constexpr std::array<plat::Point, kSlots> kSlotAt = {{{510, 68},
                                                             {724, 118},
                                                             {799, 203},
                                                             {831, 313},
                                                             {798, 421},
                                                             {722, 504},
                                                             {621, 558},
                                                             {510, 574},
                                                             {396, 558},
                                                             {293, 504},
                                                             {221, 418},
                                                             {192, 312},
                                                             {219, 201},
                                                             {296, 116}}};
inline constexpr std::array<int, kSlots> kStart = {1, 3, 8, 12, 7, 2, 10, 4, 14, 9, 6, 11, 5, 13};
inline constexpr double kHalfBox = 50;
inline constexpr double kStep = 0.3;          // one slot of the run
inline constexpr double kGlidePerUnit = 0.002;  // a dropped stone
inline constexpr double kGlideMost = 0.4;
inline constexpr double kHomePerUnit = 0.001;   // reset and skip
plat::Point At(int slot);
// The first slot from 2 on whose box holds the point strictly; 0 when none.
int SlotAt(plat::Point p);
}  // namespace mg_onmagicstone_tables

class mg_onmagicstone : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mg_onmagicstone/mod_onmagicstone";
  static constexpr std::string_view kRoom = "mg_onmagicstone";
  static constexpr std::string_view kRecord = "win_onmagicstone";
  static constexpr std::string_view kBell = "get_bell2";
  static constexpr std::string_view kCrow = "get_crowfigurine";
  static constexpr std::string_view kThicket = "rm_forestthicket";
  static constexpr std::string_view kGate = "gmg_forestthicket_onmagicstone";
  static constexpr std::string_view kGame = "obj_onmagicstone_game";
  static constexpr std::string_view kDrag = "obj_onmagicstone_game_drag";
  static constexpr std::string_view kPlay = "obj_onmagicstone_play";
  static constexpr std::string_view kGlow = "spr_onmagicstone_play_on";
  static constexpr std::string_view kTimer = "tmr_onmagicstone_timer";
  static constexpr std::string_view kDropTimer = "tmr_onmagicstone_drop_timer";
  static constexpr std::string_view kOpen = "anm_onmagicstone_stone_open";
  static constexpr std::string_view kBellObj = "spr_onmagicstone_bell2";
  static constexpr std::string_view kCrowObj = "spr_onmagicstone_crowfigurine";
  static constexpr std::string_view kExit = "grm_onmagicstone_forestthicket";

  explicit mg_onmagicstone(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data.
  void PlayAnim();
  void FocusPlay(int inout);
  void FocusStone(int, int) {}
  void DragStone(int num, bool second);
  void DropStone(int num, bool second);
  void get_bell2();
  void get_crowfigurine();

  // The win's and the takes' parts (also the replay of a chapter load).
  void win_onmagicstone_mg();
  void win_onmagicstone_loc();
  void get_bell2_loc();
  void get_crowfigurine_loc();

  // What a player sees: the stone on each slot, the stone held, the run.
  std::vector<std::string> ViewState();

  // The saved state as the module reads it.
  int StoneOn(int slot);
  int SlotOf(int stone);
  bool Solved();
  bool Running() const { return running_; }
  int Moving() const { return moving_; }
  StorySteps& Steps() { return steps_; }

  static std::string Stone(int n) { return "spr_onmagicstone_stone_" + std::to_string(n); }
  static std::string Frame(int i) { return "spr_onmagicstone_stone_1_" + std::to_string(i); }

 private:
  plat::Value& Record();
  plat::Value& State();  // the record's `state`, made anew when it cannot be read
  bool Story();
  void StartConditions();
  void DrawScene();
  void AnmPlayButton();
  void PlayMainAnim(int k);
  void MoveStone(int num, int pos, int old_pos);
  void CheckStone(int num1, int num2, bool second);
  void Win();
  void WinEnd();
  void Take(std::string_view step, std::string_view obj, std::string_view other);
  // Lifted onto the drag layer and moved home at the reset's pace; the time it takes.
  double SendHome(int stone, int from, int to);

  StorySteps steps_;
  int moving_ = 0;   // the stone being moved
  int vacated_ = 0;  // the slot the dragged stone came from
  bool running_ = false;
};

}  // namespace game
