#pragma once
// A small chapter with three hidden-object scenes, for the tests of the scene
// protocol. Scene data lives in tests/game/hoscene/assets/.
//
// rm_yard: a gate into each scene; each gate goes once its scene is won.
//
// ho_shed, in two stages:
//  1. the task panel with twelve tasks under four panel doors. A door opens
//     when its shape ("obj_shed_shape_<d>") is dragged onto its silhouette;
//     its three tasks can then be found; the door item it then uncovers is
//     dragged onto its place ("obj_shed_place_<d>"). The fourth door item
//     used raises the stage. "boots" wants two objects; "key" is a picture
//     task; "lamp" is marked until the switch is clicked.
//  2. the item panel with three items that the scene uses (use_ho_items):
//     found, each waits on the panel until it is dragged onto its place
//     (oil onto the lock, chisel onto the crate, plank onto the hole). The
//     last use ends the scene with the completion dialog.
//
// ho_pantry: a colour-fill scene: a jar of three parts, a cup of two and a
// pot of one; its end is the completion dialog.
//
// ho_cellar: a plain picture list of thirteen items, seven of them findable
// at a time.
//
// Each scene's re-entry after a chapter load goes through its subscriber,
// which removes what was found (ProcessHoStart). Every protocol call of the
// scenes is written to Log().
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace hoscene {

using plat::Value;

inline constexpr std::string_view kChapter = "hochapter";
inline constexpr std::string_view kChapterPath = "assets/levels/hochapter/mod_hochapter";
inline constexpr std::string_view kYardPath = "assets/levels/hochapter/rm_yard/mod_yard";
inline constexpr std::string_view kShedPath = "assets/levels/hochapter/ho_shed/mod_shed";
inline constexpr std::string_view kPantryPath = "assets/levels/hochapter/ho_pantry/mod_pantry";
inline constexpr std::string_view kCellarPath = "assets/levels/hochapter/ho_cellar/mod_cellar";

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// Run by every scene's HoComplete (a test looks at the scene then).
inline std::function<void()>& OnHoComplete() {
  static std::function<void()> f;
  return f;
}

inline game::common& Shell(plat::Platform& p) { return *p.modules().Get<game::common>("common"); }
inline game::common_impl& Core(plat::Platform& p) { return *p.modules().Get<game::common_impl>("common_impl"); }
inline game::interface_impl& Panels(plat::Platform& p) {
  return *p.modules().Get<game::interface_impl>("interface_impl");
}
inline game::interface& Manager(plat::Platform& p) { return *p.modules().Get<game::interface>("interface"); }

// The record of `name` in the progress table in use (made when absent).
inline Value& Record(plat::Platform& p, std::string_view name) { return game::progress::Record(p, name); }

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_yard", "ho_shed", "ho_pantry", "ho_cellar"};
    g.progress_names = {"win_shed",   "use_shed_oil", "use_shed_chisel", "use_shed_plank",
                        "win_pantry", "win_cellar"};
    // Each scene enters its exit room in its Init.
    g.relations.emplace();
    game::interface& m = Manager(plat_);
    m.WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
    m.WidgetAdd(game::InterfaceWidget_Inventory, 2);
    m.WidgetAdd(game::InterfaceWidget_TaskPanel, 3, "assets/interface/int_taskpanel");
    m.WidgetAdd(game::InterfaceWidget_ItemPanel, 3, "assets/interface/int_itempanel");
    m.WidgetAdd(game::InterfaceWidget_Effects, 4);
    m.WidgetAdd(game::InterfaceWidget_DialogHo, 260);
    shell.LevelLoad(std::string(kChapter), "std", "rm_yard");
  }
};

class Yard : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    game::common& shell = Shell(plat_);
    // Without a room: the gate goes as soon as the scene is won.
    for (const char* scene : {"shed", "pantry", "cellar"}) {
      const std::string win = std::string("win_") + scene;
      const std::string gate = std::string("grm_yard_") + scene;
      shell.AddSubscriber(win, [this, win, gate] {
        Log().push_back("sub " + win + " instant");
        if (game::progress::IsDone(Record(plat_, win))) plat_.scene().Delete(gate);
      });
    }
  }
};

