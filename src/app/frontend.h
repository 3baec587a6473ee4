#pragma once
// The `hoa` front end as a library: main() and the test driver call it with
// the modules they register, so scripted play-throughs run the very code the
// player runs.
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/session.h"
#include "platform/platform.h"


namespace app {

using RegisterModules = std::function<void(plat::Modules&)>;

// Parses the command line, boots the platform with the registered modules,
// starts the logic and runs commands from `in` (or from --script FILE) until
// quit or the end of input. Returns the process exit code: 0 on quit or at
// the end of input, 1 when a script command fails, the game fails to start
// or the profile cannot be saved at close, 2 on a bad command line, 128 + the
// signal's number when SIGINT, SIGTERM or SIGHUP ended the run.
//
// Every end of a started game (quit, the game's own quit, the end of input, a
// failed script line, one of those signals) closes it first: the platform's
// closing notice, then the save (plat::Platform::Close). A failed save is
// told on `out`; the file saved before stays whole. While it runs, those
// signals only set a flag that the command loop reads between commands (and,
// on the terminal, while it waits for a line); a second one ends the process
// at once.
//
// `ending` says what a normal end does once the output is flushed: return
// after tearing the game down, or end the process at once. Every save is
// written and synced when it is made, so the teardown has nothing left to
// keep; the program `hoa` ends at once, tests and benchmarks return.
enum class Ending { kReturn, kExitProcess };
// One run of the game as `hoa` makes it: the command line parsed, the
// platform built with the modules, the profile chosen, the logic started and
// a session of commands on it. The automatic players in tests drive the game
// through it, so they play the very code `hoa` runs. Its end closes a started
// game as the end of `hoa` does (Close), unless it was closed already.
class Run {
 public:
  // Nullptr when the run cannot start; `exit_code` then says why as
  // RunFrontEnd would end (2: a bad command line, 1: the game failed to
  // start). `args` leave out the program's name.
  static std::unique_ptr<Run> Start(const std::vector<std::string>& args, const RegisterModules& register_modules,
                                    std::ostream& out, int* exit_code = nullptr);
  static std::unique_ptr<Run> Start(int argc, char** argv, const RegisterModules& register_modules,
                                    std::ostream& out, int* exit_code = nullptr);
  ~Run();
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  plat::Platform& platform();
  Session& session();
  // The --script option, "" without it.
  const std::string& script() const;

  // One command as a script line runs: a fault of the game's logic and, in a
  // script, a seam the command met are failures with their message in `error`.
  Session::Result Command(std::string_view command, bool script, std::string& error);
  // The player quit through the game (its quit dialog).
  bool GameQuit();
  // Closes the game as every end of the run does: the closing notice, then
  // the save. Once; later calls do nothing.
  plat::Platform::CloseResult Close();

 private:
  Run();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

int RunFrontEnd(int argc, char** argv, const RegisterModules& register_modules, std::istream& in,
                std::ostream& out, Ending ending = Ending::kReturn);

}  // namespace app
