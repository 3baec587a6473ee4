#pragma once
// The developer's chapter jumps: the function keys and the touch cheat
// panel's chapter buttons go through here.
#include <string>

#include "platform/platform.h"

namespace game {

// Starts `chapter` with every progress record of its list cleared and no
// saved room. A chapter whose module is not built is refused before any
// switch: one trace line, nothing saved or reset, and false.
bool JumpToChapter(plat::Platform& p, const std::string& chapter);

// Function key n (F1 is 1): the start point recorded for it, refused the
// same way when its chapter is not built. False when nothing starts.
bool JumpByFunctionKey(plat::Platform& p, int n);

}  // namespace game
