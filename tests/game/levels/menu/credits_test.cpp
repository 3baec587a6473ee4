// The credits room from the main menu and over a chapter, and the end room.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "game/levels/menu/rm_credits/rm_credits.h"
#include "game/levels/menu/rm_endroom/rm_endroom.h"
#include "game/module_base.h"
#include "game/shared/interface/interface.h"
#include "game/shared/subroom.h"
#include "menu_fixture.h"
#include "platform/anim.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using game::rm_credits;
using plat::Prop;
using plat::Value;

constexpr std::string_view kChapter = "credchapter";
constexpr std::string_view kChapterPath = "assets/levels/credchapter/mod_credchapter";
constexpr std::string_view kDenPath = "assets/levels/credchapter/rm_den/mod_den";

// What the test chapter answers for `in_progress`; nullopt: it has no such field.
std::optional<bool>& InProgress() {
  // One value shared by the chapter and the tests. It outlives a single Rig, so each Rig resets it
  // to false in its constructor.
  static std::optional<bool> v;
  return v;
}

// A story chapter as the real ones start: it loads the credits and the end
// room from the menu chapter and initialises them, adds the game widgets,
// then loads its one room with a close-up.
class Chapter : public game::ChapterModule {
 public:
  explicit Chapter(plat::Platform& p) : ChapterModule(p) {
    // The value is read at the time of the call, not when the op is registered, so a test may
    // change it until the credits ask.
    Op("in_progress", [](const Value&) { return Value(InProgress().value_or(false)); });
  }
  void Start(const Value&) override {
    // Removing the op makes the chapter look like one that never had the field, which is a
    // different case from answering false. It is decided once, at the start, so InProgress() must
    // be set before StartChapter().
    if (!InProgress().has_value()) RemoveOp("in_progress");
    auto& m = plat_.modules();
    // Both rooms must be loaded and initialised here because they belong to the menu chapter and
    // LevelLoad is asked only for this chapter's own room.
    for (std::string_view path : {rm_credits::kPath, game::rm_endroom::kPath})
      if (auto* r = dynamic_cast<game::RoomModule*>(plat_.LoadModule(path))) r->Init();
    auto* in = m.Get<game::interface>("interface");
    in->WidgetAdd(game::InterfaceWidget_Inventory, 2);
    in->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
    in->WidgetAdd(game::InterfaceWidget_BtnGuide, 5);
    in->WidgetAdd(game::InterfaceWidget_BtnMap, 6);
    in->WidgetAdd(game::InterfaceWidget_BtnMenu, 7);
    in->WidgetAdd(game::InterfaceWidget_Popup, 250);
    game::common& shell = *m.Get<game::common>("common");
    // The room list is filled before LevelLoad, which is told to open rm_den from it.
    shell.game().room_names = {"rm_den"};
    shell.LevelLoad(kChapter, "std", "rm_den");
  }
};

class Den : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  // Registers the box as a close-up, so that GotoSubRoom can open it by name.
  void Init() override { plat_.modules().Get<game::subroom>("subroom")->Define("zz_den_box"); }
};

// The close-up is a top-level object beside the room rather than a child of it. Both are centred
// at 512, 384, the middle of the 1024 by 768 background.
const char* kDenScene = R"({ "objects": [
  { "name": "rm_den", "kind": "object" },
  { "name": "spr_den_bg", "kind": "sprite", "parent": "rm_den", "x": 512, "y": 384, "width": 1024, "height": 768,
    "resource": "assets/levels/credchapter/rm_den/bg", "input": false },
  { "name": "zz_den_box", "kind": "object", "x": 512, "y": 384 },
  { "name": "spr_den_box_bg", "kind": "sprite", "parent": "zz_den_box", "width": 500, "height": 400,
    "resource": "assets/levels/credchapter/rm_den/box", "input": false }
] })";

// The phone's back button reaches the logic on Android only.
menutest::Options Android() {
  menutest::Options o;
  o.device.platform = "android";
  return o;
}

// The real game with the test chapter registered; one per start of a chapter,
// since a start over a running chapter is no clean restart.
class Rig {
 public:
  // The fixture member is built before this body runs, so the reset comes after the game is set up
  // and before any chapter starts. A test that wants another value must set it after creating the
  // Rig.
  Rig() { InProgress() = false; }

