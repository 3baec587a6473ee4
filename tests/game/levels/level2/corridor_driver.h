#pragma once
// The hospital corridor played as a player does: a saved game of chapter 2
// with the steps before it done, loaded and walked into; close-ups opened by
// their gates, items dragged from the bar, videos watched or skipped. Items
// from the grounds, the store room, the ward and the medical scene, which
// this build lacks, come in as their takes would bring them.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_corridor/rm_corridor.h"
#include "game/shared/profile_records.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/profile_store.h"
#include "platform/trace.h"

namespace corridortest {

using game::rm_corridor;

inline constexpr std::string_view kRoom = "rm_corridor";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_corridor/audio/";
inline constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";

// Where each stretch of the corridor's story stands, as the steps done
// after the rope into it.
inline const std::vector<std::string> kEntered = {"opn_corridor"};
inline const std::vector<std::string> kAsleep = {"opn_corridor", "opn_nurse", "use_lvl2sleepingpills"};
inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

class Driver : public hoatest::RoomDriver<level2test::Fixture, rm_corridor> {
 public:
  explicit Driver(level2test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A saved game with the chapter done up to the rope into the corridor and
  // `done` done (advanced mode), loaded and walked into; then `items`.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Base();
    steps.insert(steps.end(), done.begin(), done.end());
    F().StartStored(kRoom, steps);
    Walk();
    Give(items);
  }

  bool VideoPlays(std::string_view video) {
    return P().trace().Contains("vid_fullscreen_video = " + std::string(video));
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return TakesInput(kVideoSkip); }, 5), 0);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(1);
  }
  // Out to the shore and back: a later entry within the same start of the
  // chapter (the hospital's other rooms are not in this build).
  void LeaveAndReturn() {
    F().Run([&] { F().Common().GotoRoom("rm_atshore"); });
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), "rm_atshore");
    Walk();
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o); }
  std::string CloseUp() { return F().CloseUp(); }
  bool Started(std::string_view step) { return game::progress::IsStarted(H().Progress(step)); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool OnMap(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).open; }
  int Tasks(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).task_count; }
  std::vector<std::string> Seams() { return P().trace().Seams(); }

 private:
  // The chapter's steps up to the rope that leads into the corridor.
  std::vector<std::string> Base() { return level2test::Story("use_hookwithrope", true); }
};

}  // namespace corridortest
