#include "app/frontend.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <poll.h>
#include <unistd.h>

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
int End(Ending ending, std::ostream& out, int code) {
  out.flush();
#if !defined(__SANITIZE_ADDRESS__)
  if (ending == Ending::kExitProcess) {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(code);
  }
#else
  (void)ending;
#endif
  return code;
}

// --- signals that close the game ---------------------------------------------------------

// The signal that asked the run to close, 0 while none did. The handler only
// sets it: the command loop closes the game and saves.
volatile std::sig_atomic_t close_signal = 0;

extern "C" void OnCloseSignal(int signal) { close_signal = signal; }

constexpr std::array<int, 3> kCloseSignals = {SIGINT, SIGTERM, SIGHUP};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

// Catches the close signals for one run and gives the old handlers back
// after it. No SA_RESTART, so that a read waiting for the terminal returns;
// SA_RESETHAND, so that a second signal ends a game that does not close.
class CloseSignals {
 public:
  CloseSignals() {
    close_signal = 0;
    struct sigaction action {};
    action.sa_handler = OnCloseSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (std::size_t i = 0; i < kCloseSignals.size(); ++i) sigaction(kCloseSignals[i], &action, &old_[i]);
  }
  ~CloseSignals() {
    for (std::size_t i = 0; i < kCloseSignals.size(); ++i) sigaction(kCloseSignals[i], &old_[i], nullptr);
  }
  CloseSignals(const CloseSignals&) = delete;
  CloseSignals& operator=(const CloseSignals&) = delete;

 private:
  std::array<struct sigaction, kCloseSignals.size()> old_{};
};

// Lines of the terminal itself, read from its file so that a close signal is
// seen while the game waits for the player: a stream's read would wait on.
class TerminalLines {
 public:
  // False at the end of input, on a read error, or once a close signal came.
  bool Next(std::string& line) {
    for (;;) {
      if (const std::size_t nl = pending_.find('\n'); nl != std::string::npos) {
        line = pending_.substr(0, nl);
        pending_.erase(0, nl + 1);
        return true;
      }
      if (close_signal != 0) return false;
      if (ended_) {
        if (pending_.empty()) return false;
        line = std::exchange(pending_, {});
        return true;
      }
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      // The wait is cut short by a signal; the timeout only covers one that
      // came just before it began.
      const int ready = ::poll(&fd, 1, 200);
      if (ready <= 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n > 0)
        pending_.append(buffer, static_cast<std::size_t>(n));
      else if (n == 0 || errno != EINTR)
        ended_ = true;
    }
  }

 private:
  std::string pending_;
  bool ended_ = false;
};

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

Run::~Run() {
  // The end of a started run is the application's end, as in `hoa`: the game
  // closes and saves (nothing when closed already). No error leaves here.
  if (!parts_->session) return;
  try {
    parts_->platform->Close();
  } catch (...) {
  }
}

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

plat::Platform::CloseResult Run::Close() { return parts_->platform->Close(); }

int RunFrontEnd(int argc, char** argv, const RegisterModules& register_modules, std::istream& in,
                std::ostream& out, Ending ending) {
  const CloseSignals signals;
  int code = 0;
  std::unique_ptr<Run> run = Run::Start(argc, argv, register_modules, out, &code);
  if (!run) return code;

  // Every end from here closes the game: the closing notice, then the save.
  // A save that fails is told and makes the run fail.
  auto finish = [&](int exit_code) {
    if (close_signal != 0) {
      out << SignalName(close_signal) << ": the game closes\n";
      exit_code = 128 + close_signal;
    }
    const plat::Platform::CloseResult closed = run->Close();
    if (closed.save_due && !closed.saved) {
      out << "the profile could not be saved at close (" << plat::Printable(closed.problem)
          << "); the profile saved before is kept\n";
      if (exit_code == 0) exit_code = 1;
    }
    return End(ending, out, exit_code);
  };

  std::ifstream script_file;
  std::istream* source = &in;
  const bool script = !run->script().empty();
  if (script) {
    script_file.open(run->script());
    if (!script_file) {
      out << "cannot read script " << Escaped(run->script()) << '\n';
      return finish(2);
    }
    source = &script_file;
  }

  Session& session = run->session();
  session.ShowView();
  if (script) {
    if (const auto seams = session.TakeSeams(); !seams.empty()) {
      out << "script: start-up: " << seams.front() << '\n';
      return finish(1);
    }
  }
  out.flush();

  std::optional<TerminalLines> terminal;
  if (source == &std::cin) terminal.emplace();
  auto next_line = [&](std::string& line) {
    if (close_signal != 0) return false;
    return terminal ? terminal->Next(line) : static_cast<bool>(std::getline(*source, line));
  };
  std::string line;
  int number = 0;
  while (next_line(line)) {
    ++number;
    const std::string_view command = Trimmed(line);
    if (command.empty() || command.front() == '#') continue;
    if (script) out << "> " << command << '\n';
    std::string error;
    Session::Result result = run->Command(command, script, error);
    if (result == Session::Result::Quit) return finish(0);
    if (result == Session::Result::Failed) {
      if (script) {
        out << "script:" << number << ": " << error << '\n';
        return finish(1);
      }
      out << "error: " << error << '\n';
    }
    session.ShowChanges();
    // The player quit through the game (its quit dialog).
    if (run->GameQuit()) {
      out << "the game has quit\n";
      return finish(0);
    }
    out.flush();
  }
  return finish(0);
}

}  // namespace app
