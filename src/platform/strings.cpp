/*
 * Turns ids and literal texts into finished strings, and measures how text breaks into lines.
 * LoadFile and Set fill one table, where a later text replaces an earlier one of the same id. Get
 * and Resolve look a text up there and pass it through Expand, which appends parameters and nested
 * texts to a single output. TextMetric shares no state with the table: Measure derives its size
 * from the lines that Wrap returns.
 */
#include "platform/strings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/text_utf8.h"
#include "platform/trace.h"

namespace plat {

namespace {

// Nested ids are followed this deep, so a cycle ends; the output bound stops
// a text that names itself several times from doubling at every level.
constexpr int kMaxDepth = 8;
constexpr std::size_t kMaxExpanded = 64 * 1024;

// Whole floats print without a fraction, so 3.0 gives "3", while 2.5 goes through DumpSafe.
// Negative zero is turned into 0 to avoid "-0", and null adds nothing.
void AppendParam(std::string& out, const Value& v) {
  if (v.is_string()) {
    out += v.get_ref<const std::string&>();
  } else if (v.is_number_integer()) {
    out += v.is_number_unsigned() ? std::to_string(v.get<std::uint64_t>()) : std::to_string(v.get<std::int64_t>());
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.0f", d == 0 ? 0.0 : d);
      out += buf;
    } else {
      out += DumpSafe(v);
    }
  } else if (v.is_boolean()) {
    out += v.get<bool>() ? "true" : "false";
  } else if (!v.is_null()) {
    out += DumpSafe(v);
  }
}

// Every depth appends to the same `out`, so the size check sees the whole expansion so far. The
// bound is tested only before a nested text is opened; plain characters and parameters are still
// added beyond it.
template <class Table>
void ExpandInto(const Table& table, std::string& out, std::string_view text, const std::vector<Value>& params,
                int depth) {
  std::size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // Only one digit is read, so "%12" is parameter 1 followed by "2". A placeholder without a
    // parameter stays in the text as written.
    if (c == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '5') {
      std::size_t index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < params.size()) {
        // Parameters go in as they are: a player's text is never expanded.
        AppendParam(out, params[index]);
      } else {
        out.append(text, i, 2);
      }
      i += 2;
      continue;
    }
    if (c == '{') {
      // Stops at either brace, so an opening brace followed by another is plain text: in
      // "{a{str_x}" the "{a" is copied and {str_x} is looked up. An unknown id, an empty pair or a
      // reached bound also leaves the brace as a character.
      std::size_t close = text.find_first_of("{}", i + 1);
      if (close != std::string_view::npos && text[close] == '}' && close > i + 1 && depth < kMaxDepth &&
          out.size() < kMaxExpanded) {
        auto it = table.find(text.substr(i + 1, close - i - 1));
        if (it != table.end()) {
          ExpandInto(table, out, it->second, params, depth + 1);
          i = close + 1;
          continue;
        }
      }
    }
    out += c;
    ++i;
  }
}

}  // namespace

bool Strings::LoadFile(const std::string& file, std::string_view table_name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    trace_.Log("[strings] table " + std::string(table_name) + ": cannot read " + file);
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  Value v;
  std::string error;
  if (!ParseValue(ss.str(), v, &error) || !v.is_object()) {
    trace_.Log("[strings] table " + std::string(table_name) + ": " + file + " is malformed" +
               (error.empty() ? std::string(" (not an object)") : ": " + error));
    return false;
  }
  // Entries are stored one by one, so those read before an exception stay in the table although
  // the result is false.
  try {
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!it.value().is_string()) {
        trace_.Log("[strings] table " + std::string(table_name) + ": " + file + ": " + it.key() +
                 " is not a text, skipped");
        continue;
      }
      table_.insert_or_assign(it.key(), it.value().get<std::string>());
    }
  } catch (const Value::exception& ex) {
    trace_.Log("[strings] table " + std::string(table_name) + ": " + file + ": " + ex.what());
    return false;
  }
  return true;
}

void Strings::Clear() { table_.clear(); }

bool Strings::Has(std::string_view id) const { return table_.find(id) != table_.end(); }

