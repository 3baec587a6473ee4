#pragma once
// Chapter 1's compound items in play: a saved game loaded with chosen steps
// done, the views opened from the bar, parts dragged onto them.
//
// The compound items and their parts are handed over by rooms and scenes
// that later builds bring. Until a room is there, a stand-in under its load
// path hands over what that room hands over (the item into the bar, its star
// light), and the two steps that other rooms do inside the purse and the
// stick; a room that is built replaces its stand-in. So a test puts an item
// into the bar by marking its hand-over step done before the load.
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

// A step of an absent room: the item it hands over, and the star it lights.
struct HandOver {
  std::string step;
  std::string item;
  bool complex = false;
  std::string star = {};
  std::string star_after = {};  // lit only once this step is done
};

class StandIn : public game::RoomModule {
 public:
  StandIn(plat::Platform& p, std::vector<HandOver> list) : RoomModule(p), list_(std::move(list)) {}
  void Init() override {
    for (const HandOver& h : list_) {
      game::HubsOf(plat_)->cmn.AddSubscriber(h.step, [this, h] {
        auto* core = plat_.modules().Get<game::common_impl>("common_impl");
        if (h.complex)
          core->InventoryComplexItemAdd(h.item, "");
        else
          plat_.modules().Get<game::interface>("interface")->InventoryItemAdd(h.item);
        if (!h.star.empty() && (h.star_after.empty() || core->IsEventDone(h.star_after)))
          plat_.scene().Set(h.star, plat::Prop::Alpha, 1);
      });
    }
    Extra();
  }

 protected:
  virtual void Extra() {}
  std::vector<HandOver> list_;
};

// The living room's shard in the purse and the kitchen's lace on the stick,
// as their rooms will register them.
class LivingRoom : public StandIn {
 public:
  using StandIn::StandIn;
  void Extra() override {
    auto* st = new game::StorySteps(plat_, "inv_complex_purse");
    steps_.reset(st);
    st->Use("use_shardpurse", {.item = "",
                               .beg =
                                   [st] {
                                     st->Delete("obj_complex_purse_use_shard");
                                     st->Delete("anm_complex_purse_touch");
                                   },
                               .end =
                                   [st] {
                                     st->Delete("anm_complex_purse_use_shard");
                                     st->Show("obj_complex_purse_open", true);
                                   }});
  }
  std::unique_ptr<game::StorySteps> steps_;
};

class Kitchen : public StandIn {
 public:
  using StandIn::StandIn;
  void Extra() override {
    auto* st = new game::StorySteps(plat_, "inv_complex_stick");
    steps_.reset(st);
    st->Use("use_laceandhookstick", {.item = "inv_laceandhook",
                                     .beg = [st] { st->Delete("obj_complex_stick_use_laceandhook"); },
                                     .end =
                                         [st] {
                                           st->Input("spr_complex_stick_fishingrod");
                                           st->Show("spr_complex_stick_hook");
                                         }});
  }
  std::unique_ptr<game::StorySteps> steps_;
};

template <class T>
void AddStandIn(plat::Modules& m, std::string_view room, std::vector<HandOver> list) {
  const std::string name(room);
  const std::string path =
      "assets/levels/level1/" + name + "/mod_" + name.substr(name.find('_') + 1);
  if (m.IsRegistered(path)) return;
  m.Register(path, name, [list](plat::Platform& p) { return std::make_unique<T>(p, list); });
}

inline void AddStandIns(plat::Modules& m) {
  const std::string scoop = "inv_brokenscoopnet_star_light", heart = "inv_heartmedallion_star_light";
  AddStandIn<StandIn>(m, "rm_nearcastle",
                      {{"get_brokenscoopnet", "inv_brokenscoopnet", true},
                       {"get_stick", "inv_stick", true},
                       {"get_scissors", "inv_scissors", false, scoop},
                       {"get_rubyheart", "inv_rubyheart", false, heart}});
  AddStandIn<StandIn>(m, "rm_entrancehall",
                      {{"get_heartmedallion", "inv_heartmedallion", true},
                       {"get_note", "inv_note", true},
                       {"get_yarnspindle", "inv_yarnspindle", false, scoop},
                       {"get_wings", "inv_wings", false, heart, "use_rubyheart"}});
  AddStandIn<StandIn>(m, "rm_bedroom", {{"get_diary", "inv_diary", true}});
  AddStandIn<LivingRoom>(m, "rm_apartmentlivingroom",
                         {{"get_line", "inv_line", true},
                          {"get_lettera", "inv_lettera", false, "inv_diary_star_light"},
                          {"get_shard", "inv_shard", false, "inv_purse_star_light"}});
  AddStandIn<Kitchen>(m, "rm_kitchen", {});
  AddStandIn<StandIn>(m, "ho_inwardrobe", {{"win_inwardrobe", "inv_purse", true}});
  AddStandIn<StandIn>(m, "ho_intohollow", {{"win_intohollow", "inv_secretparcel", true}});
  AddStandIn<StandIn>(m, "ho_infridge", {{"win_infridge", "inv_hook", false, "inv_line_star_light"}});
}

// The hunter beaten: the study's close-up gates are open and nothing runs.
inline const std::vector<std::string> kFight = {"beg_level1", "clk_hangerget", "clk_hunterhit1", "clk_hunterhit2",
                                                "clk_hanger"};

class Fixture : public ::testing::Test {
 public:
  static constexpr std::string_view kScoopnet = "win_brokenscoopnet";

  Fixture() { AddStandIns(P().modules()); }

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
