// The garden door's light rays without their scene (see gardendoor_board.h).
#include "game/levels/level3/rm_witchhouse/gardendoor_board.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace game::gardendoor_board {

namespace {

// Follows a light ray over a grid of mirrors and gems and checks, moves, reads and writes the
// layout. Trace is the core: it steps point by point, turns at mirrors and notes gems, and LitGems
// turns its result into the flags that CheckWin tests. Mirrors and gems are numbered from 1, with
// 0 for none, and Ix maps a number to its array index. Snap turns a position into a grid point,
// Move puts a mirror there if it is free, and Read and Write carry the board to and from its saved
// form. Nothing is kept between calls.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

// Rows grow downwards, so south adds to the row and north takes from it.
Point Step(Point p, Dir d) {
  switch (d) {
    case Dir::kEast: return {p.col + 1, p.row};
    case Dir::kSouth: return {p.col, p.row + 1};
    case Dir::kWest: return {p.col - 1, p.row};
    case Dir::kNorth: return {p.col, p.row - 1};
  }
  return p;
}

// Each kind swaps directions in pairs: rising trades east with north and west with south, falling
// trades east with south and west with north.
Dir Turn(Dir d, Kind k) {
  if (k == Kind::kRising) {
    switch (d) {
      case Dir::kEast: return Dir::kNorth;
      case Dir::kNorth: return Dir::kEast;
      case Dir::kWest: return Dir::kSouth;
      case Dir::kSouth: return Dir::kWest;
    }
  }
  switch (d) {
    case Dir::kEast: return Dir::kSouth;
    case Dir::kSouth: return Dir::kEast;
    case Dir::kWest: return Dir::kNorth;
    case Dir::kNorth: return Dir::kWest;
  }
  return d;
}

// Lets Read give up in one statement; the reason is dropped when the caller passed no string.
std::optional<Board> Refuse(std::string* why, std::string what) {
  if (why) *why = std::move(what);
  return std::nullopt;
}

}  // namespace

Board StartConditions() { return Board{}; }

Board Solved() {
  Board b{win_mirrors, {}};
  // The flags are traced from the mirrors, so they stay right if the solved layout is changed.
  b.gems = LitGems(b.mirrors);
  return b;
}

bool InGrid(Point p) { return p.col >= 1 && p.col <= kCols && p.row >= 1 && p.row <= kRows; }

// Gives the lowest number on the point, which Read relies on to find duplicates.
int MirrorAt(const Mirrors& m, Point p) {
  for (int i = 1; i <= kMirrors; ++i)
    if (m[Ix(i)] == p) return i;
  return 0;
}

int GemAt(Point p) {
  for (int i = 1; i <= kGems; ++i)
    if (gems_at[Ix(i)] == p) return i;
  return 0;
}

// A mirror's own point counts as taken, so moving it to where it already stands is refused.
bool Free(const Mirrors& m, Point p) { return InGrid(p) && GemAt(p) == 0 && MirrorAt(m, p) == 0; }

std::vector<Point> FreePoints(const Mirrors& m) {
  std::vector<Point> out;
  for (int row = 1; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col)
      if (Free(m, {col, row})) out.push_back({col, row});
  return out;
}

int Ray::Lit() const {
  int n = 0;
  for (bool l : lit) n += l ? 1 : 0;
  return n;
}

Ray Trace(const Mirrors& m) {
  Ray r;
  Point p = source_at;
  Dir d = source_dir;
  r.corners.push_back(p);
  // Mirrors alone cannot catch a ray in a loop; the bound only guards a
  // layout that breaks the rules (two mirrors on one point).
  for (int steps = 0; steps < 4 * kCols * kRows; ++steps) {
    // The step comes before the tests because the source lies outside the grid at column 0. In the
    // starting layout the ray enters at (1, 2), mirror 1 turns it south, it lights gem 4 at (1, 6)
    // and leaves at (1, 7), so the corners are (0, 2), (1, 2) and (1, 7).
    p = Step(p, d);
    if (!InGrid(p)) break;
    // A gem does not stop the ray, so one ray can light several.
    if (const int g = GemAt(p)) r.lit[Ix(g)] = true;
    if (const int k = MirrorAt(m, p)) {
      d = Turn(d, kinds[Ix(k)]);
      r.corners.push_back(p);
    }
  }
  r.corners.push_back(p);
  return r;
}

