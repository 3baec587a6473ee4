#pragma once
// Test harness: boots the real platform with a temporary profile folder, an
// assets folder (the repository's, or a temporary one the test writes), the
// deterministic clock and a captured trace.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace hoatest {

// A folder that is removed with the object.
class TempDir {
 public:
  explicit TempDir(std::string_view tag = "hoa");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The repository's assets folder.
std::filesystem::path RepoAssets();
// A test folder's own assets: TestAssets("game/hoscene") is tests/game/hoscene/assets.
std::filesystem::path TestAssets(std::string_view dir);
// Copies everything under `from` into `to`, over what is there.
void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to);
// The whole file as bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& p);

// False when this process runs only cases outside the test suite `suite`
// (ctest runs each case alone, with its full name as the filter). A list of
// parameters that is costly to build, such as one that starts a chapter to
// read its tables, can then stay empty.
bool MayRun(std::string_view suite);

// Lists and chooses the profile "player" with nothing stored yet. False when
// either step fails.
bool AddPlayer(plat::Platform& p);

struct HarnessOptions {
  // Empty: a fresh temporary assets folder that the test fills with WriteAsset.
  std::filesystem::path assets;
  plat::Device device;
  std::uint64_t seed = 1;
  bool record_messages = true;
};

class Harness {
 public:
  Harness() : Harness(HarnessOptions{}) {}
  explicit Harness(HarnessOptions options);
  ~Harness();

  plat::Platform& P() { return *plat_; }
  plat::Scene& S() { return plat_->scene(); }
  const std::filesystem::path& Profiles() const { return profiles_.path(); }
  const std::filesystem::path& Assets() const { return assets_; }

  // Writes a file under the assets folder ("shared/mod_common.json").
  void WriteAsset(std::string_view relative, const plat::Value& json);
  void WriteAssetText(std::string_view relative, std::string_view text);

  template <class T>
  void Register(std::string path, std::string public_name) {
    plat_->modules().Register(std::move(path), std::move(public_name),
                              [](plat::Platform& p) { return std::make_unique<T>(p); });
  }

  // common.Start(point, param) as a level switch would; Boot() as at launch.
  void Start(std::optional<std::string> point = std::nullopt, std::optional<std::string> param = std::nullopt);
  void Boot();

  // Input by object name, each inside a dispatch scope. False when the
  // object is missing or takes no input.
  bool Click(std::string_view name);
  bool Press(std::string_view name);
  bool Release(std::string_view name);
  bool Enter(std::string_view name);
  bool Leave(std::string_view name);
  bool Drag(std::string_view item, std::string_view target);
  void Advance(double seconds) { plat_->Advance(seconds); }

  // Queries.
  bool Exists(std::string_view name) const { return plat_->scene().Exists(name); }
  bool Visible(std::string_view name) const { return plat_->scene().Visible(name); }
  bool Active(std::string_view name) const { return plat_->scene().Active(name); }
  double Get(std::string_view name, plat::Prop p) const { return plat_->scene().Get(name, p); }
  std::string Text(std::string_view name) const { return plat_->scene().ShownText(name); }
  plat::Value& Profile() { return plat_->profile_global(); }
  // The progress record of `name` in the progress table in use (null when absent).
  plat::Value Progress(std::string_view name);

  bool TraceHas(std::string_view needle) const { return plat_->trace().Contains(needle); }
  const std::vector<std::string>& TraceLines() const { return plat_->trace().Lines(); }
  // Bus messages sent since the last ClearMessages.
  const std::vector<std::pair<std::string, plat::Value>>& Messages() const { return messages_; }
  std::vector<plat::Value> MessagesNamed(std::string_view name) const;
  void ClearMessages() { messages_.clear(); }

 private:
  TempDir profiles_;
  TempDir documents_;
  std::optional<TempDir> temp_assets_;
  std::filesystem::path assets_;
  std::unique_ptr<plat::Platform> plat_;
  std::vector<std::pair<std::string, plat::Value>> messages_;
};

}  // namespace hoatest
