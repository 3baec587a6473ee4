#pragma once
// Drives the bedroom for its tests: a saved game with the bedroom's door
// open and its first visit done (and any further steps), loaded and the room
// entered.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/rm_bedroom/rm_bedroom.h"
#include "game/shared/progress.h"
#include "room_driver.h"

namespace bedroom {

inline constexpr std::string_view kRoom = "rm_bedroom";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_bedroom/audio/";
inline const std::vector<std::string> kDoorOpen = {
    "beg_level1", "win_pursuit", "opn_nearhome", "use_magnetkey", "opn_apartmentlivingroom",
    "get_bedroomkey", "use_bedroomkey", "clk_bedroomkey"};
inline std::vector<std::string> Visited() {
  std::vector<std::string> v = kDoorOpen;
  v.push_back("opn_bedroom");
  return v;
}
// The puzzle under way: the map part and the princess are in.
inline const std::vector<std::string> kPuzzle = {"use_mappart", "use_easternprincess"};

class Driver : public level1test::RoomDriver<game::rm_bedroom> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, Visited()) {}

  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  // The figures' places as saved, and a prepared arrangement.
  std::array<int, 6> State() { return Room().WallmapState(); }
  void SetState(const std::array<int, 6>& s) {
    plat::Value v = plat::Value::array();
    for (int f : s) v.push_back(f);
    game::progress::RecordInUse(P(), "win_wallmap")["state"] = v;
  }
  plat::Value Record() { return H().Progress("win_wallmap"); }
  bool Choose(int fig) { return H().Click("spr_wallmap_figure_" + std::to_string(fig)); }
};

}  // namespace bedroom
