// Every row of every built room's step table of chapter 3, played live as
// the player does, then saved, reloaded and entered again
// (harness/step_rows.h tells the check).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level3/rm_witchhouse/rm_witchhouse.h"
#include "harness/step_rows.h"

namespace {

using hoatest::steprows::RowCase;
using hoatest::steprows::Table;

// The built rooms with a step table. A new room adds its line here.
const std::vector<Table>& Rooms() {
  static const std::vector<Table> rooms = {
      {"levels/level3/rm_witchhouse/mod_witchhouse.json", "rm_witchhouse",
       [](plat::Platform& p, const std::string&) {
         auto* r = p.modules().Get<game::rm_witchhouse>("rm_witchhouse");
         return r ? &r->Steps() : nullptr;
       }},
  };
  return rooms;
}

class Chapter3StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  hoatest::ChapterGame f_{"level3"};
};

TEST_P(Chapter3StepRows, PlayedLiveLooksTheSameAfterAReload) {
  hoatest::steprows::Runner(f_, Rooms(), GetParam(), {}).Run();
}

INSTANTIATE_TEST_SUITE_P(Rooms, Chapter3StepRows, ::testing::ValuesIn(hoatest::steprows::AllRows(Rooms())),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// Every close-up of a "closes" list, each of its takes as the last one.
class Chapter3Closes : public ::testing::TestWithParam<hoatest::steprows::CloseCase> {
 protected:
  hoatest::ChapterGame f_{"level3"};
};

TEST_P(Chapter3Closes, TheLastTakeClosesTheCloseUpAndItsGateGoes) {
  hoatest::steprows::ClosesRunner(f_, Rooms(), GetParam()).RunCloses();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Chapter3Closes);
INSTANTIATE_TEST_SUITE_P(Rooms, Chapter3Closes, ::testing::ValuesIn(hoatest::steprows::AllCloses(Rooms())),
                         [](const ::testing::TestParamInfo<hoatest::steprows::CloseCase>& i) {
                           return i.param.zz + "_" + i.param.take;
                         });

// No room of the chapter with a step table is left out of the list above.
TEST(Chapter3StepRowsList, EveryTableOfTheScenesIsPlayed) {
  EXPECT_EQ(hoatest::steprows::Unlisted(Rooms(), "levels/level3"), std::vector<std::string>{});
}

}  // namespace
