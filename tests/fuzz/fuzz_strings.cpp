// A language table, then every id of it shown with parameters.
#include "platform/strings.h"
#include "platform/trace.h"

#include "fuzz_files.h"

// Loads the input through a scratch file as the "en" table, then parses the same bytes again to
// get the ids to show and measure.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string file = hoafuzz::WriteScratch("strings.json", hoafuzz::Text(data, size));
  plat::Trace trace;
  plat::Strings strings(trace);
  if (!strings.LoadFile(file, "en")) return 0;
  plat::Value table;
  if (!plat::ParseValue(hoafuzz::Text(data, size), table) || !table.is_object()) return 0;
  // One integer, one string and one fraction, so each text is formatted against three kinds of
  // value.
  const std::vector<plat::Value> params{plat::Value(1), plat::Value("a"), plat::Value(2.5)};
  for (auto it = table.begin(); it != table.end(); ++it) {
    const std::string shown = strings.Get(it.key(), params);
    (void)plat::TextMetric::Measure(shown, 20, 100);
  }
  return 0;
}
