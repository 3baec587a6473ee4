#pragma once
// The real game for the bonus chapter's tests (harness/game_fixture.h): a
// fresh start, or a start from a stored profile. The chapter plays on the
// "ext" progress and begins in the troll's rift.
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"
#include "harness/room_driver.h"

namespace level4test {

using Options = hoatest::GameOptions;

// The chapter's progress names in story order up to `step`: before it, or
// with it when `through`.
inline std::vector<std::string> Story(std::string_view step, bool through = false) {
  return hoatest::Story("level4", step, through);
}

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level4", o) {}

  // The chapter started afresh from a developer start point: in the rift.
  void StartFresh() {
    Start(std::string("1"));
    H().Advance(2);
  }
};

// A room of the chapter driven for its tests: `room` its module name, `audio`
// the folder its bare sound names lie in, `base` the steps every load has done.
template <class M>
class RoomDriver : public hoatest::RoomDriver<Fixture, M> {
 public:
  RoomDriver(Options o, std::string_view room, std::string_view audio, std::vector<std::string> base = {})
      : hoatest::RoomDriver<Fixture, M>(o, room, audio, std::move(base)) {}
};

}  // namespace level4test
