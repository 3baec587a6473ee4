// Every row of every built room's step table, played live as the player
// does, then saved, reloaded and entered again: the objects the room's steps
// touch and the bar look as the live run left them, and no seam is met.
//
// A row is played on a game where every step the chapter lists before it is
// done (a touch, which the chapter does not list, where the row above it
// stands). A row without a handler of its own is played through the hit
// test: its close-up opened by its gate, its item dragged onto its place or
// its object clicked; a row no object binds (a step that follows another)
// by its generic live handler. A row with a C++ handler plays its table part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level1/ho_debris/ho_debris.h"
#include "game/levels/level1/mg_key/mg_key.h"
#include "game/levels/level1/ho_intohollow/ho_intohollow.h"
#include "game/levels/level1/rm_apartmentlivingroom/rm_apartmentlivingroom.h"
#include "game/levels/level1/rm_bedroom/rm_bedroom.h"
#include "game/levels/level1/rm_castlegate/rm_castlegate.h"
#include "game/levels/level1/rm_entrancehall/rm_entrancehall.h"
#include "game/levels/level1/rm_kitchen/rm_kitchen.h"
#include "game/levels/level1/rm_nearcastle/rm_nearcastle.h"
#include "game/levels/level1/rm_doctorstudy/rm_doctorstudy.h"
#include "game/levels/level1/rm_nearhome/rm_nearhome.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/anim.h"
#include "platform/trace.h"

namespace {

namespace fs = std::filesystem;
using plat::Value;

// The built rooms with a step table: the scene data file and how to reach
// the room's table in a running game. A new room adds its line here.
struct Room {
  std::string file;    // under assets/
  std::string module;  // public name
  std::function<game::StorySteps*(plat::Platform&)> steps;
  bool walk_in = false;  // a room the load does not start in: gone to after each load
};
const std::vector<Room>& Rooms() {
  static const std::vector<Room> rooms = {
      {"levels/level1/rm_doctorstudy/mod_doctorstudy.json", "rm_doctorstudy",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_doctorstudy>("rm_doctorstudy");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level1/ho_debris/mod_debris.json", "ho_debris",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::ho_debris>("ho_debris");
         return r ? &r->Steps() : nullptr;
       }},
      {"levels/level1/rm_nearhome/mod_nearhome.json", "rm_nearhome",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_nearhome>("rm_nearhome");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_apartmentlivingroom/mod_apartmentlivingroom.json", "rm_apartmentlivingroom",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_apartmentlivingroom>("rm_apartmentlivingroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_bedroom/mod_bedroom.json", "rm_bedroom",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_bedroom>("rm_bedroom");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_kitchen/mod_kitchen.json", "rm_kitchen",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_kitchen>("rm_kitchen");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_castlegate/mod_castlegate.json", "rm_castlegate",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_castlegate>("rm_castlegate");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/mg_key/mod_key.json", "mg_key",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::mg_key>("mg_key");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/ho_intohollow/mod_intohollow.json", "ho_intohollow",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::ho_intohollow>("ho_intohollow");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_nearcastle/mod_nearcastle.json", "rm_nearcastle",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_nearcastle>("rm_nearcastle");
         return r ? &r->Steps() : nullptr;
       },
       true},
      {"levels/level1/rm_entrancehall/mod_entrancehall.json", "rm_entrancehall",
       [](plat::Platform& p) {
         auto* r = p.modules().Get<game::rm_entrancehall>("rm_entrancehall");
         return r ? &r->Steps() : nullptr;
       },
       true},
  };
  return rooms;
}

Value Read(const fs::path& file) {
  std::ifstream in(file);
  return Value::parse(in, nullptr, false);
}

struct RowCase {
  std::size_t room;
  std::size_t index;
  std::string name;
};

std::vector<RowCase> AllRows() {
  std::vector<RowCase> out;
  for (std::size_t r = 0; r < Rooms().size(); ++r) {
    const Value doc = Read(hoatest::RepoAssets() / Rooms()[r].file);
    const Value& steps = plat::Member(doc, "steps");
    if (!steps.is_array()) continue;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      // A step the room's opening plays has no live run of its own to play
      // here: the room's own tests play it.
      if (plat::Str(plat::Member(steps[i], "handler")) == "Open") continue;
      out.push_back({r, i, plat::Str(plat::Member(steps[i], "name"))});
    }
  }
  return out;
}