  menutest::Fixture f{Android()};

  plat::Scene& S() { return f.S(); }
  game::interface& In() { return *f.P().modules().Get<game::interface>("interface"); }
  bool MusicPlays() { return f.P().sound().IsPlaying(rm_credits::kMusic); }

  // The main menu from a chapter, then the credits through the main menu's entry.
  void FromMainMenu() {
    // A failed ASSERT in this helper ends the helper only, not the test that called it; the same
    // holds for the other helpers here.
    f.FromGame();
    f.H().Advance(1);
    ASSERT_EQ(f.OnScreen(), "rm_menu");
    f.Run([&] { f.Common().MenuCredits(); });
    f.H().Advance(1);
    ASSERT_EQ(f.OnScreen(), "rm_credits");
  }

  void StartChapter() {
    // The modules and the scene have to be in place before Start, which loads them. The asset is
    // written under a path without the leading "assets/" that kDenPath carries.
    f.H().Register<Chapter>(std::string(kChapterPath), std::string(kChapter));
    f.H().Register<Den>(std::string(kDenPath), "rm_den");
    f.H().WriteAsset("levels/credchapter/rm_den/mod_den.json", Value::parse(kDenScene));
    f.H().Start(std::string(kChapter));
    f.H().Advance(1);
    ASSERT_EQ(f.OnScreen(), "rm_den");
  }

  // The options dialog's credits button, with the close-up open.
  void CreditsFromOptions() {
    // The close-up is opened first so that tests can check that entering the credits closes it.
    f.Run([&] { f.Common().GotoSubRoom("zz_den_box", plat::Point{512, 384}); });
    f.H().Advance(1);
    ASSERT_TRUE(f.Common().IsInSubRoom());
    f.Run([&] { f.P().modules().Call("common_impl", "DialogButtonCreditsMouseDown"); });
    f.H().Advance(1.5);
    ASSERT_EQ(f.OnScreen(), "rm_credits");
  }

  void SetWon(bool won) { f.H().Profile()["progress"]["std"]["common"]["gamewin"] = won; }

  // The menu chapter came back, straight into the main menu.
  void ExpectMainMenuWithoutIntro(std::uint64_t run_before) {
    // A higher run number proves a real restart and not just a change of room, so the caller must
    // take run_before ahead of the step that leaves.
    EXPECT_GT(f.P().RunNumber(), run_before);
    ASSERT_NE(f.P().modules().Find("menu"), nullptr);
    EXPECT_TRUE(f.Common().IsFromGame()) << "restarted with \"game\"";
    f.H().Advance(1);
    EXPECT_EQ(f.OnScreen(), "rm_menu");
  }
};

// Each test owns a Rig by inheritance. Tests that loop over cases create a further Rig per case
// and leave the inherited one idle.
class Credits : public ::testing::Test, public Rig {};

TEST_F(Credits, LinesFollowTheBlockGaps) {
  FromMainMenu();
  const struct {
    int line;
    double y;
  } rows[] = {{1, 72}, {2, 438}, {3, 510}, {116, 5976}, {186, 9216}};
  for (const auto& r : rows) {
    const std::string line = rm_credits::LineName(r.line);
    EXPECT_DOUBLE_EQ(S().Get(line, Prop::Y), r.y) << line;
    EXPECT_DOUBLE_EQ(rm_credits::LineY(r.line), r.y) << line;
    EXPECT_DOUBLE_EQ(S().Get(line, Prop::X), 504) << line;
    EXPECT_DOUBLE_EQ(S().Get(line, Prop::FontSize), 24) << line;
    EXPECT_EQ(S().Find(line)->font, rm_credits::kFont) << line;
  }
  // All lines hang under one parent, so moving that parent scrolls the whole text.
  for (int i = 1; i <= rm_credits::kLines; ++i)
    EXPECT_EQ(S().ParentName(rm_credits::LineName(i)), rm_credits::kTexts) << i;
  // A text equal to its own key would mean that nothing was found for it. The first and the last
  // line stand for the rest.
  EXPECT_NE(f.H().Text("txt_credits_1_text"), "str_credits_1") << "every line has its text";
  EXPECT_NE(f.H().Text("txt_credits_186_text"), "str_credits_186");
}

