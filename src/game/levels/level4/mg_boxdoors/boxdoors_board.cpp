/*
 * Works out all the puzzle's rules on a plain grid of stones and keeps no state of its own. Moves
 * go through FindIndex, which turns a stone into its place, so Swap and AreNeighbours take stones
 * and not places. Judging runs in layers: Pans feeds CheckScalesOrient, its tilts and the colour
 * flags meet in Complete, and CheckWin asks for four complete scales. Read and Write carry a
 * layout from and to the saved record, and only Read checks what it is given.
 */
#include "game/levels/level4/mg_boxdoors/boxdoors_board.h"

#include <cmath>

#include "game/base/math.h"

namespace game::boxdoors_board {

namespace {

// Turns a count from 1 into an array index. The argument must be at least 1: the 0 of a place not
// found would wrap to a huge index, so callers test Found() first.
std::size_t Ix(int n) { return static_cast<std::size_t>(n - 1); }

}  // namespace

// Two stones of its own colour on each scale, and none level.
const Layout stones_start = {{
    {{{1, 3}, {2, 1}, {4, 2}, {2, 8}, {1, 4}, {3, 3}, {3, 8}, {4, 6}}},
    {{{2, 4}, {1, 2}, {2, 6}, {3, 1}, {4, 8}, {3, 5}, {1, 6}, {4, 5}}},
    {{{4, 7}, {3, 4}, {3, 6}, {1, 1}, {2, 2}, {2, 3}, {4, 1}, {2, 7}}},
    {{{3, 7}, {1, 7}, {2, 5}, {3, 2}, {1, 8}, {4, 3}, {1, 5}, {4, 4}}},
}};

Layout Solved() {
  Layout l{};
  for (int c = 1; c <= kScales; ++c)
    for (int n = 1; n <= kPlaces; ++n) l[Ix(c)][Ix(n)] = {c, n};
  return l;
}

int Weight(const Stone& s) { return s.number >= 1 && s.number <= kPlaces ? stones_weight[Ix(s.number)] : 0; }

const Stone& At(const Layout& l, Place p) { return l[Ix(p.scale)][Ix(p.place)]; }

Place FindIndex(const Layout& l, Stone s) {
  for (int i = 1; i <= kScales; ++i)
    for (int j = 1; j <= kPlaces; ++j)
      if (l[Ix(i)][Ix(j)] == s) return {i, j};
  return {};
}

std::vector<Place> Neighbours(Place p) {
  std::vector<Place> out;
  if (p.scale > 1) out.push_back({p.scale - 1, p.place});
  if (p.scale < kScales) out.push_back({p.scale + 1, p.place});
  if (p.place > 1) out.push_back({p.scale, p.place - 1});
  if (p.place < kPlaces) out.push_back({p.scale, p.place + 1});
  return out;
}

bool AreNeighbours(const Layout& l, Stone a, Stone b) {
  const Place pa = FindIndex(l, a), pb = FindIndex(l, b);
  if (!pa.Found() || !pb.Found()) return false;
  for (const Place& n : Neighbours(pa))
    if (n == pb) return true;
  return false;
}

void Swap(Layout& l, Stone a, Stone b) {
  // Both places are looked up before either is written; after the first write stone b would stand
  // on two places and a search could return the wrong one.
  const Place pa = FindIndex(l, a), pb = FindIndex(l, b);
  if (!pa.Found() || !pb.Found()) return;
  l[Ix(pa.scale)][Ix(pa.place)] = b;
  l[Ix(pb.scale)][Ix(pb.place)] = a;
}

std::array<int, 2> Pans(const Layout& l, int scale) {
  std::array<int, 2> lr{0, 0};
  for (int j = 1; j <= kPlaces; ++j) lr[j <= kPlaces / 2 ? 0 : 1] += Weight(l[Ix(scale)][Ix(j)]);
  return lr;
}

Tilts CheckScalesOrient(const Layout& l) {
  Tilts t{};
  for (int i = 1; i <= kScales; ++i) {
    const auto [left, right] = Pans(l, i);
    // Only the sign of the difference counts. Scale 1 of the start layout weighs 3+1+2+2 = 8 on
    // the left and 2+3+2+2 = 9 on the right, so it gets -0.08.
    t[Ix(i)] = left > right ? kTilt : left < right ? -kTilt : 0;
  }
  return t;
}

Flags CheckScalesColor(const Layout& l) {
  Flags f{};
  for (int i = 1; i <= kScales; ++i) {
    bool one = true;
    for (const Stone& s : l[Ix(i)]) one = one && s.colour == i;
    f[Ix(i)] = one;
  }
  return f;
}

Flags Complete(const Layout& l) {
  const Tilts t = CheckScalesOrient(l);
  const Flags c = CheckScalesColor(l);
  Flags f{};
  // The exact comparison with 0 holds because a tilt is one of three constants and never a
  // computed fraction.
  for (std::size_t i = 0; i < f.size(); ++i) f[i] = c[i] && t[i] == 0;
  return f;
}

bool CheckWin(const Layout& l) {
  for (bool done : Complete(l))
    if (!done) return false;
  return true;
}

std::array<double, 2> FlightPoint(int scale, int place, double tilt) {
  const auto& [cx, cy] = scales_centers[Ix(scale)];
  // Places 1 and 8 share the radius 303, so only the angle tells the pans apart.
  const double r = std::abs(stones_pos[Ix(place)]);
  // 3.14, not pi: the right pan's places come out a unit short, as drawn.
  const double b = place <= kPlaces / 2 ? tilt : 3.14 + tilt;
  const plat::Point p = MathHelpers::FindCirclePoint(cx, cy, r, b);
  return {std::floor(p.x), std::floor(p.y)};
}

std::optional<Layout> Read(const plat::Value& state, std::string* why) {
  auto fail = [why](std::string w) -> std::optional<Layout> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  if (!state.is_array() || state.size() != kScales) return fail("not four scales");
  Layout l{};
  std::array<bool, kScales * kPlaces> seen{};
  for (int i = 1; i <= kScales; ++i) {
    const plat::Value& row = state[Ix(i)];
    if (!row.is_array() || row.size() != kPlaces) return fail("scale " + std::to_string(i) + " has not eight places");
    for (int j = 1; j <= kPlaces; ++j) {
      const plat::Value& cell = row[Ix(j)];
      if (!cell.is_array() || cell.size() != 2)
        return fail("place " + std::to_string(j) + " of scale " + std::to_string(i) + " holds no stone");
      const std::optional<int> c = plat::WholeInt(cell[0]), n = plat::WholeInt(cell[1]);
      if (!c || !n || *c < 1 || *c > kScales || *n < 1 || *n > kPlaces) return fail("no stone " + plat::DumpSafe(cell));
      const Stone s{*c, *n};
      // One flag a stone: {2, 3} maps to 1 * 8 + 2 = 10. With 32 cells, all in range and none
      // repeated, each stone must be there exactly once, so no separate check for missing stones
      // is needed.
      bool& was = seen[Ix(s.colour) * kPlaces + Ix(s.number)];
      if (was) return fail("stone " + plat::DumpSafe(cell) + " twice");
      was = true;
      l[Ix(i)][Ix(j)] = s;
    }
  }
  return l;
}

plat::Value Write(const Layout& l) {
  plat::Value out = plat::Value::array();
  for (const Row& row : l) {
    plat::Value r = plat::Value::array();
    for (const Stone& s : row) r.push_back(plat::Value::array({s.colour, s.number}));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace game::boxdoors_board
