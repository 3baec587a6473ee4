#pragma once
// The cupids and imps on two loops, without their scene: two closed loops of
// 16 places drawn as overlapping diamonds, crossing at four places that both
// loops hold. 28 figures stand on the places, each a cupid (colour 1) or an
// imp (colour 2). A button turns its loop one place on; a statue recolours
// places 6 to 9 of its loop (statue 1 to cupids on loop 1, statue 2 to imps
// on loop 2). Solved: both loops show the win pattern.
//
// Loops, places and statues count from 1, as the scene's names and the saved
// record do. `mg_angels` plays what these functions decide and keeps the
// arrangement in `state` of "win_angels".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace game::angels_board {

inline constexpr int kLoops = 2;
inline constexpr int kPlaces = 16;
inline constexpr int kFigures = 28;
inline constexpr int kCupid = 1;
inline constexpr int kImp = 2;
// The statues recolour these places of their loop.
inline constexpr int kStatueFirst = 6;
inline constexpr int kStatueLast = 9;

struct Entry {
  int figure = 0;
  int colour = 0;
  bool operator==(const Entry&) const = default;
};
using Loop = std::array<Entry, kPlaces>;
using Board = std::array<Loop, kLoops>;
using Pattern = std::array<int, kPlaces>;

struct Spot {
  double x = 0, y = 0;
};
// Where each place of each loop stands on the field.
extern const std::array<std::array<Spot, kPlaces>, kLoops> places;
// The z order and the scale of a figure on a place, the same in both loops.
inline constexpr std::array<int, kPlaces> place_layer = {1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2};
inline constexpr std::array<double, kPlaces> place_scale = {0.68, 0.72, 0.76, 0.8,  0.84, 0.88, 0.92, 0.96,
                                                            1,    0.96, 0.92, 0.88, 0.84, 0.8,  0.76, 0.72};
// The places both loops hold: {loop 1's place, loop 2's place}.
inline constexpr std::array<std::pair<int, int>, 4> shared = {{{2, 2}, {5, 13}, {10, 10}, {13, 5}}};

inline constexpr Pattern start_map = {2, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2};
inline constexpr Pattern win_map = {1, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 1};

// The figures' four looks: keeping a colour (also the resting look) and changing it.
inline constexpr std::string_view kCupidStays = "func_cupid_transform_cupid";
inline constexpr std::string_view kImpStays = "func_imp_transform_imp";
inline constexpr std::string_view kToCupid = "func_imp_transform_cupid";
inline constexpr std::string_view kToImp = "func_cupid_transform_imp";
std::string_view Resting(int colour);
std::string_view Turning(int to);

// A figure's look to play, by its number.
struct Change {
  int figure = 0;
  std::string_view sequence;
  bool operator==(const Change&) const = default;
};

const Board& Initial();
const Entry& At(const Board& b, int loop, int place);

// The loop's figures one place on (16 to 1), then the shared places copied
// into the other loop.
void Rotate(Board& b, int loop);
// Places 6 to 9 of loop `statue` take colour `statue`; each of the four
// figures gets its keep or change look, in place order.
std::vector<Change> Statue(Board& b, int statue);
// Every entry whose colour differs from `to` takes it; the changed figures
// in loop and place order (a shared one in both loops).
std::vector<Change> Recolour(Board& b, const Pattern& to);
bool CheckWin(const Board& b);

// The record's `state`: two lists of 16 [figure, colour]. One that does not
// hold the 28 figures once each (a shared place's two entries alike), with
// colours 1 or 2, cannot be read; `why` says why.
std::optional<Board> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Board& b);

}  // namespace game::angels_board
