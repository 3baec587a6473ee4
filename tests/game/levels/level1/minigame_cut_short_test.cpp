// Chapter 1's minigames that test their saved state for the win at entry:
// a win cut short by the main menu, then the next entry
// (harness/minigame_cut_short.h).
#include <gtest/gtest.h>

#include <vector>

#include "game/levels/level1/mg_memories/mg_memories.h"
#include "game/shared/progress.h"
#include "harness/minigame_cut_short.h"
#include "level1_fixture.h"

namespace {

using level1test::Fixture;
using plat::Value;

Value& Rec(Fixture& f, std::string_view record) { return game::progress::RecordInUse(f.P(), record); }

TEST(MinigameCutShort, TheNextEntryWinsWithoutATimedAchievementOrATimingEntry) {
  using game::mg_memories;
  const std::vector<hoatest::CutShortCase<Fixture>> cases = {
      {"mg_key", "win_key", {"beg_level1", "tutor_11", "use_magnet", "opn_key"},
       // Stage 3 on node 63: arrow 5 leads to its end.
       [](Fixture& f) { Rec(f, "win_key")["state"] = Value::array({3, 63}); },
       [](Fixture& f) { ASSERT_TRUE(f.H().Click("obj_key_arrow_5")); }},
      {"mg_memories", "win_memories", {"beg_level1", "win_pursuit", "opn_nearhome", "tutor_11", "opn_memories"},
       // Stage 3 with clouds 1 and 2 in place.
       [](Fixture& f) {
         Rec(f, "win_memories")["state"] =
             Value::array({Value::array({0.3, 0.6, 0.5}), 3, Value::array({1, 1, 1})});
       },
       [](Fixture& f) {
         const plat::Point from = f.S().ToField("spr_memories_cloud_3");
         hoatest::PointerDrag(f, from, {from.x, mg_memories::CloudY(0.8)});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Fixture f;
    hoatest::WinCutShortThenEnterAgain(f, c);
  }
}

}  // namespace
