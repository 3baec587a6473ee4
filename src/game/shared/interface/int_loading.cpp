/*
 * Loads the loading screen's skin, runs its Init and hangs its root under this module's own
 * object.
 */
#include "game/shared/interface/int_loading.h"

#include "game/shared/interface/widget.h"
#include "platform/platform.h"

namespace game {

int_loading::int_loading(plat::Platform& p) : Module(p) {
  Bind("Init", &int_loading::Init);
  Bind("Destroy", &int_loading::Destroy);
}

void int_loading::Init() {
  if (plat::Module* m = plat_.LoadModule(kSkinPath)) {
    // A module that is no WidgetImpl gets its Init called by name.
    if (auto* skin = dynamic_cast<WidgetImpl*>(m))
      skin->Init();
    else
      m->Call("Init");
  }
  plat_.scene().Attach(kSkinRoot, Name());
}

}  // namespace game
