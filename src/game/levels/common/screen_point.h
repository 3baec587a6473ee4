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

// The same with words that follow the place: " at x,y<rest>", or
// "<rest>, out of reach now", so that the reach closes the sentence.
inline std::string AtScreenPoint(plat::Platform& p, std::string_view object, std::string_view rest) {
  const std::string at = AtScreenPoint(p, object);
  if (at.starts_with(" at ")) return at + std::string(rest);
  return std::string(rest) + at;
}

// A field point as the screen's "x,y".
inline std::string ScreenPoint(plat::Platform& p, plat::Point field) {
  const plat::Point at = p.scene().FieldToScreen(field);
  return std::to_string(static_cast<int>(std::lround(at.x))) + "," +
         std::to_string(static_cast<int>(std::lround(at.y)));
}

// As AtScreenPoint, with the reason a pointer cannot reach the thing now, or
// ", out of sight" when it is not shown.
inline std::string ReachWords(plat::Platform& p, std::string_view object) {
  const plat::Reach r = p.input().VisiblePoint(object);
  using St = plat::Reach::Status;
  switch (r.status) {
    case St::Reachable:
      return " at " + ScreenPoint(p, r.at);
    case St::Covered:
      return ", out of reach: something lies over it";
    case St::OffScreen:
      return ", out of reach: off the screen";
    case St::NoInput:
      return ", out of reach: it takes nothing now";
    case St::Hidden:
    case St::Missing:
      break;
  }
  return ", out of sight";
}

}  // namespace game
