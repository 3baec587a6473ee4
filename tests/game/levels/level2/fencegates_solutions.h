#pragma once
// A way through each of the fence gates' three wolf boards, as a player
// plays it: the wolf chosen and the arrow clicked (1 left, 2 up, 3 right,
// 4 down), from the board's start cells to its last wolf.
#include <array>
#include <vector>

namespace level2test {

struct WolfJump {
  int wolf;
  int dir;
};

inline const std::array<std::vector<WolfJump>, 3>& FencegatesSolutions() {
  static const std::array<std::vector<WolfJump>, 3> s = {{
      {{1, 4}, {1, 3}, {4, 4}, {4, 3}, {4, 2}, {8, 4}, {5, 3}, {5, 4}},
      {{5, 1}, {3, 2}, {9, 1}, {3, 4}, {4, 2}, {11, 2}, {8, 4}, {8, 1}, {8, 2}, {5, 3}},
      {{4, 2}, {6, 2}, {9, 3}, {7, 4}, {1, 3}, {6, 3}, {9, 1}, {10, 2}, {11, 4}, {14, 2}, {14, 1}, {2, 3}, {1, 4}},
  }};
  return s;
}

}  // namespace level2test
