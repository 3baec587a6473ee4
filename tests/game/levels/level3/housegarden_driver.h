#pragma once
// The house garden played as a player does: a stored game of chapter 3 with
// the house's steps and the steps given done, loaded in the garden; granny's
// dialogs let run to their end, close-ups opened by their gates, items
// dragged from the bar. Items of the town and the castle go into the bar
// through the bar's own add, as their takes will put them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/levels/level3/rm_housegarden/rm_housegarden.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace housegardentest {

using game::rm_housegarden;

inline constexpr std::string_view kRoom = "rm_housegarden";
inline constexpr std::string_view kAudio = "assets/levels/level3/rm_housegarden/audio/";
inline constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";

inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// The steps of the chapter through `step` in story order, the garden's first
// visit on: the house's, then the garden's (and the town's pages between).
inline std::vector<std::string> Through(std::string_view step) { return level3test::Story(step, true); }

class Driver : public hoatest::RoomDriver<level3test::Fixture, rm_housegarden> {
 public:
  explicit Driver(level3test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game in the garden with `done` done and `records` laid over
  // the progress records; then `items`.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                const plat::Value& records = plat::Value::object(), std::string_view room = kRoom) {
    F().StartStored(room, done, records);
    if (room == kRoom) Walk();
    Give(items);
  }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.99; }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  std::string CloseUp() { return F().CloseUp(); }
  std::string Dialog() { return Core().current_dialog; }
  bool MinigameShown() { return S().Visible("int_button_skip"); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  const game::MapRoomRecord& Map(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)); }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  double Frame(std::string_view o) { return S().Get(o, plat::Prop::Frame); }
  double Z(std::string_view o) { return S().Get(o, plat::Prop::Z); }
  std::string Parent(std::string_view o) { return S().ParentName(o); }
  bool Playing(std::string_view o) { return P().anim().Running(o, plat::Channel::Frame); }
  bool Black() { return S().Get(kRoom, plat::Prop::R) < 0.01; }
  bool VideoStarted(std::string_view name) {
    return H().TraceHas("vid_fullscreen_video = assets/levels/level3/rm_housegarden/" + std::string(name));
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
    ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
    H().Advance(1);
  }
  std::vector<int> Diary() {
    std::vector<int> out;
    const plat::Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const plat::Value& n : notes) out.push_back(plat::ToInt(n));
    return out;
  }
  bool HasPage(int page) {
    for (int p : Diary())
      if (p == page) return true;
    return false;
  }

  // Lets granny's dialog under way run to its end: the figure holds its
  // item out once current_dialog names it and nothing is locked.
  bool DialogEnds(int figure, double limit = 240) {
    const std::string name = "obj_housegarden_dialog_granny" + std::to_string(figure);
    for (double t = 0; t <= limit; t += 0.5) {
      if (Dialog() == name && !Locked() && TakesInput(name + "_hand_2")) return true;
      // The continue button cuts each phrase short, as a player does.
      if (S().Exists("int_character_dialog_button_continue") && TakesInput("int_character_dialog_button_continue"))
        H().Click("int_character_dialog_button_continue");
      H().Advance(0.5);
    }
    return false;
  }
};

}  // namespace housegardentest
