// The notices: three panels with a queue (1 s sliding in, 3 s still, 1 s
// sliding out), the pointer's hold, the click that leaves for the
// achievements or collectables room, what a collectable and an achievement
// notice show, and the first-time tutorials of both kinds.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/notices_fixture.h"

namespace {

using notices_test::kFrame;
using notices_test::Log;
using plat::Value;

// The two positions are 366 apart, the length of one slide. Strict comparisons against them tell a
// moving panel from one at rest.
constexpr double kOut = -183;
constexpr double kIn = 183;
const std::string kSound = "assets/levels/common/audio/aud_achivement";

// The setup lambdas further down receive a notices_test::Notices& and call G(), P() and Core() on
// it, so those members have to stay public in the base.
class Notices : public notices_test::Notices {};

TEST_F(Notices, ANoticeSlidesInStandsThreeSecondsAndSlidesOut) {
  Complete("one_ho_without_hint");
  ASSERT_TRUE(Busy(1));
  EXPECT_EQ(Title(1), "qz_ach_one_ho_without_hint");
  EXPECT_EQ(SoundsHeard(kSound), 1);
  Advance(0.5);
  EXPECT_GT(X(1), kOut);
  EXPECT_LT(X(1), kIn);
  // The extra frame carries this and every later checkpoint just past its boundary: 1 s here, then
  // 3.9 s, 4.5 s and 5 s, each plus one frame.
  Advance(0.5 + kFrame);
  EXPECT_DOUBLE_EQ(X(1), kIn) << "in view after 1 s";
  Advance(2.9);
  EXPECT_DOUBLE_EQ(X(1), kIn) << "still at 3.9 s";
  Advance(0.6);
  EXPECT_LT(X(1), kIn) << "sliding out from 4 s";
  EXPECT_TRUE(Busy(1));
  Advance(0.5);
  EXPECT_DOUBLE_EQ(X(1), kOut);
  EXPECT_FALSE(Busy(1)) << "free 5 s after its arrival";
  // Freeing a panel also empties its title and text, so an empty title goes together with Busy
  // being false.
  EXPECT_EQ(Title(1), "");
  EXPECT_EQ(S().GetText("txt_int_achiev_1_text"), "");
}

TEST_F(Notices, AFourthNoticeWaitsForTheFirstPanelToFree) {
  const std::vector<std::string> names = {"collect_1_flower", "collect_5_flowers", "collect_15_flowers",
                                          "collect_30_flowers"};
  for (const std::string& n : names) Complete(n);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(Busy(i));
    EXPECT_EQ(Title(i), "qz_ach_" + names[static_cast<std::size_t>(i - 1)]);
  }
  EXPECT_EQ(W().stack_name, std::vector<std::string>{"collect_30_flowers"});
  // The first three notices arrive together, so their panels all run out at 5 s. The checks sit on
  // both sides of that moment, at 4.9 s and 5.05 s.
  Advance(4.9);
  EXPECT_EQ(W().stack_name.size(), 1u) << "no panel has freed yet";
  Advance(0.15);
  // All three panels come free at the same time and the waiting notice takes the lowest one, so
  // panel 1 is busy again at once while 2 and 3 stay empty.
  EXPECT_EQ(Title(1), "qz_ach_collect_30_flowers");
  EXPECT_TRUE(W().stack_name.empty());
  EXPECT_FALSE(Busy(2));
  EXPECT_FALSE(Busy(3));
  Advance(1);
  EXPECT_DOUBLE_EQ(X(1), kIn);
  // One sound for each notice: the three that arrive together count separately, and the queued one
  // adds the fourth.
  EXPECT_EQ(SoundsHeard(kSound), 4);
}

