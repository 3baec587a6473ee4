// The castle gate's snake: the drops of scales, apple and bean wrapping
// with the close-up's scroll (the snake's head in the upper half, the bird in
// the lower, which is in view at first), the mouth opened by the second of
// scales and apple, the fang and the nestling taken in either order, the
// touches and the reloads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "castlegate_driver.h"
#include "game/shared/hubs.h"
#include "platform/anim.h"
#include "platform/input.h"

namespace {

using castlegate::Driver;

// The items from the entrance hall and the note, as those rooms hand them out.
const std::vector<std::string> kItems = {"inv_scales", "inv_apple", "inv_beanwrapping"};
const std::vector<std::string> kFed = {"use_scales", "use_apple"};
const std::vector<std::string> kBeans = {"use_beanwrapping"};

class CastleSnake : public ::testing::Test, public Driver {};

// What a drop in the open close-up does, by the half in view and the target.
struct DropCase {
  std::string item;
  bool upper;  // the upper half in view when the item is dropped
  std::string target;
  enum { kScrolls, kWrongUse, kRuns } result;
  std::string step;      // kRuns: the step that runs
  std::string glow = {};  // kWrongUse: the scroll button that glows ("" none)
};

TEST(CastleSnakeDrops, EachDropByTheHalfInView) {
  const std::vector<DropCase> cases = {
      {"inv_scales", false, std::string(castlegate::kGateTop), DropCase::kScrolls, ""},
      {"inv_scales", false, std::string(castlegate::kButtonTop), DropCase::kScrolls, ""},
      {"inv_apple", false, std::string(castlegate::kGateTop), DropCase::kScrolls, ""},
      {"inv_apple", false, std::string(castlegate::kButtonTop), DropCase::kScrolls, ""},
      {"inv_scales", false, "obj_snake_use_beanwrapping", DropCase::kWrongUse, "", std::string(castlegate::kButtonTop)},
      {"inv_apple", false, "spr_snake_snake", DropCase::kWrongUse, "", std::string(castlegate::kButtonTop)},
      {"inv_scales", true, "obj_snake_use_scales", DropCase::kRuns, "use_scales"},
      {"inv_apple", true, "obj_snake_use_apple", DropCase::kRuns, "use_apple"},
      {"inv_scales", true, "obj_snake_use_apple", DropCase::kWrongUse, ""},
      {"inv_beanwrapping", true, std::string(castlegate::kGateBot), DropCase::kScrolls, ""},
      {"inv_beanwrapping", true, std::string(castlegate::kButtonDown), DropCase::kScrolls, ""},
      {"inv_beanwrapping", true, "obj_snake_use_scales", DropCase::kWrongUse, "", std::string(castlegate::kButtonDown)},
      {"inv_beanwrapping", false, "obj_snake_use_beanwrapping", DropCase::kRuns, "use_beanwrapping"},
  };
  for (const DropCase& c : cases) {
    SCOPED_TRACE(c.item + (c.upper ? " (upper half) onto " : " (lower half) onto ") + c.target);
    Driver d;
    d.LoadWith({}, kItems);
    d.Open("zz_snake");
    ASSERT_FALSE(d.UpperInView()) << "the bird's half shows first";
    if (c.upper) d.ShowUpper();
    d.ClearSounds();
    d.Drop(c.item, c.target);
    const bool glowed = !c.glow.empty() && d.Glow(c.glow);
    d.H().Advance(1.1);
    switch (c.result) {
      case DropCase::kScrolls:
        EXPECT_FALSE(d.WrongUse());
        EXPECT_NE(d.UpperInView(), c.upper);
        EXPECT_TRUE(d.InBar(c.item));
        break;
      case DropCase::kWrongUse:
        EXPECT_TRUE(d.WrongUse());
        EXPECT_EQ(d.UpperInView(), c.upper);
        if (!c.glow.empty()) {
          EXPECT_TRUE(glowed) << "the glow on " << c.glow;
        }
        EXPECT_FALSE(d.Played(castlegate::kHintSound));
        d.H().Advance(1);
        EXPECT_TRUE(d.InBar(c.item));
        break;
      case DropCase::kRuns:
        EXPECT_FALSE(d.WrongUse());
        d.H().Advance(1);
        EXPECT_TRUE(d.Done(c.step));
        EXPECT_FALSE(d.InBar(c.item));
        break;
    }
    EXPECT_FALSE(d.Locked());
    d.NoSeams();
  }
}

// A drop on the snake's gate in the room opens it and keeps the item.
// The way to the other half, which the hint and a wrong drop light up, is
// where a pointer reaches it: the scroll buttons clear the inventory bar.
TEST(CastleSnakeScroll, TheWayToTheOtherHalfIsWithinReach) {
  for (const bool upper : {false, true}) {
    SCOPED_TRACE(upper ? "upper half in view" : "lower half in view");
    Driver d;
    d.LoadWith({}, kItems);
    d.Open("zz_snake");
    if (upper) d.ShowUpper();
    for (const std::string_view way : upper ? std::vector<std::string_view>{castlegate::kButtonDown, castlegate::kGateBot}
                                            : std::vector<std::string_view>{castlegate::kButtonTop, castlegate::kGateTop}) {
      const plat::Reach r = d.P().input().VisiblePoint(way);
      EXPECT_TRUE(r.ok()) << r.Why(way);
    }
  }
}

TEST_F(CastleSnake, AnItemOnTheSnakesGateOpensTheCloseUp) {
  LoadWith({}, kItems);
  for (const std::string& item : kItems) {
    SCOPED_TRACE(item);
    ClearSounds();
    Drop(item, "gzz_castlegate_snake");
    H().Advance(0.6);
    EXPECT_EQ(F().CloseUp(), "zz_snake");
    EXPECT_FALSE(WrongUse());
    EXPECT_TRUE(InBar(item));
    Close();
  }
}

// The scroll belongs to the snake: over the frame's edge left from it, in
// the castle door's close-up, the scales are a wrong use; nothing scrolls
// and nothing stays locked.
TEST_F(CastleSnake, TheScalesScrollOnlyTheSnake) {
  LoadWith({}, kItems);
  Open("zz_snake");
  Close();
  Open("zz_castledoor");
  ClearSounds();
  if (!H().Drag("inv_scales", castlegate::kGateTop)) GTEST_SKIP() << "the frame shows no scroll edge here";
  EXPECT_TRUE(WrongUse());
  H().Advance(1.2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(F().CloseUp(), "zz_castledoor");
  EXPECT_FALSE(UpperInView());
}

// Scales and apple in either order: the first sits on the snake, which
// stays shut; the second's own animation plays, then the mouth opens on the
// fang. The room shows the same, also after a reload.
TEST(CastleSnakeFeeding, TheSecondOfScalesAndAppleOpensTheMouth) {
  for (const bool scales_first : {true, false}) {
    SCOPED_TRACE(scales_first ? "scales first" : "apple first");
    Driver d;
    d.LoadWith({}, kItems);
    d.Open("zz_snake");
    d.ShowUpper();
    const std::string first = scales_first ? "scales" : "apple", second = scales_first ? "apple" : "scales";
    d.ClearSounds();
    d.Drop("inv_" + first, "obj_snake_use_" + first);
    EXPECT_TRUE(d.Played("aud_use_" + first));
    d.H().Advance(1.5);
    ASSERT_TRUE(d.Done("use_" + first));
    EXPECT_FALSE(d.Locked());
    EXPECT_FALSE(d.Played("aud_opn_mounth"));
    EXPECT_FALSE(d.Shown("anm_snake_snake_fang"));
    EXPECT_TRUE(d.S().Exists("anm_snake_snake_touch"));
    EXPECT_TRUE(d.Shown("spr_castlegate_snake_" + first));
    EXPECT_FALSE(d.Shown("spr_castlegate_snake_" + second));
    EXPECT_TRUE(d.S().Exists("spr_castlegate_snake_fang_1"));

    // The second: its own animation first (the scales' fade holds to 0.6 s,
    // the apple's clip lasts 1 s), then the mouth (0.8 s).
    const double own = scales_first ? 1.0 : 0.6;
    d.ClearSounds();
    d.Drop("inv_" + second, "obj_snake_use_" + second);
    d.H().Advance(own - 0.15);
    EXPECT_TRUE(d.Locked());
    EXPECT_FALSE(d.Played("aud_opn_mounth"));
    EXPECT_FALSE(d.Shown("anm_snake_snake_fang"));
    d.H().Advance(0.3);
    EXPECT_TRUE(d.Played("aud_opn_mounth"));
    EXPECT_FALSE(d.S().Exists("anm_snake_snake_touch"));
    EXPECT_TRUE(d.Shown("anm_snake_snake_fang"));
    EXPECT_TRUE(d.Locked());
    EXPECT_FALSE(d.Done("use_" + second));
    d.H().Advance(1);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.Done("use_" + second));

    auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_TRUE(d.S().InputOn("anm_snake_snake_fang"));
      EXPECT_DOUBLE_EQ(d.S().Get("anm_snake_snake_fang", plat::Prop::Frame), 400);
      EXPECT_DOUBLE_EQ(d.S().Get("anm_snake_snake_apple", plat::Prop::Frame), 200);
      EXPECT_TRUE(d.Shown("spr_snake_snake_scales"));
      EXPECT_FALSE(d.S().Exists("anm_snake_snake_touch"));
      for (const char* o : {"spr_castlegate_snake_fang_2", "spr_castlegate_snake_eye", "spr_castlegate_snake_scales",
                            "spr_castlegate_snake_apple"})
        EXPECT_TRUE(d.Shown(o)) << o;
      EXPECT_FALSE(d.S().Exists("spr_castlegate_snake_fang_1"));
      EXPECT_FALSE(d.InBar("inv_scales"));
      EXPECT_FALSE(d.InBar("inv_apple"));
    };
    check("live");
    d.Close();
    d.Reload();
    d.Open("zz_snake");
    check("after a reload");
    d.ShowUpper();
    // The fang now takes its click.
    ASSERT_TRUE(d.H().Click("spr_snake_sharpfang"));
    d.H().Advance(1);
    EXPECT_TRUE(d.InBar("inv_sharpfang"));
    d.NoSeams();
  }
}

