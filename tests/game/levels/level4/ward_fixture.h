#pragma once
// The ward driven for its tests: a saved game past the ward's first entry
// with more steps done, the room entered, items of the rooms around put in
// the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_ward/rm_ward.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace level4test {

class WardDriver : public RoomDriver<game::rm_ward> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_ward/audio/";

  WardDriver() : RoomDriver<game::rm_ward>({}, game::rm_ward::kRoom, kAudio) {}

  // In the ward after its first entry, with `done` done as well.
  void In(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    // A load while in the ward would leave its replayed parts waiting for an entry.
    if (F().OnScreen() == game::rm_ward::kRoom) {
      F().Run([&] { F().Common().GotoRoom("rm_lvl4corridor"); });
      H().Advance(2);
    }
    std::vector<std::string> steps = Story("opn_ward", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    Hold(items);
  }
  void Hold(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      if (!InBar(i)) Give({i});
  }
  // An item of a room built elsewhere that this build may not have yet.
  bool Known(std::string_view item) { return S().Exists(item); }
  bool TakesInput(std::string_view o) { return S().Exists(o) && P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.99; }
  // Where `sound` first stands in the sound log, or -1.
  int FirstPlay(std::string_view sound) {
    const auto& log = P().sound().Log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].find(sound) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
};

}  // namespace level4test
