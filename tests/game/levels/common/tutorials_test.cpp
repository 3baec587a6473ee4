// Tutorials in a study of their own: a room with the blockers of a few
// tutorials, a vertical scrolling close-up "zz_cardregister" whose use place
// lies in its hidden upper part, the tutorial bubble and the inventory bar.
// The notice panels, the flower counter and the map are stand-ins that
// record what the core asks of them; the panels' picture and title objects
// are scene objects the tests place and fill.
//
// Which game modes show a tutorial, the bubble's two button layouts, every
// answer ("yes", "no", "some", "ok", "skip", "empty") with the chapters'
// ranges, the follow-ups and the chain from a flower tutorial to the
// achievement tutorial.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_inventory.h"
#include "game/levels/level1/level1.h"
#include "game/shared/interface/int_tutorial.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"

namespace {

using plat::Value;

// The same name is written out again in the asset paths SetUp registers and writes, so a rename
// has to reach those strings too.
constexpr std::string_view kChapter = "tutorchapter";
constexpr std::string_view kLeft = "obj_int_tutorial_buttons_left";
constexpr std::string_view kRight = "obj_int_tutorial_buttons_right";
constexpr std::string_view kCenter = "obj_int_tutorial_buttons_center";
constexpr std::string_view kCover = game::interface_impl::kLock;
constexpr double kShowTime = 0.35;  // the bubble's fade in, and a little

// What the stand-ins were asked, in order.
std::vector<std::string>& Log() {
  // One list for the whole test program, created on first use. It outlives each game, which is why
  // SetUp empties it and why several tests clear it again just before the step they measure.
  static std::vector<std::string> log;
  return log;
}

// Puts a space before each argument and leaves strings unquoted, so a call of AchMouseLeave with 1
// and true is logged as "AchMouseLeave 1 true". The expected lists in the tests depend on exactly
// this form.
std::string Args(const Value& a) {
  std::string out;
  for (const Value& v : a) out += " " + (v.is_string() ? v.get<std::string>() : v.dump());
  return out;
}

// The notice widget as far as the tutorials read and ask it.
class Notices : public plat::Module {
 public:
  explicit Notices(plat::Platform& p) : Module(p) {
    // Built anew on each call, so a change a test makes to `busy` is seen the next time the core
    // asks.
    Op("busy_panel", [this](const Value&) { return Value::array({busy[0], busy[1], busy[2]}); });
    Op("stack_name", [this](const Value&) {
      Value q = Value::array();
      for (const std::string& k : stack) q.push_back(k);
      return q;
    });
    // One second out and one second in. The flower test's wait of 2.1 seconds in total is measured
    // against the sum of these two, so change them together.
    Op("HIDE_ANIM_TIME", [](const Value&) { return Value(1); });
    Op("SHOW_ANIM_TIME", [](const Value&) { return Value(1); });
    for (const char* op : {"AchMouseLeave", "AchMouseEnterSet", "AchMouseEnter", "GotoAchievements", "GotoCollectable"})
      Op(op, [op](const Value& a) {
        // `op` is captured by value and points at a string literal, so it stays valid after the
        // loop that registered the handler has ended.
        Log().push_back(op + Args(a));
        return Value();
      });
  }
  // Zero means free. Index 0 belongs to panel 1, since the scene objects and the logged calls
  // count from 1.
  std::array<int, 3> busy{};
  std::vector<std::string> stack;
};

class Bonus : public plat::Module {
 public:
  explicit Bonus(plat::Platform& p) : Module(p) {
    Bind("BonusMouseLeave", [] { Log().push_back("BonusMouseLeave"); });
  }
};

class Map : public plat::Module {
 public:
  explicit Map(plat::Platform& p) : Module(p) {
    Bind("CloseLd", [this] {
      Log().push_back("CloseLd");
      // Closing has to clear the core's flag as well as log the call, or the core would go on
      // reading the map as open. The lookup is checked because the module may be asked for when no
      // core is loaded.
      if (auto* core = plat_.modules().Get<game::common_impl>("common_impl")) core->is_in_map = 0;
    });
  }
};

class Study : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  // Registers the close-up as a subroom, which the card register test later enters by this name.
  void Init() override { plat_.modules().Get<game::subroom>("subroom")->Define("zz_cardregister"); }
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // The room names, progress names and widgets are set up before LevelLoad at the end, so that the
  // level starts with all of them in place.
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_study"};
    g.progress_names = {"tutor_enable", "get_cane", "use_cane"};
    // Adds tutor_1 to tutor_30, the same span DoneTutors scans. A tutorial numbered 31 would need
    // both loops extended.
    for (int n = 1; n <= 30; ++n) g.progress_names.push_back("tutor_" + std::to_string(n));
    g.zz_end_pos["zz_cardregister"] = {512, 384};
    auto* m = plat_.modules().Get<game::interface>("interface");
    // The fixture's Bubble() and Bar() dereference these widgets without a check, so both must
    // exist before a test body runs.
    m->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    m->WidgetAdd(game::InterfaceWidget_FrameSubroom, 3);
    m->WidgetAdd(game::InterfaceWidget_Tutorial, 310);
    // These paths must match the ones SetUp registers the modules under.
    for (const char* path : {"assets/tutorfakes/notices", "assets/tutorfakes/bonus", "assets/tutorfakes/map",
                             "assets/levels/level1/mod_level1"})
      plat_.LoadModule(path);
    shell.LevelLoad(std::string(kChapter), "std", "rm_study");
  }
};

