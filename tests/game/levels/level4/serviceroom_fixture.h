#pragma once
// The service room driven for its tests and its card index's: a saved game
// past the room's first entry with more steps done, the room entered, items
// of the rooms not built yet put in the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"
#include "game/shared/progress.h"
#include "hospital_driver.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace level4test {

class ServiceRoomDriver : public HospitalDriver<game::rm_serviceroom> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_serviceroom/audio/";
  static constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

  ServiceRoomDriver() : HospitalDriver<game::rm_serviceroom>(kAudio, "opn_serviceroom") {}

  // The card index's saved wheels, written into the record as a save would keep them.
  void SaveWheels(const plat::Value& state) { game::progress::RecordInUse(P(), "win_cardindex")["state"] = state; }
  plat::Value Wheels() { return plat::Member(H().Progress("win_cardindex"), "state"); }
};

}  // namespace level4test
