// Every developer entry, in a developer build and in a player's: the
// console's load, Alt+F1, the developer keys, the interface's calls to the
// console, and the front end's test-profile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/frontend.h"
#include "cheater_fixture.h"
#include "game/register.h"
#include "game/shared/interface/interface.h"
#include "harness/harness.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(DeveloperGate, OnlyADeveloperBuildHasTheConsoleAndItsNotices) {
  for (const bool developer : {true, false}) {
    SCOPED_TRACE(developer);
    cheatertest::Console g(developer);
    g.Begin();
    EXPECT_EQ(g.P().modules().IsLoaded("cheater"), developer);
    EXPECT_EQ(g.S().Exists("cheater"), developer);
    EXPECT_EQ(g.S().Exists("hub_cheater_default"), developer);
    std::vector<std::string> sent;
    g.P().bus().SetRecorder([&sent](std::string_view name, const plat::Value&) { sent.emplace_back(name); });
    const std::string first = "clk_hangerget";
    g.Show();
    for (int key : {81, 19, 123}) g.Key(key);
    g.H().Advance(0.5);
    g.P().bus().SetRecorder(nullptr);
    const auto count = [&sent](std::string_view n) { return std::count(sent.begin(), sent.end(), n); };
    EXPECT_EQ(count(plat::msg::kAltF1), developer ? 1 : 0);
    EXPECT_EQ(count(plat::msg::kDeveloperKey), developer ? 3 : 0);
    EXPECT_EQ(g.Done(first), developer);
    // The interface calls the console only when it is there: no seam either way.
    g.Run([&] {
      g.Common().GotoRoom("ho_debris", 0);
      game::interface::Of(g.P())->CheaterStep();
    });
    g.H().Advance(3);
    for (const std::string& s : g.P().trace().Seams()) EXPECT_THAT(s, Not(HasSubstr("cheater"))) << s;
  }
}

std::string RunHoa(bool developer, const std::string& script, int* rc) {
  hoatest::TempDir assets("hoa-gate-assets"), profiles("hoa-gate-profiles"), documents("hoa-gate-docs");
  hoatest::CopyTree(hoatest::RepoAssets(), assets.path());
  std::vector<std::string> args = {"hoa", "--assets", assets.path().string(), "--profiles", profiles.path().string(),
                                   "--documents", documents.path().string(), "--start", "level1"};
  if (developer) args.push_back("--developer");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::istringstream in(script);
  std::ostringstream out;
  *rc = app::RunFrontEnd(static_cast<int>(args.size()), argv.data(), game::RegisterAll, in, out);
  return out.str();
}

TEST(DeveloperGate, TheFrontEndOffersTestProfileOnlyToADeveloperBuild) {
  for (const bool developer : {true, false}) {
    SCOPED_TRACE(developer);
    int rc = 0;
    const std::string out = RunHoa(developer, "help\ntest-profile\nquit\n", &rc);
    EXPECT_EQ(rc, 0) << out;
    if (developer) {
      EXPECT_THAT(out, HasSubstr("  test-profile"));
      EXPECT_THAT(out, HasSubstr("profile: CHEATER"));
    } else {
      EXPECT_THAT(out, Not(HasSubstr("test-profile  ")));
      EXPECT_THAT(out, HasSubstr("unknown command 'test-profile'"));
    }
  }
}

}  // namespace

namespace {

// The shell's tests stand a probe in for the console: what they call of it
// is what the console offers.
TEST(DeveloperGate, TheConsoleOffersWhatItsCallersAndStandInsUse) {
  hoatest::Harness h;
  const game::cheater real(h.P());
  const std::vector<std::string> ops = real.Operations();
  for (const char* op : {"Init", "Destroy", "Step", "UpdateRoom", "StartUpdateSubroom", "is_progress_executing_now"})
    EXPECT_TRUE(std::binary_search(ops.begin(), ops.end(), std::string(op))) << op;
}

}  // namespace
