#pragma once
// Headless video service (state only; tests and the front end read it).
#include "platform/service.h"

namespace plat {

class Platform;

class Video : public Service {
 public:
  explicit Video(Platform& p) : plat_(p) {}

 private:
  [[maybe_unused]] Platform& plat_;
};

}  // namespace plat
