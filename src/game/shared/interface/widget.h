#pragma once
// The widget contract: a widget is a core `int_<name>` (state, public
// operations, the messages it sends) and a skin `int_<name>_impl` (the look:
// positions, timings, sounds, every animation). The core asks its skin for an
// animation with an event id; the skin reports the end with the same id to
// the core's EventAnimEnd, and the core finishes the step with the record it
// kept in event_anim_end.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shared/hubs.h"
#include "platform/bus.h"
#include "platform/flights.h"
#include "platform/modules.h"
#include "platform/scene.h"
#include "platform/value.h"

namespace game {

class WidgetImpl;

// One flight of the platform's flight service, as the bar and the panels
// start theirs.
void StdFlight(plat::Platform& p, plat::FlightKind kind, std::string_view obj, std::string_view to,
               plat::Action end, bool show = false, std::optional<double> scale = std::nullopt,
               double red_time = 0);

// A widget core. Its root scene object is named like the module and comes
// with the module's scene data.
class WidgetCore : public plat::Module {
 public:
  // Registers the named EventAnimEnd(event_id) every skin reports to.
  explicit WidgetCore(plat::Platform& p);
  ~WidgetCore() override;

  // Once, from the manager's WidgetAdd, with the widget's z order.
  virtual void Init(int pos_z) = 0;
  // From the manager's WidgetRemove: drops the core's subscriptions (cores
  // with more to undo extend it).
  virtual void Destroy();
  // The end of an animation or timed step the core asked for.
  virtual void EventAnimEnd(std::string_view /*event_id*/) {}
  // What the manager's HideInt calls: SkipClick for dialogs, Hide otherwise.
  virtual void Hide() {}
  virtual void SkipClick() {}

  const std::string& Root() const { return Name(); }
  // "button_map" for int_button_map.
  std::string ImplName() const;
  // The skin, looked up when asked (modules are replaced at level switches).
  WidgetImpl* Impl() const;

 protected:
  // The contract's first steps of Init: load and start the skin (it hangs
  // under the core's root and is placed for the wide screen), then hang the
  // core's root under the interface internal layer at z order pos_z.
  // impl_name defaults to ImplName(); module_name to "int_<impl_name>_impl".
  void LoadImplementation(std::string_view impl_name = {}, std::string_view module_name = {});
  void AttachRoot(int pos_z);
  // Subscriptions that Destroy (and the destructor) drop.
  void Subscribe(std::string_view message, plat::MessageHandler handler);
  // Answer the textures-changed notice with the manager's WideScreenUpdate.
  void SubscribeTexturesChanged();

  // The standard show and hide: Show makes the root active and visible (input
  // stays off), records `record` under `event_id` and asks the skin for
  // ShowAnim; Hide turns input off, records and asks for HideAnim. The
  // standard end: "show" turns the root's input on; "hide" makes it inactive
  // and invisible.
  void StandardShow(std::string_view event_id = "show", plat::Value record = plat::Value());
  void StandardHide(std::string_view event_id = "hide", plat::Value record = plat::Value());
  void StandardEventAnimEnd(std::string_view event_id);

  // Dialog parts. A caller's binding ("module:op" or {call, args}; null runs
  // nothing). Each button's click area runs from its caption leftwards and a
  // little past it. A picture hung under the dialog goes back to its caller
  // (on phones its graphics are freed too).
  void RunBinding(const plat::Value& binding);
  void SizeCaptionButtons(std::initializer_list<std::pair<std::string_view, std::string_view>> button_captions);
  void ReleasePicture(const std::string& object);

  // Records the data a finishing step needs, by event id.
  StringMap<plat::Value> event_anim_end;
  std::string impl_name_;  // set by LoadImplementation

 private:
  std::vector<plat::SubscriptionId> subscriptions_;
};

// Constants of a skin's stretchable frame (absent = not set).
struct GridConstants {
  std::optional<double> CORNER_W, CORNER_H, MID_W, MID_H;
  std::optional<double> FIXED_W, FIXED_H, BORDER_W, BORDER_H, MIN_W, MIN_H, MAX_W, MAX_H;
};

// A widget skin. Its root scene object is "int_<name>_impl".
class WidgetImpl : public plat::Module {
 public:
  using plat::Module::Module;

  virtual void Init() {}
  virtual void ShowAnim(std::string_view /*event_id*/) {}
  virtual void HideAnim(std::string_view /*event_id*/) {}
  // The skin's own placement, run after the manager's wide-screen placement.
  virtual void WideScreenUpdate() {}

  // Wide-screen placement: -1 toward the left edge, 0 fixed, 1 toward the
  // right edge; x = POSITION + DIRECTION * (application width - 1024) / 2.
  int DIRECTION = 0;
  double POSITION = 0;
  GridConstants grid;

 protected:
  // An end action that reports `event_id` to the core `core` when it runs
  // (looked up then: the core may be gone after a level switch).
  plat::Action ReportTo(std::string core, std::string event_id) const;

  // The shown-interface list: `core` enters it once per opening and leaves
  // it once, however often the show and hide animations are asked for.
  void EnterShownList(std::string_view core);
  void LeaveShownList();
  void ForgetShownList() { listed_ = false; }

 private:
  bool listed_ = false;
};

}  // namespace game
