#pragma once
// Drives the living room for its tests: a saved game with the street's door
// open and the room's first visit done (and any further steps), loaded and
// the room entered; items put in the bar as the rooms this build lacks
// would give them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace livingroom {

inline constexpr std::string_view kRoom = "rm_apartmentlivingroom";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_apartmentlivingroom/audio/";
inline const std::vector<std::string> kEntered = {"beg_level1", "win_pursuit", "opn_nearhome", "use_magnetkey"};
inline const std::vector<std::string> kVisited = {"beg_level1", "win_pursuit", "opn_nearhome", "use_magnetkey",
                                                  "opn_apartmentlivingroom"};

class Driver {
 public:
  explicit Driver(level1test::Options o = {}) : f_(o) {}
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::rm_apartmentlivingroom& Room() { return *P().modules().Get<game::rm_apartmentlivingroom>(kRoom); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }

  // A saved game with the room visited and `done` done, loaded, in the room.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                const std::vector<std::string>& base = kVisited, int mode = 1) {
    std::vector<std::string> steps = base;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, mode);
    H().Advance(1.5);
    Walk();
    Give(items);
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    Walk();
  }
  void Walk() {
    if (f_.OnScreen() == kRoom) return;
    f_.Run([&] { f_.Common().GotoRoom(kRoom); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  void Give(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      f_.Run([&] { P().modules().Get<game::interface>("interface")->InventoryItemAdd(i, "", nullptr); });
    if (!items.empty()) H().Advance(1);
  }
  void Open(std::string_view zz) {
    const std::string gate = "gzz_apartmentlivingroom_" + std::string(zz.substr(3));
    ASSERT_TRUE(H().Click(gate)) << gate;
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), zz);
  }
  void Close() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool InBar(std::string_view item) { return Bar().Count(item) > 0; }
  std::string Caption() {
    auto* bbt = P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().ShownText("txt_int_blackbartext") : std::string();
  }
  // The dialog bar slides in before its buttons take clicks.
  bool Press(std::string_view button) {
    for (int i = 0; i < 300 && !P().input().TakesInput(button); ++i) H().Advance(1.0 / 60);
    return H().Release(button);
  }
  // Waits up to `seconds` for the cat's dialog to begin.
  bool DialogBegins(double seconds) {
    for (int i = 0; i < seconds * 20 && Core().current_dialog.empty(); ++i) H().Advance(0.05);
    return !Core().current_dialog.empty();
  }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  std::string Dialog() { return Core().current_dialog; }
  std::string Notes() {
    return plat::DumpSafe(plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std"));
  }
  int Plays(std::string_view sound) {
    const std::string path = sound.find('/') == std::string_view::npos ? std::string(kAudio) + std::string(sound)
                                                                        : std::string(sound);
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + path + " ")) ++n;
    return n;
  }
  bool WrongUse() { return Plays("assets/levels/common/audio/aud_wrong_apply") > 0; }
  void ClearSounds() { P().sound().ClearLog(); }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }

 private:
  level1test::Fixture f_;
};

}  // namespace livingroom
