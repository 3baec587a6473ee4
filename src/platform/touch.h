#pragma once
// Headless touch service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Touch : public Service {
 public:
  explicit Touch(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
