#pragma once
// Chapter 1: its file (assets/levels/level1/chapter.json) holds the widgets,
// rooms, map, close-ups, progress names, gates and tutorials; the module
// keeps what computes: its tutorials' follow-ups.
#include <string>
#include <string_view>

#include "game/levels/common/story_chapter.h"

namespace game {

class level1 : public StoryChapter {
 public:
  static constexpr std::string_view kPath = "assets/levels/level1/mod_level1";
  static constexpr std::string_view kChapter = "level1";
  explicit level1(plat::Platform& p);

  // The follow-ups of the tutorials whose OK computes where the next one goes.
  void TutorialNext(const std::string& tutorial);
};

}  // namespace game
