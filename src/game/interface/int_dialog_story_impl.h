#pragma once
// The game's story dialog skin `int_dialog_story_impl`
// ("assets/interface/int_dialog_story_impl"): the dialog's fades, the page
// change on the text, the skip button's fade-in and hover glow, and the
// places of the skip button and the continue label at the right screen
// edge. The dialog does not enter the shown-interface list.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_story_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_story_impl";
  static constexpr std::string_view kCore = "int_dialog_story";
  static constexpr std::string_view kText = "txt_int_dialog_story";
  static constexpr std::string_view kInput = "obj_int_dialog_story_input";
  static constexpr std::string_view kSkip = "obj_int_dialog_story_skip";
  static constexpr std::string_view kSkipFocus = "txt_int_dialog_story_skip_focus";
  static constexpr std::string_view kContinue = "obj_int_dialog_story_continue";

  explicit int_dialog_story_impl(plat::Platform& p);

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void ChangeBeginAnim(std::string_view event_id);
  void ChangeProcAnim(std::string_view event_id);
  void SkipShowAnim(std::string_view event_id);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();

 private:
  double button_x_ = 465;  // the skip button's and the continue label's
  double anim_time_ = 0.6;
  double change_time_ = 0.3;  // both halves together
  double skip_show_time_ = 0.3;
  double hover_time_ = 0.3;
};

}  // namespace game
