// Shell start-up, screen geometry, object names, log and utilities.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/mobile.h"
#include "platform/touch.h"

namespace {

using ::testing::ElementsAre;
using testchapter::Log;

// Checks the shell's start-up, its coordinate corrections and its small helpers against the test
// chapter. Each fixture is built from a device description, so screen size, platform and build
// flags are fixed before the shell starts; Screen makes such a description for the geometry test.
// Results are read back from the platform's own records, such as the chapter log, trace lines,
// cursors and messages. Those records also collect what start-up does, so tests clear them just
// before the call they examine.
plat::Device Screen(int w, int h) {
  plat::Device d;
  d.screen_w = w;
  d.screen_h = h;
  return d;
}

TEST(ShellStart, LaunchLoadsTheMenuChapterAndAChapterGetsItsParameter) {
  // The menu chapter has to be added explicitly, as Boot goes there.
  testchapter::Fixture f({.with_menu = true});
  f.H().Boot();
  // The dash stands for a start without a parameter; compare "testaway.Start 2" below.
  EXPECT_THAT(Log(), ElementsAre("menu.Start -"));
  EXPECT_TRUE(plat::Flag(f.P().app_state()[std::string(game::common::kFirstStartKey)]));
  // The hubs and the modules the shell loads are there for the chapter.
  EXPECT_NE(game::HubsOf(f.P()), nullptr);
  for (const char* m : {"room", "room_impl", "subroom", "subroom_impl", "interface", "common_impl"})
    EXPECT_TRUE(f.P().modules().IsLoaded(m)) << m;
  EXPECT_EQ(f.P().scene().ParentName("cmn_timers"), "layer_level_internal");
  EXPECT_EQ(f.Common().cmn().gamemode_types.size(), 4u);

  // Drops the menu's entry, so the next check proves that the switch started one chapter and
  // nothing else.
  Log().clear();
  f.Run([&] { f.Common().LevelSwitch("testaway", "2"); });
  EXPECT_THAT(Log(), ElementsAre("testaway.Start 2"));
  // The string tables are loaded at every start.
  EXPECT_EQ(f.P().strings().Get("window_title_qz"), "Hoa");
}

// While the file is downloading or in error, the loading picture stands in for the menu. A state
// the shell does not know, here "unusual", counts like "ready", so it does not block the game.
TEST(ShellStart, ExpansionFileOnAndroid) {
  struct Case {
    const char* state;
    bool chapter_starts, loading_shown;
  };
  for (const Case c : {Case{"download", false, true}, Case{"error", false, true}, Case{"ready", true, false},
                       Case{"unusual", true, false}}) {
    SCOPED_TRACE(c.state);
    plat::Device d;
    d.platform = "android";
    testchapter::Fixture f({.device = d, .with_menu = true});
    // Must come before Boot, which decides by this state whether to start the menu.
    f.P().mobile().SetExpansionState(c.state);
    f.H().Boot();
    EXPECT_EQ(!Log().empty(), c.chapter_starts);
    EXPECT_EQ(f.P().scene().Visible("spr_common_loading"), c.loading_shown);
    // The picture takes input exactly when it is visible; left active while hidden, it could catch
    // clicks meant for the menu.
    EXPECT_EQ(f.P().input().TakesInput("spr_common_loading"), c.loading_shown);
  }

  // After a download the completion starts the menu afresh.
  plat::Device d;
  d.platform = "android";
  testchapter::Fixture f({.device = d, .with_menu = true});
  f.P().mobile().SetExpansionState("download");
  f.H().Boot();
  EXPECT_FALSE(f.P().touch().MultiTouch());
  // Nothing may have started yet, otherwise the single menu entry expected after the download
  // would prove nothing.
  EXPECT_TRUE(Log().empty());
  f.P().mobile().CompleteDownload();
  f.H().Advance(0.1);
  EXPECT_THAT(Log(), ElementsAre("menu.Start -"));
  EXPECT_FALSE(f.P().scene().Visible("spr_common_loading"));
}

// On 1280x720 the field of 1024x768 is stretched by 1.25 across and 0.9375 down, and the interface
// scale equals the smaller factor. On the design screen both factors are 1 and every correction
// tested leaves its input alone.
TEST(ScreenGeometry, CorrectionsOnAWideAndTheDesignScreen) {
  {
    testchapter::Fixture f({.device = Screen(1280, 720)});
    f.H().Start("testaway");
    const game::CmnHub& cmn = f.Common().cmn();
    EXPECT_EQ(cmn.GetScreenSize(), (game::Size2{1280, 720}));
    EXPECT_EQ(cmn.GetGameFieldSize(), (game::Size2{1024, 768}));
    EXPECT_DOUBLE_EQ(cmn.GetInterfaceScale(), 0.9375);
    // The centre of the field must land on the centre of the screen: 512 * 1.25 = 640 and 384 *
    // 0.9375 = 360.
    plat::Value record{{"pos_x", 512}, {"pos_y", 384}};
    const plat::Value out = cmn.CorrectCoords(record);
    EXPECT_EQ(record, (plat::Value{{"pos_x", 640.0}, {"pos_y", 360.0}})) << "changed in place";
    EXPECT_EQ(out, record);
    // Unlike the record above, an array is answered with a new value, so callers must use the
    // result.
    plat::Value pair = plat::Value::array({512, 384});
    EXPECT_EQ(cmn.CorrectCoords(pair), plat::Value::array({640.0, 360.0}));
    EXPECT_EQ(pair, plat::Value::array({512, 384})) << "a pair is left as it was";
    // The factor depends on the half of the field. Left of the middle x takes 2 - 1.25 = 0.75, so
    // 100 gives 75; below the middle y takes 0.9375, so 600 gives 562.5. The next point lies in
    // the opposite halves and takes 1.25 and 1.0625.
    EXPECT_EQ(cmn.CorrectCoordsTutorial({100, 600}), (plat::Point{75, 562.5}));
    EXPECT_EQ(cmn.CorrectCoordsTutorial({600, 100}), (plat::Point{750, 100 * (2 - 0.9375)}));
    // The expected values are the interface scale divided by the stretch of each axis: 0.9375 /
    // 1.25 = 0.75 and 0.9375 / 0.9375 = 1.
    plat::Value scale{{"scale_x", 1}, {"scale_y", 1}};
    cmn.CorrectInterfaceScale(scale);
    EXPECT_DOUBLE_EQ(plat::Num(scale["scale_x"]), 0.75);
    EXPECT_DOUBLE_EQ(plat::Num(scale["scale_y"]), 1.0);
    // A missing record passes through as null and is not turned into an object with coordinates.
    plat::Value absent;
    EXPECT_TRUE(cmn.CorrectCoords(absent).is_null());
    EXPECT_TRUE(absent.is_null());
  }
  {
    testchapter::Fixture f;
    f.H().Start("testaway");
    const game::CmnHub& cmn = f.Common().cmn();
    EXPECT_DOUBLE_EQ(cmn.GetInterfaceScale(), 1.0);
    EXPECT_EQ(cmn.CorrectCoords(plat::Point{123, 456}), (plat::Point{123, 456}));
    EXPECT_EQ(cmn.CorrectCoordsTutorial({100, 600}), (plat::Point{100, 600}));
    EXPECT_TRUE(cmn.IsPC());
  }
}

TEST(ObjectNames, PrefixAndName) {
  struct Case {
    std::string_view object;
    std::optional<std::string_view> prefix, name;
  };
  // The split is at the first underscore, so "spr_bureau_snowball" keeps the second one in its
  // name. Without an underscore both parts are absent, whereas "_x" has a prefix that is present
  // but empty.
  for (const Case& c : {Case{"zz_bookshelf", "zz", "bookshelf"}, Case{"room_hub", "room", "hub"},
                        Case{"spr_bureau_snowball", "spr", "bureau_snowball"}, Case{"subroom", {}, {}},
                        Case{"", {}, {}}, Case{"_x", "", "x"}}) {
    EXPECT_EQ(game::common::GetObjectPrefix(c.object), c.prefix) << c.object;
    EXPECT_EQ(game::common::GetObjectName(c.object), c.name) << c.object;
  }
}

// This differs from C++ truth: 0 and the empty string choose the first answer.
TEST(ShellUtilities, ConditionChooseTakesOnlyAbsentAndFalseAsNo) {
  using V = plat::Value;
  EXPECT_EQ(game::common::ConditionChoose(V(0), "one", "two"), "one");
  EXPECT_EQ(game::common::ConditionChoose(V(""), "one", "two"), "one");
  EXPECT_EQ(game::common::ConditionChoose(V(false), "one", "two"), "two");
  EXPECT_EQ(game::common::ConditionChoose(V(), "one", "two"), "two");
}

// Even where logging is on, not every line is written: the call without a level appears as
// UNKNOWN, level 5 as ERROR, while level 2 and the out-of-range 6 leave no line.
TEST(ShellUtilities, LogLinesOnlyInADeveloperBuildInsideTheEditor) {
  struct Case {
    bool developer, editor, written;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    plat::Device d;
    d.developer = c.developer;
    d.editor = c.editor;
    testchapter::Fixture f({.device = d});
    f.H().Start("testaway");
    f.P().trace().Clear();
    f.Common().LogTrace("Code executed: x");
    f.Common().LogTrace(2, "info");
    f.Common().LogTrace(5, "broken");
    f.Common().LogTrace(6, "out of range");
    if (c.written) {
      EXPECT_THAT(f.H().TraceLines(),
                  ElementsAre("[ cmn.UNKNOWN ] || Code executed: x", "[ cmn.ERROR ]   || broken"));
    } else {
      EXPECT_TRUE(f.H().TraceLines().empty());
    }
  }
}

TEST(ShellUtilities, CursorsNumberedInRegistrationOrderAtEveryStart) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  const auto& cursors = f.P().cursors().Registered();
  // Stops the test here on a wrong count, since the lines below index up to 11.
  ASSERT_EQ(cursors.size(), 12u);
  EXPECT_EQ(cursors[0].name, "CURSOR_NULL");
  EXPECT_EQ(cursors[0].picture, "");
  EXPECT_EQ(cursors[1].name, "CURSOR_DEFAULT");
  EXPECT_EQ(cursors[11].name, "CURSOR_QUESTION");
  EXPECT_EQ(f.P().cursors().Number("CURSOR_HAND"), 4);
  // Numbers start at 0, so with twelve registered the next one is 12.
  EXPECT_EQ(f.Common().CursorLoad("CURSOR_EXTRA", "assets/cursors/x", 1), 12);
  // A level switch starts the numbering again.
  f.Run([&] { f.Common().LevelSwitch("testaway"); });
  // Back to twelve: the extra cursor is gone and the numbers have not moved on to 13 and beyond.
  EXPECT_EQ(f.P().cursors().Registered().size(), 12u);
  EXPECT_EQ(f.P().cursors().Number("CURSOR_QUESTION"), 11);
}

