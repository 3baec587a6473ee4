#pragma once
// The step-rows check of a chapter: every row of every built room's step
// table, played live as the player does, then saved, reloaded and entered
// again: the objects the room's steps touch and the bar look as the live run
// left them, and no seam is met.
//
// A row is played on a game where every step the chapter lists before it is
// done (a touch, which the chapter does not list, where the row above it
// stands). A row without a handler of its own is played through the hit
// test: its close-up opened by its gate, its item dragged onto its place or
// its object clicked; a row no object binds (a step that follows another)
// by its generic live handler. A row with a C++ handler plays its table part.
//
// A compound item's table holds the rows of its views: a row's view (its
// `zz`) is opened in the compound-item holder, and after the live run it is
// closed (its close function hands out what is left) and opened again, as
// it is after the reload.
//
// A row's parts in other rooms ("loc", "preloc") are looked at there: each
// built room they change is entered (a compound item's view "inv_complex_<x>"
// opened, then closed) after the live run and again after the reload, and the
// objects they name there compare the same way.
//
// Each chapter's test lists its tables and instantiates the cases; the
// header is included by one file per test program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "harness/game_fixture.h"
#include "harness/room_driver.h"
#include "platform/anim.h"
#include "platform/trace.h"

namespace hoatest::steprows {

namespace fs = std::filesystem;

// A built room with a step table: its scene data file, how to reach the
// helper that holds a row in a running game, and how the room is entered.
struct Table {
  std::string file;    // under assets/
  std::string module;  // public name
  std::function<game::StorySteps*(plat::Platform&, const std::string& row)> steps;
  bool walk_in = false;   // a room the load does not start in: gone to after each load
  bool compound = false;  // the views of compound items, opened in the holder
};

struct RowCase {
  std::size_t table;
  std::size_t index;
  std::string name;
};

inline plat::Value ReadFile(const fs::path& file) {
  std::ifstream in(file);
  return plat::Value::parse(in, nullptr, false);
}

// The rows of the tables' files, in file order.
inline std::vector<std::string> RowNames(const Table& t) {
  std::vector<std::string> out;
  const plat::Value doc = ReadFile(RepoAssets() / t.file);
  const plat::Value& steps = plat::Member(doc, "steps");
  if (steps.is_array())
    for (const plat::Value& s : steps) out.push_back(plat::Str(plat::Member(s, "name")));
  return out;
}

inline std::vector<RowCase> AllRows(const std::vector<Table>& tables) {
  std::vector<RowCase> out;
  for (std::size_t r = 0; r < tables.size(); ++r) {
    const plat::Value doc = ReadFile(RepoAssets() / tables[r].file);
    const plat::Value& steps = plat::Member(doc, "steps");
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

// What a chapter's test adds to the check.
struct Hooks {
  // After every load (and the walk into the room): what rooms not built
  // yet would have put into the bar by then.
  std::function<void(ChapterGame&)> after_load = nullptr;
};

class Runner {
 public:
  Runner(ChapterGame& game, const std::vector<Table>& tables, const RowCase& c, std::vector<std::string> first,
         Hooks hooks = {})
      : f_(game), tables_(tables), c_(c), first_(std::move(first)), hooks_(std::move(hooks)) {}

  virtual ~Runner() = default;

  // The whole check of the case, with the test's assertions.
  void Run() {
    LoadWith(first_);
    const std::vector<std::string> order = RowNames(T());
    ASSERT_LT(c_.index, order.size());
    ASSERT_NE(Steps(), nullptr) << "no table holds " << c_.name;
    const game::StorySteps::Row* found = Steps()->FindRow(c_.name);
    ASSERT_NE(found, nullptr) << c_.name;
    const game::StorySteps::Row row = *found;
    const std::vector<std::string>& names = f_.Hubs().game.progress_names;
    std::size_t anchor = c_.index;
    while (anchor > 0 && std::find(names.begin(), names.end(), order[anchor]) == names.end()) --anchor;
    const auto at = std::find(names.begin(), names.end(), order[anchor]);
    ASSERT_NE(at, names.end()) << "the chapter lists no step above " << row.name;
    std::vector<std::string> before(names.begin(), anchor == c_.index ? at : at + 1);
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
    if (::testing::Test::HasFatalFailure()) return;
    if (row.kind != "touch") {
      ASSERT_TRUE(Done(row.name)) << row.name;
    }
    if (!CloseUp().empty()) {
      f_.Run([&] { f_.Common().CloseSubRoom(); });
      H().Advance(0.6);
    }
    if (T().compound) {
      // Closed, the view hands out what is left; opened again, as after the reload.
      if (!OpenView().empty()) f_.Run([&] { Core().HideComplexItem(); });
      H().Advance(1.5);
      Enter(row);
      if (::testing::Test::HasFatalFailure()) return;
    }
    H().Advance(2);
    auto live = Look();
    const auto live_there = LookElsewhere(row);
    if (::testing::Test::HasFatalFailure()) return;
    Reload();
    if (!row.zz.empty() && !row.zz.starts_with("zz_")) Enter(row);
    if (::testing::Test::HasFatalFailure()) return;
    auto rebuilt = Look();
    // A touch is not kept: its animation rests on its last frame until a load.
    if (row.kind == "touch") {
      live.erase(row.anim);
      rebuilt.erase(row.anim);
    }
    EXPECT_EQ(Differences(live, rebuilt), std::vector<std::string>{});
    if (!live_there.empty()) {
      const auto rebuilt_there = LookElsewhere(row);
      EXPECT_EQ(Differences(live_there, rebuilt_there), std::vector<std::string>{}) << "in the rooms it changes";
    }
    const std::vector<std::string>& now = P().trace().Seams();
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(seams), now.end()), std::vector<std::string>{});
  }

 protected:
  Harness& H() { return f_.H(); }
  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return f_.S(); }
  const Table& T() const { return tables_[c_.table]; }
  game::StorySteps* Steps() { return T().steps(P(), c_.name); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  static constexpr std::string_view kViewPrefix = "inv_complex_";
  std::string CloseUp() { return f_.Hubs().cmn.current_zz; }
  std::string OpenView() {
    auto* ui = P().modules().Get<game::interface>("interface");
    return ui ? ui->GetCurrentComplexInv() : std::string();
  }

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
    if (T().walk_in && f_.OnScreen() != T().module) {
      f_.Run([&] { f_.Common().GotoRoom(T().module); });
      H().Advance(2);
    }
    if (hooks_.after_load) {
      hooks_.after_load(f_);
      H().Advance(1);
    }
  }

