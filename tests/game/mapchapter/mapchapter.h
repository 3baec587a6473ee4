#pragma once
// A small chapter for the map's tests: "level8" with four rooms on the map
// and a hidden-object scene off it, the map widget, its captions, popup and
// map button. Its scene data is written by the fixture.
//
// Map rooms at the start {open, tasks done, task count, blocked, finds}:
//   rm_hall   {1, 0, 99, 0, 0}  the start room; its bell is a step (clk_bell)
//   rm_garden {0, 0,  1, 0, 2}  opened by opn_garden; its one counted task is
//                               the well (clk_well)
//   rm_attic  {0, 0,  1, 0, 0}  opened by opn_attic, blocked by blk_attic;
//                               the rope lies there (get_rope)
//   rm_tower  {0, 0, 99, 0, 1}  opened by opn_tower; the rope goes onto its
//                               hook (use_rope, only with the rope in hand)
// ho_study, entered from the hall, has no map record.
//
// The steps' subscribers open, block and count the rooms as a chapter's
// would, so a chapter start rebuilds the map from the done steps.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "game/interface/int_map_impl.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"
#include "platform/platform.h"

namespace mapchapter {

using plat::Value;

inline constexpr std::string_view kChapter = "level8";
inline const std::vector<std::string> kMapRooms = {"rm_hall", "rm_garden", "rm_attic", "rm_tower"};

inline game::common& Shell(plat::Platform& p) { return testchapter::Shell(p); }
inline game::int_map_impl& Map(plat::Platform& p) { return *p.modules().Get<game::int_map_impl>("int_map_impl"); }

// A step done as a room would do it: the flag, then its subscribers.
inline void Step(plat::Platform& p, std::string_view name) {
  testchapter::SetDone(p, name);
  Shell(p).CallEventHandler(name);
}

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::GameHub& g = Shell(plat_).game();
    g.room_names = {"rm_hall", "rm_garden", "rm_attic", "rm_tower", "ho_study"};
    g.progress_names = {"opn_garden", "clk_well", "opn_attic", "blk_attic", "get_rope",
                        "opn_tower",  "use_rope", "clk_bell"};
    g.map_rooms["rm_hall"] = {.open = true, .tasks_done = 0, .task_count = 99, .blocked = false, .collectables = 0};
    g.map_rooms["rm_garden"] = {.open = false, .tasks_done = 0, .task_count = 1, .blocked = false, .collectables = 2};
    g.map_rooms["rm_attic"] = {.open = false, .tasks_done = 0, .task_count = 1, .blocked = false, .collectables = 0};
    g.map_rooms["rm_tower"] = {.open = false, .tasks_done = 0, .task_count = 99, .blocked = false, .collectables = 1};
    g.hint["clk_bell"] = {.type = "click", .use_place = "obj_hall_bell", .room = "rm_hall"};
    g.hint["clk_well"] = {.type = "click", .use_place = "obj_garden_well", .room = "rm_garden"};
    g.hint["get_rope"] = {.type = "get", .get_obj = "spr_attic_rope", .room = "rm_attic"};
    g.hint["use_rope"] = {.type = "use", .use_place = "obj_tower_hook", .inv_obj = "inv_rope", .room = "rm_tower"};
    g.zz_end_pos["zz_box"] = {480, 320};
    g.relations.emplace();
    game::interface& m = *plat_.modules().Get<game::interface>("interface");
    m.WidgetAdd(game::InterfaceWidget_BtnMap, 5);
    m.WidgetAdd(game::InterfaceWidget_BlackBarText, 10);
    m.WidgetAdd(game::InterfaceWidget_Popup, 11);
    m.WidgetAdd(game::InterfaceWidget_Map, 200);
    plat_.modules().Get<game::interface_impl>("interface_impl")->DialogHintAdd();
    Map(plat_).CreateRooms(kChapter);
    Shell(plat_).LevelLoad(std::string(kChapter), "std", "rm_hall");
  }
};

// Every map room's subscribers live in the hall, as instant ones.
class Hall : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {
    game::common& shell = Shell(plat_);
    auto map = [this](const char* op, const char* room) {
      return [this, op, room] { plat_.modules().Call("int_map_impl", op, Value::array({room})); };
    };
    shell.AddSubscriber("opn_garden", map("OpenRoom", "rm_garden"));
    shell.AddSubscriber("clk_well", map("DecreaseRoomTasks", "rm_garden"));
    shell.AddSubscriber("opn_attic", map("OpenRoom", "rm_attic"));
    shell.AddSubscriber("blk_attic", map("BlockRoom", "rm_attic"));
    shell.AddSubscriber("opn_tower", map("OpenRoom", "rm_tower"));
    plat_.modules().Get<game::subroom>("subroom")->Define("zz_box");
  }
};

class Plain : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {}
};

inline std::string RoomPath(std::string_view room) {
  const std::string_view short_name = room.substr(room.find('_') + 1);
  return "assets/levels/level8/" + std::string(room) + "/mod_" + std::string(short_name);
}

