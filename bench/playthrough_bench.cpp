// Chapter 1's play-through in process, as `hoa --script` plays it, stepping
// every frame (0) and jumping over quiet frames (1). The counters give the
// game time played per wall second and the share of frames jumped.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "game/register.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

void BM_Level1PlayThrough(benchmark::State& state) {
  const bool jump = state.range(0) != 0;
  const fs::path source = HOA_SOURCE_DIR;
  const fs::path dir = fs::temp_directory_path() / "hoa-playthrough-bench";
  const std::string script = (source / "tests/playthrough/level1_study.hoa").string();
  // The setting outlives this benchmark, so the old value is kept and put back after the loop. The
  // error paths below therefore leave by break, not return, which would skip the restore.
  const bool before = plat::DefaultSkipQuietFrames();
  plat::SetDefaultSkipQuietFrames(jump);
  double game_seconds = 0;
  double frames = 0;
  double jumped = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Untimed: each pass starts with an empty profile folder, so nothing saved by the pass before
    // carries over.
    fs::remove_all(dir);
    fs::create_directories(dir / "profiles");
    state.ResumeTiming();
    std::ostringstream out;
    // Start only checks that the script can be opened; its lines are fed by the loop below.
    std::unique_ptr<app::Run> run = app::Run::Start(
        {"--assets", (source / "assets").string(), "--profiles", (dir / "profiles").string(), "--documents",
         (dir / "documents").string(), "--start", "level1", "--script", script},
        game::RegisterAll, out);
    if (!run) {
      state.SkipWithError("level1 does not start");
      break;
    }
    std::ifstream in(script);
    bool failed = false;
    for (std::string line; std::getline(in, line) && !failed;) {
      // Blank lines and comments are skipped even when indented: "  # note" has its first
      // character at 2, a '#'. A line holding just "\r" gives npos.
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line[first] == '#') continue;
      std::string error;
      // Passing true applies the script rules, so a seam also counts as a failure.
      const auto result = run->Command(line.substr(first), true, error);
      failed = result == app::Session::Result::Failed;
      // A Quit ends the script here too, but leaves failed false, so the pass still counts.
      if (result != app::Session::Result::Ok) break;
      run->session().ShowChanges();
    }
    if (failed) {
      state.SkipWithError("the play-through failed");
      break;
    }
    // Read while the run is alive; its destructor closes the game at the end of the pass, inside
    // the timing.
    game_seconds += run->platform().Now();
    frames += static_cast<double>(run->platform().FrameCount());
    jumped += static_cast<double>(run->platform().FramesJumped());
    benchmark::DoNotOptimize(out.str().size());
  }
  plat::SetDefaultSkipQuietFrames(before);
  state.counters["game_s"] = benchmark::Counter(game_seconds, benchmark::Counter::kAvgIterations);
  // Three passes of 200 game seconds in 1.5 measured seconds give game_s 200 and x_real_time 400.
  state.counters["x_real_time"] = benchmark::Counter(game_seconds, benchmark::Counter::kIsRate);
  // No frames are counted when the first pass fails, hence the guard against dividing by zero.
  state.counters["jumped"] = frames > 0 ? jumped / frames : 0;
}
BENCHMARK(BM_Level1PlayThrough)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
