#pragma once
// Base of the platform's headless services that take part in the clock.
#include <cstdint>
#include <functional>

#include "platform/scene.h"

namespace plat {

// How a stepping part of the platform hands the clock an end action that fell
// due: its time within the frame (0 to dt) and its start sequence number
// (ties run in start order).
using DueFn = std::function<void(double at, std::uint64_t seq, Action action)>;

class Service {
 public:
  virtual ~Service() = default;
  // Advance by dt (only what is live); hand due end actions to `due`.
  virtual void Step(double /*dt*/, const DueFn& /*due*/) {}
  // Level switch: drop what belongs to the old run (no end actions run).
  virtual void Reset() {}
};

}  // namespace plat
