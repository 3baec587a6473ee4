#pragma once
// The jack-o'-lantern's face: three carved parts, each in one of four
// variants; a click carves a part into its next variant, 4 back to 1.
#include <array>
#include <optional>
#include <string>

#include "platform/value.h"

namespace game::jack_board {

inline constexpr int kParts = 3, kVariants = 4;
using Face = std::array<int, kParts>;
inline constexpr Face start = {2, 4, 4};
inline constexpr Face solved = {1, 2, 3};

// A saved face: three whole numbers 1 to 4; nothing for anything else, the
// reason in `why`.
std::optional<Face> Read(const plat::Value& state, std::string* why = nullptr);
plat::Value Write(const Face& f);
// The variant after `v`.
int Next(int v);
// The variant before `v` (what was current while a change runs).
int Before(int v);
// One click on `part` (1 to 3); false for no such part.
bool Carve(Face& f, int part);
// The clicks each part still needs.
std::array<int, kParts> ClicksLeft(const Face& f);

}  // namespace game::jack_board
