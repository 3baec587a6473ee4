// The town's shared steps.
#include "game/levels/level3/town.h"

#include <string>
#include <utility>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/port.h"
#include "game/levels/room_context.h"
#include "platform/platform.h"

namespace game::town {

// When `OpenFirst` reports an earlier visit, the goal panel and the diary page are both skipped,
// so neither repeats on later entries. The panel and the map are each looked up and passed over
// when absent; the result is still true.
bool FirstEntry(plat::Platform& p, StorySteps& steps, std::string_view step, std::string_view caption, int diary_page) {
  if (!steps.OpenFirst(step, caption)) return false;
  if (interface_impl* panels = ctx::Panels(p)) panels->ShowGlobalTask();
  if (diary_page != 0)
    if (auto* map = p.modules().Get<int_map_impl>("int_map_impl")) map->AddDiarypage(diary_page);
  return true;
}

void CountsTask(plat::Platform& p, StorySteps& steps, std::string_view step) {
  // The subscriber outlives this call, so it keeps its own copy of the steps and of the step's
  // name instead of the caller's reference and view.
  steps.On(
      step,
      [pp = &p, self = steps, name = std::string(step)] {
        if (!self.Done(name)) return;
        if (auto* map = pp->modules().Get<int_map_impl>("int_map_impl")) map->DecreaseRoomTasks(self.Place());
      },
      false);
}

void OpensWay(plat::Platform& p, StorySteps& steps, std::string_view step, std::string_view way,
              std::vector<std::string_view> gone, std::vector<std::string_view> shown) {
  steps.On(
      step,
      [pp = &p, self = steps, name = std::string(step), way = std::string(way), gone = std::move(gone),
       shown = std::move(shown)]() mutable {
        // A step that is only started leaves the room as it was, with nothing deleted and the way
        // still closed.
        if (!self.Done(name)) return;
        for (std::string_view o : gone) self.Delete(o);
        for (std::string_view o : shown) self.Show(o);
        self.Show(way, true);
        // The light's event is the way's own name plus "_focus", raised only when the port hub
        // exists and is portable.
        if (port* hub = port::Of(*pp); hub && hub->isPortable()) hub->GrmEventLightOn(way + "_focus");
      },
      true);
}

}  // namespace game::town
