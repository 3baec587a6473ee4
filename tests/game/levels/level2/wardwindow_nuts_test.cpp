// The ward window's nuts without their scene: the drop's leaf order, the
// flights, the fair test over every sharing, the reset, the skip and the
// saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/rm_mermaidsward/wardwindow_nuts.h"
#include "platform/value.h"

namespace {

namespace wn = game::wardwindow_nuts;
using plat::Value;
using wn::Layout;
using wn::Saved;
using wn::Sharing;

// Kinds, nuts and leaves count from 1, the arrays from 0. Passing 0, the sill, would wrap to a
// huge index, so only real kinds, nuts and leaves may go in.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

// A layout from the kinds each leaf gets, nuts of a kind handed out in order.
Layout Share(const std::array<std::vector<int>, 3>& kinds_on_leaf) {
  // Nuts that are not handed out keep place 0, the sill. The lists together may name kind 1 at
  // most five times, kind 2 twice and kind 3 three times, since `next` is not checked against the
  // number of nuts. For {3, 3, 1} on leaf 1, nuts 1 and 2 of kind 3 and nut 1 of kind 1 get a 1.
  Layout s{};
  std::array<int, 3> next{};
  for (int leaf = 1; leaf <= 3; ++leaf)
    for (int k : kinds_on_leaf[Ix(leaf)]) s[Ix(k)][static_cast<std::size_t>(next[Ix(k)]++)] = leaf;
  return s;
}

TEST(WardwindowNuts, DropTriesTheLeavesFromTheHighest) {
  struct Case {
    std::set<int> taking;
    int place;
    std::vector<int> asked;
  };
  // Each case gives the leaves that would take the nut, the place expected and the leaves asked on
  // the way. With {1, 2}, leaf 3 refuses, leaf 2 takes the nut and leaf 1 is never asked. With
  // none taking, the place is 0, back on the sill.
  const std::vector<Case> cases = {
      {{1, 2, 3}, 3, {3}},   {{1, 2}, 2, {3, 2}}, {{2, 3}, 3, {3}},
      {{1}, 1, {3, 2, 1}},   {{}, 0, {3, 2, 1}},  {{1, 3}, 3, {3}},
  };
  for (const Case& c : cases) {
    std::vector<int> asked;
    // The callback notes each question, so the test sees the order and the early stop as well as
    // the result.
    const int place = wn::DropPlace([&](int leaf) {
      asked.push_back(leaf);
      return c.taking.count(leaf) > 0;
    });
    EXPECT_EQ(place, c.place) << "leaves taking: " << c.taking.size();
    EXPECT_EQ(asked, c.asked);
  }
  // Without a callback no leaf can take the nut, so it goes home.
  EXPECT_EQ(wn::DropPlace(nullptr), 0);
}

TEST(WardwindowNuts, FlightTimeGrowsWithTheWayAndStopsAtPointFour) {
  // The arguments are kind, nut and place, so this is the spot of the first nut of kind 1 on the
  // sill.
  const wn::Point home = wn::EndPoint(1, 1, 0);
  EXPECT_EQ(home, (wn::Point{-87, 197}));
  EXPECT_DOUBLE_EQ(wn::FlightTime(home, home), 0.0);
  EXPECT_DOUBLE_EQ(wn::FlightTime({home.x - 60, home.y + 80}, home), 0.2);  // 100 units
  EXPECT_DOUBLE_EQ(wn::FlightTime({home.x + 300, home.y}, home), 0.4);      // not 0.6
  // The time is the distance divided by 500, with a cap reached at 200 units. 199 units lie just
  // under it and give 0.398.
  EXPECT_DOUBLE_EQ(wn::FlightTime({0, 0}, {0, 199}), 0.398);

  using Keys = std::vector<std::pair<double, double>>;
  // The shadow comes back during the last 0.1 seconds of a flight. The middle key is written as a
  // subtraction because the pairs are compared exactly, and 0.4 - 0.1 is not the same double as
  // 0.3.
  EXPECT_EQ(wn::ShadowReturn(0.4), (Keys{{0, 0}, {0.4 - 0.1, 0}, {0.4, 1}}));
  // A flight no longer than 0.1 seconds has no waiting part, so the middle key falls away. Even a
  // flight of zero length keeps 0.1 seconds for the return.
  EXPECT_EQ(wn::ShadowReturn(0.1), (Keys{{0, 0}, {0.1, 1}}));
  EXPECT_EQ(wn::ShadowReturn(0.0), (Keys{{0, 0}, {0.1, 1}}));
}

TEST(WardwindowNuts, EveryNutHasSpotsOfItsOwn) {
  EXPECT_EQ(wn::AllNuts().size(), 10u);
  for (int place = 0; place <= 3; ++place) {
    std::set<std::pair<double, double>> seen;
    for (const auto& [k, n] : wn::AllNuts()) {
      const wn::Point p = wn::EndPoint(k, n, place);
      // The insert fails when another nut already has the same point at this place, where the two
      // would lie on top of each other.
      EXPECT_TRUE(seen.insert({p.x, p.y}).second) << "place " << place << " kind " << k << " nut " << n;
    }
  }
  EXPECT_EQ(wn::EndPoint(3, 3, 2), (wn::Point{-111, -71}));
  // An unknown place falls back to the sill, and a nut that does not exist, such as the third of
  // kind 2, gets the default point.
  EXPECT_EQ(wn::EndPoint(2, 2, 9), wn::EndPoint(2, 2, 0));
  EXPECT_EQ(wn::EndPoint(2, 3, 1), (wn::Point{}));
}

TEST(WardwindowNuts, AnyNutOnTheSillLeavesTheSharingOpen) {
  EXPECT_EQ(wn::Judge(wn::start_state), Sharing::kIncomplete);
  for (const auto& [k, n] : wn::AllNuts()) {
    Layout s = wn::win_state;
    // One nut is taken off a winning layout at a time, so the single nut on the sill is what makes
    // the sharing incomplete.
    s[Ix(k)][Ix(n)] = 0;
    EXPECT_EQ(wn::Judge(s), Sharing::kIncomplete) << "kind " << k << " nut " << n << " at home";
  }
}

TEST(WardwindowNuts, EveryFairSplitWinsOnTheLeavesInAnyOrder) {
  // A nut counts as much as its kind's number. Five ones, two twos and three threes make 5 + 4 + 9
  // = 18, so a fair leaf holds 6.
  const std::vector<std::array<std::vector<int>, 3>> splits = {
      {{{3, 3}, {3, 2, 1}, {2, 1, 1, 1, 1}}},
      {{{3, 3}, {3, 1, 1, 1}, {2, 2, 1, 1}}},
      {{{3, 2, 1}, {3, 2, 1}, {3, 1, 1, 1}}},
  };
  // The six orders of three leaves. A split is fair whichever leaf gets which part.
  const std::array<std::array<int, 3>, 6> orders = {{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
  for (const auto& split : splits)
    for (const auto& o : orders) {
      const Layout s = Share({split[static_cast<std::size_t>(o[0])], split[static_cast<std::size_t>(o[1])],
                              split[static_cast<std::size_t>(o[2])]});
      EXPECT_EQ(wn::Totals(s), (std::array<int, 3>{6, 6, 6}));
      EXPECT_EQ(wn::Judge(s), Sharing::kFair);
    }
  EXPECT_EQ(wn::Judge(wn::win_state), Sharing::kFair);
}

// Over all 3^10 sharings: fair exactly when the totals are 6, 6, 6, and the
// three splits above are the only ones by kinds.
TEST(WardwindowNuts, FairMeansSixOnEveryLeafOverEverySharing) {
  const auto nuts = wn::AllNuts();
  std::set<std::vector<int>> splits;
  int fair = 0;
  for (int code = 0; code < 59049; ++code) {
    Layout s{};
    int c = code;
    for (const auto& [k, n] : nuts) {
      // The code is read as ten base-3 digits, one for each nut, and each digit plus 1 is a leaf.
      // Code 0 puts all the nuts on leaf 1, with totals 18, 0, 0.
      s[Ix(k)][Ix(n)] = c % 3 + 1;
      c /= 3;
    }
    const std::array<int, 3> t = wn::Totals(s);
    const bool six = t == std::array<int, 3>{6, 6, 6};
    ASSERT_EQ(wn::Judge(s) == Sharing::kFair, six) << code;
    // No digit gives place 0, so every sharing here is complete and must be judged either fair or
    // unfair.
    ASSERT_NE(wn::Judge(s), Sharing::kIncomplete);
    if (!six) continue;
    ++fair;
    std::vector<int> leaves;  // each leaf's kind counts, as one sorted key
    std::vector<std::array<int, 3>> counts(3);
    // Counts the nuts of each kind on each leaf, so nuts of the same kind become interchangeable.
    for (const auto& [k, n] : nuts) ++counts[Ix(s[Ix(k)][Ix(n)])][Ix(k)];
    // Sorting drops the order of the leaves. The split 3 3, 3 2 1, 2 1 1 1 1 gives the key 0 0 2,
    // 1 1 1, 4 1 0 whichever leaf holds which part.
    std::sort(counts.begin(), counts.end());
    for (const auto& a : counts) leaves.insert(leaves.end(), a.begin(), a.end());
    splits.insert(leaves);
  }
  EXPECT_GT(fair, 0);
  EXPECT_EQ(splits.size(), 3u);
}

TEST(WardwindowNuts, UnfairSharingThrowsEveryNutHome) {
  // 7, 5, 6: leaf 1 gets 3, 3, 1; leaf 2 gets 2, 2, 1; leaf 3 gets 3, 1, 1, 1.
  Saved saved{Share({{{3, 3, 1}, {2, 2, 1}, {3, 1, 1, 1}}}), false};
  EXPECT_EQ(wn::Totals(saved.state), (std::array<int, 3>{7, 5, 6}));
  EXPECT_EQ(wn::Judge(saved.state), Sharing::kUnfair);
  // Reset changes `saved` itself and returns the flights to be shown, each from a leaf to place 0.
  const std::optional<std::vector<wn::Move>> moves = wn::Reset(saved);
  ASSERT_TRUE(moves);
  EXPECT_EQ(moves->size(), 10u);
  for (const wn::Move& m : *moves) {
    EXPECT_NE(m.from, 0);
    EXPECT_EQ(m.to, 0);
  }
  EXPECT_EQ(saved, wn::StartConditions());
}

TEST(WardwindowNuts, ResetMovesOnlyLeafNutsAndNothingWhenAllAreHome) {
  Saved home{wn::start_state, true};
  // With every nut at home there is nothing to reset, and the record stays untouched, the skip
  // flag included.
  EXPECT_FALSE(wn::Reset(home));
  EXPECT_EQ(home, (Saved{wn::start_state, true}));

  Saved some{};
  some.state[0][2] = 2;
  some.state[2][0] = 3;
  some.skip = true;
  const auto moves = wn::Reset(some);
  ASSERT_TRUE(moves);
  // A move reads kind, nut, from, to. state[0][2] = 2 is nut 3 of kind 1 on leaf 2, hence {1, 3,
  // 2, 0}.
  EXPECT_EQ(*moves, (std::vector<wn::Move>{{1, 3, 2, 0}, {3, 1, 3, 0}}));
  EXPECT_EQ(some, wn::StartConditions());
}

TEST(WardwindowNuts, SkipMovesOnlyTheNutsNotYetOnTheirLeaf) {
  Saved saved{};
  saved.state[0] = {1, 1, 3, 0, 0};  // nut 1 1 and 1 3 already right, 1 2 on the wrong leaf
  saved.state[2] = {1, 0, 0};        // 3 1 right
  // The winning layout sends kind 1 to leaves 1, 2, 3, 3, 3, kind 2 to 1, 2 and kind 3 to 1, 2, 3.
  // Nut 2 of kind 1 therefore flies straight from leaf 1 to leaf 2, without going home first.
  const std::vector<wn::Move> moves = wn::Skip(saved);
  EXPECT_EQ(moves, (std::vector<wn::Move>{
                       {1, 2, 1, 2}, {1, 4, 0, 3}, {1, 5, 0, 3}, {2, 1, 0, 1}, {2, 2, 0, 2}, {3, 2, 0, 2}, {3, 3, 0, 3}}));
  EXPECT_EQ(saved, (Saved{wn::win_state, true}));
  EXPECT_EQ(wn::Judge(saved.state), Sharing::kFair);
  // After a skip every nut is on its leaf, so a second one has no flights left.
  EXPECT_TRUE(wn::Skip(saved).empty());
}

TEST(WardwindowNuts, RecordRoundTripKeepsTheMinigameFields) {
  Value record = {{"done", 0}, {"start", 1}, {"skiptimer", 12.5}};
  EXPECT_FALSE(wn::Read(record));
  std::string why = "x";
  // A record with no state yet gives no value but also no reason, which tells a new game from a
  // damaged one.
  EXPECT_FALSE(wn::Read(record, &why));
  EXPECT_TRUE(why.empty());

  Saved half{};
  half.state[0] = {1, 0, 2, 0, 3};
  half.state[1] = {0, 3};
  wn::Write(record, half);
  // One row for each kind, holding the leaf of each of its nuts. The skip flag is stored as a
  // number, and the other minigame fields are left alone.
  EXPECT_EQ(record["state"], Value::parse("[[1,0,2,0,3],[0,3],[0,0,0]]"));
  EXPECT_EQ(record["skip"], 0);
  EXPECT_EQ(record["skiptimer"], 12.5);
  EXPECT_EQ(record["start"], 1);
  EXPECT_EQ(wn::Read(record), half);

  wn::Write(record, {wn::win_state, true});
  EXPECT_EQ(wn::Read(record), (Saved{wn::win_state, true}));
  // Write also copes with a value that is not an object and leaves a record that reads back the
  // same.
  Value bare = Value::array();
  wn::Write(bare, half);
  EXPECT_EQ(wn::Read(bare), half);
}

TEST(WardwindowNuts, RecordsPlayCannotWriteAreRefusedWithAReason) {
  // The first four have the wrong shape: no list, a kind missing, and a nut too few or too many.
  // The next five hold something that is no leaf from 0 to 3, or no list of them. In the last two,
  // skip is neither 0 nor 1, or is missing.
  const std::vector<std::string> bad = {
      R"({"state": 3, "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0],[0,0],[0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,0],[0,0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,4],[0,0],[0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,-1],[0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,1.5],[0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,"1"],[0,0,0]], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,0],{"a":1}], "skip": 0})",
      R"({"state": [[0,0,0,0,0],[0,0],[0,0,0]], "skip": 2})",
      R"({"state": [[0,0,0,0,0],[0,0],[0,0,0]]})",
  };
  for (const std::string& text : bad) {
    std::string why;
    EXPECT_FALSE(wn::Read(Value::parse(text), &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  // A whole number written as 2.0 is accepted as leaf 2, while the 1.5 above is refused.
  EXPECT_EQ(wn::Read(Value::parse(R"({"state": [[0,0,0,0,0],[2.0,0],[0,0,3]], "skip": 1})")),
            (Saved{{{{0, 0, 0, 0, 0}, {2, 0}, {0, 0, 3}}}, true}));
}

}  // namespace
