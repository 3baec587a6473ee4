// Quitting keeps every step: in each chapter the player quits at points
// inside a step (before it, after a take or a use, during its animation,
// during a dialog, in a puzzle partly solved), starts the chapter again, and
// finds the flags, the bar and the room as they were left. Quit during an
// animation, the reload shows the step not begun or done, never a part.
//
// The play-throughs' sittings are replayed up to each point; there a forked
// child takes the step, quits as `hoa` quits (the close and its save),
// starts again on the same folders and reports both pictures; the folders
// are put back before the replay goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "app/frontend.h"
#include "app/view.h"
#include "game/register.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "harness/harness.h"
#include "harness/sanitizer.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using plat::Value;

const fs::path kSource = HOA_SOURCE_DIR;

// What a player finds: the progress flags set (done and start, with a
// puzzle's saved state), the bar's items, the room on screen.
struct Found {
  std::map<std::string, std::string> flags;
  std::set<std::string> bar;
  std::string room;
};

Value ToValue(const Found& f) {
  Value flags = Value::object();
  for (const auto& [k, v] : f.flags) flags[k] = v;
  return Value{{"flags", flags}, {"bar", Value(std::vector<std::string>(f.bar.begin(), f.bar.end()))}, {"room", f.room}};
}

Found FromValue(const Value& v) {
  Found f;
  for (const auto& [k, x] : plat::Member(v, "flags").items()) f.flags[k] = x.get<std::string>();
  for (const Value& x : plat::Member(v, "bar")) f.bar.insert(x.get<std::string>());
  f.room = plat::Str(plat::Member(v, "room"));
  return f;
}

std::string Describe(const Found& f) {
  std::string s = "room " + f.room + "; bar:";
  for (const auto& i : f.bar) s += " " + i;
  s += "; flags:";
  for (const auto& [k, v] : f.flags) s += " " + k + "(" + v + ")";
  return s;
}

// What `found` has that `before` has not is as `after` has it: the steps
// the drop began are each not begun or done (a drop may take one step and
// then use, each whole), none a part. A puzzle's win cut short counts as
// done (see Difference). "" when so, else what is neither.
std::string NotBetween(const Found& before, const Found& after, const Found& found);

// A flag's saved puzzle state, "" when it has none.
std::string StateOf(const std::string& flag) {
  const auto space = flag.find(' ');
  return space == std::string::npos ? std::string() : flag.substr(space + 1);
}

// How two findings differ, in a line; "" when they do not. With
// `win_pending`, a puzzle record whose state is the same counts as the same
// whether its win is done or not: a win cut short keeps the solved state,
// and the puzzle's next entry wins at once.
std::string Difference(const Found& a, const Found& b, bool win_pending = false) {
  std::string d;
  if (a.room != b.room) d += " room " + a.room + " / " + b.room + ";";
  for (const auto& i : a.bar)
    if (!b.bar.count(i)) d += " " + i + " only in the first bar;";
  for (const auto& i : b.bar)
    if (!a.bar.count(i)) d += " " + i + " only in the second bar;";
  std::set<std::string> names;
  for (const auto& [k, v] : a.flags) names.insert(k);
  for (const auto& [k, v] : b.flags) names.insert(k);
  for (const auto& n : names) {
    const auto x = a.flags.find(n), y = b.flags.find(n);
    const std::string one = x == a.flags.end() ? "unset" : x->second, two = y == b.flags.end() ? "unset" : y->second;
    if (one == two) continue;
    if (win_pending && !StateOf(one).empty() && StateOf(one) == StateOf(two)) continue;
    d += " " + n + " " + one + " / " + two + ";";
  }
  return d;
}

std::string NotBetween(const Found& before, const Found& after, const Found& found) {
  std::string d;
  for (const auto& i : found.bar)
    if (!before.bar.count(i) && !after.bar.count(i)) d += " " + i + " in the bar;";
  for (const auto& i : before.bar)
    if (!found.bar.count(i) && after.bar.count(i)) d += " " + i + " gone from the bar;";
  auto flag = [](const Found& f, const std::string& n) {
    const auto it = f.flags.find(n);
    return it == f.flags.end() ? std::string("unset") : it->second;
  };
  std::set<std::string> names;
  for (const auto& [k, v] : found.flags) names.insert(k);
  for (const auto& [k, v] : before.flags) names.insert(k);
  for (const auto& n : names) {
    const std::string x = flag(before, n), y = flag(after, n), z = flag(found, n);
    if (z == x || z == y) continue;
    if (!StateOf(z).empty() && StateOf(z) == StateOf(y)) continue;
    d += " " + n + " " + x + " / " + y + " / " + z + ";";
  }
  return d;
}

