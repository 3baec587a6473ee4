#pragma once
// The light rays replayed from the extras room against the clock: the
// rift's puzzle on its own copy of the crystals, with the troll standing at
// every entry, no close-ups, no items and no steps. Only the extras room
// loads it; every entry starts the puzzle over.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/mg_trollrift/light_view.h"
#include "game/module_base.h"

namespace game {

class mg_trollrift2 : public RoomModule {
 public:
  static constexpr std::string_view kPath = "assets/levels/level4/mg_trollrift2/mod_trollrift2";
  static constexpr std::string_view kRoom = "mg_trollrift2";
  static constexpr std::string_view kRecord = "win_trollrift2";
  static constexpr std::string_view kExit = "grm_trollrift2_extra";
  static constexpr std::string_view kTroll = "anm_trollrift2_troll";
  static constexpr std::string_view kTrollTouch = "anm_trollrift2_troll_touch";
  static constexpr std::string_view kStones = "spr_trollrift2_troll_stones";

  explicit mg_trollrift2(plat::Platform& p);

  void Init() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;
  void PreClose() override;

  light_view& Rays() { return rays_; }
  std::vector<std::string> ViewState();

  void Reset() { rays_.Reset(); }
  void Skip() { rays_.Skip(); }
  void touch_troll_loc();

 private:
  void Win();
  void WinEnd();

  light_view rays_;
};

}  // namespace game
