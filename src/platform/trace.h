#pragma once
// The debug trace: one sink for every log line of the platform and the game.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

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

 private:
  std::vector<std::string> lines_;
  bool echo_ = false;
  std::function<void(std::string_view)> observer_;
};

}  // namespace plat
