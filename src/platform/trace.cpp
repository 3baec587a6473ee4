/*
 * Collects log lines in memory and passes each one on to stderr, if echo is on, and to the
 * observer, if one is set. Seams go through the same Log after a check for repeats.
 */
#include "platform/trace.h"

namespace plat {

std::string Printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) {
      // Four characters such as \x1b and the closing zero.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

void Trace::Log(std::string_view line) {
  // Bounded so that a long headless run cannot grow without limit.
  if (lines_.size() >= 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  lines_.emplace_back(line);
  if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  if (observer_) observer_(line);
}

void Trace::Seam(std::string_view what) {
  if (seen_seams_.find(what) != seen_seams_.end()) return;
  // Recorded before Log runs, so an observer that reports the same seam again returns at the check
  // above.
  seen_seams_.emplace(what);
  seams_.emplace_back(what);
  Log(std::string(kSeamPrefix) + std::string(what));
}

bool Trace::Contains(std::string_view needle) const {
  for (const auto& l : lines_)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace plat
