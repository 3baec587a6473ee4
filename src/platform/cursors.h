#pragma once
// Headless cursors service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Cursors : public Service {
 public:
  explicit Cursors(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
