#pragma once
// Chapter 3: its file (assets/levels/level3/chapter.json) holds the widgets,
// rooms, map, close-ups, progress names, gates and tutorials.
#include <string_view>

#include "game/levels/common/story_chapter.h"

namespace game {

class level3 : public StoryChapter {
 public:
  static constexpr std::string_view kPath = "assets/levels/level3/mod_level3";
  static constexpr std::string_view kChapter = "level3";
  explicit level3(plat::Platform& p);

 protected:
  void AfterLoad() override;
};

}  // namespace game
