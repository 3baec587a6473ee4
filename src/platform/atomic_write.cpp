#include "platform/atomic_write.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace plat {

namespace fs = std::filesystem;

namespace {

bool WriteAll(int fd, std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    left -= static_cast<std::size_t>(w);
  }
  return true;
}

// Temporary files of `file` left by games that ended before their rename
// ("<file>.<pid>-<n>.tmp" of a process that no longer runs): never a record.
void RemoveStaleTemporaries(const fs::path& file) {
  const std::string head = file.filename().string() + ".";
  std::error_code ec;
  fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() <= head.size() + 4 || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0)
      continue;
    const std::string mid = name.substr(head.size(), name.size() - head.size() - 4);
    const std::size_t dash = mid.find('-');
    if (dash == std::string::npos || dash == 0 || dash > 9 || dash + 1 == mid.size() ||
        mid.find_first_not_of("0123456789", 0) != dash || mid.find_first_not_of("0123456789", dash + 1) != std::string::npos)
      continue;
    const pid_t pid = static_cast<pid_t>(std::stol(mid.substr(0, dash)));
    if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

}  // namespace

bool AtomicWrite(const fs::path& file, std::string_view bytes, std::string* why,
                 const std::function<bool()>& before_rename) {
  auto fail = [why](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  std::error_code ec;
  const fs::path dir = file.parent_path();
  if (!dir.empty()) {
    fs::create_directories(dir, ec);
    if (ec) return fail("cannot create folder: " + ec.message());
  }
  // A name of this process's own: another game on the same folder never
  // writes into it or renames it away.
  static std::atomic<unsigned long long> counter{0};
  fs::path tmp = file;
  tmp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail(std::string("cannot open temporary file: ") + std::strerror(errno));
  bool ok = WriteAll(fd, bytes);
  int err = ok ? 0 : errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    fs::remove(tmp, ec);
    return fail(std::string("cannot write temporary file: ") + std::strerror(err));
  }
  if (before_rename && !before_rename()) return fail("interrupted before the rename");
  fs::rename(tmp, file, ec);
  if (ec) {
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return fail("cannot rename: " + ec.message());
  }
  // Makes the rename itself durable. Some file systems cannot sync a folder
  // (EINVAL); any other error means the rename may not survive a crash.
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return fail(std::string("cannot open the folder to sync it: ") + std::strerror(errno));
  const int sync_err = ::fsync(dfd) == 0 ? 0 : errno;
  ::close(dfd);
  if (sync_err != 0 && sync_err != EINVAL && sync_err != ENOTSUP)
    return fail(std::string("cannot sync the folder: ") + std::strerror(sync_err));
  RemoveStaleTemporaries(file);
  return true;
}

}  // namespace plat