// Input is off from the start, so when a test finds a blocker taking input, something in the game
// has switched it on. An empty parent leaves the key out altogether.
Value Obj(const std::string& name, std::string_view kind = "object", const std::string& parent = {}) {
  Value o{{"name", name}, {"kind", kind}, {"input", false}};
  if (!parent.empty()) o["parent"] = parent;
  return o;
}

class Tutorials : public ::testing::Test {
 public:
  // Also called again by tests that run one case per fresh game.
  void SetUp() override {
    // The old game is destroyed before the next one is built, so two never exist side by side.
    // References taken from the old game are dead from here on.
    f_.reset();
    f_.emplace();
    Log().clear();
    hoatest::Harness& h = f_->H();
    plat::Modules& mods = P().modules();
    // Modules are registered and assets written before h.Start, because starting the chapter runs
    // Chapter::Start, which loads them by path.
    testchapter::Add<Chapter>(mods, "assets/levels/tutorchapter/mod_tutorchapter", "tutorchapter");
    testchapter::Add<Study>(mods, "assets/levels/tutorchapter/rm_study/mod_study", "rm_study");
    testchapter::Add<Notices>(mods, "assets/tutorfakes/notices", "int_achiev");
    testchapter::Add<Bonus>(mods, "assets/tutorfakes/bonus", "int_bonus");
    testchapter::Add<Map>(mods, "assets/tutorfakes/map", "int_map_impl");
    // The tutorials are chapter 1's: its module computes two follow-ups.
    testchapter::Add<game::level1>(mods, std::string(game::level1::kPath), "level1");

    Value objects = Value::array({Obj("rm_study")});
    for (const char* b : {"obj_tutorial_tutor_1", "obj_tutorial_tutor_5", "obj_tutorial_tutor_12",
                          "obj_tutorial_tutor_12_1"})
      objects.push_back(Obj(b, "object", "rm_study"));
    // A close-up twice as high as its view; the use place is in the upper half.
    objects.push_back(Obj("zz_cardregister"));
    objects.push_back(Obj("obj_cardregister_background", "object", "zz_cardregister"));
    Value back = Obj("spr_cardregister_back", "sprite", "obj_cardregister_background");
    back["width"] = 400;
    back["height"] = 1024;
    objects.push_back(back);
    Value place = Obj("obj_cardregister_use_cane", "object", "obj_cardregister_background");
    place["y"] = -400;
    objects.push_back(place);
    h.WriteAsset("levels/tutorchapter/rm_study/mod_study.json", Value{{"objects", objects}});

    Value panels = Value::array();
    for (int i = 1; i <= 3; ++i) {
      Value panel = Obj("spr_int_achiev_" + std::to_string(i), "sprite");
      // The panels begin out of view on the negative side; PanelShows moves one in by setting X to
      // 183.
      panel["x"] = -183;
      panels.push_back(panel);
      panels.push_back(Obj("txt_int_achiev_" + std::to_string(i), "text", "spr_int_achiev_" + std::to_string(i)));
    }
    h.WriteAsset("tutorfakes/notices.json", Value{{"objects", panels}});

    h.Start(std::string(kChapter));
    h.Advance(2);
    // When a test calls SetUp itself, a failure here leaves only SetUp, not the test that called
    // it.
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_study");
    // Cleared a second time to drop whatever starting the chapter recorded, so a test's log begins
    // with its own actions.
    Log().clear();
  }

