// Scrolling close-ups: orientation, the scroll controls, the scroll itself.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterScrollOps() {}

int common_impl::GetScrollSubroomOrient(std::string_view) { return 2; }
void common_impl::SubroomScrollButtSet(int, std::string_view) {}
void common_impl::ScrollSubroom() {}

}  // namespace game
