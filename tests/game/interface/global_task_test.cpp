// The global task panel in the test chapter: the objective's text for 5 s
// from the start of the slide in, a show while it is out changing nothing,
// the bar's button taking input again at the end, and the screen switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/int_global_task.h"
#include "game/interface/interface_impl.h"
#include "game/testchapter/testchapter.h"
#include "game/menu_stub/menu_stub.h"

namespace {

using game::int_global_task;
using plat::Value;

constexpr const char* kSheet = "spr_int_global_task";
constexpr const char* kButton = "obj_int_inventory_btn_global_task";
constexpr double kEps = 1e-6;

class GlobalTask : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Run([&] { f_.H().Start("testchapter"); });
    f_.H().Advance(2);
    menu_stub::LoadRecorder(P(), "assets/test/probe", "probe", {"after"});
    S().Create(kButton, plat::Kind::Object, "layer_interface");
    S().SetInput(kButton, false);
    f_.Run([&] { Impl().GlobalTaskAdd(); });
    ASSERT_NE(W(), nullptr);
    testchapter::Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  int_global_task* W() { return P().modules().Get<int_global_task>("int_global_task"); }
  game::interface_impl& Impl() { return *P().modules().Get<game::interface_impl>("interface_impl"); }
  void Advance(double s) { f_.H().Advance(s); }
  double X() { return S().Get(kSheet, plat::Prop::X); }
  void SetTask(int n) { P().profile_global()["global_task_first"] = n; }
  // As the bar's button asks, without an action.
  void Press() { f_.Run([&] { P().modules().Call("interface_impl", "ShowGlobalTask"); }); }
  int AfterCalls() {
    int n = 0;
    for (const std::string& l : testchapter::Log()) n += l == "probe.after";
    return n;
  }

  testchapter::Fixture f_;
};

TEST_F(GlobalTask, TheObjectiveStaysFiveSecondsFromTheSlideIn) {
  SetTask(7);
  f_.Run([&] { Impl().ShowGlobalTask(Value("probe:after")); });
  EXPECT_TRUE(W()->shown);
  EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_7");
  Advance(0.55);
  EXPECT_EQ(AfterCalls(), 0);
  Advance(0.1);
  EXPECT_NEAR(X(), -277, kEps);
  EXPECT_EQ(AfterCalls(), 1) << "at the end of the slide in";
  Advance(4.3);
  EXPECT_NEAR(X(), -277, kEps);
  Advance(0.1);
  EXPECT_GT(X(), -277) << "sliding out from 5 s";
  EXPECT_TRUE(W()->shown) << "until the slide out ends";
  EXPECT_FALSE(S().InputOn(kButton));
  Advance(0.6);
  EXPECT_NEAR(X(), -52, kEps);
  EXPECT_FALSE(W()->shown);
  EXPECT_TRUE(S().InputOn(kButton));
}

// While in or still sliding out, a press keeps the text and the timer; once
// out it shows again, with the objective set meanwhile, for 5 s.
TEST_F(GlobalTask, APressWhileOutChangesNothing) {
  for (double at : {1.0, 5.3}) {
    SCOPED_TRACE(at);
    SetTask(3);
    Press();
    Advance(at);
    SetTask(4);
    Press();
    EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_3");
    Advance(5.65 - at);
    EXPECT_NEAR(X(), -52, kEps) << "the first timer still ran";
    EXPECT_FALSE(W()->shown);
    Press();
    EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_4");
    Advance(4.9);
    EXPECT_NEAR(X(), -277, kEps);
    Advance(0.8);
    EXPECT_NEAR(X(), -52, kEps);
  }
}

// A goal the story sets while the sheet is out is what the sheet says at once,
// without a second slide; a press meanwhile keeps it (above).
TEST_F(GlobalTask, AGoalSetWhileOutShowsAtOnce) {
  SetTask(3);
  Press();
  Advance(1);
  f_.Run([&] { P().modules().Call("interface_impl", "SetCurrentGlobalTask", plat::Value::array({4})); });
  EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_4");
  EXPECT_NEAR(X(), -277, kEps);
  Advance(4.65);
  EXPECT_NEAR(X(), -52, kEps) << "the first timer still ran";
}

TEST_F(GlobalTask, WithoutAnObjectiveTheZerothTextShows) {
  ASSERT_EQ(plat::Num(P().profile_global()["global_task_first"]), 0);
  Press();
  Advance(0.7);
  EXPECT_EQ(S().GetText("txt_int_global_task_text"), "str_global_task_0");
  EXPECT_NEAR(X(), -277, kEps);
}

TEST_F(GlobalTask, SettingTheObjectiveShowsNothing) {
  f_.Run([&] { P().modules().Call("interface_impl", "SetCurrentGlobalTask", Value::array({12})); });
  EXPECT_EQ(plat::Num(P().profile_global()["global_task_first"]), 12);
  Advance(1);
  EXPECT_FALSE(W()->shown);
  EXPECT_NEAR(X(), -52, kEps);
}

TEST_F(GlobalTask, TheRootMovesWithTheScreenMode) {
  EXPECT_NEAR(S().Get("int_global_task", plat::Prop::X), 1254, kEps);
  P().device().wide_screen = true;
  W()->CheckScreen();
  EXPECT_NEAR(S().Get("int_global_task", plat::Prop::X), 1425, kEps);
  P().device().wide_screen = false;
  W()->CheckScreen();
  EXPECT_NEAR(S().Get("int_global_task", plat::Prop::X), 1254, kEps);
}

}  // namespace
