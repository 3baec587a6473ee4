#pragma once
// A staged hidden-object scene (one task a stage) played as a player plays
// it, for the scenes' tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "harness/harness.h"

namespace hoatest {

// One stage's task: a picture stage's part ("<object>_task_img_2") dragged
// from the panel onto its object, any other stage's object clicked; then the
// find's animations played out.
inline void SolveStage(Harness& h, const std::string& object, bool picture) {
  if (picture) {
    ASSERT_TRUE(h.Drag(object + "_task_img_2", object)) << object;
    h.Advance(0.4);
  } else {
    ASSERT_TRUE(h.Click(object)) << object;
  }
  h.Advance(3);
}

// `solve` stage after stage until `stage()` reads `target`; each must move
// the stage on by one.
inline void SolveUpTo(int target, const std::function<int()>& stage, const std::function<void()>& solve) {
  while (stage() < target) {
    const int before = stage();
    solve();
    ASSERT_EQ(stage(), before + 1) << "stage " << before;
  }
}

}  // namespace hoatest
