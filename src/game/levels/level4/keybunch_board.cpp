// The key bunch's pairs (see keybunch_board.h).
#include "game/levels/level4/keybunch_board.h"

#include <cstddef>

namespace game::keybunch {

namespace {

// Keys count from 1 and the array from 0. Key 0 would wrap to a huge index, so callers test IsKey
// first or loop from 1 to 9.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsKey(int i) { return i >= 1 && i <= kKeys; }

// Key i's partner; the cage key has none.
constexpr std::array<int, kKeys> kPartner = {3, 9, 1, 0, 7, 8, 5, 6, 2};
// The pair numbers the scene data passes, one per pair and one of its own for the cage key.
constexpr std::array<int, kKeys> kPair = {1, 2, 1, 5, 3, 4, 3, 4, 2};

int PartnerOf(int ind) { return IsKey(ind) ? kPartner[Ix(ind)] : 0; }

// Lets Read give its reason and an empty result in one return; `why` may be null.
std::optional<Board> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

int PairOf(int ind) { return IsKey(ind) ? kPair[Ix(ind)] : 0; }
bool OnRing(const Board& b, int ind) { return IsKey(ind) && b.keys[Ix(ind)]; }

// Works on a copy, so `b` keeps the old selection for the tests below. With key 1 selected (pair
// number 1), key 3 carrying 1 matches and both leave the ring, while key 2 carrying 2 is a
// mismatch.
Outcome Choose(const Board& b, int ind, int num) {
  Outcome out{.kind = Click::ignored, .last = b.selected, .after = b};
  if (!OnRing(b, ind)) return out;
  Board& a = out.after;
  if (b.selected == 0) {
    out.kind = Click::select;
    a.selected = ind;
    a.pair = num;
    return out;
  }
  // The selection ends with the second click, whatever the outcome.
  a.selected = 0;
  a.pair = 0;
  if (num != b.pair) {
    out.kind = Click::mismatch;
  } else if (ind == b.selected) {
    out.kind = Click::cancel;
  } else {
    out.kind = Click::match;
    a.keys[Ix(ind)] = false;
    a.keys[Ix(b.selected)] = false;
  }
  return out;
}

std::optional<std::pair<int, int>> HintPair(const Board& b) {
  // With the full ring this gives {1, 3}; once those two are gone, {2, 9}.
  for (int i = 1; i <= kKeys; ++i)
    if (i != kCageKey && b.keys[Ix(i)]) return std::pair{i, PartnerOf(i)};
  return std::nullopt;
}

bool Won(const Board& b) { return !HintPair(b).has_value(); }

// `why` is cleared first, so it stays empty when the state is accepted.
std::optional<Board> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_object()) return Refuse(why, "state is no record");
  const plat::Value& keys = plat::Member(state, "keys");
  if (!keys.is_array() || keys.size() != kKeys) return Refuse(why, "keys is not a list of nine flags");
  Board b;
  for (int i = 1; i <= kKeys; ++i) {
    const plat::Value& k = keys[Ix(i)];
    if (!k.is_boolean()) return Refuse(why, "key " + std::to_string(i) + " is neither on nor off the ring");
    b.keys[Ix(i)] = k.get<bool>();
  }
  // Pairs leave the ring together, and the cage key never does.
  if (!b.keys[Ix(kCageKey)]) return Refuse(why, "the cage key is off the ring");
  for (int i = 1; i <= kKeys; ++i)
    if (i != kCageKey && b.keys[Ix(i)] != b.keys[Ix(PartnerOf(i))])
      return Refuse(why, "key " + std::to_string(i) + " left the ring without its pair");
  const plat::Value& sel = plat::Member(state, "selected_key");
  if (!sel.is_array() || sel.size() != 2) return Refuse(why, "selected_key is not a key and its pair number");
  const std::optional<int> key = plat::WholeInt(sel[0]);
  const std::optional<int> pair = plat::WholeInt(sel[1]);
  if (!key || !pair) return Refuse(why, "selected_key is not a key and its pair number");
  // [0, 0] means nothing is selected. A half-empty pair such as [0, 1] goes on and is refused,
  // since key 0 is never on the ring.
  if (*key == 0 && *pair == 0) return b;
  if (!OnRing(b, *key)) return Refuse(why, "the selected key " + std::to_string(*key) + " is not on the ring");
  // Choose compares pair numbers, not partners, so a wrong saved number would match the wrong key.
  // Key 6 must come with 4.
  if (*pair != PairOf(*key))
    return Refuse(why, "the selected key " + std::to_string(*key) + " carries pair number " + std::to_string(*pair));
  b.selected = *key;
  b.pair = *pair;
  return b;
}

// Writes the shape that Read takes back, with [0, 0] for no selection.
plat::Value Write(const Board& b) {
  plat::Value keys = plat::Value::array();
  for (bool k : b.keys) keys.push_back(k);
  plat::Value st = plat::Value::object();
  st["keys"] = std::move(keys);
  st["selected_key"] = plat::Value::array({b.selected, b.pair});
  return st;
}

}  // namespace game::keybunch
