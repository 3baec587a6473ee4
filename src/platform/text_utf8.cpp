/*
 * Reads UTF-8 in runs: utf8::find_invalid marks where the good part ends, and the unchecked calls
 * then cross that part, as they need well-formed input. CharCount and EchoSafe step over the one
 * bad byte and look for the next run, while Utf8Problem stops at the first bad byte.
 */
#include "platform/text_utf8.h"

#include <utf8.h>

#include <cstdio>

namespace plat {

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  auto it = s.begin();
  while (it != s.end()) {
    const auto bad = utf8::find_invalid(it, s.end());
    n += static_cast<std::size_t>(utf8::unchecked::distance(it, bad));
    if (bad == s.end()) break;
    // Trail bytes add nothing here: "a", 0x80, 0xFF, "b" gives 1 + 0 + 1 + 1 = 3.
    if (!utf8::internal::is_trail(static_cast<std::uint8_t>(*bad))) ++n;
    it = bad + 1;
  }
  return n;
}

void DropLastChar(std::string& s) {
  if (s.empty()) return;
  auto it = s.end();
  // prior() steps back over trail bytes to a lead byte, which only well-formed text is sure to
  // have.
  if (utf8::is_valid(s.begin(), s.end()))
    utf8::unchecked::prior(it);
  else
    --it;
  s.erase(it, s.end());
}

std::string Utf8Problem(std::string_view s) {
  const auto bad = utf8::find_invalid(s.begin(), s.end());
  for (auto it = s.begin(); it != bad;) {
    const std::uint32_t cp = utf8::unchecked::next(it);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return "control character";
  }
  return bad == s.end() ? std::string() : std::string("invalid UTF-8");
}

std::string EchoSafe(std::string_view s, std::size_t max_chars) {
  std::string out;
  std::size_t chars = 0;
  auto escape = [&out](const char* format, unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, format, value);
    out += buf;
  };
  auto it = s.begin();
  while (it != s.end() && chars < max_chars) {
    const auto bad = utf8::find_invalid(it, s.end());
    while (it != bad && chars < max_chars) {
      const auto start = it;
      const std::uint32_t cp = utf8::unchecked::next(it);
      if (cp < 0x20 || cp == 0x7F)
        escape("\\x%02x", cp);
      else if (cp >= 0x80 && cp <= 0x9F)
        escape("\\u%04x", cp);
      else
        out.append(start, it);
      ++chars;
    }
    // The inner loop also stops at the limit, so a bad byte is escaped only while there is room
    // for one more character.
    if (it == bad && bad != s.end() && chars < max_chars) {
      escape("\\x%02x", static_cast<unsigned char>(*bad));
      ++chars;
      ++it;
    }
  }
  if (it != s.end()) out += "... (" + std::to_string(s.end() - it) + " more bytes)";
  return out;
}

}  // namespace plat
