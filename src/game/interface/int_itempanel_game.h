#pragma once
// The game's item panel ("assets/interface/int_itempanel", published as
// `int_itempanel` in place of the framework's core): the same core with the
// game's differences. It starts hidden; Show leaves the items' input to the
// scene (the game's interface gives it to the first seven, and to a found
// item of a scene that uses its items); the slots stand on the skin's row and
// sink when parked; a stage change lays the next list out with the skin's
// stage-change animation; the hint follows the scene's record (use-items and
// colour-fill scenes) and says "Event_HoHint_NoObjects" when nothing is left
// to point at; the developer space key ends the scene through the gameplay
// core, while the panel is shown in a hidden-object scene.
#include <string_view>
#include <vector>

#include "game/shared/interface/int_itempanel.h"

namespace game {

class int_itempanel_game : public int_itempanel {
 public:
  static constexpr std::string_view kPath = "assets/interface/int_itempanel";
  // y of a parked slot (left or right of the window).
  static constexpr double kParkedY = 16;

  explicit int_itempanel_game(plat::Platform& p);

 protected:
  double SlotY(int pos) const override;
  void StartShowAnim(bool changetask) override;
  std::vector<int> HintCandidates() const override;
  plat::Value HintTargets(const Entry& entry) const override;
  void NoHintCandidate() override;
  void HotKeySkip() override;
};

}  // namespace game
