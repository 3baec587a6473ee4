#pragma once
// Small steps the intro and main-menu tests share on top of menutest::Fixture.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/room_impl.h"
#include "game/shared/interface/int_window.h"
#include "menu_fixture.h"
#include "platform/sound.h"

namespace menutest {

// Steps frame by frame until `done` holds; the game time it took (-1: never
// within `max_seconds`).
inline double AdvanceUntil(Fixture& f, const std::function<bool()>& done, double max_seconds = 60) {
  const double frame = f.P().FrameTime();
  for (double t = 0; t <= max_seconds; t += frame) {
    if (done()) return t;
    f.H().Advance(frame);
  }
  return -1;
}

// The windows on the stack, the bottom first.
inline std::vector<std::string> Windows(Fixture& f) {
  auto* w = f.P().modules().Get<game::int_window>("int_window");
  return w ? w->Stack() : std::vector<std::string>{};
}

inline bool Switching(Fixture& f) {
  auto* impl = f.P().modules().Get<game::room_impl>("room_impl");
  return impl && impl->change_inprogress;
}

// How often the sound log shows `path` starting.
inline int Plays(Fixture& f, std::string_view path) {
  const std::string needle = "play " + std::string(path) + " ";
  const auto& log = f.P().sound().Log();
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& line) {
    return line.find(needle) != std::string::npos;
  }));
}

// A tap at the object's place on the field, as a finger would give it: the
// topmost object there takes it (a tap cover swallows it).
inline void TapAt(Fixture& f, std::string_view name) {
  const plat::Point at = f.S().ToField(name);
  f.Run([&] {
    f.P().input().PointerDown(at);
    f.P().input().PointerUp(at);
  });
}

}  // namespace menutest