TEST_F(Notices, TheHoveredPanelStaysWhileTheOthersCycleAndLeavingGivesItFourSeconds) {
  for (const char* n : {"collect_1_flower", "collect_5_flowers", "collect_15_flowers", "collect_30_flowers",
                        "collect_100_flowers"})
    Complete(n);
  Advance(2);
  ASSERT_TRUE(H().Enter("spr_int_achiev_2"));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_HAND");
  // This makes 5.1 s since arrival. Panels 1 and 3 have freed and taken the two queued notices in
  // order, while panel 2, hovered since 2 s, keeps its first one.
  Advance(3.1);
  EXPECT_EQ(Title(1), "qz_ach_collect_30_flowers") << "queued notices go to the panels that cycle";
  EXPECT_EQ(Title(2), "qz_ach_collect_5_flowers");
  EXPECT_EQ(Title(3), "qz_ach_collect_100_flowers");
  // The second round on panels 1 and 3 needs only 5 s more, so by now both are empty and only the
  // pointer keeps panel 2 in view.
  Advance(15);
  EXPECT_FALSE(Busy(1));
  EXPECT_FALSE(Busy(3));
  EXPECT_TRUE(Busy(2));
  EXPECT_DOUBLE_EQ(X(2), kIn);

  ASSERT_TRUE(H().Leave("spr_int_achiev_2"));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
  // Leaving starts a new count, however long the panel was held: still in place after 3.9 s,
  // moving at 4.1 s, and free at 5.1 s once the 1 s slide out is over.
  Advance(3.9);
  EXPECT_DOUBLE_EQ(X(2), kIn);
  Advance(0.2);
  EXPECT_LT(X(2), kIn);
  Advance(1);
  EXPECT_FALSE(Busy(2));
}

// The pointer on a panel that slides out brings it back and holds it; a
// slide always starts where the panel stands.
TEST_F(Notices, ThePointerBringsBackAPanelThatSlidesOut) {
  Complete("one_ho_without_hint");
  // At 4.5 s the slide out, which runs from 4 s to 5 s, is under way, so the panel stands strictly
  // between its two rest positions.
  Advance(4.5);
  const double halfway = X(1);
  ASSERT_LT(halfway, kIn);
  ASSERT_GT(halfway, kOut);
  ASSERT_TRUE(H().Enter("spr_int_achiev_1"));
  // One frame is enough to catch a slide that restarts from the wrong place: starting again at
  // kOut would leave the panel left of halfway.
  Advance(kFrame);
  EXPECT_GT(X(1), halfway);
  Advance(1);
  EXPECT_DOUBLE_EQ(X(1), kIn);
  Advance(10);
  EXPECT_TRUE(Busy(1));
  EXPECT_DOUBLE_EQ(X(1), kIn);
  EXPECT_EQ(SoundsHeard(kSound), 1) << "coming back is not a new notice";
}

// A display end on a panel out of view takes it a further 366 left; the
// next notice still comes to rest at 183.
TEST_F(Notices, ADisplayEndOutOfViewSlidesFurtherLeftAndTheNextNoticeStillRestsInView) {
  // The end of display is called directly on an idle panel. Sliding out is relative to where the
  // panel stands, so -183 becomes -549.
  Run([&] { W().AchMouseLeave(1, true); });
  Advance(1.1);
  EXPECT_DOUBLE_EQ(X(1), kOut - 366);
  EXPECT_FALSE(Busy(1));
  // Sliding in has a fixed target instead: from -549 the panel still stops at 183. A relative move
  // of 366 would leave it at -183, out of view.
  Complete("one_ho_without_hint");
  Advance(1.1);
  EXPECT_DOUBLE_EQ(X(1), kIn);
}

