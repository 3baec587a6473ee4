#pragma once
// The street before the nurse's house driven for its tests: a saved game
// past Sophia's address with more steps done, the room entered, the items
// of Sophia's house (not in this build) put in the bar by the bar's own add.
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_nearnurseshouse/rm_nearnurseshouse.h"
#include "hospital_driver.h"
#include "platform/anim.h"
#include "platform/input.h"

namespace level4test {

class NurseDriver : public HospitalDriver<game::rm_nearnurseshouse> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_nearnurseshouse/audio/";
  static constexpr std::string_view kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";

  NurseDriver() : HospitalDriver<game::rm_nearnurseshouse>(kAudio, "opn_nearnurseshouse") {}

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
};

}  // namespace level4test
