/*
 * Shows a picture with a page of text and hands continue and skip to the caller's bindings. Show
 * starts the text change, and for a new picture also the fade-in; the skin reports each
 * animation's end to EventAnimEnd, which gives the buttons input, swaps the text or clears the
 * dialog away. Values needed at an animation's end wait in event_anim_end under its id.
 */
#include "game/shared/interface/int_dialog_story.h"

#include <utility>

#include "platform/platform.h"

namespace game {

int_dialog_story::int_dialog_story(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view text_id, std::string_view object_name, const plat::Value& click_func,
                      const plat::Value& skip_func, double skip_time, bool show_character) {
    Show(text_id, object_name, click_func, skip_func, skip_time, show_character);
  });
  // Hide(message_type, message_params): both are ignored.
  Bind("Hide", &int_dialog_story::Hide);
  Bind("ContinueClick", &int_dialog_story::ContinueClick);
  Bind("SkipClick", &int_dialog_story::SkipClick);
}

void int_dialog_story::Init(int pos_z) {
  LoadImplementation("dialog_story");
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
  event_anim_end.clear();
  object_current_.reset();
  click_func_ = plat::Value();
  skip_func_ = plat::Value();
  hiding_ = false;
}

void int_dialog_story::Show(std::string_view text_id, std::string_view object_name, plat::Value click_func,
                            plat::Value skip_func, double skip_time, bool /*show_character*/) {
  plat::Scene& s = plat_.scene();
  // The old text stays up until "change_begin" ends; EventAnimEnd then reads the new id from here,
  // sets it and starts the second half of the change.
  event_anim_end["change_begin"] = std::string(text_id);
  if (WidgetImpl* impl = Impl()) impl->Call("ChangeBeginAnim", plat::Value::array({"change_begin"}));
  // A dialog on its way out starts over too: its fade-out would otherwise
  // end after this Show and take the new page away with it.
  if (object_current_ && *object_current_ == object_name && !hiding_) return;

  // The picture shown before goes back to its caller rather than staying
  // hung under the dialog.
  if (object_current_ && *object_current_ != object_name) s.Detach(*object_current_);
  object_current_ = std::string(object_name);
  click_func_ = std::move(click_func);
  skip_func_ = std::move(skip_func);
  hiding_ = false;
  // Beneath the text and the buttons.
  s.Set(*object_current_, plat::Prop::Z, -1000);
  s.Attach(*object_current_, Root());
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  s.SetInput(Root(), true);
  s.SetInput(kSkip, false);
  // A delay still running from an earlier picture would otherwise bring up the skip button during
  // this one.
  s.TimerStop(kSkipTimer);
  // With 0 the button fades in with the dialog; with 5 it stays hidden until 5 after the fade-in.
  // Either way it takes no input yet.
  s.SetVisible(kSkip, skip_time == 0);
  s.SetInput(kContinue, false);
  SizeCaptionButtons({{kSkip, kSkipText}, {kContinue, kContinueText}});
  event_anim_end["show"] = plat::Value{{"tme_skip", skip_time}};
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
}

void int_dialog_story::Hide() {
  // A second call during the fade-out does nothing, so the animation isn't started again.
  if (!object_current_ || hiding_) return;
  plat::Scene& s = plat_.scene();
  s.SetInput(kSkip, false);
  s.SetInput(kContinue, false);
  // From here a Show of the same picture runs in full instead of changing only the text.
  hiding_ = true;
  event_anim_end["hide"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_dialog_story::ContinueClick() { RunBinding(click_func_); }

void int_dialog_story::SkipClick() { RunBinding(skip_func_); }

void int_dialog_story::SkipShow() {
  // The button is seen first and takes input when "skip_show" ends.
  plat_.scene().SetVisible(kSkip, true);
  if (WidgetImpl* impl = Impl()) impl->Call("SkipShowAnim", plat::Value::array({"skip_show"}));
}

void int_dialog_story::EventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    s.SetInput(kContinue, true);
    const double skip_time = plat::Num(plat::Member(event_anim_end["show"], "tme_skip"));
    if (skip_time > 0) {
      // Looked up at the end: the dialog may be gone by then.
      plat::Platform* p = &plat_;
      s.TimerStart(kSkipTimer, skip_time, [p] {
        if (auto* d = p->modules().Get<int_dialog_story>("int_dialog_story")) d->SkipShow();
      });
    } else {
      s.SetInput(kSkip, true);
    }
  } else if (event_id == "skip_show") {
    s.SetInput(kSkip, true);
  } else if (event_id == "change_begin") {
    s.SetText(kText, plat::Str(event_anim_end["change_begin"]));
    if (WidgetImpl* impl = Impl()) impl->Call("ChangeProcAnim", plat::Value::array({"change_proc"}));
  } else if (event_id == "hide") {
    // The picture is released by its name, so this comes before the name is cleared.
    if (object_current_) ReleasePicture(*object_current_);
    object_current_.reset();
    click_func_ = plat::Value();
    skip_func_ = plat::Value();
    hiding_ = false;
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
    s.SetInput(Root(), false);
  }
}

}  // namespace game
