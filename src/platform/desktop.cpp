/*
 * Handles the logic's requests to the desktop: screensavers, copies to the documents folder, web
 * pages and quitting. Requests that name an asset first pass through AssetFile, which accepts only
 * regular files inside the assets folder. Copying then reads the whole file and writes it with
 * AtomicWrite. The other requests are just recorded in members and logged here.
 */
#include "platform/desktop.h"

#include <fstream>
#include <iterator>

#include "platform/atomic_write.h"
#include "platform/platform.h"

namespace plat {

namespace fs = std::filesystem;

namespace {

bool ReadWhole(const fs::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end sets eof, not bad, so an empty file counts as read.
  return !in.bad();
}

// Whether `inner` lies inside `outer` (both canonical).
bool Inside(const fs::path& inner, const fs::path& outer) {
  // Compares whole components, not characters: /a/assets2 is not inside /a/assets, though the text
  // begins the same.
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

Desktop::Desktop(Platform& p) : Service(p.trace()), plat_(p) {}

const fs::path& Desktop::DocumentsFolder() const { return plat_.options().documents; }

std::optional<fs::path> Desktop::AssetFile(std::string_view asset_path, std::string* why) const {
  auto refuse = [&](const char* reason) -> std::optional<fs::path> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (asset_path.empty()) return refuse("empty path");
  // System calls end a path at the first NUL, so the file opened could differ from the path
  // checked.
  if (asset_path.find('\0') != std::string_view::npos) return refuse("bad path");
  const fs::path given{std::string(asset_path)};
  if (given.has_root_name() || given.has_root_directory()) return refuse("absolute path");
  for (const auto& part : given)
    if (part == "..") return refuse("path leads out of the assets folder");
  const fs::path file = plat_.AssetPath(asset_path);
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(plat_.options().assets, ec);
  if (ec) return refuse("assets folder unreadable");
  // Resolves links, but accepts a path whose last parts don't exist; the regular file test below
  // turns those away, and folders too.
  const fs::path real = fs::weakly_canonical(file, ec);
  if (ec) return refuse("no such file");
  // A link inside the assets folder may still point out of it.
  if (!Inside(real, root)) return refuse("path leads out of the assets folder");
  if (!fs::is_regular_file(real, ec)) return refuse("no such file");
  // Returns the path before link resolution, so a copy takes the link's own name, not its
  // target's.
  return file;
}

bool Desktop::InstallScreensaver(std::string_view asset_path) {
  std::string why;
  if (!AssetFile(asset_path, &why)) {
    Note("[desktop] screensaver " + std::string(asset_path) + " refused: " + why);
    return false;
  }
  screensavers_.emplace_back(asset_path);
  Note("[desktop] screensaver installed: " + std::string(asset_path));
  return true;
}

bool Desktop::CopyToDocuments(std::string_view asset_path) {
  std::string why;
  auto src = AssetFile(asset_path, &why);
  if (!src) {
    Note("[desktop] copy " + std::string(asset_path) + " refused: " + why);
    return false;
  }
  const fs::path& folder = DocumentsFolder();
  if (folder.empty()) {
    Note("[desktop] copy " + std::string(asset_path) + " refused: no documents folder");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Note("[desktop] copy " + std::string(asset_path) + " failed: cannot make " + folder.string() + " (" +
         ec.message() + ")");
    return false;
  }
  // Only the last component is kept: docs/guide.pdf lands as guide.pdf directly in the folder,
  // replacing a file of that name.
  const fs::path dest = folder / src->filename();
  std::string bytes;
  if (!ReadWhole(*src, bytes)) {
    why = "cannot read " + src->string();
  } else if (AtomicWrite(dest, bytes, &why)) {
    copies_.push_back(dest);
    Note("[desktop] copied " + std::string(asset_path) + " to " + dest.string());
    return true;
  }
  // Reached by both a failed read and a failed write, each having put its reason in why.
  Note("[desktop] copy " + std::string(asset_path) + " failed: " + why);
  return false;
}

void Desktop::OpenWebPage(std::string_view url) {
  pages_.emplace_back(url);
  Note("[desktop] web page " + std::string(url));
}

// Only raises the flag; control returns to the caller as usual.
void Desktop::Quit() {
  quit_ = true;
  Note("[desktop] quit");
}

}  // namespace plat
