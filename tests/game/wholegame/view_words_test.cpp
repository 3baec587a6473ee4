// The words of the view over the whole game: the hint dialog's sentence for
// every room and close-up of the chapters; every sitting of every
// play-through read through `look` after each command, with no heading left
// empty and no control without words; and the hint and skip lines in the
// modes that have no hints or skips.
#include <gtest/gtest.h>

#include <unistd.h>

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

#include "app/frontend.h"
#include "game/interface/int_dialog_hint.h"
#include "game/register.h"
#include "harness/chapter_lists.h"
#include "harness/harness.h"
#include "harness/sanitizer.h"
#include "platform/platform.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = HOA_SOURCE_DIR;
constexpr const char* kChapters[] = {"level1", "level2", "level3", "level4"};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// ---- the hint dialog's sentence -------------------------------------------------------------

// The words of a `look` label that say where one stands, not what the place is.
bool ReadsAsLabel(const std::string& name) {
  for (const char* head : {"inside ", "under ", "above ", "in ", "up close", "close up"})
    if (name.starts_with(head)) return true;
  for (const char* tail : {", close up", ", up close", " up close", " close up"})
    if (name.ends_with(tail)) return true;
  return false;
}

TEST(ViewWords, TheHintDialogNamesEveryRoomAndCloseUpOfTheChapters) {
  plat::Trace trace;
  plat::Strings words(trace);
  ASSERT_TRUE(words.LoadFile((hoatest::RepoAssets() / "strings.json").string(), "strings"));
  using Dialog = game::int_dialog_hint;
  int rooms = 0, closeups = 0;
  for (const char* chapter : kChapters) {
    const game::chapter::File& file = hoatest::ChapterFile(chapter);
    ASSERT_FALSE(file.rooms.empty()) << chapter;
    for (const std::string& room : file.rooms) {
      SCOPED_TRACE(std::string(chapter) + " " + room);
      ++rooms;
      const std::string name = words.Get(std::string(Dialog::kNameHead) + room);
      ASSERT_TRUE(words.Has(std::string(Dialog::kNameHead) + room)) << room << " has no name";
      EXPECT_FALSE(ReadsAsLabel(name)) << name;
      const Dialog::Sentence alone = Dialog::Where(words, room, "");
      EXPECT_EQ(alone.id, Dialog::kRoomText);
      EXPECT_EQ(words.Get(alone.id, alone.args), "Your next step waits in " + name + ". Go there?");
      for (const game::chapter::Closeup& listed : file.closeups) {
        if (listed.room != room) continue;
        const std::string& zz = listed.closeup;
        SCOPED_TRACE(zz);
        ++closeups;
        ASSERT_TRUE(words.Has(std::string(Dialog::kNameHead) + zz)) << zz << " has no name";
        const std::string at = words.Get(std::string(Dialog::kNameHead) + zz);
        EXPECT_FALSE(ReadsAsLabel(at)) << at;
        const Dialog::Sentence both = Dialog::Where(words, room, zz);
        EXPECT_EQ(both.id, Dialog::kCloseupText);
        EXPECT_EQ(words.Get(both.id, both.args), "Your next step waits in " + name + ", at " + at + ". Go there?");
      }
    }
  }
  EXPECT_GT(rooms, 40);
  EXPECT_GT(closeups, 100);
  EXPECT_TRUE(trace.Seams().empty());
}

// ---- the play-throughs as `hoa` runs them ---------------------------------------------------

struct Sitting {
  fs::path script;
  std::vector<std::string> options;  // besides the folders and the script
};

struct Route {
  std::string name;
  fs::path prepared;  // a profile folder copied in first, "" for none
  std::vector<Sitting> sittings;
};

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Every play-through the tests run, read from their list in tests/CMakeLists.txt.
std::vector<Route> Routes() {
  const fs::path plays = kSource / "tests/playthrough";
  const std::string list = ReadFile(kSource / "tests/CMakeLists.txt");
  static const std::regex kLine(R"(^hoa_add_(game|prepared)_playthrough\((\w+)([^)]*)\)|^hoa_add_sittings\((\w+)\))");
  std::vector<Route> routes;
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, kLine)) continue;
    Route r;
    if (m[4].matched) {
      r.name = m[4];
      std::vector<fs::path> files;
      for (const auto& e : fs::directory_iterator(plays / r.name))
        if (e.path().extension() == ".hoa") files.push_back(e.path());
      std::sort(files.begin(), files.end());
      for (const fs::path& f : files) {
        std::ifstream in(f);
        std::string first;
        std::getline(in, first);
        r.sittings.push_back({f, first.starts_with("#: ") ? Words(first.substr(3)) : std::vector<std::string>{}});
      }
    } else {
      r.name = m[2];
      if (m[1] == "prepared") r.prepared = plays / "profiles" / r.name;
      r.sittings.push_back({plays / (r.name + ".hoa"), Words(m[3])});
    }
    routes.push_back(std::move(r));
  }
  return routes;
}

