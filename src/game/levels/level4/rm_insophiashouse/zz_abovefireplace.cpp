// The tile-swap puzzle above the fireplace (see zz_abovefireplace.h).
#include "game/levels/level4/rm_insophiashouse/zz_abovefireplace.h"

namespace game {

above_fireplace::above_fireplace(plat::Platform& p) : plat_(p) { (void)plat_; }

void above_fireplace::Init_Abovefireplace() {}
void above_fireplace::Load() {}
void above_fireplace::DrawScene() {}
void above_fireplace::Opened() {}
void above_fireplace::Closing() {}
void above_fireplace::OpenMg(int, const std::string&) {}
std::vector<std::string> above_fireplace::ViewState() const { return {}; }

}  // namespace game
