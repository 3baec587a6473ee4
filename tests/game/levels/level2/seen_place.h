#pragma once
// What `look` needs to list a place or a placed part: the object and every
// holder above it shown (visible, not faded out) and a label of its own
// family in the strings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/view.h"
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
  if (app::LabelId(p.strings(), name).empty()) return ::testing::AssertionFailure() << name << " has no label";
  return ::testing::AssertionSuccess();
}

}  // namespace level2test
