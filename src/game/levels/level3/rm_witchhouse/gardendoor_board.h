#pragma once
// The garden door's light rays, without their scene: a grid of 7 columns by
// 6 rows, ten mirrors that each turn a ray by a right angle, one light
// source at the grid's left edge and four gems on fixed points. The ray
// runs from the source through the grid, turning at every mirror, and
// lights every gem it passes; the door opens when all four are lit.
//
// Columns count 1 to 7 from the left, rows 1 to 6 from the top; mirrors and
// gems count from 1, as the scene's names do. The close-up `zz_gardendoor`
// plays what these functions decide; its record "win_gardendoor" keeps
// `state` = {"mirrors": ten [column, row] pairs, "gems": four flags 0 or 1}.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::gardendoor_board {

inline constexpr int kCols = 7;
inline constexpr int kRows = 6;
inline constexpr int kMirrors = 10;
inline constexpr int kGems = 4;

struct Point {
  int col = 0, row = 0;
  bool operator==(const Point&) const = default;
};

// A "/" mirror turns a ray going right upwards (and one going down to the
// left); a "\" mirror turns a ray going right downwards.
enum class Kind { kRising, kFalling };
enum class Dir { kEast, kSouth, kWest, kNorth };

inline constexpr std::array<Kind, kMirrors> kinds = {Kind::kFalling, Kind::kRising,  Kind::kFalling, Kind::kRising,
                                                     Kind::kFalling, Kind::kRising,  Kind::kRising,  Kind::kFalling,
                                                     Kind::kFalling, Kind::kRising};
using Mirrors = std::array<Point, kMirrors>;
inline constexpr Mirrors start_mirrors = {{{1, 2}, {6, 1}, {3, 2}, {7, 1}, {7, 5}, {2, 3}, {2, 5}, {7, 2}, {3, 5}, {5, 6}}};
// A solved layout, what the skip puts down.
inline constexpr Mirrors win_mirrors = {{{5, 1}, {1, 1}, {5, 6}, {7, 1}, {4, 4}, {2, 3}, {2, 5}, {7, 2}, {3, 5}, {7, 6}}};
inline constexpr std::array<Point, kGems> gems_at = {{{7, 4}, {2, 1}, {5, 4}, {1, 6}}};
// The source shines into row 2 from the left of column 1.
inline constexpr Point source_at = {0, 2};
inline constexpr Dir source_dir = Dir::kEast;

using Gems = std::array<int, kGems>;

struct Board {
  Mirrors mirrors = start_mirrors;
  Gems gems = {0, 0, 0, 0};
  bool operator==(const Board&) const = default;
};

// What a fresh record and the reset write.
Board StartConditions();
Board Solved();

bool InGrid(Point p);
// The mirror (1 to 10) on p, 0 for none.
int MirrorAt(const Mirrors& m, Point p);
// The gem (1 to 4) on p, 0 for none.
int GemAt(Point p);
// A point a mirror may move to: in the grid, no gem, no other mirror.
bool Free(const Mirrors& m, Point p);
std::vector<Point> FreePoints(const Mirrors& m);

// The ray from the source: its corners from the source's point outside the
// grid through each turn to the point where it leaves, and the gems it lit.
struct Ray {
  std::vector<Point> corners;
  std::array<bool, kGems> lit = {false, false, false, false};
  int Lit() const;
};
Ray Trace(const Mirrors& m);
// The gems' flags the ray gives.
Gems LitGems(const Mirrors& m);
bool CheckWin(const Gems& gems);

// The board's geometry in the game object's own units: point (1, 1) at
// kLeft, kTop, kCell between points.
inline constexpr double kLeft = -150, kTop = -125, kCell = 50;
struct Spot {
  double x = 0, y = 0;
};
Spot Where(Point p);
// The grid point within half a cell of (x, y), if any (in the grid or not).
std::optional<Point> Snap(double x, double y);

// Moves mirror num to p when p is free; false (nothing changed) otherwise.
bool Move(Mirrors& m, int num, Point p);

// The record's `state`; nullopt (and `why`) for one that does not fit.
std::optional<Board> Read(const plat::Value& state, std::string* why = nullptr);
bool Readable(const plat::Value& state);
plat::Value Write(const Board& b);

}  // namespace game::gardendoor_board
