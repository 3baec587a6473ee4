// The picture above the fireplace: its rules (see fireplace_board.h).
#include "game/levels/level4/rm_insophiashouse/fireplace_board.h"

#include <cstddef>

namespace game::fireplace_board {

namespace {

// Place 3 stands a unit higher than its row: the art is cut that way.
constexpr std::array<Spot, kPlaces> kPos = {{{-67, -89},
                                             {59, -89},
                                             {183, -88},
                                             {-67, 40},
                                             {59, 40},
                                             {183, 40},
                                             {-67, 174},
                                             {59, 174},
                                             {183, 174}}};

// From a place, 1 to 9, to its array index; place 0 must be kept out by the caller.
std::size_t Ix(int place) { return static_cast<std::size_t>(place - 1); }

}  // namespace

std::optional<Spot> Pos(int place) {
  if (place < 1 || place > kPlaces) return std::nullopt;
  return kPos[Ix(place)];
}

// The range alone would let 14 or 20 through; the digit tests refuse them, for a row of 4 and a
// row of 0.
bool IsTile(int part) {
  const int c = part / 10, r = part % 10;
  return part >= 11 && part <= 33 && c >= 1 && c <= 3 && r >= 1 && r <= 3;
}

// Tile 32 is column 3, row 2: (2 - 1) * 3 + 3 gives place 6.
int Home(int part) { return IsTile(part) ? (part % 10 - 1) * 3 + part / 10 : 0; }

int FindIndex(const Tiles& t, int part) {
  for (int i = 1; i <= kPlaces; ++i)
    if (t[Ix(i)] == part) return i;
  return 0;
}

// Equal places mean `a` and `b` are the same tile, which counts as no swap.
bool Swap(Tiles& t, int a, int b) {
  const int p = FindIndex(t, a), q = FindIndex(t, b);
  if (p == 0 || q == 0 || p == q) return false;
  std::swap(t[Ix(p)], t[Ix(q)]);
  return true;
}

bool Solved(const Tiles& t) { return t == solved; }

std::vector<int> Differ(const Tiles& t, const Tiles& goal) {
  std::vector<int> out;
  for (int i = 1; i <= kPlaces; ++i)
    if (t[Ix(i)] != goal[Ix(i)]) out.push_back(i);
  return out;
}

// A cycle of n tiles needs n - 1 swaps, so nine places need nine less the number of cycles. In
// `start`, place 1 holds 22, whose home is 5, and place 5 holds 11, whose home is 1: one cycle.
// The others run through 2, 9, 7, 3 and through 4, 6, 8.
int SwapsLeft(const Tiles& t) {
  std::array<bool, kPlaces> seen{};
  int cycles = 0;
  for (int i = 1; i <= kPlaces; ++i) {
    if (seen[Ix(i)]) continue;
    ++cycles;
    // Follow each tile to its home; a tile that is not one ends the cycle.
    for (int j = i; j != 0 && !seen[Ix(j)]; j = Home(t[Ix(j)])) seen[Ix(j)] = true;
  }
  return kPlaces - cycles;
}

// Works on its own copy of the tiles. Places before i are already right, so the wanted tile stands
// further on and no finished place is disturbed. From `start` the first pair is 22 and 11, which
// settles places 1 and 5 together.
std::vector<std::pair<int, int>> Solution(Tiles t) {
  std::vector<std::pair<int, int>> out;
  for (int i = 1; i <= kPlaces; ++i) {
    // Bring tile i's own tile here from wherever it stands.
    const int want = solved[Ix(i)], here = t[Ix(i)];
    // A wanted tile that is not in `t` leaves its place as it is.
    if (here == want || FindIndex(t, want) == 0) continue;
    out.emplace_back(here, want);
    Swap(t, here, want);
  }
  return out;
}

std::optional<Tiles> Read(const plat::Value& state, std::string* why) {
  const auto refuse = [why](std::string r) -> std::optional<Tiles> {
    if (why) *why = std::move(r);
    return std::nullopt;
  };
  if (!state.is_array() || state.size() != kPlaces) return refuse("not a list of nine tiles");
  Tiles t{};
  for (int i = 1; i <= kPlaces; ++i) {
    const std::optional<int> n = plat::WholeInt(state[Ix(i)]);
    if (!n || !IsTile(*n)) return refuse("place " + std::to_string(i) + " holds no tile");
    // Places not yet read hold 0, which is no tile, so this finds just the ones read before. Nine
    // valid tiles without a repeat must be the full set.
    if (FindIndex(t, *n) != 0) return refuse("tile " + std::to_string(*n) + " stands twice");
    t[Ix(i)] = *n;
  }
  return t;
}

plat::Value Write(const Tiles& t) {
  plat::Value out = plat::Value::array();
  for (int n : t) out.push_back(n);
  return out;
}

}  // namespace game::fireplace_board
