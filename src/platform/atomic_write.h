#pragma once
// Writing a file so that a reader, or the next start after a crash, finds
// either the old file or the whole new one: the bytes go to a temporary file
// of this process beside it ("<file>.<pid>-<n>.tmp"), which is synced and
// renamed over the file, and then the folder is synced so the rename lasts.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace plat {

// False on failure, with the reason in `why` (the temporary file is removed).
// `before_rename` (tests) may stop the write between the sync and the
// rename, as a crash would: the temporary file then stays.
bool AtomicWrite(const std::filesystem::path& file, std::string_view bytes, std::string* why = nullptr,
                 const std::function<bool()>& before_rename = nullptr);

}  // namespace plat
