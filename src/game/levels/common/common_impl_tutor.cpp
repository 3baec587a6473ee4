// Tutorials: whether a tutorial shows, its bubble and its answers.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterTutorOps() {}

}  // namespace game
