// The flowers and ways out that sit low in chapter 3's scenes stand clear of
// the inventory bar and the buttons beside it: the pointer reaches each, and
// a way out leads where it says. The bar stays up (it hides only when the
// player unpins it), so anything under it is lost to the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_fixture.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace {

struct Row {
  const char* room;
  const char* before;  // the story up to this step is done
  const char* object;
  const char* leads_to;  // a way out's room, or nullptr for a flower
};

TEST(LowPlaces, ThePointerReachesThemAboveTheBar) {
  const std::vector<Row> rows = {
      {"mg_darkroom", "win_darkroom", "grm_darkroom_relicstorage", "rm_relicstorage"},
      {"mg_darkroom", "win_darkroom", "spr_bonus_43", nullptr},
      {"mg_safe", "win_safe", "grm_safe_policedepartment", "rm_policedepartment"},
      {"mg_onscroll", "win_onscroll", "grm_onscroll_nearpolicedepartment", "rm_nearpolicedepartment"},
      {"rm_relicstorage", "opn_magicmirror", "spr_bonus_40", nullptr},
      {"rm_policedepartment", "get_redhatbackpack", "spr_bonus_36", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.room) + " " + r.object);
    level3test::Fixture f;
    f.LoadWith(level3test::Story(r.before));
    f.H().Advance(1.5);
    f.Run([&] { f.Common().GotoRoom(r.room); });
    f.H().Advance(2);
    if (f.OnScreen() != r.room) {
      ADD_FAILURE() << "not in " << r.room << " but in " << f.OnScreen();
      continue;
    }
    const plat::Reach at = f.P().input().VisiblePoint(r.object);
    if (!at.ok()) {
      ADD_FAILURE() << at.Why(r.object);
      continue;
    }
    EXPECT_TRUE(f.H().Click(r.object));
    f.H().Advance(3);
    if (r.leads_to) EXPECT_EQ(f.OnScreen(), r.leads_to);
    else EXPECT_FALSE(f.S().Exists(r.object) && f.S().Visible(r.object)) << "the flower is taken";
    for (const std::string& seam : f.P().trace().Seams()) ADD_FAILURE() << seam;
  }
}

}  // namespace
