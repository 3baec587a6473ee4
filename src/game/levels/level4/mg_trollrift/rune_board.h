#pragma once
// The troll statue's three runes, without their scene: each rune misses two
// symbols, sixteen symbol pieces float around the board, six of them belong
// in the runes' slots and ten are decoys. A right piece fills its own slot
// wherever it is released on its rune's drop area; anything else flies home.
//
// Runes count from 1 to 3, slots from 1 to 2 and pieces from 1 to 16, as the
// scene's names do. Positions are in design units around the close-up's
// centre. The record "win_trollstatue" keeps `state` = three pairs of 0/1,
// by rune and slot, 1 for a filled slot.
#include <array>
#include <optional>
#include <string>

#include "platform/value.h"

namespace game::rune_board {

inline constexpr int kRunes = 3, kSlots = 2, kPieces = 16;
// The dragged piece stays inside this square around the close-up's centre.
inline constexpr int kClamp = 250;
// A piece flies home this long per unit of its way, within kMinFlight..kMaxFlight.
inline constexpr double kPerUnit = 0.001, kMinFlight = 0.1, kMaxFlight = 0.3;

struct Spot {
  double x = 0, y = 0;
  bool operator==(const Spot&) const = default;
};

// filled[r - 1][s - 1]: slot s of rune r holds its piece.
using Slots = std::array<std::array<bool, kSlots>, kRunes>;
inline constexpr Slots empty = {};
inline constexpr Slots solved = {{{true, true}, {true, true}, {true, true}}};

// The piece that belongs in slot s of rune r.
int PieceOf(int rune, int slot);
// Where piece n floats at rest.
Spot Home(int piece);

// The rune and slot piece n belongs in; {0, 0} for a decoy.
struct Place {
  int rune = 0, slot = 0;
  bool operator==(const Place&) const = default;
};
Place PlaceOf(int piece);

bool Filled(const Slots& s, int rune, int slot);
// Piece n let go on the drop area of rune `rune` (0: on none): its own slot
// filled when that is its rune and the slot is still empty. The slot filled,
// {0, 0} when the piece flies home.
Place Fill(Slots& s, int piece, int rune);
// Both slots of the rune filled: its drop area takes no more.
bool RuneDone(const Slots& s, int rune);
bool Solved(const Slots& s);

// A pointer position around the close-up's centre, whole units (rounded
// down), clamped to the square.
Spot Clamp(double x, double y);
// kPerUnit per unit of the straight way home, within the flight's bounds.
double FlightTime(Spot from, Spot home);

// The record's `state`: three pairs of whole numbers 0 or 1. nullopt (and
// `why`) for one that does not fit.
std::optional<Slots> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const Slots& s);

}  // namespace game::rune_board
