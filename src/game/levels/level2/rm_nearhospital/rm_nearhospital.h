#pragma once
// The hospital grounds: the arrival from the shore, the doctor video at the
// first click, the motorcycle with its skull and bag, the vending machine
// with the scarf and the two dollars, the hospital window and the rope into
// the corridor. The plain steps are rows of mod_nearhospital.json; here what
// computes: the arrival, the video, the screwdriver that brings the token
// along, the scarf's glass, the dollars' order, the scarf on the window and
// the moves of the skull's jaw and the spider, the machine's two touches.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_nearhospital : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/rm_nearhospital/mod_nearhospital";
  static constexpr std::string_view kRoom = "rm_nearhospital";
  static constexpr std::string_view kMotorcycle = "zz_motorcycle";

  explicit rm_nearhospital(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  // Bound by scene data: the steps whose live part computes.
  void clk_nearhospitalfirst();
  void get_screwdriver();
  void get_scarf();
  void use_scarf();
  void use_dollar1() { UseDollar(1); }
  void use_dollar2() { UseDollar(2); }
  void use_bulldogkey();
  void use_spider();
  void touch_vendingmachine();

 private:
  void RegisterOps();
  void InitSubroom();
  void InitSteps();
  // Dollar `n` (1 or 2) dropped; the other one is its twin.
  void UseDollar(int n);
  void InsertDollar(int n);
  // A use row's drop test, then its live run with `moves` started beside
  // its sequence (tracks the table cannot hold: positions, angles, scale).
  void UseWithMoves(std::string_view step, StorySteps::Part moves);

  StorySteps steps_;
};

}  // namespace game
