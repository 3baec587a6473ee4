#pragma once
// A thing hovering about its place for ever: up or down by 2 to 8 units and
// sideways by 1 to 6, out and through the place to the other side and back
// in a 4 s loop. Each start draws its amplitudes and directions anew, so
// things started together drift apart.
#include <string_view>
#include <vector>

#include "platform/anim.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace game {

inline void FloatAbout(plat::Platform& p, std::string_view object, double x, double y) {
  if (!p.scene().Exists(object)) return;
  plat::Random& rnd = p.random();
  const auto range = [&rnd](int lo, int hi) {
    const int v = rnd.Int(lo, hi);
    return rnd.Int(0, 1) == 0 ? v : -v;
  };
  const double dy = range(2, 8), dx = range(1, 6);
  const auto loop = [](double home, double d) {
    return std::vector<plat::Key>{{0, 2, {home}}, {1, 2, {home + d}}, {3, 3, {home - d}}, {4, 1, {home}}};
  };
  p.anim().Start(object, plat::Channel::Y, loop(y, dy), nullptr, true);
  p.anim().Start(object, plat::Channel::X, loop(x, dx), nullptr, true);
}

}  // namespace game
