#pragma once
// Headless sound service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Sound : public Service {
 public:
  explicit Sound(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