  // The helpers below look everything up afresh on each call. Keep it so: SetUp may replace the
  // game in the middle of a test, and a stored reference would then dangle.
  plat::Platform& P() { return f_->P(); }
  plat::Scene& S() { return P().scene(); }
  game::common_impl& C() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::interface& M() { return *P().modules().Get<game::interface>("interface"); }
  game::int_tutorial& Bubble() { return *M().WidgetAs<game::int_tutorial>(game::InterfaceWidget_Tutorial); }
  game::int_inventory& Bar() { return *M().WidgetAs<game::int_inventory>(game::InterfaceWidget_Inventory); }
  Notices& Panels() { return *P().modules().Get<Notices>("int_achiev"); }
  Value& G() { return P().profile_global(); }
  template <class F>
  void Run(F&& f) {
    f_->Run(std::forward<F>(f));
  }

  // Time advances even if the core declines to show the tutorial, so callers check IsShown
  // themselves. The default position differs from those of some follow-up bubbles, which lets
  // tests tell the two apart.
  void Show(std::string_view name, double x = 512, double y = 384) {
    Run([&] { C().TutorialShow(name, 0, x, y); });
    f_->H().Advance(kShowTime);
  }
  // The answer as the player gives it, on the bubble's own buttons.
  void Answer(std::string_view button) {
    // Leaves without clicking when no bubble is up, so a missing bubble is reported as such and
    // not as a failed click.
    ASSERT_TRUE(Bubble().IsShown()) << "no bubble to answer " << button;
    // The answer is chosen by position: "yes" and "ok" share the left button, "no" and "skip" the
    // right one. Which of the two the game understands depends on the layout on screen, and any
    // unknown word also lands on the right button.
    const std::string_view object = button == "some"                   ? kCenter
                                    : button == "yes" || button == "ok" ? kLeft
                                                                        : kRight;
    ASSERT_TRUE(f_->H().Click(object));
  }
  // Changes only the chapter name in the saved progress. The loaded chapter and room stay as they
  // are, which is enough to pick another chapter's tutorial range.
  void SetChapter(std::string_view chapter) { game::progress::Common(P(), "std")["chapter"] = chapter; }
  bool Done(std::string_view name) {
    const Value* r = game::progress::Find(P(), name);
    // A name with no progress record counts as not done.
    return r && game::progress::IsDone(*r);
  }
  // The tutorial numbers 1 to 30 marked done.
  std::set<int> DoneTutors() {
    std::set<int> out;
    for (int n = 1; n <= 30; ++n)
      if (Done("tutor_" + std::to_string(n))) out.insert(n);
    return out;
  }
  std::string BubbleText() { return S().GetText(game::int_tutorial::kText); }
  plat::Point BubblePos() { return S().GetPos(game::int_tutorial::kSkinRoot); }
  double TutorsShown(const char* key) { return plat::Num(plat::Member(G()["bonus_tutors_shown"], key)); }
  // A notice panel that stands in view with a notice of the given title.
  void PanelShows(int i, const std::string& title) {
    // Panels count from 1 and the array from 0, so PanelShows(2, ...) sets busy[1]. The busy flag
    // and the position are separate facts, and the tutorials use one or the other depending on the
    // answer.
    Panels().busy[static_cast<std::size_t>(i - 1)] = 1;
    S().Set("spr_int_achiev_" + std::to_string(i), plat::Prop::X, 183);
    S().SetText("txt_int_achiev_" + std::to_string(i), title);
  }

  // Optional so that SetUp can throw the game away and build a fresh one within a single test.
  std::optional<testchapter::Fixture> f_;
};

// Both ends are included: Range(24, 26) is {24, 25, 26}. If `from` is above `to`, the set is
// empty.
std::set<int> Range(int from, int to) {
  std::set<int> out;
  for (int n = from; n <= to; ++n) out.insert(n);
  return out;
}

