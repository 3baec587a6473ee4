#pragma once
// The hospital grounds played as a player does: a saved game of chapter 2
// with the story up to page 1 on the shore done, loaded and walked into;
// close-ups opened by their gates, items dragged from the bar. The dollars
// and the bulldog key come from rooms this build lacks: they go into the bar
// as those rooms' takes would put them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_nearhospital/rm_nearhospital.h"
#include "game/shared/profile_records.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace groundstest {

using game::rm_nearhospital;
using plat::Value;

inline constexpr std::string_view kRoom = "rm_nearhospital";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_nearhospital/audio/";
inline constexpr std::string_view kGetSound = "assets/levels/common/audio/aud_get_inv_sfx";
inline constexpr std::string_view kVoice = "assets/levels/level2/rm_nearhospital/audio/aud_cheshire_dlg_lvl2_voc";
inline constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
inline constexpr std::string_view kFirstClick = "obj_nearhospital_clk_nearhospitalfirst";
inline constexpr std::string_view kArrival =
    "This is the hospital they took the mermaid to. Someone is hiding in the bushes by the door...";
inline constexpr std::string_view kAfterDoctor =
    "The doctor locked the door behind him. I must find another way into the hospital.";

// The grounds open to play: arrived and the doctor video seen.
inline const std::vector<std::string> kOpen = {"opn_nearhospital", "clk_nearhospitalfirst"};
inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

class Driver : public hoatest::RoomDriver<level2test::Fixture, rm_nearhospital> {
 public:
  explicit Driver(level2test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game in `room` (the grounds unless said) with the story up to
  // page 1 and `done` done (advanced mode: no tutorials), loaded; then into
  // the grounds and `items` into the bar.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                std::string_view room = kRoom) {
    std::vector<std::string> steps = Story();
    steps.insert(steps.end(), done.begin(), done.end());
    F().StartStored(room, steps);
    if (room != kRoom) return;
    Walk();
    Give(items);
  }

  bool Drop(std::string_view item, std::string_view place, double wait = 1) {
    const bool ok = H().Drag(item, place);
    H().Advance(wait);
    return ok;
  }
  // A pointer's press and release at a field point, as the front end's
  // "click X Y" does: whatever the hit test finds there takes them.
  void ClickAt(plat::Point at) {
    F().Run([&] {
      P().input().PointerDown(at);
      P().input().PointerUp(at);
    });
  }
  double Until(const std::function<bool()>& cond, double limit = 30) {
    for (double t = 0; t <= limit; t += 0.05) {
      if (cond()) return t;
      H().Advance(0.05);
    }
    return -1;
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return P().input().TakesInput(kVideoSkip); }, 5), 0);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(1);
  }
  // The first click and the doctor video skipped.
  void FirstClick() {
    ASSERT_TRUE(Click(kFirstClick));
    SkipVideo();
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  std::vector<int> Diary() {
    std::vector<int> out;
    const Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const Value& n : notes) out.push_back(plat::ToInt(n));
    return out;
  }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  std::vector<std::string> Seams(std::size_t from = 0) {
    const std::vector<std::string>& all = P().trace().Seams();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }

 private:
  // The chapter's steps up to page 1, which the shore's video brings here with.
  std::vector<std::string> Story() { return level2test::Story("get_magicpage1", true); }
};

}  // namespace groundstest
