// The game's compound-item holder skin in the test chapter: fades of 0.5 s
// with the input lock held while they run, the close button with its click
// sound, the silent exit zone and backdrop, the chapter inventory's close
// hook that still sees the closing view, and the hover glows.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/interface/int_complex_inv_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_complex_inv.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

using game::int_complex_inv_impl;
using plat::Value;

constexpr double kFrame = 1.0 / 60;
// The name does triple duty: the scene object, the view passed to ComplexInvShow, and the stem of
// the hook's name, "inv_complex_box_close".
const std::string kView = "inv_complex_box";
// The asset written in SetUp must have the same path without the leading "assets/" and with
// ".json" added, or the module would load without its view.
constexpr std::string_view kInventoryPath = "assets/levels/testchapter/mod_inventory2";

// The gameplay core with stand-ins for its input lock and PlayAudio, which a
// later part of the game brings; each call is noted with its time.
class CoreProbe : public game::common_impl {
 public:
  // Lock is noted with the time and its first argument, 1 to lock and 0 to release; PlayAudio is
  // noted with its whole argument list. Nothing is really locked or played.
  explicit CoreProbe(plat::Platform& p) : common_impl(p) {
    Op("Lock", [this](const Value& a) {
      locks.emplace_back(plat_.Now(), static_cast<int>(plat::Num(plat::At(a, 0))));
      return Value();
    });
    Op("PlayAudio", [this](const Value& a) {
      sounds.push_back(a);
      return Value();
    });
  }
  std::vector<std::pair<double, int>> locks;
  std::vector<Value> sounds;
};

// The second chapter's inventory with the box's close hook.
class Inventory2 : public plat::Module {
 public:
  explicit Inventory2(plat::Platform& p) : Module(p) {
    // Notes which view the interface calls current while the hook runs. An interface that had
    // already let go of the view would leave something other than the view's name here.
    Op(kView + "_close", [this](const Value&) {
      auto* m = plat_.modules().Get<game::interface>("interface");
      seen.push_back(m ? m->GetCurrentComplexInv() : "-");
      return Value();
    });
  }
  std::vector<std::string> seen;
};

