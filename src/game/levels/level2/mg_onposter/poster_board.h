#pragma once
// The poster jigsaw without its scene: 22 pieces, each with its own place on
// the poster and a step of one eighth of a turn; a piece is dragged onto a
// place or dropped free, and turned one step by a click. Solved when every
// place holds its own piece upright.
//
// Pieces and places count from 1, as the scene's names do. The module keeps
// a `State` for the record "win_onposter" and writes it back at every drop,
// turn, reset and skip, so the profile follows each move at once.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace game::poster_board {

inline constexpr int kPieces = 22;
inline constexpr int kSteps = 8;
// One step of a turn. Not pi/4: eight steps make -6.28, drawn as upright.
inline constexpr double k_ang = 0.785;
// A point hits a place within this distance of its centre.
inline constexpr double accuracy = 70;
// Where a piece dropped on no place may lie.
inline constexpr double kMinX = 50, kMaxX = 974, kMinY = 50, kMaxY = 576;

// Piece i's start position, start step and place centre (entry i - 1).
extern const std::array<plat::Point, kPieces> start_pos;
extern const std::array<int, kPieces> start_state;
extern const std::array<plat::Point, kPieces> place_pos;

// The record's lists: `places` (the piece on each place, 0 for none),
// `steps` (each piece's step, 0 upright to 7) and `pos` (each piece's
// stored position), with `skip` set once solved by the skip button.
struct State {
  std::array<int, kPieces> places{};
  std::array<int, kPieces> steps{};
  std::array<plat::Point, kPieces> pos{};
  bool skip = false;
  bool operator==(const State&) const = default;
};

// Every place empty, steps and positions from the start, no skip.
State StartConditions();
// Every place holding its own piece upright, each piece on its centre.
State Solved();

plat::Point Start(int piece);
plat::Point Centre(int place);
// The angle a piece at step s is drawn at.
double Angle(int step);
// The point lies in place num's hit circle (the rim counts); false for a
// place that is not there.
bool CheckHit(plat::Point p, int place);
// The place that holds the piece, 0 for none.
int PlaceOf(const State& s, int piece);
// Its own place holds it at step 0.
bool LockedIn(const State& s, int piece);
bool CheckWin(const State& s);

// How far up a drop point is taken on a touch screen, so the piece lands
// under the finger's tip rather than its middle.
double DropLift(const std::string& platform, bool tablet);
// A free drop: rounded down to whole units and held inside the play area.
plat::Point Clamp(plat::Point p);

// What a drop did, for the scene to play out.
enum class DropKind {
  kOwnSwap,      // onto its own place, pushing the piece there out
  kOwnEmpty,     // onto its own empty place
  kOtherSwap,    // onto another place, pushing a loose piece out
  kOtherLocked,  // onto a locked-in piece's place: back where it was
  kOtherEmpty,   // onto another empty place
  kFree,         // onto no place
};
struct Drop {
  DropKind kind = DropKind::kFree;
  int place = 0;           // the place taken; the old one again for kOtherLocked
  int old_place = 0;       // the place it held when picked up, 0 for none
  plat::Point old_pos;     // its stored position when picked up
  int pushed = 0;          // the piece pushed out by a swap, 0 for none
  plat::Point pushed_from; // where the pushed piece stood
  plat::Point to;          // where the dropped piece comes to rest
  bool locked_in = false;  // on its own place at step 0
};
// Drops the piece at the point: its own place first, else the first of
// places 1 to 22 whose circle holds the point, else free.
Drop DropPic(State& s, int piece, plat::Point at);

// One click's turn: the step goes on by one (7 goes to 0) while the picture
// turns on to from_ang - k_ang.
struct Turn {
  int from = 0, to = 0;
  double from_ang = 0, to_ang = 0;
  bool locked_in = false;
};
Turn RotatePic(State& s, int piece);

// A piece sent straight somewhere by a reset or a skip.
struct Move {
  int piece = 0;
  plat::Point from, to;
  bool operator==(const Move&) const = default;
};
struct Rotation {
  int piece = 0;
  double from_ang = 0, to_ang = 0;
  bool operator==(const Rotation&) const = default;
};
struct Sweep {
  std::vector<Move> moved;
  std::vector<Rotation> turned;
};
// Every piece back to its start position and step. Nothing away from its
// start leaves the record as it is and gives nothing.
std::optional<Sweep> Reset(State& s);
// Every piece onto its own place upright, `skip` set.
Sweep Skip(State& s);

// Where and how the scene draws a piece.
struct Look {
  plat::Point at;
  double angle = 0;
  bool locked_in = false;
};
Look Draw(const State& s, int piece);

// The record's `state`, `state_pos` and `skip`. A record without a `state`
// is new: nothing, and `why` stays empty. Lists of the wrong shape, a piece
// on two places, a step outside 0 to 7 or a position that is no number give
// nothing with the reason in `why`.
std::optional<State> Read(const plat::Value& record, std::string* why = nullptr);
// Writes `state`, `state_pos` and `skip`; the other fields stay.
void Write(plat::Value& record, const State& s);

}  // namespace game::poster_board
