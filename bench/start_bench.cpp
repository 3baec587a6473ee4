// Starting chapter 1 from the command line on the repository's assets: the
// front end's start up to the first command it reads, and the whole run with
// "quit" and the teardown after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "game/register.h"

namespace {

namespace fs = std::filesystem;

// The input "quit": when `clock` is given, the first read pauses its timing,
// so what is timed ends where the game waits for its first command.
class QuitInput : public std::streambuf {
 public:
  explicit QuitInput(benchmark::State* clock) : clock_(clock) {}
  bool Paused() const { return paused_; }

 protected:
  int_type underflow() override {
    if (clock_ && !paused_) {
      clock_->PauseTiming();
      paused_ = true;
    }
    if (given_) return traits_type::eof();
    given_ = true;
    setg(text_, text_, text_ + 5);
    return traits_type::to_int_type(text_[0]);
  }

 private:
  benchmark::State* clock_;
  char text_[6] = "quit\n";
  bool paused_ = false;
  bool given_ = false;
};

void Run(benchmark::State& state, bool to_first_command) {
  const fs::path profiles = fs::temp_directory_path() / "hoa-start-bench-profiles";
  fs::remove_all(profiles);
  fs::create_directories(profiles);
  const std::string assets = (fs::path(HOA_SOURCE_DIR) / "assets").string();
  std::vector<std::string> args = {"hoa", "--assets", assets, "--profiles", profiles.string(), "--start", "level1"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  int failures = 0;
  for (auto _ : state) {
    QuitInput input(to_first_command ? &state : nullptr);
    std::istream in(&input);
    std::ostringstream out;
    if (app::RunFrontEnd(static_cast<int>(argv.size()), argv.data(), game::RegisterAll, in, out) != 0) ++failures;
    benchmark::DoNotOptimize(out.str().size());
    if (input.Paused()) state.ResumeTiming();
  }
  if (failures > 0) state.SkipWithError("the front end failed to start level1");
}

// Up to the first command, as a player waits for it.
void BM_StartLevel1(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_StartLevel1)->Unit(benchmark::kMillisecond);

// The whole run: the start, "quit" and the teardown a test or a benchmark
// waits for (the program itself ends without it).
void BM_StartLevel1AndQuit(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_StartLevel1AndQuit)->Unit(benchmark::kMillisecond);

}  // namespace
