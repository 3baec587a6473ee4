#pragma once
// The hero's bedroom: the bed, the wall map with its figure puzzle and the
// wardrobe door, and the gate into the wardrobe once it is open. The plain
// steps are rows of mod_bedroom.json; here what computes: the takes that
// close their close-up once it is empty, the map's shake, the plant, the
// view into the wardrobe and the wall-map puzzle (rm_bedroom_wallmap.cpp).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class rm_bedroom : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_bedroom/mod_bedroom";
  static constexpr std::string_view kRoom = "rm_bedroom";
  static constexpr std::string_view kWallmap = "zz_wallmap";
  static constexpr std::string_view kRecord = "win_wallmap";
  static constexpr std::string_view kTimer = "tmr_wallmap_timer";

  explicit rm_bedroom(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // The two takes of the bed and the five of the wall map: the close-up
  // closes with its last.
  void get_take(std::string_view step);
  // The map shakes; `num` 1 before the map part, 2 before the princess.
  void touch_map(int num);
  void touch_plant();

  // ==== the wall-map puzzle (rm_bedroom_wallmap.cpp) ====
  using State = std::array<int, 6>;
  static constexpr State kStart = {5, 4, 6, 3, 2, 1};
  static constexpr State kSolved = {1, 2, 3, 4, 5, 6};
  static constexpr std::array<plat::Point, 6> kFigPos = {
      plat::Point{-242, -126}, plat::Point{-71, -173}, plat::Point{-6, -93},
      plat::Point{75, -191},   plat::Point{114, -115}, plat::Point{230, -134}};
  void FocusFigurine(int fig, int inout);
  void ChooseFigurine(int num);
  void Reset();
  void Skip();
  // The figures as the record holds them (the start state when it has none).
  State WallmapState() const;
  int Selected() const { return selected_figure_; }
  // The place (1 to 6) of figure num, 0 when absent.
  int FindIndex(int num) const;
  // What the view tells of the wall map: the figure on each place.
  std::vector<std::string> ViewState();

 private:
  void RegisterOps();
  void InitSteps();
  void DefineCloseUps();
  void WardrobeView();

  // ---- the wall map (rm_bedroom_wallmap.cpp) ----
  void Init_Wallmap();
  void LoadWallmap();
  plat::Value& Record();
  void StoreState(const State& s, int skip);
  void StartConditions();
  void DrawScene();
  void SelectAnim(int num, int inout);
  void SwitchAnim(int num1, int num2);
  void CheckPlace(int p1, int p2);
  void CheckWin();
  void Win();
  void WallmapPreOpen();
  void WallmapOpen();
  void WallmapPreClose();

  StorySteps steps_;
  int selected_figure_ = 0;
};

}  // namespace game
