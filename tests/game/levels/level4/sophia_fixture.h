#pragma once
// Sophia's house driven for its tests: a saved game past the house's first
// entry with more steps done, the room entered, the items of other rooms put
// in the bar by the bar's own add.

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"
#include "hospital_driver.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/value.h"

namespace level4test {

class SophiaDriver : public HospitalDriver<game::rm_insophiashouse> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_insophiashouse/audio/";
  static constexpr std::string_view kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";
  static constexpr std::string_view kVideoLine =
      "vid_fullscreen_video = assets/levels/level4/rm_insophiashouse/vid_lvl4totales";

  SophiaDriver() : HospitalDriver<game::rm_insophiashouse>(kAudio, "opn_insophiashouse") {}

  // The progress names of the test's chapter file up to `step`: before it,
  // or with it when `through`.
  std::vector<std::string> Story(std::string_view step, bool through = false) {
    std::ifstream in(H().Assets() / "levels/level4/chapter.json");
    const plat::Value chapter = plat::Value::parse(in);
    std::vector<std::string> out;
    for (const plat::Value& group : chapter["progress"])
      for (const plat::Value& name : group["names"]) {
        const std::string n = name.get<std::string>();
        if (n == step && !through) return out;
        out.push_back(n);
        if (n == step) return out;
      }
    return out;
  }
  // In the house after its first entry, with `done` done as well.
  void InRoom(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = Story("opn_insophiashouse", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
    Hold(items);
  }
  game::rm_insophiashouse& R() { return Room(); }
  double Frame(std::string_view o) { return S().Get(o, plat::Prop::Frame); }
  double Scale(std::string_view o) { return S().Get(o, plat::Prop::ScaleX); }
  plat::Point Pos(std::string_view o) { return S().GetPos(o); }
  bool Active(std::string_view o) { return S().Exists(o) && S().Active(o); }
  bool VideoStarted() { return H().TraceHas(kVideoLine); }
  int Count(std::string_view item) { return Bar().Count(item); }
  // How often clue `n` stands in the global profile's found clues.
  int CluesFound(int n) {
    int c = 0;
    for (const plat::Value& v : plat::Member(P().profile_global(), "clues_found"))
      if (plat::ToInt(v) == n) ++c;
    return c;
  }
};

}  // namespace level4test
