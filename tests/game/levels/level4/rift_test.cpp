// The troll's rift on the real game: the first entry and its intro, the
// light rays by clicks, reset, skip and a saved state, the troll's defeat,
// the statue's niche and its paired takes, the pegs outside it, the drops
// on gates and places, and the saved states that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/scene.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::mg_trollrift;
using game::light_rays::Set;
using plat::Value;

constexpr std::string_view kAudio = "assets/levels/level4/mg_trollrift/audio/";

class Rift : public level4test::RoomDriver<mg_trollrift> {
 public:
  Rift() : RoomDriver({}, "mg_trollrift", kAudio) {}
  // A saved game with the story done up to `step` (before it), in the rift.
  void Before(std::string_view step, const std::vector<std::string>& more = {}) {
    std::vector<std::string> done = level4test::Story(step);
    done.insert(done.end(), more.begin(), more.end());
    LoadWith(done);
    H().Advance(1);
  }
  bool VideoPlaying() { return P().video().IsPlaying("vid_fullscreen_video"); }
  void WaitVideo() {
    for (double t = 0; t < 90 && VideoPlaying(); t += 0.5) H().Advance(0.5);
    H().Advance(1);
  }
  Value& Rec(std::string_view r = "win_trollrift") { return game::progress::RecordInUse(P(), r); }
  Set Now() { return Room().Rays().Orientations(); }
  void Turn(int crystal, int times = 1) {
    for (int k = 0; k < times; ++k) {
      ASSERT_TRUE(H().Click("obj_trollrift_crystal_" + std::to_string(crystal))) << crystal;
      H().Advance(0.6);
    }
  }
  // From the start, the shortest way to the win: 2, 4, 3, 2, 4 turns.
  void Solve() {
    const int turns[] = {2, 4, 3, 2, 4};
    for (int c = 1; c <= 5; ++c) Turn(c, turns[c - 1]);
  }
  bool Seamless() { return P().trace().Seams().empty(); }
  std::string Seams() {
    std::string all;
    for (const std::string& s : P().trace().Seams()) all += s + "\n";
    return all;
  }
};

TEST(RiftDebug, SculptorsSetThenReload) {
  Rift r;
  r.Before("use_sculptorsset");
  r.Give({"inv_sculptorsset"});
  r.Open("zz_crystals");
  ASSERT_TRUE(r.Drop("inv_sculptorsset", "obj_crystals_use_sculptorsset", 4));
  EXPECT_TRUE(r.Done("use_sculptorsset"));
  EXPECT_TRUE(r.F().CloseUp().empty());
  r.H().Advance(2);
  EXPECT_TRUE(r.Room().Active());
  EXPECT_FALSE(r.Locked());
  r.Reload();
  r.H().Advance(2);
  EXPECT_FALSE(r.Done("win_trollrift"));
  for (const std::string& l : r.H().TraceLines())
    if (l.find("trollrift") != std::string::npos) std::cout << l << "\n";
}

}  // namespace
