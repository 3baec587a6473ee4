// The wall of fame: the pan by the sliders, objects lit where their halves
// meet (during a drag and at its release), the pair hint and its range, the
// screen-mode change, the saved state across visits and reloads, a damaged
// state, the twelve finds and the reward, the tutorial and two replays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/int_tutorial_impl.h"
#include "game/levels/level4/ho_honorary/ho_honorary.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/bus.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/touch.h"
#include "platform/trace.h"

namespace {

using game::ho_honorary;
using plat::Value;
using Point = ho_honorary::Point;

constexpr std::string_view kScene = "ho_honorary";

int IndexOf(std::string_view task) {
  for (int i = 0; i < ho_honorary::kCount; ++i)
    if (ho_honorary::kTasks[static_cast<std::size_t>(i)] == task) return i;
  return -1;
}
std::string Half(std::string_view task, int n) { return "spr_honorary_" + std::string(task) + "_" + std::to_string(n); }
std::string ClickObject(std::string_view task) { return "obj_honorary_" + std::string(task); }
std::string Slider(int num) { return "spr_honorary_slider_" + std::to_string(num); }

// The slider position along `axis` whose offset comes nearest `target`.
int NearestPosition(int axis, double target) {
  int best = -164;
  for (int p = -164; p <= 164; ++p)
    if (std::abs(ho_honorary::OffsetAt(axis, ho_honorary::FractionOf(p)) - target) <
        std::abs(ho_honorary::OffsetAt(axis, ho_honorary::FractionOf(best)) - target))
      best = p;
  return best;
}

std::vector<std::string> Pairs(const std::vector<std::array<std::string, 2>>& list) {
  std::vector<std::string> out;
  for (const auto& p : list) out.push_back(p[0] + "+" + p[1]);
  return out;
}
std::string PairOf(std::string_view task) { return Half(task, 1) + "+" + Half(task, 2); }

// ---- the pan and the hint's range, pure ----

TEST(HonoraryPan, SlidersAndPictureFollowTheFraction) {
  struct Case {
    double f;
    double slider, x, y;
  };
  for (const Case c : {Case{0, -164, 0, 0}, Case{0.5, 0, -683, -384}, Case{1, 164, -1366, -768},
                       Case{0.25, -82, -342, -192}, Case{0.001, -164, -2, -1}}) {
    SCOPED_TRACE(c.f);
    EXPECT_EQ(ho_honorary::SliderAt(c.f), c.slider);
    EXPECT_EQ(ho_honorary::OffsetAt(1, c.f), c.x);
    EXPECT_EQ(ho_honorary::OffsetAt(2, c.f), c.y);
  }
  // Back from a position, clamped to the track.
  EXPECT_DOUBLE_EQ(ho_honorary::FractionOf(0), 0.5);
  EXPECT_DOUBLE_EQ(ho_honorary::FractionOf(-300), 0);
  EXPECT_DOUBLE_EQ(ho_honorary::FractionOf(400), 1);
}

TEST(HonoraryPan, AnObjectIsFindableWithinTenUnits) {
  const int bat = IndexOf("bat");
  const Point a = ho_honorary::kAlign[static_cast<std::size_t>(bat)];
  struct Case {
    double dx, dy;
    bool lit;
  };
  for (const Case c : {Case{0, 0, true}, Case{10, 0, true}, Case{0, -10, true}, Case{6, 8, true},
                       Case{10.01, 0, false}, Case{8, 7, false}}) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(ho_honorary::Aligned({a.x + c.dx, a.y + c.dy}, bat), c.lit);
  }
  // No two alignment offsets are within reach of one pan position.
  for (int i = 0; i < ho_honorary::kCount; ++i)
    for (int j = 0; j < ho_honorary::kCount; ++j) {
      if (i != j) {
        EXPECT_FALSE(ho_honorary::Aligned(ho_honorary::kAlign[static_cast<std::size_t>(i)], j)) << i << j;
      }
    }
}

