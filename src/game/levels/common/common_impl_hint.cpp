// Hints: what the hint button points at, and whether the press spends the charge.
#include "game/levels/common/common_impl.h"

namespace game {

void common_impl::RegisterHintOps() {}

void common_impl::ButtonHint_Click(bool) {}
void common_impl::HoHint_NoObjects() {}
std::optional<std::string> common_impl::FindCurrentHintPlace(std::string_view) { return std::nullopt; }
void common_impl::CheckRoomState(std::string_view, std::string_view, bool) {}
void common_impl::CheckHintType(std::string_view, bool) {}
std::optional<std::string> common_impl::CheckScrollSubroomHintPos(std::string_view, int, std::string_view) {
  return std::nullopt;
}

}  // namespace game
