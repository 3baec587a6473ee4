// The game's config file.
#include "platform/config.h"
#include "platform/trace.h"

#include "fuzz_files.h"

// Writes the fuzzer's bytes to a scratch config.json, loads it and asks for two times, so that
// loaded values are used too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = hoafuzz::WriteScratch("config.json", hoafuzz::Text(data, size));
  plat::Trace trace;
  plat::Config config;
  config.Load(file, trace);
  (void)config.HintTime("casual");
  (void)config.SkipTime("hardcore");
  return 0;
}