// The bean wrapping feeds the bird: the nestling comes into view, with its
// caption, and the room's bird changes; its idle plays at every opening.
TEST_F(CastleSnake, TheBeanWrappingShowsTheNestling) {
  LoadWith({}, kItems);
  Open("zz_snake");
  ClearSounds();
  EXPECT_FALSE(S().InputOn("obj_snake_nestling"));
  Drop("inv_beanwrapping", "obj_snake_use_beanwrapping");
  EXPECT_TRUE(Played("aud_chick_eat"));
  EXPECT_TRUE(Locked());
  EXPECT_DOUBLE_EQ(Alpha("spr_snake_snake"), 0);
  EXPECT_DOUBLE_EQ(Alpha("anm_snake_bush_1"), 0);
  EXPECT_FALSE(S().Exists("anm_snake_bird"));
  H().Advance(1.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("use_beanwrapping"));
  EXPECT_EQ(Caption(), "The bird is busy with the beans, and a little nestling peeks out of the bush.");
  EXPECT_DOUBLE_EQ(Alpha("spr_snake_snake"), 1);
  EXPECT_DOUBLE_EQ(Alpha("anm_snake_bush_1"), 1);
  EXPECT_TRUE(Shown("obj_snake_nestling"));
  EXPECT_TRUE(S().InputOn("obj_snake_nestling"));
  EXPECT_TRUE(P().anim().Running("anm_snake_nestling", plat::Channel::Frame));
  EXPECT_TRUE(Shown("anm_castlegate_snake_bird_2"));
  EXPECT_FALSE(S().Exists("anm_castlegate_snake_bird_1"));
  EXPECT_FALSE(S().Exists("anm_snake_use_beans"));
  Close();
  Reload();
  Open("zz_snake");
  EXPECT_TRUE(S().InputOn("obj_snake_nestling"));
  EXPECT_TRUE(P().anim().Running("anm_snake_nestling", plat::Channel::Frame));
  EXPECT_FALSE(InBar("inv_beanwrapping"));
  NoSeams();
}

