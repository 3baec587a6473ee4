#pragma once
// Chapter 2's compound items in play (harness/compound_fixture.h), in the
// forest thicket.
//
// Most rooms that hand out the compound items and their parts are not built
// yet: a test puts them into the bar with the core's own add operations, as
// the rooms' take parts do.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>

#include "game/levels/level2/inventory2.h"
#include "harness/compound_fixture.h"
#include "harness/game_fixture.h"

namespace inv2test {

using hoatest::kGetSound;
using hoatest::kWrongSound;
using plat::Value;

inline constexpr std::string_view kRoom = "rm_forestthicket";

class Fixture : public hoatest::CompoundFixture<hoatest::ChapterGame, game::inventory2> {
 public:
  // The views open in the thicket, where the bar is, and not in the
  // carriage, a hidden-object scene with its item panel instead: this copy
  // of the chapter starts there and leaves the carriage out.
  Fixture() : CompoundFixture("inventory2", 2, "level2") {
    std::ifstream in(H().Assets() / "levels/level2/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    plat::Value& rooms = chapter["rooms"];
    rooms.erase(std::remove(rooms.begin(), rooms.end(), plat::Value("ho_incarriage")), rooms.end());
    chapter["load"]["start"] = std::string(kRoom);
    H().WriteAsset("levels/level2/chapter.json", chapter);
  }
};

}  // namespace inv2test
