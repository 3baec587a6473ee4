/*
 * Builds a small running game for the task panel's tests and gives them short calls to drive it.
 * PanelFixture writes the scene's object list and registers both modules before the chapter
 * starts; the chapter's Start then loads the scene, and the widgets are added once that room is
 * current. A test makes task records, shows them, reports finds through CompleteTask and moves the
 * clock, then reads scene properties and sent messages. The stage log is shared by the whole test
 * program, so a fixture has to clear it first.
 */
#pragma once
// The game's task panel in a chapter of one hidden-object scene,
// "ho_tpscene": the task header at z 1, the bar at 2 and the game's task
// panel at 3, as the chapters add them. The scene module answers its fields
// (`tasks_img`, `task_count_show`, `change_stage_anim_type`,
// `changed_name`) as named operations and notes its stage operations and
// `win`; scene objects are made on demand under the room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_taskpanel_game.h"
#include "game/interface/int_taskpanel_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_taskheader.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/testchapter/testchapter.h"
#include "platform/anim.h"
#include "platform/flights.h"

namespace taskpanel_test {

inline constexpr double kFrame = 1.0 / 60;
inline constexpr std::string_view kScene = "ho_tpscene";
inline constexpr std::string_view kChapter = "assets/levels/tpchapter/mod_tpchapter";
inline constexpr std::string_view kScenePath = "assets/levels/tpchapter/ho_tpscene/mod_tpscene";

// The static inside an inline function is one object for all sources that include this header. It
// outlives a single test, which is why SetUp empties it.
inline std::vector<std::string>& SceneLog() {
  static std::vector<std::string> log;
  return log;
}

class Scene : public game::RoomModule {
 public:
  explicit Scene(plat::Platform& p) : RoomModule(p) {
    // The operations look into `fields` when they are called, so a test can set or erase a field
    // after the scene has loaded and the next call sees the change.
    for (const char* field : {"tasks_img", "task_count_show", "change_stage_anim_type", "changed_name"})
      Op(field, [this, field](const plat::Value&) { return plat::Member(fields, field); });
    for (const char* op : {"stage_1", "stage_2", "stage_3", "win", "HoComplete"})
      Op(op, [op](const plat::Value&) {
        SceneLog().push_back(op);
        return plat::Value();
      });
  }
  void Init() override {}
  plat::Value fields = plat::Value::object();
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const plat::Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    // The room and progress names are filled in before LevelLoad, which comes last. "win_tpscene"
    // is the record that the fixture's Record() hands out.
    shell.game().room_names = {std::string(kScene)};
    shell.game().progress_names = {"win_tpscene"};
    shell.game().relations.emplace();
    shell.LevelLoad("tpchapter", "std", std::string(kScene), std::nullopt);
  }
};

class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneLog().clear();
    // The scene's one object carries the scene's own name; Obj() later hangs its sprites under it.
    H().WriteAsset("levels/tpchapter/ho_tpscene/mod_tpscene.json",
                   plat::Value{{"objects", plat::Value::array({plat::Value{{"name", kScene}, {"kind", "object"}}})}});
    H().Register<Chapter>(std::string(kChapter), "tpchapter");
    H().Register<Scene>(std::string(kScenePath), std::string(kScene));
    H().Start("tpchapter");
    H().Advance(1);
    ASSERT_EQ(game::GetCurrentRoom(f_.P()), kScene);
    Run([&] {
      M().WidgetAdd(game::InterfaceWidget_TaskHeader, 1);
      M().WidgetAdd(game::InterfaceWidget_Inventory, 2);
      M().WidgetAdd(game::InterfaceWidget_TaskPanel, 3, game::int_taskpanel_game::kPath);
    });
    ASSERT_NE(panel(), nullptr);
    ASSERT_NE(skin(), nullptr);
    // Drops what the setup sent, so that Sent() counts from zero in the test.
    H().ClearMessages();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_taskpanel_game* panel() { return f_.P().modules().Get<game::int_taskpanel_game>("int_taskpanel"); }
  game::int_taskpanel_impl* skin() { return f_.P().modules().Get<game::int_taskpanel_impl>("int_taskpanel_impl"); }
  Scene& scene() { return *f_.P().modules().Get<Scene>(kScene); }
  plat::Value& Record() { return game::progress::Record(f_.P(), "win_tpscene"); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  int Sent(std::string_view name) { return static_cast<int>(H().MessagesNamed(name).size()); }
  double Get(std::string_view o, plat::Prop p) { return S().Get(o, p); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  bool Takes(std::string_view o) { return f_.P().input().TakesInput(o); }

  // A findable object of the scene.
  std::string Obj(const std::string& name, double x = 300, double y = 300) {
    // A second call with the same name returns the object as it stands and ignores the new x and
    // y.
    if (!S().Exists(name)) {
      S().Create(name, plat::Kind::Sprite, kScene);
      S().SetPos(name, x, y);
      S().SetInputRect(name, plat::Rect{-10, -10, 20, 20});
    }
    return name;
  }
  // A task record of the scene, with one single-object group per object.
  static plat::Value Task(std::string_view task, int count, int marked = 0, std::vector<std::string> objects = {}) {
    // Objects "a" and "b" give the hint [["a"], ["b"]]; with none it stays an empty array.
    // Task("key", 3) is named "tsk_tpscene_key".
    plat::Value hint = plat::Value::array();
    for (const std::string& o : objects) hint.push_back(plat::Value::array({o}));
    return plat::Value{{"name", "tsk_tpscene_" + std::string(task)}, {"count", count}, {"marked", marked},
                       {"hint", std::move(hint)}};
  }
  // The list shown in header mode, its rise ended.
  void ShowList(plat::Value& tasks) {
    Run([&] { panel()->ShowForTaskHeader(tasks); });
    // The header-mode show ends at 1.2 s, and the panel takes no input before that.
    H().Advance(1.2 + kFrame);
  }
  void Find(std::string_view task, const std::string& object) {
    Run([&] { panel()->CompleteTask("tsk_tpscene_" + std::string(task), object); });
  }

  testchapter::Fixture f_;
};

}  // namespace taskpanel_test
