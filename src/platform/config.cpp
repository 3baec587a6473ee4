/*
 * Loads the game's configuration and answers from it, with a default wherever a value is absent or
 * unusable. Load checks inventory size and version once and stores them, while charge times are
 * looked up in the retained document on each call. Until Load succeeds that document is an empty
 * object.
 */
#include "platform/config.h"

#include <fstream>
#include <sstream>

#include "platform/trace.h"

namespace plat {

void Config::Load(const std::string& file, Trace& trace) {
  // Reset before opening, so a second Load with a missing or malformed file doesn't keep the
  // earlier file's values.
  raw_ = Value::object();
  inventory_size_ = 7;
  version_ = "0.1.0";
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  Value v;
  std::string err;
  if (!ParseValue(ss.str(), v, &err) || !v.is_object()) {
    trace.Log("[platform] config " + file + " is malformed, using defaults: " + err);
    return;
  }
  try {
    const Value& size = Member(v, "inventory_size");
    // A whole number only; a huge one is clamped, never wrapped.
    if (size.is_number_integer() && ToInt(size) > 0)
      inventory_size_ = ToInt(size);
    else if (!size.is_null())
      trace.Log("[platform] config " + file + ": inventory_size must be a whole number above 0, using " +
                std::to_string(inventory_size_));
    const Value& version = Member(v, "version");
    if (version.is_string())
      version_ = version.get<std::string>();
    else if (!version.is_null())
      trace.Log("[platform] config " + file + ": version must be a text, using " + version_);
    // Moved last, once size and version are no longer needed; an exception before this leaves raw_
    // empty.
    raw_ = std::move(v);
  } catch (const Value::exception& e) {
    trace.Log("[platform] config " + file + " is malformed, using defaults: " + e.what());
    inventory_size_ = 7;
    version_ = "0.1.0";
  }
}

namespace {
double Charge(const Value& raw, std::string_view button, std::string_view mode) {
  const Value& t = Member(Member(raw, button), mode);
  double s = Num(t, Config::kDefaultCharge);
  // Zero and negative times also become the default: 90 stays 90, 0 or -5 gives 60.
  return s > 0 ? s : Config::kDefaultCharge;
}
}  // namespace

double Config::HintTime(std::string_view mode) const { return Charge(raw_, "hint", mode); }
double Config::SkipTime(std::string_view mode) const { return Charge(raw_, "skip", mode); }

}  // namespace plat
