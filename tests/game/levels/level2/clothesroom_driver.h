#pragma once
// Drives the store room for its tests: a saved game with the steps given
// done, loaded and the room entered; close-ups opened through their gates;
// the items of the corridor, the grounds and the ward (other rooms) put in
// the bar as their takes would; what a test reads of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/rm_clothesroom/rm_clothesroom.h"
#include "harness/harness.h"
#include "harness/room_driver.h"
#include "level2_fixture.h"
#include "platform/input.h"

namespace storeroom {

inline constexpr std::string_view kRoom = "rm_clothesroom";
inline constexpr std::string_view kAudio = "assets/levels/level2/rm_clothesroom/audio/";
// The chapter's steps up to the door lock that opens the way in: the
// grounds and the corridor's first round as a player leaves them.
inline std::vector<std::string> Base() {
  std::ifstream in(hoatest::RepoAssets() / "levels/level2/chapter.json");
  const plat::Value chapter = plat::Value::parse(in, nullptr, false);
  std::vector<std::string> out;
  for (const plat::Value& group : plat::Member(chapter, "progress"))
    for (const plat::Value& name : plat::Member(group, "names")) {
      out.push_back(plat::Str(name));
      if (out.back() == "win_clothesroomdoor") return out;
    }
  return out;
}
// Entered once already.
inline std::vector<std::string> Visited() {
  std::vector<std::string> out = Base();
  out.push_back("opn_clothesroom");
  return out;
}
// Both plates in and the doors open.
inline const std::vector<std::string> kCabinetOpen = {"use_number1", "use_number3", "clk_opencabinet"};

class Driver : public hoatest::RoomDriver<level2test::Fixture, game::rm_clothesroom> {
 public:
  Driver() : RoomDriver({}, kRoom, kAudio, Visited()) {}

  // A stored game in the store room with `base` and `done` done (advanced
  // mode: no tutorials), loaded; then the items from the other rooms, unless
  // their takes brought them already.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                const std::vector<std::string>& base = Visited()) {
    std::vector<std::string> steps = base;
    steps.insert(steps.end(), done.begin(), done.end());
    F().StartStored(kRoom, steps);
    Walk();
    for (const std::string& item : items)
      if (!InBar(item)) Give({item});
  }

  std::string CloseUp() { return F().CloseUp(); }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  // Advances until input is free again, at most `seconds`; false if it stays locked.
  bool Settle(double seconds = 15) {
    for (int i = 0; i < seconds * 20 && Locked(); ++i) H().Advance(0.05);
    return !Locked();
  }
  // An item dragged from the bar onto `place`, then played out.
  void Drop(std::string_view item, std::string_view place) {
    ASSERT_TRUE(InBar(item)) << item;
    InView(item);
    ASSERT_TRUE(H().Drag(item, place)) << item << " onto " << place;
    H().Advance(0.1);
    ASSERT_TRUE(Settle()) << item << " onto " << place;
    // An item refused flies back to the bar.
    H().Advance(1);
  }
  void Take(std::string_view sprite) {
    ASSERT_TRUE(TakesClick(sprite)) << sprite;
    ASSERT_TRUE(H().Click(sprite)) << sprite;
    H().Advance(2);
  }
  bool OnMap() { return F().Hubs().game.map_rooms.at(std::string(kRoom)).open; }
};

}  // namespace storeroom
