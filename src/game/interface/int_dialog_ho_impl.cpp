/*
 * Opens the dialog by growing it from nothing and closes it by shrinking it again, while the
 * root's alpha changes in one half of that time. Only the scale animation carries the report, so
 * the core hears once per opening or closing. Presses on the button and on the get control lead to
 * the core's "MouseDown"; hover and cursor are handled here.
 */
#include "game/interface/int_dialog_ho_impl.h"

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_dialog_ho_impl::int_dialog_ho_impl(plat::Platform& p) : WidgetImpl(p) {
  // The parameter type admits only methods without arguments that return nothing, so a handler of
  // another shape needs its own Bind call.
  auto op = [this](std::string name, void (int_dialog_ho_impl::*fn)()) { Bind(std::move(name), fn); };
  op("ButtonMouseDown", &int_dialog_ho_impl::ButtonMouseDown);
  op("GetMouseDown", &int_dialog_ho_impl::GetMouseDown);
  op("ButtonMouseEnter", &int_dialog_ho_impl::ButtonMouseEnter);
  op("ButtonMouseLeave", &int_dialog_ho_impl::ButtonMouseLeave);
  op("ExitMouseEnter", &int_dialog_ho_impl::ExitMouseEnter);
  op("ExitMouseLeave", &int_dialog_ho_impl::ExitMouseLeave);
}

void int_dialog_ho_impl::Init() {
  SHOW_ANIM_TIME = 0.6;
  MOUSE_OVER_ANIM_TIME = 0.3;
  ForgetShownList();
  plat::Input& in = plat_.input();
  in.SetHandler(kButton, plat::Event::Press, {Name(), "ButtonMouseDown"});
  in.SetHandler(kButton, plat::Event::Enter, {Name(), "ButtonMouseEnter"});
  in.SetHandler(kButton, plat::Event::Leave, {Name(), "ButtonMouseLeave"});
  // This control gets a press handler only; the hover glow belongs to the button.
  in.SetHandler(kGet, plat::Event::Press, {Name(), "GetMouseDown"});
  // The field's press is the core's own, given only while the dialog is open.
  in.SetHandler(kExit, plat::Event::Enter, {Name(), "ExitMouseEnter"});
  in.SetHandler(kExit, plat::Event::Leave, {Name(), "ExitMouseLeave"});
}

void int_dialog_ho_impl::ShowAnim(std::string_view event_id) {
  EnterShownList(kCore);
  plat::Animator& a = plat_.anim();
  a.Start(kScaled, plat::Channel::Scale, {{0, 2, {0.0, 0.0}}, {SHOW_ANIM_TIME, 2, {1.0, 1.0}}},
          ReportTo(std::string(kCore), std::string(event_id)));
  // The middle key holds the alpha at 0 for the first half: with 0.6 s the root stays unseen until
  // 0.3 s and is opaque at 0.6 s, when the growth ends too.
  a.Start(kRoot, plat::Channel::Alpha,
          {{0, 2, {0.0}}, {SHOW_ANIM_TIME / 2, 2, {0.0}}, {SHOW_ANIM_TIME, 2, {1.0}}});
}

void int_dialog_ho_impl::HideAnim(std::string_view event_id) {
  LeaveShownList();
  plat::Animator& a = plat_.anim();
  a.Start(kScaled, plat::Channel::Scale, {{0, 1, {1.0, 1.0}}, {SHOW_ANIM_TIME, 1, {0.0, 0.0}}},
          ReportTo(std::string(kCore), std::string(event_id)));
  // The mirror of the show: the root is gone at 0.3 s and stays at 0 while the shrinking runs on
  // to 0.6 s. The last key keeps both animations equally long.
  a.Start(kRoot, plat::Channel::Alpha,
          {{0, 1, {1.0}}, {SHOW_ANIM_TIME / 2, 1, {0.0}}, {SHOW_ANIM_TIME, 1, {0.0}}});
}

void int_dialog_ho_impl::ButtonMouseDown() {
  skin_anim::PlayAudio(plat_, kTakeSound);
  plat_.modules().Call(kCore, "MouseDown");
  skin_anim::PlayAudio(plat_, kClickSound);
}

// The same take as the button's, without the click sound after it.
void int_dialog_ho_impl::GetMouseDown() {
  skin_anim::PlayAudio(plat_, kTakeSound);
  plat_.modules().Call(kCore, "MouseDown");
}

void int_dialog_ho_impl::ButtonMouseEnter() {
  // Enter and leave use the same settings, so a change to one belongs in the other too.
  skin_anim::HoverEnter(plat_, kButtonFocus, {MOUSE_OVER_ANIM_TIME, 2, 1});
}

void int_dialog_ho_impl::ButtonMouseLeave() {
  skin_anim::HoverLeave(plat_, kButtonFocus, {MOUSE_OVER_ANIM_TIME, 2, 1});
}

// The exit zone has no glow here, only a cursor, so its leave handler has to put the default
// cursor back itself.
void int_dialog_ho_impl::ExitMouseEnter() { skin_anim::SetCursor(plat_, "CURSOR_DOWN"); }

void int_dialog_ho_impl::ExitMouseLeave() { skin_anim::SetCursor(plat_, "CURSOR_DEFAULT"); }

}  // namespace game
