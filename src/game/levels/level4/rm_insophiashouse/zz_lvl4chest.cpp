// The chest's falling-blocks puzzle (see zz_lvl4chest.h).
#include "game/levels/level4/rm_insophiashouse/zz_lvl4chest.h"

namespace game {

lvl4_chest::lvl4_chest(plat::Platform& p) : plat_(p) { (void)plat_; }

void lvl4_chest::Init_Lvl4chest() {}
void lvl4_chest::Load() {}
void lvl4_chest::DrawScene() {}
void lvl4_chest::Opened() {}
void lvl4_chest::Closing() {}
std::vector<std::string> lvl4_chest::ViewState() const { return {}; }

}  // namespace game