// The progress table of the profile's type in `g`.
const Value& CurrentTable(const Value& g) {
  return plat::Member(game::rec::Raw(g, game::rec::progress), game::rec::Get(g, game::rec::currentprogress, "std"));
}

Found Read(plat::Platform& p) {
  Found f;
  const Value& table = CurrentTable(p.profile_global());
  if (table.is_object())
    for (const auto& [name, record] : table.items()) {
      if (name == "common" || !record.is_object()) continue;
      const bool done = game::rec::Get(record, game::rec::done), start = game::rec::Get(record, game::rec::start);
      const Value& state = plat::Member(record, "state");
      if (!done && !start && state.is_null()) continue;
      f.flags[name] = std::string(done ? "done" : start ? "start" : "-") +
                      (state.is_null() ? "" : " " + plat::DumpSafe(state));
    }
  static const std::regex item(R"((?:^|, )(inv_[A-Za-z0-9_]+))");
  for (const app::ViewLine& line : app::Capture(p).lines) {
    if (line.key != "inventory") continue;
    for (auto it = std::sregex_iterator(line.value.begin(), line.value.end(), item); it != std::sregex_iterator(); ++it)
      f.bar.insert((*it)[1].str());
  }
  f.room = app::CurrentRoom(p);
  return f;
}

struct Sitting {
  fs::path script;                   // under tests/playthrough
  std::vector<std::string> options;  // when its first line gives none
};

// A point of the last sitting: after the first line `after` (its
// `occurrence`th), the player does `step`; `mid` game seconds into it,
// before it is over, is the quit inside it (0: none).
struct Point {
  std::string what;
  std::string after;
  int occurrence = 1;
  std::vector<std::string> step;
  double mid = 0;
  // Whether the step done leaves a kept trace (a talk may keep none).
  bool changes = true;
};

struct Route {
  std::string name;
  std::vector<Sitting> sittings;  // the points lie in the last
  std::vector<Point> points;
};

void PrintTo(const Route& route, std::ostream* os) { *os << route.name; }

std::vector<std::string> OptionsOf(const fs::path& script, const std::vector<std::string>& otherwise) {
  std::ifstream in(script);
  std::string first;
  std::getline(in, first);
  std::vector<std::string> out;
  if (first.rfind("#: ", 0) != 0) return otherwise;
  std::istringstream words(first.substr(3));
  for (std::string w; words >> w;) out.push_back(w);
  return out;
}

std::vector<std::string> Commands(const fs::path& script) {
  std::ifstream in(script);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const auto last = line.find_last_not_of(" \t\r");
    out.push_back(line.substr(first, last - first + 1));
  }
  return out;
}

class QuitReload : public ::testing::TestWithParam<Route> {
 protected:
  std::vector<std::string> Folders() const {
    return {"--assets", (kSource / "assets").string(), "--profiles", profiles_.string(), "--documents",
            documents_.string()};
  }

  // A later start as the main menu's Play makes it: the chapter in play, on
  // the sitting's platform.
  std::vector<std::string> Again(const std::vector<std::string>& options) const {
    std::vector<std::string> args = Folders();
    for (std::size_t i = 0; i < options.size(); ++i) {
      args.push_back(options[i]);
      if (options[i] == "--start" && i + 1 < options.size()) {
        args.push_back(options[++i]);
        if (i + 1 < options.size() && options[i + 1].rfind("--", 0) != 0) ++i;  // its start point
      }
    }
    return args;
  }

  std::unique_ptr<app::Run> Start(const std::vector<std::string>& args) {
    int code = 0;
    std::unique_ptr<app::Run> run = app::Run::Start(args, game::RegisterAll, out_, &code);
    EXPECT_TRUE(run) << "no start: " << code << "\n" << out_.str();
    return run;
  }

