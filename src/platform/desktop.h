#pragma once
// Headless desktop service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Desktop : public Service {
 public:
  explicit Desktop(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
