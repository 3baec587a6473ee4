#pragma once
// The real game for chapter 2's tests (harness/game_fixture.h).
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"
#include "platform/platform.h"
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

  // A game stored in `room` with `done` done (advanced mode: no tutorials)
  // and `records` laid over the progress records, then started as the main
  // menu's play starts it, the load left to settle for 2 s.
  void StartStored(std::string_view room, const std::vector<std::string>& done,
                   const plat::Value& records = plat::Value::object()) {
    plat::Value g;
    g["gamemode"] = 1;
    g["currentprogress"] = "std";
    plat::Value& progress = g["progress"]["std"];
    progress = plat::Value::object();
    for (const std::string& step : done) progress[step] = plat::Value{{"done", 1}, {"start", 1}};
    for (const auto& [name, record] : records.items()) progress[name] = record;
    progress["common"] = {{"chapter", "level2"}, {"gamestart", true}, {"currentroom", std::string(room)}};
    P().profile_global() = g;
    ASSERT_TRUE(P().profiles().Save());
    P().profile_global() = plat::Value();
    Start();
    H().Advance(2);
  }
};

}  // namespace level2test
