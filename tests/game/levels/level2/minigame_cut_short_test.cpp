// Chapter 2's minigames that test their saved state for the win at entry:
// a win cut short by the main menu, then the next entry
// (harness/minigame_cut_short.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level2/mg_invendingmachine/mg_invendingmachine.h"
#include "game/levels/level2/mg_onmagicstone/mg_onmagicstone.h"
#include "game/levels/level2/mg_onposter/mg_onposter.h"
#include "game/levels/level2/mg_onposter/poster_board.h"
#include "game/shared/progress.h"
#include "harness/minigame_cut_short.h"
#include "level2_fixture.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using level2test::Fixture;
using plat::Value;
namespace pb = game::poster_board;
namespace tab = game::mg_onmagicstone_tables;

Value& Rec(Fixture& f, std::string_view record) { return game::progress::RecordInUse(f.P(), record); }

// Pieces dragged in the minigame's own units.
void DragIn(Fixture& f, const std::string& piece, std::string_view game, plat::Point to) {
  hoatest::PointerDrag(f, f.S().ToField(piece), f.S().ToField(game, to));
}

// The ring in order but for stones 2 and 3; stone 3's drag puts it in order.
void RingOneSwapShort(Fixture& f) {
  Value ring = Value::array({1, 3, 2});
  for (int n = 4; n <= tab::kSlots; ++n) ring.push_back(n);
  Rec(f, "win_onmagicstone")["state"] = ring;
}
void RingInOrder(Fixture& f) {
  DragIn(f, game::mg_onmagicstone::Stone(3), game::mg_onmagicstone::kGame, tab::At(3));
  hoatest::Settle(f);
}

TEST(MinigameCutShort, TheNextEntryWinsWithoutATimedAchievementOrATimingEntry) {
  using game::mg_invendingmachine;
  using game::mg_onmagicstone;
  using game::mg_onposter;
  const std::vector<hoatest::CutShortCase<Fixture>> cases = {
      {"mg_invendingmachine", "win_invendingmachine", level2test::Story("win_invendingmachine"),
       [](Fixture& f) {
         // Three foods home; the first one slide to the right away.
         Rec(f, "win_invendingmachine")["state"] =
             Value::array({Value::array({Value::array({3, 1}), Value::array({4, 2}), Value::array({2, 4}),
                                         Value::array({1, 6})}),
                           Value::array({0, 1, 1, 1})});
       },
       [](Fixture& f) {
         ASSERT_TRUE(f.H().Click(mg_invendingmachine::Food(1)));
         hoatest::Settle(f);
         ASSERT_TRUE(f.H().Click("obj_invendingmachine_button_move_3"));
       }},
      {"mg_onmagicstone", "win_onmagicstone", level2test::Story("win_onmagicstone"),
       RingOneSwapShort,
       [](Fixture& f) {
         RingInOrder(f);
         ASSERT_TRUE(f.H().Click(mg_onmagicstone::kPlay));
       }},
      {"mg_onposter", "win_onposter", level2test::Story("win_onposter"),
       [](Fixture& f) {
         // Every piece in place but the last.
         pb::State almost = pb::Solved();
         almost.skip = false;
         almost.places[13] = 0;
         almost.pos[13] = pb::Start(14);
         pb::Write(Rec(f, "win_onposter"), almost);
       },
       [](Fixture& f) { DragIn(f, mg_onposter::Piece(14), mg_onposter::kGame, pb::Centre(14)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Fixture f;
    hoatest::WinCutShortThenEnterAgain(f, c);
  }
}

// Solved by hand and left before the run: the timing entry stays, so the
// next entry, whose run wins at once, counts as entered again.
TEST(MinigameCutShort, ARingSolvedAndLeftWinsAsEnteredAgain) {
  Fixture f;
  f.LoadWith(level2test::Story("win_onmagicstone"));
  for (double t = 0; t < 90 && f.P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) f.H().Advance(0.5);
  f.Run([&] { RingOneSwapShort(f); });
  hoatest::GoInto(f, "mg_onmagicstone");
  RingInOrder(f);
  hoatest::GoInto(f, "rm_forestthicket");
  ASSERT_TRUE(hoatest::InTiming(f, "mg_onmagicstone"));
  hoatest::GoInto(f, "mg_onmagicstone");
  for (double t = 0; t < 15 && !game::progress::IsDone(f.H().Progress("win_onmagicstone")); t += 0.05)
    f.H().Advance(0.05);
  ASSERT_TRUE(game::progress::IsDone(f.H().Progress("win_onmagicstone")));
  EXPECT_EQ(hoatest::AchievCount(f, "one_mg_less_one_min"), 0);
  EXPECT_FALSE(hoatest::InTiming(f, "mg_onmagicstone"));
  for (const std::string& seam : f.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
