#pragma once
// The vending-machine minigame of the hospital grounds: four foods behind
// the glass, each chosen by a click and slid by the four direction buttons
// until a food or the edge stops it. With every food on its goal the machine
// hands out a gift egg; taking it leads back to the grounds.
//
// The foods' cells and goal marks live in `state` of "win_invendingmachine"
// in the type in use, both written at the start of each slide (the marks
// are shown when the food lands); the chosen food lives only in the module,
// so it stays over leaving the room but not over a reload.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"
#include "game/levels/level2/mg_invendingmachine/vending_board.h"
#include "game/module_base.h"

namespace game {

class mg_invendingmachine : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mg_invendingmachine/mod_invendingmachine";
  static constexpr std::string_view kRoom = "mg_invendingmachine";
  static constexpr std::string_view kRecord = "win_invendingmachine";
  static constexpr std::string_view kEgg = "get_giftegg";
  static constexpr std::string_view kGrounds = "rm_nearhospital";
  static constexpr std::string_view kGate = "gmg_nearhospital_invendingmachine";
  static constexpr std::string_view kGame = "obj_invendingmachine_game";
  static constexpr std::string_view kFly = "obj_invendingmachine_game_fly";
  static constexpr std::string_view kMovement = "obj_invendingmachine_movement";
  static constexpr std::string_view kButtons = "obj_invendingmachine_buttons";
  static constexpr std::string_view kWinAnim = "anm_invendingmachine_win";
  static constexpr std::string_view kEggObj = "spr_invendingmachine_giftegg";
  static constexpr std::string_view kEggGlow = "gfx_invendingmachine_giftegg";
  static constexpr std::string_view kTimer = "tmr_invendingmachine_timer";
  static constexpr std::string_view kExit = "grm_invendingmachine_nearhospital";

  explicit mg_invendingmachine(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;
  void Close() override {}

  // The minigame buttons.
  void Reset();
  void Skip();
  // Bound by scene data.
  void FocusFood(int num, int inout);
  void FocusButton(std::string_view type, int num, int inout);
  void ChooseItem(int num, bool nolock = false, bool onanim = false);
  void MoveItem(int dir);
  void get_giftegg();

  // The win's and the egg's parts (also the replay of a chapter load).
  void win_invendingmachine_mg();
  void get_giftegg_loc();

  // What a player sees: the foods' cells, the goals, the chosen food.
  std::vector<std::string> ViewState();

  vending_board::Saved Board();
  int Chosen() const { return chosen_; }
  StorySteps& Steps() { return steps_; }

  static std::string Food(int n) { return "spr_invendingmachine_food_" + std::to_string(n); }

 private:
  plat::Value& Record();
  void Store(const vending_board::Saved& s);
  bool Story();
  void StartConditions();
  void DrawScene();
  void Drop(int num);  // the chosen food back to the game layer, shrinking
  void PlayMoveSound(int pos, int end_p);  // one click per cell crossed
  // The marks judged from the record, then shown as after a slide.
  void CheckWin();
  // A slide's end: the marks it changed fade, and the win or the input follows.
  void Landed(const vending_board::Marks& m);
  void Win();
  void WinEnd();
  void Fade(const std::string& obj, double from, double to, double t, double delay = 0);
  void UnlockAfter(double t);

  StorySteps steps_;
  int chosen_ = 0;
  bool process_ = false;
};

}  // namespace game