  // A sitting started as `hoa` starts it; `options` gets its options.
  std::unique_ptr<app::Run> StartSitting(const Sitting& sitting, std::vector<std::string>& options) {
    options = OptionsOf(kSource / "tests/playthrough" / sitting.script, sitting.options);
    std::vector<std::string> args = Folders();
    args.insert(args.end(), options.begin(), options.end());
    return Start(args);
  }

  bool Do(app::Run& run, const std::string& command, std::string& error) {
    return run.Command(command, true, error) != app::Session::Result::Failed;
  }

  // In a forked child: the commands, the picture then, the quit, a start
  // again and its picture. {error} or {live, again}; only {live} when
  // `again_args` is empty (no quit).
  Value Quit(app::Run& live, const std::vector<std::string>& commands, const std::vector<std::string>& again_args) {
    const fs::path report = work_.path() / "report.json";
    const fs::path keep = work_.path() / "kept";
    fs::remove_all(keep);
    fs::remove(report);
    fs::create_directories(keep);
    if (fs::exists(profiles_)) fs::copy(profiles_, keep / "profiles", fs::copy_options::recursive);
    const pid_t child = ::fork();
    if (child == 0) {
      Value out;
      std::string error;
      for (const std::string& c : commands)
        if (error.empty() && !Do(live, c, error)) error = c + ": " + error;
      if (error.empty()) out["live"] = ToValue(Read(live.platform()));
      if (error.empty() && again_args.empty()) {
        std::ofstream(report) << plat::DumpSafe(out);
        ::_exit(0);
      }
      if (error.empty()) {
        const plat::Platform::CloseResult closed = live.Close();
        if (!closed.saved) error = "the close saved nothing: " + closed.problem;
      }
      std::unique_ptr<app::Run> again;
      if (error.empty()) again = Start(again_args);
      if (error.empty() && !again) error = "no start again";
      // The chapter's load plays its room's entry.
      if (error.empty() && !Do(*again, "wait 3", error)) error = "after the start again: " + error;
      if (error.empty()) out["again"] = ToValue(Read(again->platform()));
      if (!error.empty()) out = Value{{"error", error}};
      std::ofstream(report) << plat::DumpSafe(out);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    fs::remove_all(profiles_);
    if (fs::exists(keep / "profiles")) fs::copy(keep / "profiles", profiles_, fs::copy_options::recursive);
    Value v;
    if (!plat::ParseValue(hoatest::ReadFile(report), v)) return Value{{"error", "the child reported nothing"}};
    return v;
  }

  void Check(app::Run& live, const Point& point, const std::vector<std::string>& again_args) {
    SCOPED_TRACE(point.what);
    std::vector<std::string> after = point.step;
    after.push_back("wait 10");
    const Value before = Quit(live, {}, again_args);
    const Value done = Quit(live, after, again_args);
    for (const Value* v : {&before, &done}) {
      ASSERT_FALSE(v->contains("error")) << plat::Str((*v)["error"]);
      // The state the player left is the state found.
      const std::string d = Difference(FromValue((*v)["live"]), FromValue((*v)["again"]));
      EXPECT_EQ(d, "") << (v == &before ? "quit before the step: " : "quit after the step: ")
                       << Describe(FromValue((*v)["live"]));
    }
    if (point.mid <= 0) return;
    std::vector<std::string> inside = point.step;
    inside.push_back("wait " + std::to_string(point.mid));
    const Value mid = Quit(live, inside, again_args);
    ASSERT_FALSE(mid.contains("error")) << plat::Str(mid["error"]);
    const Found found = FromValue(mid["again"]);
    const std::string from_before = Difference(FromValue(before["again"]), found);
    const std::string from_after = Difference(FromValue(done["again"]), found);
    EXPECT_TRUE(from_before.empty() || from_after.empty())
        << "quit during the step, the start again shows a mix: against the step not begun:" << from_before
        << "\nagainst the step done:" << from_after;
    // Else the quit inside proves nothing.
    if (point.changes) {
      EXPECT_NE(Difference(FromValue(before["again"]), FromValue(done["again"])), "") << "the step changes nothing kept";
    }
  }

  void SetUp() override {
    profiles_ = work_.path() / "profiles";
    documents_ = work_.path() / "documents";
  }

  hoatest::TempDir work_{"hoa-quit-reload"};
  fs::path profiles_, documents_;
  std::ostringstream out_;
};

TEST_P(QuitReload, AQuitInsideAStepReloadsToTheStateLeft) {
  const Route& route = GetParam();
  const fs::path plays = kSource / "tests/playthrough";
  // The sittings before the last, each as `hoa` runs it.
  for (std::size_t s = 0; s + 1 < route.sittings.size(); ++s) {
    const Sitting& sitting = route.sittings[s];
    std::vector<std::string> options;
    std::unique_ptr<app::Run> run = StartSitting(sitting, options);
    ASSERT_TRUE(run);
    for (const std::string& c : Commands(plays / sitting.script)) {
      std::string error;
      ASSERT_TRUE(Do(*run, c, error)) << sitting.script << ": " << c << ": " << error;
      if (run->GameQuit()) break;
    }
  }
  const Sitting& last = route.sittings.back();
  std::vector<std::string> options;
  std::unique_ptr<app::Run> run = StartSitting(last, options);
  ASSERT_TRUE(run);
  const std::vector<std::string> again = Again(options);
  std::size_t next = 0;
  std::map<std::string, int> seen;
  for (const std::string& c : Commands(plays / last.script)) {
    if (next == route.points.size()) break;
    std::string error;
    ASSERT_TRUE(Do(*run, c, error)) << last.script << ": " << c << ": " << error;
    if (c == route.points[next].after && ++seen[c] == route.points[next].occurrence) {
      Check(*run, route.points[next], again);
      seen.clear();
      ++next;
    }
  }
  EXPECT_EQ(next, route.points.size()) << "a point's line is not in " << last.script;
}

std::vector<Route> Routes() {
  return {
      {"chapter1",
       {{"level1_study.hoa", {"--start", "level1"}}},
       {{"a take: the cane", "click gzz_doctorstudy_closetdoor", 1, {"wait 2", "click spr_closetdoor_cane"}, 0.2},
        {"a use that frees a take: the cane on the card register",
         "click obj_int_frame_subroom_frame_button_top",
         1,
         {"wait 1.5", "drag inv_cane obj_cardregister_use_cane"},
         0.3},
        {"the figurine puzzle partly solved", "click spr_cardregister_figure_4", 1,
         {"wait 1", "click spr_cardregister_figure_2", "click spr_cardregister_figure_4"}, 0.1}}},
      {"chapter2",
       {{"level2/11_carriage_intro.hoa", {}}, {"level2/12_carriage.hoa", {}}},
       {{"the carriage's scene partly searched", "drag spr_incarriage_clock 266 688", 1,
         {"wait 1", "drag spr_incarriage_scales 428 688"}, 0.2}}},
      {"chapter3",
       {{"level3/10_house.hoa", {}}},
       {{"a take: petal 1", "click gzz_witchhouse_fireplace", 1, {"wait 1", "click spr_fireplace_petal1"}, 0.2},
        {"a use with its animation: the scarf on the fire",
         "expect trace create fx_hint_place_zz_fireplace_2 (assets/interface/resources/hint_effect/pfx_circle2) under "
         "obj_hint_place_zz_fireplace at (450, 490)",
         1,
         {"drag inv_lvl3scarf obj_fireplace_use_lvl3scarf"},
         0.5}}},
      {"chapter4",
       {{"level4/10_rift.hoa", {}}},
       {{"a use in an item's view: the stone cuts the bag",
         "expect state travelers' bag: closed, its cloth is tough",
         1,
         {"drag inv_sharpstone obj_complex_travelersbag_use_sharpstonetravelersbag"},
         0.3},
        {"the crystals partly turned",
         "expect state Crystals: 1 turned to 1 of 5, glowing at 110,300; 2 turned to 3 of 5, dark at 300,170; 3 "
         "turned to 2 of 5, dark at 300,440; 4 turned to 4 of 5, dark at 730,170; 5 turned to 5 of 5, dark at 910,300",
         1,
         {"click 110 300", "wait 1", "click 110 300", "wait 1", "click 300 170"},
         0.1}}},
      {"chapter4_dialog",
       {{"level4/10_rift.hoa", {}}, {"level4/20_cave_and_well.hoa", {}}, {"level4/30_runes_keys_replays.hoa", {}}},
       {{"the second fairy's talk", "expect flag use_cagekey done", 1, {"click spr_character_dialog_continue", "wait 2", "click spr_character_dialog_continue"}, 1,
         false}}},
  };
}

INSTANTIATE_TEST_SUITE_P(Game, QuitReload, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.name; });

