#pragma once
// `hoa` run as a player runs it: the command line `args` (the program's name
// first), `input` as its commands, and what it printed and returned.
#include <sstream>
#include <string>
#include <vector>

#include "app/frontend.h"

namespace hoatest {

struct FrontEndOutcome {
  int code = -1;
  std::string out;
};

inline FrontEndOutcome RunFrontEnd(std::vector<std::string> args, const std::string& input,
                                   const app::RegisterModules& modules) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::istringstream in(input);
  std::ostringstream out;
  FrontEndOutcome o;
  o.code = app::RunFrontEnd(static_cast<int>(args.size()), argv.data(), modules, in, out);
  o.out = out.str();
  return o;
}

}  // namespace hoatest
