#pragma once
// The squirrels' nuts at the ward window, without their scene: ten nuts of
// three kinds lie on the sill and are shared out on three leaves; a nut is
// worth its kind's number, and the sharing is fair when every leaf holds 6.
//
// Kinds, nuts and leaves count from 1, as the sprites' names and the saved
// record do; place 0 is the sill. The ward's close-up `zz_wardwindow` plays
// what these functions decide (the flights, the shadows, the squirrels, the
// input lock); it keeps a `Saved` for the record "win_wardwindow" and
// writes it back after every move.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace game::wardwindow_nuts {

inline constexpr int kKinds = 3;
inline constexpr int kLeaves = 3;
inline constexpr int kMaxNuts = 5;
// Nuts of kinds 1 to 3.
inline constexpr std::array<int, kKinds> kCount = {5, 2, 3};
// What each leaf holds when shared fairly: 5 + 4 + 9 = 18 over three.
inline constexpr int kFairShare = 6;

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Each nut's home on the sill, by kind then nut.
inline constexpr std::array<std::array<Point, kMaxNuts>, kKinds> nuts_pos_home = {{
    {{{-87, 197}, {-122, 205}, {-76, 217}, {-132, 224}, {-98, 232}}},
    {{{114, 192}, {133, 210}}},
    {{{26, 185}, {-7, 208}, {43, 212}}},
}};

// Each nut's own spot on every leaf, by leaf, kind, nut: nuts never overlap.
inline constexpr std::array<std::array<std::array<Point, kMaxNuts>, kKinds>, kLeaves> nuts_pos_leaves = {{
    {{
        {{{-209, 69}, {-177, 59}, {-192, 64}, {-211, 54}, {-179, 52}}},
        {{{-213, 46}, {-218, 29}}},
        {{{-175, 20}, {-166, 41}, {-198, 18}}},
    }},
    {{
        {{{-144, -32}, {-88, -32}, {-71, -30}, {-121, -42}, {-89, -44}}},
        {{{-128, -59}, {-134, -44}}},
        {{{-96, -72}, {-87, -51}, {-111, -71}}},
    }},
    {{
        {{{-10, -79}, {4, -72}, {18, -88}, {24, -75}, {7, -83}}},
        {{{-36, -94}, {4, -96}}},
        {{{-5, -115}, {10, -108}, {-18, -96}}},
    }},
}};

// The place of every nut (0 sill, 1 to 3 leaf), by kind then nut; the
// entries past a kind's count stay 0.
using Layout = std::array<std::array<int, kMaxNuts>, kKinds>;
inline constexpr Layout start_state = {};
// The skip's layout: one nut of each kind on leaves 1 and 2, three of kind
// 1 and one of kind 3 on leaf 3.
inline constexpr Layout win_state = {{{1, 2, 3, 3, 3}, {1, 2}, {1, 2, 3}}};

// The record's `state` and `skip` (1 once shared by the skip button).
struct Saved {
  Layout state = start_state;
  bool skip = false;
  bool operator==(const Saved&) const = default;
};

// What a fresh record and a reset write: every nut on the sill, no skip.
Saved StartConditions();

bool IsNut(int kind, int nut);
// Every nut, kind by kind, as {kind, nut}.
std::vector<std::pair<int, int>> AllNuts();
// The place of a nut, or 0 for one that is not there.
int PlaceOf(const Layout& state, int kind, int nut);

// Where a released nut lands: the leaves are tried 3, 2, 1, so an overlap
// goes to the higher leaf; where none takes it, the sill (0).
int DropPlace(const std::function<bool(int leaf)>& takes);
// The nut's spot on a leaf, or its home for the sill (and for a place that
// is not there).
Point EndPoint(int kind, int nut, int place);

inline constexpr double kSecondsPerUnit = 0.002;
inline constexpr double kLongestFlight = 0.4;
// A dropped nut's flight: 0.002 s per unit of the straight way, at most 0.4 s.
double FlightTime(Point from, Point to);
// The sill shadow's alpha keys for a flight of t seconds: it shows in the
// last 0.1 s, or over 0.1 s after a shorter flight.
std::vector<std::pair<double, double>> ShadowReturn(double t);

// Leaf totals 1 to 3, the sill's nuts not counted.
std::array<int, kLeaves> Totals(const Layout& state);
enum class Sharing { kIncomplete, kFair, kUnfair };
// Any nut on the sill: incomplete; else fair when all totals are equal.
Sharing Judge(const Layout& state);

// A nut thrown back by the reset or placed by the skip.
struct Move {
  int kind = 0, nut = 0;
  int from = 0, to = 0;  // places
  bool operator==(const Move&) const = default;
};
// Every nut on a leaf flies home and the record becomes StartConditions;
// with every nut on the sill nothing changes and nothing is given.
std::optional<std::vector<Move>> Reset(Saved& saved);
// The nuts not yet on their win_state leaf fly there; the record becomes
// win_state with `skip` set.
std::vector<Move> Skip(Saved& saved);

// The record's `state` and `skip`. A record without a `state` is new: it
// gives nothing and `why` stays empty. One whose `state` is not three lists
// of 5, 2 and 3 places of 0 to 3, or whose `skip` is not 0 or 1, gives
// nothing with the reason in `why`, for the room's log line.
std::optional<Saved> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state` as three new lists and `skip`; the record's other fields
// (`done`, `start`, `skiptimer`) stay as they are.
void Write(plat::Value& record, const Saved& saved);

}  // namespace game::wardwindow_nuts
