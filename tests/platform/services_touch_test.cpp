// Touch and zoom: the switches, a pinch only where zoom is allowed, the
// zoom-corrected pointer and the per-object permissions.
#include <gtest/gtest.h>

#include "harness/harness.h"
#include "platform/touch.h"

using plat::Point;

namespace {

// Drives pinch zoom through its two switches, then checks how pointer positions map back through
// the zoom and how drag and zoom permissions follow an object. A pinch needs both switches on and
// a factor above zero. The accepted factor and centre then shape each corrected pointer until the
// reset.
TEST(Touch, PinchOnlyWhereZoomIsAllowedAndThePointerCorrected) {
  hoatest::Harness h;
  plat::Touch& t = h.P().touch();
  h.P().input().PointerMove({612, 484});
  EXPECT_EQ(t.CorrectedPointer(), (Point{612, 484}));  // no zoom yet

  EXPECT_FALSE(t.Pinch(2, {512, 384}));  // everything off at start
  t.SetPinchZoom(true);
  EXPECT_FALSE(t.Pinch(2, {512, 384}));  // scene zoom still forbidden
  t.SetSceneZoom(true);
  EXPECT_FALSE(t.Pinch(0, {512, 384}));
  ASSERT_TRUE(t.Pinch(2, {512, 384}));
  // At factor 2 half the distance from the pinch centre remains: 512 + (612 - 512) / 2 = 562 and
  // 384 + (484 - 384) / 2 = 434.
  EXPECT_EQ(t.CorrectedPointer(), (Point{562, 434}));
  EXPECT_EQ(t.Unzoom({512, 384}), (Point{512, 384}));

  t.ResetHoZoom();
  EXPECT_EQ(t.ZoomFactor(), 1);
  EXPECT_EQ(t.CorrectedPointer(), (Point{612, 484}));
  EXPECT_EQ(t.ResetCount(), 1);
  t.RestorePinchZoom();
  EXPECT_EQ(t.RestoreCount(), 1);
  EXPECT_TRUE(t.PinchZoom());

  t.SetMultiTouch(true);
  EXPECT_TRUE(t.MultiTouch());
  EXPECT_TRUE(h.TraceHas("[touch] multi-touch on"));
}

TEST(Touch, ObjectPermissionsGoWithTheObject) {
  hoatest::Harness h;
  plat::Touch& t = h.P().touch();
  h.S().Create("obj_piece", plat::Kind::Sprite, "layer_room");
  EXPECT_TRUE(t.ObjectPermissions("obj_piece").drag);
  t.SetObjectPermissions("obj_piece", false, false);
  EXPECT_FALSE(t.ObjectPermissions("obj_piece").drag);
  EXPECT_FALSE(t.ObjectPermissions("obj_piece").zoom);
  h.S().Delete("obj_piece");
  // The same id created again starts with permissions allowed, so the refusal must not outlive the
  // deleted object.
  h.S().Create("obj_piece", plat::Kind::Sprite, "layer_room");
  EXPECT_TRUE(t.ObjectPermissions("obj_piece").drag);
  t.SetObjectPermissions("obj_missing", false, false);
  EXPECT_TRUE(t.ObjectPermissions("obj_missing").zoom);
}

}  // namespace