class HolderSkin : public ::testing::Test {
 protected:
  // Both probes are registered and the view's asset is written before the chapter starts, so
  // whatever is loaded later finds them. The inventory is loaded before the holder is added.
  void SetUp() override {
    hoatest::Harness& h = H();
    h.Register<CoreProbe>(std::string(game::common_impl::kPath), "common_impl");
    h.Register<Inventory2>(std::string(kInventoryPath), "inventory2");
    // The view's own place, 300 and 200, is not the middle of the screen, so the check for 512 and
    // 384 passes only if opening moves it.
    h.WriteAsset("levels/testchapter/mod_inventory2.json", Value::parse(R"({"objects": [
      {"name": "inv_complex_box", "kind": "object", "x": 300, "y": 200},
      {"name": "spr_complex_box", "kind": "sprite", "parent": "inv_complex_box", "width": 400, "height": 300}
    ]})"));
    h.Start("testchapter");
    h.Advance(1);
    f_.Run([&] {
      f_.P().LoadModule(kInventoryPath);
      M().ComplexInvAdd();
    });
    ASSERT_NE(f_.P().modules().Get<int_complex_inv_impl>("int_complex_inv_impl"), nullptr);
    SetChapter("level2");
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  game::int_complex_inv& Holder() { return *f_.P().modules().Get<game::int_complex_inv>("int_complex_inv"); }
  CoreProbe& Core() { return *f_.P().modules().Get<CoreProbe>("common_impl"); }
  std::vector<std::string>& HookSeen() { return f_.P().modules().Get<Inventory2>("inventory2")->seen; }
  // The chapter decides which inventory is asked for a close hook: its last character is added to
  // "inventory", so "level2" leads to "inventory2".
  void SetChapter(const std::string& chapter) { game::progress::CurrentCommon(f_.P())["chapter"] = chapter; }
  std::string Cursor() { return f_.P().cursors().CurrentName(); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  void ShowBox() {
    f_.Run([&] { M().ComplexInvShow(kView); });
  }
  // Ends with the holder open and the lock notes cleared, so a test then sees only the locks of
  // closing. The sounds and the hook's notes are kept. A failed assertion in here leaves only this
  // helper, and the calling test goes on.
  void OpenBox() {
    ShowBox();
    // One frame more than the fade of 0.5 s, so that rounding of the frame steps cannot leave it
    // just short of its end.
    H().Advance(0.5 + kFrame);
    ASSERT_TRUE(Holder().IsOnScreen());
    Core().locks.clear();
  }

  testchapter::Fixture f_;
};

TEST_F(HolderSkin, FadesInOverTheSceneWithInputLockedUntilTheEnd) {
  const double t0 = f_.P().Now();
  ShowBox();
  // The lock is asked for within the call, before a single frame has passed.
  ASSERT_EQ(Core().locks.size(), 1u);
  EXPECT_EQ(Core().locks[0].second, 1);
  EXPECT_EQ(S().ParentName(kView), "int_complex_inv_impl");
  EXPECT_EQ(S().ToField(kView), (plat::Point{512, 384})) << "the view opens in the middle of the screen";

  H().Advance(0.25);
  EXPECT_GT(Alpha("int_complex_inv"), 0);
  EXPECT_LT(Alpha("int_complex_inv"), 1);
  // Still only the one note at half time: the lock is neither repeated nor released early.
  EXPECT_EQ(Core().locks.size(), 1u);
  H().Advance(0.25 + kFrame);
  EXPECT_DOUBLE_EQ(Alpha("int_complex_inv"), 1);
  ASSERT_EQ(Core().locks.size(), 2u);
  EXPECT_EQ(Core().locks[1].second, 0);
  // Time moves in frames, so the release may fall a little beside 0.5 s; 1.5 frames allow 0.025 s
  // either way.
  EXPECT_NEAR(Core().locks[1].first - t0, 0.5, 1.5 * kFrame);
  EXPECT_TRUE(Holder().IsOnScreen()) << "input is free again as the holder opens";
  // Opening plays nothing through PlayAudio, so in the other tests a noted sound comes from
  // closing.
  EXPECT_TRUE(Core().sounds.empty());
}

TEST_F(HolderSkin, CloseButtonClosesWithTheClickAndTheHookSeesTheClosingView) {
  OpenBox();
  const double t0 = f_.P().Now();
  ASSERT_TRUE(H().Click("btn_int_complex_inv_impl_close"));
  // No time has passed since the click, so the hook, the sound and the lock below all belong to
  // the start of the fade and not to its end.
  EXPECT_EQ(Holder().State(), "hiding");
  EXPECT_EQ(HookSeen(), (std::vector<std::string>{kView})) << "once, as the view starts to close";
  ASSERT_EQ(Core().sounds.size(), 1u);
  EXPECT_EQ(Core().sounds[0], Value::array({"snd", "assets/levels/common/audio/aud_menu_clk"}));
  ASSERT_EQ(Core().locks.size(), 1u);
  EXPECT_EQ(Core().locks[0].second, 1);

  H().Advance(0.5 + kFrame);
  EXPECT_EQ(Holder().State(), "hidden");
  EXPECT_FALSE(S().Visible("int_complex_inv"));
  ASSERT_EQ(Core().locks.size(), 2u);
  EXPECT_EQ(Core().locks[1].second, 0);
  EXPECT_NEAR(Core().locks[1].first - t0, 0.5, 1.5 * kFrame);
  // Asked again after the fade, since a second call of the hook could also come when the view is
  // put away.
  EXPECT_EQ(HookSeen().size(), 1u);
}

TEST_F(HolderSkin, ExitZoneAndBackdropCloseSilently) {
  for (const char* control : {"obj_int_complex_inv_impl_exit", "spr_int_complex_inv_impl_back"}) {
    SCOPED_TRACE(control);
    // Reopened for the second control, which also shows that a silent close leaves the holder fit
    // to open again.
    OpenBox();
    // The hook's notes outlive a round; without this the second round would find two entries. The
    // sounds are not cleared, so they must stay empty over both rounds.
    HookSeen().clear();
    ASSERT_TRUE(H().Click(control));
    H().Advance(0.5 + kFrame);
    EXPECT_EQ(Holder().State(), "hidden");
    EXPECT_EQ(HookSeen(), (std::vector<std::string>{kView}));
    EXPECT_TRUE(Core().sounds.empty());
  }
}

TEST_F(HolderSkin, ChaptersWithoutTheirInventoryOrHookCloseAllTheSame) {
  // "level1": no inventory1 module; "testchapter": "inventoryr"; "": no chapter.
  for (const char* chapter : {"level1", "testchapter", ""}) {
    SCOPED_TRACE(chapter);
    SetChapter(chapter);
    OpenBox();
    ASSERT_TRUE(H().Click("btn_int_complex_inv_impl_close"));
    H().Advance(0.5 + kFrame);
    EXPECT_EQ(Holder().State(), "hidden");
    // The inventory2 module stays loaded throughout, so an empty list proves that its hook is not
    // called for a chapter that is not its own.
    EXPECT_TRUE(HookSeen().empty());
  }
}

TEST_F(HolderSkin, HoverGlowsOfCloseButtonAndExitZone) {
  OpenBox();
  struct Case {
    const char* control;
    const char* glow;
    const char* cursor;
  };
  // The same course for both, apart from the cursor: a hand over the button, an arrow name of its
  // own, CURSOR_DOWN, over the exit zone.
  for (const Case& c : {Case{"btn_int_complex_inv_impl_close", "spr_int_complex_inv_impl_close_focus", "CURSOR_HAND"},
                        Case{"obj_int_complex_inv_impl_exit", "spr_int_complex_inv_impl_exit_focus", "CURSOR_DOWN"}}) {
    SCOPED_TRACE(c.control);
    ASSERT_TRUE(H().Enter(c.control));
    EXPECT_EQ(Cursor(), c.cursor);
    H().Advance(0.25);
    EXPECT_GT(Alpha(c.glow), 0);
    EXPECT_LT(Alpha(c.glow), 1) << "a full glow takes 0.5 s";
    H().Advance(0.25 + kFrame);
    EXPECT_DOUBLE_EQ(Alpha(c.glow), 1);
    ASSERT_TRUE(H().Leave(c.control));
    EXPECT_EQ(Cursor(), "CURSOR_DEFAULT");
    // Leaving starts from a full glow, so the whole 0.5 s is needed to reach 0.
    H().Advance(0.5 + kFrame);
    EXPECT_DOUBLE_EQ(Alpha(c.glow), 0);
  }
}

}  // namespace
