// The jack-o'-lantern's face rules (see jackpumpkin_board.h).
#include "game/levels/level4/rm_nearnurseshouse/jackpumpkin_board.h"

#include <cstddef>

namespace game::jack_board {

// Holds the rules of a face whose three parts each step around a ring of 1 to 4, apart from
// drawing and saving. Read refuses a value of the wrong shape or range, so Carve, Next and Before
// can work on a face without checking its numbers again.
std::optional<Face> Read(const plat::Value& state, std::string* why) {
  const auto refuse = [why](std::string r) -> std::optional<Face> {
    if (why) *why = std::move(r);
    return std::nullopt;
  };
  if (!state.is_array() || state.size() != kParts) return refuse("not a list of three parts");
  Face f{};
  for (std::size_t i = 0; i < kParts; ++i) {
    const plat::Value& v = state[i];
    if (!v.is_number_integer()) return refuse("part " + std::to_string(i + 1) + " is not a whole number");
    const long long n = v.get<long long>();
    if (n < 1 || n > kVariants) return refuse("part " + std::to_string(i + 1) + " outside 1 to 4");
    f[i] = static_cast<int>(n);
  }
  return f;
}

plat::Value Write(const Face& f) { return plat::Value::array({f[0], f[1], f[2]}); }

int Next(int v) { return v >= kVariants ? 1 : v + 1; }

int Before(int v) { return v <= 1 ? kVariants : v - 1; }

bool Carve(Face& f, int part) {
  if (part < 1 || part > kParts) return false;
  int& v = f[static_cast<std::size_t>(part - 1)];
  v = Next(v);
  return true;
}

std::array<int, kParts> ClicksLeft(const Face& f) {
  std::array<int, kParts> out{};
  // Adding kVariants before the remainder keeps the count from 0 to 3: the start face 2, 4, 4
  // against 1, 2, 3 gives 3, 2 and 3 clicks.
  for (std::size_t i = 0; i < kParts; ++i) out[i] = (solved[i] - f[i] + kVariants) % kVariants;
  return out;
}

}  // namespace game::jack_board
