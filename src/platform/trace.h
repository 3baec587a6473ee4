#pragma once
// The debug trace: one sink for every log line of the platform and the game.
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A text for a log or terminal line: control characters as \xNN, so a name
// that came from outside cannot break or fake a line.
std::string Printable(std::string_view text);

class Trace {
 public:
  void Log(std::string_view line);
  // Lines kept since the last Clear (tests read them; the front end may too).
  const std::vector<std::string>& Lines() const { return lines_; }
  bool Contains(std::string_view needle) const;
  void Clear() { lines_.clear(); }
  // Also write every line to stderr as it comes (`hoa --trace`).
  void SetEcho(bool echo) { echo_ = echo; }
  // An extra observer of every line (the front end's trace view).
  void SetObserver(std::function<void(std::string_view)> f) { observer_ = std::move(f); }

  // A seam: something the logic asked for that is not there (an operation,
  // a binding's target, a text, a clip, a media path, a scene object).
  // Writes one line "seam: <what>" per distinct text; the play-throughs and
  // the whole-game check fail on them.
  static constexpr std::string_view kSeamPrefix = "seam: ";
  void Seam(std::string_view what);
  // Distinct seams since the start (not cleared by Clear).
  const std::vector<std::string>& Seams() const { return seams_; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> seams_;
  std::set<std::string, std::less<>> seen_seams_;
  bool echo_ = false;
  std::function<void(std::string_view)> observer_;
};

}  // namespace plat
