#pragma once
// The plain dialog `int_dialog`: a framed box that sizes itself to a text
// (minigame rules, the refusals of the hint and skip buttons) and closes on
// a click. It takes clicks from the start of its fade-in.
#include <string>
#include <string_view>

#include "game/shared/interface/interface.h"
#include "game/shared/interface/widget.h"

namespace game {

class int_dialog : public WidgetCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_dialog";
  static constexpr std::string_view kText = "txt_int_dialog";

  explicit int_dialog(plat::Platform& p);

  void Init(int pos_z) override;
  void EventAnimEnd(std::string_view event_id) override;
  void Hide() override { Hide(plat::Value()); }

  // text: a string id; (x, y): the dialog's centre on the design screen.
  // extended goes to the skin's animations.
  void Show(std::string_view text, double x = 512, double y = 384, plat::Value extended = plat::Value());
  void Hide(plat::Value extended);
  void MouseDown() { Hide(plat::Value()); }
  // The level stands still until the dialog closes (a minigame's rules are
  // read with its clock stopped); a level paused already is left to its owner.
  void HoldLevel();

  // The dialog's size from the last Show (the frame may be drawn larger).
  Size2 DialogSize() const { return size_; }

 private:
  void ReleaseLevel();

  Size2 size_;
  bool holds_level_ = false;
};

}  // namespace game
