#pragma once
// The front end's commands: one line in, the game driven, what changed out.
#include <ostream>
#include <string>
#include <string_view>

#include "app/view.h"

namespace plat {
class Platform;
}

namespace app {

class Session {
 public:
  enum class Result { Ok, Failed, Quit };

  Session(plat::Platform& p, std::ostream& out);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Runs one command line; blank lines and '#' comments do nothing.
  // `script` allows the expect lines. On Failed, Error() holds a one-line
  // message. Input goes to the game inside a dispatch scope, so a level
  // switch a handler asks for has run when this returns.
  Result Execute(std::string_view line, bool script);
  const std::string& Error() const { return error_; }

  // Prints the whole view, or the lines that changed since the last print.
  void ShowView();
  void ShowChanges();

  static void PrintHelp(std::ostream& out);

 private:
  Result Fail(std::string message);
  Result Deliver(std::string_view verb, std::string_view name);
  Result Drag(std::string_view item, std::string_view target);
  Result Expect(std::string_view args);
  bool Known(std::string_view name);
  void Look();
  void State(std::string_view name);
  void Flags();

  plat::Platform& plat_;
  std::ostream& out_;
  std::string error_;
  View last_;
  std::vector<std::string> happenings_;  // service lines since the last print
};

}  // namespace app