TEST_F(Credits, FromTheMainMenuTheyScrollForTheirTimeAndReturnToTheMainMenu) {
  FromMainMenu();
  EXPECT_TRUE(MusicPlays());
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kBadge, Prop::Alpha), 1);
  EXPECT_FALSE(S().InputOn(In().originhub)) << "the interface takes no input";

  f.H().Advance(3);  // 3.5 s into the scroll: the logo still stands
  EXPECT_DOUBLE_EQ(S().Get(In().interfacehub, Prop::Alpha), 0);
  EXPECT_FALSE(S().Visible(In().interfacehub));
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kLogo, Prop::Y), 344);
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kLogo, Prop::Alpha), 1);
  // The texts start at 710 and move up, so a smaller Y shows that the scroll is under way.
  EXPECT_LT(S().Get(rm_credits::kTexts, Prop::Y), 710);

  const auto run = f.P().RunNumber();
  // 3.5 s plus 245 s makes 248.5 s, just short of the scroll's 250 s. The 2 s further down bring
  // it to 250.5 s, so the credits must have ended by themselves.
  f.H().Advance(245);
  EXPECT_EQ(f.P().RunNumber(), run) << "still scrolling before 250 s";
  EXPECT_EQ(f.OnScreen(), "rm_credits");
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kLogo, Prop::Alpha), 0) << "faded out by 90 s";
  f.H().Advance(2);
  ExpectMainMenuWithoutIntro(run);
}

TEST_F(Credits, EveryWayOutOfTheMenuCreditsLeadsToTheMainMenu) {
  const struct {
    const char* way;
    // Takes the fixture as a parameter because each way runs against the Rig made inside the loop,
    // not the inherited one.
    std::function<void(menutest::Fixture&)> leave;
  } ways[] = {
      {"skip button", [](menutest::Fixture& fx) { fx.H().Click(rm_credits::kSkip); }},
      {"back gate", [](menutest::Fixture& fx) { fx.H().Click("grm_credits_back"); }},
      {"phone back", [](menutest::Fixture& fx) { fx.P().BackButton(); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // Each way out restarts the menu chapter, so the next one needs a game of its own.
    Rig r;
    r.FromMainMenu();
    r.f.H().Advance(2);
    const auto run = r.f.P().RunNumber();
    w.leave(r.f);
    r.ExpectMainMenuWithoutIntro(run);
  }
}

TEST_F(Credits, BackGateAndSkipButtonGlow) {
  FromMainMenu();
  ASSERT_TRUE(f.H().Enter("grm_credits_back"));
  // Long enough for all the glows to reach their ends, which differ: 0.5, 0.7 and 1.
  f.H().Advance(1.6);
  EXPECT_NEAR(S().Get(rm_credits::kBackFocus, Prop::Alpha), 0.5, 1e-9);
  EXPECT_NEAR(S().Get(rm_credits::kBackFx, Prop::Alpha), 0.7, 1e-9);
  EXPECT_NEAR(S().Get(rm_credits::kBackFxClose, Prop::Alpha), 1, 1e-9);
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_DOWN");
  ASSERT_TRUE(f.H().Leave("grm_credits_back"));
  f.H().Advance(0.5);
  // From 0.5 down to 0 in 1 s: half way.
  EXPECT_NEAR(S().Get(rm_credits::kBackFocus, Prop::Alpha), 0.25, 0.02);
  // Together with the 0.5 s above this is 1.1 s, past the 1 s fade, so the glow must be gone
  // completely.
  f.H().Advance(0.6);
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kBackFx2, Prop::Alpha), 0);
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_DEFAULT");

  ASSERT_TRUE(f.H().Enter(rm_credits::kSkip));
  f.H().Advance(0.25);
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_HAND");
  // Measured rather than assumed, since the wait below is worked out from it. If the glow stands
  // at 0.5, the fade back takes 0.25 s and the test waits 0.27 s.
  const double half = S().Get(rm_credits::kSkipFocus, Prop::Alpha);
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1);
  ASSERT_TRUE(f.H().Leave(rm_credits::kSkip));
  // The fade back takes the share of 0.5 s that the glow has risen.
  f.H().Advance(half * 0.5 + 0.02);
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kSkipFocus, Prop::Alpha), 0);
}

