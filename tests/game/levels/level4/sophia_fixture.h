#pragma once
// Sophia's house driven for its tests: a saved game past the house's first
// entry with more steps done, the room entered, the items of other rooms put
// in the bar by the bar's own add.
//
// Until the chapter's progress list names every step of the house, the
// test's copy of the chapter file gets the houses' part of the story in an
// order a player can meet it (each take ahead of its use, a close-up's gate
// outliving the takes inside), so that a load replays the steps as it will.
#include <algorithm>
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

// The houses' steps, the nurse's street and Sophia's house woven together.
inline const std::vector<std::string>& HousesStory() {
  static const std::vector<std::string> names = {
      "use_sophiasaddress", "opn_nearnurseshouse", "get_shellpart1", "get_burntnewspaper", "get_pliers",
      "get_thickwire", "use_pliers", "get_selfmadepen", "use_selfmadepen", "clk_poursouptobowl", "get_fishsoup",
      "use_fishsoup", "get_zipperrunner", "get_shellpart2", "use_zipperrunner", "get_cakeamulet", "get_keyholder",
      "use_cakeamulet", "use_kitchenknife", "win_jackpumpkin", "win_pumpkins", "get_shellpart3", "use_shellpart",
      "get_homekeys", "get_nursekeys", "use_homekeys", "opn_insophiashouse", "get_pinkbow", "get_bluebow", "get_tape",
      "get_newspaperpiece3", "use_nursekeys", "get_crosskey", "use_crosskey", "get_crowfeather", "use_eaglefeather",
      "use_crowfeather", "win_abovefireplace", "get_clawedpaw", "get_heartsign", "use_heartsign", "get_angelfigurine",
      "use_twotoothedfork", "get_brokenfigurine", "use_pinkbow", "use_bluebow", "get_horns", "get_ornament1",
      "use_angelfigurine", "use_lvl4wings", "use_horns", "use_clawedpaw", "get_devilfigurine", "use_devilfigurine",
      "win_angels", "get_ornament2", "get_newspaperpiece2", "use_ornament1", "use_ornament2", "get_brokendogcase",
      "get_oldglasses", "use_oldglasses", "get_tongs", "get_lockpart1", "use_tongsfoodtray", "get_longrod",
      "use_tongsbench", "get_lockpart2", "get_figurehead", "use_lockpart", "get_stetoscopeamulet",
      "use_stetoscopeamulet", "get_sophiaspullover", "get_woodensquare", "get_donationcheque", "use_woodensquare",
      "win_lvl4chest", "get_lvl4spade", "get_collectionstamp1", "get_nailpuller", "use_nailpuller", "get_ship",
      "use_lvl4spade", "get_bone", "use_collectionstamp1", "get_collectionstamp2", "use_collectionstamp2",
      "get_newspaperpiece1", "use_sails", "use_fishingline", "use_figurehead", "get_shipmodel", "use_shipmodel",
      "get_newspaperpiece4", "get_curtaintieback2", "use_curtaintieback1", "use_curtaintieback2", "win_dogarea",
      "get_lvl4clockhands", "get_lvl4bolt1", "use_lvl4clockhands", "get_ballerina", "use_ballerina", "get_honeyspoon",
      "use_honeyspoon", "get_honey", "use_honey", "get_wrench", "use_wrenchclock", "get_lvl4bolt2",
      "use_newspaperpiece", "use_tape", "win_burntnewspaper", "get_dogname", "use_longrod", "use_sophiaspullover",
      "use_bone", "use_lvl4bolt", "use_wrenchdogcase", "use_dogname", "get_dogcage", "use_dogcage", "get_rescueddog"};
  return names;
}

class SophiaDriver : public HospitalDriver<game::rm_insophiashouse> {
 public:
  static constexpr std::string_view kAudio = "assets/levels/level4/rm_insophiashouse/audio/";
  static constexpr std::string_view kPickUp = "assets/levels/common/audio/aud_get_inv_sfx";
  static constexpr std::string_view kVideoLine =
      "vid_fullscreen_video = assets/levels/level4/rm_insophiashouse/vid_lvl4totales";

  SophiaDriver() : HospitalDriver<game::rm_insophiashouse>(kAudio, "opn_insophiashouse") {
    std::ifstream in(H().Assets() / "levels/level4/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    bool all = true;
    for (const std::string& n : HousesStory()) all = all && Listed(chapter, n);
    if (all) return;
    for (plat::Value& group : chapter["progress"])
      if (group["at"] == plat::Value("the houses")) {
        plat::Value names = plat::Value::array();
        for (const std::string& n : HousesStory()) names.push_back(plat::Value(n));
        group["names"] = names;
      }
    H().WriteAsset("levels/level4/chapter.json", chapter);
  }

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
  // Runs the subscribers of `event` as the room's own action does.
  void Raise(std::string_view event) {
    F().Run([&] { R().Steps().Call(event); });
  }
  int Count(std::string_view item) { return Bar().Count(item); }
  // How often clue `n` stands in the global profile's found clues.
  int CluesFound(int n) {
    int c = 0;
    for (const plat::Value& v : plat::Member(P().profile_global(), "clues_found"))
      if (plat::ToInt(v) == n) ++c;
    return c;
  }

 private:
  static bool Listed(const plat::Value& chapter, const std::string& name) {
    for (const plat::Value& group : chapter["progress"])
      for (const plat::Value& n : group["names"])
        if (n == plat::Value(name)) return true;
    return false;
  }
};

}  // namespace level4test
