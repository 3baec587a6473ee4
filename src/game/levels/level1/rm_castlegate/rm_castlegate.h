#pragma once
// The castle gate: the castle door with its dog and the coals, and the snake
// with the bush and the bird (a close-up that scrolls: the snake's head in
// its upper half, the bird in its lower). The plain steps are rows of
// mod_castlegate.json; here what computes: the coals' take with the dog's
// waking, the drops that scroll the snake's close-up towards a place out of
// view, the snake's mouth that opens after the second of scales and apple,
// the takes that close the snake once both are taken, the golden bone's part
// seen from the castle grounds, the touches and collectable 3's morph.
#include <optional>
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"
#include "game/module_base.h"

namespace game {

class rm_castlegate : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/rm_castlegate/mod_castlegate";
  static constexpr std::string_view kRoom = "rm_castlegate";
  static constexpr std::string_view kGrounds = "rm_nearcastle";
  static constexpr std::string_view kSnake = "zz_snake";
  static constexpr std::string_view kSnakeGate = "gzz_castlegate_snake";

  explicit rm_castlegate(plat::Platform& p);

  void Init() override;
  void PreOpen() override;
  void Open() override;
  StorySteps& Steps() { return steps_; }

  void get_coals();
  void get_sharpfang();
  void get_nestling();
  void use_goldenbone();
  void use_scales();
  void use_apple();
  void use_beanwrapping();
  void touch_dog();
  // 1: the zone that wants the scales; any other: the apple.
  void touch_snake(int num);
  void touch_bird();

 private:
  void RegisterOps();
  void Init_Subroom();
  void InitSteps();
  // The drop test of the snake's three items: the gate, the scroll towards
  // a place out of view, the place, else the wrong use.
  void SnakeDrop(std::string_view step, std::string_view scroll_gate, std::string_view scroll_button);
  // The scales or the apple, played live; the second of them opens the mouth.
  void FeedSnake(std::string_view step, std::string_view other);
  // The coals taken: the dog wakes (also from a touch).
  void TakeCoals();
  void CloseWhenDone(std::string_view other);
  void AnimMorphObject();

  StorySteps steps_;
  StorySteps grounds_;  // parts that wait for the castle grounds
};

}  // namespace game
