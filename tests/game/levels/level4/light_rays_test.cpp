// The light rays' routing alone: ray indices for chosen sets, the sets that
// light every crystal, the shortest win and the saved state's reading.
#include <gtest/gtest.h>

#include <string>

#include "game/levels/level4/mg_trollrift/light_rays.h"
#include "platform/value.h"

namespace {

using game::light_rays::BuildRays;
using game::light_rays::Set;
namespace lr = game::light_rays;

// In `rays`, 0 is a dark crystal, a crystal lit from its source shows its own setting, and one lit
// from elsewhere shows its setting plus 5. So crystal 3 at setting 2 gives 7 in the second case.
TEST(RiftLightRays, RayIndicesForChosenSets) {
  struct Case {
    Set at, rays;
    const char* what;
  };
  const Case cases[] = {
      {lr::kStart, {1, 0, 0, 0, 0}, "the start lights crystal 1 only"},
      {{2, 3, 2, 4, 5}, {2, 0, 7, 0, 0}, "crystal 1 turned once lights 3 from outside its source"},
      {{3, 3, 2, 4, 5}, {3, 3, 0, 0, 0}, "turned twice: 3 dark, 2 lit from its source"},
      {{4, 3, 2, 4, 5}, {4, 0, 0, 0, 0}, "three times: crystal 1 alone"},
      {{2, 2, 1, 1, 1}, {2, 7, 6, 0, 6}, "a chain 1, 3, 2, 5 whose last ray points back at 1"},
      {lr::kWin, {3, 2, 5, 1, 4}, "the win lights 1 to 5 in turn"},
  };
  for (const Case& c : cases) EXPECT_EQ(BuildRays(c.at), c.rays) << c.what;
}

// Exhaustively: crystals 1 to 4 set {3,2,5,1} light everything, whatever
// crystal 5 shows; nothing else does, and only one set of those wins.
TEST(RiftLightRays, OnlyFiveSetsLightEveryCrystal) {
  int all_lit = 0, wins = 0;
  Set at{};
  for (int n = 0; n < 5 * 5 * 5 * 5 * 5; ++n) {
    int v = n;
    // Reads n as five base-5 digits, lowest first, and shifts each to 1..5: n = 7 gives {3, 2, 1,
    // 1, 1}. Each set comes up exactly once.
    for (int& o : at) {
      o = v % 5 + 1;
      v /= 5;
    }
    const Set rays = BuildRays(at);
    if (lr::AllLit(rays)) {
      ++all_lit;
      // Crystal 5 is swapped for its winning setting, so the comparison rests on the first four
      // alone.
      EXPECT_EQ((Set{at[0], at[1], at[2], at[3], lr::kWin[4]}), lr::kWin);
    }
    if (at == lr::kWin) ++wins;
  }
  // One for each setting of crystal 5.
  EXPECT_EQ(all_lit, 5);
  EXPECT_EQ(wins, 1);
}

TEST(RiftLightRays, ShortestWinIsFifteenClicks) {
  Set at = lr::kStart;
  // Settings step up and wrap from 5 to 1, so crystal 2 goes 3, 4, 5, 1, 2 in four clicks. Five
  // clicks would be a full circle, so no count below 5 can be shortened.
  const int clicks[] = {2, 4, 3, 2, 4};
  int total = 0;
  for (int c = 0; c < 5; ++c)
    for (int k = 0; k < clicks[c]; ++k, ++total) at[static_cast<std::size_t>(c)] = lr::Turned(at[static_cast<std::size_t>(c)]);
  EXPECT_EQ(at, lr::kWin);
  EXPECT_EQ(total, 15);
  EXPECT_EQ(lr::Turned(5), 1);
}

TEST(RiftLightRays, SavedStateReading) {
  using plat::Value;
  struct Case {
    Value state;
    bool ok;
  };
  // Whole numbers stored as doubles are accepted; a fraction, a text digit, a value outside 1..5
  // or a wrong count refuses the whole state.
  const Case cases[] = {
      {Value::array({1, 3, 2, 4, 5}), true},
      {Value::array({3.0, 2.0, 5.0, 1.0, 4.0}), true},
      {Value::array({1, 3, 2, 4}), false},
      {Value::array({1, 3, 2, 4, 5, 1}), false},
      {Value::array({0, 3, 2, 4, 5}), false},
      {Value::array({1, 6, 2, 4, 5}), false},
      {Value::array({1, 2.5, 2, 4, 5}), false},
      {Value::array({1, "3", 2, 4, 5}), false},
      {Value::object(), false},
      {Value(), false},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto got = lr::Read(c.state, &why);
    EXPECT_EQ(got.has_value(), c.ok) << plat::DumpSafe(c.state);
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << plat::DumpSafe(c.state);
    }
    if (got) {
      // A null reason pointer must be accepted here.
      EXPECT_EQ(lr::Read(lr::Write(*got), nullptr), got);
    }
  }
}

}  // namespace
