/*
 * Hangs a playing video object under the dialog and manages the skip button, the input blocker and
 * the subtitles around it. Show sets the parts up and starts the fade-in; EventAnimEnd then
 * enables skip at once or through a timer. Hide only starts the fade-out, and current_ keeps its
 * name until that ends, which is what makes Show turn down a further video meanwhile.
 */
#include "game/shared/interface/int_dialog_video.h"

#include <utility>

#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/scene_data.h"
#include "platform/video.h"

namespace game {

namespace {

// "show" is 1 (or true) to put a line up.
bool IsOne(const plat::Value& v) {
  // True, 1 and 1.0 count as one; 2, the text "1" and null don't, so params without a usable
  // "show" take the line down.
  if (v.is_boolean()) return v.get<bool>();
  return v.is_number() && plat::Num(v) == 1;
}

}  // namespace

int_dialog_video::int_dialog_video(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view object, bool block_input, const plat::Value& skip_func, double skip_time) {
    Show(object, block_input, skip_func, skip_time);
  });
  Bind("Hide", &int_dialog_video::Hide);
  Bind("SkipClick", &int_dialog_video::SkipClick);
  Bind("GetDialogVideoActive", [this] { return current_ ? plat::Value(*current_) : plat::Value(); });
  Bind("ShowSubtitle", [this](std::string_view text, const plat::Value& params) { ShowSubtitle(text, params); });
  Bind("HideSubtitle", &int_dialog_video::HideSubtitle);
}

void int_dialog_video::Init(int pos_z) {
  LoadImplementation("dialog_video");
  current_.reset();
  skip_func_ = plat::Value();
  AttachRoot(pos_z);
  // The message and the bound operation end in the same method, so both follow the same rule for
  // "show".
  Subscribe(plat::msg::kSubtitle, [this](const plat::Value& payload) { ShowSubtitle(plat::msg::kSubtitle, payload); });
  SubscribeTexturesChanged();
}

void int_dialog_video::Show(std::string_view object_name, bool block_input, plat::Value skip_func, double skip_time) {
  // This comes before the check for a running video, so a call that is turned down still sets it;
  // the end of the fade-out clears it.
  if (plat_.device().platform == "android") plat_.video().SetKeepAwake(true);
  // One video at a time, also while the last one fades out.
  if (current_) return;
  plat::Scene& s = plat_.scene();
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  s.SetInput(kSkip, false);
  s.TimerStop(kSkipTimer);
  s.SetVisible(kSkip, skip_time == 0);
  // The click area runs from the button's text leftwards, a little beyond it.
  SizeCaptionButtons({{kSkip, kSkipText}});
  current_ = std::string(object_name);
  skip_func_ = std::move(skip_func);
  // Beneath the dialog's own parts.
  s.Set(*current_, plat::Prop::Z, -1000);
  s.Attach(*current_, Root());
  s.SetInput(kInputBlocker, block_input);
  // The delay is kept until the fade-in ends, because the timer counts from there and not from
  // this call.
  event_anim_end["show"] = plat::Value{{"skip_time", skip_time}};
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
}

void int_dialog_video::Hide() {
  if (!current_) return;
  // Skip is cut off at once, so it can't be clicked during the fade-out.
  plat_.scene().SetInput(kSkip, false);
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_dialog_video::SkipClick() {
  // Without a video or a binding a click has no effect; during the fade-out the binding could
  // still be run by a direct call.
  if (!current_ || skip_func_.is_null()) return;
  RunBinding(skip_func_);
}

void int_dialog_video::ShowSubtitle(std::string_view /*message*/, const plat::Value& params) {
  if (!IsOne(plat::Member(params, "show"))) {
    HideSubtitle();
    return;
  }
  plat_.scene().SetText(kSubtitleText, plat::Str(plat::Member(params, "text_id")));
  // The text is set before the animation is asked for, so the line appears with its new words.
  if (WidgetImpl* impl = Impl()) impl->Call("SubtitleShowAnim", plat::Value::array({"subtitle_show"}));
}

void int_dialog_video::HideSubtitle() {
  if (WidgetImpl* impl = Impl()) impl->Call("SubtitleHideAnim", plat::Value::array({"subtitle_hide"}));
}

void int_dialog_video::SkipTimerEnd() {
  // Input follows when "skip_show" ends, so a half-shown button can't be clicked.
  plat_.scene().SetVisible(kSkip, true);
  if (WidgetImpl* impl = Impl()) impl->Call("SkipShowAnim", plat::Value::array({"skip_show"}));
}

void int_dialog_video::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    const double skip_time = plat::Num(plat::Member(event_anim_end["show"], "skip_time"));
    if (skip_time == 0) {
      s.SetInput(kSkip, true);
    } else {
      // Looked up at the end: the dialog may be gone by then.
      plat::Platform* p = &plat_;
      s.TimerStart(kSkipTimer, skip_time, [p] {
        if (auto* d = p->modules().Get<int_dialog_video>("int_dialog_video")) d->SkipTimerEnd();
      });
    }
  } else if (event_id == "skip_show") {
    s.SetInput(kSkip, true);
  } else if (event_id == "hide") {
    const std::string& platform = plat_.device().platform;
    // A cut scene's animation goes with its own shorter fade: nothing is left to release then.
    if (current_ && s.Exists(*current_)) ReleasePicture(*current_);
    if (platform == "android") plat_.video().SetKeepAwake(false);
    // From here Show accepts another video. The name is cleared after the release, which needs it.
    current_.reset();
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
  }
}

}  // namespace game
