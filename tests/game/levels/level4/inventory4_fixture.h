#pragma once
// The bonus chapter's compound items in play (harness/compound_fixture.h).
//
// The rooms that hand out the items and their parts may not be built yet:
// a test puts them into the bar with the core's own add operations, as the
// rooms' take parts do, and lights a star light as the part's take lights it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/inventory4.h"
#include "harness/compound_fixture.h"
#include "harness/game_fixture.h"
#include "platform/trace.h"

namespace inv4test {

using hoatest::kGetSound;
using hoatest::kWrongSound;
using plat::Value;

inline constexpr std::string_view kSharpPlace = "obj_complex_dirtytorch_use_sharpstonedirtytorch";
inline constexpr std::string_view kFlintPlace = "obj_complex_dirtytorch_use_firestone";
inline constexpr std::string_view kBagPlace = "obj_complex_travelersbag_use_sharpstonetravelersbag";
inline constexpr std::string_view kTorchStar = "inv_dirtytorch_star_light";
inline constexpr std::string_view kBagStar = "inv_travelersbag_star_light";

class Fixture : public hoatest::CompoundFixture<hoatest::ChapterGame, game::inventory4> {
 public:
  Fixture() : CompoundFixture("inventory4", 3, "level4") {}

  // A saved game with `done` done, past the rift's first entry: a load
  // before it lands in the chapter's intro, with input locked.
  void LoadWith(std::vector<std::string> done, int mode = 1) {
    done.insert(done.begin(), "beg_level4");
    CompoundFixture::LoadWith(done, mode);
  }
  // A new game of the chapter (every record reset), then loaded with `done` done:
  // each case of a table starts from nothing.
  void Fresh(const std::vector<std::string>& done) {
    if (game::HubsOf(P())) {
      F().Start(std::string("1"));
      H().Advance(2);
    }
    LoadWith(done);
  }
  // A star light lit, as the take of one of the item's parts lights it
  // (none once its item has left the bar).
  void Light(std::string_view star) {
    F().Run([&] {
      if (S().Exists(star)) S().Set(star, plat::Prop::Alpha, 1);
    });
  }
  // The sharp stone handed out as its take in the troll's cave does: both lights on.
  void GiveSharpStone() {
    GiveItem("inv_sharpstone", "get_sharpstone");
    Light(kBagStar);
    Light(kTorchStar);
  }
  void GiveFlint() {
    GiveItem("inv_firestone", "get_firestone");
    Light(kTorchStar);
  }
  // The log lines that name `text`.
  int Logged(std::string_view text) {
    int n = 0;
    for (const std::string& line : P().trace().Lines())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace inv4test
