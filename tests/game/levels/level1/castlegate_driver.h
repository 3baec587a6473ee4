#pragma once
// Drives the castle gate for its tests: a saved game arrived at the castle
// with the gate's first entry done (and any further steps), loaded and the
// room entered; the snake's close-up read by the half in view.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/port.h"
#include "game/levels/level1/rm_castlegate/rm_castlegate.h"
#include "platform/trace.h"
#include "room_driver.h"

namespace castlegate {

inline constexpr std::string_view kRoom = "rm_castlegate";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_castlegate/audio/";
inline const std::vector<std::string> kArrived = {"beg_level1", "win_pursuit", "opn_nearhome", "opn_nearcastle"};
inline std::vector<std::string> Visited() {
  std::vector<std::string> v = kArrived;
  v.push_back("opn_castlegate");
  return v;
}
inline constexpr std::string_view kGateTop = "obj_int_frame_subroom_frame_gate_top";
inline constexpr std::string_view kButtonTop = "obj_int_frame_subroom_frame_button_top";
inline constexpr std::string_view kGateBot = "obj_int_frame_subroom_frame_gate_bot";
inline constexpr std::string_view kButtonDown = "obj_int_frame_subroom_frame_button_down";
inline constexpr std::string_view kHintSound = "assets/levels/common/audio/aud_hint";

class Driver : public level1test::RoomDriver<game::rm_castlegate> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, Visited()) {}

  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0; }
  // The snake's upper half (its head) in view: the plane moved down.
  bool UpperInView() { return S().Get("obj_snake_background", plat::Prop::Y) != 0; }
  void Scroll() {
    F().Run([&] { Core().ScrollSubroom(); });
    H().Advance(1.1);
  }
  void ShowUpper() {
    if (!UpperInView()) Scroll();
    ASSERT_TRUE(UpperInView());
  }
  void Drop(std::string_view item, std::string_view target) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " onto " << target;
  }
  bool Glow(std::string_view button) { return S().Exists("obj_hint_place_" + std::string(button)); }
  // Whether the room's gate light is on in the port's list.
  bool Lit(std::string_view highlight) {
    auto* hub = game::port::Of(P());
    auto* list = hub ? hub->GetCurListGates() : nullptr;
    if (!list) return false;
    for (const auto& g : *list)
      if (g.highlight == highlight) return g.lit == 1;
    return false;
  }
  void NoSeams() {
    const auto seams = P().trace().Seams();
    EXPECT_TRUE(seams.empty()) << (seams.empty() ? std::string() : std::string(seams.front()));
  }
};

}  // namespace castlegate