// The fang and the nestling in either order: the second take closes the
// close-up and its gate goes, also after a reload; the nestling is the
// room's one task.
TEST(CastleSnakeTakes, TheSecondOfFangAndNestlingClosesTheSnakeForGood) {
  for (const bool fang_first : {true, false}) {
    SCOPED_TRACE(fang_first ? "fang first" : "nestling first");
    Driver d;
    std::vector<std::string> done = kFed;
    done.insert(done.end(), kBeans.begin(), kBeans.end());
    d.LoadWith(done);
    const int tasks = d.F().Hubs().game.map_rooms["rm_castlegate"].tasks_done;
    d.Open("zz_snake");
    auto take_fang = [&] {
      d.ShowUpper();
      ASSERT_TRUE(d.H().Click("spr_snake_sharpfang"));
      // It flies in the pose of its picture in the bar.
      if (d.S().Exists("spr_snake_sharpfang")) {
        EXPECT_DOUBLE_EQ(d.S().Get("spr_snake_sharpfang", plat::Prop::Angle), 1.6947);
        EXPECT_DOUBLE_EQ(d.S().Get("spr_snake_sharpfang", plat::Prop::ScaleX), 1.5065);
      }
    };
    auto take_nestling = [&] {
      if (d.UpperInView()) d.Scroll();
      ASSERT_TRUE(d.H().Click("obj_snake_nestling"));
    };
    d.ClearSounds();
    if (fang_first) {
      take_fang();
    } else {
      take_nestling();
    }
    EXPECT_TRUE(d.Played("assets/levels/common/audio/aud_get_inv_sfx"));
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), "zz_snake");
    EXPECT_TRUE(d.S().Exists("gzz_castlegate_snake"));
    if (fang_first) {
      take_nestling();
    } else {
      take_fang();
    }
    d.H().Advance(1);
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_FALSE(d.S().Exists("gzz_castlegate_snake"));
    EXPECT_FALSE(d.S().Exists("spr_castlegate_snake_fang_2"));
    EXPECT_FALSE(d.S().Exists("anm_castlegate_snake_bird_2"));
    EXPECT_TRUE(d.InBar("inv_sharpfang"));
    EXPECT_TRUE(d.InBar("inv_nestling"));
    EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_castlegate"].tasks_done, tasks + 1);
    d.Reload();
    EXPECT_FALSE(d.S().Exists("gzz_castlegate_snake"));
    EXPECT_TRUE(d.InBar("inv_sharpfang"));
    EXPECT_TRUE(d.InBar("inv_nestling"));
    EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_castlegate"].tasks_done, tasks + 1);
    d.NoSeams();
  }
}

}  // namespace