TEST(ShellUtilities, ParamsForSetAndProjectBanner) {
  plat::Device d;
  d.developer = true;
  testchapter::Fixture f({.device = d});
  f.H().Start("testaway");
  EXPECT_TRUE(f.Common().GetObjParamsForSet("no_such_object").is_null());
  // The answer is meant for setting on an object, so it carries values such as x but leaves out
  // the name.
  const plat::Value params = f.Common().GetObjParamsForSet("cmn_timers");
  EXPECT_FALSE(params.contains("name"));
  EXPECT_TRUE(params.contains("x"));

  f.P().trace().Clear();
  f.Common().ProjectSet();
  // The lines below dereference the optional, so an absent project has to end the test here.
  ASSERT_TRUE(f.Common().project().has_value());
  EXPECT_EQ(f.Common().project()->name, "Hoa");
  EXPECT_EQ(f.Common().project()->version, f.P().config().Version());
  EXPECT_THAT(f.H().TraceLines(), ElementsAre(std::string(92, '*'),
                                              "Project < Hoa > version: " + f.P().config().Version() + " ( CHEATER ).",
                                              std::string(92, '*')));
}

TEST(ShellUtilities, UpdateGameModeTellsTheInterface) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  // Start-up messages would otherwise be counted along with the single one expected.
  f.H().ClearMessages();
  f.Common().UpdateGameMode(2);
  const auto sent = f.H().MessagesNamed(plat::msg::kGameModeChanged);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], (plat::Value{{"mode", 2}}));
}

}  // namespace