TEST_F(Credits, SkipButtonStandsAtTheRightEdgeOfAWideScreen) {
  // The screen shape is an option of the device, so the wide case needs a separate fixture. The
  // button moves right by 171 there, and the inherited Rig then shows the plain position of 1011.
  menutest::Options o;
  o.device.wide_screen = true;
  menutest::Fixture wide(o);
  wide.FromGame();
  wide.H().Advance(1);
  wide.Run([&] { wide.Common().MenuCredits(); });
  wide.H().Advance(1);
  EXPECT_DOUBLE_EQ(wide.S().Get(rm_credits::kSkip, Prop::X), 1011 + 171);
  FromMainMenu();
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kSkip, Prop::X), 1011);
}

TEST_F(Credits, OverAStoryNotWonTheyReturnToTheGameRoomWithTheInterface) {
  StartChapter();
  CreditsFromOptions();
  EXPECT_FALSE(f.Common().IsInSubRoom()) << "the close-up closed on entry";
  EXPECT_FALSE(S().InputOn(In().originhub));
  EXPECT_TRUE(MusicPlays());
  f.H().Advance(2);

  const auto run = f.P().RunNumber();
  ASSERT_TRUE(f.H().Click(rm_credits::kSkip));
  // The fade must be caught in progress: 0.3 s in, alpha lies strictly between 0 and 1, and after
  // 1.3 s in all it has to be exactly 1.
  f.H().Advance(0.3);
  EXPECT_GT(S().Get(In().interfacehub, Prop::Alpha), 0) << "fading back in";
  EXPECT_LT(S().Get(In().interfacehub, Prop::Alpha), 1);
  f.H().Advance(1);
  // An unchanged run number shows that the chapter went on and was not started anew.
  EXPECT_EQ(f.P().RunNumber(), run);
  EXPECT_EQ(f.OnScreen(), "rm_den");
  EXPECT_FALSE(f.Common().IsInSubRoom());
  EXPECT_DOUBLE_EQ(S().Get(In().interfacehub, Prop::Alpha), 1);
  EXPECT_TRUE(S().Visible(In().interfacehub));
  EXPECT_TRUE(S().InputOn(In().originhub));
  EXPECT_FALSE(MusicPlays());
  // The room is optional, and reading it below without a value would be undefined, hence the
  // ASSERT.
  ASSERT_TRUE(f.Common().GetCurrentRoom().has_value());
  EXPECT_EQ(*f.Common().GetCurrentRoom(), "rm_den");

  // Left before 4 s: the tracks stopped and the next visit starts afresh.
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kTexts, Prop::Y), 710);
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kLogo, Prop::Y), 344);
  EXPECT_DOUBLE_EQ(S().Get(rm_credits::kLogo, Prop::Alpha), 0);
  EXPECT_FALSE(f.P().anim().Running(rm_credits::kTexts, plat::Channel::Y));
  EXPECT_FALSE(f.P().anim().Running(rm_credits::kLogo, plat::Channel::Y));
  // Longer than the full 250 s scroll, so a timer left running would fire within it and move the
  // player out of rm_den.
  f.H().Advance(300);
  EXPECT_EQ(f.OnScreen(), "rm_den") << "no scroll left behind to end the credits";
}

