// Whole numbers read back from a profile: saved states are refused on
// anything a player's game could not have written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/value.h"

namespace {

using plat::Value;

TEST(WholeInt, TakesOnlyWholeNumbersThatFitAnInt) {
  struct Case {
    std::string text;
    std::optional<int> want;
  };
  const Case cases[] = {
      {"2", 2},           {"2.0", 2},     {"-3", -3},        {"0", 0},
      {"2.5", std::nullopt}, {"\"2\"", std::nullopt}, {"true", std::nullopt}, {"null", std::nullopt},
      {"[2]", std::nullopt}, {"1e12", std::nullopt}, {"-1e12", std::nullopt}, {"2147483647", 2147483647},
  };
  for (const Case& c : cases) {
    Value v;
    ASSERT_TRUE(plat::ParseValue(c.text, v)) << c.text;
    EXPECT_EQ(plat::WholeInt(v), c.want) << c.text;
  }
}

}  // namespace
