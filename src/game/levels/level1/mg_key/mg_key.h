#pragma once
// The winged-key minigame of the entrance hall: a key on a maze of 71 nodes,
// moved from node to node by eight arrow controls, one per direction. The
// maze is played in three stages, each its own part of a background wider
// than the screen; a stage's end node drops a magnet and scrolls on, the
// third's wins, and the won key is taken back to the hall.
//
// The key's place lives in `state` of "win_key" in the type in use,
// {stage, node}, looked up at every use. The movement flag and the node
// being left serve only the hover indicators.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

namespace mg_key_tables {
struct Exit {
  int arrow = 0;
  int node = 0;
};
struct Node {
  double x = 0, y = 0;
  std::vector<Exit> exits;  // in stored order; no arrow twice
};
struct Stage {
  double back_x = 0;   // the background's x
  int end = 0;         // the node that ends it
  int magnet = 0;      // the magnet that falls at its end (0 none: the win)
  double magnets_x = 0;
};
inline constexpr int kNodes = 71;
inline constexpr int kArrows = 8;
inline constexpr std::array<Stage, 3> kStages = {{{0, 22, 4, 0}, {-832, 49, 2, 0}, {-1626, 71, 0, -107}}};
// Node n (1 to 71); nodes beyond the table give an empty node.
const Node& At(int n);
// The node arrow leads to from node, 0 when none.
int CheckDirection(int node, int arrow);
// The arrows' screen directions in words, for the view.
std::string_view ArrowWords(int arrow);
}  // namespace mg_key_tables

class mg_key : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mg_key/mod_key";
  static constexpr std::string_view kRoom = "mg_key";
  static constexpr std::string_view kRecord = "win_key";
  static constexpr std::string_view kGet = "get_wingedkey";
  static constexpr std::string_view kOpened = "opn_key";
  static constexpr std::string_view kHall = "rm_entrancehall";
  static constexpr std::string_view kGate = "gmg_entrancehall_key";
  static constexpr std::string_view kKey = "obj_key_wingedkey";
  static constexpr std::string_view kArrowsRing = "obj_key_wingedkey_arrows";
  static constexpr std::string_view kBack = "obj_key_back";
  static constexpr std::string_view kMagnets = "obj_key_magnets";
  static constexpr std::string_view kTimer = "tmr_key_timer";
  static constexpr std::string_view kExit = "grm_key_entrancehall";
  static constexpr std::string_view kWinAnim = "anm_key_win";

  explicit mg_key(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data to the arrow controls.
  void ClickArrow(int dir);
  void FocusArrow(int arrow, int inout);
  // Bound by the win's part to the key.
  void get_wingedkey();
  // Called by the hall's opening while the minigame is not won.
  void SetMagnetsPreLoc();

  // The win's parts (also the replay of a chapter load).
  void win_key_mg();
  void win_key_loc();
  void get_wingedkey_loc();

  // What a player sees: the stage, the key's node, the arrows that lead on
  // and the ways of the stage's part of the maze.
  std::vector<std::string> ViewState();

  // The saved state as the module reads it.
  int Stage();
  int Node();
  bool Moving() const { return moving_; }
  StorySteps& Steps() { return steps_; }

 private:
  plat::Value& Record();
  plat::Value& State();  // the record's `state`, made anew when it cannot be read
  bool Story();
  void StartConditions();
  void DrawScene();
  void CheckWin();
  void Win();
  void WinEnd();
  void IntroZoom();
  void FadeKeyTo(int node);
  void SetMagnetLook(int magnet, bool shown);

  StorySteps steps_;
  bool moving_ = false;
  int leaving_ = 0;  // the node the key is leaving during a movement (0 none)
};

}  // namespace game
