#pragma once
// The front end's commands: one line in, the game driven, what changed out.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/view.h"

#include "platform/scene.h"

namespace plat {
class Platform;
struct Reach;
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

  // Seam lines ("seam: ...") of the trace since the last call, start-up included.
  std::vector<std::string> TakeSeams();

  static void PrintHelp(std::ostream& out);

 private:
  Result Fail(std::string message);
  // Input goes through the pointer and the hit test, as a player's would.
  std::optional<plat::Point> Reachable(std::string_view name, std::string_view see_through = {});
  std::string WhyNot(std::string_view name, const plat::Reach& r) const;
  std::optional<plat::Point> DropPoint(std::string_view place, std::string_view item);
  std::optional<plat::Point> FieldPoint(std::string_view x, std::string_view y);
  bool HeldPress(std::string_view verb);
  void ClickAt(plat::Point at);
  Result Deliver(std::string_view verb, std::string_view name);
  Result Leave(std::string_view name);
  Result Drag(std::string_view item, std::string_view target);
  Result DragTo(std::string_view item, const std::function<std::optional<plat::Point>()>& end);
  Result Expect(std::string_view args);
  bool Known(std::string_view name);
  void Look();
  void PrintReach(std::ostream& out) const;
  std::string Listed(std::string_view name) const;
  std::string ScreenshotText() const;
  void State(std::string_view name);
  void Flags();
  void NoteSeam(std::string_view line);

  plat::Platform& plat_;
  std::ostream& out_;
  std::string error_;
  View last_;
  std::vector<std::string> happenings_;  // "* service line" and "! seam" lines since the last print
  std::vector<std::string> seams_;
};

}  // namespace app
