#pragma once
// Drives the living room for its tests: a saved game with the street's door
// open and the room's first visit done (and any further steps), loaded and
// the room entered.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"
#include "game/shared/profile_records.h"
#include "platform/input.h"
#include "room_driver.h"

namespace livingroom {

inline constexpr std::string_view kRoom = "rm_apartmentlivingroom";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_apartmentlivingroom/audio/";
inline const std::vector<std::string> kEntered = {"beg_level1", "win_pursuit", "opn_nearhome", "use_magnetkey"};
inline const std::vector<std::string> kVisited = {"beg_level1", "win_pursuit", "opn_nearhome", "use_magnetkey",
                                                  "opn_apartmentlivingroom"};

class Driver : public level1test::RoomDriver<game::rm_apartmentlivingroom> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, kVisited) {}
  using RoomDriver::LoadWith;
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items,
                const std::vector<std::string>& base, int mode = 1) {
    RoomDriver::LoadWith(done, items, base, mode);
  }

  // The dialog bar slides in before its buttons take clicks.
  bool Press(std::string_view button) {
    for (int i = 0; i < 300 && !P().input().TakesInput(button); ++i) H().Advance(1.0 / 60);
    return H().Release(button);
  }
  // Waits up to `seconds` for the cat's dialog to begin.
  bool DialogBegins(double seconds) {
    for (int i = 0; i < seconds * 20 && Core().current_dialog.empty(); ++i) H().Advance(0.05);
    return !Core().current_dialog.empty();
  }
  std::string Dialog() { return Core().current_dialog; }
  std::string Notes() {
    return plat::DumpSafe(plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std"));
  }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
};

}  // namespace livingroom
