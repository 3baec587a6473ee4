/*
 * Animates the video dialog, its skip button and its subtitle, and reports the end of each fade to
 * the core under the caller's event id. All three skip button events arrive at this skin first; a
 * press is then passed on to the core as SkipClick. ShowAnim and HideAnim also keep the
 * shown-interface list in step with the dialog, and Init clears this skin's part in it.
 */
#include "game/interface/int_dialog_video_impl.h"

#include "game/interface/skin_anim.h"
#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

int_dialog_video_impl::int_dialog_video_impl(plat::Platform& p) : WidgetImpl(p) {
  Bind("SkipShowAnim", &int_dialog_video_impl::SkipShowAnim);
  Bind("SubtitleShowAnim", &int_dialog_video_impl::SubtitleShowAnim);
  Bind("SubtitleHideAnim", &int_dialog_video_impl::SubtitleHideAnim);
  Bind("SkipMouseDown", &int_dialog_video_impl::SkipMouseDown);
  Bind("SkipMouseEnterAnim", &int_dialog_video_impl::SkipMouseEnterAnim);
  Bind("SkipMouseLeaveAnim", &int_dialog_video_impl::SkipMouseLeaveAnim);
}

void int_dialog_video_impl::Init() {
  DIRECTION = 0;
  skip_x_ = 465;
  anim_time_ = 0.6;
  subtitle_time_ = 0.3;
  skip_hover_time_ = 0.3;
  skip_show_time_ = 0.3;
  ForgetShownList();
  plat::Input& in = plat_.input();
  in.SetHandler(kSkip, plat::Event::Press, {Name(), "SkipMouseDown"});
  in.SetHandler(kSkip, plat::Event::Enter, {Name(), "SkipMouseEnterAnim"});
  in.SetHandler(kSkip, plat::Event::Leave, {Name(), "SkipMouseLeaveAnim"});
}

void int_dialog_video_impl::WideScreenUpdate() {
  // The button keeps its distance from the right screen edge.
  double x = skip_x_;
  // Both conditions must hold for a shift: a wide screen and an existing interface instance.
  // Otherwise the button stays at skip_x_.
  if (plat_.device().wide_screen)
    if (auto* m = interface::Of(plat_)) x += m->WideScreenOffset();
  plat_.scene().Set(kSkip, plat::Prop::X, x);
}

void int_dialog_video_impl::ShowAnim(std::string_view event_id) {
  // The list is updated before the fade starts, so the dialog counts as shown from the first frame
  // of its opening.
  EnterShownList(kCore);
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {0.0}}, {anim_time_, 3, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_video_impl::HideAnim(std::string_view event_id) {
  // The dialog leaves the list at the start of the fade, not at its end, so it no longer counts as
  // shown while still fading.
  LeaveShownList();
  plat_.anim().Start(kCore, plat::Channel::Alpha, {{0, 3, {1.0}}, {anim_time_, 3, {0.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_video_impl::SkipShowAnim(std::string_view event_id) {
  plat_.anim().Start(kSkip, plat::Channel::Alpha, {{0, 3, {0.0}}, {skip_show_time_, 3, {1.0}}},
                     ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_video_impl::SkipMouseDown() {
  // The core handles the skip first; the sound follows whatever the result of that call.
  plat_.modules().Call(kCore, "SkipClick");
  skin_anim::PlayAudio(plat_, kClickSound);
}

void int_dialog_video_impl::SkipMouseEnterAnim() {
  // Both hover texts move together, timed by the first.
  skin_anim::SetCursor(plat_, "CURSOR_HAND");
  // One reading serves both texts. A separate time for each could let them drift apart when the
  // pointer returns in the middle of a fade.
  const double a = plat_.scene().Get(kSkipFocus, plat::Prop::Alpha);
  const double t = skin_anim::FadeInTime(a, skip_hover_time_);
  for (std::string_view glow : {kSkipFocus, kSkipTextFocus}) plat_.anim().To(glow, plat::Channel::Alpha, {1.0}, t, 3);
}

void int_dialog_video_impl::SkipMouseLeaveAnim() {
  skin_anim::SetCursor(plat_, "CURSOR_DEFAULT");
  // The alpha is read before either track starts, so a leave during the fade-in is timed from the
  // level reached so far.
  const double a = plat_.scene().Get(kSkipFocus, plat::Prop::Alpha);
  const double t = skin_anim::FadeOutTime(a, skip_hover_time_);
  for (std::string_view glow : {kSkipFocus, kSkipTextFocus}) plat_.anim().To(glow, plat::Channel::Alpha, {0.0}, t, 3);
}

void int_dialog_video_impl::SubtitleShowAnim(std::string_view event_id) {
  skin_anim::FadeIn(plat_, kSubtitle, subtitle_time_, 3, ReportTo(std::string(kCore), std::string(event_id)));
}

void int_dialog_video_impl::SubtitleHideAnim(std::string_view event_id) {
  skin_anim::FadeOut(plat_, kSubtitle, subtitle_time_, 3, ReportTo(std::string(kCore), std::string(event_id)));
}

}  // namespace game