// What is wrong with one `look`: a heading with nothing under it, a line
// under a heading without words, a view line without a value. The developer
// console (a developer build's tool, not the player's screen) is left out.
std::vector<std::string> LookFaults(const std::string& look) {
  static const std::set<std::string> kHeadings = {"console:", "controls:", "in the room:", "places:", "seen:"};
  static const std::regex kListed(R"re(^  \S+ ".+"( \([^"]*\))?$)re");
  std::vector<std::string> faults;
  std::vector<std::string> lines;
  std::istringstream in(look);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  bool console = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (kHeadings.contains(l)) {
      console = l == "console:";
      if (i + 1 == lines.size() || !lines[i + 1].starts_with("  ")) faults.push_back("\"" + l + "\" with nothing under it");
    } else if (l.starts_with("  ")) {
      if (!console && !std::regex_match(l, kListed)) faults.push_back("no words: " + l.substr(2));
    } else {
      console = false;
      if (l.ends_with(":") || l.ends_with(": ")) faults.push_back("an empty line: " + l);
      // A state line says where a thing is in words, never why the pointer
      // misses it in the refusal's terms.
      if (l.starts_with("state: "))
        for (const char* refusal : {" is covered by ", " takes no input", " is off screen", " is hidden"})
          if (l.find(refusal) != std::string::npos) faults.push_back("a refusal's words: " + l);
    }
  }
  return faults;
}

// The line of `look` that starts with `key`; "" when there is none.
std::string LineOf(const std::string& look, const std::string& key) {
  std::istringstream in(look);
  for (std::string l; std::getline(in, l);)
    if (l.starts_with(key)) return l;
  return {};
}

class Sittings : public ::testing::Test {
 protected:
  fs::path dir_ = fs::temp_directory_path() / ("hoa-view-words-" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(dir_); }

  std::unique_ptr<app::Run> Start(const std::vector<std::string>& options, const fs::path& script, std::ostream& out) {
    std::vector<std::string> args = {"--assets",    (kSource / "assets").string(), "--profiles",
                                     (dir_ / "profiles").string(), "--documents", (dir_ / "documents").string()};
    args.insert(args.end(), options.begin(), options.end());
    if (!script.empty()) args.insert(args.end(), {"--script", script.string()});
    int code = 0;
    std::unique_ptr<app::Run> run = app::Run::Start(args, game::RegisterAll, out, &code);
    if (!run) ADD_FAILURE() << script << " does not start: " << code;
    return run;
  }

  // The `look` of the run now, as the command prints it.
  static std::string Look(app::Run& run, std::ostringstream& out) {
    out.str("");
    std::string error;
    run.Command("look", true, error);
    return out.str();
  }
};

void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }

// One route a test of its own, so that each keeps within its time; the
// sanitizer build, some ten times slower, reads every fourth command's look
// and each sitting's last.
class EverySitting : public Sittings, public ::testing::WithParamInterface<Route> {};
constexpr int kLookEvery = hoatest::kSanitizerStride;

TEST_P(EverySitting, EachLookHasWordsUnderEachHeading) {
  const Route& route = GetParam();
  std::map<std::string, std::string> faults;  // fault -> where first met
  int looks = 0;
  fs::remove_all(dir_);
  fs::create_directories(dir_ / "profiles");
  if (!route.prepared.empty()) fs::copy(route.prepared, dir_ / "profiles", fs::copy_options::recursive);
  for (const Sitting& s : route.sittings) {
    std::ostringstream out;
    std::unique_ptr<app::Run> run = Start(s.options, s.script, out);
    ASSERT_NE(run, nullptr);
    std::ifstream in(s.script);
    int number = 0, commands = 0;
    std::string where;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const auto first = line.find_first_not_of(" \t\r");
      if (first == std::string::npos || line[first] == '#') continue;
      std::string error;
      const auto result = run->Command(line.substr(first), true, error);
      ASSERT_NE(result, app::Session::Result::Failed) << s.script.filename() << ":" << number << ": " << error;
      if (result != app::Session::Result::Ok || run->GameQuit()) break;
      if (line.compare(first, 7, "expect ") == 0) continue;
      where = s.script.filename().string() + ":" + std::to_string(number);
      if (++commands % kLookEvery != 0) continue;
      ++looks;
      for (const std::string& f : LookFaults(Look(*run, out))) faults.emplace(f, where);
    }
    if (kLookEvery > 1 && !run->GameQuit()) {
      ++looks;
      for (const std::string& f : LookFaults(Look(*run, out))) faults.emplace(f, where);
    }
  }
  std::string list;
  for (const auto& [fault, where] : faults) list += "  " + fault + " (first after " + where + ")\n";
  EXPECT_GT(looks, 0);
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults in " << looks << " looks:\n" << list;
}

