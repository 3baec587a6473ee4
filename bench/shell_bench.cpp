// The shell's hot paths: one round of story events through the subscriber
// map and the event queue, and a room switch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/module_base.h"
#include "game/register.h"
#include "game/shared/common.h"
#include "game/shared/room.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchFolder(const char* tag) {
  auto p = fs::temp_directory_path() / (std::string("hoa-shell-bench-") + tag);
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// The game's modules on the repository's shared scene data, with a shell
// started on a chapter that does not exist (hubs and switchers only).
std::unique_ptr<plat::Platform> Shell() {
  plat::PlatformOptions o;
  o.assets = BenchFolder("assets");
  o.profiles = BenchFolder("profiles");
  o.documents = BenchFolder("documents");
  const fs::path repo = fs::path(HOA_SOURCE_DIR) / "assets";
  const auto opts = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const char* entry : {"shared", "levels/common", "strings.json", "strings_qz.json"}) {
    if (!fs::exists(repo / entry)) continue;
    fs::create_directories((o.assets / entry).parent_path());
    fs::copy(repo / entry, o.assets / entry, opts);
  }
  auto p = std::make_unique<plat::Platform>(o);
  game::RegisterAll(p->modules());
  p->StartLogic("bench", std::nullopt);
  return p;
}

void BM_EventRound(benchmark::State& state) {
  auto p = Shell();
  game::common& c = *p->modules().Get<game::common>("common");
  constexpr int kRooms = 15, kNames = 400;
  std::vector<std::string> rooms, names;
  for (int r = 1; r <= kRooms; ++r) rooms.push_back("rm_room" + std::to_string(r));
  for (int n = 1; n <= kNames; ++n) names.push_back("use_step" + std::to_string(n));
  long calls = 0;
  for (auto _ : state) {
    c.cmn().subscribers.clear();
    for (int n = 1; n <= kNames; ++n) {
      const std::string& name = names[n - 1];
      c.AddSubscriber(name, [&calls] { ++calls; });
      for (int k = 2; k <= 3; ++k) c.AddSubscriber(name, [&calls] { ++calls; }, rooms[(n + k) % kRooms]);
    }
    for (int n = 1; n <= kNames; n += 2) c.AddSubscribersToQueue(names[n - 1]);
    for (const std::string& r : rooms) c.CallRoomEventHandlers(r);
    for (int n = 2; n <= kNames; n += 2) c.CallEventHandler(names[n - 1], rooms[n % kRooms]);
    for (const std::string& r : rooms) c.CallRoomEventHandlers(r);
  }
  benchmark::DoNotOptimize(calls);
  state.counters["calls/round"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EventRound)->Unit(benchmark::kMicrosecond);

class BenchRoom : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  void Init() override {}
};

// Two rooms of 60 objects each, 200 entries of other rooms waiting in the
// queue; autosave off (a save is file I/O, measured with the platform).
struct SwitchSetup {
  std::unique_ptr<plat::Platform> p = Shell();
  game::common* c = nullptr;
  game::room* switcher = nullptr;
  SwitchSetup() {
    plat::Scene& s = p->scene();
    for (const char* r : {"rm_a", "rm_b"}) {
      s.Create(r, plat::Kind::Object, game::room::kRoomHub);
      for (int i = 0; i < 60; ++i) s.Create(std::string("spr_") + r + std::to_string(i), plat::Kind::Sprite, r);
      p->modules().Register(std::string("bench/") + r, r, [](plat::Platform& q) { return std::make_unique<BenchRoom>(q); });
      p->LoadModule(std::string("bench/") + r);
    }
    c = p->modules().Get<game::common>("common");
    switcher = p->modules().Get<game::room>("room");
    for (int i = 0; i < 200; ++i) c->AddSubscriber("use_wait" + std::to_string(i), [] {}, "rm_elsewhere");
    for (int i = 0; i < 200; ++i) c->AddSubscribersToQueue("use_wait" + std::to_string(i));
    p->Run([&] { c->GotoRoom("rm_a"); });
    p->Advance(1.0);
  }
};

// GotoRoom and the two turns of the switch run at once, without the fades.
void BM_RoomSwitchLogic(benchmark::State& state) {
  SwitchSetup b;
  bool to_b = true;
  for (auto _ : state) {
    b.p->Run([&] {
      b.c->GotoRoom(to_b ? "rm_b" : "rm_a");
      b.switcher->EventAnimEnd("hide_with_black");
      b.switcher->EventAnimEnd("show_with_black");
    });
    to_b = !to_b;
  }
}
BENCHMARK(BM_RoomSwitchLogic)->Unit(benchmark::kMicrosecond);

// The whole switch with its second of fades stepped frame by frame.
void BM_RoomSwitchWithFades(benchmark::State& state) {
  SwitchSetup b;
  bool to_b = true;
  for (auto _ : state) {
    b.p->Run([&] { b.c->GotoRoom(to_b ? "rm_b" : "rm_a"); });
    b.p->Advance(1.0);
    to_b = !to_b;
  }
}
BENCHMARK(BM_RoomSwitchWithFades)->Unit(benchmark::kMicrosecond);

}  // namespace
