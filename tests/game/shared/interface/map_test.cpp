// The map shell in the test chapter, with a small map skin of the tests' own
// that does what the shell relies on of the game's map: it pauses the level,
// enters the shown-interface list, fades the map in and out and has a close
// button. Opening and closing, the blocker during the fades, the gameplay
// core's map flag, the content out of the scene while closed, the back
// button and a room change closing the map, and a phone freeing the map's
// graphics.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_map.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/mobile.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One frame at 60 per second. A 0.3 s fade is 18 frames, so the tests look after 17 and again
// after 18; an end that comes early fails the first check and a late one the second.
constexpr double kFrame = 1.0 / 60;
constexpr std::string_view kSkinPath = "assets/interface/int_map_impl";
constexpr std::string_view kBack = "spr_int_map_impl_back";
constexpr std::string_view kClose = "obj_int_map_impl_close";
// Lies inside the back sprite and far from the close button at 950, 60, so one hit test here tells
// a closed map (the door answers) from a blocked one and an open one.
constexpr plat::Point kDoor{900, 400};

// The fades are alpha tracks; each end is reported by a timer of its own, so
// an opening overtaken by a close still reports (as some skins would).
class TestMapSkin : public game::WidgetImpl {
 public:
  // The operations are registered under the names that the skin's JSON events call, such as
  // "int_map_impl:clk_back"; a name changed in one place must change in the other.
  explicit TestMapSkin(plat::Platform& p) : WidgetImpl(p) {
    Op("clk_back", [this](const plat::Value&) {
      ++clicks;
      return plat::Value();
    });
    // Takes the input away before calling Close, so the shell's close has to work, and the next
    // open has to take clicks again, even when the skin has already switched int_map's input off.
    Op("CloseLd", [this](const plat::Value&) {
      plat_.scene().SetInput("int_map", false);
      plat_.modules().Call("int_map", "Close");
      return plat::Value();
    });
  }
  // Pauses the level and enters the list before the fade starts, which is why the tests see both
  // right after Open() without advancing time.
  void ShowAnim(std::string_view event_id) override {
    plat_.SetLevelPause(true);
    Manager().AddIntToList("int_map");
    Fade(0, 1, event_id);
  }
  // Gives the level back and leaves the list at the start of the fade, not at its end; the close
  // test relies on that when it checks both straight after the press.
  void HideAnim(std::string_view event_id) override {
    plat_.SetLevelPause(false);
    Manager().RemoveIntFromList();
    Fade(1, 0, event_id);
  }
  void WideScreenUpdate() override { ++placements; }

  int clicks = 0;
  int placements = 0;

 private:
  game::interface& Manager() { return *plat_.modules().Get<game::interface>("interface"); }
  // Moves int_map's alpha over 0.3 s and starts the timer that reports event_id back to int_map.
  // The timer's name is built from the id: "show" gives tmr_int_map_impl_show, which the JSON must
  // contain. With one timer per id, starting the hide does not replace a show that is still
  // running.
  void Fade(double from, double to, std::string_view event_id) {
    plat_.anim().Start("int_map", plat::Channel::Alpha, {{0, 3, {from}}, {0.3, 3, {to}}});
    const std::string timer = "tmr_int_map_impl_" + std::string(event_id);
    plat_.scene().TimerStart(timer, 0.3, ReportTo("int_map", std::string(event_id)));
  }
};

class Map : public ::testing::Test {
 protected:
  // Hands the options to the fixture's platform, so a derived fixture can pick another device
  // before anything starts.
  explicit Map(testchapter::Options o = {}) : f_(o) {}