INSTANTIATE_TEST_SUITE_P(Routes, EverySitting, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<Route>& info) { return info.param.name; });

// Every play-through the tests run is read.
TEST(ViewWords, TheRoutesAreThePlayThroughsOfTheTests) {
  const std::vector<Route> routes = Routes();
  std::set<std::string> names;
  for (const Route& r : routes) names.insert(r.name);
  for (const char* name : {"main_menu", "level1_study", "level2", "level3", "level4", "level4_memories"})
    EXPECT_TRUE(names.contains(name)) << name;
  for (const Route& r : routes)
    for (const Sitting& s : r.sittings) EXPECT_TRUE(fs::exists(s.script)) << s.script;
}

// Chapter 1's play-through read through `look` after each command: what the
// view says first shows once the step that makes it true has run, and not
// before. The hanger in hand; a stacked item's count as its counter shows
// it; a use place that is not open yet; a found line of a scene's list.
TEST_F(Sittings, TheStudysLooksSayWhatIsTrueOnceItIs) {
  struct Case {
    std::string words;  // a piece of a `look`
    std::string after;  // the command it first shows after; "" for any
    int first = -1;     // the command number it first showed after
  };
  std::vector<Case> cases = {
      {"held: obj_doctorstudy_hanger_inhand \"the coat hanger, in your hand\"", "click obj_doctorstudy_clk_hanger"},
      {"inv_clockhand \"Clock hands, 1 of 3\"", "click spr_bookshelf_clockhand1"},
      {"obj_bookshelf_use_crystalshoeheel \"the shoe box's lid: the place of the heel\" (waits: it takes nothing now)",
       ""},
      {"text txt_int_taskpanel_task_1: \"Seashell\" (found)", "click 150 170"},
  };
  fs::create_directories(dir_ / "profiles");
  const fs::path study = kSource / "tests/playthrough/level1_study.hoa";
  std::ostringstream out;
  std::unique_ptr<app::Run> run = Start({"--start", "level1"}, study, out);
  ASSERT_NE(run, nullptr);
  std::ifstream in(study);
  std::multimap<std::string, int> ran;  // command -> its numbers
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::string error;
    ASSERT_EQ(run->Command(line, true, error), app::Session::Result::Ok) << line << ": " << error;
    if (line.starts_with("expect ")) continue;
    ran.emplace(line, ++n);
    const std::string look = Look(*run, out);
    for (Case& c : cases)
      if (c.first < 0 && look.find(c.words) != std::string::npos) c.first = n;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    ASSERT_GE(c.first, 0) << "never shown";
    if (c.after.empty()) continue;
    ASSERT_TRUE(ran.contains(c.after)) << c.after;
    // Shown first right after one run of the command (or the wait after it).
    const auto [from, to] = ran.equal_range(c.after);
    EXPECT_TRUE(std::any_of(from, to, [&](const auto& e) { return c.first >= e.second && c.first <= e.second + 2; }))
        << "first shown after command " << c.first;
  }
}

// The interface's panels that open over the game are windows while open,
// and none once closed.
TEST_F(Sittings, TheGuideAndTheMapAreWindowsWhileOpen) {
  fs::create_directories(dir_ / "profiles");
  std::ostringstream out;
  std::unique_ptr<app::Run> run = Start({"--start", "level1"}, {}, out);
  ASSERT_NE(run, nullptr);
  std::string error;
  for (const char* line : {"wait 5", "click obj_int_dialog_video_skip", "wait 1"})
    ASSERT_EQ(run->Command(line, true, error), app::Session::Result::Ok) << line << ": " << error;
  ASSERT_EQ(LineOf(Look(*run, out), "windows:"), "windows: none");
  struct Case {
    const char* open;
    const char* close;
    const char* windows;
  };
  for (const Case& c : {Case{"click obj_int_button_guide", "click btn_int_strategy_guide_button_close",
                             "windows: int_strategy_guide_impl \"the strategy guide\""},
                        Case{"click obj_int_button_map", "click obj_int_map_impl_close", "windows: int_map_impl \"the map\""}}) {
    SCOPED_TRACE(c.open);
    for (const char* line : {c.open, "wait 2"})
      ASSERT_EQ(run->Command(line, true, error), app::Session::Result::Ok) << line << ": " << error;
    EXPECT_EQ(LineOf(Look(*run, out), "windows:"), c.windows);
    for (const char* line : {c.close, "wait 2"})
      ASSERT_EQ(run->Command(line, true, error), app::Session::Result::Ok) << line << ": " << error;
    EXPECT_EQ(LineOf(Look(*run, out), "windows:"), "windows: none");
  }
}

