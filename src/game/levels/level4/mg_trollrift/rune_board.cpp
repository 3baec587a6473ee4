// The runes' rules: which piece fills which slot, the homes, the clamp, the
// raised drop point on touch devices, the flight home and the saved state.
#include "game/levels/level4/mg_trollrift/rune_board.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game::rune_board {

namespace {

// win_parts[r - 1] = the pieces of slots 1 and 2 of rune r; 1 to 10 are decoys.
constexpr std::array<std::array<int, kSlots>, kRunes> kWinParts = {{{14, 13}, {11, 12}, {15, 16}}};
// Indexed by piece number less one, in units around the centre of the close-up. No coordinate
// exceeds 219 in size, so each home lies inside the kClamp square of 250.
constexpr std::array<Spot, kPieces> kHomes = {{{-117, 172}, {197, -152}, {26, 163}, {-182, 111},
                                               {134, 122},  {-64, 106},  {179, 27}, {197, -46},
                                               {145, 56},   {136, -126}, {163, 180}, {-87, -181},
                                               {71, -219},  {-210, -84}, {-187, 18}, {-174, -196}}};

// Turns a one-based number into an array index. A 0 would wrap to a huge index, so callers check
// the range first or loop from 1.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsRune(int r) { return r >= 1 && r <= kRunes; }
bool IsSlot(int s) { return s >= 1 && s <= kSlots; }
std::optional<Slots> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

// Out-of-range numbers give 0, which is no piece; pieces start at 1.
int PieceOf(int rune, int slot) { return IsRune(rune) && IsSlot(slot) ? kWinParts[Ix(rune)][Ix(slot)] : 0; }

Spot Home(int piece) { return piece >= 1 && piece <= kPieces ? kHomes[Ix(piece)] : Spot{}; }

// Searches the six slots: piece 16 gives {3, 2}, while decoy 5 matches nothing and gives {0, 0}.
Place PlaceOf(int piece) {
  for (int r = 1; r <= kRunes; ++r)
    for (int s = 1; s <= kSlots; ++s)
      if (PieceOf(r, s) == piece) return {r, s};
  return {};
}

bool Filled(const Slots& st, int rune, int slot) { return IsRune(rune) && IsSlot(slot) && st[Ix(rune)][Ix(slot)]; }

// Changes st only on success. Piece 12 on rune 2 sets st[1][1] and returns {2, 2}; on rune 1, or a
// second time, it returns {0, 0}.
Place Fill(Slots& st, int piece, int rune) {
  const Place own = PlaceOf(piece);
  if (own.rune == 0 || own.rune != rune || Filled(st, own.rune, own.slot)) return {};
  st[Ix(own.rune)][Ix(own.slot)] = true;
  return own;
}

bool RuneDone(const Slots& st, int rune) { return Filled(st, rune, 1) && Filled(st, rune, 2); }

bool Solved(const Slots& st) { return st == solved; }

// Floor comes before the clamp and rounds toward minus infinity: 12.7 becomes 12, -12.3 becomes
// -13, 260.4 becomes 250.
Spot Clamp(double x, double y) {
  const auto c = [](double v) { return std::clamp(std::floor(v), double(-kClamp), double(kClamp)); };
  return {c(x), c(y)};
}

double FlightTime(Spot from, Spot home) {
  return std::clamp(kPerUnit * std::hypot(home.x - from.x, home.y - from.y), kMinFlight, kMaxFlight);
}

// One bad entry refuses the whole state, so a caller never gets a partly read board.
std::optional<Slots> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_array() || state.size() != kRunes) return Refuse(why, "state is not a list of three runes");
  Slots st{};
  for (int r = 1; r <= kRunes; ++r) {
    const plat::Value& rune = state[Ix(r)];
    if (!rune.is_array() || rune.size() != kSlots) return Refuse(why, "rune " + std::to_string(r) + " is not two slots");
    for (int s = 1; s <= kSlots; ++s) {
      const std::optional<int> v = plat::WholeInt(rune[Ix(s)]);
      if (!v || (*v != 0 && *v != 1))
        return Refuse(why, "slot " + std::to_string(s) + " of rune " + std::to_string(r) + " is not 0 or 1");
      st[Ix(r)][Ix(s)] = *v == 1;
    }
  }
  return st;
}

plat::Value Write(const Slots& st) {
  plat::Value v = plat::Value::array();
  for (const auto& rune : st) v.push_back(plat::Value::array({rune[0] ? 1 : 0, rune[1] ? 1 : 0}));
  return v;
}

}  // namespace game::rune_board
