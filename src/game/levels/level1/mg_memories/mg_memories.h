#pragma once
// The memories minigame of the street before the home: three stages, each a
// picture in 8, 12 and 16 floating pieces; three clouds on threads, dragged
// up and down, slide pieces vertically (cloud 1), horizontally (cloud 2) or
// fade and shrink them (cloud 3). A stage is solved when each cloud stands
// within 0.06 of its place; the third stage wins and returns to the street,
// where the clock close-up opens.
//
// The puzzle's state lives in `state` of "win_memories" in the type in use,
// {{cloud fractions}, stage, {stage started flags}}, looked up at every use.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/module_base.h"
#include "platform/scene.h"

namespace game {

namespace mg_memories_tables {
// A piece's motion under one cloud: for clouds 1 and 2 the solved y or x, the
// sign it follows the fraction with and the units over the whole travel; for
// cloud 3 the solved alpha and the sign (range unused).
struct Motion {
  int pic = 0;
  double solved = 0;
  int dir = 1;
  double range = 0;
};
inline constexpr std::array<int, 3> kPicCount = {8, 12, 16};
inline constexpr std::array<std::array<double, 3>, 3> kWinState = {
    {{0.9, 0.5, 0.2}, {0.2, 0.8, 0.5}, {0.3, 0.6, 0.8}}};
inline constexpr std::array<std::array<double, 3>, 3> kStartState = {
    {{0.7, 0.2, 0.6}, {0.7, 0.1, 0.2}, {0.7, 0.2, 0.3}}};
inline constexpr std::array<double, 3> kVoiceTime = {11.1, 7, 9.1};
inline constexpr double kCloudTop = 45;
inline constexpr double kCloudBottom = 505;
inline constexpr double kThreadTop = 1;
inline constexpr double kThreadBottom = 7;
inline constexpr double kMinScale = 0.2;
inline constexpr double kTolerance = 0.06;
// Fractions are sums of decimals: 0.9 - 0.84 is 0.06000000000000005.
inline constexpr double kEpsilon = 1e-9;
// [stage 1..3][cloud 1..3] -> the cloud's pieces in order.
const std::vector<Motion>& Moves(int stage, int cloud);
}  // namespace mg_memories_tables

class mg_memories : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mg_memories/mod_memories";
  static constexpr std::string_view kRoom = "mg_memories";
  static constexpr std::string_view kRecord = "win_memories";
  static constexpr std::string_view kOpened = "opn_memories";
  static constexpr std::string_view kTimer = "tmr_memories_timer";
  static constexpr std::string_view kControl = "obj_memories_control";
  static constexpr std::string_view kExit = "grm_memories_nearhome";
  static constexpr std::string_view kStreet = "rm_nearhome";
  static constexpr std::string_view kClock = "zz_clockatentrace";
  static constexpr plat::Point kClockFrom = {906, 163};

  using Fractions = std::array<double, 3>;

  explicit mg_memories(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data to the clouds.
  void FocusCloud(int cloud, int inout);
  void StartDragCloud(int cloud);
  void DragCloud();
  void SetCloud();

  // The subscribers' work (also the replay of a chapter load).
  void win_memories_mg();
  void win_memories_loc();
  void win_memories_end();

  // What a player sees: the stage and each cloud's height against its travel.
  std::vector<std::string> ViewState();

  // The puzzle's numbers.
  // The value of place `place` (from 0) of the cloud's list in `stage` at
  // fraction perc: y, x or alpha (limited to 0..1).
  static double ReturnNewPos(int stage, int cloud, std::size_t place, double perc);
  // The alpha of piece pic's dark overlay in `stage` for fractions f.
  static double Darkness(int stage, int pic, const Fractions& f);
  static bool Solved(int stage, const Fractions& f);
  static double CloudY(double f) { return mg_memories_tables::kCloudTop + f * (mg_memories_tables::kCloudBottom - mg_memories_tables::kCloudTop); }

  // The saved state as the module reads it.
  Fractions StoredFractions();
  int Stage();
  bool Started(int stage);
  int current_cloud() const { return current_cloud_; }

 private:
  plat::Value& Record();
  plat::Value& State();  // the record's `state`, made anew when it cannot be read
  bool Story();
  void StartConditions();
  void DrawScene();
  void AnimStart();
  void SetStageStartPos(int stage);
  void StageStartAnim(int stage);
  void StageStartEnd(int stage);
  void SetPicturesState(int stage, bool stop);
  void PlacePieces(int stage, int cloud, double f);
  void SetOverlays(int stage, const Fractions& f);
  void SetCloudLook(int cloud, double f);
  void AnimateCloud(int cloud, double from, double to);
  void AnimatePiecesToSolved(int stage, int cloud, double from);
  void CheckWin();
  void StageChange(int stage);
  void StageChangeVoice(int stage, Fractions old);
  void StageChangeFade(int stage, Fractions old);
  void FinalWin();
  void FinalWinVoice();
  void Win();
  void WinEnd();
  void SkipVoice(int stage, int k);
  void Rope();
  void Voice(int line);
  void Arm(double seconds, std::function<void(mg_memories&)> f);
  double TouchCorrected(double y) const;

  int current_cloud_ = 0;
  // From a stage change until the new stage's layer is in: the view tells
  // the stage as opening, though the record counts its opening as shown.
  bool stage_opening_ = false;
  int cloud_start_y_ = 0;
  int temp_y_ = 0;
  std::array<double, 4> cloud_x_{};
};

}  // namespace game