TEST(HonoraryPan, TheHintNamesTheHalvesStrictlyInsideTheRange) {
  const std::array<bool, 12> none{};
  const Point fresh = ho_honorary::OffsetOf(0.5, 0.5);
  EXPECT_EQ(Pairs(ho_honorary::HintPairs(fresh, none, false)),
            (std::vector<std::string>{PairOf("caduceus"), PairOf("bat")}));
  EXPECT_EQ(Pairs(ho_honorary::HintPairs(fresh, none, true)),
            (std::vector<std::string>{PairOf("caduceus"), PairOf("bat"), PairOf("microscope")}));
  // A found one is left out; none left on screen: the sliders.
  std::array<bool, 12> found{};
  found[static_cast<std::size_t>(IndexOf("caduceus"))] = true;
  EXPECT_EQ(Pairs(ho_honorary::HintPairs(fresh, found, false)), (std::vector<std::string>{PairOf("bat")}));
  found[static_cast<std::size_t>(IndexOf("bat"))] = true;
  EXPECT_EQ(Pairs(ho_honorary::HintPairs(fresh, found, false)),
            (std::vector<std::string>{Slider(1) + "+" + Slider(2)}));
  // The bounds themselves are out: the photo's moving half at x = 20 + d.
  const int photo = IndexOf("photo");
  const Point meet = ho_honorary::kMeet[static_cast<std::size_t>(photo)];
  auto photo_at = [&](double x, double y) { return Point{x - meet.x, y - meet.y}; };
  struct Case {
    Point at;
    bool in;
  };
  for (const Case c : {Case{{20, 300}, false}, Case{{21, 300}, true}, Case{{1000, 300}, false},
                       Case{{999, 300}, true}, Case{{500, 20}, false}, Case{{500, 600}, false},
                       Case{{500, 599}, true}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
    const auto list = Pairs(ho_honorary::HintPairs(photo_at(c.at.x, c.at.y), none, false));
    EXPECT_EQ(std::find(list.begin(), list.end(), PairOf("photo")) != list.end(), c.in);
  }
}

TEST(HonoraryPan, ASavedStateIsTwelveFlagsAndTwoFractions) {
  Value good = ho_honorary::FreshState();
  EXPECT_TRUE(ho_honorary::StateFits(good));
  struct Case {
    const char* what;
    std::size_t at;
    Value v;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"a found flag", 3, 1, true},       {"a flag of 2", 3, 2, false},
      {"a flag of text", 0, "1", false},  {"a half flag", 0, 0.5, false},
      {"pan at the ends", 12, Value::array({0, 1}), true},
      {"pan past 1", 12, Value::array({0.5, 1.01}), false},
      {"pan below 0", 12, Value::array({-0.1, 0.5}), false},
      {"pan of one", 12, Value::array({0.5}), false},
      {"pan not a list", 12, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value s = ho_honorary::FreshState();
    s[c.at] = c.v;
    EXPECT_EQ(ho_honorary::StateFits(s), c.fits);
  }
  Value short_one = ho_honorary::FreshState();
  short_one.erase(0);
  EXPECT_FALSE(ho_honorary::StateFits(short_one));
  EXPECT_FALSE(ho_honorary::StateFits(Value()));
}

// ---- the scene in the chapter ----

class HonoraryScene : public ::testing::Test {
 protected:
  level4test::RoomDriver<ho_honorary> d_{{}, kScene, "assets/levels/level4/ho_honorary/audio/",
                                         level4test::Story("win_honorary")};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  ho_honorary& M() { return d_.Room(); }
  Value Rec() { return H().Progress("win_honorary"); }
  Value Pan() { return Rec()["state"][12]; }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  Point Back() { return {S().Get("obj_honorary_back", plat::Prop::X), S().Get("obj_honorary_back", plat::Prop::Y)}; }

  void Enter() {
    d_.LoadWith({});
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  // Slider num pressed, moved to position `to` in `steps` moves, and let go
  // only when `release`.
  void Press(int num) { ASSERT_TRUE(H().Press(Slider(num))); }
  void MoveTo(int num, double to) {
    d_.F().Run([&] {
      plat::Input& in = d_.P().input();
      const plat::Point at = in.Pointer();
      const double now = S().Get(Slider(num), num == 1 ? plat::Prop::X : plat::Prop::Y);
      in.PointerMove(num == 1 ? plat::Point{at.x + (to - now), at.y} : plat::Point{at.x, at.y + (to - now)});
    });
  }
  void Release() {
    d_.F().Run([&] { d_.P().input().PointerUp(d_.P().input().Pointer()); });
  }
  void DragTo(int num, double to) {
    Press(num);
    MoveTo(num, to);
    Release();
    H().Advance(0.5);
  }
  // Both sliders to where `task` is findable.
  void PanTo(std::string_view task) {
    const Point a = ho_honorary::kAlign[static_cast<std::size_t>(IndexOf(task))];
    DragTo(1, NearestPosition(1, a.x));
    DragTo(2, NearestPosition(2, a.y));
  }
  void Find(std::string_view task) {
    PanTo(task);
    ASSERT_TRUE(H().Click(ClickObject(task))) << task;
    H().Advance(1);
  }
  bool Lit(std::string_view task) { return M().Active(IndexOf(task)); }
  const Value* PairList() {
    auto& list = d_.F().Hubs().game.double_hint;
    auto it = list.find("honorary");
    return it == list.end() ? nullptr : &it->second;
  }
  std::vector<std::string> PairNames() {
    std::vector<std::string> out;
    if (const Value* v = PairList())
      for (const Value& p : *v) out.push_back(plat::Str(p[0]) + "+" + plat::Str(p[1]));
    return out;
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom("mg_trollrift"); });
    H().Advance(2);
  }
  void Back_() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    H().Advance(2);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
};

