#pragma once
// The bas-relief in the castle hall, once complete: ten things to find, all
// on the panel at once. Its win gives the casket and closes the way in. Also
// replayed from the extras room.
#include <array>
#include <string>
#include <string_view>

#include "game/levels/level3/list_scene.h"

namespace game {

class ho_onbasrelief : public ListScene {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/ho_onbasrelief/mod_onbasrelief";
  static constexpr std::string_view kRoom = "ho_onbasrelief";
  static constexpr std::string_view kWin = "win_onbasrelief";
  static constexpr std::string_view kGate = "gho_castlehall_onbasrelief";
  static constexpr std::string_view kExit = "grm_onbasrelief_castlehall";
  static constexpr std::string_view kCasketFrom = "spr_onbasrelief_win";
  static constexpr std::array<std::string_view, 10> kTasks = {"sword", "shield", "goblet", "harp", "rose",
                                                              "owl",   "bell",   "dragon", "ring", "moon"};

  explicit ho_onbasrelief(plat::Platform& p);

  static std::string Object(std::string_view task) { return "spr_onbasrelief_" + std::string(task); }
};

}  // namespace game
