// The light rays replayed from the extras room: every replay starts afresh
// with the troll standing, the win plays the defeat and opens the results
// window with no achievement and no caption, and the way out asks first.
#include <gtest/gtest.h>

#include <string>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/shared/interface/int_blackbartext.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level4/mg_trollrift2/mg_trollrift2.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::mg_trollrift2;
using plat::Value;
namespace lr = game::light_rays;

constexpr int kCard = 11;  // the replay's card among the extras room's puzzles
constexpr std::string_view kWindow = "int_dialog_secretroom";

class Replay : public extratest::Room {
 public:
  mg_trollrift2& Rift2() { return *P().modules().Get<mg_trollrift2>("mg_trollrift2"); }
  // From the extras room into the replay.
  void Into() {
    ASSERT_TRUE(PlayMinigame(kCard));
    H().Advance(2);
    ASSERT_EQ(F().OnScreen(), "mg_trollrift2");
  }
  void Turn(int crystal, int times) {
    for (int k = 0; k < times; ++k) {
      ASSERT_TRUE(H().Click("obj_trollrift2_crystal_" + std::to_string(crystal))) << crystal;
      H().Advance(0.6);
    }
  }
  void Solve() {
    const int turns[] = {2, 4, 3, 2, 4};
    for (int c = 1; c <= 5; ++c) Turn(c, turns[c - 1]);
  }
  bool Results() { return S().Visible(kWindow) && S().InputOn(kWindow); }
  void UntilResults() {
    for (double t = 0; t < 60 && !Results(); t += 0.5) H().Advance(0.5);
  }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
};

TEST(RiftReplay, RefusedUntilTheStoryWonIt) {
  Replay r;
  r.Enter();
  ASSERT_TRUE(r.PlayMinigame(kCard));
  r.H().Advance(1);
  EXPECT_EQ(r.F().OnScreen(), "rm_extra");
}

// Two replays in one visit: each from the start orientations with only
// crystal 1 lit and the troll standing, won by clicks, ending in the
// results window, with no achievement, no caption and no played entry.
TEST(RiftReplay, EachReplayStartsAfreshAndEndsInTheResultsWindow) {
  Replay r;
  r.Enter();
  r.Profile()["playedgames"]["win_trollrift2"] = 1;
  const Value noskip = plat::Member(r.Profile(), "noskipgames");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    r.Into();
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_EQ(r.Rift2().Rays().Orientations(), lr::kStart);
    EXPECT_EQ(r.Rift2().Rays().Rays(), (lr::Set{1, 0, 0, 0, 0}));
    EXPECT_EQ(r.Alpha("spr_trollrift2_light_1"), 1);
    EXPECT_EQ(r.Alpha("spr_trollrift2_ray_1_1"), 1);
    for (int c = 2; c <= 5; ++c) EXPECT_EQ(r.Alpha("spr_trollrift2_light_" + std::to_string(c)), 0) << c;
    EXPECT_EQ(r.Alpha("anm_trollrift2_troll"), 1);
    EXPECT_EQ(r.Alpha("spr_trollrift2_troll_stones"), 0);
    EXPECT_FALSE(r.S().Visible("int_button_skip")) << "no skip in a replay";
    // A click on the troll: his touch, without a caption.
    ASSERT_TRUE(r.H().Click("obj_trollrift2_troll_bbt"));
    r.H().Advance(3);
    r.Solve();
    EXPECT_EQ(r.Rift2().Rays().Orientations(), lr::kWin);
    r.UntilResults();
    ASSERT_TRUE(r.Results());
    EXPECT_TRUE(r.H().TraceHas("vid_fullscreen_video = assets/levels/level4/mg_trollrift/vid_defeatingtroll"));
    EXPECT_EQ(r.Alpha("spr_trollrift2_troll_stones"), 1);
    EXPECT_EQ(r.Alpha("anm_trollrift2_troll"), 0);
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_trollrift2"));
    EXPECT_EQ(plat::Member(r.Profile(), "noskipgames"), noskip) << "no achievement from a replay";
    auto* bbt = r.P().modules().Get<game::int_blackbartext>("int_blackbartext");
    EXPECT_FALSE(bbt && bbt->IsShown()) << "no caption";
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

// Half played and left by its gate: the leave confirmation first; the next
// replay drops the orientations reached.
TEST(RiftReplay, TheGateAsksBeforeLeavingAndTheNextReplayStartsOver) {
  Replay r;
  r.Enter();
  r.Profile()["playedgames"]["win_trollrift2"] = 1;
  r.Into();
  r.Turn(1, 2);
  ASSERT_NE(r.Rift2().Rays().Orientations(), lr::kStart);
  ASSERT_TRUE(r.H().Click("grm_trollrift2_extra"));
  r.H().Advance(1);
  EXPECT_EQ(r.F().OnScreen(), "mg_trollrift2") << "the confirmation comes first";
  EXPECT_NE(r.Message(), "");
  r.F().Run([&] { r.Extra().GoToSecretroom_end(); });
  r.H().Advance(2);
  ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  r.Into();
  EXPECT_EQ(r.Rift2().Rays().Orientations(), lr::kStart);
  EXPECT_EQ(r.Alpha("spr_trollrift2_light_2"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift2_ray_1_3"), 0);
  EXPECT_EQ(r.Alpha("spr_trollrift2_ray_1_1"), 1);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
