// Touch-device steps and the back button.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterTouchOps() {}

}  // namespace game
