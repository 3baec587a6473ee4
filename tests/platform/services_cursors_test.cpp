// Cursors: numbers in registration order, afresh at every start; the
// current cursor, the pointer and the system-cursor setting.
#include <gtest/gtest.h>

#include <string>

#include "harness/cursor_table.h"
#include "harness/harness.h"
#include "platform/cursors.h"

namespace {

// Runs the cursor service through registration, selection, reset and the pointer and system-cursor
// switches. RegisterAll feeds the shared cursor table to the service and expects each row's
// position, counted from 0, as its number. The checks by number and name that follow it rest on
// those numbers, so it has to run first, and again after a reset.
void RegisterAll(plat::Cursors& c) {
  int expected = 0;
  for (const hoatest::CursorRow& s : hoatest::kGameCursors)
    EXPECT_EQ(c.Register(s.name, s.picture, s.system_cursor), expected++) << s.name;
}

TEST(Cursors, NumbersFollowRegistrationOrderAndRestartEachRun) {
  hoatest::Harness h;
  plat::Cursors& c = h.P().cursors();
  RegisterAll(c);
  EXPECT_EQ(c.Number("CURSOR_DEFAULT"), 1);
  EXPECT_EQ(c.Number("CURSOR_HAND"), 4);
  EXPECT_EQ(c.Number("CURSOR_NONE"), -1);
  ASSERT_NE(c.Get(7), nullptr);
  EXPECT_EQ(c.Get(7)->picture, "assets/cursors/cursor_up");
  EXPECT_EQ(c.Get(7)->system_cursor, 14);

  EXPECT_EQ(c.Current(), -1);
  EXPECT_TRUE(c.SetCurrent(4));
  EXPECT_EQ(c.CurrentName(), "CURSOR_HAND");
  EXPECT_TRUE(c.SetCurrent("CURSOR_DEFAULT"));
  EXPECT_EQ(c.Current(), 1);
  // Twelve rows give the numbers 0 to 11, so 12 is the first one out of range. A refused number or
  // name leaves the current cursor as it was, at 1.
  EXPECT_FALSE(c.SetCurrent(12));
  EXPECT_FALSE(c.SetCurrent("CURSOR_NONE"));
  EXPECT_EQ(c.Current(), 1);

  // The next start registers its cursors again from 0.
  c.Reset();
  EXPECT_EQ(c.Current(), -1);
  RegisterAll(c);
  // Twelve and not 24: the reset dropped the first round of registrations.
  EXPECT_EQ(c.Registered().size(), 12u);
}

TEST(Cursors, PointerAndSystemCursor) {
  hoatest::Harness h;
  plat::Cursors& c = h.P().cursors();
  c.HidePointer();
  EXPECT_FALSE(c.PointerVisible());
  c.ShowPointer();
  EXPECT_TRUE(c.PointerVisible());
  c.SetSystemCursor(true);
  EXPECT_TRUE(h.P().settings().Data().system_cursor);
  EXPECT_TRUE(c.SystemCursor());
  c.SetSystemCursor(false);
  EXPECT_FALSE(h.P().settings().Data().system_cursor);
  EXPECT_TRUE(h.TraceHas("[cursor] system cursor off"));
}

}  // namespace