// What both scenes share: the protocol calls logged, the subscriber that
// rebuilds the scene after a chapter load, the scene module's fields.
class Scene : public game::RoomModule {
 public:
  Scene(plat::Platform& p, std::string short_name) : RoomModule(p), short_(std::move(short_name)) {
    Op("HoComplete", [this](const Value&) {
      Log().push_back(Name() + ".HoComplete");
      if (OnHoComplete()) OnHoComplete()();
      return Value();
    });
  }
  void Init() override {
    game::GameHub& g = Shell(plat_).game();
    if (g.relations) (*g.relations)[Name()].exitroom = "rm_yard";
    Shell(plat_).AddSubscriber(
        "win_" + short_,
        [this] {
          const Value& r = Record(plat_, "win_" + short_);
          Log().push_back("sub win_" + short_ + " " + Name());
          if (game::progress::IsStarted(r) && !game::progress::IsDone(r)) Core(plat_).ProcessHoStart(short_, true);
        },
        Name());
  }

 protected:
  Value& Rec() { return Record(plat_, "win_" + short_); }
  bool Finished() {
    const Value& stage = plat::Member(Rec(), "stage");
    const bool passed = stage.is_array() && plat::Num(stage[0]) > plat::Num(stage[1]);
    return game::progress::IsDone(Rec()) || passed;
  }
  void Field(std::string name, Value v) {
    Op(std::move(name), [v = std::move(v)](const Value&) { return v; });
  }
  std::string short_;
};

class Shed : public Scene {
 public:
  static constexpr int kDoors = 4;
  // Slot order: slot i lies under door ((i - 1) mod 4) + 1.
  static inline const std::vector<std::string> kTasks = {"rake", "saw",   "key",    "lamp",  "boots", "hammer",
                                                         "cup",  "rope",  "bucket", "brush", "nail",  "broom"};
  static inline const std::vector<std::string> kItems = {"oil", "chisel", "plank"};

  explicit Shed(plat::Platform& p) : Scene(p, "shed") {
    Field("use_ho_items", true);
    Field("tasks_img", Value::array({"key"}));
    Field("ho_hint_progress_names", Value::array({"use_shed_oil", "use_shed_chisel", "use_shed_plank"}));
    // The door stage: the doors raise it themselves.
    Op("stage_1", [](const Value&) {
      Log().push_back("ho_shed.stage_1");
      return Value();
    });
    Op("stage_2", [this](const Value&) {
      Log().push_back("ho_shed.stage_2");
      Panels(plat_).ChangeTaskPanelToItemPanel(Items());
      return Value();
    });
    Op("clk_switch", [this](const Value&) {
      game::HubsOf(plat_)->cmn.UnmarkTask("shed", "lamp");
      plat_.scene().SetInput("obj_shed_switch", false);
      if (DoorState(4) >= 1) plat_.scene().SetInput("spr_shed_lamp", true);
      return Value();
    });
    Op("shape_drag", [this](const Value& a) {
      plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjStartDrag", Value::array({plat::At(a, 0)}));
      return Value();
    });
    Op("shape_drop", [this](const Value& a) {
      return Value(ShapeDrop(plat::Str(plat::At(a, 0)), static_cast<int>(plat::Num(plat::At(a, 1)))));
    });
    Op("door_item_drag", [this](const Value& a) {
      plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjStartDrag", Value::array({plat::At(a, 0)}));
      return Value();
    });
    Op("door_item_drop", [this](const Value& a) {
      return Value(DoorItemDrop(plat::Str(plat::At(a, 0)), static_cast<int>(plat::Num(plat::At(a, 1)))));
    });
    Op("use_item", [this](const Value& a) {
      return Value(UseItem(plat::Str(plat::At(a, 0)), plat::Str(plat::At(a, 1))));
    });
  }

  void Load() override {
    Value& r = Rec();
    if (!r.contains("stage")) r["stage"] = Value::array({1, 2});
    if (!r.contains("panel_doors")) r["panel_doors"] = Value::array({0, 0, 0, 0});
  }

  void PreOpen() override {
    Log().push_back("ho_shed.PreOpen");
    if (Finished()) {
      Core(plat_).DialogHo_Show();
      return;
    }
    game::CmnHub& cmn = game::HubsOf(plat_)->cmn;
    if (!game::progress::IsStarted(Rec())) {
      cmn.InitHo("shed");
      cmn.SetMarkedTask("shed", "lamp");
    }
    plat::Scene& s = plat_.scene();
    const bool lamp_free = cmn.IsUnmarkedTask("shed", "lamp");
    s.SetInput("obj_shed_switch", !lamp_free);
    if (!lamp_free) s.SetInput("spr_shed_lamp", false);
    if (plat::Num(Rec()["stage"][0]) == 1) {
      Value tasks = Tasks();
      Panels(plat_).TaskPanelShow(tasks);
    } else {
      Panels(plat_).ItemPanelShow(Items());
    }
  }

