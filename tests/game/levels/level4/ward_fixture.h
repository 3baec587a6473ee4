#pragma once
// The ward driven for its tests: a saved game past the ward's first entry
// with more steps done, the room entered, items of the rooms around put in
// the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_ward/rm_ward.h"
#include "hospital_driver.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace level4test {

class WardDriver : public HospitalDriver<game::rm_ward> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_ward/audio/";

  WardDriver() : HospitalDriver<game::rm_ward>(kAudio, "opn_ward") {}

  // In the ward after its first entry, with `done` done as well. A load
  // while in the ward would leave its replayed parts waiting for an entry.
  void In(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    if (F().OnScreen() == game::rm_ward::kRoom) {
      F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
      H().Advance(2);
    }
    HospitalDriver<game::rm_ward>::In(std::move(done), items);
  }
  // An item of a room built elsewhere that this build may not have yet.
  bool Known(std::string_view item) { return S().Exists(item); }
};

}  // namespace level4test
