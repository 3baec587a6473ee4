#pragma once
// A small chapter for the hint's tests: "level9" (so that its inventory
// module is inventory9), with every kind of place a hint can lead to. Scene
// data lives in tests/game/hintchapter/assets/.
//
// rm_hall, the start room:
//  - the key lies in the room (get_key), the door takes it (use_key);
//  - the close-up zz_desk holds a letter (get_letter);
//  - the scrolling close-up zz_wall (1024 wide, seen 512 at a time): the
//    clock in the first part (clk_clock), the painting in the second
//    (clk_painting);
//  - the hidden-object scene ho_study (win_study, and its in-scene step
//    use_study_oil: the oil found in the scene goes onto the lock);
//  - the cabinet opens only after the well (opn_cabinet, blocked by
//    clk_well); the vase comes in three pieces (use_vase); the hook is the
//    rope's (use_hook needs get_rope); the bell last (clk_bell).
// rm_garden, elsewhere: the lens, the rope, the vase pieces and the well.
// inventory9: the compound items box (its gem, get_gem; the lens onto it,
// use_lens, needs get_lens) and bag (its coin, get_coin).
//
// The story order puts the compound items between the hall's first steps
// and its later ones, so each test reaches its case by marking steps done.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace hintchapter {

using plat::Value;

inline constexpr std::string_view kChapter = "level9";
inline constexpr std::string_view kChapterPath = "assets/levels/level9/mod_level9";
inline constexpr std::string_view kHallPath = "assets/levels/level9/rm_hall/mod_hall";
inline constexpr std::string_view kGardenPath = "assets/levels/level9/rm_garden/mod_garden";
inline constexpr std::string_view kStudyPath = "assets/levels/level9/ho_study/mod_study";
inline constexpr std::string_view kInventoryPath = "assets/levels/level9/mod_inventory9";

// The chapter's progress names in story order.
inline const std::vector<std::string> kSteps = {
    "get_key",     "get_letter", "clk_clock", "clk_painting", "get_gem",   "use_lens",  "get_lens",
    "get_coin",    "win_study",  "use_study_oil", "use_key",  "opn_cabinet", "use_vase", "use_hook",
    "clk_bell",    "get_rope",   "get_vase1", "get_vase2",    "get_vase3", "clk_well"};

inline game::common& Shell(plat::Platform& p) { return testchapter::Shell(p); }
inline game::GameHub& Game(plat::Platform& p) { return Shell(p).game(); }
inline game::interface_impl& Panels(plat::Platform& p) {
  return *p.modules().Get<game::interface_impl>("interface_impl");
}

inline void Hint(plat::Platform& p, const std::string& name, game::HintRecord r) { Game(p).hint[name] = std::move(r); }

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::GameHub& g = Game(plat_);
    g.room_names = {"rm_hall", "rm_garden", "ho_study"};
    g.progress_names = kSteps;
    g.progress_blockeduse = {{"opn_cabinet", "clk_well"}};
    g.progress_multyuse = {{"use_hook", "get_rope"}};
    g.progress_multyobj = {{"use_vase", 3}};
    g.zz_end_pos["zz_desk"] = {480, 320};
    g.zz_end_pos["zz_wall"] = {512, 384};
    g.relations.emplace();
    game::interface& m = *plat_.modules().Get<game::interface>("interface");
    m.WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    m.WidgetAdd(game::InterfaceWidget_Inventory, 2);
    m.WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
    m.WidgetAdd(game::InterfaceWidget_FrameSubroom, 4);
    m.WidgetAdd(game::InterfaceWidget_Effects, 5);
    m.WidgetAdd(game::InterfaceWidget_BtnHint, 6);
    m.WidgetAdd(game::InterfaceWidget_Dialog, 30);
    m.ComplexInvAdd(20);
    Panels(plat_).DialogHintAdd();
    plat_.LoadModule(kInventoryPath);
    plat_.modules().Call("inventory9", "Init");
    Shell(plat_).LevelLoad(std::string(kChapter), "std", "rm_hall");
  }
};