// Every use a chapter's sittings make, quit while it plays: the start again
// shows the item still in the bar and its place waiting, or the use done,
// as the live game had it before the drop or once the script's waits after
// it have passed.
class QuitDuringUses : public QuitReload {};
// The sanitizer build, some ten times slower, quits during every fourth use.
constexpr int kQuitEvery = hoatest::kSanitizerStride;

TEST_P(QuitDuringUses, EachUseQuitWhileItPlaysReloadsToBeforeOrAfter) {
  const Route& route = GetParam();
  const fs::path plays = kSource / "tests/playthrough";
  int uses = 0;
  for (const Sitting& sitting : route.sittings) {
    SCOPED_TRACE(sitting.script.string());
    std::vector<std::string> options;
    std::unique_ptr<app::Run> run = StartSitting(sitting, options);
    ASSERT_TRUE(run);
    // A sitting begun at launch comes back at launch, in the menu: no room to compare.
    const bool chapter = std::find(options.begin(), options.end(), "--start") != options.end();
    const std::vector<std::string> again = Again(options);
    const std::vector<std::string> commands = Commands(plays / sitting.script);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const std::string& c = commands[i];
      // A replay in the extras is played again from its start, never resumed.
      if (chapter && c.rfind("drag ", 0) == 0 && !game::progress::InReplay(run->platform()) &&
          ++uses % kQuitEvery == 0) {
        SCOPED_TRACE(c);
        std::vector<std::string> after = {c};
        for (std::size_t j = i + 1; j < commands.size() && commands[j].rfind("wait ", 0) == 0; ++j)
          after.push_back(commands[j]);
        const Found before = Read(run->platform());
        const Value inside = Quit(*run, {c, "wait 0.2"}, again);
        ASSERT_FALSE(inside.contains("error")) << plat::Str(inside["error"]);
        const Found found = FromValue(inside["again"]);
        Value done = Quit(*run, after, {});
        ASSERT_FALSE(done.contains("error")) << plat::Str(done["error"]);
        std::string mix = NotBetween(before, FromValue(done["live"]), found);
        // A use that ends in a switch (into a puzzle, a scene) may need more
        // time than the script lets pass before its next command.
        if (!mix.empty()) {
          after.push_back("wait 10");
          done = Quit(*run, after, {});
          ASSERT_FALSE(done.contains("error")) << plat::Str(done["error"]);
          mix = NotBetween(before, FromValue(done["live"]), found);
        }
        // A load may write a record as the live game writes it only later
        // (a puzzle's count of pieces in place): then the quit after the use
        // must come back the same.
        if (!mix.empty()) {
          const Value later = Quit(*run, after, again);
          ASSERT_FALSE(later.contains("error")) << plat::Str(later["error"]);
          if (NotBetween(before, FromValue(later["again"]), found).empty()) mix.clear();
        }
        EXPECT_EQ(mix, "") << "quit during the use, the start again shows what is neither before it nor after it "
                              "(before / after / found)";
      }
      std::string error;
      ASSERT_TRUE(Do(*run, c, error)) << c << ": " << error;
      if (run->GameQuit()) break;
    }
  }
  EXPECT_GT(uses, 0);
}

