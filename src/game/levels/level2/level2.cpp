#include "game/levels/level2/level2.h"

#include "game/shared/profile_records.h"
#include "platform/platform.h"

namespace game {

level2::level2(plat::Platform& p) : StoryChapter(p, kChapter) {}

// From chapter 2 on the hint and skip buttons keep their second look.
void level2::AfterLoad() { rec::Set(rec::Game(plat_), rec::new_hint, true); }

}  // namespace game
