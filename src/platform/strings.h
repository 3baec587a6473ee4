#pragma once
// String tables and the text metric.
//
// A table file "<path>.json" is a JSON object of id -> text. In a text,
// "%1" to "%5" stand for the parameters and "{str_id}" for the text of
// another id (resolved recursively, to a bounded depth). An unknown id
// shows as itself and is a seam ("no text for <id>", once per id).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene.h"
#include "platform/value.h"

namespace plat {

class Trace;

class Strings {
 public:
  explicit Strings(Trace& trace) : trace_(trace) {}
  // Loads (merging over what is loaded) the table at a file path; false and a
  // log line when it is missing or malformed.
  bool LoadFile(const std::string& file, std::string_view table_name);
  void Clear();
  bool Has(std::string_view id) const;
  // Text of `id` with parameters filled; the id itself (and a seam) when unknown.
  std::string Get(std::string_view id, const std::vector<Value>& params = {}) const;
  // Resolves `text` when it is a known id; otherwise fills parameters into it
  // as a literal. A literal that reads as an id (lower-case letters, digits and
  // an underscore: "str_foo") is taken for an id without text and reported.
  // `report` false: the text is the player's own (a text entry), never an id.
  std::string Resolve(std::string_view text, const std::vector<Value>& params = {}, bool report = true) const;
  static bool LooksLikeId(std::string_view text);
  void Set(std::string_view id, std::string_view text);  // tests and tools

 private:
  std::string Expand(std::string_view text, const std::vector<Value>& params, int depth) const;
  Trace& trace_;
  std::unordered_map<std::string, std::string, StringHash, std::equal_to<>> table_;
};

// Deterministic text metric: each character (UTF-8 code point) advances
// kAdvance x font size; lines are kLineHeight x font size high; a width limit
// wraps greedily at spaces (a word longer than the limit stands alone).
struct TextMetric {
  static constexpr double kAdvance = 0.5;
  static constexpr double kLineHeight = 1.2;
  static constexpr double kDefaultFontSize = 20.0;
  static std::vector<std::string> Wrap(std::string_view text, double font_size, double width_limit);
  static Point Measure(std::string_view text, double font_size, double width_limit);
};

}  // namespace plat
