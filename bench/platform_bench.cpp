// Hot paths of the platform: name lookup, one frame, scene-data load,
// profile save and load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/scene_data.h"

namespace {

// Empties and recreates the folder on each call. The path depends on the tag alone, so a second
// call with the same tag deletes what the first caller left there, and no two live platforms may
// share a tag.
std::filesystem::path BenchFolder(const char* tag) {
  auto p = std::filesystem::temp_directory_path() / (std::string("hoa-bench-") + tag);
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

plat::PlatformOptions Options() {
  plat::PlatformOptions o;
  o.assets = BenchFolder("assets");
  o.profiles = BenchFolder("profiles");
  o.documents = BenchFolder("documents");
  return o;
}

void BM_Lookup(benchmark::State& state) {
  plat::Platform p(Options());
  for (int i = 0; i < 5000; ++i)
    p.scene().Create("spr_object_" + std::to_string(i), plat::Kind::Sprite, "layer_level_internal");
  // The index lies within the 0 to 4999 created above, so the lookup is a hit. The string is built
  // before the loop, which leaves only Find in the timing.
  const std::string name = "spr_object_4321";
  for (auto _ : state) benchmark::DoNotOptimize(p.scene().Find(std::string_view(name)));
}
BENCHMARK(BM_Lookup);

void BM_Frame(benchmark::State& state) {
  plat::Platform p(Options());
  auto& s = p.scene();
  for (int i = 0; i < 2000; ++i) s.Create("spr_o" + std::to_string(i), plat::Kind::Sprite, "layer_level_internal");
  // Only spr_o0 to spr_o299 get an animation; the other 1700 sprites stand still and still belong
  // to the scene being stepped.
  for (int i = 0; i < 300; ++i)
    p.anim().Start("spr_o" + std::to_string(i), plat::Channel::X, {{0, 0, {0}}, {1.0, 0, {100}}}, nullptr, true);
  for (int i = 0; i < 100; ++i) {
    const std::string t = "tmr_" + std::to_string(i);
    s.CreateTimer(t, "layer_level_internal");
    s.TimerStart(t, 1e9);
  }
  for (auto _ : state) p.StepFrame();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_SceneDataLoad(benchmark::State& state) {
  plat::Value doc{{"objects", plat::Value::array()}};
  for (int i = 0; i < 500; ++i)
    doc["objects"].push_back({{"name", "spr_x" + std::to_string(i)},
                              {"kind", "sprite"},
                              {"parent", "layer_level_internal"},
                              {"x", i},
                              {"y", i},
                              {"width", 40},
                              {"height", 40},
                              {"events", {{"click", "rm_x:clk_x"}}}});
  // The file needs a tag of its own: Options() runs again in every pass and empties the assets,
  // profiles and documents folders, but not this one.
  const auto file = BenchFolder("scene") / "mod_x.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the loop first reads the file.
  std::ofstream(file) << doc.dump();
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass loads into a new platform, not one already holding the 500 objects. Its set-up is
    // untimed, but its destruction falls after ResumeTiming and is counted.
    plat::Platform p(Options());
    state.ResumeTiming();
    auto r = plat::LoadSceneData(p.scene(), p.trace(), file.string());
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_SceneDataLoad)->Unit(benchmark::kMillisecond);

plat::Value BigProfile() {
  plat::Value g{{"gamemode", 1}, {"progress", plat::Value::object()}};
  // Grows the profile until its serialized text reaches 102400 bytes. An entry takes some 55
  // bytes, so it stops near 1850 entries. Every check serializes the whole value again, so build
  // it outside a timed loop.
  for (int i = 0; g.dump().size() < 100 * 1024; ++i)
    g["progress"]["std"]["get_item_" + std::to_string(i)] = {{"done", i % 2}, {"start", 1}, {"state", "abcdefgh"}};
  return g;
}

void BM_ProfileSave(benchmark::State& state) {
  plat::Platform p(Options());
  p.profiles().Add("bench");
  p.profiles().Choose("bench");
  p.profile_global() = BigProfile();
  for (auto _ : state) benchmark::DoNotOptimize(p.profiles().Save());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad(benchmark::State& state) {
  plat::Platform p(Options());
  p.profiles().Add("bench");
  p.profiles().Choose("bench");
  p.profile_global() = BigProfile();
  // Writes the file once, untimed, so that Load has the big profile to read.
  p.profiles().Save();
  for (auto _ : state) benchmark::DoNotOptimize(p.profiles().Load());
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