class StepRows : public ::testing::TestWithParam<RowCase> {
 protected:
  level1test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  game::StorySteps& Steps() { return *Rooms()[GetParam().room].steps(P()); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }

  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }

  // A saved game with `done` done (no tutorials), loaded.
  void LoadWith(const std::vector<std::string>& done) {
    if (game::HubsOf(P()) == nullptr) {
      f_.Start();
      H().Advance(0.1);
    }
    f_.Run([&] {
      for (const std::string& step : done) Core().SetEventDone(step);
    });
    P().profile_global()["gamemode"] = 1;
    Reload();
  }
  void Reload() {
    f_.Reload();
    H().Advance(1.5);
    const Room& room = Rooms()[GetParam().room];
    if (room.walk_in && f_.OnScreen() != room.module) {
      f_.Run([&] { f_.Common().GotoRoom(room.module); });
      H().Advance(2);
    }
  }

  // The object whose binding plays the step.
  std::string Trigger(const game::StorySteps::Row& row) {
    for (const plat::SceneBinding& b : P().modules().SceneBindings(Rooms()[GetParam().room].module))
      if (b.op == row.name && S().Exists(b.object)) return b.object;
    return {};
  }

  // Through the hit test; a place out of view in a scrolling close-up is
  // scrolled into view first.
  bool Reach(const std::function<bool()>& act) {
    if (act()) return true;
    f_.Run([&] { Core().ScrollSubroom(); });
    H().Advance(1.1);
    return act();
  }

  // The row's close-up or scene, by its gate; a scene (not "zz_") is a room of its own.
  void Enter(const game::StorySteps::Row& row) {
    const bool closeup = row.zz.starts_with("zz_");
    if (row.zz.empty() || (closeup ? f_.CloseUp() : f_.OnScreen()) == row.zz) return;
    if (!S().Exists(row.gate) || !S().InputOn(row.gate)) return;
    ASSERT_TRUE(H().Click(row.gate)) << row.gate;
    H().Advance(closeup ? 0.6 : 2);
    ASSERT_EQ(closeup ? f_.CloseUp() : f_.OnScreen(), row.zz);
  }

  void PlayLive(const game::StorySteps::Row& row) {
    Enter(row);
    if (HasFatalFailure()) return;
    const std::string trigger = Trigger(row);
    if (!row.handler.empty()) {
      f_.Run([&] { Steps().PlayStep(row.name); });
    } else if (row.kind == "use") {
      ASSERT_TRUE(Reach([&] { return H().Drag(row.item, row.place); })) << row.item << " onto " << row.place;
    } else if (trigger.empty()) {
      f_.Run([&] { Steps().Live(row.name); });
    } else {
      ASSERT_TRUE(Reach([&] { return H().Click(trigger); })) << trigger;
    }
    H().Advance(4);
  }

  // Every object a row of the table names, as flags, and the bar. Of what a
  // row's "before" or "then" sets only its being there counts: those are the
  // live run's alone, and the scene's own state (a hidden-object scene's
  // finds) gives them back after a load, not the rows.
  std::map<std::string, std::string> Look() {
    std::set<std::string> live_only, watched;
    for (const game::StorySteps::Row& row : Steps().Rows()) {
      for (const std::string& o : Steps().ObjectsOf(row)) watched.insert(o);
      for (const Value* part : {&row.before, &row.then})
        for (const Value& a : part->is_array() ? *part : Value::array())
          for (const auto& [verb, v] : a.items())
            if (v.is_string() && verb != "call" && verb != "play") live_only.insert(v.get<std::string>());
    }
    std::map<std::string, std::string> look;
    for (const std::string& o : watched) {
      if (!S().Exists(o) || live_only.contains(o)) {
        look[o] = S().Exists(o) ? "there" : "gone";
        continue;
      }
      char buf[96];
      // A looping animation's frame is only the time.
      const double frame = P().anim().Running(o, plat::Channel::Frame) ? -1 : S().Get(o, plat::Prop::Frame);
      std::snprintf(buf, sizeof buf, "v%d a%d i%d alpha %.2f frame %.0f", S().Visible(o) ? 1 : 0,
                    S().Active(o) ? 1 : 0, S().InputOn(o) ? 1 : 0, S().Get(o, plat::Prop::Alpha), frame);
      look[o] = buf;
    }
    if (auto* bar = P().modules().Get<game::int_inventory>("int_inventory"))
      for (const auto& e : bar->Objects()) look["bar " + e.name] = "in";
    return look;
  }
};

