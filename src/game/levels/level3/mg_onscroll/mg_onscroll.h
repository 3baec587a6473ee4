#pragma once
// The scroll on the board before the police station: six pieces, each
// turned by quarters, a click turning one a quarter to the right. All
// upright, the scroll opens on the third piece of the red-hat page, whose
// take leads back to the square.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/dial_minigame.h"

namespace game {

class mg_onscroll : public DialMinigame {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mg_onscroll/mod_onscroll";
  static constexpr std::string_view kRoom = "mg_onscroll";
  static constexpr std::string_view kRecord = "win_onscroll";
  static constexpr std::string_view kTake = "get_redhatpage3";
  static constexpr std::string_view kPage = "spr_onscroll_redhatpage3";
  static constexpr std::string_view kBack = "rm_nearpolicedepartment";
  static constexpr std::string_view kExit = "grm_onscroll_nearpolicedepartment";
  // Quarters turned to the right, piece by piece; none upright.
  static constexpr std::array<int, 6> kStart = {1, 2, 3, 1, 3, 2};

  explicit mg_onscroll(plat::Platform& p);

  // What a player sees: each piece's turn in words, or the open scroll.
  std::vector<std::string> ViewState();

 protected:
  void DrawPart(int n, int position) override;
};

}  // namespace game
