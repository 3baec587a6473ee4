// Writing a file whole or not at all: what a failed write leaves behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/atomic_write.h"

namespace fs = std::filesystem;

namespace {

using hoatest::ReadFile;

// A directory iterator gives its entries in no set order, so they are sorted; tests can then
// compare with a literal list or pick by index. Folders further down are not entered.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("hoa-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(AtomicWriteTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
  // SetUp does not make "sub", so the first write has to create the folder itself.
  const fs::path f = dir_ / "sub" / "a.json";
  std::string why;
  ASSERT_TRUE(plat::AtomicWrite(f, "one", &why)) << why;
  // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9 bytes, where a plain C
  // string would end after "two".
  ASSERT_TRUE(plat::AtomicWrite(f, std::string("two\0bytes", 9), &why)) << why;
  EXPECT_EQ(ReadFile(f), std::string("two\0bytes", 9));
  EXPECT_EQ(Names(f.parent_path()), std::vector<std::string>{"a.json"});
}

TEST_F(AtomicWriteTest, AFailedWriteKeepsTheOldStateAndSaysWhy) {
  { std::ofstream(dir_ / "plain") << "x"; }
  fs::create_directories(dir_ / "taken" / "inside");
  struct Case {
    fs::path file;
    const char* why;
  };
  const Case cases[] = {
      {dir_ / "plain" / "a.json", "cannot create folder"},  // the folder's place holds a file
      {dir_ / "taken", "cannot rename"},                    // a folder with files stands at the name
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(plat::AtomicWrite(c.file, "new", &why)) << c.file;
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
  EXPECT_EQ(ReadFile(dir_ / "plain"), "x");
  EXPECT_TRUE(fs::is_directory(dir_ / "taken" / "inside"));
  EXPECT_EQ(Names(dir_), (std::vector<std::string>{"plain", "taken"})) << "no temporary left";
}

TEST_F(AtomicWriteTest, AStopBeforeTheRenameLeavesTheOldFileAndTheTemporary) {
  const fs::path f = dir_ / "a.json";
  ASSERT_TRUE(plat::AtomicWrite(f, "old"));
  std::string why;
  // The callback returns false when the new bytes are already in the temporary but the old file
  // still has the name.
  EXPECT_FALSE(plat::AtomicWrite(f, "new", &why, [] { return false; }));
  EXPECT_EQ(why, "interrupted before the rename");
  EXPECT_EQ(ReadFile(f), "old");
  const auto names = Names(dir_);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "a.json");
  // rfind from position 0 can match only at the start, so this is a prefix test; what follows the
  // dash is left open.
  EXPECT_EQ(names[1].rfind("a.json." + std::to_string(::getpid()) + "-", 0), 0u) << names[1];
  EXPECT_EQ(ReadFile(dir_ / names[1]), "new");
}

}  // namespace