// The map's own scene data with this chapter's sheet added.
inline Value MapSceneData(const std::filesystem::path& assets) {
  std::ifstream in(assets / "interface/int_map_impl.json");
  Value doc = Value::parse(in);
  Value& objects = doc["objects"];
  const std::string sheet = "spr_int_map_back_level8";
  objects.push_back({{"name", sheet}, {"kind", "sprite"}, {"z", 1}});
  double x = 200;
  for (const std::string& room : kMapRooms) {
    const std::string obj = "obj_int_map_" + room, pic = "spr_int_map_" + room;
    objects.push_back({{"name", obj}, {"parent", sheet}, {"x", x}, {"y", 300}});
    objects.push_back({{"name", pic}, {"kind", "sprite"}, {"parent", obj}, {"alpha", 0.5}, {"width", 120},
                       {"height", 90}, {"input_rect", {-60, -45, 120, 90}}});
    for (const char* part : {"_icon", "_focus", "_task", "_collect"})
      objects.push_back({{"name", pic + part}, {"kind", "sprite"}, {"parent", obj}, {"z", 1}, {"input", false},
                         {"alpha", std::string_view(part) == "_icon" ? 0.5 : 0.0}});
    for (int i = 1; i <= 3; ++i)
      objects.push_back({{"name", "anm_int_map_" + room + "_cloud_" + std::to_string(i)},
                         {"kind", "animation"},
                         {"parent", obj},
                         {"z", 2},
                         {"input", false},
                         {"frame_count", 8},
                         {"clips", {{"idle", {{"first", 0}, {"last", 7}, {"fps", 8}, {"loop", true}}}}}});
    x += 200;
  }
  return doc;
}

// A room object; the hall also has the close-up zz_box.
inline Value RoomSceneData(std::string_view room) {
  Value objects = Value::array({{{"name", std::string(room)}, {"kind", "object"}}});
  if (room == "rm_hall") objects.push_back({{"name", "zz_box"}, {"kind", "object"}, {"x", 480}, {"y", 320}});
  return {{"objects", objects}};
}

// The real game's modules with this chapter, started in the hall.
class Fixture {
 public:
  explicit Fixture(int gamemode = 0) {
    plat::Modules& m = P().modules();
    testchapter::Add<Chapter>(m, "assets/levels/level8/mod_level8", kChapter);
    testchapter::Add<Hall>(m, RoomPath("rm_hall"), "rm_hall");
    for (const char* room : {"rm_garden", "rm_attic", "rm_tower", "ho_study"})
      testchapter::Add<Plain>(m, RoomPath(room), room);
    H().WriteAsset("interface/int_map_impl.json", MapSceneData(H().Assets()));
    for (const char* room : {"rm_hall", "rm_garden", "rm_attic", "rm_tower", "ho_study"})
      H().WriteAsset(RoomPath(room).substr(std::string_view("assets/").size()) + ".json", RoomSceneData(room));
    gamemode_ = gamemode;
    Restart();
  }

  // The first start, then a level switch back into the chapter: the map is
  // rebuilt from the done steps.
  void Restart() {
    if (started_) {
      Run([&] { Shell(P()).LevelSwitch(kChapter); });
    } else {
      H().Start(std::string(kChapter));
      H().Profile()["gamemode"] = gamemode_;
      started_ = true;
    }
    H().Advance(1.5);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::int_map_impl& Map() { return mapchapter::Map(P()); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::GameHub& G() { return Shell(P()).game(); }
  game::MapRoomRecord& Room(std::string_view room) { return G().map_rooms.find(room)->second; }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  void Steps(std::initializer_list<std::string_view> names) {
    Run([&] {
      for (std::string_view n : names) Step(P(), n);
    });
  }
  void GoTo(std::string_view room) {
    Run([&] { Shell(P()).GotoRoom(room); });
    H().Advance(2);
  }
  // The map opened by the map button's path and its fade run out.
  void OpenMap() {
    Run([&] { P().modules().Get<game::interface>("interface")->MapShow(); });
    H().Advance(0.5);
  }
  void CloseMap() {
    Run([&] { Map().CloseLd(); });
    H().Advance(0.5);
  }
  bool MapOpen() { return Core().is_in_map == 1 && S().Active("int_map"); }

  double Alpha(std::string_view object) { return S().Get(object, plat::Prop::Alpha); }
  std::string Marker(std::string_view room) {
    return S().GetResource("spr_int_map_" + std::string(room) + "_task");
  }
  bool MarkerShown(std::string_view room) { return Alpha("spr_int_map_" + std::string(room) + "_task") == 1; }
  bool CollectShown(std::string_view room) { return Alpha("spr_int_map_" + std::string(room) + "_collect") == 1; }
  std::string Caption() { return S().GetText("txt_int_blackbartext"); }

 private:
  testchapter::Fixture f_;
  int gamemode_ = 0;
  bool started_ = false;
};

}  // namespace mapchapter
