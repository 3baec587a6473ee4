#pragma once
// Chapter 2: its file (assets/levels/level2/chapter.json) holds the widgets,
// rooms, map, close-ups, progress names, gates and tutorials.
#include <string_view>

#include "game/levels/common/story_chapter.h"

namespace game {

class level2 : public StoryChapter {
 public:
  static constexpr std::string_view kPath = "assets/levels/level2/mod_level2";
  static constexpr std::string_view kChapter = "level2";
  explicit level2(plat::Platform& p);

 protected:
  void AfterLoad() override;
};

}  // namespace game
