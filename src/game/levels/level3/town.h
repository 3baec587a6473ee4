#pragma once
// What the town's rooms share: the first entry with its goal and diary page,
// and the steps of other modules that count a room's map task down and open
// a way on from it.
#include <string_view>
#include <vector>

#include "game/levels/common/story_steps.h"

namespace plat {
class Platform;
}

namespace game::town {

// The first visit (StorySteps::OpenFirst with the caption "bbt_" +
// `caption`), then the goal's panel and, when `diary_page` is not 0, that
// page of the diary. True when it was the first.
bool FirstEntry(plat::Platform& p, StorySteps& steps, std::string_view step, std::string_view caption,
                int diary_page = 0);

// `step`, a step another module plays, is one of the room's map tasks: once
// it is done (a load queues a started record too) the task is counted down,
// wherever the player is.
void CountsTask(plat::Platform& p, StorySteps& steps, std::string_view step);

// What a done `step` changes in the room, live and at every load: `gone`
// deleted, `shown` shown, `way` shown and taking input (its light pulsing).
void OpensWay(plat::Platform& p, StorySteps& steps, std::string_view step, std::string_view way,
              std::vector<std::string_view> gone, std::vector<std::string_view> shown = {});

}  // namespace game::town