class Hall : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    auto* sr = plat_.modules().Get<game::subroom>("subroom");
    sr->Define("zz_desk");
    sr->Define("zz_wall");
    Hint(plat_, "get_key", {.type = "get", .get_obj = "spr_hall_key", .room = "rm_hall"});
    Hint(plat_, "get_letter",
         {.type = "get", .get_obj = "spr_desk_letter", .room = "rm_hall", .zz = "zz_desk", .zz_gate = "gzz_hall_desk"});
    Hint(plat_, "clk_clock",
         {.type = "click", .use_place = "obj_wall_clock", .room = "rm_hall", .zz = "zz_wall",
          .zz_gate = "gzz_hall_wall"});
    Hint(plat_, "clk_painting",
         {.type = "clk", .use_place = "obj_wall_painting", .room = "rm_hall", .zz = "zz_wall",
          .zz_gate = "gzz_hall_wall"});
    // Reached through its gate; inside, the scene's own hint takes over.
    Hint(plat_, "win_study", {.type = "win", .room = "rm_hall", .zz = "ho_study", .zz_gate = "gho_hall_study"});
    Hint(plat_, "use_study_oil",
         {.type = "use", .use_place = "obj_study_lock", .inv_obj = "itm_study_oil", .room = "rm_hall", .zz = "ho_study",
          .zz_gate = "gho_hall_study"});
    Hint(plat_, "use_key", {.type = "use", .use_place = "obj_hall_door", .inv_obj = "inv_key", .room = "rm_hall"});
    Hint(plat_, "opn_cabinet", {.type = "click", .use_place = "obj_hall_cabinet", .room = "rm_hall"});
    Hint(plat_, "use_vase", {.type = "use", .use_place = "obj_hall_shelf", .inv_obj = "inv_vase", .room = "rm_hall"});
    Hint(plat_, "use_hook",
         {.type = "use", .use_place = "obj_hall_hook_place", .inv_obj = "inv_hook", .room = "rm_hall"});
    Hint(plat_, "clk_bell", {.type = "click", .use_place = "obj_hall_bell", .room = "rm_hall"});
  }
};

class Garden : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    Hint(plat_, "get_lens", {.type = "get", .get_obj = "spr_garden_lens", .room = "rm_garden"});
    Hint(plat_, "get_rope", {.type = "get", .get_obj = "spr_garden_rope", .room = "rm_garden"});
    for (const char* k : {"1", "2", "3"})
      Hint(plat_, std::string("get_vase") + k,
           {.type = "get", .get_obj = std::string("spr_garden_vase") + k, .room = "rm_garden"});
    Hint(plat_, "clk_well", {.type = "click", .use_place = "obj_garden_well", .room = "rm_garden"});
  }
};

// A picture-list scene of one item: the oil, found and then dragged onto
// the lock inside the scene (use_study_oil).
class Study : public game::RoomModule {
 public:
  explicit Study(plat::Platform& p) : RoomModule(p) {
    Field("use_ho_items", true);
    Field("ho_hint_progress_names", Value::array({"use_study_oil"}));
  }
  void Init() override {
    game::GameHub& g = Game(plat_);
    if (g.relations) (*g.relations)["ho_study"].exitroom = "rm_hall";
  }
  void PreOpen() override {
    game::CmnHub& cmn = game::HubsOf(plat_)->cmn;
    if (!game::progress::IsStarted(game::progress::Record(plat_, "win_study"))) cmn.InitHo("study");
    Value items = Value::array();
    Panels(plat_).ItemPanelItemAdd(items, "oil", 0, "spr_study_oil");
    Panels(plat_).ItemPanelShow(items);
  }
  void PreClose() override { Panels(plat_).ItemPanelHide(); }

 private:
  void Field(std::string name, Value v) {
    Op(std::move(name), [v = std::move(v)](const Value&) { return v; });
  }
};

class Inventory : public plat::Module {
 public:
  explicit Inventory(plat::Platform& p) : Module(p) {
    Bind("Init", [this] {
      auto box = [](std::string type, std::optional<std::string> get_obj, std::optional<std::string> use_place,
                    std::optional<std::string> inv_obj, std::string item) {
        return game::HintRecord{.type = std::move(type),
                                .get_obj = std::move(get_obj),
                                .use_place = std::move(use_place),
                                .inv_obj = std::move(inv_obj),
                                .room = "int_complex_inv",
                                .zz = "inv_complex_" + item,
                                .zz_gate = "inv_" + item};
      };
      Hint(plat_, "get_gem", box("get", "spr_complex_box_gem", {}, {}, "box"));
      Hint(plat_, "use_lens", box("use", {}, "obj_complex_box_use_lens", "inv_lens", "box"));
      Hint(plat_, "get_coin", box("get", "spr_complex_bag_coin", {}, {}, "bag"));
    });
  }
};