  // The object whose binding plays the step.
  std::string Trigger(const game::StorySteps::Row& row) {
    for (const plat::SceneBinding& b : P().modules().SceneBindings(T().module))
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

  // The bar scrolled by its arrows until the item is in view: one out of
  // view drops nowhere.
  void InView(const std::string& item) { BarInView(H(), item); }

  // The row's close-up, scene or compound item's view; a scene (not "zz_")
  // is a room of its own, entered by its gate.
  void Enter(const game::StorySteps::Row& row) {
    if (T().compound) {
      if (row.zz.empty() || OpenView() == row.zz) return;
      const std::string x = row.zz.substr(kViewPrefix.size());
      f_.Run([&] { Core().ShowComplexItem(x); });
      H().Advance(1);
      ASSERT_EQ(OpenView(), row.zz);
      return;
    }
    const bool closeup = row.zz.starts_with("zz_");
    if (row.zz.empty() || (closeup ? CloseUp() : f_.OnScreen()) == row.zz) return;
    if (!S().Exists(row.gate) || !S().InputOn(row.gate)) return;
    ASSERT_TRUE(H().Click(row.gate)) << row.gate;
    H().Advance(closeup ? 0.6 : 2);
    ASSERT_EQ(closeup ? CloseUp() : f_.OnScreen(), row.zz);
  }

  void PlayLive(const game::StorySteps::Row& row) {
    Enter(row);
    if (::testing::Test::HasFatalFailure()) return;
    const std::string trigger = Trigger(row);
    if (!row.handler.empty()) {
      f_.Run([&] { Steps()->PlayStep(row.name); });
    } else if (row.kind == "use") {
      InView(row.item);
      ASSERT_TRUE(Reach([&] { return H().Drag(row.item, row.place); })) << row.item << " onto " << row.place;
    } else if (trigger.empty()) {
      f_.Run([&] { Steps()->Live(row.name); });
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
    for (const game::StorySteps::Row& row : Steps()->Rows()) {
      for (const std::string& o : Steps()->ObjectsOf(row)) watched.insert(o);
      for (const plat::Value* part : {&row.before, &row.then})
        for (const plat::Value& a : part->is_array() ? *part : plat::Value::array())
          for (const auto& [verb, v] : a.items())
            if (v.is_string() && verb != "call" && verb != "play") live_only.insert(v.get<std::string>());
    }
    std::map<std::string, std::string> look;
    for (const std::string& o : watched) look[o] = live_only.contains(o) ? (S().Exists(o) ? "there" : "gone") : Flags(o);
    if (auto* bar = P().modules().Get<game::int_inventory>("int_inventory"))
      for (const auto& e : bar->Objects()) look["bar " + e.name] = "in";
    return look;
  }

  std::string Flags(const std::string& o) {
    if (!S().Exists(o)) return "gone";
    char buf[96];
    // A looping animation's frame is only the time.
    const double frame = P().anim().Running(o, plat::Channel::Frame) ? -1 : S().Get(o, plat::Prop::Frame);
    std::snprintf(buf, sizeof buf, "v%d a%d i%d alpha %.2f frame %.0f", S().Visible(o) ? 1 : 0, S().Active(o) ? 1 : 0,
                  S().InputOn(o) ? 1 : 0, S().Get(o, plat::Prop::Alpha), frame);
    return buf;
  }

  static bool IsView(std::string_view place) { return place.starts_with(kViewPrefix); }

  // What the row's parts in other rooms name there, each built room entered
  // (a room not built yet is the whole-game check's) or compound item's view
  // opened, then back.
  std::map<std::string, std::string> LookElsewhere(const game::StorySteps::Row& row) {
    std::map<std::string, std::vector<std::string>> named;
    for (const auto* list : {&row.loc, &row.preloc})
      for (const game::StorySteps::Elsewhere& e : *list)
        if (IsView(e.room) || P().modules().IsLoaded(e.room))
          for (const std::string& o : game::StorySteps::NamedIn(e.actions)) named[e.room].push_back(o);
    std::map<std::string, std::string> look;
    if (named.empty()) return look;
    const std::string back = f_.OnScreen();
    auto go = [&](const std::string& room) {
      if (f_.OnScreen() == room) return;
      f_.Run([&] { f_.Common().GotoRoom(room); });
      H().Advance(2);
      ASSERT_EQ(f_.OnScreen(), room);
    };
    for (const auto& [place, objects] : named) {
      if (IsView(place)) {
        if (OpenView() != place) {
          if (!OpenView().empty()) f_.Run([&] { Core().HideComplexItem(); });
          f_.Run([&] { Core().ShowComplexItem(place.substr(kViewPrefix.size())); });
          H().Advance(1);
        }
        EXPECT_EQ(OpenView(), place);
      } else {
        go(place);
        if (::testing::Test::HasFatalFailure()) return look;
      }
      for (const std::string& o : objects) look[place + ": " + o] = Flags(o);
      if (IsView(place) && OpenView() == place) {
        f_.Run([&] { Core().HideComplexItem(); });
        H().Advance(1);
      }
    }
    go(back);
    return look;
  }

  static std::vector<std::string> Differences(const std::map<std::string, std::string>& live,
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

  ChapterGame& f_;
  const std::vector<Table>& tables_;
  RowCase c_;
  std::vector<std::string> first_;
  Hooks hooks_;
};

// A close-up of a table's "closes" list with one of its takes as the last.
struct CloseCase {
  std::size_t table;
  std::size_t index;  // the take's row
  std::string take;
  std::string zz, gate;
  std::vector<std::string> takes;
};

inline void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.zz << " last " << c.take; }

inline std::vector<CloseCase> AllCloses(const std::vector<Table>& tables) {
  std::vector<CloseCase> out;
  for (std::size_t r = 0; r < tables.size(); ++r) {
    const std::vector<std::string> rows = RowNames(tables[r]);
    const plat::Value closes = plat::Member(ReadFile(RepoAssets() / tables[r].file), "closes");
    for (const plat::Value& c : closes.is_array() ? closes : plat::Value::array()) {
      std::vector<std::string> takes;
      for (const plat::Value& t : plat::Member(c, "takes")) takes.push_back(plat::Str(t));
      for (const std::string& take : takes) {
        const auto at = std::find(rows.begin(), rows.end(), take);
        out.push_back({r, static_cast<std::size_t>(at - rows.begin()), take, plat::Str(plat::Member(c, "zz")),
                       plat::Str(plat::Member(c, "gate")), takes});
      }
    }
  }
  return out;
}

// The close-up with every other take done stays open with its gate; the
// last take, clicked through the hit test (a use: its item dragged onto its
// place), closes it and deletes the gate;
// a reload keeps the gate gone.
class ClosesRunner : public Runner {
 public:
  ClosesRunner(ChapterGame& game, const std::vector<Table>& tables, const CloseCase& c, Hooks hooks = {})
      : Runner(game, tables, {c.table, c.index, c.take}, {}, std::move(hooks)), cc_(c) {}

  void RunCloses() {
    LoadWith(first_);
    const std::vector<std::string>& names = f_.Hubs().game.progress_names;
    const auto at = std::find(names.begin(), names.end(), cc_.take);
    ASSERT_NE(at, names.end()) << "the chapter lists no " << cc_.take;
    // What the story has done by then, and the close-up's other takes.
    std::vector<std::string> done(names.begin(), at);
    for (const std::string& t : cc_.takes)
      if (t != cc_.take && std::find(done.begin(), done.end(), t) == done.end()) done.push_back(t);
    LoadWith(done);
    ASSERT_NE(Steps(), nullptr) << "no table holds " << cc_.take;
    const game::StorySteps::Row* found = Steps()->FindRow(cc_.take);
    ASSERT_NE(found, nullptr) << cc_.take;
    const game::StorySteps::Row row = *found;
    ASSERT_TRUE(S().Exists(cc_.gate)) << "one take left: the gate stays";
    Enter(row);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(CloseUp(), cc_.zz);
    if (row.kind == "use") {
      // A use that empties the close-up: its item dragged onto its place.
      auto* bar = P().modules().Get<game::int_inventory>("int_inventory");
      ASSERT_NE(bar, nullptr);
      if (bar->Count(row.item) == 0) {
        f_.Run([&] { P().modules().Get<game::interface>("interface")->InventoryItemAdd(row.item, "", nullptr); });
        H().Advance(1);
      }
      // The bar scrolled by its arrows until the item is in view.
      const auto& objs = bar->Objects();
      int at = -1;
      for (std::size_t i = 0; i < objs.size(); ++i)
        if (objs[i].name == row.item) at = static_cast<int>(i);
      for (int guard = 0; at >= 0 && guard < 20; ++guard) {
        const int left = bar->LeftIndex();
        if (at >= left && at < left + bar->VisibleCount()) break;
        f_.Run([&] { bar->ArrowClick(at < left ? "left" : "right"); });
        H().Advance(0.6);
      }
      ASSERT_TRUE(Reach([&] { return H().Drag(row.item, row.place); })) << row.item << " onto " << row.place;
    } else {
      std::string trigger;
      for (const plat::SceneBinding& b : P().modules().SceneBindings(T().module))
        if ((b.op == row.name || b.op == row.handler) && S().Exists(b.object)) trigger = b.object;
      ASSERT_FALSE(trigger.empty()) << "nothing in the close-up takes " << row.name;
      ASSERT_TRUE(Reach([&] { return H().Click(trigger); })) << trigger;
    }
    H().Advance(4);
    ASSERT_TRUE(Done(cc_.take));
    EXPECT_EQ(CloseUp(), "") << "the last take closes " << cc_.zz;
    EXPECT_FALSE(S().Exists(cc_.gate));
    Reload();
    EXPECT_FALSE(S().Exists(cc_.gate)) << "after a reload";
  }

 private:
  CloseCase cc_;
};

// The files with a step table under `folder` (of assets/) that the list leaves out.
inline std::vector<std::string> Unlisted(const std::vector<Table>& tables, const std::string& folder) {
  std::set<std::string> listed;
  for (const Table& t : tables) listed.insert(t.file);
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(RepoAssets() / folder)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    if (!plat::Member(ReadFile(e.path()), "steps").is_array()) continue;
    const std::string rel = fs::relative(e.path(), RepoAssets()).string();
    if (!listed.contains(rel)) out.push_back(rel);
  }
  return out;
}

}  // namespace hoatest::steprows
