#pragma once
// The game's video dialog skin `int_dialog_video_impl`
// ("assets/interface/int_dialog_video_impl"): the dialog's fades, the skip
// button's place (it follows the right screen edge), fade-in and hover, and
// the subtitle's fades.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_video_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_dialog_video_impl";
  static constexpr std::string_view kCore = "int_dialog_video";
  static constexpr std::string_view kSkip = "obj_int_dialog_video_skip";
  static constexpr std::string_view kSkipFocus = "txt_int_dialog_video_skip_focus";
  static constexpr std::string_view kSkipTextFocus = "txt_int_dialog_video_skip_text_focus";
  static constexpr std::string_view kSubtitle = "obj_int_dialog_video_subtitle";
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  explicit int_dialog_video_impl(plat::Platform& p);

  void Init() override;
  void WideScreenUpdate() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void SkipShowAnim(std::string_view event_id);
  void SkipMouseDown();
  void SkipMouseEnterAnim();
  void SkipMouseLeaveAnim();
  void SubtitleShowAnim(std::string_view event_id);
  void SubtitleHideAnim(std::string_view event_id);

 private:
  double skip_x_ = 465;
  double anim_time_ = 0.6;
  double subtitle_time_ = 0.3;
  double skip_hover_time_ = 0.3;
  double skip_show_time_ = 0.3;
};

}  // namespace game