// The first entry: both sliders centred, the picture at (-683, -384),
// nothing lit, and the hint list the halves of the caduceus and the bat.
TEST_F(HonoraryScene, TheFirstEntryIsCentredWithTwoPairsOnScreen) {
  Enter();
  EXPECT_EQ(Rec()["state"], ho_honorary::FreshState());
  EXPECT_DOUBLE_EQ(S().Get(Slider(1), plat::Prop::X), 0);
  EXPECT_DOUBLE_EQ(S().Get(Slider(2), plat::Prop::Y), 0);
  EXPECT_EQ(Back(), (Point{-683, -384}));
  for (int i = 0; i < ho_honorary::kCount; ++i) {
    const std::string_view task = ho_honorary::kTasks[static_cast<std::size_t>(i)];
    EXPECT_FALSE(M().Active(i)) << task;
    EXPECT_FALSE(S().InputOn(ClickObject(task))) << task;
    EXPECT_DOUBLE_EQ(Alpha(Half(task, 1) + "_on"), 0) << task;
  }
  EXPECT_EQ(PairNames(), (std::vector<std::string>{PairOf("caduceus"), PairOf("bat")}));
  // The sliders take the drags while the scene is open.
  EXPECT_FALSE(d_.P().touch().TouchDrag());
  // The hint points at both halves of one of them.
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_honorary"));
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_honorary_double_hint"));
  H().Advance(4);
  EXPECT_EQ(plat::Num(Rec()["is_hint"]), 1);
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// During a drag an object lights up with its sound as the picture comes
// within reach, goes dark when the drag moves on, and stays lit where the
// slider is let go; the saved fraction changes only at the release.
TEST_F(HonoraryScene, AnObjectLightsDuringTheDragAndStaysLitAtRelease) {
  Enter();
  const Point bat = ho_honorary::kAlign[static_cast<std::size_t>(IndexOf("bat"))];
  const int y = NearestPosition(2, bat.y);
  const int x = NearestPosition(1, bat.x);
  DragTo(2, y);
  EXPECT_FALSE(Lit("bat"));
  d_.ClearSounds();
  Press(1);
  MoveTo(1, x);
  EXPECT_TRUE(Lit("bat"));
  EXPECT_TRUE(d_.Played("assets/levels/level3/mg_darkroom/audio/aud_xx_menter_darkroom"));
  EXPECT_TRUE(S().InputOn(ClickObject("bat")));
  EXPECT_DOUBLE_EQ(Pan()[0], 0.5) << "not stored while dragging";
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha(Half("bat", 1) + "_on"), 1);
  EXPECT_DOUBLE_EQ(Alpha(Half("bat", 2) + "_on"), 1);
  MoveTo(1, x + 40);
  EXPECT_FALSE(Lit("bat"));
  EXPECT_FALSE(S().InputOn(ClickObject("bat")));
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha(Half("bat", 1) + "_on"), 0);
  MoveTo(1, x);
  Release();
  H().Advance(0.4);
  EXPECT_TRUE(Lit("bat"));
  EXPECT_TRUE(S().InputOn(ClickObject("bat")));
  EXPECT_DOUBLE_EQ(Pan()[0], ho_honorary::FractionOf(x));
  EXPECT_DOUBLE_EQ(S().Get(Slider(1), plat::Prop::X), x);
  EXPECT_EQ(Back().x, ho_honorary::OffsetAt(1, ho_honorary::FractionOf(x)));
  // A lit object leaves the hint to the task panel.
  EXPECT_EQ(PairList(), nullptr);
  // A drag stops at the track's ends.
  DragTo(2, 500);
  EXPECT_DOUBLE_EQ(S().Get(Slider(2), plat::Prop::Y), 164);
  EXPECT_DOUBLE_EQ(Pan()[1], 1);
  EXPECT_EQ(Back().y, -768);
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// Hover lights a slider's glow above it; a press takes the glow away at once
// as the drag begins; a drop or move with no drag begun changes nothing.
TEST_F(HonoraryScene, HoverGlowsAndAPressTakesTheGlow) {
  Enter();
  const std::string focus = Slider(2) + "_focus";
  ASSERT_TRUE(H().Enter(Slider(2)));
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha(focus), 1);
  EXPECT_DOUBLE_EQ(S().Get(focus, plat::Prop::Z), 2);
  Press(2);
  EXPECT_EQ(M().slider(), 2);
  H().Advance(0.4);
  EXPECT_DOUBLE_EQ(Alpha(focus), 0);
  EXPECT_DOUBLE_EQ(S().Get(focus, plat::Prop::Z), 0);
  Release();
  EXPECT_EQ(M().slider(), 0);
  const Value pan = Pan();
  d_.F().Run([&] {
    d_.P().modules().Call(std::string(kScene), "DragSlider", Value::array());
    d_.P().modules().Call(std::string(kScene), "DropSlider", Value::array());
  });
  EXPECT_EQ(Pan(), pan);
  EXPECT_EQ(Back(), (Point{-683, -384}));
}

