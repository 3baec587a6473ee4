/*
 * Carries the common life of a widget: a core loads its skin, hangs its root in the scene, and
 * then shows or hides by asking the skin for an animation. The skin reports the end through
 * ReportTo, which comes back into the core's EventAnimEnd. Modules are looked up at the time of
 * use, not held as pointers.
 */
#include "game/shared/interface/widget.h"

#include <utility>

#include "game/shared/interface/interface.h"
#include "platform/flights.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/scene_data.h"

namespace game {

void StdFlight(plat::Platform& p, plat::FlightKind kind, std::string_view obj, std::string_view to,
               plat::Action end, bool show, std::optional<double> scale, double red_time) {
  plat::FlightRequest r;
  r.kind = kind;
  r.obj_name = obj;
  r.toobj_name = to;
  r.show = show;
  r.scale = scale;
  r.red_time = red_time;
  r.end_trig = std::move(end);
  p.flights().Fly(std::move(r));
}

namespace {
}  // namespace

WidgetCore::WidgetCore(plat::Platform& p) : plat::Module(p) {
  // EventAnimEnd is virtual, so this one binding reaches a derived core's override.
  Bind("EventAnimEnd", &WidgetCore::EventAnimEnd);
}

// Covers a core that goes away without Destroy; after Destroy the list is empty and nothing is
// unsubscribed twice.
WidgetCore::~WidgetCore() {
  for (plat::SubscriptionId id : subscriptions_) plat_.bus().Unsubscribe(id);
}

void WidgetCore::Destroy() {
  for (plat::SubscriptionId id : subscriptions_) plat_.bus().Unsubscribe(id);
  subscriptions_.clear();
}

std::string WidgetCore::ImplName() const {
  std::string_view n = Name();
  if (n.starts_with("int_")) n.remove_prefix(4);
  return std::string(n);
}

WidgetImpl* WidgetCore::Impl() const {
  const std::string impl = impl_name_.empty() ? ImplName() : impl_name_;
  return plat_.modules().Get<WidgetImpl>("int_" + impl + "_impl");
}

void WidgetCore::LoadImplementation(std::string_view impl_name, std::string_view module_name) {
  // The name is kept even without a manager, so Impl and the textures handler use the same one.
  impl_name_ = impl_name.empty() ? ImplName() : std::string(impl_name);
  if (interface* m = interface::Of(plat_)) m->LoadImplementation(impl_name_, module_name);
}

void WidgetCore::AttachRoot(int pos_z) {
  plat::Scene& s = plat_.scene();
  const interface* m = interface::Of(plat_);
  s.Attach(Root(), m ? std::string_view(m->originhub) : plat::LayerName(plat::Layer::InterfaceInternal));
  s.Set(Root(), plat::Prop::Z, pos_z);
}

void WidgetCore::Subscribe(std::string_view message, plat::MessageHandler handler) {
  subscriptions_.push_back(plat_.bus().Subscribe(message, std::move(handler)));
}

void WidgetCore::SubscribeTexturesChanged() {
  // The handler captures this, so the subscription must end before the core does.
  Subscribe(plat::msg::kTexturesChanged, [this](const plat::Value&) {
    if (interface* m = interface::Of(plat_)) m->WideScreenUpdate(impl_name_.empty() ? ImplName() : impl_name_);
  });
}

void WidgetCore::StandardShow(std::string_view event_id, plat::Value record) {
  plat::Scene& s = plat_.scene();
  s.SetActive(Root(), true);
  s.SetVisible(Root(), true);
  // Stored before ShowAnim, so a skin that reports the end at once already finds the record.
  event_anim_end[std::string(event_id)] = std::move(record);
  if (WidgetImpl* impl = Impl()) impl->ShowAnim(event_id);
}

void WidgetCore::StandardHide(std::string_view event_id, plat::Value record) {
  // Input goes off before the animation starts; the root stays visible until "hide" is reported.
  plat_.scene().SetInput(Root(), false);
  event_anim_end[std::string(event_id)] = std::move(record);
  if (WidgetImpl* impl = Impl()) impl->HideAnim(event_id);
}

void WidgetCore::StandardEventAnimEnd(std::string_view event_id) {
  plat::Scene& s = plat_.scene();
  if (event_id == "show") {
    s.SetInput(Root(), true);
  } else if (event_id == "hide") {
    s.SetActive(Root(), false);
    s.SetVisible(Root(), false);
  }
}

void WidgetCore::RunBinding(const plat::Value& binding) {
  if (binding.is_null()) return;
  // A copy: the binding may show the next line or close the dialog.
  if (const auto h = plat::HandlerFromValue(binding)) plat_.modules().Call(h->module, h->op, h->args);
}

void WidgetCore::SizeCaptionButtons(
    std::initializer_list<std::pair<std::string_view, std::string_view>> button_captions) {
  plat::Scene& s = plat_.scene();
  for (const auto& [button, caption] : button_captions) {
    const plat::Point text = s.DrawnSize(caption);
    // A caption drawn 80 by 20 gives w = 90 and h = 30, so the area starts at -90, -15 and is 100
    // wide and 30 high, ending 10 past the origin.
    const double w = 10 + text.x;
    const double h = 10 + text.y;
    s.SetInputRect(button, plat::Rect{-w, -h / 2, w + 10, h});
  }
}

void WidgetCore::ReleasePicture(const std::string& object) {
  plat_.scene().Detach(object);
  if (plat_.device().IsMobile()) {
    plat_.mobile().UnloadGraphics(object);
    plat_.mobile().ReleaseUnusedResources();
  }
}

plat::Action WidgetImpl::ReportTo(std::string core, std::string event_id) const {
  // The action captures the platform pointer and its own strings, not this, so it can run after
  // the skin is gone.
  plat::Platform* p = &plat_;
  return [p, core = std::move(core), event_id = std::move(event_id)] {
    if (auto* c = p->modules().Get<WidgetCore>(core))
      c->EventAnimEnd(event_id);
    else
      p->modules().Call(core, "EventAnimEnd", plat::Value::array({event_id}));
  };
}

void WidgetImpl::EnterShownList(std::string_view core) {
  if (listed_) return;
  if (auto* m = interface::Of(plat_)) m->AddIntToList(core);
  listed_ = true;
}

void WidgetImpl::LeaveShownList() {
  // RemoveIntFromList is given no name, so this flag alone limits the request to a skin that
  // entered the list.
  if (!listed_) return;
  if (auto* m = interface::Of(plat_)) m->RemoveIntFromList();
  listed_ = false;
}

}  // namespace game
