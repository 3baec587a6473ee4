#pragma once
// The game's tutorial window skin `int_tutorial_impl`
// ("assets/interface/int_tutorial_impl"): the frame's measures, which the
// bubble reads when it sizes itself, the answers and hover of its buttons,
// the window's fades and the arrows.
#include <string>
#include <string_view>

#include "game/shared/interface/int_tutorial.h"

namespace game {

class int_tutorial_impl : public TutorialSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_tutorial_impl";
  static constexpr std::string_view kCore = "int_tutorial";
  static constexpr std::string_view kRoot = "int_tutorial_impl";
  static constexpr std::string_view kButtonLeft = "obj_int_tutorial_buttons_left";
  static constexpr std::string_view kButtonRight = "obj_int_tutorial_buttons_right";
  static constexpr std::string_view kButtonCenter = "obj_int_tutorial_buttons_center";
  static constexpr std::string_view kCatcher = "obj_int_tutorial_transpanent";
  // The arrow as laid out in scene data; arrows on screen add "_<n>".
  static constexpr std::string_view kArrow = "spr_int_tutorial_arrow";
  static constexpr std::string_view kArrowPicture = "assets/interface/resources/tutorial_arrow";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_tutorial_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void ArrowShow(int arrow_id, const plat::Value& arrow_params) override;
  void ArrowHide(int arrow_id) override;
  // Starts the endless bob of an arrow toward where it points.
  void ArrowAnim(std::string_view arrow = kArrow);

  // A button's answer: the bubble's MouseDown, then the click.
  void ButtonClick(std::string_view button_id);
  void ButtonMouseEnter(std::string_view button);
  void ButtonMouseLeave(std::string_view button);

  static std::string ArrowName(int arrow_id) { return std::string(kArrow) + "_" + std::to_string(arrow_id); }
  // "spr_" + the button's name after its first "_" + "_focus".
  static std::string FocusOf(std::string_view button);
  // The callers' angle (radians, counter-clockwise, 0 pointing down) and the
  // scene's (degrees, clockwise).
  static double SceneAngle(double ang);
  static double ArrowAngle(double scene_angle);

  double FADE_TIME = 0.3;
  double FOCUS_TIME = 0.3;
  double ARROW_FADE_TIME = 0.3;
  double ARROW_MOVE = 20;        // how far an arrow bobs
  double ARROW_MOVE_TIME = 0.7;  // each way
};

}  // namespace game
