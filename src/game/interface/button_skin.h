#pragma once
// What the skins of the small buttons share: a click object
// "obj_int_button_<name>" under the skin's root "int_button_<name>_impl",
// and a glow "spr_int_button_<name>_focus" that fades under the pointer.
#include <string>
#include <string_view>

#include "game/interface/skin_anim.h"
#include "game/shared/interface/widget.h"

namespace game {

class ButtonSkin : public WidgetImpl {
 public:
  // button: "guide", "info", ...
  ButtonSkin(plat::Platform& p, std::string_view button);

  const std::string& Core() const { return core_; }
  const std::string& Root() const { return root_; }
  const std::string& ClickObject() const { return click_; }
  const std::string& Glow() const { return glow_; }

  // The click and the pointer, as the scene bindings call them.
  virtual void LdMouseDown() {}
  virtual void MouseEnterAnim() {}
  virtual void MouseLeaveAnim() {}

  // A full fade of the glow, and of the map button's move.
  double MOUSE_OVER_ANIM_TIME = 0.3;

 protected:
  // Binds the click object's press, pointer enter and (when leave_op is
  // given) pointer leave to operations of this skin.
  void BindClickObject(std::string_view press_op, std::string_view enter_op, std::string_view leave_op);
  // The core's MouseDown.
  void CoreMouseDown();
  skin_anim::HoverFade GlowFade() const { return {MOUSE_OVER_ANIM_TIME, 2, 1, true}; }

 private:
  std::string core_, root_, click_, glow_;
};

// Guide and menu buttons: a click reaches the core first and then plays the
// menu click; the glow follows the pointer in and out.
class ClickGlowSkin : public ButtonSkin {
 public:
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_menu_clk";

  ClickGlowSkin(plat::Platform& p, std::string_view button);

  void Init() override;
  void LdMouseDown() override;
  void MouseEnterAnim() override;
  void MouseLeaveAnim() override;
};

// The minigame buttons (info, reset): they slide in from beyond the right
// edge and keep their distance from it on wide screens; the glow goes out by
// itself 1.5 s after the pointer entered, so the button has no leave binding.
class MinigameButtonSkin : public ButtonSkin {
 public:
  static constexpr std::string_view kClickSound = "assets/levels/common/audio/aud_task";

  MinigameButtonSkin(plat::Platform& p, std::string_view button);

  void Init() override;
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
  void LdMouseDown() override;
  void MouseEnterAnim() override;
  void MouseLeaveAnim() override;

  const std::string& GlowTimer() const { return timer_; }

  double MOVE_ANIM_POS_X_BEG = 1180;  // beyond the right edge
  double MOVE_ANIM_POS_X_END = 956;
  double MOVE_ANIM_TIME = 0.6;
  double GLOW_TIME = 1.5;

 private:
  // Both slides run between their fixed ends, shifted like POSITION.
  double WideShift() const;
  std::string timer_;
};

}  // namespace game
