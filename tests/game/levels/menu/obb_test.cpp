// The expansion-download screen: the service's answers, the bar and its
// count, the completion and its fades, the failure states and their message.
// No room goes to the screen, so each test switches to it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/levels/menu/rm_obb/rm_obb.h"
#include "game/shared/interface/int_window.h"
#include "menu_fixture.h"
#include "platform/mobile.h"

namespace {

using game::rm_obb;
using plat::Prop;

struct Build {
  std::string platform = "android";
  bool developer = false;
  bool editor = false;
};

menutest::Options OptionsFor(const Build& b) {
  menutest::Options o;
  o.device.platform = b.platform;
  o.device.developer = b.developer;
  o.device.editor = b.editor;
  return o;
}

// The menu chapter from a chapter, settled in the main menu; Enter switches
// to the screen and stops at the frame of its Open: the room stands frozen
// under the black until then, so the screen's times count from there.
class Obb {
 public:
  explicit Obb(const Build& b = {}) : f(OptionsFor(b)) {
    f.FromGame();
    f.H().Advance(1.5);
  }

  void Enter(std::string_view answer) {
    f.P().mobile().SetExpansionState(answer);
    f.Run([&] { f.Common().GotoRoom("rm_obb"); });
    auto open = [&] { return f.OnScreen() == "rm_obb" && f.S().Active("rm_obb") && f.S().InputOn("rm_obb"); };
    // Past the old room's frames first: its input goes at the switch's start.
    Frame();
    for (int i = 0; i < 120 && !open(); ++i) Frame();
    ASSERT_TRUE(open());
  }
  void Frame() { f.H().Advance(f.P().FrameTime()); }
  // Runs frames until `pred` holds; the seconds that took (-1: never within max).
  template <class Pred>
  double Until(Pred pred, double max = 5) {
    const double dt = f.P().FrameTime();
    for (double t = 0; t <= max; t += dt) {
      if (pred()) return t;
      Frame();
    }
    return -1;
  }
  double Alpha(std::string_view name) { return f.H().Get(name, Prop::Alpha); }
  bool Drawn(std::string_view name) { return f.H().Visible(name) && Alpha(name) > 0; }
  bool Left() { return f.H().TraceHas("[menu::obb] leave for rm_intro"); }
  std::string Count() { return f.H().Text(rm_obb::kCount); }
  std::string Status() { return f.H().Text(rm_obb::kStatus); }
  double FillX() { return f.H().Get(rm_obb::kFill, Prop::X); }
  void Progress(double total, double progress) { f.P().mobile().ReportDownloadProgress(total, progress, 30, 2); }
  void Post(std::string_view msg, plat::Value payload) { f.P().bus().Post(msg, std::move(payload)); }
  std::size_t Subscribers(std::string_view msg) { return f.P().bus().SubscriberCount(msg); }
  const std::vector<std::string>& Windows() { return f.P().modules().Get<game::int_window>("int_window")->Stack(); }
  bool ErrorShown() {
    const auto& w = Windows();
    return !w.empty() && w.back() == "wnd_dialog_common" && f.Common().dialog.message.current == "downloaderror";
  }

  menutest::Fixture f;
};

constexpr double kFrame = 1.0 / 60;

TEST(ObbScreen, AnswersWithoutDownloadGoToTheIntro) {
  struct Case {
    const char* answer;
    bool drawn_at_entry;  // full alpha for a moment, or never seen
    double leave_after;
  };
  for (const Case c : {Case{"ready", false, 0.2}, Case{"busy", true, 0.6}}) {
    SCOPED_TRACE(c.answer);
    Obb o;
    o.Enter(c.answer);
    EXPECT_EQ(o.f.P().mobile().PrepareCount(), 2);  // the shell's start, then the entry
    EXPECT_EQ(o.Drawn(rm_obb::kHub), c.drawn_at_entry);
    if (c.drawn_at_entry) {
      EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);
    }
    bool ever_drawn = false;
    const double t = o.Until([&] {
      ever_drawn = ever_drawn || o.Drawn(rm_obb::kHub);
      return o.Left();
    });
    EXPECT_NEAR(t, c.leave_after, 2 * kFrame);
    EXPECT_EQ(ever_drawn, c.drawn_at_entry);
    EXPECT_FALSE(o.f.H().Active(rm_obb::kProcess));
    EXPECT_EQ(o.Subscribers(plat::msg::kDownloadProgress), 0u);
    o.f.H().Advance(1.5);
    EXPECT_EQ(o.f.OnScreen(), "rm_intro");
  }
}

