// Desktop services: a real copy into the documents folder under the asset's
// own name, paths that escape the assets folder refused, and the records of
// screensaver, web pages and quit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "harness/harness.h"
#include "platform/desktop.h"

namespace fs = std::filesystem;

namespace {

using hoatest::ReadFile;

// Runs the desktop service on real files and reads the results back from the documents folder, the
// service's own lists and the trace. The fixture writes two small assets, and the tests then copy,
// install or open things by their asset path. CountFiles backs the checks that nothing extra is
// left behind: it counts each entry below a folder at any depth, directories included, and gives 0
// for a folder that does not exist.
std::size_t CountFiles(const fs::path& dir) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return 0;
  std::size_t n = 0;
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it) ++n;
  return n;
}

class DesktopTest : public ::testing::Test {
 protected:
  DesktopTest() {
    h.WriteAssetText("levels/menu/rm_extra/wallpaper/wall_3.jpg", "picture three");
    h.WriteAssetText("levels/menu/rm_extra/screensaver/saver.scr", "saver");
  }
  plat::Desktop& D() { return h.P().desktop(); }
  const fs::path& Docs() { return D().DocumentsFolder(); }
  hoatest::Harness h;
};

TEST_F(DesktopTest, CopiesTheAssetUnderItsOwnName) {
  ASSERT_TRUE(D().CopyToDocuments("assets/levels/menu/rm_extra/wallpaper/wall_3.jpg"));
  EXPECT_EQ(ReadFile(Docs() / "wall_3.jpg"), "picture three");
  EXPECT_EQ(CountFiles(Docs()), 1u);  // no path below it, no leftover part file
  ASSERT_EQ(D().Copies().size(), 1u);
  EXPECT_EQ(D().Copies()[0], Docs() / "wall_3.jpg");
  EXPECT_TRUE(h.TraceHas("[desktop] copied assets/levels/menu/rm_extra/wallpaper/wall_3.jpg"));

  // Copying again replaces the earlier copy.
  h.WriteAssetText("levels/menu/rm_extra/wallpaper/wall_3.jpg", "picture three, again");
  ASSERT_TRUE(D().CopyToDocuments("assets/levels/menu/rm_extra/wallpaper/wall_3.jpg"));
  EXPECT_EQ(ReadFile(Docs() / "wall_3.jpg"), "picture three, again");
  EXPECT_EQ(CountFiles(Docs()), 1u);
}

TEST_F(DesktopTest, AFailedCopyIsToldAndLeavesNothingBehind) {
  // A folder with files stands where the copy would go: the rename fails.
  fs::create_directories(Docs() / "wall_3.jpg" / "keep");
  // A file cannot be renamed onto a directory, so the copy gets as far as its last step and then
  // has to clean up its temporary file.
  EXPECT_FALSE(D().CopyToDocuments("assets/levels/menu/rm_extra/wallpaper/wall_3.jpg"));
  EXPECT_TRUE(h.TraceHas("[desktop] copy assets/levels/menu/rm_extra/wallpaper/wall_3.jpg failed: cannot rename"));
  EXPECT_TRUE(fs::is_directory(Docs() / "wall_3.jpg" / "keep"));
  // The two entries are the blocking folder wall_3.jpg and the folder keep inside it, since
  // directories count too. A leftover temporary file would make it three.
  EXPECT_EQ(CountFiles(Docs()), 2u) << "no temporary file left";
  EXPECT_TRUE(D().Copies().empty());
}

TEST_F(DesktopTest, RefusesPathsOutsideTheAssetsAndMissingFiles) {
  // A file beside the assets folder that an escaping path could reach.
  const fs::path outside = h.Assets().parent_path() / (h.Assets().filename().string() + "-secret.txt");
  { std::ofstream(outside) << "secret"; }
  const std::string rel_out = "../" + outside.filename().string();
  // The link's own path lies inside the assets folder while its target does not, so comparing path
  // text alone would let it through.
  fs::create_symlink(outside, h.Assets() / "link.txt");

  // Covers parent steps with and without the assets prefix, absolute paths, an empty path, a
  // missing file, a directory and the link. In the third path the first parent step only undoes
  // "levels"; the second one leaves the assets folder.
  for (const std::string& path :
       {rel_out, "assets/" + rel_out, "assets/levels/../../" + outside.filename().string(), outside.string(),
        std::string("/etc/passwd"), std::string(), std::string("assets/levels/menu/none.jpg"),
        std::string("assets/levels/menu"), std::string("assets/link.txt")}) {
    // Cleared on each pass, so that the "refused" line must come from this path and not from an
    // earlier one.
    h.P().trace().Clear();
    EXPECT_FALSE(D().CopyToDocuments(path)) << path;
    EXPECT_TRUE(h.TraceHas("refused")) << path;
  }
  EXPECT_EQ(CountFiles(Docs()), 0u);
  EXPECT_TRUE(D().Copies().empty());
  fs::remove(outside);
}

TEST_F(DesktopTest, RecordsScreensaverPagesAndQuit) {
  EXPECT_TRUE(D().InstallScreensaver("assets/levels/menu/rm_extra/screensaver/saver.scr"));
  // A missing file is answered with false and stays out of the list checked next.
  EXPECT_FALSE(D().InstallScreensaver("assets/levels/menu/rm_extra/screensaver/none.scr"));
  EXPECT_EQ(D().Screensavers(), (std::vector<std::string>{"assets/levels/menu/rm_extra/screensaver/saver.scr"}));
  D().OpenWebPage("https://example.org/forum");
  EXPECT_EQ(D().WebPages(), (std::vector<std::string>{"https://example.org/forum"}));
  EXPECT_FALSE(D().QuitRequested());
  D().Quit();
  EXPECT_TRUE(D().QuitRequested());
  EXPECT_EQ(D().Log().back(), "[desktop] quit");
}

}  // namespace
