#pragma once
// The video dialog `int_dialog_video`: frames every video and cut scene the
// game plays full screen. It takes the playing object into itself, can block
// clicks on everything beneath, offers a skip button that becomes usable only
// after a delay, and shows subtitle lines. It neither starts nor stops the
// video: its callers do, and close the dialog themselves.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_video : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_dialog_video";
  static constexpr std::string_view kSkip = "obj_int_dialog_video_skip";
  static constexpr std::string_view kSkipText = "txt_int_dialog_video_skip";
  static constexpr std::string_view kSkipTimer = "tmr_int_dialog_video_skip";
  static constexpr std::string_view kInputBlocker = "obj_int_dialog_video_input";
  static constexpr std::string_view kSubtitleText = "txt_int_dialog_video_subtitle";

  explicit int_dialog_video(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;
  void SkipClick() override;

  // Frames the video object object_name. block_input: clicks stop at the
  // dialog. skip_func: a binding ("module:op" or {call, args}) run by the
  // skip button; skip_time: seconds after the fade-in before the button
  // shows (0: at once).
  void Show(std::string_view object_name, bool block_input, plat::Value skip_func, double skip_time);
  // The object shown, from Show until the end of the fade-out.
  const std::optional<std::string>& GetDialogVideoActive() const { return current_; }
  // params {show, text_id}: show 1 puts the line up, anything else takes it down.
  void ShowSubtitle(std::string_view message, const plat::Value& params);
  void HideSubtitle();

 private:
  void SkipTimerEnd();

  std::optional<std::string> current_;
  plat::Value skip_func_;
};

}  // namespace game
