// The fisherman's hut: its names; the street opens its own gate on the win.
#include "game/levels/level3/ho_fishermans/ho_fishermans.h"

namespace game {

ho_fishermans::ho_fishermans(plat::Platform& p)
    : ListScene(p, {.names = {.room = std::string(kRoom),
                              .short_name = "fishermans",
                              .exit_room = "rm_street",
                              .exit = std::string(kExit),
                              .gate = std::string(kGate)},
                    .env = "assets/levels/level3/ho_fishermans/audio/aud_fishermans_env",
                    .words = "fisherman's hut",
                    .reward_words = "str_fishermans_reward",
                    .tasks = {kTasks.begin(), kTasks.end()},
                    .reward = nullptr}) {}

}  // namespace game