// The hint: with an object lit the panel's own hint on its click object;
// with no unfound object on screen both sliders.
TEST_F(HonoraryScene, TheHintPointsAtTheLitObjectOrTheSliders) {
  Enter();
  PanTo("photo");
  ASSERT_TRUE(Lit("photo"));
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_honorary"));
  EXPECT_FALSE(S().Exists("obj_hint_place_ho_honorary_double_hint"));
  H().Advance(60);
  // A pan that shows no unfound object: the sliders.
  const std::array<bool, 12> none{};
  int px = 0, py = 0;
  for (int x = -164; x <= 164 && px == 0; x += 4)
    for (int y = -164; y <= 164; y += 4)
      if (ho_honorary::HintPairs(ho_honorary::OffsetOf(ho_honorary::FractionOf(x), ho_honorary::FractionOf(y)), none,
                                 false)[0][0] == Slider(1)) {
        px = x;
        py = y;
        break;
      }
  ASSERT_NE(px, 0);
  DragTo(1, px);
  DragTo(2, py);
  ASSERT_EQ(PairNames(), (std::vector<std::string>{Slider(1) + "+" + Slider(2)}));
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_honorary"));
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_honorary_double_hint"));
}

// A change of screen mode while the scene is current rebuilds the list for
// the new range (the shell's screen-mode message calls the scene).
TEST_F(HonoraryScene, AScreenModeChangeRebuildsTheHint) {
  Enter();
  ASSERT_EQ(PairNames().size(), 2u);
  auto change = [&](bool wide) {
    d_.P().device().wide_screen = wide;
    d_.F().Run([&] {
      d_.P().bus().Send(plat::msg::kScreenMode, Value{{"full_screen", false}, {"wide_screen", true}});
    });
  };
  change(true);
  EXPECT_EQ(PairNames(), (std::vector<std::string>{PairOf("caduceus"), PairOf("bat"), PairOf("microscope")}));
  change(false);
  EXPECT_EQ(PairNames().size(), 2u);
}

