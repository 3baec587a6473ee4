#pragma once
// The wardrobe scene: thirteen stages of one task each. Odd stages up to 11
// are pictures dragged from the task panel onto their half, even ones a
// click, and the 13th opens the basket with the purse. Also replayed from
// the extras room under "secret".
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/hidden_scene.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class ho_inwardrobe : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/ho_inwardrobe/mod_inwardrobe";
  static constexpr std::string_view kRoom = "ho_inwardrobe";
  static constexpr std::string_view kWin = "win_inwardrobe";
  static constexpr int kStages = 13;
  // The task of each stage, in stage order.
  static constexpr std::array<std::string_view, kStages> kTasks = {
      "socks", "dreamcatcher", "gloves", "hat", "shoes", "belt", "diploma",
      "glasses", "figures", "umbrella", "tennis", "book", "purse"};
  // Which tasks lose a shadow at their find.
  static constexpr std::array<int, kStages> kTasksSh = {0, 0, 1, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1};
  static constexpr std::array<std::string_view, 6> kTasksImg = {"socks", "gloves", "shoes",
                                                                "diploma", "figures", "tennis"};

  explicit ho_inwardrobe(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override;

  // The drop of a stage's picture from the panel, and the click on a stage's object.
  void ItemUse(std::string_view object, std::string_view task);
  void ItemFound(std::string_view object, std::string_view task);
  void touch_bag(int n);
  // The core's stage change (2 to 13) and completion.
  void stage(int n);
  void HoComplete();

  const std::string& cur_progress() const { return cur_progress_; }
  int task_count_show() const { return task_count_show_; }
  // What a player sees of the scene, in words: the stage, its task and where
  // its object and picture are.
  std::vector<std::string> ViewState();

 private:
  plat::Value& Rec();
  int Stage();
  bool Secret() const { return cur_progress_ == "secret"; }
  plat::Value stages_task();
  void CreateNewObjects();
  void TakeSnapshots();
  void ShowTutor(std::string_view tutor);
  void OpenBasket();

  HoScene ho_;
  std::string cur_progress_ = "std";
  int task_count_show_ = kStages;
  // Snapshots of the scene as laid out at Init, for each replay.
  HoSnapshots start_;
  HoSnapshots start_sh_;
  HoSnapshots start_items_;
};

}  // namespace game
