#pragma once
// A small chapter with a minigame in each of the three places a minigame can
// be: the chapter "level4" (so its inventory module is inventory4) with the
// minigame room mg_pursuit, the study rm_study with the close-up minigame
// zz_cardbox and the plain close-up zz_shelf, and the compound item
// inv_complex_scoopnet of inventory4. Their scene data is in
// tests/game/minigame/assets/.
//
// - mg_pursuit: three levers, state [0, 1, 0] at the start; all up wins.
//   Skip sets them up and wins 0.5 s later; the win takes 0.5 s more.
// - zz_cardbox: two stages (`stage` 1 and 2); a click on the card ends a
//   stage, the second click wins.
// - scoopnet: the start spot begins the puzzle (as the last tool would);
//   three knots to tie (`stage` 1 to 3).
//
// Each keeps its duties as every minigame does: the start state with
// `skip` 0, MiniGameShow on opening, MiniGameHide on leaving and first at
// the win, then done, the step's subscribers and RecordNoSkipWin. Entries,
// Reset, Skip and wins are noted in Log().
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/platform.h"

namespace mgchapter {

using plat::Value;

inline constexpr std::string_view kChapterPath = "assets/levels/level4/mod_level4";
inline constexpr std::string_view kStudyPath = "assets/levels/level4/rm_study/mod_study";
inline constexpr std::string_view kPursuitPath = "assets/levels/level4/mg_pursuit/mod_pursuit";
inline constexpr std::string_view kInventoryPath = "assets/levels/level4/mod_inventory4";

inline std::vector<std::string>& Log() { return testchapter::Log(); }

inline game::CmnHub& Cmn(plat::Platform& p) { return game::HubsOf(p)->cmn; }
inline game::common_impl& Core(plat::Platform& p) { return *p.modules().Get<game::common_impl>("common_impl"); }
inline Value& Record(plat::Platform& p, std::string_view name) { return game::progress::Record(p, name); }
inline bool Done(plat::Platform& p, std::string_view name) { return game::progress::IsDone(Record(p, name)); }

// The duties every minigame shares at its win, after MiniGameHide and the sound.
inline void WinEnd(plat::Platform& p, std::string_view prg_name) {
  game::CmnHub& cmn = Cmn(p);
  cmn.SetEventDone(prg_name);
  cmn.CallEventHandler(prg_name);
  Core(p).RecordNoSkipWin(prg_name);
  p.modules().Call("common_impl", "PauseAchiev", Value::array({0}));
  cmn.Lock(0);
  Log().push_back(std::string(prg_name) + " won");
}

// The gameplay core with the achievement operations that come with their
// own part of the core: here they only note their calls.
class TestCore : public game::common_impl {
 public:
  explicit TestCore(plat::Platform& p) : common_impl(p) {
    Op("CheckAchiev", [](const Value& a) {
      Log().push_back("CheckAchiev " + plat::Str(plat::At(a, 0)));
      return Value();
    });
    Op("PauseAchiev", [](const Value&) { return Value(); });
  }
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_study", "mg_pursuit"};
    g.progress_names = {"win_pursuit", "win_cardbox", "win_scoopnet"};
    g.zz_end_pos["zz_cardbox"] = {480, 320};
    g.zz_end_pos["zz_shelf"] = {480, 320};
    auto* m = plat_.modules().Get<game::interface>("interface");
    m->WidgetAdd(game::InterfaceWidget_Window);
    m->WidgetAdd(game::InterfaceWidget_Map, 2);
    m->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
    m->WidgetAdd(game::InterfaceWidget_BtnSkip, 5);
    m->WidgetAdd(game::InterfaceWidget_BtnInfo, 6);
    m->WidgetAdd(game::InterfaceWidget_BtnReset, 7);
    m->WidgetAdd(game::InterfaceWidget_Dialog, 30);
    m->ComplexInvAdd(20);
    plat_.LoadModule(kInventoryPath);
    shell.LevelLoad("level4", "std", "rm_study");
  }
};

