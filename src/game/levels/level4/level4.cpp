#include "game/levels/level4/level4.h"

#include "game/shared/profile_records.h"
#include "platform/platform.h"

namespace game {

level4::level4(plat::Platform& p) : StoryChapter(p, kChapter) {
  Bind("EmptyClues", &level4::EmptyClues);
  Bind("ProfileLoaded", &level4::ProfileLoaded);
}

void level4::EmptyClues() { empty_clues_ = true; }

void level4::ProfileLoaded() {
  if (!empty_clues_) return;
  empty_clues_ = false;
  plat::Value& g = rec::Game(plat_);
  rec::Set(g, rec::clues, plat::Value::array());
  rec::Set(g, rec::clues_found, plat::Value::array());
}

// The hint and skip buttons keep their first look in this chapter.
void level4::AfterLoad() { rec::Set(rec::Game(plat_), rec::new_hint, false); }

}  // namespace game
