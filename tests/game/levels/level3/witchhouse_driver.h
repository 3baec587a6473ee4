#pragma once
// The witch's house played as a player does: a stored game of chapter 3
// with the hand-over done and the steps given done, loaded in the house;
// close-ups opened by their gates, items dragged from the bar. Items of the
// rooms this build lacks go into the bar through the bar's own add.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/trace.h"

namespace witchhousetest {

using game::rm_witchhouse;

inline constexpr std::string_view kRoom = "rm_witchhouse";
inline constexpr std::string_view kAudio = "assets/levels/level3/rm_witchhouse/audio/";

inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

class Driver : public hoatest::RoomDriver<level3test::Fixture, rm_witchhouse> {
 public:
  explicit Driver(level3test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game in the house with the hand-over and `done` done (advanced
  // mode), `records` laid over the progress records; then `items`.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                const plat::Value& records = plat::Value::object()) {
    F().StartStored(kRoom, With({"beg_level3"}, done), records);
    Walk();
    Give(items);
  }
  // The chapter as chapter 2's end starts it.
  void StartFresh() {
    F().StartFresh();
    H().Advance(2);
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.99; }
  std::string CloseUp() { return F().CloseUp(); }
  // The minigame's buttons (skip, reset) in place of the hint button.
  bool MinigameShown() { return S().Visible("int_button_skip"); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool OnMap(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).open; }
  int Tasks(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).task_count; }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  std::vector<std::string> BarItems() {
    std::vector<std::string> out;
    for (const auto& e : Bar().Objects()) out.push_back(e.name);
    return out;
  }
  double Frame(std::string_view o) { return S().Get(o, plat::Prop::Frame); }
  // The first line of the sound log that plays `sound`, -1 when none.
  int PlayedAt(std::string_view sound) {
    const std::string path =
        sound.find('/') == std::string_view::npos ? std::string(kAudio) + std::string(sound) : std::string(sound);
    const auto& log = P().sound().Log();
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].starts_with("[sound] play " + path + " ")) return static_cast<int>(i);
    return -1;
  }
};

}  // namespace witchhousetest
