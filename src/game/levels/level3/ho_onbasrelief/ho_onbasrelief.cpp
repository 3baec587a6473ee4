// The bas-relief scene: its names and the casket at the win.
#include "game/levels/level3/ho_onbasrelief/ho_onbasrelief.h"

#include "game/levels/common/common_impl.h"
#include "platform/platform.h"

namespace game {

namespace {

// The casket's view leaves the bar with its second product, whose step
// follows this one at a chapter load.
void GiveCasket(plat::Platform& p) {
  if (common_impl* core = common_impl::Of(p)) core->InventoryComplexItemAdd("inv_casket", ho_onbasrelief::kCasketFrom);
}

}  // namespace

ho_onbasrelief::ho_onbasrelief(plat::Platform& p)
    : ListScene(p, {.names = {.room = std::string(kRoom),
                              .short_name = "onbasrelief",
                              .exit_room = "rm_castlehall",
                              .exit = std::string(kExit),
                              .gate = std::string(kGate)},
                    .env = "assets/levels/common/audio/audio3/aud_castlehall_env",
                    .words = "bas-relief",
                    .reward_words = "str_onbasrelief_reward",
                    .tasks = {kTasks.begin(), kTasks.end()},
                    .reward = GiveCasket}) {}

}  // namespace game