Gems LitGems(const Mirrors& m) {
  const Ray r = Trace(m);
  Gems g{};
  for (int i = 0; i < kGems; ++i) g[static_cast<std::size_t>(i)] = r.lit[static_cast<std::size_t>(i)] ? 1 : 0;
  return g;
}

bool CheckWin(const Gems& gems) {
  for (int g : gems)
    if (g != 1) return false;
  return true;
}

// Point (3, 2) lies at x = -150 + 2 * 50 = -50 and y = -125 + 50 = -75.
Spot Where(Point p) { return {kLeft + (p.col - 1) * kCell, kTop + (p.row - 1) * kCell}; }

std::optional<Point> Snap(double x, double y) {
  // The inverse of Where, with a fraction: x = -90 gives column 2.2 and rounds to 2. x = -200
  // gives column 0, outside the grid, which Move then refuses through Free.
  const double c = (x - kLeft) / kCell + 1, r = (y - kTop) / kCell + 1;
  const Point p{static_cast<int>(std::lround(c)), static_cast<int>(std::lround(r))};
  if (std::abs(c - p.col) * kCell > kCell / 2 || std::abs(r - p.row) * kCell > kCell / 2) return std::nullopt;
  return p;
}

bool Move(Mirrors& m, int num, Point p) {
  if (num < 1 || num > kMirrors || !Free(m, p)) return false;
  m[Ix(num)] = p;
  return true;
}

std::optional<Board> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_object()) return Refuse(why, "state is no table of mirrors and gems");
  const plat::Value& ms = plat::Member(state, "mirrors");
  const plat::Value& gs = plat::Member(state, "gems");
  if (!ms.is_array() || ms.size() != kMirrors) return Refuse(why, "mirrors is not a list of ten points");
  if (!gs.is_array() || gs.size() != kGems) return Refuse(why, "gems is not a list of four flags");
  // The new board already holds the starting layout, which matters for the duplicate test below.
  Board b;
  for (int i = 1; i <= kMirrors; ++i) {
    const plat::Value& pt = ms[Ix(i)];
    const std::optional<int> c = pt.is_array() && pt.size() == 2 ? plat::WholeInt(pt[0]) : std::nullopt;
    const std::optional<int> r = pt.is_array() && pt.size() == 2 ? plat::WholeInt(pt[1]) : std::nullopt;
    if (!c || !r) return Refuse(why, "mirror " + std::to_string(i) + " is not a [column, row] pair");
    const Point p{*c, *r};
    if (!InGrid(p) || GemAt(p) != 0) return Refuse(why, "mirror " + std::to_string(i) + " is off the free points");
    // Only lower numbers have been read so far; a match from i upwards is a starting place not yet
    // overwritten. A saved mirror 1 at (6, 1) meets the starting mirror 2 there and is still
    // accepted.
    if (MirrorAt(b.mirrors, p) != 0 && MirrorAt(b.mirrors, p) < i)
      return Refuse(why, "mirror " + std::to_string(i) + " shares its point");
    b.mirrors[Ix(i)] = p;
  }
  // Two mirrors on one point, the later one read first: checked once all are in.
  for (int i = 1; i <= kMirrors; ++i)
    if (MirrorAt(b.mirrors, b.mirrors[Ix(i)]) != i)
      return Refuse(why, "mirror " + std::to_string(i) + " shares its point");
  for (int i = 1; i <= kGems; ++i) {
    const std::optional<int> g = plat::WholeInt(gs[Ix(i)]);
    if (!g || (*g != 0 && *g != 1)) return Refuse(why, "gem " + std::to_string(i) + " is not 0 or 1");
    b.gems[Ix(i)] = *g;
  }
  return b;
}

bool Readable(const plat::Value& state) { return Read(state).has_value(); }

// Points go out as [column, row] in mirror order, since a mirror's number, and so its kind, is
// known only by its place in the list.
plat::Value Write(const Board& b) {
  plat::Value st = plat::Value::object();
  plat::Value ms = plat::Value::array();
  for (const Point& p : b.mirrors) {
    plat::Value pt = plat::Value::array();
    pt.push_back(p.col);
    pt.push_back(p.row);
    ms.push_back(std::move(pt));
  }
  plat::Value gs = plat::Value::array();
  for (int g : b.gems) gs.push_back(g);
  st["mirrors"] = std::move(ms);
  st["gems"] = std::move(gs);
  return st;
}

}  // namespace game::gardendoor_board
