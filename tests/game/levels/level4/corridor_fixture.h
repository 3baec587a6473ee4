#pragma once
// The hospital corridor driven for its tests and its TV-set unit's: a saved
// game past the corridor's first entry with more steps done, the room
// entered, items of the rooms around put in the bar by the bar's own add.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace level4test {

class CorridorDriver : public RoomDriver<game::rm_lvl4corridor> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_lvl4corridor/audio/";
  static constexpr std::string_view kVideoLine = "vid_fullscreen_video = assets/levels/level4/rm_lvl4corridor/vid_news";

  CorridorDriver() : RoomDriver<game::rm_lvl4corridor>({}, game::rm_lvl4corridor::kRoom, kAudio) {}

  // In the corridor after its first entry, with `done` done as well.
  void In(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Story("opn_lvl4corridor", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    Hold(items);
  }
  // Items of other rooms, unless a replay has put them in the bar.
  void Hold(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      if (!InBar(i)) Give({i});
  }
  bool TakesInput(std::string_view o) { return S().Exists(o) && P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && Alpha(o) > 0.99; }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  int Left() { return F().Hubs().game.map_rooms.at(std::string(game::rm_lvl4corridor::kRoom)).task_count; }
  int VideoStarts() { return TraceCount(kVideoLine); }
  bool Crackles() { return P().sound().IsPlaying(game::rm_lvl4corridor::kCrackle); }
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