class Study : public game::RoomModule {
 public:
  explicit Study(plat::Platform& p) : RoomModule(p) {
    Op("clk_closeup", [this](const Value& a) {
      testchapter::Shell(plat_).GotoSubRoom(plat::Str(plat::At(a, 0)));
      return Value();
    });
    Bind("clk_card", [this] {
      Value& r = Record(plat_, "win_cardbox");
      const int stage = static_cast<int>(plat::Num(r["stage"], 1));
      if (stage < 2)
        r["stage"] = stage + 1;
      else
        Win();
    });
  }
  void Init() override {
    game::CloseUp& box = plat_.modules().Get<game::subroom>("subroom")->Define("zz_cardbox");
    box.PreOpen = [this] {
      Value& r = Record(plat_, "win_cardbox");
      if (!r.contains("stage")) {
        r["stage"] = 1;
        r["skip"] = 0;
      }
    };
    box.Open = [this] {
      if (Done(plat_, "win_cardbox")) return;
      Log().push_back(std::string("cardbox entered ") + (Cmn(plat_).MiniGameShow() ? "first" : "again"));
    };
    box.PreClose = [this] {
      if (!Done(plat_, "win_cardbox")) Cmn(plat_).MiniGameHide("cardbox");
    };
    box.ops["Reset"] = [this](const Value&) {
      Value& r = Record(plat_, "win_cardbox");
      r["stage"] = 1;
      r["skip"] = 0;
      Log().push_back("cardbox Reset");
      return Value();
    };
    box.ops["Skip"] = [this](const Value&) {
      Cmn(plat_).Lock(1);
      Record(plat_, "win_cardbox")["skip"] = 1;
      Log().push_back("cardbox Skip");
      Win();
      return Value();
    };
    plat_.modules().Get<game::subroom>("subroom")->Define("zz_shelf");
  }

 private:
  void Win() {
    game::CmnHub& cmn = Cmn(plat_);
    cmn.Lock(1);
    cmn.MiniGameHide("cardbox");
    cmn.PlayAudio("snd", "assets/levels/common/audio/aud_win_mmg");
    WinEnd(plat_, "win_cardbox");
  }
};

class Pursuit : public game::RoomModule {
 public:
  explicit Pursuit(plat::Platform& p) : RoomModule(p) {
    Op("clk_lever", [this](const Value& a) {
      if (Done(plat_, "win_pursuit")) return Value();
      Value& state = Record(plat_, "win_pursuit")["state"];
      Value& lever = state[static_cast<std::size_t>(plat::Num(plat::At(a, 0))) - 1];
      lever = plat::Num(lever) == 1 ? 0 : 1;
      if (state == Value::array({1, 1, 1})) Win();
      return Value();
    });
    Bind("clk_back", [this] { testchapter::Shell(plat_).GotoRoom("rm_study"); });
    Bind("Reset", [this] {
      Value& r = Record(plat_, "win_pursuit");
      r["state"] = Start();
      r["skip"] = 0;
      Log().push_back("pursuit Reset");
    });
    Bind("Skip", [this] {
      Cmn(plat_).Lock(1);
      Value& r = Record(plat_, "win_pursuit");
      r["skip"] = 1;
      r["state"] = Value::array({1, 1, 1});
      Log().push_back("pursuit Skip");
      plat_.scene().TimerStart("tmr_pursuit", 0.5, [this] { Win(); });
    });
  }
  static Value Start() { return Value::array({0, 1, 0}); }
  void Init() override {}
  void PreOpen() override {
    Value& r = Record(plat_, "win_pursuit");
    if (!r.contains("state")) {
      r["state"] = Start();
      r["skip"] = 0;
    }
  }
  void Open() override {
    if (Done(plat_, "win_pursuit")) return;
    Log().push_back(std::string("pursuit entered ") + (Cmn(plat_).MiniGameShow() ? "first" : "again"));
  }
  void PreClose() override {
    if (!Done(plat_, "win_pursuit")) Cmn(plat_).MiniGameHide();
  }

 private:
  void Win() {
    game::CmnHub& cmn = Cmn(plat_);
    cmn.Lock(1);
    cmn.MiniGameHide();
    plat_.modules().Call("common_impl", "PauseAchiev", Value::array({1}));
    cmn.PlayAudio("snd", "assets/levels/common/audio/aud_win_mg");
    plat_.scene().TimerStart("tmr_pursuit", 0.5, [this] {
      WinEnd(plat_, "win_pursuit");
      game::progress::Obj(plat_.profile_global(), "playedgames")["win_pursuit"] = 1;
    });
  }
};

