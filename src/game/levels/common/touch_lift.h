#pragma once
// How far a touch screen's release is taken up, so that what a finger lets
// go lands above the finger and not under it: by the device's platform name.
#include <string_view>

namespace game {

inline double TouchLift(std::string_view platform, bool tablet) {
  if (platform == "android") return 100;
  if (platform == "ios") return tablet ? 50 : 75;
  return 0;
}

}  // namespace game
