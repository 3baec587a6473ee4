#pragma once
// The scales on the ward's drawer unit: four beams with eight stones each.
// A chosen stone swaps with a neighbour; the stones fly, the beams turn
// towards their heavier pans and a scale that holds only its own colour
// and hangs level lights up. The win opens a drawer with the box key and the
// unfinished socks; taking both leads back to the ward.
//
// The layout lives in `state` of "win_boxdoors" in the type in use, written
// at every swap; the chosen stone lives only in the module, so it stays over
// leaving the room but not over a reload. The extras room replays the same
// module under "secret": every visit starts from the start layout, no skip,
// the results window at the win.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level4/mg_boxdoors/boxdoors_board.h"
#include "game/module_base.h"

namespace game {

class mg_boxdoors : public RoomModule {
 public:
  using Stone = boxdoors_board::Stone;
  using Layout = boxdoors_board::Layout;

  static constexpr std::string_view kPath = "assets/levels/level4/mg_boxdoors/mod_boxdoors";
  static constexpr std::string_view kRoom = "mg_boxdoors";
  static constexpr std::string_view kRecord = "win_boxdoors";
  static constexpr std::string_view kKey = "get_boxkey";
  static constexpr std::string_view kSocks = "get_unfinishedsocks";
  static constexpr std::string_view kWard = "rm_ward";
  static constexpr std::string_view kWardGate = "gmg_ward_boxdoors";
  static constexpr std::string_view kExit = "grm_boxdoors_ward";
  static constexpr std::string_view kGame = "obj_boxdoors_game";
  static constexpr std::string_view kFly = "obj_boxdoors_game_fly";
  static constexpr std::string_view kDrawer = "obj_boxdoors_open_drawer";
  static constexpr std::string_view kTimer = "tmr_boxdoors_timer";
  static constexpr std::string_view kAudio = "assets/levels/level4/mg_boxdoors/audio/";
  static constexpr double kFlight = 0.4, kTurn = 0.4, kLight = 0.3, kSelect = 0.2;

  explicit mg_boxdoors(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // Bound by scene data.
  void FocusStone(int colour, int number, int inout);
  void ChooseStone(int colour, int number);
  void get_boxkey();
  void get_unfinishedsocks();
  // The minigame buttons.
  void Reset();
  void Skip();
  // The ward's part of the takes: its gate goes once both are taken.
  void WardGate();

  // What a player sees: each scale's stones, pans, tilt and light, the
  // chosen stone, and the drawer after the win.
  std::vector<std::string> ViewState();

  Layout Board();
  Stone Chosen() const { return chosen_; }
  StorySteps& Steps() { return steps_; }

  static std::string Beam(int scale);
  static std::string Container(Stone s);
  static std::string Sprite(Stone s);
  static std::string Light(int scale);

 private:
  bool Story();
  plat::Value& Record();
  plat::Value& State();
  void Store(const Layout& l);
  void StartConditions();
  void DrawScene();
  void SelectAnim(Stone s, int inout, const Layout& l);
  void SwitchAnim(Stone old, Stone now);
  void CheckScales(const boxdoors_board::Tilts& old_angles, const boxdoors_board::Flags& old_colors);
  void CheckWin();
  void Win();
  void WinEnd();
  void Wait(double seconds, StorySteps::Part done);
  // Each stone not where `to` puts it flies there from where it stands,
  // under the present tilts; true when any flies.
  bool FlyTo(const Layout& from, const Layout& to);
  // In the room, once won: the game takes no input, the drawer is open.
  void DrawerOpen();
  // In the ward, once won: the drawer unit shows open.
  void WardDrawerOpen();
  void Take(std::string_view step, std::string_view other);

  StorySteps steps_;
  Stone chosen_{};
};

}  // namespace game