class Inventory : public plat::Module {
 public:
  explicit Inventory(plat::Platform& p) : Module(p) {
    Bind("clk_scoopnet_start", [this] {
      if (Done(plat_, "win_scoopnet")) return;
      Value& r = Record(plat_, "win_scoopnet");
      if (!r.contains("stage")) {
        r["stage"] = 1;
        r["skip"] = 0;
      }
      Log().push_back(std::string("scoopnet entered ") + (Cmn(plat_).MiniGameShow("scoopnet") ? "first" : "again"));
    });
    Bind("clk_scoopnet_knot", [this] {
      Value& r = Record(plat_, "win_scoopnet");
      const int stage = static_cast<int>(plat::Num(r["stage"], 1));
      if (stage < 3)
        r["stage"] = stage + 1;
      else
        Win();
    });
    Bind("inv_complex_scoopnet_close", [this] {
      if (!Done(plat_, "win_scoopnet")) Cmn(plat_).MiniGameHide("scoopnet");
    });
    Bind("complex_scoopnet.Reset", [this] {
      Value& r = Record(plat_, "win_scoopnet");
      r["stage"] = 1;
      r["skip"] = 0;
      Log().push_back("scoopnet Reset");
    });
    Bind("complex_scoopnet.Skip", [this] {
      Cmn(plat_).Lock(1);
      Record(plat_, "win_scoopnet")["skip"] = 1;
      Log().push_back("scoopnet Skip");
      Win();
    });
  }

 private:
  void Win() {
    game::CmnHub& cmn = Cmn(plat_);
    cmn.Lock(1);
    cmn.MiniGameHide("scoopnet");
    cmn.PlayAudio("snd", "assets/levels/common/audio/aud_win_mmg");
    WinEnd(plat_, "win_scoopnet");
  }
};

// The real game's modules with this chapter, started in the study.
class Fixture : public ::testing::Test {
 public:
  void SetUp() override {
    plat::Modules& m = P().modules();
    testchapter::Add<TestCore>(m, game::common_impl::kPath, "common_impl");
    testchapter::Add<Chapter>(m, kChapterPath, "level4");
    testchapter::Add<Study>(m, kStudyPath, "rm_study");
    testchapter::Add<Pursuit>(m, kPursuitPath, "mg_pursuit");
    testchapter::Add<Inventory>(m, kInventoryPath, "inventory4");
    hoatest::CopyTree(hoatest::TestAssets("game/minigame"), H().Assets());
    H().Start("level4");
    H().Advance(1.5);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_study");
    Log().clear();
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common& Shell() { return testchapter::Shell(P()); }
  game::common_impl& C() { return Core(P()); }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  Value& G() { return P().profile_global(); }
  Value& Rec(std::string_view name) { return Record(P(), name); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }

  // The skip button's full charge in the casual mode the chapter starts in.
  static constexpr double kCasualCharge = 30;

  // Each entry waits at most kEntryWait, until the minigame buttons have slid in.
  static constexpr double kEntryWait = 2.2;
  void GoTo(std::string_view room) {
    Run([&] { Shell().GotoRoom(room); });
    H().Advance(kEntryWait);
    ASSERT_EQ(game::GetCurrentRoom(P()), room);
  }
  void OpenCloseUp(std::string_view zz) {
    Run([&] { Shell().GotoSubRoom(zz); });
    H().Advance(1.7);
    ASSERT_EQ(Shell().GetCurrentSubRoom(), zz);
  }
  void CloseCloseUp() {
    Run([&] { Shell().CloseSubRoom(); });
    H().Advance(1);
  }
  // Opens the scoop net and begins its puzzle.
  void StartScoopnet() {
    Run([&] { C().ShowComplexItem("scoopnet"); });
    H().Advance(0.6);
    ASSERT_EQ(M().GetCurrentComplexInv(), "inv_complex_scoopnet");
    ASSERT_TRUE(H().Click("obj_complex_scoopnet_start"));
    H().Advance(0.7);
  }
  // A widget root that stands on screen and takes clicks (after its slide).
  bool Shown(std::string_view root) { return S().Visible(root) && S().Active(root) && S().InputOn(root); }
  bool MinigameButtonsShown() {
    return Shown("int_button_info") && Shown("int_button_reset") && Shown("int_button_skip") &&
           !S().Visible("int_button_hint");
  }
  bool HintButtonBack() {
    return Shown("int_button_hint") && !S().Visible("int_button_info") && !S().Visible("int_button_reset") &&
           !S().Visible("int_button_skip");
  }
  double SkipLeft() { return S().TimerRemaining("tmr_int_button_skip_reload"); }

  testchapter::Fixture f_;
};

}  // namespace mgchapter
