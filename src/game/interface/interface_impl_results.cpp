// The replay results window: opening it when a replay is won.
#include "game/interface/interface_impl.h"

#include "game/shared/interface/interface.h"
#include "platform/platform.h"

namespace game {

void interface_impl::RegisterResultsOps() { Bind("ShowStarsWindow", [this] { ShowStarsWindow(); }); }

void interface_impl::ShowStarsWindow() {
  const interface* m = interface::Of(plat_);
  if (plat::Module* w = m ? m->Widget(InterfaceWidget_Secretroom) : nullptr) w->Call("ShowAnim");
}

}  // namespace game
