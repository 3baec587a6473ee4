#pragma once
// Headless flights service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Flights : public Service {
 public:
  explicit Flights(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
