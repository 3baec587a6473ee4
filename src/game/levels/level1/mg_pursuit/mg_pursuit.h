#pragma once
// The car chase after the doctor's study: three lanes, traffic coming down
// the road two abreast, a left and a right control to be in the free lane.
// 20 passes win; three hits reset the run. The run lives in memory only.
//
// mg_pursuit.cpp: the room, the controls, hits, passes, reset, skip, win.
// mg_pursuit_road.cpp: the road's perspective, the tick, traffic, trees and
// houses. Every tuning value of the chase is in mg_pursuit_tuning below.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

// The chase's tuning, in one place.
namespace mg_pursuit_tuning {
inline constexpr double kTick = 0.04;              // move_timer_speed, s
inline constexpr double kShowTime = 0.3;           // show_anim_tme, s
inline constexpr double kSpeedInc = 0.001;         // move_speed_inc per cruising tick
inline constexpr double kCrashDec = 0.04;          // crash_move_speed_dec per tick
inline constexpr double kCrashSpeed = 0.3;         // crash_move_speed, segments per tick
inline constexpr double kCrashInc = 0.03;          // crash_move_speed_inc per tick
inline constexpr double kStartSpeed = 0.8;         // road and car speeds at the start
inline constexpr double kNavigatorTime = 4.85;     // s
inline constexpr int kHouseNumber = 12;            // ordinary house kinds a side
inline constexpr std::array<double, 14> kHouseLength = {0,  60, 70, 80, 65, 75, 90,
                                                        55, 85, 70, 60, 80, 75, 120};  // [kind], 13 the winner
inline constexpr double kHouseGap = 10;
inline constexpr double kCenterRoadLength = 520;   // L
inline constexpr double kDistanceMul = 0.9;        // d
inline constexpr double kDistanceDegree = 6;       // e
inline constexpr double kCarMaxScale = 1.6;
inline constexpr double kTreeMaxScale = 1.4;
inline constexpr double kHouseMaxScale = 1.5;
// [player lane 1..3][lane or side]
inline constexpr std::array<std::array<double, 4>, 4> kCarFinishX = {
    {{0, 0, 0, 0}, {0, 0, 520, 1040}, {0, -520, 0, 520}, {0, -1040, -520, 0}}};
inline constexpr std::array<std::array<double, 3>, 4> kTreeFinishX = {
    {{0, 0, 0}, {0, -560, 1300}, {0, -1040, 1040}, {0, -1300, 560}}};
inline constexpr std::array<std::array<double, 3>, 4> kHouseFinishX = {
    {{0, 0, 0}, {0, -900, 1800}, {0, -1500, 1500}, {0, -1800, 900}}};
// [side 1..2][player lane 1..3]
inline constexpr std::array<std::array<double, 4>, 3> kHouseTurningScaleX = {
    {{0, 0, 0, 0}, {0, 1.25, 1, 0.75}, {0, -0.75, -1, -1.25}}};
inline constexpr std::array<double, 4> kSkyX = {0, 552, 512, 472};
// Side-view frames {first, last} for a car 1 or 2 lanes away.
inline constexpr std::array<std::array<int, 2>, 3> kCarFrame = {{{0, 0}, {1, 8}, {9, 16}}};
// The navigator's route, eight points in the arrow's parent frame, and the
// arrow's angle at each (radians).
inline constexpr std::array<plat::Point, 9> kNavigatorMap = {
    {{0, 0}, {-40, 60}, {-30, 30}, {-10, 10}, {0, -15}, {20, -20}, {25, -40}, {40, -45}, {45, -65}}};
inline constexpr std::array<double, 9> kNavigatorAng = {0, 0.32, 0.79, 0.79, 0.38, 1.33, 0.25, 1.33, 1.33};
}  // namespace mg_pursuit_tuning

