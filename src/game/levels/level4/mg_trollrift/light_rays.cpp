// The routing of the light between the rift's crystals.
#include "game/levels/level4/mg_trollrift/light_rays.h"

namespace game::light_rays {

namespace {

// The crystal each crystal expects its light from (0: the light source).
constexpr Set kRegular = {0, 1, 2, 3, 4};

// Per crystal, by ray index 1-10: the crystal the ray reaches next (0: none).
constexpr std::array<std::array<int, 10>, kCrystals> kRoutes = {{
    {0, 3, 2, 0, 0, 0, 0, 0, 0, 0},
    {0, 3, 0, 0, 0, 0, 5, 4, 0, 0},
    {0, 0, 0, 0, 4, 2, 0, 0, 0, 0},
    {5, 0, 0, 0, 2, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0, 0, 0, 3},
}};

int Next(int crystal, int ray) { return kRoutes[static_cast<std::size_t>(crystal - 1)][static_cast<std::size_t>(ray - 1)]; }

}  // namespace

Set BuildRays(const Set& at) {
  Set rays{};
  int from = 0;
  int num = 1;
  // A chain of at most five links: each step lights one dark crystal.
  while (num != 0) {
    const std::size_t i = static_cast<std::size_t>(num - 1);
    rays[i] = at[i] + (kRegular[i] == from ? 0 : kOrientations);
    const int next = Next(num, rays[i]);
    if (next == 0 || rays[static_cast<std::size_t>(next - 1)] != 0) break;
    from = num;
    num = next;
  }
  return rays;
}

int Turned(int orientation) { return orientation % kOrientations + 1; }

bool AllLit(const Set& rays) {
  for (int r : rays)
    if (r == 0) return false;
  return true;
}

std::optional<Set> Read(const plat::Value& state, std::string* why) {
  const auto fail = [why](std::string w) -> std::optional<Set> {
    if (why) *why = std::move(w);
    return std::nullopt;
  };
  if (!state.is_array() || state.size() != kCrystals) return fail("not a list of five orientations");
  Set out{};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const plat::Value& x = state[i];
    if (!x.is_number()) return fail("an orientation that is not a number");
    const double d = x.get<double>();
    if (d != static_cast<int>(d) || d < 1 || d > kOrientations) return fail("an orientation outside 1 to 5");
    out[i] = static_cast<int>(d);
  }
  return out;
}

plat::Value Write(const Set& at) {
  plat::Value out = plat::Value::array();
  for (int x : at) out.push_back(x);
  return out;
}

}  // namespace game::light_rays
