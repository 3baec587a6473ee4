// Starting chapter 1 from the command line: the front end's whole start on
// the repository's assets, up to the first command it reads ("quit").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "game/register.h"

namespace {

namespace fs = std::filesystem;

void BM_StartLevel1(benchmark::State& state) {
  const fs::path profiles = fs::temp_directory_path() / "hoa-start-bench-profiles";
  fs::remove_all(profiles);
  fs::create_directories(profiles);
  const std::string assets = (fs::path(HOA_SOURCE_DIR) / "assets").string();
  std::vector<std::string> args = {"hoa", "--assets", assets, "--profiles", profiles.string(), "--start", "level1"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  int failures = 0;
  for (auto _ : state) {
    std::istringstream in("quit\n");
    std::ostringstream out;
    if (app::RunFrontEnd(static_cast<int>(argv.size()), argv.data(), game::RegisterAll, in, out) != 0) ++failures;
    benchmark::DoNotOptimize(out.str().size());
  }
  if (failures > 0) state.SkipWithError("the front end failed to start level1");
}
BENCHMARK(BM_StartLevel1)->Unit(benchmark::kMillisecond);

}  // namespace
