#pragma once
// The `hoa` front end as a library: main() and the test driver call it with
// the modules they register, so scripted play-throughs run the very code the
// player runs.
#include <functional>
#include <istream>
#include <ostream>

namespace plat {
class Modules;
}

namespace app {

using RegisterModules = std::function<void(plat::Modules&)>;

// Parses the command line, boots the platform with the registered modules,
// starts the logic and runs commands from `in` (or from --script FILE) until
// quit or the end of input. Returns the process exit code: 0 on quit or at
// the end of input, 1 when a script command fails or the game fails to start,
// 2 on a bad command line.
//
// `ending` says what a normal end (quit, the game's own quit, the end of
// input) does once the output is flushed: return after tearing the game
// down, or end the process at once. Every save is written and synced when it
// is made, so the teardown has nothing left to keep; the program `hoa` ends
// at once, tests and benchmarks return.
enum class Ending { kReturn, kExitProcess };
int RunFrontEnd(int argc, char** argv, const RegisterModules& register_modules, std::istream& in,
                std::ostream& out, Ending ending = Ending::kReturn);

}  // namespace app
