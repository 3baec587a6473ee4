// `hoa --start CHAPTER` on a fresh profile folder: the front end chooses the
// profile "player" (made when missing) and the chapter is played on it.
#include <sstream>

#include <gtest/gtest.h>

#include "app/frontend.h"
#include "game/testchapter/testchapter.h"

namespace {

void RegisterGameAndTestChapter(plat::Modules& m) {
  game::RegisterAll(m);
  testchapter::Add<testchapter::Chapter>(m, testchapter::kChapterPath, "testchapter");
  testchapter::Add<testchapter::Hall>(m, testchapter::kHallPath, "rm_hall");
  testchapter::Add<testchapter::Attic>(m, testchapter::kAtticPath, "rm_attic");
}

TEST(StartCommand, PlaysAChapterFromAFreshProfileFolder) {
  hoatest::TempDir assets("hoa-start-assets"), profiles("hoa-start-profiles"), documents("hoa-start-docs");
  testchapter::CopyAssets(assets.path());
  std::vector<std::string> args = {"hoa",         "--assets",        assets.path().string(),
                                   "--profiles",  profiles.path().string(), "--documents",
                                   documents.path().string(), "--start", "testchapter"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::istringstream in("wait 0.6\nclick gzz_hall_box\nwait 0.6\nclick obj_box_key\nclick obj_box_close\n"
                        "wait 0.6\nclick grm_hall_attic\nwait 1.1\nquit\n");
  std::ostringstream out;
  ASSERT_EQ(app::RunFrontEnd(static_cast<int>(args.size()), argv.data(), RegisterGameAndTestChapter, in, out), 0)
      << out.str();

  // The room switch saved the profile that the front end chose.
  plat::Trace trace;
  plat::ProfileStore store(profiles.path(), trace);
  EXPECT_EQ(store.List(), std::vector<std::string>{"player"});
  EXPECT_EQ(store.Current(), "player");
  ASSERT_TRUE(store.Load());
  const plat::Value& std_table = store.Global()["progress"]["std"];
  EXPECT_EQ(std_table["get_key"]["done"], 1);
  EXPECT_EQ(std_table["common"]["currentroom"], "rm_attic");
}

}  // namespace
