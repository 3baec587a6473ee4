#pragma once
// The street before the nurse's house driven for its tests: a saved game
// past Sophia's address with more steps done, the room entered, the items
// of Sophia's house (not in this build) put in the bar by the bar's own add.
//
// Until the chapter's progress list names every step of the room, the
// test's copy of the chapter file gets the missing ones, each beside a
// listed step so that a take stands ahead of its use and a close-up's gate
// outlives the takes inside, and a load replays them as it will.
#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_nearnurseshouse/rm_nearnurseshouse.h"
#include "hospital_driver.h"
#include "platform/anim.h"
#include "platform/input.h"

namespace level4test {

// A missing step, the listed step it goes beside, and whether after it.
struct Beside {
  const char* name;
  const char* by;
  bool after;
};
inline constexpr Beside kStandIns[] = {
    {"opn_nearnurseshouse", "use_sophiasaddress", true},
    {"use_fishsoup", "get_fishsoup", true},
    {"use_kitchenknife", "win_pumpkins", false},
    {"win_jackpumpkin", "win_pumpkins", false},
    {"use_crosskey", "get_horns", false},
    {"get_crowfeather", "get_horns", false},
    {"use_pinkbow", "get_horns", false},
    {"use_bluebow", "get_horns", false},
    {"get_ornament1", "get_horns", false},
    {"use_angelfigurine", "use_devilfigurine", false},
    {"get_ornament2", "use_devilfigurine", true},
    {"win_angels", "use_devilfigurine", true},
    {"get_lockpart2", "get_horns", true},
    {"use_nailpuller", "get_ship", false},
};

class NurseDriver : public HospitalDriver<game::rm_nearnurseshouse> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_nearnurseshouse/audio/";
  static constexpr std::string_view kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";

  NurseDriver() : HospitalDriver<game::rm_nearnurseshouse>(kAudio, "opn_nearnurseshouse") {
    std::ifstream in(H().Assets() / "levels/level4/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    for (const Beside& b : kStandIns)
      if (!Listed(chapter, b.name)) Insert(chapter, b.by, b.name, b.after);
    H().WriteAsset("levels/level4/chapter.json", chapter);
  }

  // In the room after its first entry, with `done` done as well.
  void InRoom(std::vector<std::string> done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Story("use_sophiasaddress", true);
    steps.push_back("opn_nearnurseshouse");
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    Hold(items);
  }
  game::rm_nearnurseshouse& R() { return Room(); }
  // Where each of `sounds` first plays in the log, in the order given.
  std::vector<int> Order(const std::vector<std::string>& sounds) {
    std::vector<int> at;
    for (const std::string& s : sounds) at.push_back(FirstPlay(s));
    return at;
  }
  double Frame(std::string_view o) { return S().Get(o, plat::Prop::Frame); }
  double X(std::string_view o) { return S().GetPos(o).x; }

 private:
  static void Insert(plat::Value& chapter, const std::string& by, const std::string& name, bool after) {
    for (plat::Value& group : chapter["progress"]) {
      plat::Value& names = group["names"];
      auto it = std::find(names.begin(), names.end(), plat::Value(by));
      if (it == names.end()) continue;
      if (after) ++it;
      names.insert(it, plat::Value(name));
      return;
    }
  }
  static bool Listed(const plat::Value& chapter, const std::string& name) {
    for (const plat::Value& group : chapter["progress"])
      for (const plat::Value& n : group["names"])
        if (n == plat::Value(name)) return true;
    return false;
  }
};

}  // namespace level4test
