#pragma once
// Dynamic values: profile_global, message payloads, scene data and the
// arguments of named module operations.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace plat {

using Value = nlohmann::json;

// Yes/no flags come as true/false or 1/0 alike; absent (null) is "no".
bool Flag(const Value& v);
// A number, or `def` when v is not a number (booleans count as 0/1).
double Num(const Value& v, double def = 0.0);
// A whole number: a number is truncated toward zero and clamped to the range
// of int (NaN gives `def`), so an out-of-range value in a file or a profile
// can never make an undefined conversion; not a number gives `def`.
int ToInt(const Value& v, int def = 0);
int ToInt(double d, int def = 0);
// A whole number that fits an int, as a profile keeps it (2.0 is 2); none
// for a fraction, a text, a boolean or a number out of range. For saved
// states that are refused rather than mended.
std::optional<int> WholeInt(const Value& v);
// A text, or `def` when v is not a text.
std::string Str(const Value& v, std::string_view def = {});
// Member `key` of an object value, or a shared null when absent / not an object.
const Value& Member(const Value& v, std::string_view key);
// Element i of an array value, or a shared null.
const Value& At(const Value& v, std::size_t i);

// Serialises without ever throwing: invalid UTF-8 is replaced, NaN and
// infinities become null. Used for every save.
std::string DumpSafe(const Value& v, int indent = -1);
// Deeper values are refused when parsed: everything that walks a value
// (copy, compare, dump) recurses, so a hostile file could overflow the stack.
inline constexpr int kMaxValueDepth = 256;
// Why `text` nests arrays and objects deeper than kMaxValueDepth; empty when
// it does not. Brackets inside texts do not count.
std::string DepthProblem(std::string_view text);
// Parses; on failure (malformed, a number out of range, too deep) returns
// false with the reason and leaves `out` untouched. Never throws.
bool ParseValue(std::string_view text, Value& out, std::string* error = nullptr);

}  // namespace plat
