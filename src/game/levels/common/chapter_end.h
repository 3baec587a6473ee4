#pragma once
// What the last room of a story chapter does alike: its look once the end is
// under way, the outro and the switch to the next chapter.
#include <string>
#include <string_view>

#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game::chapter_end {

struct Outro {
  std::string video, audio, voice;
  std::string next_chapter, next_room;
};

// The end's part, live and at every load: the room black, its gates off.
void Look(plat::Platform& p, std::string_view room, std::string_view gates);

// Plays the outro; at its end the end's step `end` runs its part when
// `live` (an entry that found the end done has run it at the load), then
// the switch.
void Play(plat::Platform& p, StorySteps steps, std::string_view end, const Outro& o, bool live);

// The switch is asked first; the two fields written after it are saved with
// the profile when the switch runs.
void Switch(plat::Platform& p, std::string_view next_chapter, std::string_view next_room);

}  // namespace game::chapter_end