  // The skin's asset and class are in place before Start, and the map widget is added only
  // afterwards, so that adding it picks up the test skin. The final assert stops a test early if
  // it did not.
  void SetUp() override {
    H().WriteAsset("interface/int_map_impl.json", plat::Value::parse(R"({"objects": [
      {"name": "int_map_impl", "kind": "object"},
      {"name": "spr_int_map_impl_back", "kind": "sprite", "parent": "int_map_impl", "x": 512, "y": 384,
       "width": 1366, "height": 768, "events": {"click": "int_map_impl:clk_back"}},
      {"name": "obj_int_map_impl_close", "parent": "int_map_impl", "z": 1, "x": 950, "y": 60,
       "input_rect": [-30, -30, 60, 60], "events": {"press": "int_map_impl:CloseLd"}},
      {"name": "tmr_int_map_impl_show", "kind": "timer", "parent": "int_map_impl"},
      {"name": "tmr_int_map_impl_hide", "kind": "timer", "parent": "int_map_impl"}
    ]})"));
    H().Register<TestMapSkin>(std::string(kSkinPath), "int_map_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] {
      // The back button test asks int_window for the shown interface, so that widget has to be
      // there as well.
      M().WidgetAdd(game::InterfaceWidget_Window);
      M().WidgetAdd(game::InterfaceWidget_Map, 200);
    });
    ASSERT_NE(skin(), nullptr);
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::interface& M() { return *f_.P().modules().Get<game::interface>("interface"); }
  TestMapSkin* skin() { return f_.P().modules().Get<TestMapSkin>("int_map_impl"); }
  // Reads the flag straight from the gameplay core, so the tests see what the shell wrote there
  // and not the shell's own idea of its state.
  int InMap() { return f_.P().modules().Get<game::common_impl>("common_impl")->is_in_map; }
  void Open() {
    f_.Run([&] { M().MapShow(); });
  }
  std::string Hit() { return P().input().HitTest(kDoor); }
  // An empty parent name means the content is unhooked from the scene. The hit test is part of the
  // condition because a blocker left behind would still cover the door with the other three
  // fulfilled.
  bool Closed() {
    return !S().Active("int_map") && !S().Visible("int_map") && S().ParentName("int_map_impl").empty() &&
           Hit() == "grm_hall_attic";
  }

  testchapter::Fixture f_;
};

TEST_F(Map, WhileClosedTheContentIsOutOfTheScene) {
  EXPECT_DOUBLE_EQ(S().Get("int_map", plat::Prop::Z), 200);
  EXPECT_TRUE(Closed());
  EXPECT_EQ(InMap(), 0);
  // Compared with an earlier count, since the skin may already have been placed while it was being
  // added.
  const int placed = skin()->placements;
  f_.Run([&] { P().bus().Send(plat::msg::kTexturesChanged); });
  EXPECT_EQ(skin()->placements, placed + 1) << "placed again for a new screen";
}

TEST_F(Map, OpensBlockingEveryClickUntilItsFadeEnds) {
  Open();
  EXPECT_EQ(InMap(), 1) << "open from the call on";
  EXPECT_EQ(S().ParentName("int_map_impl"), "int_map");
  EXPECT_TRUE(P().LevelPaused());
  EXPECT_THAT(M().IntShownList(), ElementsAre("int_map"));
  EXPECT_EQ(Hit(), "int_map_input");
  EXPECT_FALSE(H().Click(kBack));
  // Frame 17 of 18: the blocker must still be up and the alpha still short of 1.
  H().Advance(0.3 - kFrame);
  EXPECT_EQ(Hit(), "int_map_input");
  EXPECT_LT(S().Get("int_map", plat::Prop::Alpha), 1);
  H().Advance(kFrame);
  EXPECT_EQ(Hit(), kBack);
  EXPECT_TRUE(H().Click(kBack));
  EXPECT_EQ(skin()->clicks, 1);
}

// Splits the close in two: the flag, the pause and the list change within the press, while the
// blocker and the content stay until the fade has ended.
TEST_F(Map, ClosesWithTheFlagDownAtOnceAndTheContentUnhookedAtTheEnd) {
  Open();
  H().Advance(0.3);
  EXPECT_TRUE(H().Press(kClose));
  EXPECT_EQ(InMap(), 0) << "closed from the call on";
  EXPECT_FALSE(P().LevelPaused());
  EXPECT_THAT(M().IntShownList(), IsEmpty());
  EXPECT_EQ(Hit(), "int_map_input");
  H().Advance(0.3 - kFrame);
  EXPECT_EQ(Hit(), "int_map_input");
  EXPECT_FALSE(Closed());
  H().Advance(kFrame);
  EXPECT_TRUE(Closed());
  EXPECT_THAT(P().mobile().Unloaded(), IsEmpty()) << "a desktop keeps the graphics";

  // And again.
  Open();
  H().Advance(0.3);
  EXPECT_TRUE(H().Click(kBack));
  EXPECT_EQ(skin()->clicks, 1);
}