TEST_F(Tutorials, GameModeAndTheCustomSwitchDecideWhetherATutorialShows) {
  struct Case {
    int mode;
    int custom_tutorial;
    bool shown;
  };
  const std::vector<Case> cases = {
      {0, 0, true},   // casual ignores the custom switch
      {1, 1, false},  // advanced
      {2, 1, false},  // hardcore
      {3, 1, true},   // custom, tutorials on
      {3, 0, false},  // custom, tutorials off
  };
  // All cases run in one game, and a tutorial once done does not show again, so each case uses a
  // number of its own: the mode 0 case gets tutor_1, the last one tutor_5.
  int n = 1;
  for (const Case& c : cases) {
    const std::string name = "tutor_" + std::to_string(n++);
    SCOPED_TRACE(name + " mode " + std::to_string(c.mode));
    G()["gamemode"] = c.mode;
    G()["custom_gamemode"]["tutorial"] = c.custom_tutorial;
    // The current name outlives its bubble. Without this reset the second case, which shows
    // nothing, would still read "tutor_1" where "" is expected.
    C().tutorials.SetCurrent("");
    Show(name);
    EXPECT_EQ(Bubble().IsShown(), c.shown);
    EXPECT_EQ(C().CurrentTutorial(), c.shown ? name : "");
    // Unseen, it is answered at once; seen, it waits for the answer.
    EXPECT_EQ(Done(name), !c.shown);
    // Answering also clears the screen for the next case.
    if (Bubble().IsShown()) {
      EXPECT_EQ(BubbleText(), "str_" + name);
      Answer("ok");
      f_->H().Advance(kShowTime);
      EXPECT_TRUE(Done(name));
    }
  }
}

TEST_F(Tutorials, ATutorialDoneIsNotShownAgainInAnyMode) {
  // Marked done directly in the progress, with no bubble shown before, so the current name starts
  // empty in this game and must stay empty.
  testchapter::SetDone(P(), "tutor_3");
  for (int mode : {0, 3}) {
    G()["gamemode"] = mode;
    Show("tutor_3");
    EXPECT_FALSE(Bubble().IsActive()) << "mode " << mode;
    EXPECT_EQ(C().CurrentTutorial(), "");
  }
}

TEST_F(Tutorials, OpeningQuestionHasThreeAnswersAndLaterBubblesOkAndSkip) {
  Show("tutor_enable");
  EXPECT_EQ(S().GetText("txt_int_tutorial_buttons_left"), "str_int_tutorial_yes");
  EXPECT_EQ(S().GetText("txt_int_tutorial_buttons_right"), "str_int_tutorial_no");
  EXPECT_TRUE(S().Visible(kCenter) && S().InputOn(kCenter));
  // "some" leaves tutor_1 undone, so it can still be shown next; "no" would have marked it done.
  Answer("some");
  f_->H().Advance(kShowTime);

  Show("tutor_1");
  EXPECT_EQ(S().GetText("txt_int_tutorial_buttons_left"), "str_int_tutorial_ok");
  EXPECT_EQ(S().GetText("txt_int_tutorial_buttons_right"), "str_int_tutorial_skip");
  for (const char* text : {"spr_int_tutorial_buttons_left_text", "spr_int_tutorial_buttons_right_text"})
    EXPECT_DOUBLE_EQ(S().Get(text, plat::Prop::ScaleX), 0.5) << text;
  // All three states are checked because the opening question has just had this button on, and a
  // leftover in any of them would show or catch clicks.
  EXPECT_FALSE(S().Active(kCenter) || S().Visible(kCenter) || S().InputOn(kCenter));
  EXPECT_DOUBLE_EQ(S().Get(kLeft, plat::Prop::X), -137);
  EXPECT_DOUBLE_EQ(S().Get(kRight, plat::Prop::X), 137);
  // Drops the message of the earlier "some" click, so the count of one below belongs to Skip
  // alone.
  f_->H().ClearMessages();
  Answer("skip");
  const std::vector<Value> sent = f_->H().MessagesNamed("Event_Tutorial_Click");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["button_id"], "skip") << "the right button is Skip now";
}

