// Any text: parsed as the reference reader parses it, written back and read
// as numbers without a throw or an undefined conversion.
#include "platform/value.h"

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  plat::Value v;
  std::string error;
  const auto text_in = hoafuzz::Text(data, size);
  if (!plat::ParseValue(text_in, v, &error)) return 0;
  // What the fast reader accepts, the reference reader reads the same.
  try {
    if (!plat::DepthProblem(text_in).empty() || plat::Value::parse(text_in) != v) __builtin_trap();
  } catch (const plat::Value::exception&) {
    __builtin_trap();
  }
  const std::string text = plat::DumpSafe(v, 1);
  plat::Value again;
  if (!plat::ParseValue(text, again)) __builtin_trap();
  if (v.is_structured())
    for (const auto& e : v) (void)plat::ToInt(e, 0), (void)plat::Num(e), (void)plat::Flag(e), (void)plat::Str(e);
  return 0;
}
