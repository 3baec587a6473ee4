#include "platform/value.h"

#include <simdjson.h>

#include "platform/value_dom.h"

#include <cmath>
#include <limits>

namespace plat {

namespace {
const Value& Null() {
  static const Value kNull;
  return kNull;
}

// NaN and infinities have no JSON form; a save must not lose the rest of the
// document because of one bad number.
Value Sanitised(const Value& v) {
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (d != d || d - d != 0) return Value();
    return v;
  }
  if (v.is_object()) {
    Value out = Value::object();
    for (auto it = v.begin(); it != v.end(); ++it) out[it.key()] = Sanitised(it.value());
    return out;
  }
  if (v.is_array()) {
    Value out = Value::array();
    for (const auto& e : v) out.push_back(Sanitised(e));
    return out;
  }
  return v;
}
}  // namespace

bool Flag(const Value& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0.0;
  return false;
}

double Num(const Value& v, double def) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  return def;
}

int ToInt(double d, int def) {
  if (d != d) return def;
  if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

int ToInt(const Value& v, int def) {
  if (!v.is_number() && !v.is_boolean()) return def;
  return ToInt(Num(v), def);
}

std::optional<int> WholeInt(const Value& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
      d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

std::string Str(const Value& v, std::string_view def) {
  if (v.is_string()) return v.get<std::string>();
  return std::string(def);
}

const Value& Member(const Value& v, std::string_view key) {
  if (!v.is_object()) return Null();
  auto it = v.find(key);
  return it == v.end() ? Null() : *it;
}

const Value& At(const Value& v, std::size_t i) {
  if (!v.is_array() || i >= v.size()) return Null();
  return v[i];
}

namespace {
bool HasNonFinite(const Value& v) {
  if (v.is_number_float()) {
    double d = v.get<double>();
    return d != d || d - d != 0;
  }
  if (v.is_structured())
    for (const auto& e : v)
      if (HasNonFinite(e)) return true;
  return false;
}
}  // namespace

std::string DumpSafe(const Value& v, int indent) {
  // Copy only when there is something to mend: profiles are large and saved often.
  if (HasNonFinite(v)) return Sanitised(v).dump(indent, ' ', false, Value::error_handler_t::replace);
  return v.dump(indent, ' ', false, Value::error_handler_t::replace);
}

std::string DepthProblem(std::string_view text) {
  int depth = 0;
  bool in_text = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_text) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_text = false;
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxValueDepth)
        return "nested deeper than " + std::to_string(kMaxValueDepth) + " levels at offset " + std::to_string(i);
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return {};
}

namespace {

// The reference reader: its verdict, value and reason are the ones that
// count.
bool ParseReference(std::string_view text, Value& out, std::string* error) {
  if (std::string deep = DepthProblem(text); !deep.empty()) {
    if (error) *error = std::move(deep);
    return false;
  }
  // Not only parse errors: a number beyond a double is an out-of-range error.
  try {
    Value v = Value::parse(text.begin(), text.end());
    out = std::move(v);
    return true;
  } catch (const Value::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

}  // namespace

Value ValueOf(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::ARRAY: {
      const simdjson::dom::array list = e.get_array().value_unsafe();
      Value out(Value::value_t::array);
      auto& items = out.get_ref<Value::array_t&>();
      items.reserve(list.size());
      for (simdjson::dom::element item : list) items.push_back(ValueOf(item));
      return out;
    }
    case element_type::OBJECT: {
      const simdjson::dom::object members = e.get_object().value_unsafe();
      Value out(Value::value_t::object);
      auto& map = out.get_ref<Value::object_t&>();
      // A key given twice keeps its last value, as the reference reader does.
      for (const auto [key, value] : members) map.insert_or_assign(std::string(key), ValueOf(value));
      return out;
    }
    case element_type::INT64: {
      // The reference reader keeps every number without a sign unsigned.
      const std::int64_t i = e.get_int64().value_unsafe();
      return i >= 0 ? Value(static_cast<std::uint64_t>(i)) : Value(i);
    }
    case element_type::UINT64:
      return Value(e.get_uint64().value_unsafe());
    case element_type::DOUBLE:
      return Value(e.get_double().value_unsafe());
    case element_type::STRING:
      return Value(std::string(e.get_string().value_unsafe()));
    case element_type::BOOL:
      return Value(e.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      break;
  }
  return Value();
}

bool ParseDom(simdjson::dom::parser& parser, std::string_view text, simdjson::dom::element& root) {
  if (parser.capacity() == 0 && parser.allocate(1 << 16, kMaxValueDepth) != simdjson::SUCCESS) return false;
  return parser.parse(text.data(), text.size()).get(root) == simdjson::SUCCESS;
}

bool ParseValue(std::string_view text, Value& out, std::string* error) {
  // Scene files are read at every chapter start: a fast reader takes what it
  // can, at most as deep as kMaxValueDepth, and leaves everything it refuses
  // (a malformed file, a leading byte-order mark, a whole number beyond 64
  // bits) to the reference reader, so the verdict never differs.
  thread_local simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (ParseDom(parser, text, root)) {
    out = ValueOf(root);
    return true;
  }
  return ParseReference(text, out, error);
}

}  // namespace plat
