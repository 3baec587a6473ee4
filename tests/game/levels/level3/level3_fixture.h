#pragma once
// The real game for chapter 3's tests (harness/game_fixture.h): a fresh
// start, or a start from a stored profile.
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"

namespace level3test {

using Options = hoatest::GameOptions;

// The chapter's progress names in story order up to `step`: before it, or
// with it when `through`.
inline std::vector<std::string> Story(std::string_view step, bool through = false) {
  return hoatest::Story("level3", step, through);
}

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level3", o) {}

  // The chapter as the end of chapter 2 starts it: afresh, in the house.
  void StartFresh() {
    Start(std::string("2"));
    H().Advance(2);
  }
};

}  // namespace level3test
