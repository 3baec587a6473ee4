// Every way a run of the front end ends closes the game: the closing notice
// first, then the save, so that nothing played since the last save is lost.
#include "app/frontend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "harness/front_end_run.h"
#include "harness/harness.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "test_game.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kAssets = std::string(HOA_SOURCE_DIR) + "/tests/app/assets";

// The test game's shell, with what this file needs on top: the closing
// notice counted into the profile (so the file shows it came before the
// save), and keys that quit through the game, raise a signal or make the
// next write of the profile fail.
class ClosingShell : public demo::Common {
 public:
  explicit ClosingShell(plat::Platform& p) : Common(p) {
    plat_.bus().Subscribe(plat::msg::kAppClosing, [pp = &plat_](const plat::Value&) {
      plat::Value& g = pp->profile_global();
      g["closing_notices"] = plat::Num(plat::Member(g, "closing_notices")) + 1;
    });
    Op("key", [this](const plat::Value&) {
      const std::string key = plat_.input().Current().key;
      if (key == "q") plat_.desktop().Quit();
      if (key == "int") std::raise(SIGINT);
      if (key == "term") std::raise(SIGTERM);
      if (key == "hup") std::raise(SIGHUP);
      if (key == "nowrite") plat_.profiles().SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
      // A move set going that never rests before the end.
      if (key == "move") {
        plat_.profiles().MoveBegins();
        plat_.profile_global()["half_moved"] = 1;
      }
      return plat::Value();
    });
  }
};

void Register(plat::Modules& m) {
  demo::RegisterAll(m);
  demo::Add<ClosingShell>(m, "assets/shared/mod_common", "common");
}

std::vector<std::string> Args(const std::filesystem::path& profiles, const std::filesystem::path& documents) {
  return {"hoa", "--assets", kAssets, "--profiles", profiles.string(), "--documents", documents.string(),
          "--profile", "Anna"};
}

using Outcome = hoatest::FrontEndOutcome;

class Closing : public ::testing::Test {
 protected:
  Outcome Run(const std::string& input, std::vector<std::string> extra = {}) {
    std::vector<std::string> all = Args(Profiles(), documents_.path());
    all.insert(all.end(), extra.begin(), extra.end());
    return hoatest::RunFrontEnd(std::move(all), input, Register);
  }

  // profile_global as a later start reads it.
  plat::Value Stored() const {
    plat::PlatformOptions po;
    po.assets = kAssets;
    po.profiles = Profiles();
    po.documents = documents_.path();
    plat::Platform p(po);
    EXPECT_TRUE(p.profiles().Choose("Anna"));
    const auto stored = p.profiles().Stored();
    return stored ? *stored : plat::Value();
  }

  static std::string LastLine(std::string s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s.substr(s.rfind('\n') + 1);
  }

  // A folder of its own for each case of a table.
  std::filesystem::path Profiles() const { return profiles_.path() / std::to_string(folder_); }
  int folder_ = 0;
  hoatest::TempDir profiles_{"hoa-close-profiles"};
  hoatest::TempDir documents_{"hoa-close-documents"};
  hoatest::TempDir scripts_{"hoa-close-scripts"};
};

