// The profile folder as a hostile file leaves it: the text stands as the
// profile list, as a profile record or as the settings.
#include <filesystem>

#include "platform/profile_store.h"
#include "platform/trace.h"

#include "fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = hoafuzz::Text(data + 1, size - 1);
  const std::filesystem::path folder = hoafuzz::Scratch() / "profiles";
  std::filesystem::remove_all(folder);
  plat::Trace trace;
  plat::ProfileStore store(folder, trace);
  switch (data[0] % 3) {
    case 0:
      hoafuzz::WriteScratch("profiles/profiles.json", text);
      (void)store.List();
      (void)store.Current();
      if (store.Load()) (void)store.Save();
      (void)store.Add("Ann");
      break;
    case 1:
      store.Add("Ann");
      store.Choose("Ann");
      hoafuzz::WriteScratch("profiles/p1.json", text);
      (void)store.Load();
      (void)store.Save();
      break;
    default: {
      hoafuzz::WriteScratch("profiles/settings.json", text);
      plat::Settings settings(store, trace);
      settings.Load();
      (void)settings.Save();
      break;
    }
  }
  return 0;
}
