/*
 * Covers the text table, which fills numbered parameters, expands ids in braces and loads JSON
 * files, and the text metric, which wraps and measures lines. Table tests share a fixture with its
 * own temporary directory and a trace. The trace matters as much as the returned text, since a
 * missing id or a bad file shows up there and not as an exception. The metric tests need no
 * fixture because the metric works from its arguments alone.
 */
#include "platform/strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "platform/trace.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Counts lines that contain the text, so several hits within one line count once.
std::size_t CountLines(const Trace& trace, std::string_view needle) {
  return static_cast<std::size_t>(std::count_if(trace.Lines().begin(), trace.Lines().end(),
                                                [&](const std::string& l) { return l.find(needle) != std::string::npos; }));
}

class StringsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // Process id and counter together keep directories apart, both between test processes running
    // at once and between tests of one process, so TearDown can delete the whole directory.
    dir_ = fs::temp_directory_path() / ("hoa_strings_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    fs::path p = dir_ / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Binary mode keeps the bytes as given.
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  fs::path dir_;
  Trace trace_;
  // Must stay declared after trace_, which it is constructed with.
  Strings strings_{trace_};
};

TEST_F(StringsTest, ParametersAreFilled) {
  struct Case {
    const char* text;
    std::vector<Value> params;
    const char* expected;
  };
  const Case cases[] = {
      {"Hello %1!", {"Ann"}, "Hello Ann!"},
      {"%2 of %1", {10, 3}, "3 of 10"},
      {"%1 %2 %3 %4 %5", {1, 2, 3, 4, 5}, "1 2 3 4 5"},
      {"%1%1", {"ab"}, "abab"},
      {"whole %1", {2.0}, "whole 2"},
      {"negative %1", {-4.0}, "negative -4"},
      {"fraction %1", {0.5}, "fraction 0.5"},
      {"flag %1", {true}, "flag true"},
      {"empty [%1]", {""}, "empty []"},
      {"missing %2", {"a"}, "missing %2"},
      {"not a slot %6 %0 100%", {"a"}, "not a slot %6 %0 100%"},
      // A parameter goes in as it stands: a typed name is never expanded.
      {"name %1", {"{greet} %1 %2"}, "name {greet} %1 %2"},
  };
  // A real id, so that expanding the braces inside a parameter would show up as "hi" in the last
  // case.
  strings_.Set("greet", "hi");
  for (const auto& c : cases) {
    strings_.Set("t", c.text);
    EXPECT_EQ(strings_.Get("t", c.params), c.expected) << c.text;
    EXPECT_EQ(strings_.Resolve(c.text, c.params), c.expected) << "literal " << c.text;
  }
}

TEST_F(StringsTest, NestedIdsResolveWithTheSameParameters) {
  strings_.Set("task", "Find {item} in {room}");
  strings_.Set("item", "the key no. %1");
  strings_.Set("room", "the {hall}");
  strings_.Set("hall", "hall");
  // %1 stands in the nested text, not in the outer one, so the 7 has to be passed down to it.
  EXPECT_EQ(strings_.Get("task", {7}), "Find the key no. 7 in the hall");
  // Unknown, empty and unbalanced braces are plain text.
  strings_.Set("odd", "{nope} {} {item {room}} }{");
  // In the third group only the inner {room} is a known id. Its text goes in and the outer braces
  // stay, because what they enclose is no id.
  EXPECT_EQ(strings_.Get("odd", {1}), "{nope} {} {item the hall} }{");
  EXPECT_FALSE(trace_.Contains("no text for"));
  EXPECT_EQ(strings_.Resolve("Go to {room}"), "Go to the hall");
}

TEST_F(StringsTest, CyclesAndSelfDoublingTextsTerminate) {
  strings_.Set("a", "a{b}");
  strings_.Set("b", "b{a}");
  std::string s = strings_.Get("a");
  EXPECT_EQ(s.substr(0, 6), "ababab");
  EXPECT_LT(s.size(), 32u);
  EXPECT_NE(s.find('{'), std::string::npos) << "the innermost reference is left as text";

  strings_.Set("boom", "{boom}{boom}{boom}{boom}{boom}{boom}{boom}{boom}{boom}{boom}");
  std::string big = strings_.Get("boom");
  // A nesting limit alone would not do. The chain above expands at least five levels deep, and ten
  // references per level would make 100,000 copies of the six-character "{boom}", about 600,000
  // bytes. The total size must be bounded too.
  EXPECT_LT(big.size(), 256u * 1024u);
}

