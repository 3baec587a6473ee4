#pragma once
// The story dialog `int_dialog_story`: a picture with a page of narration, a
// continue button and a skip button that may come only after a delay. A
// further page for the same picture changes only the text. The caller says
// what continue and skip do; the dialog only runs those bindings.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_dialog_story : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_dialog_story";
  static constexpr std::string_view kText = "txt_int_dialog_story";
  static constexpr std::string_view kSkip = "obj_int_dialog_story_skip";
  static constexpr std::string_view kSkipText = "txt_int_dialog_story_skip";
  static constexpr std::string_view kContinue = "obj_int_dialog_story_continue";
  static constexpr std::string_view kContinueText = "txt_int_dialog_story_continue";
  static constexpr std::string_view kSkipTimer = "tmr_int_dialog_story_skip";

  explicit int_dialog_story(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override;
  void SkipClick() override;

  // Shows object_name with the page text_id. click_func and skip_func are
  // bindings ("module:op" or {call, args}; null for none); skip_time is how
  // long after the fade-in the skip button waits (0: there from the start).
  // For the picture already shown only the page changes: the bindings and
  // the skip button of its first page stay. show_character does nothing.
  void Show(std::string_view text_id, std::string_view object_name, plat::Value click_func, plat::Value skip_func,
            double skip_time = 0, bool show_character = false);
  void ContinueClick();

  // The picture shown, from Show until the end of the fade-out.
  const std::optional<std::string>& Current() const { return object_current_; }

 private:
  void SkipShow();

  std::optional<std::string> object_current_;
  plat::Value click_func_;
  plat::Value skip_func_;
  bool hiding_ = false;
};

}  // namespace game
