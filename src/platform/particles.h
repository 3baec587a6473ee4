#pragma once
// Headless particles service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Particles : public Service {
 public:
  explicit Particles(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