TEST(ObbScreen, DownloadFadesInAndFollowsProgress) {
  Obb o;
  o.Enter("download");
  EXPECT_EQ(o.Count(), "0 / 0");
  EXPECT_DOUBLE_EQ(o.FillX(), rm_obb::kFillEmpty);
  EXPECT_TRUE(o.f.H().Active(rm_obb::kProcess));
  EXPECT_TRUE(o.f.H().Visible(rm_obb::kProcess));
  for (std::string_view m : {plat::msg::kDownloadState, plat::msg::kDownloadProgress})
    EXPECT_EQ(o.Subscribers(m), 1u) << m;

  // The container takes input at the end of its 0.6 s fade; the animation
  // idles after its start.
  o.f.H().Advance(0.3);
  EXPECT_NEAR(o.Alpha(rm_obb::kHub), 0.5, 0.05);
  EXPECT_FALSE(o.f.S().InputOn(rm_obb::kHub));
  o.f.H().Advance(0.35);
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);
  EXPECT_TRUE(o.f.S().InputOn(rm_obb::kHub));
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kStatus), 1);
  o.f.H().Advance(0.5);
  const double frame = o.f.H().Get(rm_obb::kProcess, Prop::Frame);
  EXPECT_GE(frame, 12);
  EXPECT_LE(frame, 35);

  o.Progress(100, 50);
  o.Frame();
  EXPECT_EQ(o.Count(), "50 / 100");
  EXPECT_EQ(o.Status(), "Downloading additional game data...");
  o.f.H().Advance(0.05);
  EXPECT_GT(o.FillX(), rm_obb::kFillEmpty);
  EXPECT_LT(o.FillX(), -261.5);
  o.f.H().Advance(0.06);
  EXPECT_DOUBLE_EQ(o.FillX(), -261.5);
}

TEST(ObbScreen, BarAndCountKeepToTheirLimits) {
  Obb o;
  o.Enter("download");
  o.f.H().Advance(1);
  struct Case {
    const char* what;
    plat::Value msg;
    const char* count;
    double fill_x;
  };
  const Case cases[] = {
      {"a quarter", {{"total", 200}, {"progress", 50}}, "50 / 200", -327.25},
      {"above the total changes nothing", {{"total", 100}, {"progress", 150}}, "50 / 200", -327.25},
      {"full", {{"total", 80}, {"progress", 80}}, "80 / 80", rm_obb::kFillFull},
      {"without fields changes nothing", plat::Value::object(), "80 / 80", rm_obb::kFillFull},
      {"null changes nothing", plat::Value(), "80 / 80", rm_obb::kFillFull},
      {"total missing: progress above 0", {{"progress", 5}}, "80 / 80", rm_obb::kFillFull},
      {"progress missing counts 0", {{"total", 100}}, "0 / 100", rm_obb::kFillEmpty},
      {"below nothing", {{"total", 100}, {"progress", -20}}, "-20 / 100", rm_obb::kFillEmpty},
      {"total 0", {{"total", 0}, {"progress", 0}}, "0 / 0", rm_obb::kFillEmpty},
      {"a progress that is no number", {{"total", 100}, {"progress", std::numeric_limits<double>::quiet_NaN()}}, "",
       rm_obb::kFillEmpty},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o.Post(plat::msg::kDownloadProgress, c.msg);
    o.f.H().Advance(0.2);
    if (*c.count) {
      EXPECT_EQ(o.Count(), c.count);
    }
    EXPECT_DOUBLE_EQ(o.FillX(), c.fill_x);
    EXPECT_TRUE(std::isfinite(o.FillX()));
  }
}

// The status text: data arriving, and the states' texts of developer builds.
TEST(ObbScreen, StatusTextByProgressAndBuild) {
  struct Case {
    Build build;
    bool state_texts;
  };
  for (const Case& c : {Case{{"android", false, false}, false}, Case{{"android", true, false}, true},
                       Case{{"android", false, true}, true}}) {
    SCOPED_TRACE(std::to_string(c.build.developer) + std::to_string(c.build.editor));
    Obb o(c.build);
    o.Enter("download");
    o.f.H().Advance(1);
    o.f.P().mobile().ReportDownloadState(3);
    o.Frame();
    const std::string before = c.state_texts ? "Connecting to the server" : "";
    EXPECT_EQ(o.Status(), before);
    // No data yet: the status text stays, the count follows.
    o.Progress(100, 0);
    o.Frame();
    EXPECT_EQ(o.Status(), before);
    EXPECT_EQ(o.Count(), "0 / 100");
    o.Progress(100, 10);
    o.Frame();
    EXPECT_EQ(o.Status(), "Downloading additional game data...");
    // A paused state shows only in a developer build, and the screen waits on.
    o.f.P().mobile().ReportDownloadState(6);
    o.Frame();
    EXPECT_EQ(o.Status(), c.state_texts ? "Paused: no network" : "Downloading additional game data...");
    o.f.H().Advance(2);
    EXPECT_TRUE(o.Windows().empty());
    EXPECT_EQ(o.f.OnScreen(), "rm_obb");
    EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);
  }
}

