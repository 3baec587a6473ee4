#pragma once
// Drives the street before the home for its tests: a saved game with the
// chase won and the street reached (and any further steps done), loaded and
// the street entered; the close-ups opened through their gates, items put
// in the bar as the rooms this build lacks would give them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/sound.h"

namespace nearhome {

inline constexpr std::string_view kRoom = "rm_nearhome";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_nearhome/audio/";
// Up to the street's first arrival.
inline const std::vector<std::string> kArrived = {"beg_level1", "win_pursuit", "opn_nearhome"};

class Driver {
 public:
  explicit Driver(level1test::Options o = {}) : f_(o) {}
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::rm_nearhome& Room() { return *P().modules().Get<game::rm_nearhome>(kRoom); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }

  // A saved game with the street reached and `done` done, loaded, in the street.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {}) {
    std::vector<std::string> steps = kArrived;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, 1);
    H().Advance(1.5);
    Walk();
    Give(items);
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    Walk();
  }
  // Into the street, unless there already.
  void Walk() {
    if (f_.OnScreen() == kRoom) return;
    f_.Run([&] { f_.Common().GotoRoom(kRoom); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  // Items from the rooms this build lacks.
  void Give(const std::vector<std::string>& items) {
    for (const std::string& i : items)
      f_.Run([&] { P().modules().Get<game::interface>("interface")->InventoryItemAdd(i, "", nullptr); });
    if (!items.empty()) H().Advance(1);
  }

  void Open(std::string_view zz) {
    const std::string gate = "gzz_nearhome_" + std::string(zz.substr(3));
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
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Plays(std::string_view sound) {
    const std::string path = sound.find('/') == std::string_view::npos ? std::string(kAudio) + std::string(sound)
                                                                        : std::string(sound);
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + path + " ")) ++n;
    return n;
  }
  bool Played(std::string_view sound) { return Plays(sound) > 0; }
  bool WrongUse() { return Played("assets/levels/common/audio/aud_wrong_apply"); }
  void ClearSounds() { P().sound().ClearLog(); }

 private:
  level1test::Fixture f_;
};

}  // namespace nearhome
