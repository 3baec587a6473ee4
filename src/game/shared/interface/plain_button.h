#pragma once
// The small buttons whose core only turns a click into an interface message
// (guide, info, reset, map, menu). What the click does is decided by the
// shell's handler and the gameplay core; the look, the hover and the click
// sound belong to each button's skin.
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class PlainButton : public WidgetCore {
 public:
  // message: what a click sends, with an empty payload.
  PlainButton(plat::Platform& p, std::string_view message);

  void Init(int pos_z) override;

  void MouseDown();
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// The minigame buttons (info, reset): shown and hidden with the minigame,
// sliding in from the right edge; no input while they slide.
class SlidingButton : public PlainButton {
 public:
  SlidingButton(plat::Platform& p, std::string_view message);

  void Show();
  void Hide() override;
  void EventAnimEnd(std::string_view event_id) override;
};

}  // namespace game
