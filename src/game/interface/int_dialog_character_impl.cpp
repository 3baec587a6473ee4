/*
 * Holds the measures of the dialog's frame, wires its input and runs its fades. Presses on the
 * field and on the skip button go straight to the core, while the skip button's hover comes back
 * here. Show, hide and both halves of a line change each pass the core's event id to an end
 * report, which tells the core that the step is over.
 */
#include "game/interface/int_dialog_character_impl.h"

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_dialog_character_impl::int_dialog_character_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("ChangeBeginAnim", &int_dialog_character_impl::ChangeBeginAnim);
  Bind("ChangeProcAnim", &int_dialog_character_impl::ChangeProcAnim);
  Bind("SkipMouseEnterAnim", &int_dialog_character_impl::SkipMouseEnterAnim);
  Bind("SkipMouseLeaveAnim", &int_dialog_character_impl::SkipMouseLeaveAnim);
}

void int_dialog_character_impl::Init() {
  // Back to the defaults first, so a repeated Init does not keep a value changed in between; the
  // lines below then set this frame's own measures.
  grid = GridConstants{};
  grid.CORNER_W = 87;
  grid.CORNER_H = 63;
  grid.MID_W = 4;
  grid.MID_H = 2;
  grid.FIXED_W = 500;
  grid.FIXED_H = 300;
  skip_x_ = 977;
  anim_time_ = 0.6;
  change_time_ = 0.8;
  hover_time_ = 0.3;
  ForgetShownList();
  plat::Input& in = plat_.input();
  in.SetHandler(kInput, plat::Event::Press, {std::string(kCore), "ContinueClick"});
  in.SetHandler(kSkip, plat::Event::Press, {std::string(kCore), "SkipClick"});
  in.SetHandler(kSkip, plat::Event::Enter, {Name(), "SkipMouseEnterAnim"});
  in.SetHandler(kSkip, plat::Event::Leave, {Name(), "SkipMouseLeaveAnim"});
}

void int_dialog_character_impl::WideScreenUpdate() {
  // The button keeps its distance from the right screen edge.
  double x = skip_x_;
  if (plat_.device().wide_screen)
    if (auto* m = interface::Of(plat_)) x += m->WideScreenOffset();
  // Worked out from skip_x_ each time, not from the button's present place, so repeated updates do
  // not add up: an offset of 100 gives 1077 however often this runs. Without a wide screen or an
  // interface module the button goes to 977.
  plat_.scene().Set(kSkip, plat::Prop::X, x);
}

void int_dialog_character_impl::ShowAnim(std::string_view event_id) {
  // Entered as the fade-in starts and left as the fade-out starts, so a dialog that is fading out
  // no longer counts as shown.
  EnterShownList(kCore);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 0, {0.0}}, {anim_time_, 0, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_character_impl::HideAnim(std::string_view event_id) {
  LeaveShownList();
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 0, {1.0}}, {anim_time_, 0, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

// The frame fades with its text; a change that meets a half-faded frame
// takes only the share of the time that is left.
void int_dialog_character_impl::ChangeBeginAnim(std::string_view event_id) {
  // Each half takes 0.4 of the 0.8 s. The report marks the point where the frame is faded out and
  // its contents can change unseen.
  skin_anim::FadeOut(plat_, kGrid, change_time_ / 2, 0, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_character_impl::ChangeProcAnim(std::string_view event_id) {
  // Works on the same object as ChangeBeginAnim, so it belongs after that half's report; started
  // earlier, the two fades would compete for the frame.
  skin_anim::FadeIn(plat_, kGrid, change_time_ / 2, 0, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_character_impl::SkipMouseEnterAnim() {
  skin_anim::HoverEnter(plat_, kSkipFocus, {hover_time_, 0, 0, true});
}

void int_dialog_character_impl::SkipMouseLeaveAnim() {
  skin_anim::HoverLeave(plat_, kSkipFocus, {hover_time_, 0, 0, true});
}

}  // namespace game
