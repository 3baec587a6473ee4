// The facade of the widget manager: the operations through which rooms, the
// gameplay core and the shell drive the widgets.
#include "game/shared/interface/interface.h"

namespace game {

void interface::RegisterFacadeOps() {}

}  // namespace game
