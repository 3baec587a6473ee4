#pragma once
// Drives the entrance hall for its tests: a saved game with the way in open
// and the first entry done (and any further steps), loaded and the room
// entered. The items the castle's other rooms hand out are given.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "room_driver.h"

namespace entrancehall {

inline constexpr std::string_view kRoom = "rm_entrancehall";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_entrancehall/audio/";
inline const std::vector<std::string> kWayIn = {"beg_level1", "opn_nearcastle", "use_goldenbone"};
inline std::vector<std::string> Visited() {
  std::vector<std::string> v = kWayIn;
  v.push_back("opn_entrancehall");
  return v;
}

class Driver : public level1test::RoomDriver<game::rm_entrancehall> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, Visited()) {}

  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
};

}  // namespace entrancehall