// The pan, the lit object and the finds outlast leaving and a reload; found
// halves and click objects are gone, and dragging away turns the lit one off.
TEST_F(HonoraryScene, AReloadKeepsPanLitAndFound) {
  Enter();
  Find("caduceus");
  EXPECT_EQ(plat::ToInt(Rec()["state"][static_cast<std::size_t>(IndexOf("caduceus"))]), 1);
  PanTo("bat");
  ASSERT_TRUE(Lit("bat"));
  const Value pan = Pan();
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "reload" : "re-entry");
    Leave();
    if (reload) {
      d_.Reload();
    } else {
      Back_();
    }
    ASSERT_EQ(d_.F().OnScreen(), kScene);
    EXPECT_EQ(Pan(), pan);
    EXPECT_TRUE(Lit("bat"));
    EXPECT_TRUE(S().InputOn(ClickObject("bat")));
    EXPECT_DOUBLE_EQ(Alpha(Half("bat", 1) + "_on"), 1);
    EXPECT_FALSE(S().Exists(Half("caduceus", 1)));
    EXPECT_FALSE(S().Exists(Half("caduceus", 2)));
    EXPECT_FALSE(S().Exists(ClickObject("caduceus")));
  }
  DragTo(1, -164);
  EXPECT_FALSE(Lit("bat"));
  EXPECT_FALSE(S().InputOn(ClickObject("bat")));
  Leave();
  EXPECT_TRUE(d_.P().touch().TouchDrag());
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// A saved state the scene cannot read is made again from the finds, with
// one log line; a readable pan is kept.
TEST_F(HonoraryScene, ADamagedStateIsMadeAgainFromTheFinds) {
  Enter();
  Find("bat");
  Leave();
  struct Case {
    const char* what;
    Value state;
    Value pan;
  };
  const std::vector<Case> cases = {
      {"a flag of 3", [] {
         Value v = ho_honorary::FreshState();
         v[0] = 3;
         v[12] = Value::array({0.2, 0.7});
         return v;
       }(),
       Value::array({0.2, 0.7})},
      {"a pan past 1", [] {
         Value v = ho_honorary::FreshState();
         v[12] = Value::array({0.2, 7});
         return v;
       }(),
       Value::array({0.2, 0.5})},
      {"not a list", Value("x"), Value::array({0.5, 0.5})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d_.F().Run([&] { game::progress::RecordInUse(d_.P(), "win_honorary")["state"] = c.state; });
    const std::size_t before = d_.P().trace().Lines().size();
    d_.Reload();
    std::size_t logged = 0;
    for (std::size_t i = before; i < d_.P().trace().Lines().size(); ++i)
      logged += d_.P().trace().Lines()[i].find("[honorary] unreadable state") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, 1u);
    Value want = ho_honorary::FreshState();
    want[static_cast<std::size_t>(IndexOf("bat"))] = 1;
    want[12] = c.pan;
    EXPECT_EQ(Rec()["state"], want);
    EXPECT_FALSE(S().Exists(Half("bat", 1)));
    Leave();
  }
}