// The credits lead to the main menu only when the story is won and no chapter is known to be in
// progress. A chapter without the flag, or one that is not loaded, counts as not in progress. With
// the story not won, the way leads back to the game room even without the flag.
TEST_F(Credits, OverAChapterTheWayOutFollowsTheWinAndTheChapterFlag) {
  const struct {
    const char* name;
    bool won;
    std::optional<bool> in_progress;
    const char* chapter;  // the progress table's chapter; nullptr: the running one
    bool to_menu;
  } cases[] = {
      {"not won, in progress", false, true, nullptr, false},
      {"not won, chapter without the flag", false, std::nullopt, nullptr, false},
      {"won, over", true, false, nullptr, true},
      {"won, started again", true, true, nullptr, false},
      {"won, chapter without the flag", true, std::nullopt, nullptr, true},
      {"won, chapter not loaded", true, true, "level3", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    // Has to stand between the Rig, whose constructor resets the value, and StartChapter(), which
    // decides from it whether the op stays.
    InProgress() = c.in_progress;
    r.StartChapter();
    r.CreditsFromOptions();
    // The win is written with the credits already open, so the result must follow the profile as
    // it is on the way out, not as it was on entry.
    r.SetWon(c.won);
    // Names a chapter other than the running one, so the running chapter's answer of true must not
    // keep the player in the game.
    if (c.chapter) r.f.H().Profile()["progress"]["std"]["common"]["chapter"] = c.chapter;
    const auto run = r.f.P().RunNumber();
    r.f.P().BackButton();
    if (c.to_menu) {
      r.ExpectMainMenuWithoutIntro(run);
    } else {
      r.f.H().Advance(1.5);
      EXPECT_EQ(r.f.P().RunNumber(), run);
      EXPECT_EQ(r.f.OnScreen(), "rm_den");
    }
  }
}

TEST_F(Credits, EndRoomTakesTheGameWidgetsAwayAndGivesThemBack) {
  StartChapter();
  auto widget = [&](std::string_view id) { return In().WidgetName(id); };
  const std::string_view faded[] = {game::InterfaceWidget_Inventory, game::InterfaceWidget_BtnHint,
                                    game::InterfaceWidget_BtnGuide, game::InterfaceWidget_BtnMap,
                                    game::InterfaceWidget_BtnMenu};
  // The widgets must exist beforehand; otherwise the checks that they are hidden and take no input
  // could pass for names that are not there.
  for (std::string_view w : faded) ASSERT_TRUE(S().Exists(widget(w))) << w;

  f.Run([&] { f.Common().GotoRoom("rm_endroom"); });
  f.H().Advance(1.5);
  ASSERT_EQ(f.OnScreen(), "rm_endroom");
  for (std::string_view w : faded) {
    EXPECT_FALSE(S().InputOn(widget(w))) << w;
    EXPECT_FALSE(S().Visible(widget(w))) << w;
  }
  EXPECT_DOUBLE_EQ(S().Get("int_inventory", Prop::Alpha), 0);

  ASSERT_TRUE(f.H().Enter("obj_endroom_exit"));
  // The glow is about half-way after 0.15 s, so it needs some 0.3 s for the full way; the 0.3 s
  // after leaving are therefore enough to bring it back to 0.
  f.H().Advance(0.15);
  EXPECT_NEAR(S().Get(game::rm_endroom::kExitFocus, Prop::Alpha), 0.5, 0.02);
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_HAND");
  ASSERT_TRUE(f.H().Leave("obj_endroom_exit"));
  f.H().Advance(0.3);
  EXPECT_DOUBLE_EQ(S().Get(game::rm_endroom::kExitFocus, Prop::Alpha), 0);

  // Leaves by a plain change of room instead of the exit button, which restarts the menu chapter,
  // so the same chapter goes on and must get its widgets back.
  f.Run([&] { f.Common().GotoRoom("rm_den"); });
  f.H().Advance(1.5);
  ASSERT_EQ(f.OnScreen(), "rm_den");
  for (std::string_view w : faded) {
    EXPECT_TRUE(S().InputOn(widget(w))) << w;
    EXPECT_TRUE(S().Visible(widget(w))) << w;
    EXPECT_DOUBLE_EQ(S().Get(widget(w), Prop::Alpha), 1) << w;
  }
}

TEST_F(Credits, EndRoomBackButtonRestartsTheMenuChapter) {
  StartChapter();
  f.Run([&] { f.Common().GotoRoom("rm_endroom"); });
  f.H().Advance(1.5);
  const auto run = f.P().RunNumber();
  // No win is set in this test: unlike the credits over a chapter, the end room's exit goes to the
  // main menu without one.
  ASSERT_TRUE(f.H().Click("obj_endroom_exit"));
  ExpectMainMenuWithoutIntro(run);
}

}  // namespace
