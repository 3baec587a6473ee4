/*
 * Turns one 64-bit seed into a repeatable stream: Seed fills the two state words, Next steps them,
 * and Int and Fraction each shape what Next draws.
 */
#include "platform/random.h"

namespace plat {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
}

// xorshift128+
std::uint64_t Random::Next() {
  std::uint64_t s1 = s_[0];
  const std::uint64_t s0 = s_[1];
  s_[0] = s0;
  s1 ^= s1 << 23;
  s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return s_[1] + s0;
}

int Random::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened before subtracting, as hi - lo can overflow int; the full int range gives 2^32.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Rejection keeps the draw uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  do r = Next();
  while (r >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(r % span));
}

// The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
double Random::Fraction() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

}  // namespace plat
