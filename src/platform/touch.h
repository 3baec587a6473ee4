#pragma once
// Touch and zoom: the switches the logic sets for touch screens and the
// zoom view of the level. Headless: the switches are state; the view is
// changed only by Pinch (the front end's and the tests' stand-in for a
// player's two fingers).
//
// - Pinch zoom on/off, multi-touch on/off, scene zoom allowed/forbidden: all
//   off at start. RestorePinchZoom re-applies the pinch-zoom switch as it
//   stands (a room made active again asks for it); headless it only counts.
// - The zoom view is a factor (1: none) about a centre in field
//   coordinates: the level point p shows at c + (p - c) x factor. Pinch is
//   refused unless pinch zoom is on and scene zoom is allowed.
//   ResetHoZoom puts the view back to 1.
// - CorrectedPointer: the pointer's field position with the zoom taken out.
// - Touch drag handling on/off: on at start; state only, headless.
// - Per-object drag and zoom permissions (recorded; both allowed unless set).
// - A level switch resets the view and forgets the objects' permissions;
//   the switches stay as the platform's.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

struct ObjectTouch {
  bool drag = true;
  bool zoom = true;
};

class Touch : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  explicit Touch(Platform& p);

  void SetPinchZoom(bool on);
  bool PinchZoom() const { return pinch_zoom_; }
  void RestorePinchZoom();
  int RestoreCount() const { return restores_; }

  void SetMultiTouch(bool on);
  bool MultiTouch() const { return multi_touch_; }

  void SetTouchDrag(bool on);
  bool TouchDrag() const { return touch_drag_; }

  void SetSceneZoom(bool allowed);
  bool SceneZoom() const { return scene_zoom_; }

  // The hidden-object zoom back to none.
  void ResetHoZoom();
  int ResetCount() const { return resets_; }

  // A pinch gesture: the view becomes `factor` (> 0) about `centre`.
  bool Pinch(double factor, Point centre);
  double ZoomFactor() const { return factor_; }
  Point ZoomCentre() const { return centre_; }

  // A field point with the zoom taken out, and the pointer so corrected.
  Point Unzoom(Point field) const;
  Point CorrectedPointer() const;

  void SetObjectPermissions(std::string_view name, bool drag, bool zoom);
  ObjectTouch ObjectPermissions(std::string_view name) const;


  void Reset() override;

 private:

  Platform& plat_;
  bool pinch_zoom_ = false;
  bool multi_touch_ = false;
  bool scene_zoom_ = false;
  bool touch_drag_ = true;
  double factor_ = 1;
  Point centre_{512, 384};
  int resets_ = 0;
  int restores_ = 0;
  std::unordered_map<std::string, ObjectTouch, StringHash, std::equal_to<>> objects_;
};

}  // namespace plat
