#pragma once
// Tutorials that more than one part of the game tells apart.
#include <array>
#include <string_view>

namespace game {

// The bonus flowers' tutorials: shown over the flower, one per chapter.
inline constexpr std::array<std::string_view, 4> kFlowerTutors = {"tutor_14", "tutor_21", "tutor_24", "tutor_27"};

}  // namespace game
