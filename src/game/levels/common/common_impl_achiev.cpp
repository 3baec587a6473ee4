// Achievements and collectables: counting, announcing, holding notices back.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterAchievOps() {}

}  // namespace game