// An unknown id comes back without its parameters filled in.
std::string Strings::Get(std::string_view id, const std::vector<Value>& params) const {
  auto it = table_.find(id);
  if (it == table_.end()) {
    trace_.Seam("no text for " + std::string(id));
    return std::string(id);
  }
  return Expand(it->second, params, 0);
}

std::string Strings::Resolve(std::string_view text, const std::vector<Value>& params, bool report) const {
  if (Has(text)) return Get(text, params);
  // A player's own text comes as a parameter, so a bare id here is one that has no text.
  if (report && LooksLikeId(text)) trace_.Seam("no text for " + std::string(text));
  return Expand(text, params, 0);
}

// Needs a lower-case letter first and an underscore somewhere: "str_2" passes, while "ok", "_a"
// and "Str_a" do not.
bool Strings::LooksLikeId(std::string_view text) {
  if (text.empty() || !(text[0] >= 'a' && text[0] <= 'z')) return false;
  bool underscore = false;
  for (char c : text) {
    if (c == '_') {
      underscore = true;
    } else if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return underscore;
}

void Strings::Set(std::string_view id, std::string_view text) { table_.insert_or_assign(std::string(id), std::string(text)); }

std::string Strings::Expand(std::string_view text, const std::vector<Value>& params, int depth) const {
  std::string out;
  out.reserve(text.size());
  ExpandInto(table_, out, text, params, depth);
  return out;
}

// Empty text gives no lines, but each newline opens another one, so "a\n" gives "a" and an empty
// line.
std::vector<std::string> TextMetric::Wrap(std::string_view text, double font_size, double width_limit) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  double advance = kAdvance * font_size;
  bool wrap = width_limit > 0 && advance > 0;
  // At least one character per line, so a narrow limit still makes progress.
  // A limit from scene data may be far beyond any line; no text is that long.
  const double fit = wrap ? std::min(width_limit / advance, 1e9) : 0;
  // At font size 20 a character advances 10, so a limit of 100 allows 10 characters. The cap on
  // `fit` comes before the cast because converting a double too large for size_t is undefined.
  std::size_t max_chars = wrap ? std::max<std::size_t>(1, static_cast<std::size_t>(fit)) : 0;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view para = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!wrap) {
      lines.emplace_back(para);
    } else {
      std::string line;
      std::size_t line_chars = 0;
      bool line_open = false;
      std::size_t w = 0;
      while (true) {
        std::size_t sp = para.find(' ', w);
        std::string_view word = para.substr(w, sp == std::string_view::npos ? std::string_view::npos : sp - w);
        std::size_t word_chars = CharCount(word);
        // A flag is used rather than a test for an empty line, because a leading space makes the
        // first word empty and that space must be kept.
        if (!line_open) {
          line.assign(word);
          line_chars = word_chars;
          // With room for 7 characters, "one two three" first joins "one two" (3 + 1 + 3 = 7);
          // "three" would make 13 and starts a new line.
          line_open = true;
        } else if (line_chars + 1 + word_chars <= max_chars) {
          line += ' ';
          line.append(word);
          // An empty word comes from a doubled or trailing space. When it no longer fits it is
          // dropped, so it never opens a line of its own.
          line_chars += 1 + word_chars;
        } else if (!word.empty()) {
          // The space at a break is dropped; a word longer than the limit stands alone.
          lines.push_back(std::move(line));
          line.assign(word);
          line_chars = word_chars;
        }
        if (sp == std::string_view::npos) break;
        w = sp + 1;
      }
      lines.push_back(std::move(line));
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// Width follows the longest line, not the limit: "one two" at size 20 without a limit is 70 wide
// and 24 high. Empty text measures 0 by 0.
Point TextMetric::Measure(std::string_view text, double font_size, double width_limit) {
  std::vector<std::string> lines = Wrap(text, font_size, width_limit);
  std::size_t widest = 0;
  for (const auto& l : lines) widest = std::max(widest, CharCount(l));
  return Point{static_cast<double>(widest) * kAdvance * font_size,
               static_cast<double>(lines.size()) * kLineHeight * font_size};
}

}  // namespace plat