// On a PC the shell does not listen for the completion, so the screen's own
// ending shows (on Android the shell restarts the menu on that message).
TEST(ObbScreen, CompletedBeforeAnyProgressFadesOutToTheIntro) {
  Obb o({"pc"});
  o.Enter("download");
  o.f.H().Advance(1.2);
  o.f.P().mobile().CompleteDownload();
  o.f.H().Advance(2 * kFrame);
  EXPECT_EQ(o.Subscribers(plat::msg::kDownloadProgress), 0u);
  EXPECT_EQ(o.Subscribers(plat::msg::kDownloadCompleted), 0u);
  EXPECT_GE(o.f.H().Get(rm_obb::kProcess, Prop::Frame), 36);
  o.f.H().Advance(0.2);
  EXPECT_NEAR(o.Alpha(rm_obb::kStatus), 0.5, 0.05);
  EXPECT_NEAR(o.Alpha(rm_obb::kBar), 0.5, 0.05);
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);  // the container waits for "loading_end"

  // A progress after the completion is not received.
  o.Progress(100, 50);
  o.Frame();
  EXPECT_EQ(o.Count(), "0 / 0");
  EXPECT_DOUBLE_EQ(o.FillX(), rm_obb::kFillEmpty);

  const double end = o.Until([&] { return !o.f.H().Active(rm_obb::kProcess); });
  EXPECT_GT(end, 0);
  EXPECT_FALSE(o.f.H().Visible(rm_obb::kProcess));
  EXPECT_FALSE(o.f.S().InputOn(rm_obb::kHub));
  const double left = o.Until([&] { return o.Left(); });
  EXPECT_NEAR(left, 0.6, 2 * kFrame);
  o.f.H().Advance(1.5);
  EXPECT_EQ(o.f.OnScreen(), "rm_intro");
}

TEST(ObbScreen, CompletedDuringTheFadeInFadesOutFromFullAlpha) {
  Obb o({"pc"});
  o.Enter("download");
  o.f.H().Advance(0.05);
  o.f.P().mobile().CompleteDownload();
  o.Frame();
  double before_end = 0;
  o.Until([&] {
    if (!o.f.H().Active(rm_obb::kProcess)) return true;
    before_end = o.Alpha(rm_obb::kHub);
    return false;
  });
  // The fade-in stopped short of full alpha; the fade-out starts from full.
  EXPECT_LT(before_end, 0.8);
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);
  EXPECT_FALSE(o.f.S().InputOn(rm_obb::kHub));
  o.f.H().Advance(0.3);
  EXPECT_NEAR(o.Alpha(rm_obb::kHub), 0.5, 0.05);
  EXPECT_FALSE(o.f.S().InputOn(rm_obb::kHub));  // the fade-in's end never came
  o.f.H().Advance(2);
  EXPECT_EQ(o.f.OnScreen(), "rm_intro");
}

// Every entry asks again; leaving ends the subscriptions, and a later
// download is followed by a screen as fresh as the first.
TEST(ObbScreen, LaterEntriesFollowANewDownload) {
  Obb o({"pc"});
  o.Enter("ready");
  o.f.H().Advance(1.5);
  o.Enter("download");
  o.f.H().Advance(1);
  EXPECT_TRUE(o.Drawn(rm_obb::kHub));  // not left invisible by the entry that found the file
  o.Progress(60, 30);
  o.f.H().Advance(0.2);
  o.f.P().mobile().CompleteDownload();
  o.f.H().Advance(3);
  ASSERT_EQ(o.f.OnScreen(), "rm_intro");

  o.Enter("download");
  // Asked again while it waits: still one subscription each.
  o.f.Run([&] { o.f.P().modules().Get<rm_obb>("rm_obb")->PreOpen(); });
  for (std::string_view m : {plat::msg::kDownloadState, plat::msg::kDownloadCompleted, plat::msg::kDownloadProgress})
    EXPECT_EQ(o.Subscribers(m), 1u) << m;
  o.f.H().Advance(1);
  EXPECT_TRUE(o.Drawn(rm_obb::kHub));
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kBar), 1);  // not the last completion's fade-out
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kStatus), 1);
  o.Progress(40, 10);
  o.f.H().Advance(0.2);
  EXPECT_EQ(o.Count(), "10 / 40");
  EXPECT_DOUBLE_EQ(o.FillX(), -327.25);

  // Leaving before the end: no message reaches the screen any more.
  o.f.Run([&] { o.f.Common().GotoRoom("rm_menu"); });
  o.Frame();
  for (std::string_view m : {plat::msg::kDownloadState, plat::msg::kDownloadCompleted, plat::msg::kDownloadProgress})
    EXPECT_EQ(o.Subscribers(m), 0u) << m;
}

