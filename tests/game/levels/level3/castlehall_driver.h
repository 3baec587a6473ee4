#pragma once
// The castle hall played as a player does: a stored game of chapter 3 with
// the story done up to a step, loaded in the hall; close-ups opened by
// their gates, items dragged from the bar. Items of rooms this build lacks
// go into the bar through the bar's own add, as their takes will put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_castlehall/rm_castlehall.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/trace.h"

namespace castlehalltest {

using game::rm_castlehall;

inline constexpr std::string_view kRoom = "rm_castlehall";
inline constexpr std::string_view kAudio = "assets/levels/level3/rm_castlehall/audio/";
inline constexpr std::string_view kQueen = "obj_castlehall_dialog_queen";

// The chapter's steps before `step` in story order, less `without`.
inline std::vector<std::string> Before(std::string_view step, const std::vector<std::string>& without = {}) {
  std::vector<std::string> out = level3test::Story(step);
  std::erase_if(out, [&](const std::string& s) { return std::ranges::find(without, s) != without.end(); });
  return out;
}
inline std::vector<std::string> Through(std::string_view step) { return level3test::Story(step, true); }

class Driver : public hoatest::RoomDriver<level3test::Fixture, rm_castlehall> {
 public:
  explicit Driver(level3test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game in `room` with `done` done and `records` laid over the
  // progress records; then `items` not in the bar yet.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                const plat::Value& records = plat::Value::object(), std::string_view room = kRoom) {
    F().StartStored(room, done, records);
    H().Advance(1.5);
    if (room == kRoom) Walk();
    std::vector<std::string> missing;
    for (const std::string& i : items)
      if (!InBar(i)) missing.push_back(i);
    Give(missing);
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.99; }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  std::string CloseUp() { return F().CloseUp(); }
  std::string Dialog() { return Core().current_dialog; }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  bool HasPage(int page) {
    const plat::Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const plat::Value& n : notes)
        if (plat::ToInt(n) == page) return true;
    return false;
  }
  // The cut scene under way, skipped by its button as a player does.
  void SkipCutScene() {
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 10), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(0.5);
  }
};

}  // namespace castlehalltest
