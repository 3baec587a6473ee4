#pragma once
// Drives the street before the home for its tests: a saved game with the
// chase won and the street reached (and any further steps done), loaded and
// the street entered.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "room_driver.h"

namespace nearhome {

inline constexpr std::string_view kRoom = "rm_nearhome";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_nearhome/audio/";
// Up to the street's first arrival.
inline const std::vector<std::string> kArrived = {"beg_level1", "win_pursuit", "opn_nearhome"};

class Driver : public level1test::RoomDriver<game::rm_nearhome> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, kArrived) {}
};

}  // namespace nearhome
