#pragma once
// A scratch folder of the fuzz run's own, for the loaders that read files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hoafuzz {

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path dir = [] {
    // scripts/fuzz.sh names a folder it removes afterwards; else one in
    // memory when the machine has it (the loaders sync what they write).
    if (const char* given = std::getenv("HOA_FUZZ_SCRATCH"); given && *given) {
      std::filesystem::create_directories(given);
      return std::filesystem::path(given);
    }
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("hoa_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline std::string WriteScratch(const std::string& name, std::string_view text) {
  const std::filesystem::path p = Scratch() / name;
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  return p.string();
}

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace hoafuzz
