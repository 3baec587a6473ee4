#pragma once
// The real game for chapter 2's tests (harness/game_fixture.h).
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"
#include "platform/value.h"

namespace level2test {

using Options = hoatest::GameOptions;

// The chapter's progress names in story order up to `step`: before it, or
// with it when `through`.
inline std::vector<std::string> Story(std::string_view step, bool through = false) {
  std::ifstream in(hoatest::RepoAssets() / "levels/level2/chapter.json");
  const plat::Value chapter = plat::Value::parse(in, nullptr, false);
  std::vector<std::string> out;
  for (const plat::Value& group : plat::Member(chapter, "progress"))
    for (const plat::Value& name : plat::Member(group, "names")) {
      const std::string n = plat::Str(name);
      if (n == step && !through) return out;
      out.push_back(n);
      if (n == step) return out;
    }
  return out;
}

class Fixture : public hoatest::ChapterGame {
 public:
  explicit Fixture(Options o = {}) : ChapterGame("level2", o) {}

  // The open close-up ("" when none).
  std::string CloseUp() { return Hubs().cmn.current_zz; }
};

}  // namespace level2test