std::vector<std::string> Differences(const std::map<std::string, std::string>& live,
                                     const std::map<std::string, std::string>& rebuilt) {
  std::vector<std::string> d;
  std::set<std::string> keys;
  for (const auto& [k, v] : live) keys.insert(k);
  for (const auto& [k, v] : rebuilt) keys.insert(k);
  for (const std::string& k : keys) {
    const auto a = live.find(k), b = rebuilt.find(k);
    const std::string x = a == live.end() ? "-" : a->second, y = b == rebuilt.end() ? "-" : b->second;
    if (x != y) d.push_back(k + ": " + x + " -> " + y);
  }
  return d;
}

TEST_P(StepRows, PlayedLiveLooksTheSameAfterAReload) {
  const RowCase& c = GetParam();
  LoadWith({"beg_level1"});
  const std::vector<game::StorySteps::Row> rows = Steps().Rows();
  ASSERT_LT(c.index, rows.size());
  const game::StorySteps::Row row = rows[c.index];
  const std::vector<std::string>& names = f_.Hubs().game.progress_names;
  std::size_t anchor = c.index;
  while (anchor > 0 && std::find(names.begin(), names.end(), rows[anchor].name) == names.end()) --anchor;
  const auto at = std::find(names.begin(), names.end(), rows[anchor].name);
  ASSERT_NE(at, names.end()) << "the chapter lists no step above " << row.name;
  std::vector<std::string> before(names.begin(), anchor == c.index ? at : at + 1);
  LoadWith(before);
  // The item of a use comes from a step of another table when no row above gives it.
  if (row.kind == "use" && !row.item.empty()) {
    auto* bar = P().modules().Get<game::int_inventory>("int_inventory");
    if (bar && bar->Count(row.item) == 0) {
      before.push_back("get_" + row.item.substr(4));
      LoadWith(before);
      bar = P().modules().Get<game::int_inventory>("int_inventory");
      // An item from a room this build lacks: into the bar as its take would put it.
      if (bar && bar->Count(row.item) == 0) {
        f_.Run([&] { P().modules().Get<game::interface>("interface")->InventoryItemAdd(row.item, "", nullptr); });
        H().Advance(1);
      }
      ASSERT_GT(bar->Count(row.item), 0) << row.item;
    }
  }
  const std::size_t seams = P().trace().Seams().size();

  PlayLive(row);
  if (HasFatalFailure()) return;
  if (row.kind != "touch") {
    ASSERT_TRUE(Done(row.name)) << row.name;
  }
  if (!f_.CloseUp().empty()) {
    f_.Run([&] { f_.Common().CloseSubRoom(); });
    H().Advance(0.6);
  }
  H().Advance(2);
  auto live = Look();
  Reload();
  if (!row.zz.empty() && !row.zz.starts_with("zz_")) Enter(row);
  auto rebuilt = Look();
  // A touch is not kept: its animation rests on its last frame until a load.
  if (row.kind == "touch") {
    live.erase(row.anim);
    rebuilt.erase(row.anim);
  }
  EXPECT_EQ(Differences(live, rebuilt), std::vector<std::string>{});
  const std::vector<std::string>& now = P().trace().Seams();
  EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(seams), now.end()), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rooms, StepRows, ::testing::ValuesIn(AllRows()),
                         [](const ::testing::TestParamInfo<RowCase>& i) { return i.param.name; });

// No room with a step table is left out of the list above.
TEST(StepRowsList, EveryTableOfTheScenesIsPlayed) {
  std::set<std::string> listed;
  for (const Room& r : Rooms()) listed.insert(r.file);
  for (const auto& e : fs::recursive_directory_iterator(hoatest::RepoAssets() / "levels")) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    if (!plat::Member(Read(e.path()), "steps").is_array()) continue;
    EXPECT_TRUE(listed.contains(fs::relative(e.path(), hoatest::RepoAssets()).string())) << e.path();
  }
}

}  // namespace
