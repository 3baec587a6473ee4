#pragma once
// What the last room of a story chapter does alike: its look once the end is
// under way, the outro and the switch to the next chapter; and the end of a
// whole story: the outro, the story won, the credits, then the main menu.
#include <functional>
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

// ---- the end of a story (progress type "std") ----

// The story's end on screen: the room on screen black, the bar and the hint,
// guide, map and menu buttons without input and then hidden without fade,
// and the story of progress type `type` won (saved by the next room switch).
void StoryEndLook(plat::Platform& p, std::string_view type = "std");

// Every environment sound stops and the outro plays (only `video`, `audio`
// and `voice` are read); `after` when it ends or is skipped.
void PlayOutro(plat::Platform& p, const Outro& o, std::function<void()> after);

// The story's end after its outro: its look, the mobile bridge's progress
// report `report`, then the credits.
void FinishStory(plat::Platform& p, std::string_view report, std::string_view continue_room);

// The credits, whose switch records no room; the profile is saved with
// `continue_room` as the room a continue of progress type `type` returns
// to, the room whose entry plays the end again.
void ToCredits(plat::Platform& p, std::string_view continue_room, std::string_view type = "std");

}  // namespace game::chapter_end
