#pragma once
// A story chapter's module: its file (assets/levels/<chapter>/chapter.json)
// holds the widgets, rooms, map, close-ups, progress names, gates and
// tutorials; Start runs it and then what every story chapter does after its
// load. A chapter keeps as its own C++ only what differs (AfterLoad, its
// tutorials' follow-ups).
#include <string>
#include <string_view>

#include "game/module_base.h"

namespace game {

class StoryChapter : public ChapterModule {
 public:
  StoryChapter(plat::Platform& p, std::string_view chapter);
  void Start(const plat::Value& param) override;

  // Set at every start; the credits read it by name ("in_progress").
  bool in_progress = false;

 protected:
  // Runs right after the chapter's load, on the profile it loaded.
  virtual void AfterLoad() {}

 private:
  std::string chapter_;
};

}  // namespace game
