#pragma once
// The street before the hero's home: the house door, the concierge's window,
// the car, the clock over the entrance with its puzzle, and the way to the
// memories minigame. The plain steps are rows of mod_nearhome.json; here
// what computes: the takes that close their close-up or take a companion,
// the touches with two animations, the hands going on the clock, the toy
// gun's prize, the car going by, the first arrival and the clock's opening
// after the memories, and the clock puzzle (rm_nearhome_clock.cpp).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class rm_nearhome : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_nearhome/mod_nearhome";
  static constexpr std::string_view kRoom = "rm_nearhome";
  static constexpr std::string_view kClock = "zz_clockatentrace";
  static constexpr std::string_view kClockRecord = "win_clockatentrace";
  static constexpr std::string_view kCarTimer = "tmr_nearhome_anim_car";
  static constexpr std::string_view kClockTimer = "tmr_clockatentrace_timer";
  static constexpr std::string_view kAchievTimer = "tmr_common_achiev";
  static constexpr std::string_view kConciergeName = "txt_coinciergeroomwindow_concierge_name";

  explicit rm_nearhome(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // ==== the street (rm_nearhome.cpp) ====
  // Takes that close their close-up once the close-up is empty, or take a
  // companion along.
  void get_silversnake();
  void get_pin();
  void get_cleanhanky();
  void get_antiseptic();
  void get_woodenring();
  void get_unicornhorn();
  void get_magicpagepiece2();
  void get_easternprincess();
  // The glass's click (num 1) or the hands' drop on a closed glass (2: the
  // hands follow under the same lock).
  void clk_openglass(int num);
  void use_clockhand();
  // Touches with more than one animation.
  void touch_grid();
  void touch_crow();
  // The number on the clock leads into the memories.
  void go_to_memories();
  // The concierge's note in the open window, and its close.
  void show_note();
  void hide_note();
  // The house door's gate: held locked for the living room's first visit.
  void go_to_appartment();
  // The car's side now (1 or 2) and the seconds of the running wait.
  int car_side() const { return car_side_; }

  // ==== the clock puzzle (rm_nearhome_clock.cpp) ====
  static constexpr std::array<double, 3> kClockWin = {-2.73, -3.36, -1.74};
  static constexpr std::array<double, 3> kClockStart = {-0.95, -5.07, -3.35};
  static constexpr double kTickStep = 0.392625;
  static constexpr double kTolerance = 0.3;
  // Hand i (1 to 3) at angle s is right for the win angle w.
  static bool HandRight(double s, double w);
  // The tick sound's test at a dragged angle n: floored modulo, one tenth.
  static bool TickAt(double n);
  // The angle a dropped hand is stored with.
  static double StoredAngle(double n);
  // Bound by scene data: a hand's press (its number), its drag and release.
  void StartDragHand(int num);
  void DragHand();
  void DropHand();
  // The minigame buttons.
  void Reset();
  void Skip();
  // The three hand angles as the record holds them (the start angles when
  // the record has none).
  std::array<double, 3> ClockState();
  // What the view tells of the clock: each hand against its mark.
  std::vector<std::string> ViewState();

 private:
  void RegisterOps();
  void InitSteps();
  void DefineCloseUps();
  // The close-up closes when all of `others` are done too.
  void CloseWhenDone(std::initializer_list<std::string_view> others);
  void HandPlacement();
  void FirstArrival();
  void CarTurn();
  void CarPass();
  void ClockPreOpen();
  void ClockOpen();
  void AfterMemoriesOpen();
  void StartClockCount();

  // ---- the clock (rm_nearhome_clock.cpp) ----
  void InitClock();
  void LoadClock();
  plat::Value& ClockRecord();
  void ClockStartConditions();
  void ClockDraw();
  void ClockCheckWin();
  void ClockWinEnd();
  double CursorAngle(bool dropping) const;
  void SetHandAngle(int num, double a);

  StorySteps steps_;
  int car_side_ = 1;
  // The drag: the hand held (0 none), the grab's offset, the last tick.
  int curent_ = 0;
  double start_ang_ = 0;
  double ang_tmp_ = 0;
};

}  // namespace game
