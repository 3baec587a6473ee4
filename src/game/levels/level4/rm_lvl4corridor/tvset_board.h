#pragma once
// The TV-set unit's three figures, without their scene: a body and a head
// per figure, mixed up in three slots; every slot holding its own body and
// head solves it. Figures and slots count from 1 to 3, as the scene's names
// do. Positions are in the units of the figures' holder.
//
// The record "win_tvsetunit" keeps `state` = {"body": [3], "head": [3]},
// the number standing in each slot, 0 where a figure was taken from: at
// most one 0 in all, every other number once in its row.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace game::tvset_board {

inline constexpr int kSlots = 3;
// A drop snaps to a slot strictly inside this far of its target point.
inline constexpr double kHitX = 35, kHitY = 85;
// A flight takes this long per unit of its way, at most kMaxFlight.
inline constexpr double kPerUnit = 0.002, kMaxFlight = 0.3;
// A displaced figure waits this long after the landing, then flies home.
inline constexpr double kDisplacedWait = 0.1;

enum class Kind { body, head };
std::string_view Name(Kind k);
// "body" or "head"; nullopt for anything else.
std::optional<Kind> KindOf(std::string_view name);

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

using Row = std::array<int, kSlots>;
struct Board {
  Row body{}, head{};
  bool operator==(const Board&) const = default;
};
inline constexpr Board start = {{3, 1, 2}, {2, 3, 1}};
inline constexpr Board solved = {{1, 2, 3}, {1, 2, 3}};

Row& RowOf(Board& b, Kind k);
const Row& RowOf(const Board& b, Kind k);
// The number standing in slot s, 0 for an empty place or a bad slot.
int At(const Board& b, Kind k, int slot);
// Body and head n both stand in s.
bool Complete(const Board& b, int slot);
bool Solved(const Board& b);

// Where body n stands in slot s; where head h sits on body n.
Spot BodyPos(int body, int slot);
Spot HeadOffset(int head, int body);
// A slot's drop target point.
Spot Target(int slot);
// Where a figure stands in slot s of the board: a body at its own place, a
// head on the body standing there (at the slot's target point without one).
Spot Place(const Board& b, Kind k, int num, int slot);

// Taking figure num: the slot it stood in (its entry now 0), 0 when it
// stands nowhere.
int Take(Board& b, Kind k, int num);

// The first slot whose rectangle holds p (strictly), 0 for none.
int Hit(Spot p);

struct Drop {
  int slot = 0;       // where the figure lands
  int displaced = 0;  // the figure it pushed out of that slot, 0 for none
  bool operator==(const Drop&) const = default;
};
// Figure num let go at p: onto the slot hit, pushing out what stands there;
// over no slot, into its row's empty place. A drop that finds no place
// (num stands in its row already, or there is no empty place) leaves the
// board as it is and lands where num stands, slot 0 when nowhere.
Drop Let(Board& b, Kind k, int num, Spot p);

// kPerUnit per unit of the straight way, at most kMaxFlight.
double FlightTime(Spot from, Spot to);

// A row with an empty place gets its one missing number back there (a
// figure carried or in flight when the close-up or the game was left).
// True when something changed.
bool Recover(Board& b);

// The record's `state`; nullopt (and `why`) for one that does not fit.
std::optional<Board> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const Board& b);

}  // namespace game::tvset_board