TEST(ObbScreen, FailureStatesOpenTheErrorMessageWhoseButtonsQuit) {
  struct Case {
    int code;
    bool fails;
    const char* button;
  };
  for (const Case c : {Case{16, true, "left"}, Case{17, true, "right"}, Case{18, true, "left"},
                       Case{19, true, "right"}, Case{5, false, ""}, Case{6, false, ""}, Case{14, false, ""},
                       Case{15, false, ""}}) {
    SCOPED_TRACE(c.code);
    Obb o;
    o.Enter("download");
    o.f.H().Advance(1);
    o.f.P().mobile().ReportDownloadState(c.code);
    o.f.H().Advance(1);
    EXPECT_EQ(o.ErrorShown(), c.fails);
    if (!c.fails) {
      EXPECT_EQ(o.f.OnScreen(), "rm_obb");
      continue;
    }
    EXPECT_TRUE(o.f.H().TraceHas("[menu::obb] waiting"));
    EXPECT_DOUBLE_EQ(o.f.H().Get("layer_interface_internal", Prop::Z), 1000000);
    EXPECT_DOUBLE_EQ(o.f.H().Get(game::int_window::kHub, Prop::Z), 1000);
    // A release build tells nothing of the state.
    EXPECT_EQ(o.f.H().Text("txt_dialog_common"),
              "The game data could not be downloaded. Please start the game again later.\n ");
    EXPECT_FALSE(o.f.H().Visible("dialog_common_button_center"));
    EXPECT_FALSE(o.f.P().mobile().ExitRequested());
    EXPECT_TRUE(o.f.H().Click(std::string("dialog_common_button_") + c.button));
    EXPECT_TRUE(o.f.P().mobile().ExitRequested());
    o.f.H().Advance(1);
    EXPECT_TRUE(o.Windows().empty());
  }
}

TEST(ObbScreen, ErrorMessageTellsTheStateOnlyToADeveloperInTheEditor) {
  struct Case {
    Build build;
    const char* text;
  };
  for (const Case& c : {Case{{"android", true, true}, "Failed: the storage card is full 17"},
                        Case{{"android", true, false}, " "}, Case{{"android", false, true}, " "}}) {
    SCOPED_TRACE(c.text);
    Obb o(c.build);
    o.Enter("download");
    o.f.H().Advance(1);
    o.Post(plat::msg::kDownloadState, {{"stateCode", 17}, {"state", "OBB_STATE_FAILED_SDCARD_FULL"}});
    o.f.H().Advance(1);
    ASSERT_TRUE(o.ErrorShown());
    EXPECT_EQ(o.f.H().Text("txt_dialog_common"),
              std::string("The game data could not be downloaded. Please start the game again later.\n") + c.text);
  }
}

TEST(ObbScreen, StateMessagesWithoutFieldsChangeNothing) {
  Obb o({"android", true, true});
  o.Enter("download");
  o.f.H().Advance(1);
  o.Progress(100, 10);
  for (const plat::Value& msg : {plat::Value(), plat::Value::object()}) o.Post(plat::msg::kDownloadState, msg);
  o.f.H().Advance(1);
  EXPECT_EQ(o.Status(), "Downloading additional game data...");
  EXPECT_FALSE(o.ErrorShown());
}

// The file cannot be obtained: the screen shows its animation and ends in the
// same message, listening to no download.
TEST(ObbScreen, ErrorAnswerEndsInTheErrorMessage) {
  Obb o;
  o.Enter("error");
  EXPECT_TRUE(o.f.H().Active(rm_obb::kProcess));
  EXPECT_EQ(o.Subscribers(plat::msg::kDownloadProgress), 0u);
  EXPECT_EQ(o.Subscribers(plat::msg::kDownloadState), 0u);
  o.f.H().Advance(1);
  EXPECT_DOUBLE_EQ(o.Alpha(rm_obb::kHub), 1);
  ASSERT_TRUE(o.ErrorShown());
  EXPECT_TRUE(o.f.H().Click("dialog_common_button_left"));
  EXPECT_TRUE(o.f.P().mobile().ExitRequested());
}

// On Android the shell's own wait for the download restarts the menu when
// the completion comes: the intro follows there as well.
TEST(ObbScreen, CompletionOnAndroidEndsInTheIntro) {
  Obb o;
  o.Enter("download");
  o.f.H().Advance(1);
  o.f.P().mobile().CompleteDownload();
  o.f.H().Advance(5);
  EXPECT_EQ(o.f.OnScreen(), "rm_intro");
}

}  // namespace
