#pragma once
// The developer's test profile "CHEATER", which the story chapters offer as
// their operation `Test`.
#include <string_view>

#include "platform/platform.h"

namespace game {

inline constexpr std::string_view kTestProfile = "CHEATER";

// A new "CHEATER" gets fresh story progress and is saved; an existing one is
// made current and loaded, as choosing it does, and nothing is saved.
void UseTestProfile(plat::Platform& p);

}  // namespace game