// The key taken was never saved before the end: only the close keeps it,
// and the notice's count in the file shows the notice went out first, once.
TEST_F(Closing, EveryEndSendsTheClosingNoticeAndThenSaves) {
  const std::string take = "click obj_box\nclick obj_key\n";
  struct Case {
    const char* what;
    std::string input;
    int code;
    std::string last;
  };
  const Case cases[] = {
      {"quit", take + "quit\nlook\n", 0, "inventory: inv_key"},
      {"the end of the input", take, 0, "inventory: inv_key"},
      {"the game's own quit", take + "key q\nlook\n", 0, "the game has quit"},
      {"SIGINT", take + "key int\nlook\n", 128 + SIGINT, "SIGINT: the game closes"},
      {"SIGTERM", take + "key term\nlook\n", 128 + SIGTERM, "SIGTERM: the game closes"},
      {"SIGHUP", take + "key hup\nlook\n", 128 + SIGHUP, "SIGHUP: the game closes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++folder_;
    const Outcome o = Run(c.input);
    EXPECT_EQ(o.code, c.code) << o.out;
    EXPECT_EQ(LastLine(o.out), c.last) << o.out;
    const plat::Value g = Stored();
    EXPECT_EQ(plat::Num(plat::Member(g, "closing_notices")), 1) << g.dump();
    EXPECT_EQ(g["progress"]["std"]["get_key"]["done"], 1) << g.dump();
  }
}

// A move still under way at the end is undone: the file holds what was
// played before it, and what the closing notice wrote after it.
TEST_F(Closing, AMoveUnderWayAtTheEndIsUndoneAndTheNoticeStillKept) {
  const Outcome o = Run("click obj_box\nclick obj_key\nkey move\nquit\n");
  EXPECT_EQ(o.code, 0) << o.out;
  const plat::Value g = Stored();
  EXPECT_EQ(g["progress"]["std"]["get_key"]["done"], 1) << g.dump();
  EXPECT_FALSE(g.contains("half_moved")) << g.dump();
  EXPECT_EQ(plat::Num(plat::Member(g, "closing_notices")), 1) << g.dump();
}

// A script that fails still closes the game as the player's would: what was
// played up to the failing line is kept.
TEST_F(Closing, AFailedScriptLineClosesAndKeepsWhatWasPlayed) {
  const auto file = scripts_.path() / "fails.hoa";
  std::ofstream(file) << "click obj_box\nclick obj_key\nexpect room rm_nowhere\n";
  const Outcome o = Run("", {"--script", file.string()});
  EXPECT_EQ(o.code, 1);
  EXPECT_THAT(o.out, EndsWith("script:3: expected room rm_nowhere, the room is rm_hall\n"));
  EXPECT_EQ(Stored()["progress"]["std"]["get_key"]["done"], 1);
}

// With no profile chosen in the run there is nothing to save over: the
// close writes nothing and says nothing.
TEST_F(Closing, WithoutAProfileTheCloseSavesNothing) {
  std::vector<std::string> all = {"hoa", "--assets", kAssets, "--profiles", Profiles().string(),
                                  "--documents", documents_.path().string()};
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::istringstream in("click obj_box\nclick obj_key\nquit\n");
  std::ostringstream out;
  EXPECT_EQ(app::RunFrontEnd(static_cast<int>(all.size()), argv.data(), Register, in, out), 0);
  EXPECT_THAT(out.str(), Not(HasSubstr("could not be saved")));
  EXPECT_FALSE(std::filesystem::exists(Profiles() / "profiles.json"));
}

// A save that fails at close is told, the run fails, and the file holds
// the last save that worked, whole.
TEST_F(Closing, ASaveThatFailsAtCloseIsToldAndTheFileBeforeStaysWhole) {
  const Outcome o = Run("click obj_box\nclick obj_key\nclick btn_zz_box_close\nsave\n"
                        "drag inv_key obj_door\nkey nowrite\nquit\n");
  EXPECT_EQ(o.code, 1);
  EXPECT_EQ(LastLine(o.out), "the profile could not be saved at close (cannot write p1.json); the profile saved before is kept");
  const plat::Value g = Stored();
  EXPECT_EQ(g["progress"]["std"]["get_key"]["done"], 1) << g.dump();
  EXPECT_FALSE(g["progress"]["std"].contains("open_door")) << g.dump();
  EXPECT_FALSE(g.contains("closing_notices")) << g.dump();
}

// The program on a terminal: a signal that comes while the game waits for
// the player's next line closes it there, with the profile saved.
TEST_F(Closing, ASignalWhileTheTerminalWaitsClosesAndSaves) {
  GTEST_FLAG_SET(death_test_style, "fast");
  int commands[2];
  ASSERT_EQ(::pipe(commands), 0);
  const auto out_file = scripts_.path() / "out.txt";
  std::vector<std::string> all = Args(Profiles(), documents_.path());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::dup2(commands[0], STDIN_FILENO);
    ::close(commands[0]);
    ::close(commands[1]);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::ofstream out(out_file);
    const int code =
        app::RunFrontEnd(static_cast<int>(all.size()), argv.data(), Register, std::cin, out, app::Ending::kExitProcess);
    out.flush();
    ::_exit(code);
  }
  ::close(commands[0]);
  const std::string input = "click obj_box\nclick obj_key\n";
  ASSERT_EQ(::write(commands[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // The pipe stays open: the game waits for more. Once both lines are played
  // (the key's flight shows in the bar), the signal comes.
  bool played = false;
  for (int i = 0; i < 200 && !played; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    played = hoatest::ReadFile(out_file).find("inventory: inv_key") != std::string::npos;
  }
  ASSERT_TRUE(played) << hoatest::ReadFile(out_file);
  ::kill(child, SIGTERM);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(commands[1]);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_EQ(LastLine(hoatest::ReadFile(out_file)), "SIGTERM: the game closes");
  EXPECT_EQ(Stored()["progress"]["std"]["get_key"]["done"], 1);
}

}  // namespace
