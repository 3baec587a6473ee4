#pragma once
// Chapter 1's compound items in play: a saved game loaded with chosen steps
// done, the views opened from the bar, parts dragged onto them.
//
// The rooms hand the compound items and their parts over: a test puts an
// item into the bar by marking its hand-over step done before the load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level1/inventory1.h"
#include "game/module_base.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/sound.h"

namespace invtest {

using plat::Value;

// The hunter beaten: the study's close-up gates are open and nothing runs.
inline const std::vector<std::string> kFight = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                                "clk_hanger"};

class Fixture : public ::testing::Test {
 public:
  static constexpr std::string_view kScoopnet = "win_brokenscoopnet";

  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::interface& Ui() { return *P().modules().Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }
  game::inventory1& Inv() { return *P().modules().Get<game::inventory1>("inventory1"); }

  // A saved game with the fight won and `done` done, loaded (advanced mode:
  // no tutorials unless a test asks for casual).
  void LoadWith(const std::vector<std::string>& done, int mode = 1) {
    std::vector<std::string> steps = kFight;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, mode);
    Settle();
  }
  void Reload() {
    f_.Reload();
    Settle();
  }
  void Settle() {
    H().Advance(1.5);
    ASSERT_EQ(f_.OnScreen(), "rm_doctorstudy");
  }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  Value Record(std::string_view name) { return H().Progress(name); }

  std::vector<std::string> InBar() {
    std::vector<std::string> out;
    for (const Value& e : Bar().GetInvObjects()) out.push_back(plat::Str(plat::Member(e, "name")));
    return out;
  }
  bool Holds(std::string_view item) {
    for (const std::string& i : InBar())
      if (i == item) return true;
    return false;
  }
  std::string Shown() { return Ui().GetCurrentComplexInv(); }

  // Opens the compound item from the bar (a press, as a tap) and waits for the fade.
  void Open(std::string_view x) {
    ASSERT_TRUE(H().Press("inv_" + std::string(x))) << x;
    H().Advance(0.6);
    ASSERT_EQ(Shown(), "inv_complex_" + std::string(x));
  }
  // Closes it with the holder's close button.
  void Close() {
    ASSERT_TRUE(H().Press("btn_int_complex_inv_impl_close"));
    H().Advance(0.6);
    ASSERT_EQ(Shown(), "");
  }
  void Drop(std::string_view item, std::string_view target, double wait = 1.5) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " on " << target;
    H().Advance(wait);
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool Locked() { return S().InputOn("obj_int_top_lock"); }

  void ClearSounds() { P().sound().ClearLog(); }
  // How often `path` started playing since the last ClearSounds.
  int Played(std::string_view path) {
    int n = 0;
    for (const std::string& line : P().sound().Log())
      if (line.find("] play ") != std::string::npos && line.find(std::string(path) + " on ") != std::string::npos) ++n;
    return n;
  }

 private:
  level1test::Fixture f_;
};

}  // namespace invtest
