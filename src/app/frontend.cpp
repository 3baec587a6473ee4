#include "app/frontend.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/session.h"
#include "game/shared/common.h"
#include "platform/desktop.h"
#include "platform/mobile.h"
#include "platform/platform.h"
#include "platform/text_utf8.h"

namespace app {

namespace {

constexpr std::string_view kShellPath = "assets/shared/mod_common";
// Room for two quoted texts of the game and the command around them.
constexpr std::size_t kMaxErrorChars = 2000;

namespace fs = std::filesystem;

struct Options {
  plat::PlatformOptions platform;
  std::optional<std::string> profile;
  bool trace = false;
  std::vector<std::string> start;
  std::string script;
};

// A name as typed, echoed safely: control characters as \xNN.
std::string Escaped(std::string_view s) { return "'" + plat::Printable(s) + "'"; }

// "1366x768" -> width and height.
bool ParseScreen(std::string_view s, int& w, int& h) {
  const std::size_t x = s.find('x');
  if (x == std::string_view::npos) return false;
  auto number = [](std::string_view t, int& v) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return !t.empty() && ec == std::errc() && end == t.data() + t.size() && v > 0 && v <= 16384;
  };
  return number(s.substr(0, x), w) && number(s.substr(x + 1), h);
}

// Fills `o` from the command line; an exit code when the run should stop
// here (help, or a bad command line).
std::optional<int> ParseOptions(int argc, char** argv, std::ostream& out, Options& o) {
  CLI::App cli{"hoa: plays the game on a terminal, in words."};
  std::string assets = "assets", profiles, documents, screen, profile;
  std::string platform = o.platform.device.platform;
  std::uint64_t seed = o.platform.seed;
  bool developer = false;
  cli.add_option("--assets", assets, "assets folder")->capture_default_str();
  cli.add_option("--profiles", profiles, "profile folder (default: the user's data folder)");
  CLI::Option* profile_option = cli.add_option("--profile", profile, "profile to play (added when not listed)");
  cli.add_option("--platform", platform, "platform reported to the game")
      ->check(CLI::IsMember({"pc", "mac", "ios", "android"}))
      ->capture_default_str();
  cli.add_option("--screen", screen, "screen size WxH, e.g. 1366x768");
  cli.add_flag("--developer", developer, "a developer build (developer keys, cheats)");
  cli.add_flag("--trace", o.trace, "echo trace lines to stderr");
  cli.add_option("--seed", seed, "seed of the random source")->capture_default_str();
  cli.add_option("--start", o.start, "start a chapter as a level switch would: CHAPTER [PARAM]")->expected(1, 2);
  cli.add_option("--script", o.script, "read commands from a file; exit non-zero at the first that fails");
  cli.add_option("--documents", documents, "folder for desktop copies (default: the user's documents)");
  cli.footer("Type 'help' once running for the commands.");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e, out, std::cerr) == 0 ? 0 : 2;
  }

  plat::Device& device = o.platform.device;
  if (!screen.empty() && !ParseScreen(screen, device.screen_w, device.screen_h)) {
    std::cerr << "--screen: expected WxH, e.g. 1366x768\n";
    return 2;
  }
  std::error_code ec;
  if (!fs::is_directory(assets, ec)) {
    out << "--assets: there is no folder " << Escaped(assets) << '\n';
    return 2;
  }
  if (fs::is_empty(assets, ec) || ec) {
    out << "--assets: the folder " << Escaped(assets) << " is empty or cannot be read\n";
    return 2;
  }
  if (!o.script.empty() && fs::is_directory(o.script, ec)) {
    out << "--script: " << Escaped(o.script) << " is a folder, not a script\n";
    return 2;
  }
  if (profile_option->count() > 0 && profile.empty()) {
    out << "--profile: the name is empty\n";
    return 2;
  }
  device.platform = platform;
  device.developer = developer;
  o.platform.assets = assets;
  o.platform.profiles = profiles;
  o.platform.documents = documents;
  o.platform.seed = seed;
  if (!profile.empty()) o.profile = profile;
  return std::nullopt;
}

