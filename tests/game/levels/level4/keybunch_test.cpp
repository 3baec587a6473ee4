// The key bunch's pairs without their scene: what a click does to the ring,
// where the hint points, the win, and the saved record read back or refused.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/levels/level4/keybunch_board.h"
#include "platform/value.h"

namespace {

namespace kb = game::keybunch;
using kb::Board;
using kb::Click;
using plat::Value;

Value Json(const char* text) {
  Value v;
  EXPECT_TRUE(plat::ParseValue(text, v)) << text;
  return v;
}

// A board with the listed keys off the ring and `sel` selected.
Board Without(std::vector<int> gone, int sel = 0) {
  Board b;
  for (int k : gone) b.keys[static_cast<std::size_t>(k - 1)] = false;
  b.selected = sel;
  b.pair = kb::PairOf(sel);
  return b;
}

struct Step {
  int ind;
  Click kind;
  std::vector<int> gone;  // keys off the ring after the click
  int selected;           // the selection after it
};

// Clicks one after the other from a full ring, each with the pair number
// the scene data passes for the key.
TEST(Inv4KeybunchBoard, ClicksAsATable) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"pair", {{1, Click::select, {}, 1}, {3, Click::match, {1, 3}, 0}}},
      {"pair from its higher key", {{9, Click::select, {}, 9}, {2, Click::match, {2, 9}, 0}}},
      {"mismatch", {{1, Click::select, {}, 1}, {2, Click::mismatch, {}, 0}, {2, Click::select, {}, 2}}},
      {"cancel", {{5, Click::select, {}, 5}, {5, Click::cancel, {}, 0}, {7, Click::select, {}, 7}}},
      {"the cage key matches none", {{6, Click::select, {}, 6}, {4, Click::mismatch, {}, 0}}},
      {"a key off the ring takes no click",
       {{1, Click::select, {}, 1}, {3, Click::match, {1, 3}, 0}, {3, Click::ignored, {1, 3}, 0}}},
      {"a neighbour is no pair", {{5, Click::select, {}, 5}, {6, Click::mismatch, {}, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board b;
    for (const Step& s : c.steps) {
      const kb::Outcome o = kb::Choose(b, s.ind, kb::PairOf(s.ind));
      EXPECT_EQ(o.kind, s.kind) << "key " << s.ind;
      EXPECT_EQ(o.after, Without(s.gone, s.selected)) << "key " << s.ind;
      b = o.after;
    }
  }
}

// The hint names the lowest pair still on the ring; the ring is won once
// only the cage key hangs there, after exactly four matches in any order.
TEST(Inv4KeybunchBoard, HintPairsAndTheWin) {
  const std::vector<std::pair<std::vector<int>, std::pair<int, int>>> hints = {
      {{}, {1, 3}}, {{1, 3}, {2, 9}}, {{1, 3, 2, 9}, {5, 7}}, {{1, 3, 2, 9, 5, 7}, {6, 8}}, {{2, 9, 6, 8}, {1, 3}}};
  for (const auto& [gone, pair] : hints) {
    const auto h = kb::HintPair(Without(gone));
    ASSERT_TRUE(h.has_value());
    EXPECT_EQ(*h, pair);
    EXPECT_FALSE(kb::Won(Without(gone)));
  }
  const std::vector<std::vector<int>> orders = {{1, 2, 5, 6}, {6, 5, 2, 1}, {9, 7, 3, 8}};
  for (const auto& order : orders) {
    Board b;
    int matches = 0;
    for (int first : order) {
      EXPECT_FALSE(kb::Won(b));
      b = kb::Choose(b, first, kb::PairOf(first)).after;
      int other = 0;
      for (int k = 1; k <= kb::kKeys; ++k)
        if (k != first && k != kb::kCageKey && kb::PairOf(k) == kb::PairOf(first)) other = k;
      const kb::Outcome o = kb::Choose(b, other, kb::PairOf(other));
      EXPECT_EQ(o.kind, Click::match);
      b = o.after;
      ++matches;
    }
    EXPECT_TRUE(kb::Won(b));
    EXPECT_EQ(matches, 4);
    EXPECT_TRUE(kb::OnRing(b, kb::kCageKey)) << "the cage key is never removed";
    EXPECT_FALSE(kb::HintPair(b).has_value());
  }
}

// The saved state: what a game writes reads back; anything else is refused
// with a reason, so the puzzle starts over.
TEST(Inv4KeybunchBoard, SavedStates) {
  for (const Board& b : {Board{}, Without({1, 3}, 5), Without({1, 3, 2, 9, 5, 7, 6, 8})}) {
    const auto back = kb::Read(kb::Write(b), nullptr);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, b);
  }
  const char* fine = R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [7, 3]})";
  EXPECT_EQ(kb::Read(Json(fine), nullptr), Without({}, 7));
  const std::vector<const char*> broken = {
      R"(null)",
      R"([1, 2])",
      R"({"selected_key": [0, 0]})",
      R"({"keys": [true, true, true, true, true, true, true, true], "selected_key": [0, 0]})",
      R"({"keys": [true, true, true, true, true, true, true, true, 1], "selected_key": [0, 0]})",
      R"({"keys": [false, true, true, true, true, true, true, true, true], "selected_key": [0, 0]})",
      R"({"keys": [true, true, true, false, true, true, true, true, true], "selected_key": [0, 0]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [5]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [10, 2]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [5, 1]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [0, 3]})",
      R"({"keys": [true, true, true, true, true, true, true, true, true], "selected_key": [5.5, 3]})",
      R"({"keys": [false, true, false, true, true, true, true, true, true], "selected_key": [1, 1]})",
  };
  for (const char* text : broken) {
    std::string why;
    EXPECT_FALSE(kb::Read(Json(text), &why).has_value()) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
