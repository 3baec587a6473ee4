#pragma once
// The skip button `int_button_skip`: the hint button's twin (int_button_hint.h)
// that stands on screen while a minigame is played and asks to skip it once
// charged. It keeps its charge times public: the facade reads them.
#include <string_view>

#include "game/shared/interface/int_button_hint.h"

namespace game {

class int_button_skip : public ChargeButtonCore {
 public:
  static constexpr std::string_view kPath = "assets/shared/interface/int_button_skip";
  static constexpr int kDeveloperKey = 83;  // S

  // What tells this button from its twin.
  static const Traits kTraits;

  explicit int_button_skip(plat::Platform& p);

  // The charge share is multiplied by reload_multiplier (every caller gives
  // 1 or nothing).
  void Reload(double fraction, double reload_multiplier = 1);
  // Marks the next minigame win as a skip for the analytics log, then sends
  // "Event_ButtonSkip_Click" with {skip_ready: not charging}.
  void MouseDown();

  double ReloadMultiplier() const { return reload_multiplier_; }

 protected:
  void ReloadDefault(double fraction) override { Reload(fraction); }

 private:
  double reload_multiplier_ = 1;
};

}  // namespace game
