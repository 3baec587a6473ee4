#pragma once
// Where a state line tells a player to click or drop: the object's visible
// point on screen as "x,y", or why it cannot be reached now.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/scene.h"

namespace game {

inline std::string ScreenPointOf(plat::Platform& p, std::string_view object) {
  const plat::Reach r = p.input().VisiblePoint(object);
  if (!r.ok()) return r.Why(object);
  const plat::Point at = p.scene().FieldToScreen(r.at);
  return std::to_string(static_cast<int>(std::lround(at.x))) + "," +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

}  // namespace game
