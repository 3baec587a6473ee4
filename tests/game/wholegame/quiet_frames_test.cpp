// Jumping over quiet frames changes nothing a player or a profile could tell:
// whole play-throughs run twice in process as `hoa` runs them, once stepping
// every frame and once jumping, give the same output, trace, saved files,
// frame count and clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/frontend.h"
#include "game/register.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = HOA_SOURCE_DIR;

struct Sitting {
  std::vector<std::string> options;  // besides the folders and the script
  fs::path script;
};

struct Played {
  std::string out;
  std::vector<std::string> trace;
  std::map<std::string, std::string> files;  // relative path -> contents
  std::vector<std::uint64_t> frames;
  std::vector<double> clock;
  std::uint64_t jumped = 0;
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "#: --start level2 ..." on a sitting's first line.
std::vector<std::string> OptionsOf(const fs::path& script) {
  std::ifstream in(script);
  std::string first;
  std::getline(in, first);
  std::vector<std::string> out;
  if (first.rfind("#: ", 0) != 0) return out;
  std::istringstream words(first.substr(3));
  for (std::string w; words >> w;) out.push_back(w);
  return out;
}

// Runs the sittings on one fresh profile folder, each as `hoa --script` runs it.
Played Play(const std::vector<Sitting>& sittings, bool jump, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir / "profiles");
  const bool before = plat::DefaultSkipQuietFrames();
  plat::SetDefaultSkipQuietFrames(jump);
  Played played;
  std::ostringstream out;
  for (const Sitting& s : sittings) {
    std::vector<std::string> args = {"--assets",    (kSource / "assets").string(), "--profiles",
                                     (dir / "profiles").string(), "--documents", (dir / "documents").string()};
    args.insert(args.end(), s.options.begin(), s.options.end());
    args.insert(args.end(), {"--script", s.script.string()});
    int code = 0;
    std::unique_ptr<app::Run> run = app::Run::Start(args, game::RegisterAll, out, &code);
    if (!run) {
      ADD_FAILURE() << s.script << " does not start: " << code;
      break;
    }
    EXPECT_EQ(run->platform().SkipsQuietFrames(), jump);
    run->session().ShowView();
    std::ifstream in(s.script);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line[first] == '#') continue;
      out << "> " << line << '\n';
      std::string error;
      const auto result = run->Command(line.substr(first), true, error);
      if (result == app::Session::Result::Failed) ADD_FAILURE() << s.script << ":" << number << ": " << error;
      if (result != app::Session::Result::Ok) break;
      run->session().ShowChanges();
      if (run->GameQuit()) break;
    }
    plat::Platform& p = run->platform();
    played.trace.insert(played.trace.end(), p.trace().Lines().begin(), p.trace().Lines().end());
    played.frames.push_back(p.FrameCount());
    played.clock.push_back(p.Now());
    played.jumped += p.FramesJumped();
  }
  plat::SetDefaultSkipQuietFrames(before);
  played.out = out.str();
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) played.files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
  return played;
}

void ExpectSame(const std::vector<Sitting>& sittings, const std::string& name) {
  const fs::path dir = fs::temp_directory_path() /
                       ("hoa-quiet-frames-" + name + "-" + std::to_string(::getpid()));
  // The pid keeps runs side by side (other checkouts) out of each other's folders.
  // One folder for both, so that paths in the trace agree.
  const Played stepped = Play(sittings, false, dir);
  const Played jumped = Play(sittings, true, dir);
  EXPECT_EQ(stepped.jumped, 0u);
  // A jump that never happens would prove nothing.
  ASSERT_GT(jumped.jumped, 0u);
  EXPECT_EQ(stepped.frames, jumped.frames);
  EXPECT_EQ(stepped.clock, jumped.clock);  // the same float sums, not merely close
  ASSERT_EQ(stepped.trace.size(), jumped.trace.size());
  for (std::size_t i = 0; i < stepped.trace.size(); ++i)
    ASSERT_EQ(stepped.trace[i], jumped.trace[i]) << "trace line " << i;
  EXPECT_EQ(stepped.out, jumped.out);
  ASSERT_FALSE(stepped.files.empty());
  EXPECT_EQ(stepped.files, jumped.files);
  fs::remove_all(dir);
}

TEST(QuietFrames, ChapterOnesPlayThroughIsTheSameJumpedOrStepped) {
  ExpectSame({{{"--start", "level1"}, kSource / "tests/playthrough/level1_study.hoa"}}, "level1");
}

TEST(QuietFrames, ChapterTwosSittingsAreTheSameJumpedOrStepped) {
  std::vector<fs::path> scripts;
  for (const auto& e : fs::directory_iterator(kSource / "tests/playthrough/level2"))
    if (e.path().extension() == ".hoa") scripts.push_back(e.path());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());
  std::vector<Sitting> sittings;
  for (const fs::path& s : scripts) sittings.push_back({OptionsOf(s), s});
  ExpectSame(sittings, "level2");
}

}  // namespace
