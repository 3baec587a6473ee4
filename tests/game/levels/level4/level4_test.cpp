// The bonus chapter's start: its widgets, tables and map; entries to the
// saved room and afresh; the progress list and its hint pairs as data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/common/chapter_file.h"
#include "harness/chapter_lists.h"
#include "level4_fixture.h"

namespace {

const game::chapter::File& ChapterFile() { return hoatest::ChapterFile("level4"); }

TEST(Level4Data, TheChapterFileReadsWithoutProblems) {
  EXPECT_EQ(ChapterFile().problems, std::vector<std::string>{});
  EXPECT_EQ(ChapterFile().type, "ext");
  EXPECT_EQ(ChapterFile().start, "mg_trollrift");
}

}  // namespace
