// Hint effects: the comet, the glow on a navigation button, the particles on
// an inventory item; and the pair hint of pair scenes.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterHintFxOps() {}

void common_impl::HintShowPlace(std::string_view, std::string_view, bool, bool) {}
void common_impl::HintShowAnim(std::string_view) {}
void common_impl::HoDoubleHintShow() {}

}  // namespace game