// The real game's modules with this chapter, started in the hall with the
// key, the lens and both compound items in the bar.
class Fixture {
 public:
  Fixture() {
    plat::Modules& m = P().modules();
    testchapter::Add<Chapter>(m, kChapterPath, kChapter);
    testchapter::Add<Hall>(m, kHallPath, "rm_hall");
    testchapter::Add<Garden>(m, kGardenPath, "rm_garden");
    testchapter::Add<Study>(m, kStudyPath, "ho_study");
    testchapter::Add<Inventory>(m, kInventoryPath, "inventory9");
    hoatest::CopyTree(hoatest::TestAssets("game/hintchapter"), H().Assets());
    H().Start(std::string(kChapter));
    H().Advance(1.5);
    Run([&] {
      M().InventoryItemAdd("inv_key");
      M().InventoryItemAdd("inv_lens");
      C().InventoryComplexItemAdd("inv_box", "");
      C().InventoryComplexItemAdd("inv_bag", "");
    });
    H().Advance(1);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common_impl& C() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  game::int_inventory& Bar() { return *M().WidgetAs<game::int_inventory>(game::InterfaceWidget_Inventory); }
  game::GameHub& G() { return Game(P()); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  // Marks the steps done (and only those, of the chapter's list).
  void Done(std::initializer_list<std::string_view> names) {
    for (const std::string& step : kSteps) game::progress::Record(P(), step)["done"] = 0;
    for (std::string_view n : names) game::progress::Record(P(), n)["done"] = 1;
  }
  // The steps before `name` in story order, and those given.
  void DoneBefore(std::string_view name, std::initializer_list<std::string_view> also = {}) {
    for (const std::string& step : kSteps) game::progress::Record(P(), step)["done"] = 0;
    for (const std::string& step : kSteps) {
      if (step == name) break;
      game::progress::Record(P(), step)["done"] = 1;
    }
    for (std::string_view n : also) game::progress::Record(P(), n)["done"] = 1;
  }

  void AllDone() {
    for (const std::string& step : kSteps) game::progress::Record(P(), step)["done"] = 1;
  }

  void GoTo(std::string_view room) {
    Run([&] { Shell(P()).GotoRoom(room); });
    H().Advance(2);
  }
  void OpenCloseUp(std::string_view zz) {
    Run([&] { Shell(P()).GotoSubRoom(zz); });
    H().Advance(1.7);
  }
  void OpenCompound(std::string_view item) {
    Run([&] { C().ShowComplexItem(item); });
    H().Advance(0.8);
  }

  // The hint button charged, as the player finds it after the wait.
  void Charge() {
    Run([&] { M().ButtonHintReload(0); });
  }
  bool Charging() { return S().TimerRunning("tmr_int_button_hint_reload"); }
  // A press on the hint button, through its message to the shell.
  void Press() {
    Run([&] { P().modules().Call("int_button_hint", "MouseDown"); });
  }

  // The comet of the slot stands over target: its landing glow is placed there.
  bool CometAt(std::string_view slot, std::string_view target) {
    const std::string glow = "fx_hint_place_" + std::string(slot) + "_2";
    if (!S().Exists(glow)) return false;
    const plat::Point at = S().ToField(glow), want = S().ToField(target);
    return std::abs(at.x - want.x) < 0.5 && std::abs(at.y - want.y) < 0.5;
  }
  // A comet of the slot flies: with or without a landing glow.
  bool Comet(std::string_view slot) { return S().Exists("obj_hint_place_" + std::string(slot)); }
  bool Glow(std::string_view button) { return S().Exists("obj_hint_place_" + std::string(button)); }
  bool Particles(std::string_view item) { return S().Exists("obj_hint_" + std::string(item)); }
  std::vector<Value> TeleportShows() { return H().MessagesNamed(game::Command_DialogHint_Show); }
  // No effect anywhere and no teleport dialog asked for.
  bool NothingShown() { return S().FindDescendants("app", "obj_hint_").empty() && TeleportShows().empty(); }

 private:
  testchapter::Fixture f_;
};

}  // namespace hintchapter
