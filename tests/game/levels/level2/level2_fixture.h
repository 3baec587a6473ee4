#pragma once
// The real game for chapter 2's tests (harness/game_fixture.h).
#include <string>

#include "harness/game_fixture.h"

namespace level2test {

using Options = hoatest::GameOptions;

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level2", o) {}

  // The open close-up ("" when none).
  std::string CloseUp() { return Hubs().cmn.current_zz; }
};

}  // namespace level2test
