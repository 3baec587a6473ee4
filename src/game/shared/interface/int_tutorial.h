#pragma once
// The tutorial bubble `int_tutorial`: one tutorial text at a given point,
// with answer buttons and optional bobbing arrows that point at things on
// the screen. Answers go to the shell as "Event_Tutorial_Click" with
// {button_id}, and only while the bubble is fully shown. It can block all
// input below it; while it fades out every bubble blocks.
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

// What the bubble asks of its skin beyond the contract: its arrows.
class TutorialSkin : public WidgetImpl {
 public:
  using WidgetImpl::WidgetImpl;
  // Makes arrow `arrow_id` (from 1) from {pos_x, pos_y, ang} under the
  // skin's root and starts it.
  virtual void ArrowShow(int arrow_id, const plat::Value& arrow_params) = 0;
  // Fades arrow `arrow_id` out and deletes it.
  virtual void ArrowHide(int arrow_id) = 0;
};

class int_tutorial : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_tutorial";
  static constexpr std::string_view kMessage = "Event_Tutorial_Click";
  static constexpr std::string_view kSkinRoot = "int_tutorial_impl";
  static constexpr std::string_view kText = "txt_int_tutorial";
  static constexpr std::string_view kBlocker = "obj_int_tutorial_input";
  static constexpr std::string_view kCatcher = "obj_int_tutorial_transpanent";
  static constexpr std::string_view kTimer = "tmr_int_tutorial";

  explicit int_tutorial(plat::Platform& p);

  void Init(int pos_z) override;
  void Destroy() override;
  void EventAnimEnd(std::string_view event_id) override;

  // Opens the bubble with the text id `text` centred at `pos`; `arrows` is
  // a list of {pos_x, pos_y, ang} or null. Ignored unless closed.
  void Show(std::string_view text, bool blocking, plat::Point pos, const plat::Value& arrows = plat::Value());
  // Closes the bubble; ignored unless fully shown.
  void Hide() override;
  // An answer; sent only while fully shown.
  void MouseDown(std::string_view button_id);
  // The back button: a fully shown bubble answers "yes".
  bool GetTutorialActive();
  // Mark the fade-in or fade-out as over at once; input, visibility and the
  // running fade are left alone.
  void ForceShowEnd();
  void ForceHideEnd();

  bool IsActive() const { return !closed_; }
  bool IsShowing() const { return showing_; }
  bool IsShown() const { return shown_; }
  bool IsClosing() const { return closing_; }
  bool IsClosed() const { return closed_; }
  bool Blocking() const { return blocking_; }
  // Arrows of the bubble on screen (none: it came without a list).
  std::optional<int> ArrowCount() const { return arrow_count_; }
  // The bubble's size from its last Show (the frame may be drawn larger).
  Size2 BubbleSize() const { return size_; }

 private:
  TutorialSkin* Skin() const;

  bool showing_ = false;
  bool shown_ = false;
  bool closing_ = false;
  bool closed_ = true;
  bool blocking_ = false;
  std::optional<int> arrow_count_;
  Size2 size_;
};

}  // namespace game
