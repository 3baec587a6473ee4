#pragma once
// Where a hidden-object scene's hint points: the comet's circle (or the
// double hint's) lands on the object's place on screen.
#include <cmath>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace hoatest {

inline bool HintPointsAt(const plat::Scene& s, std::string_view scene, std::string_view object) {
  if (!s.Exists(object)) return false;
  const std::string name(scene);
  for (const std::string& slot : {"fx_hint_place_" + name + "_2", "fx_hint_place_" + name + "_double_hint_2"}) {
    if (!s.Exists(slot)) continue;
    const plat::Point a = s.ToField(slot), b = s.ToField(object);
    if (std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1) return true;
  }
  return false;
}

}  // namespace hoatest
