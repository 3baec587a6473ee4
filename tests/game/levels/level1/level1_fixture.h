#pragma once
// The real game for chapter 1's tests (harness/game_fixture.h).
#include "harness/game_fixture.h"

namespace level1test {

using Options = hoatest::GameOptions;

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level1", o) {}
};

}  // namespace level1test
