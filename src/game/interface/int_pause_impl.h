#pragma once
// The game's pause overlay skin `int_pause_impl`
// ("assets/interface/int_pause_impl"): the picture that covers the game
// while it is paused. The top object and the flight layer go transparent
// with it, so that nothing flying or hanging above the widgets shows
// through.
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_pause_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_pause_impl";
  static constexpr std::string_view kCore = "int_pause";
  static constexpr std::string_view kPicture = "obj_int_pause_pause";
  static constexpr double kHideTime = 0.3;

  explicit int_pause_impl(plat::Platform& p);

  // At once, no fade.
  void ShowAnim(std::string_view event_id) override;
  void HideAnim(std::string_view event_id) override;
};

}  // namespace game
