// The end of chapter 1: the hall gate fades the room to black, the outro
// plays once, and the game switches to chapter 2 with the chapter and the
// room stored; a start that finds the end under way plays it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "entrancehall_driver.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/widget_ids.h"
#include "platform/video.h"

namespace {

constexpr std::string_view kOutro = "assets/levels/level1/rm_entrancehall/vid_lvl1outro";
constexpr std::string_view kVideoSkip = "obj_int_dialog_video_skip";
const std::vector<std::string_view> kWidgets = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                                game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMap,
                                                game::InterfaceWidget_BtnMenu};

class End : public entrancehall::Driver {
 public:
  std::string Video() {
    const plat::VideoInfo* v = P().video().Info("vid_fullscreen_video");
    return v && v->playing ? v->resource : std::string();
  }
  int Starts() {
    const std::string line = "[video] resource vid_fullscreen_video = " + std::string(kOutro);
    const auto& lines = H().TraceLines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  // Chapter 2's module has started.
  bool Chapter2Runs() {
    plat::Value running;
    return P().modules().Get<plat::Module>("level2") &&
           P().modules().Call("level2", "in_progress", plat::Value::array(), &running) && plat::Flag(running);
  }
  void Skip() {
    for (int i = 0; i < 100 && !P().input().TakesInput(kVideoSkip); ++i) H().Advance(0.1);
    ASSERT_TRUE(H().Click(kVideoSkip));
    H().Advance(0.5);
  }
  double Rgb() {
    return S().Get("rm_entrancehall", plat::Prop::R) + S().Get("rm_entrancehall", plat::Prop::G) +
           S().Get("rm_entrancehall", plat::Prop::B);
  }
  // The common record of the story, in memory and as the profile file holds it.
  std::pair<std::string, std::string> Stored() {
    const plat::Value& c = game::progress::Common(P(), "std");
    return {plat::Str(plat::Member(c, "chapter")), plat::Str(plat::Member(c, "currentroom"))};
  }
  std::pair<std::string, std::string> Saved() {
    for (const auto& e : std::filesystem::directory_iterator(H().Profiles())) {
      const std::string name = e.path().filename().string();
      if (!name.starts_with("p") || e.path().extension() != ".json" || name == "profiles.json") continue;
      std::ifstream in(e.path());
      const plat::Value doc = plat::Value::parse(in, nullptr, false);
      const plat::Value& c = plat::Member(plat::Member(plat::Member(plat::Member(doc, "profile_global"), "progress"), "std"), "common");
      return {plat::Str(plat::Member(c, "chapter")), plat::Str(plat::Member(c, "currentroom"))};
    }
    return {};
  }
};

const std::vector<std::string> kHallOpen = {"use_wingedkey"};

TEST(EndOfChapter1, OneClickFadesToBlackPlaysTheOutroOnceAndSwitches) {
  for (const bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "outro skipped" : "outro to its end");
    End d;
    d.LoadWith(kHallOpen);
    ASSERT_TRUE(d.TakesClick("grm_entrancehall_hall"));
    ASSERT_TRUE(d.H().Click("grm_entrancehall_hall"));
    EXPECT_TRUE(d.Done("opn_eventhall"));
    EXPECT_TRUE(d.Locked());
    d.H().Advance(0.5);
    EXPECT_NEAR(d.Rgb(), 1.5, 0.1) << "half way to black";
    // A second click meanwhile does nothing.
    d.H().Click("grm_entrancehall_hall");
    d.H().Advance(0.55);
    EXPECT_EQ(d.Rgb(), 0);
    EXPECT_FALSE(d.Locked());
    EXPECT_EQ(d.Video(), kOutro);
    EXPECT_FALSE(d.P().sound().IsPlaying(game::rm_entrancehall::kEnv));
    EXPECT_EQ(d.Starts(), 1);
    EXPECT_FALSE(d.Chapter2Runs());
    if (skip) {
      d.Skip();
    } else {
      d.H().Advance(37);
    }
    EXPECT_EQ(d.Starts(), 1);
    EXPECT_EQ(d.Stored(), std::make_pair(std::string("level2"), std::string("ho_incarriage")));
    EXPECT_EQ(d.Saved(), std::make_pair(std::string("level2"), std::string("ho_incarriage")));
    EXPECT_TRUE(d.Chapter2Runs());
    EXPECT_EQ(d.P().modules().Get<game::rm_entrancehall>("rm_entrancehall"), nullptr);
    EXPECT_TRUE(d.P().trace().Seams().empty()) << d.P().trace().Seams().front();
    // The chapter's own records stay as they were.
    EXPECT_TRUE(game::progress::IsDone(d.H().Progress("opn_eventhall")));
  }
}

// A start that finds the end under way: black, no gates, no bar or buttons,
// no input until the outro, then the switch.
TEST(EndOfChapter1, AStartWithTheEndDonePlaysTheOutroAgain) {
  End d;
  d.LoadWith({"use_wingedkey", "opn_eventhall"});
  EXPECT_EQ(d.Rgb(), 0);
  for (std::string_view g : {"obj_entrancehall_gates", "grm_entrancehall_hall"}) EXPECT_FALSE(d.TakesClick(g)) << g;
  EXPECT_FALSE(d.S().Visible("obj_entrancehall_gates"));
  EXPECT_FALSE(d.S().Active("obj_entrancehall_gates"));
  auto* ui = d.P().modules().Get<game::interface>("interface");
  ASSERT_NE(ui, nullptr);
  for (std::string_view w : kWidgets) EXPECT_FALSE(d.S().Visible(ui->WidgetName(w))) << w;
  EXPECT_EQ(d.Video(), kOutro);
  EXPECT_EQ(d.Starts(), 1);
  EXPECT_FALSE(d.Locked()) << "unlocked once the video starts";
  d.Skip();
  EXPECT_EQ(d.Starts(), 1);
  EXPECT_EQ(d.Stored(), std::make_pair(std::string("level2"), std::string("ho_incarriage")));
  EXPECT_EQ(d.Saved(), std::make_pair(std::string("level2"), std::string("ho_incarriage")));
  EXPECT_TRUE(d.Chapter2Runs());
}

// The switch gives chapter 2 its start parameter: what an earlier play of
// chapter 2 left in the profile starts again.
TEST(EndOfChapter1, TheSwitchStartsChapter2Afresh) {
  End d;
  d.LoadWith(kHallOpen);
  d.P().profile_global()["progress"]["std"]["use_lvl2hogear"] = plat::Value{{"done", 1}, {"start", 1}};
  ASSERT_TRUE(d.H().Click("grm_entrancehall_hall"));
  d.H().Advance(1.1);
  d.Skip();
  d.H().Advance(1);
  EXPECT_TRUE(d.Chapter2Runs());
  EXPECT_EQ(d.H().Progress("use_lvl2hogear"), (plat::Value{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(d.Stored(), std::make_pair(std::string("level2"), std::string("ho_incarriage")));
}

// Before the winged key the hall gate takes no click.
TEST(EndOfChapter1, TheHallGateWaitsForTheWingedKey) {
  End d;
  d.LoadWith({});
  EXPECT_FALSE(d.TakesClick("grm_entrancehall_hall"));
  EXPECT_FALSE(d.Done("opn_eventhall"));
}

}  // namespace
