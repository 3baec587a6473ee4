#pragma once
// The real game for chapter 3's tests (harness/game_fixture.h): a fresh
// start, or a start from a stored profile.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness/game_fixture.h"
#include "platform/platform.h"
#include "platform/value.h"

namespace level3test {

using Options = hoatest::GameOptions;

// The chapter's progress names in story order up to `step`: before it, or
// with it when `through`.
inline std::vector<std::string> Story(std::string_view step, bool through = false) {
  std::ifstream in(hoatest::RepoAssets() / "levels/level3/chapter.json");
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
  explicit Fixture(Options o = {}) : ChapterGame("level3", o) {}

  // The open close-up ("" when none).
  std::string CloseUp() { return Hubs().cmn.current_zz; }

  // The chapter as the end of chapter 2 starts it: afresh, in the house.
  void StartFresh() {
    Start(std::string("2"));
    H().Advance(2);
  }

  // A game stored in `room` with `done` done (game mode `mode`: 1, advanced,
  // shows no tutorials) and `records` laid over the progress records, then
  // started as the main menu's play starts it, the load left to settle for 2 s.
  void StartStored(std::string_view room, const std::vector<std::string>& done,
                   const plat::Value& records = plat::Value::object(), int mode = 1) {
    plat::Value g;
    g["gamemode"] = mode;
    g["currentprogress"] = "std";
    plat::Value& progress = g["progress"]["std"];
    progress = plat::Value::object();
    for (const std::string& step : done) progress[step] = plat::Value{{"done", 1}, {"start", 1}};
    for (const auto& [name, record] : records.items()) progress[name] = record;
    progress["common"] = {{"chapter", "level3"}, {"gamestart", true}, {"currentroom", std::string(room)}};
    P().profile_global() = g;
    ASSERT_TRUE(P().profiles().Save());
    P().profile_global() = plat::Value();
    Start();
    H().Advance(2);
  }
};

}  // namespace level3test
