/*
 * Builds the scene names of one small button from its short name and turns pointer events on its
 * click object into calls of the skin's operations, found by name. The base constructor binds
 * those operations, and Init later names them in the handlers, so the strings in both places must
 * agree. A press goes on to the core module's MouseDown, while the hover touches just the glow.
 * The slides of the minigame buttons report their end to the same core.
 */
#include "game/interface/button_skin.h"

#include "game/shared/interface/plain_button.h"
#include "platform/platform.h"

namespace game {

// root_ is built from core_, so core_ must stay declared before it. For "info" the four names are
// int_button_info, int_button_info_impl, obj_int_button_info and spr_int_button_info_focus.
ButtonSkin::ButtonSkin(plat::Platform& p, std::string_view button)
    : WidgetImpl(p),
      core_("int_button_" + std::string(button)),
      root_(core_ + "_impl"),
      click_("obj_int_button_" + std::string(button)),
      glow_("spr_int_button_" + std::string(button) + "_focus") {
  // These point to virtual members, so one binding here reaches the override in the derived skin.
  Bind("LdMouseDown", &ButtonSkin::LdMouseDown);
  Bind("MouseEnterAnim", &ButtonSkin::MouseEnterAnim);
  Bind("MouseLeaveAnim", &ButtonSkin::MouseLeaveAnim);
}

void ButtonSkin::BindClickObject(std::string_view press_op, std::string_view enter_op, std::string_view leave_op) {
  plat::Input& in = plat_.input();
  in.SetHandler(click_, plat::Event::Press, {Name(), std::string(press_op)});
  in.SetHandler(click_, plat::Event::Enter, {Name(), std::string(enter_op)});
  // An empty leave_op sets nothing; it does not clear a Leave handler set earlier.
  if (!leave_op.empty()) in.SetHandler(click_, plat::Event::Leave, {Name(), std::string(leave_op)});
}

void ButtonSkin::CoreMouseDown() {
  // The core is looked up at each press; when none is found the press has no effect on it.
  if (auto* core = plat_.modules().Get<PlainButton>(core_)) core->MouseDown();
}

// --- guide and menu ---------------------------------------------------------------------------

ClickGlowSkin::ClickGlowSkin(plat::Platform& p, std::string_view button) : ButtonSkin(p, button) {}

void ClickGlowSkin::Init() {
  DIRECTION = 0;
  MOUSE_OVER_ANIM_TIME = 0.3;
  BindClickObject("LdMouseDown", "MouseEnterAnim", "MouseLeaveAnim");
}

void ClickGlowSkin::LdMouseDown() {
  CoreMouseDown();
  skin_anim::PlayAudio(plat_, kClickSound);
}

void ClickGlowSkin::MouseEnterAnim() { skin_anim::HoverEnter(plat_, Glow(), GlowFade()); }

void ClickGlowSkin::MouseLeaveAnim() { skin_anim::HoverLeave(plat_, Glow(), GlowFade()); }

// --- info and reset ---------------------------------------------------------------------------

MinigameButtonSkin::MinigameButtonSkin(plat::Platform& p, std::string_view button)
    : ButtonSkin(p, button), timer_("tmr_int_button_" + std::string(button)) {}

void MinigameButtonSkin::Init() {
  DIRECTION = 1;
  POSITION = 956;
  MOUSE_OVER_ANIM_TIME = 0.3;
  MOVE_ANIM_POS_X_BEG = 1180;
  MOVE_ANIM_POS_X_END = 956;
  MOVE_ANIM_TIME = 0.6;
  BindClickObject("LdMouseDown", "MouseEnterAnim", {});
}

// Half of the width beyond 1024, zero at 1024 itself. At a width of 1366 the shift is 171, so
// ShowAnim slides from 1351 to 1127 and HideAnim goes back the same way.
double MinigameButtonSkin::WideShift() const { return 0.5 * (plat_.device().AppWidth() - 1024) * DIRECTION; }

void MinigameButtonSkin::ShowAnim(std::string_view event_id) {
  const double w = WideShift();
  skin_anim::Slide(plat_, Root(), skin_anim::Axis::X,
                   {{0, 0, w + MOVE_ANIM_POS_X_BEG}, {MOVE_ANIM_TIME, 2, w + MOVE_ANIM_POS_X_END}},
                   ReportTo(Core(), std::string(event_id)));
}

void MinigameButtonSkin::HideAnim(std::string_view event_id) {
  const double w = WideShift();
  skin_anim::Slide(plat_, Root(), skin_anim::Axis::X,
                   {{0, 0, w + MOVE_ANIM_POS_X_END}, {MOVE_ANIM_TIME, 1, w + MOVE_ANIM_POS_X_BEG}},
                   ReportTo(Core(), std::string(event_id)));
}

void MinigameButtonSkin::LdMouseDown() {
  // The sound is started before the core hears of the press, the reverse of ClickGlowSkin.
  skin_anim::PlayAudio(plat_, kClickSound);
  CoreMouseDown();
}

void MinigameButtonSkin::MouseEnterAnim() {
  skin_anim::HoverEnter(plat_, Glow(), GlowFade());
  // Looked up when it ends: the skin may be gone by then.
  plat::Platform* p = &plat_;
  plat_.scene().TimerStart(timer_, GLOW_TIME, [p, name = Name()] {
    if (auto* skin = p->modules().Get<MinigameButtonSkin>(name)) skin->MouseLeaveAnim();
  });
}

void MinigameButtonSkin::MouseLeaveAnim() { skin_anim::HoverLeave(plat_, Glow(), GlowFade()); }

}  // namespace game
