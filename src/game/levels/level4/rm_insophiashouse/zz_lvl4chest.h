#pragma once
// The chest's falling-blocks puzzle in the close-up `zz_lvl4chest` of
// Sophia's house, on the rules of chest_board.h. Once the wooden square sits
// on the chest the panel shows three stages of coloured blocks; a click
// selects a block, an arrow moves it one column, touching blocks of one
// colour vanish. The third stage cleared (or a skip) breaks the chest's door
// away and uncovers the niche.
//
// The room owns one and wires it: BindTo in its constructor (the blocks' and
// arrows' clicks and hovers, reset and skip), Init_Lvl4chest in its Init (the
// hint record, the buttons, the open chest as a room part of
// "win_lvl4chest"), Load in its Load, DrawScene in the close-up's PreOpen and
// in the wooden square's chain, Opened right after it and Closing in its
// PreClose.
//
// Stage, selection and board stand in `state` of the record
// "win_lvl4chest", written at every change, so the profile's next save holds
// them and an opening after a restart finishes what was cut short. While a
// block slides, drops and clears, saves keep the board before the move until
// it rests; a stage change counts at once.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/board_record.h"
#include "game/levels/common/board_view.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_insophiashouse/chest_board.h"

namespace plat {
class Platform;
}  // namespace plat

namespace game {

class lvl4_chest : private BoardView<lvl4_chest> {
  friend class BoardView<lvl4_chest>;

 public:
  static constexpr std::string_view kRoom = "rm_insophiashouse", kTable = "zz_lvl4chest", kRecord = "win_lvl4chest";
  static constexpr std::string_view kName = "lvl4chest";
  static constexpr std::string_view kGate = "gzz_insophiashouse_lvl4chest";
  static constexpr std::string_view kSquare = "use_woodensquare";
  static constexpr std::string_view kTimer = "tmr_lvl4chest_locktimer";
  static constexpr std::string_view kGame = "obj_lvl4chest_game", kStages = "obj_lvl4chest_stages";
  static constexpr std::string_view kTrees = "obj_lvl4chest_block_tree", kArrows = "obj_lvl4chest_block_arrow";
  static constexpr std::string_view kFrame = "spr_lvl4chest_frame";
  static constexpr std::string_view kDoor = "spr_lvl4chest_door", kNiche = "obj_lvl4chest_game_niche";
  static constexpr std::string_view kSelectSound = "assets/levels/common/audio/aud_mainmenu_menter";
  static constexpr std::string_view kArrowSound = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
  static constexpr std::string_view kLandSound = "assets/levels/level1/rm_apartmentlivingroom/audio/aud_xx_clk_small_part";
  static constexpr std::string_view kVanishSound = "assets/levels/level3/rm_relicstorage/audio/aud_mirror_clk";
  static constexpr std::string_view kWinSound = "assets/levels/common/audio/aud_win_mmg";
  static constexpr std::string_view kBreakSound = "assets/levels/level4/rm_insophiashouse/audio/aud_xx_break_wood";
  static constexpr double kStep = 0.3, kFallWait = 0.6, kIdleWait = 0.05, kHover = 0.1;
  static constexpr int kOffsetX = -238, kOffsetY = -225, kPitch = 68;
  static constexpr std::array<double, 3> kFramePos = {-48, 3, 57};

  // "spr_lvl4chest_block_stage_<stage><num>", its highlight with "focus_".
  static std::string Block(int stage, int num);
  static std::string Focus(int stage, int num);
  // "spr_lvl4chest_block_tree_<row><col>": the fixed block of a cell.
  static std::string Tree(int row, int col);
  // "obj_lvl4chest_block_stage_<stage>": the group of one stage's blocks.
  static std::string Group(int stage);
  // "spr_lvl4chest_block_arrow_<num>", 1 left and 2 right.
  static std::string Arrow(int num);
  // Where a cell's block stands in its group.
  static double X(int col) { return col * kPitch + kOffsetX; }
  static double Y(int row) { return row * kPitch + kOffsetY; }

  explicit lvl4_chest(plat::Platform& p);
  lvl4_chest(const lvl4_chest&) = delete;
  lvl4_chest& operator=(const lvl4_chest&) = delete;

  template <class Binder>
  void BindTo(Binder&& bind) {
    const auto op = [](std::string_view name) { return std::string(kTable) + "." + std::string(name); };
    bind(op("ClickBlock"), &lvl4_chest::ClickBlock);
    bind(op("FocusBlock"), &lvl4_chest::FocusBlock);
    bind(op("ClickArrow"), &lvl4_chest::ClickArrow);
    bind(op("FocusArrow"), &lvl4_chest::FocusArrow);
    bind(op("Reset"), &lvl4_chest::Reset);
    bind(op("Skip"), &lvl4_chest::Skip);
  }

  // ---- the room's calls ----
  void Init_Lvl4chest();
  // A record without a state starts; one that cannot be read starts over.
  void Load();
  // The record's start state, the skip flag 0.
  void StartConditions();
  // The stage, its blocks and the selection as the record holds them;
  // `from_check_win` leaves the stage's group invisible for a fade-in.
  // Nothing once won.
  void DrawScene(bool from_check_win = false);
  // The close-up on screen after the wooden square and before the win: the
  // minigame's buttons, then what a restart cut short is finished.
  void Opened();
  // The close-up leaving: the buttons go, on the same condition.
  void Closing();
  void CheckForceQuite();
  void CheckWin();

  // ---- bound by scene data and the buttons ----
  void ClickBlock(int num, bool not_change_lock);
  void FocusBlock(int num, int inout, bool not_change_cursor);
  void ClickArrow(int side);
  void FocusArrow(int num, int inout);
  void Reset();
  void Skip();

  chest_board::State State() const { return record_.Get(); }
  bool Skipped() const;
  // The wooden square placed and the puzzle not won.
  bool Playable() const;
  std::vector<std::string> ViewState() const;

 private:
  void Store(const chest_board::State& s) { record_.Store(s); }
  // The arrows for a block in `at`: each shown with input when its cell is
  // free; false when neither is.
  bool SetArrows(const chest_board::Board& b, chest_board::Spot at);
  void DropTo(int stage, const chest_board::Drop& d, double hold);
  void NextStage();
  void WinSequence();
  void Win();
  void WonLook();
  void Cursor(bool hand);

  plat::Platform& plat_;
  StorySteps steps_;
  BoardRecord<chest_board::State> record_;
};

}  // namespace game