// Lists the profile when it is new, by the rules of the game's own
// add-profile dialog, then makes it current.
bool ChooseProfile(plat::ProfileStore& store, const std::string& typed, std::ostream& out) {
  const std::vector<std::string> names = store.List();
  std::string name = typed;
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    std::string clash;
    switch (game::common::CheckNewProfile(names, typed, &clash)) {
      case game::common::NewProfile::kEmpty:
        out << "--profile: the name " << Escaped(typed) << " is blank\n";
        return false;
      case game::common::NewProfile::kExists:
        out << "--profile: " << Escaped(typed) << " refused: it differs only by case or blanks from the profile "
            << Escaped(clash) << '\n';
        return false;
      case game::common::NewProfile::kAdded:
      case game::common::NewProfile::kNotWritten:  // the add below finds it
        break;
    }
    name = game::common::ProfileNameTrim(typed);
    // An add to a damaged list first repairs it from the profile files, and
    // the name may then stand in it already.
    const auto listed = [&] {
      const std::vector<std::string> now = store.List();
      return std::find(now.begin(), now.end(), name) != now.end();
    };
    if (store.Add(name) == 0 && !listed()) {
      out << "--profile: " << Escaped(name)
          << " refused by the profile store (too long, control characters, bad UTF-8, or the list cannot be written)\n";
      return false;
    }
  }
  if (!store.Choose(name)) {
    out << "--profile: " << Escaped(name) << " could not be chosen\n";
    return false;
  }
  return true;
}

// A normal end. Ending the process at once skips destroying thousands of
// scene objects and modules, which keep nothing that is not saved already.
// The sanitizer build still tears down, so that its leak check sees it all.
int End(Ending ending, std::ostream& out) {
  out.flush();
#if !defined(__SANITIZE_ADDRESS__)
  if (ending == Ending::kExitProcess) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(0);
  }
#else
  (void)ending;
#endif
  return 0;
}

