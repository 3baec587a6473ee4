#pragma once
// Headless guide service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class GuideReader : public Service {
 public:
  explicit GuideReader(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
