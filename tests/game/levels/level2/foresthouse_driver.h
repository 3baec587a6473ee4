#pragma once
// Drives the forest house for its tests: a saved game with the steps given
// done, loaded and the house entered; close-ups opened through their gates;
// the items of the thicket and the shore (not built here) put in the bar as
// their takes would; what a test reads of the game.
//
// This copy of the chapter starts in the house and leaves the carriage out,
// so the house's first entry is the chapter's start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/rm_foresthouse/rm_foresthouse.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace house {

inline constexpr std::string_view kRoom = "rm_foresthouse";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_foresthouse/audio/";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
// Entered once already.
inline const std::vector<std::string> kVisited = {"opn_forestthicket", "win_fencegates", "opn_foresthouse"};
inline const std::vector<std::string> kBells = {"use_bell1", "use_bell2", "use_bell3"};

class Driver : public hoatest::RoomDriver<level2test::Fixture, game::rm_foresthouse> {
 public:
  Driver() : RoomDriver({}, kRoom, kAudio, kVisited) {
    std::ifstream in(H().Assets() / "levels/level2/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    plat::Value& rooms = chapter["rooms"];
    rooms.erase(std::remove(rooms.begin(), rooms.end(), plat::Value("ho_incarriage")), rooms.end());
    chapter["load"]["start"] = std::string(kRoom);
    H().WriteAsset("levels/level2/chapter.json", chapter);
  }

  std::string CloseUp() { return F().CloseUp(); }

  std::vector<std::string> BarItems() {
    std::vector<std::string> out;
    for (const auto& e : Bar().Objects()) out.push_back(e.name);
    return out;
  }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  // Advances until input is free again, at most `seconds`; false if it stays locked.
  bool Settle(double seconds = 15) {
    for (int i = 0; i < seconds * 20 && Locked(); ++i) H().Advance(0.05);
    return !Locked();
  }

  // The chest's bells heard since the last clear, in order (their own sounds).
  std::vector<int> Rung() {
    std::vector<int> out;
    const std::string prefix = "[sound] play " + std::string(kAudio) + "aud_xx_clk_bell";
    for (const std::string& l : P().sound().Log())
      if (l.starts_with(prefix) && l.size() > prefix.size() && l[prefix.size()] >= '1' && l[prefix.size()] <= '5')
        out.push_back(l[prefix.size()] - '0');
    return out;
  }
};

}  // namespace house
