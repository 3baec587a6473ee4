#pragma once
// A room of the hospital driven for its tests: a saved game past the room's
// first entry with more steps done, the room entered, items of the rooms
// around put in the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace level4test {

template <class M>
class HospitalDriver : public RoomDriver<M> {
 public:
  using Base = RoomDriver<M>;
  using Base::F;
  using Base::H;
  using Base::P;
  using Base::S;

  // `first` is the step of the room's first entry.
  HospitalDriver(std::string_view audio, std::string_view first)
      : Base({}, M::kRoom, audio), first_(first) {}

  // In the room after its first entry, with `done` done as well.
  void In(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Story(first_, true);
    steps.insert(steps.end(), done.begin(), done.end());
    this->LoadWith(steps);
    Hold(items);
  }
  // Items of other rooms, unless a replay has put them in the bar.
  void Hold(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      if (!this->InBar(i)) this->Give({i});
  }
  bool TakesInput(std::string_view o) { return S().Exists(o) && P().input().TakesInput(o); }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && this->Alpha(o) > 0.99; }
  std::string Text(std::string_view id) { return P().strings().Get(id); }
  // The room's tasks left on the map.
  int Left() { return F().Hubs().game.map_rooms.at(std::string(M::kRoom)).task_count; }
  // Where `sound` first stands in the sound log, or -1.
  int FirstPlay(std::string_view sound) {
    const auto& log = P().sound().Log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].find(sound) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }

 private:
  std::string first_;
};

}  // namespace level4test
