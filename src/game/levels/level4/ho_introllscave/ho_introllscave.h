#pragma once
// The troll's cave: thirteen stages of one task each. In stages 1 to 12 a
// found object slides aside and uncovers a bucket part, which flies onto the
// bucket taking shape at the bottom; even stages are pictures dragged from
// the task panel onto their object first. Stage 13 is the whole bucket,
// which goes into the bar. Also replayed from the extras room under
// "secret". The look is rebuilt from the stage alone at each entry.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/levels/common/staged_scene.h"
#include "platform/value.h"

namespace game {

class ho_introllscave : public StagedScene {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/ho_introllscave/mod_introllscave";
  static constexpr std::string_view kRoom = "ho_introllscave";
  static constexpr std::string_view kWin = "win_introllscave";
  static constexpr std::string_view kGate = "gho_trollrift_introllscave";
  static constexpr int kStages = 13;
  static constexpr std::array<std::string_view, kStages> kTasks = {
      "gauntlet", "picture", "basket", "lute", "sack", "cauldron", "sword",
      "clock", "saddle", "boots", "bell", "helmet", "bucket"};
  static constexpr std::array<std::string_view, 6> kTasksImg = {"picture", "lute", "cauldron",
                                                                "clock", "boots", "helmet"};
  // The bucket part each stage uncovers, stages 1 to 12.
  static constexpr std::array<int, kStages - 1> kParts = {1, 2, 7, 3, 8, 4, 9, 5, 11, 6, 12, 10};
  // A part flies this long per unit of its way, no longer than kMaxFlight.
  static constexpr double kPerUnit = 0.002, kMaxFlight = 0.6;

  struct Placement {
    double x = 0, y = 0, angle = 0;
  };
  // Where stage s's object stands before and after its find.
  static Placement ObjectStart(int stage);
  static Placement ObjectEnd(int stage);
  // Where part p lies loose, and its place on the bucket.
  static Placement PartLoose(int part);
  static Placement PartOnBucket(int part);
  static double FlightTime(int part);
  // The stage's saved pair {current, 13}: current 1 to 14.
  static bool StageReadable(const plat::Value& stage);

  explicit ho_introllscave(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  void ItemUse(std::string_view object, std::string_view task) override;
  void ItemFound(std::string_view object, std::string_view task) override;
  void touch_bat(int n);
  void stage(int n) override;
  std::vector<std::string> ViewState() override;

 private:
  // A stage the scene cannot read starts the scene over (one log line).
  void CheckStage();
  plat::Value stages_task();
  void DrawScene();
  void MoveObject(const std::string& object, int stage);
  void PartFly(int part);
  void ShowWholeBucket();
  void CreateNewObjects() override;
  void TakeSnapshots();

  HoSnapshots start_;
  HoSnapshots start_items_;
};

}  // namespace game
