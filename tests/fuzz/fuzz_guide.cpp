// A guide document.
#include "platform/guide.h"

#include "fuzz_files.h"

// Parses the input as a guide and dumps the resulting value without looking at the reported error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::vector<std::string> warnings;
  const plat::Value guide = plat::GuideReader::Parse(hoafuzz::Text(data, size), &error, &warnings);
  (void)plat::DumpSafe(guide);
  return 0;
}
