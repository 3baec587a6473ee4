#pragma once
// The close-up zoom `subroom_impl` ("assets/levels/common/mod_subroom_impl").
#include <string_view>

#include "game/shared/above.h"
#include "platform/modules.h"
#include "platform/scene.h"

namespace game {

class subroom_impl : public plat::Module, public SubroomZoom {
 public:
  static constexpr std::string_view kPath = SubroomZoom::kPath;
  static constexpr std::string_view BLACK = SubroomZoom::BLACK;
  static constexpr double BLACK_ALP = 0.8;
  static constexpr double SHOW_TIME = 0.5;
  static constexpr double HIDE_TIME = 0.5;

  explicit subroom_impl(plat::Platform& p);

  void Init() override;
  // Zoom-in / zoom-out of the close-up `name`; the end action is subroom's
  // EventAnimEnd(event_id). Show zooms from pos_beg to pos_end, Hide from
  // pos_end back to pos_beg (the points as the close-up was opened with).
  //
  // The frame widget gets the close-up's own tracks through the interface's
  // "ShowFrameSubroom" / "HideFrameSubroom" with the arguments
  //   [alpha_track, pos_track, scale_track]
  // where a track is a list of keys [time, mode, values...]: time in seconds
  // from the start, mode the curve of the segment ending at the key (0 linear,
  // 1 accelerating, 2 decelerating, 3 both), then one value for alpha and two
  // (x, y) for position and scale. Example: [[0, 0, 0], [0.5, 1, 1]].
  void Show(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) override;
  void Hide(std::string_view event_id, std::string_view name, plat::Point pos_beg, plat::Point pos_end) override;
};

}  // namespace game
