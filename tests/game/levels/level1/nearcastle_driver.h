#pragma once
// Drives the castle grounds for their tests: a saved game arrived at the
// grounds (and any further steps done), loaded and the grounds entered.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "harness/harness.h"
#include "platform/trace.h"
#include "platform/value.h"
#include "room_driver.h"

namespace nearcastle {

inline constexpr std::string_view kRoom = "rm_nearcastle";
inline constexpr std::string_view kAudio = "assets/levels/level1/rm_nearcastle/audio/";
inline constexpr std::string_view kGet = "assets/levels/common/audio/aud_get_inv_sfx";
// Arrived, and the man on the bridge seen: the gates work.
inline const std::vector<std::string> kArrived = {"beg_level1", "opn_nearcastle", "clk_nearcastlefirst"};

// The chapter's story steps before `step`, in the chapter's order.
inline std::vector<std::string> StoryBefore(std::string_view step) {
  std::ifstream in(hoatest::RepoAssets() / "levels/level1/chapter.json");
  const plat::Value doc = plat::Value::parse(in, nullptr, false);
  std::vector<std::string> out;
  for (const plat::Value& group : plat::Member(doc, "progress"))
    for (const plat::Value& n : plat::Member(group, "names")) {
      if (plat::Str(n) == step) return out;
      out.push_back(plat::Str(n));
    }
  return out;
}

class Driver : public level1test::RoomDriver<game::rm_nearcastle> {
 public:
  explicit Driver(level1test::Options o = {}) : RoomDriver(o, kRoom, kAudio, kArrived) {}

  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0; }
  double Alpha(std::string_view o) { return S().Exists(o) ? S().Get(o, plat::Prop::Alpha) : -1; }
  // The clip whose frames hold the animation's frame now ("" none).
  std::string ClipAt(std::string_view anim) {
    const plat::Object* o = S().Find(anim);
    if (!o) return {};
    const double f = S().Get(anim, plat::Prop::Frame);
    for (const auto& [name, c] : o->clips)
      if (f >= c.first && f <= c.last) return name;
    return {};
  }
  void NoSeams() {
    const auto seams = P().trace().Seams();
    EXPECT_TRUE(seams.empty()) << (seams.empty() ? std::string() : std::string(seams.front()));
  }
};

}  // namespace nearcastle
