#pragma once
// The safe in the police station: three dials 0 to 9, a click stepping one
// on (9 goes round to 0). At 4 7 2 it opens on the wolf figurine, whose
// take leads back to the station.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/dial_minigame.h"

namespace game {

class mg_safe : public DialMinigame {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mg_safe/mod_safe";
  static constexpr std::string_view kRoom = "mg_safe";
  static constexpr std::string_view kRecord = "win_safe";
  static constexpr std::string_view kTake = "get_wolffigurine";
  static constexpr std::string_view kFigurine = "spr_safe_wolffigurine";
  static constexpr std::string_view kBack = "rm_policedepartment";
  static constexpr std::string_view kExit = "grm_safe_policedepartment";
  // The code on the note by the safe.
  static constexpr std::array<int, 3> kCode = {4, 7, 2};

  explicit mg_safe(plat::Platform& p);

  // What a player sees: the dials' digits, or the open safe.
  std::vector<std::string> ViewState();

 protected:
  void DrawPart(int n, int position) override;
};

}  // namespace game
