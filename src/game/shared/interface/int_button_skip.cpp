/*
 * Gives the shared charge logic a skip button's traits, a multiplier on the charge and a click
 * that reports readiness.
 */
#include "game/shared/interface/int_button_skip.h"

#include "platform/config.h"
#include "platform/platform.h"

namespace game {

using plat::Value;

const ChargeButtonCore::Traits int_button_skip::kTraits{"button_skip", "tmr_int_button_skip_reload", "use_skip",
                                                        rec::skip_time, &plat::Config::SkipTime, kDeveloperKey};

int_button_skip::int_button_skip(plat::Platform& p) : ChargeButtonCore(p, kTraits) {
  // The multiplier is 1 unless given.
  Bind("Reload", [this](double fraction, const Value& multiplier) {
    Reload(fraction, multiplier.is_number() ? plat::Num(multiplier) : 1);
  });
  Bind("MouseDown", &int_button_skip::MouseDown);
}

void int_button_skip::Reload(double fraction, double reload_multiplier) {
  // RechangeReload arrives here with the multiplier back at 1. The share it passes is measured
  // from the running timer and already contains the earlier multiplier, so nothing is multiplied
  // twice.
  reload_multiplier_ = reload_multiplier;
  Charge(fraction * reload_multiplier);
}

void int_button_skip::MouseDown() {
  // `skip_mg` lives in the touch hub `port`.
  plat_.modules().Call("port", "SetSkipMg", Value::array({true}));
  // Sent while charging too, with skip_ready false.
  plat_.bus().Send("Event_ButtonSkip_Click", Value{{"skip_ready", !IsCharging()}});
}

}  // namespace game