// Twelve finds complete the scene; closing the dialog puts the picture in
// its frame into the bar as a compound item and takes the corridor's gate.
TEST_F(HonoraryScene, TwelveFindsGiveThePictureInItsFrame) {
  Enter();
  for (std::string_view task : ho_honorary::kTasks) {
    SCOPED_TRACE(std::string(task));
    Find(task);
    EXPECT_DOUBLE_EQ(Alpha(Half(task, 1)), 0);
  }
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  ASSERT_EQ(Rec()["found"].size(), 12u);
  EXPECT_EQ(plat::Str(Rec()["found"][0]["object"]), "obj_honorary_pumpkin");
  H().Advance(3);
  // Left before the dialog closed: the next entry goes straight to it.
  Leave();
  Back_();
  H().Advance(2);
  EXPECT_TRUE(S().Visible(game::int_dialog_ho_impl::kButton));
  d_.F().Run([&] { S().Create(ho_honorary::kGate, plat::Kind::Object, "app"); });
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  EXPECT_TRUE(d_.InBar("inv_pictureinframe"));
  EXPECT_FALSE(S().Exists(ho_honorary::kGate));
  // Again from the done flag at the next load.
  d_.F().Reload();
  H().Advance(2);
  EXPECT_EQ(d_.Bar().Count("inv_pictureinframe"), 1);
}

// The view: found count, both sliders with their tracks, the offset, the lit object.
TEST_F(HonoraryScene, TheViewTellsSlidersOffsetAndTheLitObject) {
  Enter();
  Value view;
  ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
  ASSERT_EQ(view.size(), 5u + ho_honorary::kCount) << "the five lines and one per thing left";
  EXPECT_EQ(plat::Str(view[0]), "wall of fame: 0 of 12 found");
  EXPECT_EQ(plat::Str(view[1]).rfind("horizontal slider at 0 of -164..164 at ", 0), 0u) << plat::Str(view[1]);
  EXPECT_NE(plat::Str(view[1]).find("from 348,595 to 676,595"), std::string::npos) << plat::Str(view[1]);
  EXPECT_EQ(plat::Str(view[3]), "picture offset -683,-384");
  EXPECT_EQ(plat::Str(view[4]), "nothing lit");
  PanTo("bat");
  ASSERT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
  EXPECT_EQ(plat::Str(view[4]).rfind("lit: the Bat at ", 0), 0u) << plat::Str(view[4]);
}

// Each thing left has a line with its halves' points, the wall's half only
// while it is on the screen; the two points meet where the thing lights up,
// and a found thing has no line.
TEST_F(HonoraryScene, TheViewTellsWhereTheHalvesOfEachThingLeftStand) {
  Enter();
  auto line = [&](std::string_view name) {
    Value view;
    EXPECT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
    const std::string head = "the " + std::string(name) + ": ";
    for (const Value& l : view)
      if (plat::Str(l).rfind(head, 0) == 0) return plat::Str(l);
    return std::string();
  };
  // At the centred first entry the bat's wall half is in view, the pumpkin's not.
  EXPECT_EQ(line("Pumpkin"), "the Pumpkin: its half on the wall out of view, the other half at 848,153");
  const std::string bat = line("Bat");
  ASSERT_EQ(bat.rfind("the Bat: its half on the wall at ", 0), 0u) << bat;
  int wx = 0, wy = 0, ox = 0, oy = 0;
  ASSERT_EQ(std::sscanf(bat.c_str(), "the Bat: its half on the wall at %d,%d, the other half at %d,%d", &wx, &wy, &ox,
                        &oy),
            4)
      << bat;
  // Moving the picture by the gap between the two points lights the bat.
  const Point back = Back();
  const Point want{back.x + (ox - wx), back.y + (oy - wy)};
  EXPECT_TRUE(ho_honorary::Aligned(want, IndexOf("bat")));
  // Lit, with the other half and the click object over it, it is still in view.
  PanTo("bat");
  ASSERT_TRUE(Lit("bat"));
  EXPECT_EQ(line("Bat").rfind("the Bat: its half on the wall at ", 0), 0u) << line("Bat");
  ASSERT_TRUE(H().Click(ClickObject("bat")));
  H().Advance(1);
  EXPECT_EQ(line("Bat"), "");
  EXPECT_NE(line("Caduceus"), "");
}

