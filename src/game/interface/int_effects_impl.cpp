/*
 * Passes the target of a hint on to the HintShowPlace operation of common_impl, with the target's
 * name as the only argument.
 */
#include "game/interface/int_effects_impl.h"

#include <string>

#include "game/shared/hubs.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

int_effects_impl::int_effects_impl(plat::Platform& p) : EffectsSkin(p) {
  Bind("HoHintShowAnim", [this](std::string_view target, double x, double y, std::string_view event_id) {
    HoHintShowAnim(target, x, y, event_id);
  });
}

void int_effects_impl::HoHintShowAnim(std::string_view target_name, double /*hint_pos_x*/, double /*hint_pos_y*/,
                                      std::string_view /*event_id*/) {
  // A name with the prefix itm returns before the call, so those entries get no effect from here.
  if (CmnHub::GetObjectPrefix(target_name) == "itm") return;
  plat_.modules().Call("common_impl", "HintShowPlace", Value::array({std::string(target_name)}));
}

}  // namespace game
