#pragma once
// Drives the study's close-ups for the close-up and card register tests: a
// game loaded with the hunter already beaten (and any further steps done),
// the close-ups opened through their gates, items dragged from the bar.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace closeups {

using plat::Value;

inline constexpr std::string_view kRoom = "rm_doctorstudy";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_doctorstudy/audio/";
// The hunter beaten: the three close-up gates are open.
inline const std::vector<std::string> kFight = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                                "clk_hanger"};

enum Mode { kCasual = 0, kAdvanced = 1 };

class Driver {
 public:
  level1test::Fixture& F() { return f_; }
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::rm_doctorstudy& Room() { return *P().modules().Get<game::rm_doctorstudy>(kRoom); }
  game::interface& Ui() { return *P().modules().Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *P().modules().Get<game::int_inventory>("int_inventory"); }

  // A saved game with the fight won and `done` done, in `mode`, loaded.
  void LoadWith(const std::vector<std::string>& done, Mode mode = kAdvanced) {
    if (game::HubsOf(P()) == nullptr) {
      f_.Start();
      H().Advance(0.1);
    }
    f_.Run([&] {
      for (const std::string& step : kFight) Core().SetEventDone(step);
      for (const std::string& step : done) Core().SetEventDone(step);
    });
    P().profile_global()["gamemode"] = static_cast<int>(mode);
    Reload();
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
  }

  // ---- moving about --------------------------------------------------------------------
  void Open(std::string_view zz) {
    const std::string gate = "gzz_doctorstudy_" + std::string(zz.substr(3));
    ASSERT_TRUE(H().Click(gate)) << gate;
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), zz);
  }
  void Close() {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
    ASSERT_EQ(f_.CloseUp(), "");
  }
  // The card register's plane scrolled to its other half (1.024 s).
  void ScrollRegister() {
    f_.Run([&] { Core().ScrollSubroom(); });
    H().Advance(1.1);
  }
  bool RegisterScrolled() { return S().Get("obj_cardregister_background", plat::Prop::Y) != 0; }

  // ---- reading the game --------------------------------------------------------------------
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool InBar(std::string_view item) { return Bar().Count(item) > 0; }
  std::string Caption() {
    auto* bbt = P().modules().Get<game::int_blackbartext>("int_blackbartext");
    return bbt && bbt->IsShown() ? S().GetText("txt_int_blackbartext") : std::string();
  }
  // Sounds since the last ClearSounds; a bare name is one of the study's own.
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
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool Locked() { return S().InputOn("obj_int_top_lock"); }
  std::string Tutorial() { return Core().tutorial.current; }
  bool TutorialUp() { return S().Visible("int_tutorial") && S().Active("int_tutorial"); }

 private:
  level1test::Fixture f_;
};

}  // namespace closeups
