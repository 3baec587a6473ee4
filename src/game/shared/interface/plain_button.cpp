/*
 * A click runs from the bound "MouseDown" operation to one bus message with an empty payload,
 * while the sliding variant adds show and hide steps that finish in EventAnimEnd.
 */
#include "game/shared/interface/plain_button.h"

#include "platform/platform.h"

namespace game {

PlainButton::PlainButton(plat::Platform& p, std::string_view message) : WidgetCore(p), message_(message) {
  Bind("MouseDown", &PlainButton::MouseDown);
}

void PlainButton::Init(int pos_z) {
  LoadImplementation();
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
}

void PlainButton::MouseDown() { plat_.bus().Send(message_, plat::Value::object()); }

SlidingButton::SlidingButton(plat::Platform& p, std::string_view message) : PlainButton(p, message) {
  Bind("Show", &SlidingButton::Show);
  Bind("Hide", &SlidingButton::Hide);
}

void SlidingButton::Show() { StandardShow("show", plat::Value::object()); }

void SlidingButton::Hide() { StandardHide("hide", plat::Value::object()); }

void SlidingButton::EventAnimEnd(std::string_view event_id) {
  // The kept record is dropped before the standard end, which needs only the id.
  event_anim_end.erase(std::string(event_id));
  StandardEventAnimEnd(event_id);
}

}  // namespace game
