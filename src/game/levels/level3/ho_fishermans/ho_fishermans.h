#pragma once
// The fisherman's hut off the street: ten things to find, all on the panel
// at once. Its win is the street's task. Also replayed from the extras room
// under "secret".
#include <array>
#include <string>
#include <string_view>

#include "game/levels/level3/list_scene.h"

namespace game {

class ho_fishermans : public ListScene {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/ho_fishermans/mod_fishermans";
  static constexpr std::string_view kRoom = "ho_fishermans";
  static constexpr std::string_view kWin = "win_fishermans";
  static constexpr std::string_view kGate = "gho_street_fishermans";
  static constexpr std::string_view kExit = "grm_fishermans_street";
  // The panel's tasks; each is found by a click on "spr_fishermans_<task>".
  static constexpr std::array<std::string_view, 10> kTasks = {"anchor", "lantern", "oar",  "net",    "bucket",
                                                              "compass", "bottle", "starfish", "rope", "pipe"};

  explicit ho_fishermans(plat::Platform& p);

  static std::string Object(std::string_view task) { return "spr_fishermans_" + std::string(task); }
};

}  // namespace game
