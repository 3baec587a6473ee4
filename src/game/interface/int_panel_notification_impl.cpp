/*
 * Slides the notification panel in and out sideways and lights the glow of a go-to button under
 * the pointer. Init sets the slide positions and wires the buttons of both kinds: presses go
 * straight to the core widget kCore, while hovers come back to this skin. Both slides pass the
 * caller's event_id to the core through ReportTo.
 */
#include "game/interface/int_panel_notification_impl.h"

#include "platform/platform.h"

namespace game {

int_panel_notification_impl::int_panel_notification_impl(plat::Platform& p) : NotificationSkin(p) {
  Bind("SetExtended", [this](std::string_view type, const plat::Value& params) { SetExtended(type, params); });
  Bind("ShowAnim", &int_panel_notification_impl::ShowAnim);
  Bind("HideAnim", &int_panel_notification_impl::HideAnim);
  // The scene passes the button as the sender.
  Bind("MouseEnterAnim", &int_panel_notification_impl::MouseEnterAnim);
  Bind("MouseLeaveAnim", &int_panel_notification_impl::MouseLeaveAnim);
}

std::string int_panel_notification_impl::Button(std::string_view kind) {
  return "btn_int_panel_notification_" + std::string(kind) + "_goto";
}

// Swaps the part up to the first underscore for "spr_", so "btn_int_panel_notification_coin_goto"
// gives "spr_int_panel_notification_coin_goto_focus". A name without an underscore is kept whole.
std::string int_panel_notification_impl::Glow(std::string_view button) {
  std::string_view rest = button;
  if (const auto cut = rest.find('_'); cut != std::string_view::npos) rest.remove_prefix(cut + 1);
  return "spr_" + std::string(rest) + "_focus";
}

void int_panel_notification_impl::Init() {
  DELAY_TIME = 4;
  DIRECTION = -1;
  POSITION = 0;
  shown_x_ = 128;
  hidden_x_ = -128;
  slide_time_ = 0.6;
  focus_ = {0.3, 3, 3, true};
  plat::Input& in = plat_.input();
  for (std::string_view kind : kKinds) {
    const std::string button = Button(kind);
    in.SetHandler(button, plat::Event::Press, {std::string(kCore), "MouseDown"});
    // The final true asks for the sender, which lets one handler serve both buttons: Glow derives
    // the sprite from the name it is given.
    in.SetHandler(button, plat::Event::Enter, {Name(), "MouseEnterAnim", plat::Value::array(), true});
    in.SetHandler(button, plat::Event::Leave, {Name(), "MouseLeaveAnim", plat::Value::array(), true});
  }
}

void int_panel_notification_impl::SetExtended(std::string_view notification_type,
                                              const plat::Value& notification_params) {
  if (!notification_params.is_object()) return;
  // The type only picks the text object by name and is not checked against kKinds, so a new kind
  // also needs its own text object in the scene.
  plat_.scene().ApplyParams("txt_int_panel_notification_" + std::string(notification_type), notification_params);
}

void int_panel_notification_impl::ShowAnim(std::string_view event_id) {
  skin_anim::Slide(plat_, kSlider, skin_anim::Axis::X, {{0, 0, hidden_x_}, {slide_time_, 2, shown_x_}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_panel_notification_impl::HideAnim(std::string_view event_id) {
  skin_anim::Slide(plat_, kSlider, skin_anim::Axis::X, {{0, 0, shown_x_}, {slide_time_, 1, hidden_x_}},
                   ReportTo(std::string(kCore), std::string(event_id)));
}

void int_panel_notification_impl::MouseEnterAnim(std::string_view button) {
  skin_anim::HoverEnter(plat_, Glow(button), focus_);
}

void int_panel_notification_impl::MouseLeaveAnim(std::string_view button) {
  skin_anim::HoverLeave(plat_, Glow(button), focus_);
}

}  // namespace game
