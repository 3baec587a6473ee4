#pragma once
// Desktop services: the screensaver, copies of extras to the player's
// documents folder, web pages and quitting.
//
// - CopyToDocuments makes a real copy of an asset file into the documents
//   folder (PlatformOptions::documents, `--documents DIR`; by default
//   $HOME/Documents/hoa). The copy takes the asset's own file name; nothing
//   from outside names the destination. A path that is absolute, holds a
//   ".." segment or leads out of the assets folder is refused, as is one
//   that is not a file. The copy is written beside its destination and
//   renamed over it (plat::AtomicWrite), so a failed copy leaves no half file.
// - InstallScreensaver checks the asset like a copy and records it (nothing
//   is installed headless).
// - OpenWebPage records the address; Quit records the request (the front
//   end ends the run when it sees it).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service.h"

namespace plat {

class Platform;

class Desktop : public Service {
 public:
  // Nothing of it steps with the clock.
  std::uint64_t QuietFrames(double, std::uint64_t limit) const override { return limit; }
  explicit Desktop(Platform& p);

  bool InstallScreensaver(std::string_view asset_path);
  // Returns false (logged) when the path is refused or the copy fails.
  bool CopyToDocuments(std::string_view asset_path);
  void OpenWebPage(std::string_view url);
  void Quit();

  bool QuitRequested() const { return quit_; }
  const std::filesystem::path& DocumentsFolder() const;
  // Asset paths installed as screensaver, destination files copied, pages
  // opened: each in order.
  const std::vector<std::string>& Screensavers() const { return screensavers_; }
  const std::vector<std::filesystem::path>& Copies() const { return copies_; }
  const std::vector<std::string>& WebPages() const { return pages_; }

  // The file an asset path names, when it is a safe path to an existing
  // file inside the assets folder.
  std::optional<std::filesystem::path> AssetFile(std::string_view asset_path, std::string* why = nullptr) const;


 private:

  Platform& plat_;
  bool quit_ = false;
  std::vector<std::string> screensavers_;
  std::vector<std::filesystem::path> copies_;
  std::vector<std::string> pages_;
};

}  // namespace plat
