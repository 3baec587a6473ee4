#pragma once
// The picture above the fireplace, without its scene: nine tiles on a 3 by 3
// grid, places 1 to 9 row by row from the top left. A tile's number is two
// digits, the column and then the row of its own place (tile 21 belongs at
// place 2, tile 13 at place 7). Any two tiles swap; every tile at home wins.
//
// The record "win_abovefireplace" keeps `state` = the tile at each place,
// nine numbers that are the nine tiles, each once.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace game::fireplace_board {

inline constexpr int kPlaces = 9;
using Tiles = std::array<int, kPlaces>;
inline constexpr Tiles solved = {11, 21, 31, 12, 22, 32, 13, 23, 33};
// No tile at home; three cycles, so six swaps at the least.
inline constexpr Tiles start = {22, 33, 21, 32, 11, 23, 31, 12, 13};

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};
// Where place 1 to 9 lies on the panel; nothing for another number.
std::optional<Spot> Pos(int place);

// Whether `part` names one of the nine tiles.
bool IsTile(int part);
// The place tile `part` belongs at, 0 for no such tile.
int Home(int part);
// The place where tile `part` stands now, 0 when it is not in `t`.
int FindIndex(const Tiles& t, int part);
// Tiles `a` and `b` trade places; false (and `t` untouched) unless both
// stand in `t` and differ.
bool Swap(Tiles& t, int a, int b);
bool Solved(const Tiles& t);
// The places whose tile is not the one of `goal`, in order.
std::vector<int> Differ(const Tiles& t, const Tiles& goal);
// The fewest swaps that solve `t`: nine less its cycles.
int SwapsLeft(const Tiles& t);
// One shortest way home: each swap puts at least one tile at its place.
std::vector<std::pair<int, int>> Solution(Tiles t);

// A saved arrangement: nine whole numbers, each tile once; nothing for
// anything else, the reason in `why`.
std::optional<Tiles> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const Tiles& t);

}  // namespace game::fireplace_board
