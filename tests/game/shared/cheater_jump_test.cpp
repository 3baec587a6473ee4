// The developer's chapter jumps on the real game: a built chapter starts
// afresh, a chapter not built yet is refused before anything changes.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/shared/chapter_jump.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"

namespace {

namespace rec = game::rec;

hoatest::GameOptions Developer() {
  hoatest::GameOptions o;
  o.device.developer = true;
  return o;
}

struct Jump {
  const char* what;
  bool by_key;
  int key;              // F-key number when by_key
  const char* chapter;  // else the chapter named
  bool starts;
  const char* fresh = "level1";  // the chapter it starts
};

TEST(ChapterJump, ABuiltChapterStartsAfreshAndOneNotBuiltIsRefusedBeforeTheSwitch) {
  for (const Jump j : {Jump{"F1", true, 1, "", true}, Jump{"by name", false, 0, "level1", true},
                       Jump{"F4, the bonus chapter", true, 4, "", true, "level4"},
                       Jump{"no module by name", false, 0, "secretroom", false},
                       Jump{"a path", false, 0, "../level1", false}, Jump{"nothing named", false, 0, "", false}}) {
    SCOPED_TRACE(j.what);
    hoatest::ChapterGame g("level1", Developer());
    g.LoadWith({"get_cane"});
    g.H().Advance(3);
    g.Run([&] { g.Common().GotoRoom("rm_nearhome", 0); });
    g.H().Advance(3);
    const std::filesystem::path saved = g.H().Profiles();
    const auto stamp = [&] {
      std::uintmax_t bytes = 0;
      for (const auto& e : std::filesystem::recursive_directory_iterator(saved))
        if (e.is_regular_file()) bytes += e.file_size() + static_cast<std::uintmax_t>(
                                              e.last_write_time().time_since_epoch().count());
      return bytes;
    };
    const auto before = stamp();
    const std::string room_before = g.OnScreen();
    const std::size_t lines = g.H().TraceLines().size();
    bool started = false;
    g.Run([&] { started = j.by_key ? game::JumpByFunctionKey(g.P(), j.key) : game::JumpToChapter(g.P(), j.chapter); });
    g.H().Advance(3);
    EXPECT_EQ(started, j.starts);
    if (j.starts) {
      // As a new game stands after the same time: only what the start room marks itself.
      hoatest::ChapterGame fresh(j.fresh, Developer());
      fresh.Start();
      fresh.H().Advance(3);
      EXPECT_EQ(g.OnScreen(), fresh.OnScreen());
      for (const std::string& name : g.Hubs().game.progress_names) {
        EXPECT_EQ(game::progress::IsDone(g.H().Progress(name)), game::progress::IsDone(fresh.H().Progress(name)))
            << name;
        EXPECT_EQ(game::progress::IsStarted(g.H().Progress(name)),
                  game::progress::IsStarted(fresh.H().Progress(name)))
            << name;
      }
      EXPECT_FALSE(game::progress::IsDone(g.H().Progress("get_cane")));
    } else {
      // The run goes on where it was; nothing was written.
      EXPECT_EQ(g.OnScreen(), room_before);
      EXPECT_EQ(stamp(), before);
      EXPECT_TRUE(game::progress::IsDone(g.H().Progress("get_cane")));
      ASSERT_EQ(g.H().TraceLines().size(), lines + 1);
      EXPECT_NE(g.H().TraceLines().back().find("the jump is refused"), std::string::npos);
    }
  }
}

}  // namespace
