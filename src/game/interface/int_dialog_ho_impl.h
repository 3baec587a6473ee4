/*
 * Declares a WidgetImpl skin that keeps its scene object names, sounds and module path as
 * compile-time constants and adds mouse handlers to the overridden Init, ShowAnim and HideAnim.
 * Both animation methods take an event id from their caller. The button and the exit have enter
 * and leave methods in pairs, while the get object has a press method alone.
 */
#pragma once
// The game's scene-completion dialog skin `int_dialog_ho_impl`
// ("assets/interface/int_dialog_ho_impl"): the dialog's opening and closing
// motion and its three controls (the button, the reward, the field around).
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_ho_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_ho_impl";
  static constexpr std::string_view kRoot = "int_dialog_ho_impl";
  static constexpr std::string_view kCore = "int_dialog_ho";
  static constexpr std::string_view kScaled = "obj_int_dialog_ho_root";
  static constexpr std::string_view kButton = "obj_int_dialog_ho_button";
  static constexpr std::string_view kButtonFocus = "spr_int_dialog_ho_button_focus";
  static constexpr std::string_view kGet = "obj_int_dialog_ho_get";
  static constexpr std::string_view kExit = "obj_int_dialog_ho_exit";
  static constexpr std::string_view kTakeSound = "assets/levels/common/audio/aud_get_inv_sfx";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_dialog_ho_impl(plat::Platform& p);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;

  void ButtonMouseDown();
  void GetMouseDown();
  void ButtonMouseEnter();
  void ButtonMouseLeave();
  void ExitMouseEnter();
  void ExitMouseLeave();

 private:
  // Both durations are members of each instance with defaults, not constants; the hover one is
  // half the opening one.
  double SHOW_ANIM_TIME = 0.6;
  double MOUSE_OVER_ANIM_TIME = 0.3;
};

}  // namespace game