// Both ends are reported, also the one that was overtaken. First part: open at 0, close at 0.1,
// the show reports at 0.3 and the hide at 0.4; the checks at 0.35 and 0.45 lie after each. Second
// part: close at 0.3, open again at 0.4, the hide reports at 0.6 and the show at 0.7; the checks
// are at 0.65 and 0.75.
TEST_F(Map, ACloseDuringTheOpeningEndsClosedAndAnOpenDuringTheClosingEndsOpen) {
  Open();
  H().Advance(0.1);
  f_.Run([&] { P().modules().Call("int_map", "Close"); });
  H().Advance(0.25);
  EXPECT_EQ(Hit(), "int_map_input") << "the opening's end came during the closing and was let go";
  H().Advance(0.1);
  EXPECT_TRUE(Closed());

  Open();
  H().Advance(0.3);
  f_.Run([&] { P().modules().Call("int_map", "Close"); });
  H().Advance(0.1);
  Open();
  H().Advance(0.25);
  EXPECT_EQ(S().ParentName("int_map_impl"), "int_map") << "the closing's end does not unhook an opening map";
  EXPECT_TRUE(S().Visible("int_map"));
  H().Advance(0.1);
  EXPECT_EQ(Hit(), kBack);
  EXPECT_EQ(InMap(), 1);
}

TEST_F(Map, TheBackButtonAndARoomChangeCloseAnOpenMap) {
  Open();
  H().Advance(0.3);
  bool taken = false;
  f_.Run([&] {
    plat::Value r;
    // The answer in r says whether the request was used up by closing something; the map's flag
    // must drop within the same call.
    P().modules().Call("int_window", "GetIntShown", plat::Value::array(), &r);
    taken = plat::Flag(r);
  });
  EXPECT_TRUE(taken);
  EXPECT_EQ(InMap(), 0);
  H().Advance(0.3);
  EXPECT_TRUE(Closed());

  Open();
  H().Advance(0.3);
  f_.Run([&] { f_.Common().GotoRoom("rm_attic"); });
  EXPECT_EQ(InMap(), 0);
  EXPECT_FALSE(H().Click(kBack)) << "its input went first";
  H().Advance(0.3);
  // Checks only the parent, because Closed() also expects the hall's door under kDoor, which a
  // room change need not keep.
  EXPECT_TRUE(S().ParentName("int_map_impl").empty());
}

class MapOnAPhone : public Map {
 protected:
  MapOnAPhone() : Map(Phone()) {}
  // Static because it runs to build the argument for the base constructor, when no Map object
  // exists yet.
  static testchapter::Options Phone() {
    testchapter::Options o;
    o.device.platform = "ios";
    return o;
  }
};

TEST_F(MapOnAPhone, ClosingFreesTheMapsGraphics) {
  Open();
  H().Advance(0.3);
  f_.Run([&] { P().modules().Call("int_map", "Close"); });
  // The unload belongs to the end of the hide: nothing directly after Close, then one entry and
  // one release 0.3 s later.
  EXPECT_THAT(P().mobile().Unloaded(), IsEmpty()) << "not while it is still seen";
  H().Advance(0.3);
  EXPECT_THAT(P().mobile().Unloaded(), ElementsAre("int_map_impl"));
  EXPECT_EQ(P().mobile().ReleaseCount(), 1);

  Open();
  H().Advance(0.3);
  EXPECT_EQ(Hit(), kBack) << "loaded anew";
}

// A map skin without the skin's operations: the shell still opens and
// closes, and nothing is left blocking the screen.
class PlainModule : public plat::Module {
 public:
  using Module::Module;
};

// Replaces Map::SetUp without calling it, so the plain module takes the skin's path and name and
// no TestMapSkin exists; skin() is of no use here.
class MapWithoutASkin : public Map {
 protected:
  void SetUp() override {
    H().Register<PlainModule>(std::string(kSkinPath), "int_map_impl");
    H().Start("testchapter");
    H().Advance(1);
    f_.Run([&] { M().WidgetAdd(game::InterfaceWidget_Map, 200); });
  }
};

// With no ShowAnim or HideAnim no end is ever reported, so a shell that waited for one would keep
// its blocker up. No time is advanced after either call, which makes the test demand an immediate
// result.
TEST_F(MapWithoutASkin, OpensAndClosesAtOnce) {
  Open();
  EXPECT_EQ(InMap(), 1);
  EXPECT_NE(Hit(), "int_map_input");
  f_.Run([&] { P().modules().Call("int_map", "Close"); });
  EXPECT_EQ(InMap(), 0);
  EXPECT_TRUE(Closed());
}

}  // namespace
