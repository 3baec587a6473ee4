#pragma once
// A seedable random source with a fixed algorithm, so that a seed gives the
// same play on every machine.
#include <cstdint>

namespace plat {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Uniform whole number in [lo, hi] (both included); lo when hi < lo.
  int Int(int lo, int hi);
  // Uniform fraction in [0, 1).
  double Fraction();
  std::uint64_t Next();

 private:
  std::uint64_t s_[2]{};
};

}  // namespace plat