class mg_pursuit : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mg_pursuit/mod_pursuit";
  static constexpr std::string_view kRoom = "mg_pursuit";
  static constexpr std::string_view kRecord = "win_pursuit";
  static constexpr std::string_view kOpened = "opn_pursuit";
  static constexpr std::string_view kMoveTimer = "tmr_pursuit_move";
  static constexpr std::string_view kTurnTimer = "tmr_pursuit_turning";
  static constexpr int kRoadSegments = 2100;
  static constexpr int kStartSegment = 1750;
  static constexpr int kCarStartSegment = 1875;
  static constexpr int kShowSegment = 1875;
  static constexpr int kOvertakingSegment = 2050;
  static constexpr int kWinHouseMark = 1950;
  static constexpr int kCarNumber = 6;
  static constexpr int kTrees = 24;
  static constexpr int kWinHouse = 13;

  explicit mg_pursuit(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data.
  void BtnGo();
  void BtnClick(int side);
  void FocusBtn(std::string_view side, int inout);

  // What a player sees of the run, in words: the state of the chase, the
  // car's lane, each lane with what comes down it and how far off, the lives
  // and the passes still to go.
  std::vector<std::string> ViewState() const;

  // ==== the road (mg_pursuit_road.cpp) ====
  void Move();
  void MoveCars();
  void MoveTree();
  void MoveHouse();

  // The run, for tests and the road.
  struct Lane {
    int kind = 0;  // 0 free, else 1 to 6
    double pos = 0;
  };
  struct House {
    int kind = 0;
    double pos = 0;  // far end
  };
  int car_gone() const { return car_gone_; }
  int life() const { return life_; }
  int road_pos() const { return road_pos_; }
  bool in_move() const { return in_move_; }
  bool in_reset() const { return in_reset_; }
  int in_win() const { return in_win_; }
  int in_crash() const { return in_crash_; }
  double move_speed() const { return move_speed_; }
  double car_speed(int kind) const { return car_speed_[static_cast<std::size_t>(kind)]; }
  const std::array<Lane, 4>& lanes() const { return pos_car_; }
  const std::array<double, kTrees + 1>& trees() const { return pos_tree_; }
  const std::vector<House>& houses(int side) const { return pos_house_[static_cast<std::size_t>(side)]; }
  // Test hooks: a car or obstacle put into a lane, and the speeds set.
  void PlaceForTest(int lane, int kind, double pos);
  void SetSpeedForTest(double speed);

 private:
  // mg_pursuit.cpp
  void StartConditions();
  void DrawSceneExtraRoom();
  void CheckWin(bool skip = false);
  void Win();
  void WinEnd();
  void EndOfRoad(int lane);
  void ResetComplete();
  void ClearCars();
  void TurnEnd();
  void MoveArrow(plat::Point target, double angle, double seconds);
  void ArrowTo(int point);
  void StartBlink();
  void StartBounce();
  void StartPulse();
  bool Story() const { return cur_progress_ == "std"; }
  void Effect(std::string_view sound);
  void StopEffect(std::string_view sound, double fade);

  // mg_pursuit_road.cpp
  void DrawScene();
  plat::Point GetPoint(int i, double pos, std::string_view name, double* scale) const;
  void CheckFreeRoad();
  int FindFreeCar() const;
  int FindFreeHouse(int side) const;
  void RoadStartState();
  void ApplySideView(int lane, int target_lane);
  int Rand(int n) const;  // 0 .. n-1

  std::string cur_progress_ = "std";
  int car_gone_ = 0;
  int win_car_gone_ = 20;
  int life_ = 3;
  int road_pos_ = 2;
  int pre_road_pos_ = 0;
  bool in_turning_ = false;
  int in_crash_ = 0;
  bool in_reset_ = false;
  bool in_move_ = false;
  int in_win_ = 0;
  double turning_anim_tme_ = 1;
  bool playing_aud_crash3_ = false;
  bool car_aud_overtaking_ = false;

  double move_speed_ = mg_pursuit_tuning::kStartSpeed;
  std::array<double, kCarNumber + 1> car_speed_{};
  double move_speed_after_crash_ = 0;
  std::array<double, kCarNumber + 1> car_speed_after_crash_{};
  double navigator_anim_tme_ = mg_pursuit_tuning::kNavigatorTime;

  std::array<Lane, 4> pos_car_{};
  std::array<int, kCarNumber + 1> car_alp_{};
  std::array<int, kCarNumber + 1> cur_car_frame_{};
  std::array<int, kCarNumber + 1> cur_car_func_{};
  std::array<double, kTrees + 1> pos_tree_{};
  std::array<int, kTrees + 1> tree_alp_{};
  std::array<std::vector<House>, 3> pos_house_;
  std::array<std::array<int, kWinHouse + 1>, 3> house_alp_{};
  std::array<int, 3> house_next_{};
  std::optional<int> del_tree_before_win_house_;
  int del_tree_after_win_house_ = 0;
  bool road_stoped_ = false;
};

}  // namespace game