TEST_F(Tutorials, OpeningAnswersRunTheWholeCourseSomeOfItOrNone) {
  struct Case {
    std::string button;
    std::set<int> done;
    bool skip_flag;
    std::string next;  // the tutorial on screen after the answer, "" none
  };
  // "yes" marks nothing, since tutor_2 is only on screen and not yet answered. "some" leaves out
  // 1, 6, 11 and everything from 14 up. "no" marks 1 to 19 and is the only answer that sets the
  // skip flag.
  const std::vector<Case> cases = {
      {"yes", {}, false, "tutor_2"},
      {"some", {2, 3, 4, 5, 7, 8, 9, 10, 12, 13}, false, ""},
      {"no", Range(1, 19), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Each answer is written to the progress, so every case needs a game of its own.
    SetUp();
    Show("tutor_enable");
    Answer(c.button);
    f_->H().Advance(1);
    EXPECT_TRUE(Done("tutor_enable"));
    EXPECT_EQ(DoneTutors(), c.done);
    EXPECT_EQ(plat::Flag(G()["lvl1_tutor_skip"]), c.skip_flag);
    EXPECT_EQ(Bubble().IsShown(), !c.next.empty());
    if (!c.next.empty()) {
      EXPECT_EQ(C().CurrentTutorial(), c.next);
      EXPECT_EQ(BubbleText(), "str_" + c.next);
      // Not the 384 passed to Show: the follow-up brings its own position.
      EXPECT_DOUBLE_EQ(BubblePos().y, 340);
      EXPECT_EQ(Bubble().ArrowCount(), 1);
    }
  }
}

TEST_F(Tutorials, SkipMarksTheRangeOfTheChapterAndSetsTheSkipFlag) {
  struct Case {
    std::string chapter;
    std::string shown;
    std::set<int> done;
  };
  // Chapter 3's set is not one unbroken run: 20 belongs to it along with 24 to 26, while 21 to 23
  // are chapter 2's.
  std::set<int> level3 = Range(24, 26);
  level3.insert(20);
  // The whole range is marked, not just the tutorial on screen: Skip on 28 in level4 also marks 27
  // and 29, and leaves 30. A chapter name outside the four levels gets the first chapter's range,
  // as the last case shows.
  const std::vector<Case> cases = {
      {"level1", "tutor_5", Range(1, 19)},
      {"level2", "tutor_21", Range(21, 23)},
      {"level3", "tutor_24", level3},
      // The bonus chapter's own scene tutorial stays: its caller tests the flag.
      {"level4", "tutor_28", Range(27, 29)},
      {"tutorchapter", "tutor_5", Range(1, 19)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chapter);
    SetUp();
    SetChapter(c.chapter);
    Show(c.shown);
    Answer("skip");
    f_->H().Advance(kShowTime);
    EXPECT_EQ(DoneTutors(), c.done);
    EXPECT_TRUE(plat::Flag(G()["lvl1_tutor_skip"]));
    EXPECT_TRUE(Bubble().IsClosed());
  }
}

// A bubble shown straight through the interface is no tutorial of the story.
TEST_F(Tutorials, AnAnswerToABubbleTheCoreDidNotShowChangesNothing) {
  for (const char* button : {"no", "yes"}) {
    SCOPED_TRACE(button);
    SetUp();
    // Goes past the core's own TutorialShow, so no current tutorial is set. The text names
    // tutor_9, yet neither answer may mark it or open a follow-up.
    Run([&] { M().TutorialShow("str_tutor_9", true, 512, 384); });
    f_->H().Advance(kShowTime);
    Answer(button);
    f_->H().Advance(1);
    EXPECT_EQ(DoneTutors(), std::set<int>{});
    EXPECT_FALSE(plat::Flag(G()["lvl1_tutor_skip"]));
    EXPECT_EQ(C().CurrentTutorial(), "");
  }
}

TEST_F(Tutorials, BlockerTakesInputOnlyWhileItsTutorialIsUp) {
  Show("tutor_5");
  EXPECT_TRUE(S().InputOn("obj_tutorial_tutor_5"));
  EXPECT_TRUE(Bubble().Blocking()) << "every bubble blocks the rest";
  Answer("ok");
  // Checked with no time advanced: the blocker lets go with the answer itself, not when the bubble
  // has faded out.
  EXPECT_FALSE(S().InputOn("obj_tutorial_tutor_5"));
  EXPECT_TRUE(Done("tutor_5"));

  // A bubble that gives way to another unanswered takes its blocker along.
  Show("tutor_1");
  ASSERT_TRUE(S().InputOn("obj_tutorial_tutor_1"));
  Show("tutor_12");
  // The extra second lets the first bubble go and the second take its place before the text is
  // read.
  f_->H().Advance(1);
  EXPECT_EQ(S().GetText(game::int_tutorial::kText), "str_tutor_12");
  EXPECT_FALSE(S().InputOn("obj_tutorial_tutor_1"));
  EXPECT_FALSE(Done("tutor_1"));
  EXPECT_TRUE(S().InputOn("obj_tutorial_tutor_12"));
}

TEST_F(Tutorials, ATutorialAskedForWhileTheMapIsOpenClosesTheMapFirst) {
  // Only the flag is set here; the Map module clears it when CloseLd is called.
  C().is_in_map = 1;
  Show("tutor_16");
  EXPECT_EQ(Log(), std::vector<std::string>{"CloseLd"});
  EXPECT_TRUE(Bubble().IsShown());
}

TEST_F(Tutorials, OkOnSixShowsSevenOnlyWhileSevenIsNotDone) {
  for (bool after_some : {false, true}) {
    SCOPED_TRACE(after_some ? "after some" : "whole course");
    SetUp();
    // "some" marks 7 done but not 6, so 6 can still be shown while its follow-up has nothing left
    // to show.
    if (after_some) {
      Show("tutor_enable");
      Answer("some");
      f_->H().Advance(kShowTime);
    }
    Show("tutor_6");
    Answer("ok");
    f_->H().Advance(1);
    if (after_some) {
      EXPECT_TRUE(Bubble().IsClosed());
      // Closing the bubble does not clear the current name, so the last tutorial answered is still
      // reported.
      EXPECT_EQ(C().CurrentTutorial(), "tutor_6");
    } else {
      EXPECT_EQ(C().CurrentTutorial(), "tutor_7");
      EXPECT_EQ(BubbleText(), "str_tutor_7");
      // Show placed tutor_6 at x 512, so 600 proves that the follow-up is not simply opened where
      // its predecessor stood.
      EXPECT_DOUBLE_EQ(BubblePos().x, 600);
      EXPECT_DOUBLE_EQ(BubblePos().y, 384);
    }
    EXPECT_TRUE(Done("tutor_6"));
  }
}

TEST_F(Tutorials, OkOnThirteenPlacesTwelveByTheScreenShape) {
  struct Case {
    bool wide;
    double bubble_x, blocker_x, companion_x;
  };
  // The blocker's x is the bubble's with the sign turned: 700 gives -700, and 512 gives -512. The
  // companion object has its own value for each shape.
  for (const Case& c : {Case{true, 700, -700, 1127}, Case{false, 512, -512, 956}}) {
    SCOPED_TRACE(c.wide ? "wide" : "4:3");
    SetUp();
    // Set after SetUp, which builds a new platform, and before the answer, which places the
    // follow-up.
    P().device().wide_screen = c.wide;
    Show("tutor_13");
    Answer("ok");
    f_->H().Advance(1);
    EXPECT_EQ(C().CurrentTutorial(), "tutor_12");
    EXPECT_DOUBLE_EQ(BubblePos().x, c.bubble_x);
    EXPECT_DOUBLE_EQ(BubblePos().y, 431);
    EXPECT_DOUBLE_EQ(S().Get("obj_tutorial_tutor_12", plat::Prop::X), c.blocker_x);
    EXPECT_DOUBLE_EQ(S().Get("obj_tutorial_tutor_12_1", plat::Prop::X), c.companion_x);
    EXPECT_TRUE(S().InputOn("obj_tutorial_tutor_12"));
  }
}

// The bar is held open for these; either answer gives it back its setting.
TEST_F(Tutorials, BarTutorialsRestoreTheAutoHideOnOkAndOnSkip) {
  for (const char* name : {"tutor_4", "tutor_8", "tutor_17"}) {
    for (const char* button : {"ok", "skip"}) {
      SCOPED_TRACE(std::string(name) + " " + button);
      SetUp();
      G()["inventory_autohide"] = true;
      // The profile says auto-hide is on while the live bar has it switched off. The two must
      // differ here, or finding it on after the answer would prove nothing.
      Run([&] {
        M().InventoryAutoHideSet(false);
        M().InventoryOpen();
      });
      f_->H().Advance(1);
      // Makes sure the bar really was open; otherwise the final check that it is closed could pass
      // without the answer having done anything.
      ASSERT_TRUE(Bar().IsOpened());
      Show(name);
      Answer(button);
      f_->H().Advance(1);
      EXPECT_TRUE(Bar().GetAutohide());
      EXPECT_FALSE(Bar().IsOpened());
    }
  }
}

TEST_F(Tutorials, NoticeTutorialsLetGoOfTheirPanels) {
  // OK lets go of the panels in view; Skip of the busy ones.
  struct Case {
    std::string button;
    std::vector<std::string> asked;
  };
  const std::vector<Case> cases = {
      {"ok", {"AchMouseLeave 1", "AchMouseLeave 3"}},
      {"skip", {"AchMouseLeave 1", "AchMouseLeave 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    SetUp();
    SetChapter("level2");
    PanelShows(1, "qz_ach_collector");
    Panels().busy[1] = 1;  // sliding in, still out of view
    // This leaves three different panels: 1 is busy and in view, 2 is busy but out of view, 3 is
    // in view but not busy. OK therefore picks 1 and 3 by position, Skip picks 1 and 2 by the busy
    // flag.
    S().Set("spr_int_achiev_3", plat::Prop::X, 100);
    Show("tutor_22");
    Answer(c.button);
    EXPECT_EQ(Log(), c.asked);
    EXPECT_TRUE(Done("tutor_22"));
  }
}

// A room switch closes the bubble unanswered: the notice it held used to stay
// on screen for good, over whatever the player was to click there.
TEST_F(Tutorials, ARoomSwitchUnderANoticeTutorialLetsGoOfItsPanels) {
  SetChapter("level2");
  PanelShows(1, "qz_ach_collector");
  Show("tutor_22");
  ASSERT_TRUE(Bubble().IsShown());
  Log().clear();
  // Going to the room the player is already in is enough to count as a switch and close the
  // bubble.
  Run([&] { C().GotoRoom("rm_study", 0, false); });
  EXPECT_FALSE(Bubble().IsShown());
  EXPECT_EQ(Log(), std::vector<std::string>{"AchMouseLeave 1"});
  EXPECT_FALSE(Done("tutor_22")) << "unanswered: its room asks again";
}

TEST_F(Tutorials, FlowerTutorialChainsToTheAchievementTutorialBesideANotice) {
  struct Case {
    std::string label;
    std::string chapter, flower;
    std::vector<std::string> titles;  // of the busy panels 1, 2, ...
    bool queued;
    std::string next;  // the tutorial shown after OK, "" none
    std::vector<std::string> asked;
  };
  // Only a panel titled as an achievement gives the next tutorial something to point at; the
  // qz_col_ titles do not. In the second case panel 1 is passed over and the achievement on panel
  // 2 brings up tutor_11.
  const std::vector<Case> cases = {
      {"no notice", "level1", "tutor_14", {}, false, "", {"BonusMouseLeave"}},
      {"an achievement on panel 2", "level1", "tutor_14", {"qz_col_1", "qz_ach_collector"}, false, "tutor_11",
       {"BonusMouseLeave"}},
      {"chapter 3", "level3", "tutor_24", {"qz_ach_collector"}, false, "tutor_25", {"BonusMouseLeave"}},
      // Nothing to point at: the panels hold collectables and nothing waits.
      {"only collectables", "level2", "tutor_21", {"qz_col_1", "qz_col_2"}, false, "", {"BonusMouseLeave"}},
      // A waiting notice comes to panel 1 and stays for the tutorial.
      {"a notice waits", "level4", "tutor_27", {"qz_col_1", "qz_col_2", "qz_col_3"}, true, "tutor_28",
       {"BonusMouseLeave", "AchMouseLeave 1 true", "AchMouseEnterSet 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    SetChapter(c.chapter);
    for (std::size_t i = 0; i < c.titles.size(); ++i) PanelShows(static_cast<int>(i + 1), c.titles[i]);
    // One waiting name is enough. With all three panels holding collectables, panel 1 is told to
    // leave and then set for the newcomer, which is why two more calls are expected after the
    // counter's.
    if (c.queued) Panels().stack = {"one_ho_without_hint"};
    Show(c.flower);
    Log().clear();
    Answer("ok");
    // Read before any time passes, so these calls must come from the answer itself.
    EXPECT_EQ(Log(), c.asked);
    EXPECT_EQ(TutorsShown("ach"), 1) << "counted as shown either way";
    EXPECT_EQ(S().InputOn(kCover), c.queued) << "the room waits for the notice to come in";
    f_->H().Advance(1);
    // With no follow-up, the flower tutorial's name remains current although its bubble is gone.
    EXPECT_EQ(C().CurrentTutorial(), c.next.empty() ? c.flower : c.next);
    EXPECT_EQ(Bubble().IsShown(), !c.next.empty());
    // With the second above this makes 2.1 seconds, just past the one second out and one second in
    // that Notices reports. A shorter wait would find the cover still taking input in the queued
    // case.
    f_->H().Advance(1.1);
    EXPECT_FALSE(S().InputOn(kCover)) << "released after a slide out and a slide in";
  }
}

TEST_F(Tutorials, FlowerTutorialAfterTheAchievementTutorialOnlyLetsGoOfTheCounter) {
  for (const char* button : {"ok", "skip"}) {
    SCOPED_TRACE(button);
    SetUp();
    // The achievement tutorial counts as shown already. The panel below would otherwise call it up
    // on OK and be let go on Skip, so the single log entry shows that both are held back by this
    // count.
    G()["bonus_tutors_shown"]["ach"] = 1;
    PanelShows(1, "qz_ach_collector");
    Show("tutor_14");
    Log().clear();
    Answer(button);
    f_->H().Advance(1);
    EXPECT_EQ(Log(), std::vector<std::string>{"BonusMouseLeave"});
    EXPECT_EQ(C().CurrentTutorial(), "tutor_14");
  }
}

TEST_F(Tutorials, SkipOnAFlowerTutorialLetsGoOfTheBusyPanelsWhileTheAchievementTutorialIsDue) {
  // A collectable on purpose: Skip goes by the busy flag and not by the title.
  PanelShows(2, "qz_col_4");
  Show("tutor_14");
  Log().clear();
  Answer("skip");
  EXPECT_EQ(Log(), (std::vector<std::string>{"BonusMouseLeave", "AchMouseLeave 2"}));
  // Skip does not raise the count, whereas OK does even when no achievement tutorial follows.
  EXPECT_EQ(TutorsShown("ach"), 0);
}

TEST_F(Tutorials, TheNoticeTutorialsOwnButtonsLeaveForTheirRooms) {
  struct Case {
    std::string op, tutor, room_call;
  };
  for (const Case& c : {Case{"Tutorial11_Click", "tutor_11", "GotoAchievements"},
                        Case{"Tutorial15_Click", "tutor_15", "GotoCollectable"}}) {
    SCOPED_TRACE(c.op);
    SetUp();
    PanelShows(2, "qz_ach_collector");
    Show(c.tutor);
    Log().clear();
    // Calls the operation by name, without a click on the bubble, so the test covers what the
    // operation does and not how a button reaches it.
    Run([&] { P().modules().Call("common_impl", c.op); });
    EXPECT_TRUE(C().go_acievements);
    EXPECT_TRUE(Done(c.tutor));
    // The panel in view goes once for the closed tutorial and once for the leave.
    EXPECT_EQ(Log(), (std::vector<std::string>{"AchMouseLeave 2", c.room_call, "AchMouseLeave 2"}));
    f_->H().Advance(kShowTime);
    EXPECT_TRUE(Bubble().IsClosed());
  }
}

TEST_F(Tutorials, OkOnTheFirstTutorialScrollsTheCardRegisterToTheCaneOnlyWhenItIsStillToUse) {
  struct Case {
    std::string label;
    std::vector<std::string> done;
    bool to_achievements;
    bool scrolls;
  };
  // Scrolling needs get_cane done, use_cane and tutor_4 not done, and no leave for the
  // achievements under way. Each of the later cases breaks exactly one of these, so a failing
  // label points at its condition.
  const std::vector<Case> cases = {
      {"cane in hand", {"get_cane"}, false, true},
      {"cane not taken", {}, false, false},
      {"cane used", {"get_cane", "use_cane"}, false, false},
      {"bar tutorial over", {"get_cane", "tutor_4"}, false, false},
      {"on the way to the achievements", {"get_cane"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    for (const std::string& d : c.done) testchapter::SetDone(P(), d);
    Run([&] { testchapter::Shell(P()).GotoSubRoom("zz_cardregister"); });
    f_->H().Advance(2);
    ASSERT_EQ(testchapter::Shell(P()).GetCurrentSubRoom(), "zz_cardregister");
    Show("tutor_1");
    // Set once the bubble is up, so it is the answer that has to take notice of it.
    C().go_acievements = c.to_achievements;
    Answer("ok");
    f_->H().Advance(2);
    // The background rests at Y 0, so any other value means it has scrolled. The test does not fix
    // the distance.
    EXPECT_EQ(S().Get("obj_cardregister_background", plat::Prop::Y) != 0, c.scrolls);
    EXPECT_TRUE(Bubble().IsClosed());
  }
}

}  // namespace
