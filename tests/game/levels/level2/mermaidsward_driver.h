#pragma once
// Drives the mermaid's ward for its tests: a saved game of chapter 2 with
// the steps before the ward done (and those given), loaded and walked into;
// close-ups opened by their gates, items dragged from the bar, the talk
// heard out, continued or skipped. Items from rooms not built yet come in
// as their takes would bring them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_mermaidsward/rm_mermaidsward.h"
#include "game/shared/profile_records.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace wardtest {

using game::rm_mermaidsward;
using plat::Value;

inline constexpr std::string_view kRoom = "rm_mermaidsward";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_mermaidsward/audio/";
inline constexpr std::string_view kFirst = "obj_mermaidsward_clk_mermaidswarfirst";
inline constexpr std::string_view kContinue = "obj_character_dialog_continue";
inline constexpr std::string_view kSkip = "spr_character_dialog_skip";
inline constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
inline constexpr std::string_view kMedallion = "spr_mermaidsward_mermaidmedallion";
inline constexpr std::string_view kWindowGate = "gzz_mermaidsward_wardwindow";
inline constexpr std::string_view kAfterDialog =
    "She holds out her medallion to me. The pages must go back to her, all six of them.";

// The chapter's steps before the ward: everything the chapter lists before
// its first entry.
inline std::vector<std::string> Base() { return level2test::Story("opn_mermaidsward"); }
inline std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Entered once; the talk over; the medallion taken.
inline const std::vector<std::string> kVisited = {"opn_mermaidsward"};
inline const std::vector<std::string> kTalked = {"opn_mermaidsward", "clk_mermaidswardfirst"};
inline const std::vector<std::string> kFree = {"opn_mermaidsward", "clk_mermaidswardfirst", "get_mermaidmedallion"};

class Driver : public hoatest::RoomDriver<level2test::Fixture, rm_mermaidsward> {
 public:
  Driver() : RoomDriver({}, kRoom, kAudio, {}), base_(Base()) {}

  // A stored game in the ward with the base and `done` done (advanced mode:
  // no tutorials), loaded; then `items` into the bar.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = base_;
    steps.insert(steps.end(), done.begin(), done.end());
    F().StartStored(kRoom, steps);
    Walk();
    Give(items);
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
  std::string Dialog() { return Core().current_dialog; }
  std::string CloseUp() { return F().CloseUp(); }
  bool Talking() { return !Room().lipsync().empty(); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool Blocked(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).blocked; }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  // The click on the mermaid, up to the first phrase after the 0.5 s fade.
  void StartTalk() {
    ASSERT_TRUE(H().Click(kFirst));
    ASSERT_GE(Until([&] { return Talking(); }, 2), 0);
    // The button bar's slide-in.
    H().Advance(0.6);
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return P().input().TakesInput(kVideoSkip); }, 5), 0);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(1);
  }

 private:
  std::vector<std::string> base_;
};

}  // namespace wardtest