  void PreClose() override {
    Log().push_back("ho_shed.PreClose");
    if (plat::Num(Rec()["stage"][0]) == 1)
      Panels(plat_).TaskPanelHide();
    else
      Panels(plat_).ItemPanelHide();
  }

  // The list of stage 1, each name short (the panel makes them task ids).
  Value Tasks() {
    Value tasks = Value::array();
    for (const std::string& t : kTasks) {
      Value hint = Value::array();
      if (t == "boots") {
        hint.push_back(Value::array({"spr_shed_boot1"}));
        hint.push_back(Value::array({"spr_shed_boot2"}));
      } else {
        hint.push_back(Value::array({"spr_shed_" + t}));
      }
      game::interface::TaskPanelTaskAdd(tasks, t, t == "boots" ? 2 : 1, t == "lamp" ? 1 : 0, std::move(hint));
    }
    return tasks;
  }

  // The list of stage 2: the items not yet used.
  Value Items() {
    Value items = Value::array();
    for (const std::string& i : kItems) Panels(plat_).ItemPanelItemAdd(items, i, 0, "spr_shed_" + i);
    return items;
  }

  int DoorState(int d) { return static_cast<int>(plat::Num(plat::At(Rec()["panel_doors"], d - 1))); }

 private:
  void OpenDoor(int d) {
    if (plat::Module* panel = Manager(plat_).Widget(game::InterfaceWidget_TaskPanel))
      panel->Call("OpenPanelDoor", Value::array({d}));
  }

  bool ShapeDrop(const std::string& shape, int d) {
    plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjDragDrop");
    const std::string sil = "spr_shed_panel_doors_sil_" + std::to_string(d);
    if (!plat_.input().Overlap(shape, sil)) {
      game::HubsOf(plat_)->cmn.WrongApply();
      return false;
    }
    plat_.scene().Delete(shape);
    OpenDoor(d);
    // A door gives input only to the tasks listed unmarked.
    if (d == 4 && game::HubsOf(plat_)->cmn.IsUnmarkedTask("shed", "lamp"))
      plat_.scene().SetInput("spr_shed_lamp", true);
    return true;
  }

  bool DoorItemDrop(const std::string& item, int d) {
    plat_.modules().Call("int_taskpanel_impl", "PanelDoorsObjDragDrop");
    if (!game::HubsOf(plat_)->cmn.ApplyObj(item, "obj_shed_place_" + std::to_string(d))) {
      game::HubsOf(plat_)->cmn.WrongApply();
      return false;
    }
    plat_.scene().Delete(item);
    OpenDoor(d);
    return true;
  }

  bool UseItem(const std::string& item, const std::string& place) {
    game::CmnHub& cmn = game::HubsOf(plat_)->cmn;
    if (!cmn.ApplyObj("itm_shed_" + item, place)) return false;
    cmn.HoItemUse(item);
    cmn.SetEventDone("use_shed_" + item);
    plat_.scene().SetVisible(place, false);
    for (const std::string& i : kItems)
      if (!cmn.IsEventDone("use_shed_" + i)) return true;
    // The last use ends the scene: past its last stage.
    Rec()["stage"][0] = 3;
    Core(plat_).DialogHo_Show();
    return true;
  }
};

class Pantry : public Scene {
 public:
  static inline const std::vector<std::pair<std::string, int>> kItems = {{"jar", 3}, {"cup", 2}, {"pot", 1}};

  explicit Pantry(plat::Platform& p) : Scene(p, "pantry") {
    Value items = Value::array();
    for (const auto& [item, parts] : kItems) items.push_back("spr_pantry_" + item);
    Field("items", std::move(items));
    Op("find_part", [this](const Value& a) {
      const int i = static_cast<int>(plat::Num(plat::At(a, 0)));
      const int part = static_cast<int>(plat::Num(plat::At(a, 1)));
      // The scene remembers its parts itself: the record only counts them.
      Value& taken = Rec()["parts_taken"];
      if (!taken.is_array()) taken = Value::array();
      taken.push_back(Object(i, part));
      Core(plat_).HoItemFind(i, 1, false, part);
      return Value();
    });
  }

  static std::string Object(int i, int part) {
    return "spr_pantry_" + kItems[static_cast<std::size_t>(i - 1)].first + "_" + std::to_string(part);
  }

  void Load() override {
    Value& r = Rec();
    if (r.contains("item_parts")) return;
    Value parts = Value::array();
    for (const auto& [item, n] : kItems) parts.push_back(Value::array({0, n}));
    r["item_parts"] = std::move(parts);
  }

