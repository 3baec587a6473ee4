#pragma once
// What `look` needs to list a place or a placed part: the object and every
// holder above it shown (visible, not faded out) and a label of its own
// family in the strings.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/scene.h"
#include "platform/strings.h"

namespace level2test {

inline ::testing::AssertionResult SeenAndLabelled(plat::Platform& p, std::string_view name) {
  const plat::Scene& s = p.scene();
  if (!s.Exists(name)) return ::testing::AssertionFailure() << name << " is not there";
  for (std::string o(name); !o.empty() && s.Exists(o); o = s.ParentName(o))
    if (!s.Visible(o) || s.Get(o, plat::Prop::Alpha) <= 0) return ::testing::AssertionFailure() << name << " is unseen: " << o;
  // A name ending in _<digits> takes its family's label when it has none.
  static const std::regex kNumbered("(.*)_[0-9]+$");
  std::string family(name);
  while (!p.strings().Has("lbl_" + family)) {
    std::smatch m;
    if (!std::regex_match(family, m, kNumbered)) return ::testing::AssertionFailure() << name << " has no label";
    family = m[1];
  }
  return ::testing::AssertionSuccess();
}

}  // namespace level2test
