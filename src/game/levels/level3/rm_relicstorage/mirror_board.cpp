// The magic mirror's pieces (see mirror_board.h).
#include "game/levels/level3/rm_relicstorage/mirror_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::mirror_board {

namespace {

// Piece 1 sits at index 0. A piece of 0 would wrap to a huge index, so the number must be in range
// before it gets here.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPiece(int i) { return i >= 1 && i <= kPieces; }

std::optional<State> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

Spot FramePlace(int piece) { return IsPiece(piece) ? frame_places[Ix(piece)] : Spot{}; }
Spot TrayPlace(int piece) { return IsPiece(piece) ? tray_places[Ix(piece)] : Spot{}; }

Spot Clamp(Spot p) {
  // Floor goes towards minus infinity, so -12.3 becomes -13; 250.7 ends at 250.
  return {std::clamp(std::floor(p.x), -kReach, kReach), std::clamp(std::floor(p.y), -kReach, kReach)};
}

bool Hits(Spot p, int piece) {
  // Without this check a bad number would take FramePlace's fallback, the origin, and could count
  // as a hit there.
  if (!IsPiece(piece)) return false;
  const Spot at = FramePlace(piece);
  const double dx = p.x - at.x, dy = p.y - at.y;
  // Squares are compared, so no root is needed: 18 and 24 off give 324 + 576 = 900, just inside.
  return dx * dx + dy * dy <= kSnap * kSnap;
}

double FlightTime(Spot from, Spot to, double per_unit) {
  // At 0.005 per unit, ways under 20 units still take 0.1 s and those over 80 stop at 0.4 s.
  return std::clamp(per_unit * std::hypot(to.x - from.x, to.y - from.y), 0.1, 0.4);
}

int FirstMissing(const State& s) {
  for (int i = 1; i <= kPieces; ++i)
    if (s[Ix(i)] == 0) return i;
  return 0;
}

int Placed(const State& s) {
  int n = 0;
  for (int v : s) n += v;
  return n;
}

std::optional<State> Read(const plat::Value& state, std::string* why) {
  if (!state.is_array()) return Refuse(why, "not a list");
  if (state.size() != kPieces) return Refuse(why, "not five flags");
  State out{};
  for (std::size_t i = 0; i < state.size(); ++i) {
    const plat::Value& v = state[i];
    if (!v.is_number_integer() && !v.is_number_unsigned()) return Refuse(why, "a flag that is no whole number");
    // Read wide and narrowed only after the range check, so 4294967297 can't pass as 1.
    const auto n = v.get<long long>();
    if (n != 0 && n != 1) return Refuse(why, "a flag other than 0 or 1");
    out[i] = static_cast<int>(n);
  }
  return out;
}

bool Readable(const plat::Value& state) { return Read(state).has_value(); }

plat::Value Write(const State& s) {
  plat::Value out = plat::Value::array();
  for (int v : s) out.push_back(v);
  return out;
}

}  // namespace game::mirror_board
