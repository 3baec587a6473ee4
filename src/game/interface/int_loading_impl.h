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

  // level: a chapter name ("level1" to "level4", "menu", ...).
  void CheckLevel(std::string_view level);
  // The animation for a chapter: "loading_lvl_<n>" for "level2" to
  // "level4", "loading_lvl_1" for any other name.
  static std::string_view AnimationFor(std::string_view level);
  const std::string& CurrentAnimation() const { return current_; }

 private:
  std::string current_;
};

}  // namespace game
