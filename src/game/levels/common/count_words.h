#pragma once
// A count as a state line says it: "1 wolf", "3 wolves", "0 jumps".
#include <string>
#include <string_view>

namespace game {

inline std::string CountOf(int n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace game
