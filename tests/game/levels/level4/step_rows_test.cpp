// Every row of every built room's step table of the bonus chapter, played
// live as the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/rm_ingingerbreadhouse/rm_ingingerbreadhouse.h"
#include "harness/step_rows.h"

namespace {

using hoatest::steprows::RowCase;
using hoatest::steprows::Table;

// The built rooms with a step table, in the room list's order. A new room
// adds its line here.
const std::vector<Table>& Rooms() {
  static const std::vector<Table> rooms = {
      {"levels/level4/rm_ingingerbreadhouse/mod_ingingerbreadhouse.json", "rm_ingingerbreadhouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_ingingerbreadhouse>("rm_ingingerbreadhouse");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

class Level4StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  hoatest::ChapterGame f_{"level4"};
};

TEST_P(Level4StepRows, PlayedLiveLooksTheSameAfterAReload) {
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {}).Run();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Level4StepRows);
INSTANTIATE_TEST_SUITE_P(Rooms, Level4StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// Every close-up of a "closes" list, each of its takes as the last one.
class Level4Closes : public ::testing::TestWithParam<hoatest::steprows::CloseCase> {
 protected:
  hoatest::ChapterGame f_{"level4"};
};

TEST_P(Level4Closes, TheLastTakeClosesTheCloseUpAndItsGateGoes) {
  hoatest::steprows::ClosesRunner(f_, Rooms(), GetParam()).RunCloses();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Level4Closes);
INSTANTIATE_TEST_SUITE_P(Rooms, Level4Closes, ::testing::ValuesIn(hoatest::steprows::AllCloses(Rooms())),
                         [](const ::testing::TestParamInfo<hoatest::steprows::CloseCase>& i) {
                           return i.param.zz + "_" + i.param.take;
                         });

// No room of the chapter with a step table is left out of the list above.
TEST(Level4StepRowsList, EveryTableOfTheScenesIsPlayed) {
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level4"), std::vector<std::string>{});
}

}  // namespace