std::string_view Trimmed(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

struct Run::Parts {
  Options options;
  std::optional<plat::Platform> platform;
  std::optional<Session> session;
};

Run::Run() : parts_(std::make_unique<Parts>()) {}
Run::~Run() = default;

std::unique_ptr<Run> Run::Start(const std::vector<std::string>& args, const RegisterModules& register_modules,
                                std::ostream& out, int* exit_code) {
  std::vector<std::string> all;
  all.reserve(args.size() + 1);
  all.emplace_back("hoa");
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  return Start(static_cast<int>(all.size()), argv.data(), register_modules, out, exit_code);
}

std::unique_ptr<Run> Run::Start(int argc, char** argv, const RegisterModules& register_modules, std::ostream& out,
                                int* exit_code) {
  auto fail = [&](int code) -> std::unique_ptr<Run> {
    if (exit_code) *exit_code = code;
    return nullptr;
  };
  std::unique_ptr<Run> run(new Run());
  Options& options = run->parts_->options;
  if (auto code = ParseOptions(argc, argv, out, options)) return fail(*code);
  // A script that cannot be read stops the run before the game starts.
  if (!options.script.empty() && !std::ifstream(options.script)) {
    out << "cannot read script " << Escaped(options.script) << '\n';
    return fail(2);
  }

  plat::Platform& p = run->parts_->platform.emplace(options.platform);
  if (options.trace) {
    // The set-up has logged what it found damaged (the configuration, the
    // settings) before echoing could be asked for: those lines go first.
    for (const std::string& line : p.trace().Lines())
      std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    p.trace().SetEcho(true);
  }
  if (register_modules) register_modules(p.modules());
  // A chapter started directly plays on a profile, as the main menu would
  // have chosen one: "player" unless --profile names another.
  if (!options.profile && !options.start.empty()) options.profile = "player";
  if (!options.start.empty()) {
    const std::string& chapter = options.start[0];
    const std::string path = "assets/levels/" + chapter + "/mod_" + chapter;
    if (chapter.empty() || chapter.find('/') != std::string::npos || !p.modules().IsRegistered(path)) {
      out << "--start: there is no chapter " << Escaped(chapter) << '\n';
      return fail(2);
    }
  }
  // The game loads the profile at its start, where a damaged profile is told.
  if (options.profile && !ChooseProfile(p.profiles(), *options.profile, out)) return fail(2);

  if (!p.modules().IsRegistered(kShellPath)) {
    out << "no shell module registered at " << kShellPath << ": nothing to start\n";
  } else {
    try {
      if (!options.start.empty()) {
        std::optional<std::string> param;
        if (options.start.size() > 1) param = options.start[1];
        p.StartLogic(options.start[0], param);
      } else {
        p.Boot();
      }
    } catch (const std::exception& e) {
      out << "the game failed to start: " << e.what() << '\n';
      return fail(1);
    }
  }
  run->parts_->session.emplace(p, out);
  if (exit_code) *exit_code = 0;
  return run;
}

plat::Platform& Run::platform() { return *parts_->platform; }
Session& Run::session() { return *parts_->session; }
const std::string& Run::script() const { return parts_->options.script; }

Session::Result Run::Command(std::string_view command, bool script, std::string& error) {
  Session& session = *parts_->session;
  Session::Result result;
  try {
    result = session.Execute(command, script);
    error = session.Error();
  } catch (const std::exception& e) {
    // A fault in the game's logic: report it like any failed command.
    result = Session::Result::Failed;
    error = std::string("the game failed: ") + e.what();
  }
  if (result == Session::Result::Quit) return result;
  // A seam is a fault of the game even when the command itself went through.
  if (script && result != Session::Result::Failed) {
    if (const auto seams = session.TakeSeams(); !seams.empty()) {
      result = Session::Result::Failed;
      error = seams.front();
    }
  }
  // The error may echo what was typed: never a control character to the
  // terminal, nor a line as long as a pasted file.
  if (result == Session::Result::Failed) error = plat::EchoSafe(error, kMaxErrorChars);
  return result;
}

bool Run::GameQuit() {
  plat::Platform& p = *parts_->platform;
  return p.desktop().QuitRequested() || p.mobile().ExitRequested();
}

int RunFrontEnd(int argc, char** argv, const RegisterModules& register_modules, std::istream& in,
                std::ostream& out, Ending ending) {
  int code = 0;
  std::unique_ptr<Run> run = Run::Start(argc, argv, register_modules, out, &code);
  if (!run) return code;

  std::ifstream script_file;
  std::istream* source = &in;
  const bool script = !run->script().empty();
  if (script) {
    script_file.open(run->script());
    if (!script_file) {
      out << "cannot read script " << Escaped(run->script()) << '\n';
      return 2;
    }
    source = &script_file;
  }

  Session& session = run->session();
  session.ShowView();
  if (script) {
    if (const auto seams = session.TakeSeams(); !seams.empty()) {
      out << "script: start-up: " << seams.front() << '\n';
      return 1;
    }
  }
  out.flush();

  std::string line;
  int number = 0;
  while (std::getline(*source, line)) {
    ++number;
    const std::string_view command = Trimmed(line);
    if (command.empty() || command.front() == '#') continue;
    if (script) out << "> " << command << '\n';
    std::string error;
    Session::Result result = run->Command(command, script, error);
    if (result == Session::Result::Quit) return End(ending, out);
    if (result == Session::Result::Failed) {
      if (script) {
        out << "script:" << number << ": " << error << '\n';
        return 1;
      }
      out << "error: " << error << '\n';
    }
    session.ShowChanges();
    // The player quit through the game (its quit dialog).
    if (run->GameQuit()) {
      out << "the game has quit\n";
      return End(ending, out);
    }
    out.flush();
  }
  return End(ending, out);
}

}  // namespace app
