#pragma once
// Headless mobile service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Mobile : public Service {
 public:
  explicit Mobile(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
