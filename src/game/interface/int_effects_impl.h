#pragma once
// The game's hint effect hook `int_effects_impl`
// ("assets/interface/int_effects_impl"): each target of a hidden-object
// panel hint gets the gameplay core's hint effect, except the panel's own
// entries ("itm_..."). Its root is where the core hangs those effects.
#include <string_view>

#include "game/shared/interface/int_effects.h"

namespace game {

class int_effects_impl : public EffectsSkin {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_effects_impl";

  explicit int_effects_impl(plat::Platform& p);

  // The position and the event id are not used, and no end is reported: the
  // layer expects none for hint animations.
  void HoHintShowAnim(std::string_view target_name, double hint_pos_x, double hint_pos_y,
                      std::string_view event_id) override;
};

}  // namespace game
