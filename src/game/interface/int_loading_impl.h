#pragma once
// The game's loading screen skin `int_loading_impl`
// ("assets/interface/int_loading_impl"): plays the loading animation of the
// chapter being loaded. The loading screen's core loads it itself (not
// through the widget manager) and hangs its root under "int_loading".
#include <string>
#include <string_view>

#include "game/shared/interface/widget.h"

namespace game {

class int_loading_impl : public WidgetImpl {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_loading_impl";
  static constexpr std::string_view kAnimation = "anm_int_loading_loading";

  explicit int_loading_impl(plat::Platform& p);

  // level: a chapter name; its file names the clip, a chapter without one
  // plays the fallback chapter's.
  void CheckLevel(std::string_view level);
  const std::string& CurrentAnimation() const { return current_; }

 private:
  std::string current_;
};

}  // namespace game
