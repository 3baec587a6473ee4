/*
 * Animates the story dialog on behalf of its core, which makes the decisions. Presses on the skip
 * button and the input field go straight to the core as SkipClick and ContinueClick, while the
 * hover events come back to this skin by name. The show, hide, page change and skip fades pass
 * their event id to the core through ReportTo, so the core learns which one has ended.
 */
#include "game/interface/int_dialog_story_impl.h"

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_dialog_story_impl::int_dialog_story_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("ChangeBeginAnim", &int_dialog_story_impl::ChangeBeginAnim);
  Bind("ChangeProcAnim", &int_dialog_story_impl::ChangeProcAnim);
  Bind("SkipShowAnim", &int_dialog_story_impl::SkipShowAnim);
  Bind("SkipMouseEnterAnim", &int_dialog_story_impl::SkipMouseEnterAnim);
  Bind("SkipMouseLeaveAnim", &int_dialog_story_impl::SkipMouseLeaveAnim);
}

void int_dialog_story_impl::Init() {
  button_x_ = 465;
  anim_time_ = 0.6;
  change_time_ = 0.3;
  skip_show_time_ = 0.3;
  hover_time_ = 0.3;
  plat::Input& in = plat_.input();
  in.SetHandler(kSkip, plat::Event::Press, {std::string(kCore), "SkipClick"});
  in.SetHandler(kSkip, plat::Event::Enter, {Name(), "SkipMouseEnterAnim"});
  in.SetHandler(kSkip, plat::Event::Leave, {Name(), "SkipMouseLeaveAnim"});
  in.SetHandler(kInput, plat::Event::Press, {std::string(kCore), "ContinueClick"});
}

void int_dialog_story_impl::WideScreenUpdate() {
  // Both keep their distance from the right screen edge.
  double x = button_x_;
  // The offset is added to a local copy, so repeated updates start from button_x_ again and do not
  // add up.
  if (plat_.device().wide_screen)
    if (auto* m = interface::Of(plat_)) x += m->WideScreenOffset();
  plat_.scene().Set(kSkip, plat::Prop::X, x);
  plat_.scene().Set(kContinue, plat::Prop::X, x);
}

void int_dialog_story_impl::ShowAnim(std::string_view event_id) {
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 0, {0.0}}, {anim_time_, 0, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_story_impl::HideAnim(std::string_view event_id) {
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 0, {1.0}}, {anim_time_, 0, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

// A change that meets a half-faded text takes only the share of the time
// that is left.
void int_dialog_story_impl::ChangeBeginAnim(std::string_view event_id) {
  // First half of a page change, 0.15 of the 0.3 in change_time_. Nothing here starts the second
  // half: ChangeProcAnim needs a call of its own.
  skin_anim::FadeOut(plat_, kText, change_time_ / 2, 0, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_story_impl::ChangeProcAnim(std::string_view event_id) {
  skin_anim::FadeIn(plat_, kText, change_time_ / 2, 0, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_story_impl::SkipShowAnim(std::string_view event_id) {
  // The skip button has an alpha track separate from the dialog's, so it can appear later than the
  // dialog itself.
  plat_.anim().Start(kSkip, plat::Channel::Alpha, {{0, 0, {0.0}}, {skip_show_time_, 0, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_story_impl::SkipMouseEnterAnim() {
  skin_anim::HoverEnter(plat_, kSkipFocus, {hover_time_, 0, 0, true});
}

void int_dialog_story_impl::SkipMouseLeaveAnim() {
  skin_anim::HoverLeave(plat_, kSkipFocus, {hover_time_, 0, 0, true});
}

}  // namespace game
