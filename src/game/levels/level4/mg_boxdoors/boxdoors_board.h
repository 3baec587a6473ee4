#pragma once
// The drawer unit's scales, without their scene: four balance beams one
// above the other, eight places on each (four a pan, place 1 outermost on
// the left, place 8 on the right), 32 stones of four colours numbered 1 to
// 8. A chosen stone swaps with the stone above, below or beside it; a beam
// tilts by a fixed angle towards its heavier pan, whatever the difference.
// Solved: every scale holds only its own colour and hangs level.
//
// Scales, places, colours and numbers count from 1, as the scene's names and
// the saved record do. `mg_boxdoors` plays what these functions decide and
// keeps the layout in `state` of "win_boxdoors".
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace game::boxdoors_board {

inline constexpr int kScales = 4;
inline constexpr int kPlaces = 8;
inline constexpr double kTilt = 0.08;

struct Stone {
  int colour = 0;
  int number = 0;
  bool operator==(const Stone&) const = default;
  bool Empty() const { return colour == 0; }
};
struct Place {
  int scale = 0;
  int place = 0;
  bool operator==(const Place&) const = default;
  bool Found() const { return scale != 0; }
};
using Row = std::array<Stone, kPlaces>;
using Layout = std::array<Row, kScales>;
using Tilts = std::array<double, kScales>;
using Flags = std::array<bool, kScales>;

// A stone's weight by its number, whatever place it stands on.
inline constexpr std::array<int, kPlaces> stones_weight = {1, 2, 3, 2, 1, 2, 3, 2};
// A place's x on its beam from the pivot.
inline constexpr std::array<double, kPlaces> stones_pos = {-303, -242, -181, -120, 120, 181, 242, 303};
// The pivots in the flight layer's frame.
inline constexpr std::array<std::array<double, 2>, kScales> scales_centers = {
    {{489, 95}, {489, 254}, {489, 416}, {489, 579}}};
inline constexpr Tilts ang_start = {-kTilt, kTilt, -kTilt, kTilt};

extern const Layout stones_start;
// Every stone on its home place: place n of scale c holds {c, n}.
Layout Solved();

int Weight(const Stone& s);
const Stone& At(const Layout& l, Place p);
// The stone's place, {0, 0} when it is not there.
Place FindIndex(const Layout& l, Stone s);
// Above, below, left, right, as far as there are any; nothing wraps.
std::vector<Place> Neighbours(Place p);
bool AreNeighbours(const Layout& l, Stone a, Stone b);
void Swap(Layout& l, Stone a, Stone b);

// Left and right pan weights of a scale (1 to 4).
std::array<int, 2> Pans(const Layout& l, int scale);
// kTilt when the left pan is heavier, -kTilt when the right one is, else 0.
Tilts CheckScalesOrient(const Layout& l);
// The scale holds only its own colour.
Flags CheckScalesColor(const Layout& l);
// Of its own colour and level.
Flags Complete(const Layout& l);
bool CheckWin(const Layout& l);

// Where a stone on place (1 to 8) of scale (1 to 4) stands in the flight
// layer under the beam's tilt; the right pan's angle is turned by 3.14.
std::array<double, 2> FlightPoint(int scale, int place, double tilt);

// The record's `state`: four lists of eight [colour, number]. A state
// that is not 32 distinct stones cannot be read; `why` says why.
std::optional<Layout> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Layout& l);

}  // namespace game::boxdoors_board