std::vector<Route> Chapters() {
  std::vector<Route> routes = {{"chapter1", {{"level1_study.hoa", {"--start", "level1"}}}, {}}};
  for (const char* dir : {"level2", "level3", "level4"}) {
    Route r{std::string("chapter") + dir[5], {}, {}};
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(kSource / "tests/playthrough" / dir))
      if (e.path().extension() == ".hoa") files.push_back(fs::path(dir) / e.path().filename());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) r.sittings.push_back({f, {}});
    routes.push_back(std::move(r));
  }
  return routes;
}

INSTANTIATE_TEST_SUITE_P(Game, QuitDuringUses, ::testing::ValuesIn(Chapters()),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.name; });

// Puzzles whose state is whole at every tick: the ice melts a little at a
// time while the hair dryer is held on it, and what melted stays melted.
const std::set<std::string> kEveryTickAtRest = {"win_fridgedoor"};

// A puzzle's record as a save would store it now: each record's `state`.
std::map<std::string, std::string> States(plat::Platform& p) {
  std::map<std::string, std::string> out;
  const Value& table = CurrentTable(p.profiles().ToSave());
  if (!table.is_object()) return out;
  for (const auto& [name, record] : table.items()) {
    if (name == "common" || !record.is_object() || kEveryTickAtRest.count(name)) continue;
    const Value& state = plat::Member(record, "state");
    if (!state.is_null()) out[name] = plat::DumpSafe(state);
  }
  return out;
}

