#include "game/levels/level3/rm_housegarden/zz_flowerbed.h"

#include "platform/platform.h"

namespace game {

flowerbed_view::flowerbed_view(plat::Platform& p) : plat_(p) {}

void flowerbed_view::Init_Flowerbed() {}
void flowerbed_view::Load() {}
void flowerbed_view::PreOpen() {}
void flowerbed_view::Open() {}
void flowerbed_view::PreClose() {}
void flowerbed_view::Start() {}
std::vector<std::string> flowerbed_view::ViewState() const { return {}; }
void flowerbed_view::Reset() {}
void flowerbed_view::Skip() {}
void flowerbed_view::FocusPearl(int) {}
void flowerbed_view::ChosePearl(int) {}
void flowerbed_view::DragPearl(int) {}
void flowerbed_view::DropPearl(int) {}

}  // namespace game