// ---- the modes without hints or skips -------------------------------------------------------


// In the hardcore mode and in the custom mode with hints or skips off, the
// buttons charge on and keep their look, but the view says that the mode has
// none, names nothing a hint would point at, and lists the message a press
// answers with as a window. Chapter 1 is played to the card register's
// figurine game (the hint and skip buttons both on screen).
TEST_F(Sittings, TheHintAndSkipLinesSayWhatTheModeHasNot) {
  struct Case {
    const char* mode;
    int gamemode;
    bool hints, skips;
  };
  const std::vector<std::string> start = {"--start", "level1"};
  const fs::path study = kSource / "tests/playthrough/level1_study.hoa";
  for (const Case& c : {Case{"hardcore", 2, false, false}, Case{"custom, hints off", 3, false, true},
                        Case{"custom, skips off", 3, true, false}}) {
    SCOPED_TRACE(c.mode);
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "profiles");
    {
      // A first start makes the player's profile; its mode is then set as the
      // game-mode dialog would leave it.
      std::ostringstream out;
      ASSERT_NE(Start(start, {}, out), nullptr);
    }
    const fs::path file = dir_ / "profiles" / "p1.json";
    plat::Value profile = plat::Value::parse(ReadFile(file));
    plat::Value& global = profile["profile_global"];
    global["gamemode"] = c.gamemode;
    global["custom_gamemode"]["use_hint"] = c.hints ? 1 : 0;
    global["custom_gamemode"]["use_skip"] = c.skips ? 1 : 0;
    std::ofstream(file) << profile.dump();

    std::ostringstream out;
    std::unique_ptr<app::Run> run = Start(start, {}, out);
    ASSERT_NE(run, nullptr);
    const std::string none = "not in this game mode";
    std::string error;
    // A press of a button the mode lacks answers with a message, a window
    // until its close.
    auto press = [&](const std::string& button, const std::string& answer) {
      ASSERT_EQ(run->Command("click " + button, false, error), app::Session::Result::Ok) << error;
      ASSERT_EQ(run->Command("wait 1", false, error), app::Session::Result::Ok) << error;
      const std::string answered = Look(*run, out);
      EXPECT_EQ(LineOf(answered, "windows:"), "windows: int_dialog_impl \"the message\"") << answered;
      EXPECT_NE(answered.find("\"" + answer + "\""), std::string::npos) << answered;
      ASSERT_EQ(run->Command("click obj_dialog_transpanent", false, error), app::Session::Result::Ok) << error;
      ASSERT_EQ(run->Command("wait 1", false, error), app::Session::Result::Ok) << error;
    };
    std::ifstream in(study);
    bool hint_seen = false, skip_seen = false, at_figurines = false;
    std::vector<std::string> commands;
    for (std::string line; !at_figurines && std::getline(in, line);) {
      if (line.empty() || line[0] == '#' || line.starts_with("expect ")) continue;
      commands.push_back(line);
      at_figurines = line == "drag inv_cardregistercypher obj_cardregister_use_cardregistercypher";
    }
    ASSERT_TRUE(at_figurines);
    commands.push_back("wait 1");  // the figurine game opens
    for (const std::string& line : commands) {
      // The mode's own differences (no tutorial in Hardcore) refuse a few
      // commands of the script; the lines of each look are what is checked.
      run->Command(line, false, error);
      const std::string look = Look(*run, out);
      const std::string hint = LineOf(look, "hint:"), skip = LineOf(look, "skip:");
      if (!hint.empty()) {
        if (!c.hints) {
          EXPECT_EQ(hint, "hint: " + none) << "after " << line << ":\n" << look;
        }
        if (!hint_seen && !c.hints) press("obj_int_button_hint_button", "There are no hints in this game mode.");
        hint_seen = true;
      }
      if (!skip.empty()) {
        if (!c.skips) {
          EXPECT_EQ(skip, "skip: " + none) << "after " << line << ":\n" << look;
        }
        skip_seen = true;
      }
      if (c.skips) {
        EXPECT_EQ(skip.find(none), std::string::npos) << skip;
      }
      if (c.hints) {
        EXPECT_EQ(hint.find(none), std::string::npos) << hint;
      }
      EXPECT_EQ(look.find("vid_int_button_"), std::string::npos) << "the buttons' own animations are their look";
    }
    EXPECT_TRUE(hint_seen);
    ASSERT_TRUE(skip_seen);
    if (!c.skips) press("obj_int_button_skip_button", "There are no skips in this game mode.");
    EXPECT_TRUE(run->platform().trace().Seams().empty());
  }
}

}  // namespace
