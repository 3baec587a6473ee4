#include "game/interface/int_button_guide_impl.h"

namespace game {

int_button_guide_impl::int_button_guide_impl(plat::Platform& p) : ClickGlowSkin(p, "guide") {}

void int_button_guide_impl::Init() {
  ClickGlowSkin::Init();
  // Read only with a direction other than 0, which this button has not.
  POSITION = 965;
}

}  // namespace game
