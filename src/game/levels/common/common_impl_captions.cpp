// Character-dialog buttons, the wrong-use reaction, captions and notes.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterCaptionOps() {}

}  // namespace game
