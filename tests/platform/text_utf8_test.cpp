// UTF-8 texts counted and cut by whole characters; bad bytes counted as the
// text metric always has.
#include <gtest/gtest.h>

#include <string>

#include "platform/text_utf8.h"

namespace {

TEST(TextUtf8, CountsCharactersAndBadBytes) {
  struct Case {
    std::string text;
    std::size_t chars;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xC3\xA9t\xC3\xA9", 3},            // two-byte characters
      {"\xE6\x97\xA5\xF0\x9F\x98\x80", 2},  // three and four bytes
      {"a\x80" "b", 2},                      // a stray continuation byte adds nothing
      {"\xFF" "a", 2},                       // a byte that starts nothing is one
      {"cut\xE6\x97", 4},                    // a cut character is one
      {"\xC0\xAF", 1},                       // an overlong form is one
  };
  for (const Case& c : cases) EXPECT_EQ(plat::CharCount(c.text), c.chars) << c.text;
}

TEST(TextUtf8, DropsTheLastWholeCharacter) {
  struct Case {
    std::string text, left;
  };
  const Case cases[] = {
      {"", ""}, {"a", ""}, {"ab\xE8\xAA\x9E", "ab"}, {"\xF0\x9F\x98\x80", ""}, {"a\xFF", "a"},
  };
  for (const Case& c : cases) {
    std::string s = c.text;
    plat::DropLastChar(s);
    EXPECT_EQ(s, c.left) << c.text;
  }
}

TEST(TextUtf8, TellsTheFirstProblem) {
  EXPECT_EQ(plat::Utf8Problem("Ann \xC3\xA9"), "");
  EXPECT_EQ(plat::Utf8Problem("a\x01\xFF"), "control character");
  EXPECT_EQ(plat::Utf8Problem("\xFF\x01"), "invalid UTF-8");
  EXPECT_EQ(plat::Utf8Problem("c1\xC2\x85"), "control character");    // C1 controls too
  EXPECT_EQ(plat::Utf8Problem("\xED\xA0\x80"), "invalid UTF-8");      // a surrogate
  EXPECT_EQ(plat::Utf8Problem("\xF4\x90\x80\x80"), "invalid UTF-8");  // beyond U+10FFFF
}

TEST(TextUtf8, EchoesSafelyAndCutsAtWholeCharacters) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string echoed;
  };
  const Case cases[] = {
      {"caf\xC3\xA9", 10, "caf\xC3\xA9"},
      {"a\x1b[2J\n", 10, "a\\x1b[2J\\x0a"},
      {"\xC2\x9B" "b\x7F", 10, "\\u009bb\\x7f"},  // C1 and DEL
      {"\xED\xA0\x80", 10, "\\xed\\xa0\\x80"},  // each bad byte on its own
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9... (2 more bytes)"},
      {"abc", 3, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::EchoSafe(c.text, c.max), c.echoed) << c.text;
}

}  // namespace
