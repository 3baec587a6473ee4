#pragma once
// The shore played as a player does: a saved game of chapter 2 with the
// steps before it done, loaded and walked into; close-ups opened by their
// gates, items dragged from the bar, Veronica's conversations heard out,
// continued or skipped. Items from the thicket and the house, which this
// build lacks, come in as their takes would bring them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_atshore/rm_atshore.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace shoretest {

using game::rm_atshore;
using plat::Value;

inline constexpr std::string_view kRoom = "rm_atshore";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_atshore/audio/";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
inline constexpr std::string_view kDialogMusic = "assets/levels/common/audio/aud_dialog_theme_mus";
inline constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
inline constexpr std::string_view kContinue = "obj_character_dialog_continue";
inline constexpr std::string_view kSkip = "spr_character_dialog_skip";

// Where each stretch of the shore's story stands, as the steps done before it.
inline const std::vector<std::string> kWreckOpen = {"opn_atshore", "opn_shipwreck", "get_file", "get_shiningstone2",
                                                    "use_staff"};
inline const std::vector<std::string> kBridgeReady = {"opn_atshore", "opn_shipwreck",   "get_file",
                                                      "get_shiningstone2", "use_staff", "get_bell3",
                                                      "get_nails", "get_graplinghook", "use_spade",
                                                      "get_bridgebase", "use_bridgeplanks", "use_nails",
                                                      "use_gnomeshammerbridge", "get_selfmadebridgre"};
inline std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}
// Back from the ward with the six pages given.
inline std::vector<std::string> Returned() {
  return With(kBridgeReady, {"use_selfmadebridgre", "use_lvl2crystalshoe", "get_magicpage1", "opn_nearhospital",
                             "use_magicpage"});
}

class Driver : public hoatest::RoomDriver<level2test::Fixture, rm_atshore> {
 public:
  explicit Driver(level2test::Options o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game on the shore with the chapter's start and the thicket's
  // first round done, and `done` (advanced mode: no tutorials), loaded; then
  // `items` into the bar.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Base();
    steps.insert(steps.end(), done.begin(), done.end());
    F().StartStored(kRoom, steps);
    Walk();
    HandOuts();
    Give(items);
  }
  // The bridge base's view hands the bridge out when it is closed finished;
  // the thicket's hammer step that finishes it is not built yet.
  void HandOuts() {
    if (Done("get_selfmadebridgre") && !Done("use_selfmadebridgre") && !InBar("inv_selfmadebridgre"))
      Give({"inv_selfmadebridgre"});
  }
  void Reload() {
    F().Reload();
    H().Advance(1.5);
    Walk();
    HandOuts();
  }
  void SkipVideo() {
    ASSERT_GE(Until([&] { return P().input().TakesInput(kVideoSkip); }, 5), 0);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(1);
  }

  // The bridge laid, the conversation's opening fade seen to its start.
  void LayBridge() {
    Open("zz_shore");
    ASSERT_TRUE(Drop("inv_selfmadebridgre", "obj_shore_use_selfmadebridgre", 0));
    ASSERT_GE(Until([&] { return Talking(); }, 3), 0);
  }
  void GiveShoe() {
    ASSERT_TRUE(Drop("inv_lvl2crystalshoe", "obj_atshore_use_lvl2crystalshoe", 0));
    ASSERT_GE(Until([&] { return Talking(); }, 4), 0);
  }
  // A phrase is being spoken.
  bool Talking() { return !Room().lipsync().empty(); }

  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  std::string Dialog() { return Core().current_dialog; }
  std::vector<int> Diary() {
    std::vector<int> out;
    const Value& notes = plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std");
    if (notes.is_array())
      for (const Value& n : notes) out.push_back(plat::ToInt(n));
    return out;
  }
  bool HasPage(int page) {
    const std::vector<int> d = Diary();
    return std::find(d.begin(), d.end(), page) != d.end();
  }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  bool OnMap(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).open; }
  bool Blocked(std::string_view room) { return F().Hubs().game.map_rooms.at(std::string(room)).blocked; }
  std::vector<std::string> Seams(std::size_t from = 0) {
    const std::vector<std::string>& all = P().trace().Seams();
    return {all.begin() + static_cast<long>(std::min(from, all.size())), all.end()};
  }

 private:
  // The chapter's steps up to the blade that opens the way to the shore.
  std::vector<std::string> Base() { return level2test::Story("use_blade", true); }
};

}  // namespace shoretest
