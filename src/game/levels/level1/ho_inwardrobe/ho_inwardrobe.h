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
#include "game/levels/common/staged_scene.h"
#include "platform/value.h"

namespace game {

class ho_inwardrobe : public StagedScene {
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

  void ItemUse(std::string_view object, std::string_view task) override;
  void ItemFound(std::string_view object, std::string_view task) override;
  void touch_bag(int n);
  void stage(int n) override;
  std::vector<std::string> ViewState() override;

 private:
  plat::Value stages_task();
  void CreateNewObjects() override;
  void TakeSnapshots();
  void ShowTutor(std::string_view tutor);
  void OpenBasket();

  // Snapshots of the scene as laid out at Init, for each replay.
  HoSnapshots start_;
  HoSnapshots start_sh_;
  HoSnapshots start_items_;
};

}  // namespace game
