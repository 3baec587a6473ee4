#pragma once
// The key bunch's pair puzzle as plain rules: nine keys on a ring, four
// pairs (1-3, 2-9, 5-7, 6-8) and the cage key 4, which pairs with none. A
// click selects a key, cancels the selection, matches its pair (both leave
// the ring) or mismatches (the selection is dropped, both keys stay).
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/value.h"

namespace game::keybunch {

constexpr int kKeys = 9;
constexpr int kCageKey = 4;

struct Board {
  std::array<bool, kKeys> keys{true, true, true, true, true, true, true, true, true};  // key i+1 on the ring
  int selected = 0;  // the selected key 1..9, 0 none
  int pair = 0;      // its pair number, 0 none
  bool operator==(const Board&) const = default;
};

// The pair number the scene data passes with key `ind`'s click (0: no key).
int PairOf(int ind);
bool OnRing(const Board& b, int ind);

enum class Click { select, cancel, match, mismatch, ignored };
struct Outcome {
  Click kind = Click::ignored;
  int last = 0;  // the key selected before the click (cancel, match, mismatch)
  Board after;
};
// A click on key `ind` carrying pair number `num`. A key off the ring takes no click.
Outcome Choose(const Board& b, int ind, int num);

// The pair the hint points at: the lowest key on the ring other than the
// cage key, and its partner. None once only the cage key is left.
std::optional<std::pair<int, int>> HintPair(const Board& b);
bool Won(const Board& b);

// The saved record's `state`: {"keys": [nine booleans], "selected_key": [key, pair]}.
// A state that does not fit (a wrong length or type, a pair half gone, the
// cage key gone, a selection of a key off the ring or with another pair
// number) is none, with the reason in `why`.
std::optional<Board> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Board& b);

}  // namespace game::keybunch
