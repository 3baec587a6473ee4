// The flowerbed's pearls (see flowerbed_board.h).
#include "game/levels/level3/rm_housegarden/flowerbed_board.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/levels/common/touch_lift.h"

namespace game::flowerbed_board {

namespace {

// Numbers count from 1, arrays from 0. A 0 would wrap to a huge index, so callers test IsPlace or
// loop from 1 first.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }
bool IsPlace(int i) { return i >= 1 && i <= kPlaces; }

std::optional<Arrangement> Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return std::nullopt;
}

}  // namespace

Spot PlaceAt(int place) { return IsPlace(place) ? places[Ix(place)] : Spot{}; }

Spot ShadowAt(int place, int pearl) {
  const Spot at = PlaceAt(place);
  const Spot off = IsPlace(pearl) ? shadow_offsets[Ix(pearl)] : Spot{};
  return {at.x + off.x, at.y + off.y};
}

int PlaceOf(const Arrangement& a, int pearl) {
  for (int i = 1; i <= kPlaces; ++i)
    if (a[Ix(i)] == pearl) return i;
  return 0;
}

bool Solved(const Arrangement& a) { return a == solved_state; }

Spot Clamp(Spot p) { return {std::clamp(p.x, -kReach, kReach), std::clamp(p.y, -kReach, kReach)}; }

// No two catch squares overlap, so the scan order never decides the result.
int Target(Spot p) {
  for (int i = 1; i <= kPlaces; ++i) {
    const Spot at = places[Ix(i)];
    if (std::abs(p.x - at.x) < kCatch && std::abs(p.y - at.y) < kCatch) return i;
  }
  return 0;
}

// 100 units take 0.2 s; under 50 stays at 0.1, over 200 at 0.4.
double FlightTime(Spot from, Spot to) {
  return std::clamp(0.002 * std::hypot(to.x - from.x, to.y - from.y), 0.1, 0.4);
}

// Without the game:: qualifier the name would find this function itself and recurse forever.
double TouchLift(std::string_view platform, bool tablet) { return game::TouchLift(platform, tablet); }

Drop Release(Arrangement& a, int vacant, Spot at) {
  // Clamping cannot pull a far release onto a place: the outermost, at x 198, catches only below
  // 228, short of 230.
  const int target = Target(Clamp(at));
  const int pearl = IsPlace(vacant) ? a[Ix(vacant)] : 0;
  if (!IsPlace(vacant) || target == 0 || target == vacant) return {pearl, vacant, 0};
  const int other = a[Ix(target)];
  // From the start state, pearl 2 taken from place 1 and dropped on place 2 gives {5, 2, 4, 6, 3,
  // 1} and returns {2, 2, 5}.
  a[Ix(target)] = pearl;
  a[Ix(vacant)] = other;
  return {pearl, target, other};
}

std::vector<Move> MovesTo(const Arrangement& from, const Arrangement& to) {
  std::vector<Move> out;
  for (int i = 1; i <= kPlaces; ++i)
    if (from[Ix(i)] != to[Ix(i)]) out.push_back({from[Ix(i)], i, PlaceOf(to, from[Ix(i)])});
  return out;
}

std::optional<Arrangement> Read(const plat::Value& state, std::string* why) {
  if (why) why->clear();
  if (!state.is_array() || state.size() != kPlaces) return Refuse(why, "state is not a list of six pearls");
  Arrangement a{};
  for (int i = 1; i <= kPlaces; ++i) {
    const std::optional<int> n = plat::WholeInt(state[Ix(i)]);
    if (!n || !IsPlace(*n)) return Refuse(why, "place " + std::to_string(i) + " holds no pearl 1 to 6");
    // Places not yet filled hold 0, which matches no pearl. Six distinct pearls in range fill all
    // six places, so a missing one needs no test.
    if (PlaceOf(a, *n) != 0) return Refuse(why, "pearl " + std::to_string(*n) + " lies on two places");
    a[Ix(i)] = *n;
  }
  return a;
}

bool Readable(const plat::Value& state) { return Read(state).has_value(); }

plat::Value Write(const Arrangement& a) {
  plat::Value st = plat::Value::array();
  for (int n : a) st.push_back(n);
  return st;
}

}  // namespace game::flowerbed_board
