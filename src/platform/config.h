#pragma once
// The platform's configuration: assets/config.json.
//   { "hint": {"casual": 60, "adv": 90}, "skip": {"casual": 60, "adv": 90},
//     "inventory_size": 7, "version": "0.1.0" }
#include <string>
#include <string_view>

#include "platform/value.h"

namespace plat {

class Trace;

class Config {
 public:
  static constexpr double kDefaultCharge = 60.0;
  // Missing file: defaults. Malformed file: defaults and a log line.
  void Load(const std::string& file, Trace& trace);
  // Charge time in seconds of the hint or skip button for a mode key
  // ("casual", "adv"); 60 when absent.
  double HintTime(std::string_view mode) const;
  double SkipTime(std::string_view mode) const;
  int InventorySize() const { return inventory_size_; }
  const std::string& Version() const { return version_; }
  const Value& Raw() const { return raw_; }

 private:
  Value raw_ = Value::object();
  int inventory_size_ = 7;
  std::string version_ = "0.1.0";
};

}  // namespace plat
