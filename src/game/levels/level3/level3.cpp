#include "game/levels/level3/level3.h"

#include "game/shared/profile_records.h"
#include "platform/platform.h"

namespace game {

level3::level3(plat::Platform& p) : StoryChapter(p, kChapter) {}

// The hint and skip buttons keep their second look, as from chapter 2 on.
void level3::AfterLoad() { rec::Set(rec::Game(plat_), rec::new_hint, true); }

}  // namespace game
