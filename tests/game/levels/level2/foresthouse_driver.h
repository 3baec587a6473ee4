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

class Driver {
 public:
  Driver() {
    std::ifstream in(H().Assets() / "levels/level2/chapter.json");
    plat::Value chapter = plat::Value::parse(in);
    plat::Value& rooms = chapter["rooms"];
    rooms.erase(std::remove(rooms.begin(), rooms.end(), plat::Value("ho_incarriage")), rooms.end());
    chapter["load"]["start"] = std::string(kRoom);
    H().WriteAsset("levels/level2/chapter.json", chapter);
  }

  level2test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::rm_foresthouse& Room() { return *P().modules().Get<game::rm_foresthouse>(kRoom); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }

  // A saved game with the visit and `done` done, loaded (no tutorials), in
  // the house, with `items` in the bar.
  void LoadWith(const std::vector<std::string>& done, const std::vector<std::string>& items = {},
                bool visited = true) {
    std::vector<std::string> steps = visited ? kVisited : std::vector<std::string>{};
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
    const std::string gate = "gzz_foresthouse_" + std::string(zz.substr(3));
    ASSERT_TRUE(H().Click(gate)) << gate;
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), zz);
  }
  void Close() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
  }
  std::string CloseUp() { return f_.CloseUp(); }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool InBar(std::string_view item) { return Bar().Count(item) > 0; }
  std::vector<std::string> BarItems() {
    std::vector<std::string> out;
    for (const auto& e : Bar().Objects()) out.push_back(e.name);
    return out;
  }
  std::string Caption() {
    auto* bbt = P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().ShownText("txt_int_blackbartext") : std::string();
  }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  bool TakesClick(std::string_view o) { return P().input().VisiblePoint(o).status == plat::Reach::Status::Reachable; }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  // Advances until input is free again, at most `seconds`; false if it stays locked.
  bool Settle(double seconds = 15) {
    for (int i = 0; i < seconds * 20 && Locked(); ++i) H().Advance(0.05);
    return !Locked();
  }

  int Plays(std::string_view sound) {
    const std::string path =
        sound.find('/') == std::string_view::npos ? std::string(kAudio) + std::string(sound) : std::string(sound);
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + path + " ") || l.starts_with("[sound] stream " + path + " ")) ++n;
    return n;
  }
  bool Played(std::string_view sound) { return Plays(sound) > 0; }
  void ClearSounds() { P().sound().ClearLog(); }
  // The chest's bells heard since the last clear, in order (their own sounds).
  std::vector<int> Rung() {
    std::vector<int> out;
    const std::string prefix = "[sound] play " + std::string(kAudio) + "aud_xx_clk_bell";
    for (const std::string& l : P().sound().Log())
      if (l.starts_with(prefix) && l.size() > prefix.size() && l[prefix.size()] >= '1' && l[prefix.size()] <= '5')
        out.push_back(l[prefix.size()] - '0');
    return out;
  }

 private:
  level2test::Fixture f_;
};

}  // namespace house
