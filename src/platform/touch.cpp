/*
 * Keeps the touch switches, one zoom view and a table of drag and zoom permissions by object name.
 * The switch setters note only real changes. Pinch passes through two of the switches before it
 * sets the factor and centre that Unzoom inverts, and CorrectedPointer runs the input's pointer
 * through Unzoom.
 */
#include "platform/touch.h"

#include <cmath>
#include <cstdio>

#include "platform/platform.h"

namespace plat {

namespace {


std::string Fmt(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

Touch::Touch(Platform& p) : Service(p.trace()), plat_(p) {
  // Permissions go with their object, so a later object of the same name starts from the defaults.
  plat_.scene().AddDeleteObserver([this](const Object& o) {
    if (!objects_.empty()) objects_.erase(o.name);
  });
}

void Touch::SetPinchZoom(bool on) {
  if (pinch_zoom_ == on) return;
  pinch_zoom_ = on;
  Note(std::string("[touch] pinch zoom ") + OnOff(on));
}

void Touch::RestorePinchZoom() {
  ++restores_;
  Note(std::string("[touch] pinch zoom restored (") + OnOff(pinch_zoom_) + ")");
}

void Touch::SetMultiTouch(bool on) {
  if (multi_touch_ == on) return;
  multi_touch_ = on;
  Note(std::string("[touch] multi-touch ") + OnOff(on));
}

void Touch::SetTouchDrag(bool on) {
  if (touch_drag_ == on) return;
  touch_drag_ = on;
  Note(std::string("[touch] touch drag ") + OnOff(on));
}

void Touch::SetSceneZoom(bool allowed) {
  if (scene_zoom_ == allowed) return;
  scene_zoom_ = allowed;
  Note(std::string("[touch] scene zoom ") + (allowed ? "allowed" : "forbidden"));
}

void Touch::ResetHoZoom() {
  ++resets_;
  // The reset is counted even when there was no zoom, but noted only when the view changes.
  const bool zoomed = factor_ != 1;
  factor_ = 1;
  centre_ = {512, 384};
  if (zoomed) Note("[touch] zoom reset");
}

bool Touch::Pinch(double factor, Point centre) {
  if (!pinch_zoom_ || !scene_zoom_) {
    Note("[touch] pinch refused: zoom is not allowed here");
    return false;
  }
  // Written as !(factor > 0) so that NaN is refused too. A factor of 0 would make Unzoom divide by
  // zero.
  if (!(factor > 0) || !std::isfinite(factor) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) {
    Note("[touch] pinch refused: bad factor " + Fmt(factor));
    return false;
  }
  factor_ = factor;
  centre_ = centre;
  Note("[touch] zoom " + Fmt(factor) + " about (" + Fmt(centre.x) + ", " + Fmt(centre.y) + ")");
  return true;
}

Point Touch::Unzoom(Point field) const {
  if (factor_ == 1) return field;
  // Inverse of the zoom: at factor 2 about (512, 384), the field point (612, 384) gives 512 + 100
  // / 2 = 562, so (562, 384).
  return {centre_.x + (field.x - centre_.x) / factor_, centre_.y + (field.y - centre_.y) / factor_};
}

Point Touch::CorrectedPointer() const { return Unzoom(plat_.input().Pointer()); }

void Touch::SetObjectPermissions(std::string_view name, bool drag, bool zoom) {
  if (!plat_.scene().Exists(name)) return;
  objects_[std::string(name)] = ObjectTouch{drag, zoom};
  Note("[touch] " + std::string(name) + ": drag " + OnOff(drag) + ", zoom " + OnOff(zoom));
}

ObjectTouch Touch::ObjectPermissions(std::string_view name) const {
  auto it = objects_.find(name);
  return it == objects_.end() ? ObjectTouch{} : it->second;
}

void Touch::Reset() {
  // The two counters stay along with the switches.
  objects_.clear();
  factor_ = 1;
  centre_ = {512, 384};
}

}  // namespace plat
