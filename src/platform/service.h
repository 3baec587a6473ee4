#pragma once
// Base of the platform's headless services: their part in the clock and the
// record of what they did, which tests and the front end read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace plat {

class Trace;

// How a stepping part of the platform hands the clock an end action that fell
// due: its time within the frame (0 to dt) and its start sequence number
// (ties run in start order).
using DueFn = std::function<void(double at, std::uint64_t seq, Action action)>;

// "0.5", "2", "0.125": seconds as log lines show them.
std::string FormatSeconds(double seconds);

class Service {
 public:
  static constexpr std::size_t kLogCap = 2000;

  explicit Service(Trace& trace) : trace_(trace) {}
  virtual ~Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Advance by dt (only what is live); hand due end actions to `due`.
  virtual void Step(double /*dt*/, const DueFn& /*due*/) {}
  // How many of the next frames of dt (at most `limit`) surely hand nothing
  // to the clock, so that it may jump over them with SkipQuiet. 0, "do not
  // jump", is the safe answer for a service that steps anything.
  virtual std::uint64_t QuietFrames(double /*dt*/, std::uint64_t /*limit*/) const { return 0; }
  // Leaves the state n Steps would; only for n frames QuietFrames promised.
  virtual void SkipQuiet(double /*dt*/, std::uint64_t /*n*/) {}
  // Level switch: drop what belongs to the old run (no end actions run).
  virtual void Reset() {}

  // One line per notable happening (also written to the trace); the oldest
  // half goes when kLogCap lines are kept.
  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }

 protected:
  void Note(std::string line);

 private:
  Trace& trace_;
  std::vector<std::string> log_;
};

}  // namespace plat
