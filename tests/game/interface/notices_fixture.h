#pragma once
// The notices and the achievements popup in a chapter of their own,
// "noticechapter": a hall with a box close-up, the achievements room and the
// collectables room (which only note their opening), the tutorial bubble
// (whose skin brings the notice tutorials' blockers and hot spots), the
// inventory bar, the notice widget and the popup, added as the chapters add
// them.
// Tutorials are off (lvl1_tutor_skip) unless a test turns them on.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/int_achiev.h"
#include "game/interface/int_popup_achievements.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace notices_test {

using plat::Value;

inline constexpr std::string_view kChapter = "noticechapter";
inline constexpr double kFrame = 1.0 / 60;

inline std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string name) : RoomModule(p), name_(std::move(name)) {
    // The real collectables room's list of what has been seen, none yet.
    if (name_ == "rm_collectable")
      Bind("rm_collectable_state", [] { return Value(std::vector<int>(game::int_achiev::kCollectables, 0)); });
  }
  void Init() override {
    if (name_ == "rm_hall") plat_.modules().Get<game::subroom>("subroom")->Define("zz_box");
  }
  void PreOpen() override { Log().push_back(name_ + ".PreOpen"); }

 private:
  std::string name_;
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_hall", "rm_achievements", "rm_collectable"};
    for (int n = 1; n <= 30; ++n) g.progress_names.push_back("tutor_" + std::to_string(n));
    g.zz_end_pos["zz_box"] = {512, 384};
    auto* m = plat_.modules().Get<game::interface>("interface");
    m->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    m->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
    plat::Modules& mods = plat_.modules();
    mods.Call("interface_impl", "AchievAdd");
    mods.Call("interface_impl", "PopupAchievementAdd");
    shell.LevelLoad(std::string(kChapter), "std", "rm_hall");
  }
};

inline Value Obj(const std::string& name, std::string_view kind = "object", const std::string& parent = {}) {
  Value o{{"name", name}, {"kind", kind}, {"input", false}};
  if (!parent.empty()) o["parent"] = parent;
  return o;
}

class Notices : public ::testing::Test {
 public:
  void SetUp() override { Boot(); }

  // A fresh game; tests that run one case per game call it again.
  void Boot(plat::Device device = {}) {
    f_.reset();
    testchapter::Options o;
    o.device = device;
    f_.emplace(o);
    Log().clear();
    hoatest::Harness& h = f_->H();
    plat::Modules& mods = P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/noticechapter/mod_noticechapter", "noticechapter");
    for (const std::string room : {"rm_hall", "rm_achievements", "rm_collectable"}) {
      const std::string path = "levels/noticechapter/" + room + "/mod_" + room.substr(3);
      mods.Register("assets/" + path, room, [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      Value objects = Value::array({Obj(room)});
      if (room == "rm_hall") {
        Value box = Obj("zz_box", "sprite");
        box["width"] = 400;
        box["height"] = 300;
        objects.push_back(box);
      }
      h.WriteAsset(path + ".json", Value{{"objects", objects}});
    }
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_hall");
    G()["lvl1_tutor_skip"] = true;
    Log().clear();
  }

  plat::Platform& P() { return f_->P(); }
  plat::Scene& S() { return P().scene(); }
  hoatest::Harness& H() { return f_->H(); }
  Value& G() { return P().profile_global(); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::common& Shell() { return testchapter::Shell(P()); }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  game::interface_impl& Impl() { return *P().modules().Get<game::interface_impl>("interface_impl"); }
  game::int_achiev& W() { return *M().WidgetAs<game::int_achiev>(game::InterfaceWidget_Achiev); }
  game::int_popup_achievements& Popup() {
    return *M().WidgetAs<game::int_popup_achievements>(game::InterfaceWidget_PopupAchievement);
  }
  template <class F>
  void Run(F&& f) {
    f_->Run(std::forward<F>(f));
  }
  void Advance(double s) { H().Advance(s); }

  // An announcement as the core makes it: one step of the achievement.
  void Complete(const std::string& name) {
    Run([&] { Core().CompleteAchiev(name); });
  }
  void Notice(const std::string& key) {
    Run([&] { Impl().ShowAchiev(key); });
  }
  double X(int panel) { return S().Get(game::int_achiev::PanelName(panel), plat::Prop::X); }
  std::string Title(int panel) { return S().GetText(game::int_achiev::TitleName(panel)); }
  bool Busy(int panel) { return W().busy_panel[static_cast<std::size_t>(panel - 1)] == 1; }
  int SoundsHeard(std::string_view path) {
    int n = 0;
    for (const std::string& line : P().sound().Log())
      if (line.find(path) != std::string::npos && line.find("play") != std::string::npos) ++n;
    return n;
  }

  std::optional<testchapter::Fixture> f_;
};

}  // namespace notices_test
