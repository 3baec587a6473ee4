#pragma once
// The real game for chapter 2's tests (harness/game_fixture.h).
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"

namespace level2test {

using Options = hoatest::GameOptions;

// The chapter's progress names in story order up to `step`: before it, or
// with it when `through`.
inline std::vector<std::string> Story(std::string_view step, bool through = false) {
  return hoatest::Story("level2", step, through);
}

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level2", o) {}
};

}  // namespace level2test
