/*
 * Shows one caption at a time, driving the show and hide animations of the widget's
 * implementation. Show and Hide start an animation and leave a record in event_anim_end under its
 * id; EventAnimEnd picks up from there, enabling input after "show" and starting a waiting caption
 * after "hide". Input stays off while a caption fades.
 */
#include "game/shared/interface/int_blackbartext.h"

#include <utility>

#include "platform/platform.h"

namespace game {

int_blackbartext::int_blackbartext(plat::Platform& p) : WidgetCore(p) {
  Bind("Show", [this](std::string_view text, const plat::Value& extended) {
    Show(text, extended.is_null() ? plat::Value::object() : extended);
  });
  Bind("Hide", &int_blackbartext::Hide);
  Bind("MouseDown", &int_blackbartext::MouseDown);
}

void int_blackbartext::Init(int pos_z) {
  LoadImplementation("blackbartext");
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
  // Forgets any caption or waiting text from before, so a fresh widget starts with nothing to
  // replace.
  shown_ = false;
  event_anim_end.clear();
}

void int_blackbartext::Show(std::string_view text, plat::Value extended) {
  if (shown_) {
    // The caption on screen fades out first; the new one waits for its end.
    plat_.scene().SetInput(Root(), false);
    // There is one waiting place: if B and then C are requested while A fades, only C appears.
    event_anim_end["hide"] = plat::Value{{"text", std::string(text)}, {"extended", std::move(extended)}};
    if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
    return;
  }
  ShowNow(std::string(text), std::move(extended));
}

void int_blackbartext::ShowNow(const std::string& text, plat::Value extended) {
  plat::Scene& s = plat_.scene();
  shown_ = true;
  s.SetInput(Root(), false);
  s.SetText(kText, text);
  event_anim_end["show"] = plat::Value{{"text", text}, {"extended", std::move(extended)}};
  if (WidgetImpl* impl = Impl()) impl->ShowAnim("show");
}

void int_blackbartext::Hide() {
  if (!shown_) return;
  // Cleared at once, not at the end of the fade, so a second Hide does nothing and a Show during
  // the fade starts directly.
  shown_ = false;
  plat_.scene().SetInput(Root(), false);
  // A caption waiting to replace this one is dropped.
  event_anim_end["hide"] = plat::Value();
  if (WidgetImpl* impl = Impl()) impl->HideAnim("hide");
}

void int_blackbartext::EventAnimEnd(std::string_view event_id) {
  if (event_id == "show") {
    plat_.scene().SetInput(Root(), true);
  } else if (event_id == "hide") {
    // The record is emptied before ShowNow runs, so a later "hide" can't bring the same caption
    // back. After a plain Hide it is null and nothing follows.
    const plat::Value waiting = std::exchange(event_anim_end["hide"], plat::Value());
    const plat::Value& text = plat::Member(waiting, "text");
    if (text.is_string() && waiting.contains("extended")) ShowNow(text.get<std::string>(), waiting["extended"]);
  }
}

}  // namespace game
