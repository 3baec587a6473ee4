// The media table, as the sound and the video services read it.
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/video.h"

#include "fuzz_files.h"

// Writes the input as the media table before building a platform over the scratch folders, then
// queries sound and video with keys taken from that same text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = hoafuzz::Text(data, size);
  hoafuzz::WriteScratch("assets/media.json", text);
  plat::PlatformOptions options;
  options.assets = hoafuzz::Scratch() / "assets";
  options.profiles = hoafuzz::Scratch() / "media_profiles";
  options.documents = hoafuzz::Scratch() / "media_documents";
  plat::Platform p(options);
  plat::Value table;
  std::vector<std::string> keys{"assets/none"};
  // Text that is no object still leaves the one fixed key to query; a table of 40 entries adds 15,
  // stopping at 16.
  if (plat::ParseValue(text, table) && table.is_object())
    for (auto it = table.begin(); it != table.end() && keys.size() < 16; ++it) keys.push_back(it.key());
  for (const std::string& k : keys) {
    (void)p.sound().Duration(k);
    (void)p.video().ResourceSeconds(k);
    (void)p.video().ResourceFrames(k);
  }
  return 0;
}
