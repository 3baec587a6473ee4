#include "game/shared/interface/plain_button.h"

#include "platform/platform.h"

namespace game {

PlainButton::PlainButton(plat::Platform& p, std::string_view message) : WidgetCore(p), message_(message) {
  Op("MouseDown", [this](const plat::Value&) {
    MouseDown();
    return plat::Value();
  });
}

void PlainButton::Init(int pos_z) {
  LoadImplementation();
  AttachRoot(pos_z);
  SubscribeTexturesChanged();
}

void PlainButton::MouseDown() { plat_.bus().Send(message_, plat::Value::object()); }

SlidingButton::SlidingButton(plat::Platform& p, std::string_view message) : PlainButton(p, message) {
  Op("Show", [this](const plat::Value&) {
    Show();
    return plat::Value();
  });
  Op("Hide", [this](const plat::Value&) {
    Hide();
    return plat::Value();
  });
}

void SlidingButton::Show() { StandardShow("show", plat::Value::object()); }

void SlidingButton::Hide() { StandardHide("hide", plat::Value::object()); }

void SlidingButton::EventAnimEnd(std::string_view event_id) {
  event_anim_end.erase(std::string(event_id));
  StandardEventAnimEnd(event_id);
}

}  // namespace game