TEST_F(StringsTest, UnknownIdShowsItselfAndIsLoggedOnce) {
  EXPECT_EQ(strings_.Get("str_missing"), "str_missing");
  EXPECT_EQ(strings_.Get("str_missing", {1}), "str_missing");
  EXPECT_EQ(strings_.Get("str_other"), "str_other");
  // Resolve takes this text for an id and misses as well, but shares the record of logged ids with
  // Get, so the line count stays at one.
  EXPECT_EQ(strings_.Resolve("str_other"), "str_other");
  EXPECT_EQ(CountLines(trace_, "seam: no text for str_missing"), 1u);
  EXPECT_EQ(CountLines(trace_, "seam: no text for str_other"), 1u);
  EXPECT_FALSE(strings_.Has("str_missing"));
  // A literal that is no id is not a miss, nor is a player's text given as a parameter.
  EXPECT_EQ(strings_.Resolve("Just text %1", {"here"}), "Just text here");
  // The text to resolve is "%1". The parameter looks like an id but is put in afterwards and must
  // not be logged as missing.
  EXPECT_EQ(strings_.Resolve("%1", {"my_name"}), "my_name");
  EXPECT_EQ(strings_.Resolve("Level 2"), "Level 2");
  EXPECT_EQ(CountLines(trace_, "no text for"), 2u);
}

TEST_F(StringsTest, LoadFileMergesAndSkipsNonTexts) {
  // Entries that are not strings are skipped with a trace line each, and the load as a whole still
  // succeeds.
  ASSERT_TRUE(strings_.LoadFile(Write("a.json", R"({"str_a":"A","str_b":"B","str_n":5,"str_o":{"x":1}})"), "strings"));
  EXPECT_EQ(strings_.Get("str_a"), "A");
  EXPECT_FALSE(strings_.Has("str_n"));
  EXPECT_TRUE(trace_.Contains("str_n is not a text"));
  EXPECT_TRUE(trace_.Contains("str_o is not a text"));
  ASSERT_TRUE(strings_.LoadFile(Write("b.json", R"({"str_b":"B2","str_c":"C"})"), "strings_qz"));
  EXPECT_EQ(strings_.Get("str_a"), "A");
  // A later file overrides ids it repeats and leaves the others, such as str_a, as they were.
  EXPECT_EQ(strings_.Get("str_b"), "B2");
  EXPECT_EQ(strings_.Get("str_c"), "C");
  strings_.Clear();
  EXPECT_FALSE(strings_.Has("str_a"));
}

TEST_F(StringsTest, MissingOrMalformedFileLoadsNothing) {
  // The cut file holds a complete str_a before the break, so entries may be stored only after the
  // whole file has parsed. The list is valid JSON but not an object.
  const std::string bad[] = {
      (dir_ / "absent.json").string(),
      Write("cut.json", R"({"str_a":"A","str_b":)"),
      Write("list.json", R"(["str_a","A"])"),
      Write("empty.json", ""),
  };
  for (const auto& file : bad) {
    // Cleared each round so that a message from the previous file can't satisfy the check.
    trace_.Clear();
    EXPECT_FALSE(strings_.LoadFile(file, "strings")) << file;
    EXPECT_TRUE(trace_.Contains("[strings] table strings")) << file;
    EXPECT_FALSE(strings_.Has("str_a")) << file;
  }
}

// Width is half the font size per code point and height 1.2 times the font size per line. "aaa
// bbb" is 7 x 10 = 70 wide, so it fits a limit of 70 and breaks at 69. A limit of 0 turns wrapping
// off, but a newline still breaks. Empty text has no lines and no height, while an empty line
// between two newlines counts as one.
TEST(TextMetricTest, MeasureAndWrap) {
  // Font 20: one character is 10 wide, a line 24 high.
  struct Case {
    const char* text;
    double limit;
    std::vector<std::string> lines;
    double width;
  };
  const Case cases[] = {
      {"", 0, {}, 0},
      {"", 100, {}, 0},
      {"abc", 0, {"abc"}, 30},
      {"héllo wörld", 0, {"héllo wörld"}, 110},  // code points, not bytes
      {"aaa bbb ccc", 0, {"aaa bbb ccc"}, 110},
      {"aaa bbb ccc", 70, {"aaa bbb", "ccc"}, 70},  // exactly fits
      {"aaa bbb ccc", 69, {"aaa", "bbb", "ccc"}, 30},
      {"aaaaaaaaaa bb", 50, {"aaaaaaaaaa", "bb"}, 100},  // a long word stands alone
      {"a b c", 10, {"a", "b", "c"}, 10},
      {"a\nbb", 0, {"a", "bb"}, 20},
      {"one two\n\nthree", 40, {"one", "two", "", "three"}, 50},
      {"日本 語", 20, {"日本", "語"}, 20},
      // A limit from scene data beyond any line: one line, no undefined conversion.
      {"aaa bbb", 1e300, {"aaa bbb"}, 70},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextMetric::Wrap(c.text, 20, c.limit), c.lines) << c.text << " / " << c.limit;
    Point size = TextMetric::Measure(c.text, 20, c.limit);
    // The width is that of the widest line and may exceed the limit: "three" measures 50 against a
    // limit of 40.
    EXPECT_DOUBLE_EQ(size.x, c.width) << c.text << " / " << c.limit;
    EXPECT_DOUBLE_EQ(size.y, 24.0 * static_cast<double>(c.lines.size())) << c.text << " / " << c.limit;
  }
  EXPECT_EQ(TextMetric::Measure("ab", 10, 0), (Point{10, 12}));
}

}  // namespace
}  // namespace plat