  void PreOpen() override {
    Log().push_back("ho_pantry.PreOpen");
    if (Finished()) {
      Core(plat_).DialogHo_Show();
      return;
    }
    if (!game::progress::IsStarted(Rec())) game::HubsOf(plat_)->cmn.InitHo("pantry");
    const Value& taken = plat::Member(Rec(), "parts_taken");
    if (taken.is_array())
      for (const Value& part : taken) plat_.scene().Delete(plat::Str(part));
    Value list = Value::array();
    for (std::size_t k = 0; k < kItems.size(); ++k) {
      Value hint = Value::array();
      for (int part = 1; part <= kItems[k].second; ++part)
        hint.push_back(Value::array({Object(static_cast<int>(k) + 1, part)}));
      Core(plat_).ItemPanelColorItemAdd(list, kItems[k].first, kItems[k].second, 0, std::move(hint));
    }
    Panels(plat_).ItemPanelShow(list);
    Core(plat_).HoItemCountColor();
  }

  void PreClose() override {
    Log().push_back("ho_pantry.PreClose");
    Panels(plat_).ItemPanelHide();
  }
};

class Cellar : public Scene {
 public:
  static inline const std::vector<std::string> kItems = {"apple", "bottle", "candle", "drum", "egg",
                                                         "fork",  "glass",  "harp",   "ink",  "jug",
                                                         "kite",  "lamp",   "mask"};

  explicit Cellar(plat::Platform& p) : Scene(p, "cellar") {}

  void PreOpen() override {
    Log().push_back("ho_cellar.PreOpen");
    if (Finished()) {
      Core(plat_).DialogHo_Show();
      return;
    }
    if (!game::progress::IsStarted(Rec())) game::HubsOf(plat_)->cmn.InitHo("cellar");
    Value list = Value::array();
    for (const std::string& i : kItems) Panels(plat_).ItemPanelItemAdd(list, i, 0, "spr_cellar_" + i);
    Panels(plat_).ItemPanelShow(list);
  }

  void PreClose() override {
    Log().push_back("ho_cellar.PreClose");
    Panels(plat_).ItemPanelHide();
  }
};

// Copies the repository's shared assets and this chapter's scene data into
// the harness's own assets folder.
inline void CopyAssets(const std::filesystem::path& to) {
  testchapter::CopyAssets(to);
  hoatest::CopyTree(hoatest::TestAssets("game/hoscene"), to);
}

// The real game's modules plus the chapter, on a fresh profile folder.
class Fixture {
 public:
  explicit Fixture(plat::Device device = {}) : h_(Make(device)) {
    CopyAssets(h_.Assets());
    plat::Modules& m = h_.P().modules();
    game::RegisterAll(m);
    testchapter::Add<Chapter>(m, kChapterPath, kChapter);
    testchapter::Add<Yard>(m, kYardPath, "rm_yard");
    testchapter::Add<Shed>(m, kShedPath, "ho_shed");
    testchapter::Add<Pantry>(m, kPantryPath, "ho_pantry");
    testchapter::Add<Cellar>(m, kCellarPath, "ho_cellar");
    hoatest::AddPlayer(h_.P());
    Log().clear();
    OnHoComplete() = nullptr;
  }
  ~Fixture() { OnHoComplete() = nullptr; }

  hoatest::Harness& H() { return h_; }
  plat::Platform& P() { return h_.P(); }
  plat::Scene& S() { return h_.P().scene(); }
  game::common_impl& C() { return Core(h_.P()); }
  game::interface& M() { return Manager(h_.P()); }
  Value& Rec(std::string_view scene) { return Record(h_.P(), "win_" + std::string(scene)); }
  std::string OnScreen() { return game::GetCurrentRoom(h_.P()); }
  template <class F>
  void Run(F&& f) {
    h_.P().Run(std::forward<F>(f));
  }
  // Starts the chapter (again) and lets the first room come up.
  void Start() {
    h_.Start(std::string(kChapter));
    h_.Advance(2);
  }
  // A room switch as the player's gate click makes it, to its end.
  void Go(std::string_view room) {
    Run([&] { Shell(h_.P()).GotoRoom(room); });
    h_.Advance(2);
  }

 private:
  static hoatest::HarnessOptions Make(const plat::Device& device) {
    hoatest::HarnessOptions o;
    o.device = device;
    return o;
  }
  hoatest::Harness h_;
};

}  // namespace hoscene
