/*
 * Writes each noted line to the trace, then to a log that sheds 1000 lines before it would pass
 * 2000.
 */
#include "platform/service.h"

#include <cstdio>

#include "platform/trace.h"

namespace plat {

std::string FormatSeconds(double seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", seconds);
  return buf;
}

void Service::Note(std::string line) {
  trace_.Log(line);
  if (log_.size() >= kLogCap) log_.erase(log_.begin(), log_.begin() + kLogCap / 2);
  log_.push_back(std::move(line));
}

}  // namespace plat
