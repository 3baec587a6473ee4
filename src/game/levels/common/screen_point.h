#pragma once
// Where a state line tells a player to click or drop: " at x,y", the object's
// visible point on screen, or ", out of reach now" while something covers it
// (a lock, a window), so no object name reaches the player's words.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

inline std::string AtScreenPoint(plat::Platform& p, std::string_view object) {
  const plat::Reach r = p.input().VisiblePoint(object);
  if (!r.ok()) return ", out of reach now";
  const plat::Point at = p.scene().FieldToScreen(r.at);
  return " at " + std::to_string(static_cast<int>(std::lround(at.x))) + "," +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

}  // namespace game