// tutor_30 in the casual mode: the bubble at (512, 340) with its two arrows.
TEST(HonoraryTutor, TheBubbleShowsInTheCasualMode) {
  level4test::RoomDriver<ho_honorary> d{{}, kScene, "", level4test::Story("tutor_30")};
  d.LoadWith({}, {}, level4test::Story("tutor_30"), 0);
  auto* bubble = d.P().modules().Get<game::int_tutorial>("int_tutorial");
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->IsShown() || bubble->IsShowing());
  EXPECT_EQ(d.H().Text("txt_int_tutorial"), d.P().strings().Get("str_tutor_30"));
  EXPECT_EQ(bubble->ArrowCount(), 2);
  plat::Scene& s = d.S();
  using game::int_tutorial_impl;
  EXPECT_DOUBLE_EQ(s.Get(int_tutorial_impl::kRoot, plat::Prop::X), 512);
  EXPECT_DOUBLE_EQ(s.Get(int_tutorial_impl::kRoot, plat::Prop::Y), 340);
  const std::string up = int_tutorial_impl::ArrowName(1), left = int_tutorial_impl::ArrowName(2);
  EXPECT_DOUBLE_EQ(s.Get(up, plat::Prop::Angle), int_tutorial_impl::SceneAngle(0));
  EXPECT_DOUBLE_EQ(s.Get(left, plat::Prop::Angle), int_tutorial_impl::SceneAngle(1.57));
  EXPECT_NEAR(s.Get(left, plat::Prop::X), -420, 30);
  EXPECT_NEAR(s.Get(up, plat::Prop::Y), -250, 30);
}

// Two replays in one extras visit: each with twelve tasks, centred sliders
// and every half and click object back; the chapter's record untouched; no
// reward.
TEST(HonoraryReplay, TwoReplaysStartOverAndLeaveTheChapterAlone) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_honorary"] = 1;
  const Value ext_before = r.Profile()["progress"]["ext"]["win_honorary"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto rec = [&] { return r.Profile()["progress"]["secret"]["win_honorary"]; };
  auto drag_to = [&](int num, double to) {
    ASSERT_TRUE(h.Press(Slider(num)));
    r.F().Run([&] {
      plat::Input& in = r.P().input();
      const plat::Point at = in.Pointer();
      const double now = s.Get(Slider(num), num == 1 ? plat::Prop::X : plat::Prop::Y);
      const plat::Point end = num == 1 ? plat::Point{at.x + (to - now), at.y} : plat::Point{at.x, at.y + (to - now)};
      in.PointerMove(end);
      in.PointerUp(end);
    });
    h.Advance(0.5);
  };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(12));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    EXPECT_EQ(rec()["state"], ho_honorary::FreshState());
    EXPECT_DOUBLE_EQ(s.Get(Slider(1), plat::Prop::X), 0);
    for (std::string_view task : ho_honorary::kTasks) {
      ASSERT_TRUE(s.Exists(ClickObject(task))) << task;
      ASSERT_TRUE(s.Exists(Half(task, 1))) << task;
      EXPECT_DOUBLE_EQ(s.Get(Half(task, 2), plat::Prop::Alpha), 1) << task;
    }
    for (std::string_view task : ho_honorary::kTasks) {
      SCOPED_TRACE(std::string(task));
      const Point a = ho_honorary::kAlign[static_cast<std::size_t>(IndexOf(task))];
      drag_to(1, NearestPosition(1, a.x));
      drag_to(2, NearestPosition(2, a.y));
      ASSERT_TRUE(h.Click(ClickObject(task)));
      h.Advance(1);
    }
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.Profile()["progress"]["ext"]["win_honorary"], ext_before);
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count("inv_pictureinframe") == 0);
}

}  // namespace