// Every move a chapter's sittings make (a click or a drag), watched frame by
// frame until it rests: whenever the close would save then, each puzzle's
// saved state is the one before the move or the one it rests in, never one
// half way (a door saved mid-turn, a stage's symbols before the stage moves
// on).
class QuitDuringMoves : public QuitReload {
 protected:
  using States_ = std::map<std::string, std::string>;

  // What `seen` holds that is neither `before` nor `rest`, a line each.
  static std::string Between(const States_& before, const std::vector<States_>& seen, const States_& rest) {
    auto of = [](const States_& s, const std::string& n) {
      const auto it = s.find(n);
      return it == s.end() ? std::string("none") : it->second;
    };
    std::set<std::string> told;
    std::string out;
    for (const States_& m : seen) {
      if (m == before || m == rest) continue;
      std::set<std::string> names;
      for (const auto& [k, v] : m) names.insert(k);
      for (const auto& [k, v] : before) names.insert(k);
      for (const auto& [k, v] : rest) names.insert(k);
      std::string line;
      for (const auto& n : names) {
        const std::string x = of(before, n), y = of(m, n), z = of(rest, n);
        if (y != x && y != z) line += "\n  " + n + ": " + x + " / " + y + " / " + z;
      }
      if (line.empty()) line = "\n  a mix of records before and after the move";
      if (told.insert(line).second) out += line;
    }
    return out;
  }

  // Steps `seconds` a few frames at a time, noting each new picture.
  static void Watch(app::Run& run, double seconds, std::vector<States_>& seen) {
    constexpr double kStep = 0.05;
    for (double left = seconds; left > 1e-9; left -= kStep) {
      std::string error;
      const double step = std::min(kStep, left);
      run.Command("wait " + std::to_string(step), true, error);
      States_ now = States(run.platform());
      if (seen.empty() || seen.back() != now) seen.push_back(std::move(now));
    }
  }

