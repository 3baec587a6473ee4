#pragma once
// Drives the study's close-ups for the close-up and card register tests: a
// game loaded with the hunter already beaten (and any further steps done),
// the close-ups opened through their gates, items dragged from the bar.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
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
  explicit Driver(level1test::Options o = {}) : f_(o) {}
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
    std::vector<std::string> steps = kFight;
    steps.insert(steps.end(), done.begin(), done.end());
    f_.LoadWith(steps, static_cast<int>(mode));
    H().Advance(1.5);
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
  // The half of the card register with the drawer in view.
  void LowerHalf() {
    if (RegisterScrolled()) ScrollRegister();
  }
  // An item dragged from the bar and dropped on target; a missed drop
  // flies back.
  void Drop(std::string_view item, std::string_view target) {
    ASSERT_TRUE(H().Drag(item, target)) << item << " onto " << target;
  }
  // Figurines a and b chosen in turn: they change places (0.5 s), and the
  // place test runs (0.2 s more when a glow changes).
  void Swap(int a, int b) {
    ASSERT_TRUE(H().Click("spr_cardregister_figure_" + std::to_string(a)));
    ASSERT_TRUE(H().Click("spr_cardregister_figure_" + std::to_string(b)));
    H().Advance(0.8);
  }
  // The stated solution from the start state.
  void Solve() {
    Swap(1, 4);
    Swap(2, 4);
    Swap(3, 5);
    Swap(4, 5);
  }
  bool RegisterScrolled() { return S().Get("obj_cardregister_background", plat::Prop::Y) != 0; }

  // The bubble on screen answered with its OK button once it has come in.
  void AnswerOk() {
    H().Advance(0.6);
    ASSERT_TRUE(H().Click("obj_int_tutorial_buttons_left"));
    H().Advance(0.6);
  }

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
  // Everything the close-ups and the steps' room parts show, as flags: what
  // a live step leaves must be what its subscribers rebuild. The zoomed
  // close-up roots, the plane's scroll, timers, tutorial blockers and the
  // figurines (drawn from the puzzle's state when the register opens) are
  // left out.
  std::map<std::string, std::string> Look() {
    std::map<std::string, std::string> look;
    for (const std::string& o : LookObjects()) {
      if (!S().Exists(o)) {
        look[o] = "gone";
        continue;
      }
      char buf[96];
      std::snprintf(buf, sizeof buf, "v%d a%d i%d alpha %.2f frame %.0f", S().Visible(o) ? 1 : 0,
                    S().Active(o) ? 1 : 0, S().InputOn(o) ? 1 : 0, S().Get(o, plat::Prop::Alpha),
                    S().Get(o, plat::Prop::Frame));
      look[o] = buf;
    }
    std::set<std::string> items;
    for (const auto& e : Bar().Objects()) items.insert(e.name);
    for (const std::string& i : items) look["bar " + i] = "in";
    return look;
  }
  // "name: before -> after" for each entry that differs.
  static std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                              const std::map<std::string, std::string>& after) {
    std::vector<std::string> d;
    auto get = [](const std::map<std::string, std::string>& m, const std::string& k) {
      auto it = m.find(k);
      return it == m.end() ? std::string("-") : it->second;
    };
    std::set<std::string> keys;
    for (const auto& [k, v] : before) keys.insert(k);
    for (const auto& [k, v] : after) keys.insert(k);
    for (const std::string& k : keys)
      if (get(before, k) != get(after, k)) d.push_back(k + ": " + get(before, k) + " -> " + get(after, k));
    return d;
  }
  static const std::vector<std::string>& LookObjects() {
    static const std::vector<std::string> objects = [] {
      std::vector<std::string> v = {"spr_doctorstudy_closet_cane",  "spr_doctorstudy_register_cup",
                                    "spr_doctorstudy_hygea_cup",    "spr_doctorstudy_register_case",
                                    "spr_doctorstudy_register_drawer", "spr_doctorstudy_closet_open",
                                    "gho_doctorstudy_debris",       "gzz_doctorstudy_hygeastatuette",
                                    "gzz_doctorstudy_closetdoor",   "gzz_doctorstudy_cardregister"};
      for (const char* file : {"zz_hygeastatuette", "zz_closetdoor", "zz_cardregister"}) {
        std::ifstream in(hoatest::RepoAssets() / "levels/level1/rm_doctorstudy" / (std::string(file) + ".json"));
        const Value data = Value::parse(in, nullptr, false);
        for (const Value& o : plat::Member(data, "objects")) {
          const std::string name = plat::Str(plat::Member(o, "name"));
          const std::string parent = plat::Str(plat::Member(o, "parent"));
          if (name.starts_with("zz_") || name.starts_with("tmr_") || name.starts_with("obj_tutorial_") ||
              name == "obj_cardregister_background" || name.starts_with("spr_cardregister_figure_"))
            continue;
          v.push_back(name);
        }
      }
      return v;
    }();
    return objects;
  }

  bool Locked() { return S().InputOn("obj_int_top_lock"); }
  std::string Tutorial() { return Core().CurrentTutorial(); }
  bool TutorialUp() { return S().Visible("int_tutorial") && S().Active("int_tutorial"); }

 private:
  level1test::Fixture f_;
};

}  // namespace closeups
