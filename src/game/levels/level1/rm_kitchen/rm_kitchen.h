#pragma once
// The kitchen: the sink (toy gun, the pumpkin branch pulled out with the
// lace-and-hook) and the frozen fridge door with its ice (rm_kitchen_fridge.cpp).
// The plain steps are rows of mod_kitchen.json; here what computes: the
// takes that close the sink, the lace-and-hook's two places (the sink and the
// stick's view, wherever the player is), the hair dryer's use and the ice.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"
#include "platform/value.h"

namespace game {

class rm_kitchen : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_kitchen/mod_kitchen";
  static constexpr std::string_view kRoom = "rm_kitchen";
  static constexpr std::string_view kStick = "inv_complex_stick";
  static constexpr std::string_view kFridge = "zz_fridgedoor";
  static constexpr std::string_view kFridgeRecord = "win_fridgedoor";
  static constexpr std::string_view kTimer = "tmr_fridgedoor_timer";
  static constexpr std::string_view kDryer = "spr_fridgedoor_hairdryer";
  static constexpr std::string_view kAir = "obj_fridgedoor_hairdryer_air";

  // The ice: the hair dryer's box in close-up coordinates, the strength.
  static constexpr double kMinX = -134, kMaxX = 208, kMinY = -124, kMaxY = 196;
  static constexpr double kStartStrength = 2;
  static constexpr double kStep = 0.01;
  static constexpr double kTick = 0.01;  // asked of the timer; it fires once a frame
  static constexpr int kPieces = 4;

  explicit rm_kitchen(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }
  StorySteps& StickSteps() { return stick_; }

  // ==== the kitchen (rm_kitchen.cpp) ====
  void get_toygun();
  void get_pumpkinbranch();
  // The drop of the lace-and-hook: the sink's gate, the sink's branch, the
  // stick's view.
  void use_laceandhook();
  void use_hairdryer();

  // ==== the ice (rm_kitchen_fridge.cpp) ====
  // The hair dryer's place for a cursor at `cx`, `cy` with the close-up at
  // `zx`, `zy`: rounded down, moved into the close-up, each axis clamped.
  static std::array<double, 2> DryerAt(double cx, double cy, double zx, double zy);
  // One tick of the follow loop; `uncheck` follows without melting.
  void DragHairdrier(bool uncheck = false);
  // The melted flags and strengths as the record holds them.
  struct Ice {
    std::array<int, kPieces> melted{};
    std::array<double, kPieces> strength{};
  };
  Ice IceState();
  std::vector<std::string> ViewState();

 private:
  void RegisterOps();
  void InitSteps();
  void Init_Subroom();
  void CloseWhenDone(std::string_view other);
  void LaceAndHook(int n);

  // ---- the ice (rm_kitchen_fridge.cpp) ----
  void Init_Fridge();
  void StartConditions();
  plat::Value* FridgeState();
  void DrawScene();
  // True when a melt in this tick started the win.
  bool CheckHit();
  bool CheckWin();
  void WinEnd();
  void FridgePreOpen();
  void FridgeOpen();
  void FridgePreClose();

  StorySteps steps_;
  StorySteps stick_;
};

}  // namespace game
