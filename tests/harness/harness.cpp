/*
 * Builds a platform on temporary folders and drives it by object name. The constructor fills the
 * assets folder before it creates the platform, then hooks a recorder that gathers bus messages
 * for MessagesNamed. Input calls go through InScope, which runs them inside the platform's Run and
 * hands back their result. The file helpers at the top also serve fixtures built on the harness.
 */
#include "harness/harness.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

namespace hoatest {

namespace {
// Numbers the folders of one process; the process id in the name keeps parallel test processes
// apart.
std::atomic<unsigned> g_counter{0};
}

TempDir::TempDir(std::string_view tag) {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() /
            (std::string(tag) + "-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++) + "-" +
             std::to_string(rd() % 100000));
    std::error_code ec;
    // create_directories returns false for a folder that already exists, so a taken name leads to
    // another try and two objects never share a folder.
    if (std::filesystem::create_directories(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path RepoAssets() { return std::filesystem::path(HOA_SOURCE_DIR) / "assets"; }

namespace {

// The game's chapter index and chapter files: the core reads its tables from
// them, so a test's own assets folder starts with the game's.
void CopyChapterFiles(const std::filesystem::path& to) {
  namespace fs = std::filesystem;
  const fs::path levels = RepoAssets() / "levels";
  std::error_code ec;
  fs::create_directories(to / "levels", ec);
  // Errors go into `ec` and are not reported, so a file that can't be copied is simply absent from
  // the test's folder.
  fs::copy_file(levels / "chapters.json", to / "levels" / "chapters.json", ec);
  for (const auto& e : fs::directory_iterator(levels, ec)) {
    const fs::path file = e.path() / "chapter.json";
    // Plain files such as chapters.json and folders without a chapter.json are passed over.
    if (!e.is_directory() || !fs::exists(file)) continue;
    fs::create_directories(to / "levels" / e.path().filename(), ec);
    fs::copy_file(file, to / "levels" / e.path().filename() / "chapter.json", ec);
  }
}

}  // namespace

std::filesystem::path TestAssets(std::string_view dir) {
  return std::filesystem::path(HOA_SOURCE_DIR) / "tests" / std::filesystem::path(std::string(dir)) / "assets";
}

void CopyTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Without overwrite_existing the copy would throw on the chapter files that the Harness
  // constructor has already put in a temporary assets folder. Other failures still throw.
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool MayRun(std::string_view suite) {
  const std::string filter = GTEST_FLAG_GET(filter);
  // Wildcards and exclusions are not evaluated; they count as a possible match. With suite "Menu",
  // the filter "Room.Opens" gives false, while "*" and "MainMenu.Opens" both give true, the latter
  // because this is a substring search.
  return filter.find_first_of("*?-") != std::string::npos || filter.find(suite) != std::string::npos;
}

// Add reports failure as 0, and Choose is then not tried.
bool AddPlayer(plat::Platform& p) { return p.profiles().Add("player") != 0 && p.profiles().Choose("player"); }

Harness::Harness(HarnessOptions options) : profiles_("hoa-profiles"), documents_("hoa-documents") {
  if (options.assets.empty()) {
    temp_assets_.emplace("hoa-assets");
    assets_ = temp_assets_->path();
    CopyChapterFiles(assets_);
  } else {
    assets_ = options.assets;
  }
  plat::PlatformOptions po;
  po.assets = assets_;
  po.profiles = profiles_.path();
  po.documents = documents_.path();
  po.seed = options.seed;
  po.device = options.device;
  plat_ = std::make_unique<plat::Platform>(po);
  if (options.record_messages)
    plat_->bus().SetRecorder([this](std::string_view name, const plat::Value& payload) {
      messages_.emplace_back(std::string(name), payload);
    });
}

// Members are destroyed in reverse order, which would end messages_ before plat_. Resetting here
// lets the platform shut down while the recorder's list and the temporary folders still exist.
Harness::~Harness() { plat_.reset(); }

void Harness::WriteAsset(std::string_view relative, const plat::Value& json) {
  WriteAssetText(relative, json.dump(2));
}

void Harness::WriteAssetText(std::string_view relative, std::string_view text) {
  const auto file = assets_ / std::filesystem::path(std::string(relative));
  // Lets a test name a file in a folder that does not exist yet; a file already there is replaced
  // whole.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

void Harness::Start(std::optional<std::string> point, std::optional<std::string> param) {
  plat_->StartLogic(std::move(point), std::move(param));
}

void Harness::Boot() { plat_->Boot(); }

namespace {
template <class F>
bool InScope(plat::Platform& p, F&& f) {
  // Carries the result of `f` out of the scope through a captured reference.
  bool ok = false;
  p.Run([&] { ok = f(); });
  return ok;
}
}  // namespace

bool Harness::Click(std::string_view name) {
  return InScope(*plat_, [&] { return plat_->input().Click(name); });
}
bool Harness::Press(std::string_view name) {
  return InScope(*plat_, [&] { return plat_->input().Send(name, plat::Event::Press); });
}
bool Harness::Release(std::string_view name) {
  return InScope(*plat_, [&] { return plat_->input().Send(name, plat::Event::Release); });
}
bool Harness::Enter(std::string_view name) {
  return InScope(*plat_, [&] { return plat_->input().Send(name, plat::Event::Enter); });
}
bool Harness::Leave(std::string_view name) {
  return InScope(*plat_, [&] { return plat_->input().Send(name, plat::Event::Leave); });
}
bool Harness::Drag(std::string_view item, std::string_view target) {
  return InScope(*plat_, [&] { return plat_->input().Drag(item, target); });
}

plat::Value Harness::Progress(std::string_view name) {
  const plat::Value& g = plat_->profile_global();
  // Follows the layout StoreProfile writes: with "currentprogress" at "ext", the record is
  // progress, ext, `name`. A profile without that key is read under "std".
  const std::string current = plat::Str(plat::Member(g, "currentprogress"), "std");
  return plat::Member(plat::Member(plat::Member(g, "progress"), current), name);
}

std::vector<plat::Value> Harness::MessagesNamed(std::string_view name) const {
  std::vector<plat::Value> out;
  // Payloads come out in the order they were recorded; with record_messages off the list is empty.
  for (const auto& [n, v] : messages_)
    if (n == name) out.push_back(v);
  return out;
}

}  // namespace hoatest
