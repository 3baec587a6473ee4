#pragma once
// The hospital corridor driven for its tests and its TV-set unit's: a saved
// game past the corridor's first entry with more steps done, the room
// entered, items of the rooms around put in the bar by the bar's own add.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_lvl4corridor/rm_lvl4corridor.h"
#include "hospital_driver.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace level4test {

class CorridorDriver : public HospitalDriver<game::rm_lvl4corridor> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_lvl4corridor/audio/";
  static constexpr std::string_view kVideoLine = "vid_fullscreen_video = assets/levels/level4/rm_lvl4corridor/vid_news";

  CorridorDriver() : HospitalDriver<game::rm_lvl4corridor>(kAudio, "opn_lvl4corridor") {}

  int VideoStarts() { return TraceCount(kVideoLine); }
  bool Crackles() { return P().sound().IsPlaying(game::rm_lvl4corridor::kCrackle); }
};

}  // namespace level4test
