// Strategy-guide reader: a good document into the guide record, the file
// per language, and missing, malformed and foreign documents as the empty
// guide with a log line.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/harness.h"
#include "platform/guide.h"

namespace fs = std::filesystem;

namespace {

// Reads sample guide documents through the guide service and checks the record it builds. The
// fixture copies the samples from the source tree into the harness's assets folder before a test
// reads one, and its language argument lets a derived fixture run the same setup on a device in
// another language. Read returns the record, while LastOk, LastFile and the trace tell how that
// read went, so they are checked right after it.
class GuideTest : public ::testing::Test {
 protected:
  explicit GuideTest(std::string lang = "en") : h(Options(lang)) {
    const fs::path data = fs::path(HOA_SOURCE_DIR) / "tests/platform/data/guide";
    // copy_file does not create folders, so the target folder has to exist first.
    fs::create_directories(h.Assets() / "interface/guide");
    for (const auto& f : fs::directory_iterator(data))
      fs::copy_file(f.path(), h.Assets() / "interface/guide" / f.path().filename());
  }
  // Static because it is called in the constructor's initializer list, before h exists; the
  // language has to be in the options when the harness is built.
  static hoatest::HarnessOptions Options(const std::string& lang) {
    hoatest::HarnessOptions o;
    o.device.language = lang;
    return o;
  }
  plat::GuideReader& G() { return h.P().guide(); }
  hoatest::Harness h;
};

TEST_F(GuideTest, ReadsTheDocumentIntoTheGuideRecord) {
  const plat::Value g = G().Read("assets/interface/guide/guide", "en");
  EXPECT_TRUE(G().LastOk());
  EXPECT_EQ(g["toc"]["header"], "Contents");
  EXPECT_EQ(g["toc"]["chapters"],
            (plat::Value{"Chapter 1: The Flat", "Chapter 2: The Forest", "Bonus"}));
  // The contents list names three entries, "Bonus" among them, but only two chapters are read: the
  // list is not checked against the chapters.
  ASSERT_EQ(g["chapters"].size(), 2u);
  const plat::Value& ch1 = g["chapters"][0];
  EXPECT_EQ(ch1["header"], "Chapter 1: The Flat");
  ASSERT_EQ(ch1["pages"].size(), 2u);
  // The &nl& mark stays in the text as it is; the reader does not turn it into a line break.
  EXPECT_EQ(ch1["pages"][0]["text"], "Take the key from the shelf.&nl&Open the door & go in.");
  EXPECT_EQ(ch1["pages"][0]["images"], (plat::Value{{{"src", "flat_1.jpg"}}, {{"src", "flat_2.jpg"}}}));
  EXPECT_EQ(ch1["pages"][1]["text"], "Look behind the sofa.");
  EXPECT_TRUE(ch1["pages"][1]["images"].empty());

  // More pictures than a layout holds are kept; one without a file is not.
  const plat::Value& crowded = g["chapters"][1]["pages"][0]["images"];
  ASSERT_EQ(crowded.size(), 7u);
  EXPECT_EQ(crowded[2]["src"], "f3.jpg");
  EXPECT_TRUE(h.TraceHas("an image without src is skipped"));
  EXPECT_TRUE(h.TraceHas("has 7 pictures; a page shows 6"));
  EXPECT_TRUE(h.TraceHas("2 chapters, 3 pages"));
}

TEST_F(GuideTest, MissingMalformedAndForeignDocumentsGiveTheEmptyGuide) {
  struct Row {
    const char* path;
    const char* log;
  };
  // Three different failures with one result: no file, a file that does not parse, and one that
  // parses but lacks the expected element.
  for (Row r : {Row{"assets/interface/guide/nothing", "[guide] no guide document"},
                Row{"assets/interface/guide/broken", "[guide] malformed guide document"},
                Row{"assets/interface/guide/notaguide", "no <guide> element"}}) {
    // Without this, a log line from an earlier row could satisfy the checks of a later one.
    h.P().trace().Clear();
    const plat::Value g = G().Read(r.path, "en");
    EXPECT_EQ(g, plat::GuideReader::Empty()) << r.path;
    EXPECT_FALSE(G().LastOk()) << r.path;
    EXPECT_TRUE(h.TraceHas(r.log)) << r.path;
    EXPECT_TRUE(h.TraceHas(G().LastFile())) << r.path;  // the line names the file
  }
  // The empty guide still has its contents list, as an empty array and not null, so it can be
  // walked like a full one.
  EXPECT_EQ(plat::GuideReader::Empty()["toc"]["chapters"], plat::Value::array());
}

class GermanGuideTest : public GuideTest {
 protected:
  GermanGuideTest() : GuideTest("de") {}
};

TEST_F(GermanGuideTest, TheDeviceLanguageNamesTheFile) {
  // With no language argument the device's language is used, and the reader adds it and the
  // extension to the given path: "guide" becomes "guide_de.xml".
  const plat::Value g = G().Read("assets/interface/guide/guide");
  EXPECT_EQ(g["toc"]["header"], "Inhalt");
  EXPECT_EQ(fs::path(G().LastFile()).filename(), "guide_de.xml");
  EXPECT_EQ(g["chapters"][0]["pages"][0]["text"], "Nimm den Schlüssel.");
}

}  // namespace
