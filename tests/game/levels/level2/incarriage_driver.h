#pragma once
// The carriage scene played as a player does: a new game of chapter 2, the
// intro seen to its end, key objects dragged onto the panel's doors,
// objects found, tools dragged onto their places.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level2/ho_incarriage/ho_incarriage.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/progress.h"
#include "level2_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace carriagetest {

using game::ho_incarriage;
using plat::Value;

inline constexpr std::string_view kScene = "ho_incarriage";
inline constexpr std::string_view kIntroMusic = "assets/levels/level2/ho_incarriage/audio/aud_intro_lvl2_mus";
inline constexpr std::string_view kIntroVideoMusic = "assets/levels/level2/ho_incarriage/audio/aud_intro_lvl2";
inline constexpr std::string_view kTheme = "assets/levels/common/audio/aud_ho_music_theme";
inline constexpr std::string_view kEscapeMusic =
    "assets/levels/level2/rm_forestthicket/audio/aud_salvationfromcarriage";
inline constexpr std::string_view kWrongSound = "assets/levels/common/audio/aud_wrong_apply";
inline const std::vector<std::string> kStartItems = {"inv_lvl2sleepingpills", "inv_bell1", "inv_lvl2crystalshoe",
                                                     "inv_cinderellapage", "inv_gnomeshammer"};

inline std::string Key(int door) {
  return std::string(ho_incarriage::kKeys[static_cast<std::size_t>(door - 1)].object);
}
inline std::string KeyStep(int door) {
  return std::string(ho_incarriage::kKeys[static_cast<std::size_t>(door - 1)].step);
}
inline std::string ToolStep(int door) {
  return std::string(ho_incarriage::kTools[static_cast<std::size_t>(door - 1)].step);
}
inline std::string TaskObject(std::size_t slot) {
  return std::string(ho_incarriage::kTasks[slot - 1].object);
}
// The three objects behind door d, in the panel's order.
inline std::vector<std::string> DoorObjects(int door) {
  std::vector<std::string> out;
  for (std::size_t slot = static_cast<std::size_t>(door); slot <= 12; slot += 4) out.push_back(TaskObject(slot));
  return out;
}

class Driver {
 public:
  level2test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  plat::Input& In() { return P().input(); }
  game::CmnHub& Cmn() { return f_.Hubs().cmn; }
  ho_incarriage& Scene() { return *P().modules().Get<ho_incarriage>(kScene); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  Value Rec() { return H().Progress("win_incarriage"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  int Door(int d) { return plat::ToInt(plat::At(plat::Member(Rec(), "panel_doors"), static_cast<std::size_t>(d - 1))); }

  // A new game of chapter 2 up to the carriage's opening.
  void Arrive() {
    f_.Start(std::string("2"));
    for (int i = 0; i < 50 && !Done("beg_level2"); ++i) H().Advance(0.1);
    ASSERT_EQ(f_.OnScreen(), kScene);
    ASSERT_TRUE(Done("beg_level2"));
  }
  // ... and the intro seen to its end.
  void Begin() {
    Arrive();
    H().Advance(31);
    ASSERT_TRUE(In().TakesInput(Key(1)));
  }
  // The key object of door d dropped on `target` (its own silhouette when empty).
  bool Drop(int door, std::string target = {}) {
    if (target.empty()) target = ho_incarriage::Silhouette(door);
    const bool ok = H().Drag(Key(door), target);
    H().Advance(1.5);
    return ok;
  }
  void FindAll(int door) {
    for (const std::string& o : DoorObjects(door)) {
      ASSERT_TRUE(In().TakesInput(o)) << o << " takes no click";
      ASSERT_TRUE(H().Click(o)) << o;
      H().Advance(2);
    }
  }
  // Every door open and every object found: the four tools wait on the panel.
  void OpenAll() {
    for (int d = 1; d <= 4; ++d) ASSERT_TRUE(Drop(d));
    for (int d = 1; d <= 4; ++d) FindAll(d);
  }
  bool Use(int door, double wait = 5) {
    const bool ok = H().Drag(ho_incarriage::DoorTool(door), ho_incarriage::ToolPlace(door));
    H().Advance(wait);
    return ok;
  }
  int Plays(std::string_view sound) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(sound) + " ")) ++n;
    return n;
  }
  std::vector<std::string> BarItems() {
    std::vector<std::string> out;
    for (const auto& e : Bar().Objects()) out.push_back(e.name);
    return out;
  }
  void NoSeam() {
    for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
  }

 private:
  level2test::Fixture f_;
};

}  // namespace carriagetest
