#pragma once
// The flowerbed's pearls, without their scene: six places on the bush's
// branches, six pearls, each with its own place. A pearl dropped on another
// place swaps with the pearl there, which then flies back to the place the
// first came from; the puzzle is won when every place holds its own pearl.
//
// Places and pearls count from 1, as the scene's names do. Positions are in
// units of the close-up's own frame ("zz_flowerbed" at the origin). The
// close-up `zz_flowerbed` plays what these functions decide; its record
// "win_flowerbed" keeps `state` = six pearl numbers, by place.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace game::flowerbed_board {

inline constexpr int kPlaces = 6;
// A drop counts for a place strictly inside this many units on both axes.
inline constexpr double kCatch = 30;
// How far from the close-up's middle a held pearl may go, on each axis.
inline constexpr double kReach = 230;

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

inline constexpr std::array<Spot, kPlaces> places = {{{198, -27}, {-144, 159}, {-179, -79}, {157, 57}, {190, -140}, {-176, 64}}};
// A pearl's shadow lies this far off its place; by pearl, not by place.
inline constexpr std::array<Spot, kPlaces> shadow_offsets = {{{-2, 2}, {0, -2}, {2, 1}, {-1, -1}, {-2, 2}, {0, 0}}};

// arrangement[i - 1] = the pearl on place i.
using Arrangement = std::array<int, kPlaces>;
// One cycle through all six places: no pearl starts home, five swaps at least.
inline constexpr Arrangement start_state = {2, 5, 4, 6, 3, 1};
inline constexpr Arrangement solved_state = {1, 2, 3, 4, 5, 6};

Spot PlaceAt(int place);
Spot ShadowAt(int place, int pearl);
// The place that holds `pearl`, 0 for none.
int PlaceOf(const Arrangement& a, int pearl);
bool Solved(const Arrangement& a);

// Each coordinate held within ±kReach.
Spot Clamp(Spot p);
// The first place (1 to 6) whose position is strictly within kCatch of
// `p` on both axes; 0 for none.
int Target(Spot p);
// 0.002 s per unit of the straight way, within 0.1 .. 0.4 s.
double FlightTime(Spot from, Spot to);
// How far a touch screen's release is taken up, so the pearl lands above
// the finger: by the device's platform name ("android", "ios").
double TouchLift(std::string_view platform, bool tablet);

// What a release of the pearl taken from `vacant` does at `at`.
struct Drop {
  int pearl = 0;      // the pearl dropped
  int place = 0;      // where it lands
  int displaced = 0;  // the pearl it swapped out (it goes to `vacant`), 0 for none
};
// A drop off every place or back on `vacant` lands the pearl on `vacant`,
// the arrangement as it was; on another place it swaps (the arrangement
// changed here).
Drop Release(Arrangement& a, int vacant, Spot at);

// The pearls that lie elsewhere in `to` than in `from`: the reset's and the
// skip's flights.
struct Move {
  int pearl = 0, from = 0, to = 0;
};
std::vector<Move> MovesTo(const Arrangement& from, const Arrangement& to);

// The record's `state`: six whole numbers, each pearl once. nullopt (and
// `why`) for one that does not fit.
std::optional<Arrangement> Read(const plat::Value& state, std::string* why = nullptr);
bool Readable(const plat::Value& state);
plat::Value Write(const Arrangement& a);

}  // namespace game::flowerbed_board
