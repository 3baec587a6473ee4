#pragma once
// The service room driven for its tests and its card index's: a saved game
// past the room's first entry with more steps done, the room entered, items
// of the rooms not built yet put in the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_serviceroom/rm_serviceroom.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace level4test {

class ServiceRoomDriver : public RoomDriver<game::rm_serviceroom> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_serviceroom/audio/";
  static constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";

  ServiceRoomDriver() : RoomDriver<game::rm_serviceroom>({}, game::rm_serviceroom::kRoom, kAudio) {}

  // In the service room after its first entry, with `done` done as well.
  void In(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Story("opn_serviceroom", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    Hold(items);
  }
  void Hold(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      if (!InBar(i)) Give({i});
  }
  bool TakesInput(std::string_view o) { return S().Exists(o) && P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.99; }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  int Left() { return F().Hubs().game.map_rooms.at(std::string(game::rm_serviceroom::kRoom)).task_count; }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  // The card index's saved wheels, written into the record as a save would keep them.
  void SaveWheels(const plat::Value& state) { game::progress::RecordInUse(P(), "win_cardindex")["state"] = state; }
  plat::Value Wheels() { return plat::Member(H().Progress("win_cardindex"), "state"); }
};

}  // namespace level4test
