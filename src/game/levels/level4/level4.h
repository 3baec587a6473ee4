#pragma once
// The bonus chapter: its file (assets/levels/level4/chapter.json) holds the
// widgets, rooms, map, close-ups, progress names, gates and tutorials. It
// plays on the "ext" progress, starting in the troll's rift.
#include <string_view>

#include "game/levels/common/story_chapter.h"

namespace game {

class level4 : public StoryChapter {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/mod_level4";
  static constexpr std::string_view kChapter = "level4";
  explicit level4(plat::Platform& p);

  // The chapter's start empties the profile's clue lists: only the done
  // steps that the load plays again hand clues out. The lists live in the
  // profile, which the load reads in afresh, so they are emptied once it is
  // in (ProfileLoaded), before any step is queued again.
  void EmptyClues();
  void ProfileLoaded();

 protected:
  void AfterLoad() override;

 private:
  bool empty_clues_ = false;
};

}  // namespace game
