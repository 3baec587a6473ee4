#pragma once
// The light rays of the troll's rift: five crystals, each turned through five
// orientations. Light enters crystal 1; each lit crystal passes it on by a
// fixed routing table, read one way when it is lit from its regular source
// and another way when it is lit from any other crystal. Pure rules: the
// view (light_view.h) draws what they give.
#include <array>
#include <optional>
#include <string>

#include "platform/value.h"

namespace game::light_rays {

inline constexpr int kCrystals = 5;
inline constexpr int kOrientations = 5;

// Orientations (1 to 5) or ray indices (0 dark; 1-5 lit from the regular
// source in that orientation; 6-10 lit from another crystal), crystal 1 first.
using Set = std::array<int, kCrystals>;

inline constexpr Set kStart = {1, 3, 2, 4, 5};
inline constexpr Set kWin = {3, 2, 5, 1, 4};

// The ray index of each crystal for the orientations `at`. Each crystal is
// lit at most once: a ray that points at a lit crystal is drawn and ends.
Set BuildRays(const Set& at);
// The orientation after one click: 5 turns to 1.
int Turned(int orientation);
bool AllLit(const Set& rays);

// A saved state: five whole numbers 1 to 5.
std::optional<Set> Read(const plat::Value& state, std::string* why);
plat::Value Write(const Set& at);

}  // namespace game::light_rays