TEST_F(Notices, CollectableAndAchievementNoticesShowTheirOwnContent) {
  // Three collectables are already taken, and num 3 is the last entry; the counter on its notice
  // therefore reads 3 of 12.
  G()["collectable"] = Value::array({Value{{"num", 4}}, Value{{"num", 9}}, Value{{"num", 3}}});
  Notice("qz_col_3");
  Complete("one_mg_without_skip");
  // title and text are the string keys the notice is given, title_shown is what the player reads.
  // count_alpha is 0 for an achievement because its notice hides the collectable counter, and
  // click names the operation bound to the panel.
  struct Case {
    int panel;
    std::string title, title_shown, text, picture;
    double count_alpha;
    std::string click;
  };
  const std::vector<Case> cases = {
      {1, "qz_col_3", "Collectable 3", "qz_col_find", "assets/levels/common/collectable/qz_col_3", 1,
       "GotoCollectable"},
      {2, "qz_ach_one_mg_without_skip", "Puzzler", "qz_ach_one_mg_without_skip_text",
       "assets/levels/common/achievement/one_mg_without_skip", 0, "GotoAchievements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const std::string p = std::to_string(c.panel);
    EXPECT_EQ(Title(c.panel), c.title);
    EXPECT_EQ(H().Text("txt_int_achiev_" + p), c.title_shown);
    EXPECT_EQ(S().GetText("txt_int_achiev_" + p + "_text"), c.text);
    EXPECT_EQ(S().GetResource("spr_int_achiev_pic_" + p), c.picture);
    EXPECT_DOUBLE_EQ(S().Get("txt_int_achiev_" + p + "_collectable", plat::Prop::Alpha), c.count_alpha);
    EXPECT_EQ(P().input().GetHandler("spr_int_achiev_" + p, plat::Event::Click).op, c.click);
  }
  EXPECT_EQ(H().Text("txt_int_achiev_1_collectable"), "3 of 12 found") << "the third collectable taken";
}

// An achievement's notice comes once: at the step that reaches its
// threshold, neither before nor after.
TEST_F(Notices, AnAchievementIsAnnouncedOnlyAtItsThreshold) {
  for (int step = 1; step <= 4; ++step) {
    SCOPED_TRACE(step);
    Complete("three_mg_without_skip");
    EXPECT_EQ(Busy(1), step == 3);
    // Six seconds outlast the 5 s a notice lives, so panel 1 is empty before the next step and
    // Busy(1) can only mean a notice from that step.
    Advance(6);
  }
}

TEST_F(Notices, AClickLeavesForTheRoomOfItsKindWithoutRecordingIt) {
  struct Case {
    std::string key;
    bool from_closeup;
    std::string room;
  };
  for (const Case& c : {Case{"qz_col_2", false, "rm_collectable"}, Case{"one_ho_without_hint", true, "rm_achievements"}}) {
    SCOPED_TRACE(c.key);
    Boot();
    // The second case clicks from inside a close-up. Leaving must also close it, which the empty
    // sub-room below confirms.
    if (c.from_closeup) {
      Run([&] { Shell().GotoSubRoom("zz_box"); });
      Advance(1.7);
      ASSERT_EQ(Shell().GetCurrentSubRoom(), "zz_box");
    }
    if (c.key.starts_with("qz_col_"))
      Notice(c.key);
    else
      Complete(c.key);
    // The panel comes to rest before the click, and the log is cleared so that it holds only what
    // the click causes.
    Advance(1.1);
    Log().clear();
    ASSERT_TRUE(H().Click("spr_int_achiev_1"));
    // Checked before any time passes: the click itself sets the flag and takes input from the
    // notices and the inventory, ahead of the room change that follows.
    EXPECT_TRUE(Core().go_acievements);
    EXPECT_FALSE(S().InputOn("int_achiev"));
    EXPECT_FALSE(S().InputOn("int_inventory"));
    EXPECT_FALSE(S().InputOn("int_inventory_impl"));
    Advance(2.5);
    EXPECT_EQ(game::GetCurrentRoom(P()), c.room);
    EXPECT_EQ(Shell().GetCurrentSubRoom(), "");
    EXPECT_EQ(Log(), std::vector<std::string>{c.room + ".PreOpen"});
    // Two records of the room differ here: game::GetCurrentRoom already gives the room on screen,
    // while the shell keeps rm_hall as the place to return to.
    EXPECT_EQ(Shell().GetCurrentRoom(), std::optional<std::string>("rm_hall")) << "leaving it comes back here";
  }
}

TEST_F(Notices, TheNoticesKeepToTheLeftEdgeOfTheScreen) {
  struct Case {
    bool wide;
    double x;
  };
  // The wide field begins 171 further left, so the notices move by the same amount, from -6 to
  // -177.
  for (const Case& c : {Case{false, -6}, Case{true, -6 - 171}}) {
    SCOPED_TRACE(c.wide);
    plat::Device d;
    d.wide_screen = c.wide;
    Boot(d);
    EXPECT_DOUBLE_EQ(S().Get("int_achiev", plat::Prop::X), c.x);
  }
}

// ---- the first-time tutorials ----------------------------------------------------

class NoticeTutorials : public Notices {
 public:
  void SetUp() override {
    Notices::SetUp();
    // This runs once per test, so a test that calls Boot itself has to clear the flag again
    // afterwards, or its tutorials stay skipped.
    G()["lvl1_tutor_skip"] = false;
  }
  double Shown(const char* flag) { return plat::Num(plat::Member(G()["bonus_tutors_shown"], flag)); }
  // The lock is an object that covers the scene: when it takes input, the scene beneath gets none.
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
};

TEST_F(NoticeTutorials, TheTutorialStandsBesideItsNoticeAndHoldsIt) {
  struct Case {
    std::string chapter;
    bool collectable;
    std::string tutor;
    const char* flag;
  };
  const std::vector<Case> cases = {
      {"level1", false, "tutor_11", "ach"},
      {"level1", true, "tutor_15", "coll"},
      {"level2", false, "tutor_22", "ach"},
      {"level2", true, "tutor_23", "coll"},
      {"level3", false, "tutor_25", "ach"},
      {"level3", true, "tutor_26", "coll"},
      {"level4", false, "tutor_28", "ach"},
      {"level4", true, "tutor_29", "coll"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutor);
    Boot();
    G()["lvl1_tutor_skip"] = false;
    game::progress::Common(P(), "std")["chapter"] = c.chapter;
    // A notice of the other kind on panel 1, so that this one lands on panel 2.
    if (c.collectable) {
      // Marking the other kind as seen keeps the notice on panel 1 from raising its own tutorial,
      // which would be current when the tested notice arrives.
      G()["bonus_tutors_shown"]["ach"] = 1;
      Complete("one_ho_without_hint");
      Notice("qz_col_5");
    } else {
      G()["bonus_tutors_shown"]["coll"] = 1;
      Notice("qz_col_5");
      Complete("one_ho_without_hint");
    }
    EXPECT_EQ(Core().CurrentTutorial(), c.tutor);
    EXPECT_EQ(Shown(c.flag), 1);
    const std::string cover = "obj_tutorial_" + c.tutor;
    // One panel down means a step of 168. Beside panel 1 the cover is at y -159 and the hot spot
    // at 130; for panel 2 they are at -327 and 298.
    EXPECT_EQ(S().GetPos(cover), (plat::Point{-700, -(159 + 168)}));
    EXPECT_EQ(S().GetPos(cover + "_1"), (plat::Point{69, 130 + 168}));
    // The hot spot passes its pointer entry on to the panel's own hover operation with panel
    // number 2, so pointing at the tutorial holds the notice just as hovering over it does.
    const plat::Handler spot = P().input().GetHandler(cover + "_1", plat::Event::Enter);
    EXPECT_EQ(spot.op, "AchMouseEnter");
    EXPECT_EQ(spot.args, Value::array({2}));
    // Eight seconds exceed the normal 5 s life: panel 1 has run out, and panel 2 stays only
    // because it is held.
    Advance(8);
    EXPECT_TRUE(Busy(2)) << "held while the tutorial points at it";
    EXPECT_DOUBLE_EQ(X(2), 183);
    EXPECT_FALSE(Busy(1));
    // Its blocker, hot spot and arrow are all there to be shown.
    EXPECT_TRUE(S().InputOn(cover));
    EXPECT_TRUE(S().Exists("spr_int_tutorial_arrow_1"));
    EXPECT_TRUE(P().trace().Seams().empty()) << testing::PrintToString(P().trace().Seams());
  }
}

// Behind three achievement notices: panel 1 makes way at once and the
// collectable, moved to the head of the queue, comes to it and stays; the
// scene takes no input for the 2 s this takes.
TEST_F(NoticeTutorials, ACollectableBehindThreeBusyPanelsTakesPanelOneWithItsTutorial) {
  G()["bonus_tutors_shown"]["ach"] = 1;
  for (const char* n : {"collect_1_flower", "collect_5_flowers", "collect_15_flowers", "collect_30_flowers"})
    Complete(n);
  // At 1.5 s all three panels stand still in view, so none would free by itself before 5 s.
  Advance(1.5);
  Notice("qz_col_7");
  EXPECT_EQ(Core().CurrentTutorial(), "tutor_15");
  EXPECT_EQ(Shown("coll"), 1);
  // The tutorial is placed for panel 1 right away, before its notice has got there.
  EXPECT_EQ(S().GetPos("obj_tutorial_tutor_15"), (plat::Point{-700, -159}));
  // The collectable goes ahead of the achievement that was queued earlier; otherwise panel 1 would
  // take that one and the tutorial would point at the wrong notice.
  EXPECT_EQ(W().stack_name, (std::vector<std::string>{"qz_col_7", "collect_30_flowers"}));
  EXPECT_TRUE(Locked());
  Advance(0.5);
  EXPECT_LT(X(1), 183) << "panel 1 slides out at once";
  // Now 1.1 s after the request: panel 1 needed 1 s to slide out and has taken the collectable,
  // whose slide in lasts another second. The lock covers both slides.
  Advance(0.6);
  EXPECT_EQ(Title(1), "qz_col_7");
  EXPECT_TRUE(Locked());
  Advance(1);
  EXPECT_FALSE(Locked()) << "the cover goes after 2 s";
  Advance(10);
  EXPECT_EQ(Title(1), "qz_col_7") << "held";
  EXPECT_DOUBLE_EQ(X(1), 183);
  EXPECT_EQ(W().stack_name.empty(), true) << "the achievement went to a panel that freed";
}

TEST_F(NoticeTutorials, NoTutorialWhenItIsNotDue) {
  struct Case {
    std::string what;
    std::function<void(notices_test::Notices&)> set;
    std::string key;
  };
  const std::vector<Case> cases = {
      {"tutorials skipped", [](auto& t) { t.G()["lvl1_tutor_skip"] = true; }, "one_ho_without_hint"},
      {"seen in the profile", [](auto& t) { t.G()["bonus_tutors_shown"]["coll"] = 1; }, "qz_col_1"},
      {"done in this progress type", [](auto& t) { testchapter::SetDone(t.P(), "tutor_11"); }, "one_ho_without_hint"},
      {"advanced mode", [](auto& t) { t.G()["gamemode"] = 1; }, "qz_col_1"},
      {"custom mode without tutorials",
       [](auto& t) {
         t.G()["gamemode"] = 3;
         t.G()["custom_gamemode"]["tutorial"] = 0;
       },
       "one_ho_without_hint"},
      {"a flower tutorial is up", [](auto& t) { t.Core().tutorials.SetCurrent("tutor_14"); }, "one_ho_without_hint"},
      // Not yet at its threshold, and no achievement notice in view: there
      // is nothing to point at.
      {"no notice of its kind", [](auto&) {}, "three_mg_without_skip"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Boot();
    G()["lvl1_tutor_skip"] = false;
    // The condition is applied after Boot and before the notice, and before is read after it,
    // because one case has tutor_14 already up and expects it to remain.
    c.set(*this);
    const std::string before = Core().CurrentTutorial();
    const bool collectable = c.key.starts_with("qz_col_");
    if (collectable)
      Notice(c.key);
    else
      Complete(c.key);
    EXPECT_EQ(Core().CurrentTutorial(), before);
    // That case sets the shown flag to 1 itself, so only the others can expect 0.
    if (c.what != "seen in the profile") {
      EXPECT_EQ(Shown(collectable ? "coll" : "ach"), 0);
    }
    EXPECT_FALSE(Locked());
    // An unheld notice is gone after 5 s, so a panel still busy here would mean that something
    // holds it.
    Advance(5.1);
    EXPECT_FALSE(Busy(1)) << "no panel is held";
  }
}

// The tutorial beside a panel on a wide screen, where the game field's left
// edge lies at -171.
TEST_F(NoticeTutorials, WideScreenPlacesTheTutorialForTheWiderField) {
  plat::Device d;
  d.wide_screen = true;
  Boot(d);
  G()["lvl1_tutor_skip"] = false;
  Complete("one_ho_without_hint");
  EXPECT_EQ(Core().CurrentTutorial(), "tutor_11");
  // Against the normal screen the cover moves from x -700 to -512 and the hot spot from 69 to -80.
  // The y values are the same, since both belong to panel 1.
  EXPECT_EQ(S().GetPos("obj_tutorial_tutor_11"), (plat::Point{-512, -159}));
  EXPECT_EQ(S().GetPos("obj_tutorial_tutor_11_1"), (plat::Point{-80, 130}));
}

// A tutorial asked for beside no panel shows nothing.
TEST_F(NoticeTutorials, NoTutorialBesideAPanelOutsideOneToThree) {
  // 0 and 4 are the nearest values outside the range. The tutorial number 11 is one that works
  // beside a real panel, so only the panel number can stop it.
  for (int panel : {0, 4}) {
    SCOPED_TRACE(panel);
    Run([&] { Impl().ShowAchieveTutor(panel, 11); });
    EXPECT_EQ(Core().CurrentTutorial(), "");
  }
}

}  // namespace
