#pragma once
// Chapter 3's compound items in play (harness/compound_fixture.h).
//
// The rooms that hand out most compound items and their parts are not built
// yet: a test puts them into the bar with the core's own add operations, as
// the rooms' take parts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/levels/level3/inventory3.h"
#include "harness/compound_fixture.h"
#include "harness/game_fixture.h"

namespace inv3test {

using hoatest::kGetSound;
using hoatest::kWrongSound;
using plat::Value;

// The module's progress names, in its table's order.
inline std::vector<std::string> ViewSteps(const std::filesystem::path& assets) {
  std::ifstream in(assets / "levels/level3/mod_inventory3.json");
  const Value doc = Value::parse(in);
  std::vector<std::string> out;
  for (const Value& row : doc["steps"])
    if (plat::Str(plat::Member(row, "kind")) != "touch") out.push_back(plat::Str(plat::Member(row, "name")));
  return out;
}

class Fixture : public hoatest::CompoundFixture<hoatest::ChapterGame, game::inventory3> {
 public:
  // A chapter load replays the done steps in the order of the chapter's
  // list: steps of the views it does not list yet go at its end here.
  Fixture() : CompoundFixture("inventory3", 6, "level3") {
    std::ifstream in(H().Assets() / "levels/level3/chapter.json");
    Value chapter = Value::parse(in);
    std::vector<std::string> listed;
    for (const Value& group : chapter["progress"])
      for (const Value& n : group["names"]) listed.push_back(plat::Str(n));
    Value extra = Value::array();
    for (const std::string& step : ViewSteps(H().Assets()))
      if (std::find(listed.begin(), listed.end(), step) == listed.end()) extra.push_back(step);
    if (!extra.empty()) {
      Value group;
      group["at"] = "compound items";
      group["names"] = extra;
      chapter["progress"].push_back(group);
      H().WriteAsset("levels/level3/chapter.json", chapter);
    }
  }
};

}  // namespace inv3test