  // The move's watch ends; "" when it was sound. A move not at rest when the
  // script goes on is followed in a forked child until it is; a move begun
  // must rest, or every later save would lose what followed it.
  std::string End(app::Run& run, const States_& before, std::vector<States_>& seen) {
    const States_ now = States(run.platform());
    if (Between(before, seen, now).empty() && !run.platform().profiles().MoveUnderWay()) return "";
    const fs::path report = work_.path() / "moves.txt";
    fs::remove(report);
    const pid_t child = ::fork();
    if (child == 0) {
      Watch(run, 10, seen);
      std::ofstream(report) << Between(before, seen, States(run.platform()))
                            << (run.platform().profiles().MoveUnderWay() ? "\n  the move never comes to rest" : "");
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return hoatest::ReadFile(report);
  }
};

TEST_P(QuitDuringMoves, APuzzleIsSavedBeforeAMoveOrAtItsRestNeverHalfWay) {
  const Route& route = GetParam();
  const fs::path plays = kSource / "tests/playthrough";
  int moves = 0;
  for (const Sitting& sitting : route.sittings) {
    SCOPED_TRACE(sitting.script.string());
    std::vector<std::string> options;
    std::unique_ptr<app::Run> run = StartSitting(sitting, options);
    ASSERT_TRUE(run);
    bool watching = false;
    std::string move;
    States_ before;
    std::vector<States_> seen;
    auto end = [&] {
      if (!watching) return;
      watching = false;
      const std::string mid = End(*run, before, seen);
      EXPECT_EQ(mid, "") << "after `" << move << "` the close would save a puzzle half way (before / saved / at rest):";
    };
    for (const std::string& c : Commands(plays / sitting.script)) {
      const std::string verb = c.substr(0, c.find(' '));
      if (verb == "wait" && watching) {
        Watch(*run, std::stod(c.substr(5)), seen);
        continue;
      }
      if (verb != "expect" && verb != "look" && verb != "state") end();
      const bool pointer = verb == "click" || verb == "drag";
      // A replay in the extras is played again from its start, never resumed.
      const bool watch = pointer && !game::progress::InReplay(run->platform()) && ++moves % kQuitEvery == 0;
      if (watch) {
        before = States(run->platform());
        seen.clear();
        move = c;
      }
      std::string error;
      ASSERT_TRUE(Do(*run, c, error)) << c << ": " << error;
      if (watch) {
        watching = true;
        States_ now = States(run->platform());
        if (now != before) seen.push_back(std::move(now));
      }
      if (run->GameQuit()) break;
    }
    end();
  }
  EXPECT_GT(moves, 0);
}

INSTANTIATE_TEST_SUITE_P(Game, QuitDuringMoves, ::testing::ValuesIn(Chapters()),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.name; });

// The close writes the hint's charge into the profile in a chapter, and in
// the main menu writes none: the save stores the profile as it stands.
TEST(QuitCharges, TheCloseKeepsTheHintChargeInAChapterAndWritesNoneInTheMenu) {
  hoatest::TempDir work{"hoa-quit-charges"};
  const std::vector<std::string> folders = {"--assets", (kSource / "assets").string(), "--profiles",
                                            (work.path() / "profiles").string(), "--documents",
                                            (work.path() / "documents").string()};
  auto start = [&](std::vector<std::string> options) {
    std::vector<std::string> args = folders;
    args.insert(args.end(), options.begin(), options.end());
    int code = 0;
    std::ostringstream out;
    std::unique_ptr<app::Run> run = app::Run::Start(args, game::RegisterAll, out, &code);
    EXPECT_TRUE(run) << code << out.str();
    return run;
  };
  auto play = [](app::Run& run, const std::vector<std::string>& commands) {
    for (const std::string& c : commands) {
      std::string error;
      ASSERT_NE(run.Command(c, true, error), app::Session::Result::Failed) << c << ": " << error;
    }
  };
  auto stored_hint = [](app::Run& run) {
    const auto g = run.platform().profiles().Stored();
    return g ? plat::Member(plat::Member(plat::Member(plat::Member(*g, "progress"), "std"), "common"), "hinttimer")
             : Value();
  };
  {
    std::unique_ptr<app::Run> run = start({"--start", "level3", "2"});
    ASSERT_TRUE(run);
    // The second hint starts the charge (the first one here leaves it ready): 5 s of it played.
    play(*run, {"wait 2", "click obj_int_blackbartext_transpanent", "wait 1", "click obj_int_button_hint_button",
                "wait 3", "click gzz_witchhouse_fireplace", "wait 2", "click obj_int_button_hint_button", "wait 5"});
    const plat::Platform::CloseResult closed = run->Close();
    ASSERT_TRUE(closed.saved) << closed.problem;
    const Value hint = stored_hint(*run);
    ASSERT_TRUE(hint.is_number()) << hint.dump();
    EXPECT_GT(plat::Num(hint), 0);
    EXPECT_LT(plat::Num(hint), 1);
  }
  {
    std::unique_ptr<app::Run> run = start({"--start", "level3"});
    ASSERT_TRUE(run);
    play(*run, {"wait 3", "click obj_int_button_menu", "wait 1", "click dialog_options_button_left", "wait 3",
                "expect room rm_menu"});
    const Value in_menu = stored_hint(*run);
    play(*run, {"wait 10"});
    const plat::Platform::CloseResult closed = run->Close();
    ASSERT_TRUE(closed.saved) << closed.problem;
    EXPECT_EQ(stored_hint(*run), in_menu);
  }
}

}  // namespace
