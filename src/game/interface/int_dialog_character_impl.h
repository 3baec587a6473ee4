#pragma once
// The game's character dialog skin `int_dialog_character_impl`
// ("assets/interface/int_dialog_character_impl"): the frame's fixed size and
// pieces, which the core reads, the dialog's fades (it stands in the
// shown-interface list while open), the line change on the frame, and the
// skip button's place at the right screen edge and its hover glow.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_character_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_character_impl";
  static constexpr std::string_view kCore = "int_dialog_character";
  static constexpr std::string_view kGrid = "grd_int_dialog_character";
  static constexpr std::string_view kInput = "obj_int_dialog_character_input";
  static constexpr std::string_view kSkip = "obj_int_dialog_character_skip";
  static constexpr std::string_view kSkipFocus = "txt_int_dialog_character_skip_focus";

  explicit int_dialog_character_impl(plat::Platform& p);

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void ChangeBeginAnim(std::string_view event_id);
  void ChangeProcAnim(std::string_view event_id);
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();

 private:
  double skip_x_ = 977;
  double anim_time_ = 0.6;
  double change_time_ = 0.8;  // both halves together
  double hover_time_ = 0.3;
};

}  // namespace game
