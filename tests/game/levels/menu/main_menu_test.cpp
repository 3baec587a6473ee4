// The main menu: its buttons, the gear submenu and the 0.5 s tap blocks, the
// hover glow, the profile name and the edge groups, the ambience and the
// main theme, the bonus chapter's dialogs once each, and on phones the
// promotion and sequel buttons with their polls.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levels/menu/rm_menu/rm_menu.h"
#include "game/shared/room.h"
#include "menu_steps.h"
#include "platform/cursors.h"
#include "platform/desktop.h"
#include "platform/mobile.h"
#include "platform/profile_store.h"
#include "platform/sound.h"

namespace {

using game::rm_menu;
using menutest::AdvanceUntil;
using menutest::Fixture;
using plat::Value;

// Plays the main menu as a user would, with taps, hovers and the back button, and reads the result
// from the scene, the input, the sound log, the window stack and the profile. Most tests begin
// with OpenFromGame, which returns once the menu takes input, and ComeBackFromGame opens it again
// within the same run. Timed behaviour is measured with AdvanceUntil, whose result is the time
// that passed, or below 0 if the condition did not come in time. Tests that leave the menu and
// return go through SideRoom, an empty room added by AddSideRoom. Device options are fixed when
// the Fixture is built, so tests for phones set them first.
constexpr std::string_view kTheme = rm_menu::kMainTheme;
constexpr std::string_view kClick = rm_menu::kClickSound;

// Looks the module up on each call, so no reference to it has to be kept while rooms or chapters
// change.
rm_menu& Menu(Fixture& f) { return *f.P().modules().Get<rm_menu>("rm_menu"); }

// The room is on screen, opened and taking input.
bool Entered(Fixture& f, std::string_view room) {
  // The name alone is not enough: a tap made while the switch still runs could be lost, so the
  // room must also have finished opening and take input.
  return f.OnScreen() == room && !menutest::Switching(f) && f.P().input().TakesInput(room);
}

// Back from a chapter: the main menu, open and taking input.
void OpenFromGame(Fixture& f) {
  f.FromGame();
  // The ASSERT ends only this helper, not the test that called it.
  ASSERT_GE(AdvanceUntil(f, [&] { return Entered(f, "rm_menu"); }, 5), 0);
}

// Leaves the run for the menu chapter anew, as the end of a chapter does.
void ComeBackFromGame(Fixture& f) {
  // Takes the route of a chapter's end, so the menu's opening steps run again on the same profile;
  // the bonus dialog tests depend on this.
  f.Run([&] { f.P().LevelSwitch("common.Start('menu','game');"); });
  ASSERT_GE(AdvanceUntil(f, [&] { return Entered(f, "rm_menu"); }, 5), 0);
}

// Long enough for a dialog to finish opening or closing before the window stack is read or the
// next button is tapped.
void SettleWindows(Fixture& f) { f.H().Advance(1.5); }

TEST(MainMenu, ButtonsOpenTheirDialogsAndRooms) {
  struct Case {
    const char* button;
    // Exactly one of window and room is set in each case; a null window makes the test wait for
    // the room.
    const char* window;  // or
    const char* room;
    int clicks;  // the shell's credits entry has no click of its own
  };
  for (const Case c : {Case{"menu_but_play", "wnd_dialog_gamemode", nullptr, 1},
                       Case{"menu_but_options", "wnd_dialog_options", nullptr, 1},
                       Case{"menu_but_profile", "wnd_dialog_profile", nullptr, 1},
                       Case{"menu_but_extra", nullptr, "rm_extra", 1},
                       Case{"menu_but_credits", nullptr, "rm_credits", 0}}) {
    SCOPED_TRACE(c.button);
    // Each case has its own run, so a dialog left open by one button cannot cover the next.
    Fixture f;
    OpenFromGame(f);
    // Cleared after the menu has opened, so that the count covers this one press.
    f.P().sound().ClearLog();
    ASSERT_TRUE(f.H().Click(c.button));
    EXPECT_EQ(menutest::Plays(f, kClick), c.clicks);
    if (c.window) {
      SettleWindows(f);
      // Compares the whole stack, so a second window opened by mistake would fail as well.
      EXPECT_EQ(menutest::Windows(f), std::vector<std::string>{c.window});
    } else {
      EXPECT_GE(AdvanceUntil(f, [&] { return f.OnScreen() == c.room; }, 3), 0);
    }
  }
}

TEST(MainMenu, PlayOffersTheChoiceOnceTheStoryHasStarted) {
  Fixture f;
  OpenFromGame(f);
  // Without this flag the same button opens wnd_dialog_gamemode, as the test before shows.
  game::progress::Common(f.P(), "std")["gamestart"] = true;
  ASSERT_TRUE(f.H().Click("menu_but_play"));
  SettleWindows(f);
  EXPECT_EQ(menutest::Windows(f), std::vector<std::string>{"wnd_dialog_playchoice"});
}

// The main menu binds no quit control of its own: the phone's back button
// (below) and the window's close are the ways out.
TEST(MainMenu, BindsNoQuitControl) {
  Fixture f;
  OpenFromGame(f);
  std::ifstream file(std::string(HOA_SOURCE_DIR) + "/assets/levels/menu/rm_menu/mod_menu.json");
  const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Searching an empty text finds nothing, so a file that could not be read would otherwise pass
  // the next check.
  ASSERT_FALSE(data.empty());
  EXPECT_EQ(data.find("MenuQuit"), std::string::npos);
  // The search in the data finds a binding written there; this loop looks at what is clickable in
  // the running menu, wherever its handler was set.
  for (const std::string& name : f.P().input().Clickable())
    EXPECT_EQ(name.find("quit"), std::string::npos) << name;
}

TEST(MainMenu, ExtrasAndGearWaitHalfASecondAndSwallowTapsMeanwhile) {
  Fixture f;
  OpenFromGame(f);
  ASSERT_TRUE(f.H().Click("menu_but_extra"));
  // The button grows at the press and is back at scale 1 when the room switch starts, which frames
  // the wait.
  EXPECT_DOUBLE_EQ(f.H().Get("menu_but_extra", plat::Prop::ScaleX), 1.1);
  f.H().Advance(0.2);
  menutest::TapAt(f, "menu_but_gear");
  EXPECT_FALSE(Menu(f).sub_menu_active);
  // 0.2 s of the half second have passed, so 0.3 s remain, give or take two frames. The tap on the
  // gear in between must not make the wait longer.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return menutest::Switching(f); }), 0.3, 2.0 / 60);
  EXPECT_DOUBLE_EQ(f.H().Get("menu_but_extra", plat::Prop::ScaleX), 1);
  f.H().Advance(1.5);
  EXPECT_EQ(f.OnScreen(), "rm_extra");
  EXPECT_FALSE(Menu(f).sub_menu_active) << "the swallowed tap opened nothing meanwhile";
}

TEST(MainMenu, GearSubmenuOpensAfterTheBlockAndClosesAtOnce) {
  Fixture f;
  OpenFromGame(f);
  const std::string_view sub = rm_menu::kSubMenu;
  EXPECT_FALSE(f.H().Visible(sub));
  EXPECT_FALSE(f.P().input().TakesInput("menu_but_support"));

  f.H().Enter("menu_but_gear");
  // The gear grows on hover already, before it is pressed, and shrinks back once the submenu is
  // open.
  EXPECT_DOUBLE_EQ(f.H().Get("menu_but_gear", plat::Prop::ScaleX), 1.1);
  ASSERT_TRUE(f.H().Press("menu_but_gear"));
  f.H().Advance(0.3);
  menutest::TapAt(f, "menu_but_play");
  EXPECT_TRUE(menutest::Windows(f).empty()) << "a tap within the block is swallowed";
  EXPECT_FALSE(Menu(f).sub_menu_active);
  // 0.3 s and 0.25 s make 0.55 s, just past the block of 0.5 s, so the submenu is open by now.
  f.H().Advance(0.25);
  EXPECT_TRUE(Menu(f).sub_menu_active);
  Value active;
  // Reads the flag by name, as code without the class would. With an empty argument list the call
  // returns the value; the theme test sets a flag by passing one.
  ASSERT_TRUE(f.P().modules().Call("rm_menu", "sub_menu_active", Value::array(), &active));
  EXPECT_EQ(active, Value(true));
  EXPECT_TRUE(f.H().Visible(sub));
  EXPECT_DOUBLE_EQ(f.H().Get(sub, plat::Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(f.H().Get("menu_but_gear", plat::Prop::ScaleX), 1);
  EXPECT_TRUE(f.P().input().TakesInput("menu_but_support"));

  // No time is advanced after this press, so the flag, the visibility and the alpha must all
  // change within the press itself.
  ASSERT_TRUE(f.H().Press("spr_menu_but_back_button"));
  EXPECT_FALSE(Menu(f).sub_menu_active);
  EXPECT_FALSE(f.H().Visible(sub));
  EXPECT_FALSE(f.H().Active(sub));
  EXPECT_DOUBLE_EQ(f.H().Get(sub, plat::Prop::Alpha), 0);
}

// Declared ahead because the submenu test below needs them, while their definitions follow the
// SideRoom class further down.
void AddSideRoom(Fixture& f);
void Visit(Fixture& f, std::string_view room);

// Left open on the way to another room, the submenu is closed on the way
// back, and the flag the phone's back button reads says so.
TEST(MainMenu, SubmenuLeftOpenIsClosedOnReturn) {
  Fixture f;
  OpenFromGame(f);
  AddSideRoom(f);
  Menu(f).openGearSubMenu();
  // Passes the 0.5 s block that also applies when the submenu is opened by a direct call.
  f.H().Advance(0.6);
  ASSERT_TRUE(Menu(f).sub_menu_active);
  Visit(f, "rm_side");
  Visit(f, "rm_menu");
  EXPECT_FALSE(Menu(f).sub_menu_active);
  EXPECT_FALSE(f.H().Visible(rm_menu::kSubMenu));
  EXPECT_FALSE(f.P().input().TakesInput("menu_but_support"));
}

TEST(MainMenu, PagesOfTheSubmenuAndTheEdges) {
  struct Case {
    const char* button;
    plat::MobilePage page;
  };
  Fixture f;
  OpenFromGame(f);
  Menu(f).openGearSubMenu();
  f.H().Advance(0.6);
  // The pages are opened one after another in the same menu, so opening a page must leave the
  // other buttons usable.
  for (const Case c : {Case{"menu_but_support", plat::MobilePage::Support},
                       Case{"menu_but_terms", plat::MobilePage::Terms},
                       Case{"menu_but_privacy", plat::MobilePage::Policy},
                       Case{"menu_but_forum", plat::MobilePage::Forum},
                       Case{"menu_but_moregames", plat::MobilePage::MoreGames}}) {
    f.P().sound().ClearLog();
    ASSERT_TRUE(f.H().Press(c.button)) << c.button;
    // The list of opened pages grows with each press, so the last entry belongs to this button.
    EXPECT_EQ(f.P().mobile().PagesOpened().back(), c.page) << c.button;
    EXPECT_EQ(menutest::Plays(f, kClick), 1) << c.button;
  }
}

TEST(MainMenu, PlayGlowFadesByItsOwnAlphaAndSoundsOnlyWhenMostlyDark) {
  Fixture f;
  OpenFromGame(f);
  const std::string_view glow = "spr_menu_but_play_focus";
  const std::string_view hover = rm_menu::kHoverSound;
  f.H().Enter("menu_but_play");
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_HAND");
  // The sound log is not cleared in this test, so the counts add up: 1 after the first hover,
  // still 1 after the quick return and 2 after the last.
  EXPECT_EQ(menutest::Plays(f, hover), 1);
  // The fade-in takes 0.3 s, which the wait confirms to within two frames.
  EXPECT_NEAR(AdvanceUntil(f, [&] { return f.H().Get(glow, plat::Prop::Alpha) >= 1; }), 0.3, 2.0 / 60);
  f.H().Leave("menu_but_play");
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_DEFAULT");
  f.H().Advance(0.1);  // a third of the way out
  f.H().Enter("menu_but_play");
  EXPECT_EQ(menutest::Plays(f, hover), 1) << "a glow still mostly lit does not sound";
  f.H().Leave("menu_but_play");
  // Longer than the fade needs, so the glow is fully dark and the next hover sounds again.
  f.H().Advance(0.5);
  EXPECT_DOUBLE_EQ(f.H().Get(glow, plat::Prop::Alpha), 0);
  f.H().Enter("menu_but_play");
  EXPECT_EQ(menutest::Plays(f, hover), 2);
}

TEST(MainMenu, EdgeGroupsFollowTheApplicationWidth) {
  for (const bool wide : {false, true}) {
    plat::Device d;
    d.wide_screen = wide;
    Fixture f(menutest::Options{d});
    OpenFromGame(f);
    const double offset = wide ? 171 : 0;
    // On a wide screen the groups move apart by the same amount, left to 341 and right to 683;
    // otherwise both stay at 512.
    EXPECT_DOUBLE_EQ(f.H().Get("menu_objects_left", plat::Prop::X), 512 - offset);
    EXPECT_DOUBLE_EQ(f.H().Get("menu_objects_right", plat::Prop::X), 512 + offset);
  }
}

TEST(MainMenu, ProfileNameShowsAndMarkersShowNothing) {
  Fixture f;
  OpenFromGame(f);
  EXPECT_EQ(f.H().Text(rm_menu::kProfileText), "player");
  // SetProfileText has to recognise these values, or the marker itself would be shown as a
  // player's name.
  for (std::string_view marker : {plat::ProfileStore::kNoProfiles, plat::ProfileStore::kCorruptList}) {
    Menu(f).SetProfileText(marker);
    EXPECT_EQ(f.H().Text(rm_menu::kProfileText), "");
  }
  // A name is shown as typed, never as a string id.
  Menu(f).SetProfileText("str_menu_but_play");
  // Looked up as a string id, this text would turn into the label of the play button.
  EXPECT_EQ(f.H().Text(rm_menu::kProfileText), "str_menu_but_play");
}

// At launch without any profile the start-up check asks for one; the name
// typed on the on-screen keyboard is on the menu once it is made.
TEST(MainMenu, AProfileMadeAtTheFirstStartIsShown) {
  // No profile is made beforehand, and the run starts with a real launch instead of a return from
  // a chapter, because the check belongs to the start-up.
  Fixture f(menutest::Options{.with_profile = false});
  f.LaunchToMainMenu();
  ASSERT_EQ(f.OnScreen(), "rm_menu");
  SettleWindows(f);
  ASSERT_EQ(menutest::Windows(f), std::vector<std::string>{"wnd_dialog_addprofile"});
  EXPECT_EQ(f.H().Text(rm_menu::kProfileText), "");
  for (const char* key : {"wnd_dialog_addprofile_a", "wnd_dialog_addprofile_n", "wnd_dialog_addprofile_n"})
    ASSERT_TRUE(f.H().Click(key)) << key;
  ASSERT_TRUE(f.H().Click("dialog_addprofile_button_center"));
  SettleWindows(f);
  EXPECT_TRUE(menutest::Windows(f).empty());
  // The keys typed were a, n and n; the name comes out with a capital first letter.
  EXPECT_EQ(f.P().profiles().Current(), "Ann");
  EXPECT_EQ(f.H().Text(rm_menu::kProfileText), "Ann");
}

// A room of the test's own to step out of the main menu and back.
class SideRoom : public game::RoomModule {
 public:
  using RoomModule::RoomModule;
  // Does nothing, so the room touches neither the music nor the profile, and a change seen after a
  // visit comes from the menu or from the test.
  void Init() override {}
};

void AddSideRoom(Fixture& f) {
  // The data holds one object, named like the room. The same name is used for the module and in
  // Define below, and the three have to agree.
  f.H().WriteAsset("levels/menu/rm_side/mod_side.json",
                   Value{{"objects", Value::array({Value{{"name", "rm_side"}, {"kind", "object"}}})}});
  // The module is registered before LoadModule asks for its path, and the room is defined after
  // loading, which lets GotoRoom reach it. The menu chapter must already be running, so tests call
  // this after opening the menu.
  f.P().modules().Register("assets/levels/menu/rm_side/mod_side", "rm_side",
                           [](plat::Platform& p) { return std::make_unique<SideRoom>(p); });
  f.Run([&] {
    f.P().LoadModule("assets/levels/menu/rm_side/mod_side");
    f.P().modules().Get<game::room>("room")->Define("rm_side");
  });
}

void Visit(Fixture& f, std::string_view room) {
  // Starts the switch, then waits until the new room takes input, so the caller can act in it
  // right away.
  f.Run([&] { f.Common().GotoRoom(room); });
  ASSERT_GE(AdvanceUntil(f, [&] { return Entered(f, room); }, 3), 0);
}

TEST(MainMenu, ThemeStartsOnceAndAgainOnlyAfterARoomStoppedIt) {
  Fixture f;
  OpenFromGame(f);
  AddSideRoom(f);
  EXPECT_TRUE(Menu(f).playing_main_theme);
  EXPECT_TRUE(f.P().sound().IsPlaying(kTheme));
  EXPECT_TRUE(f.P().sound().IsPlaying(rm_menu::kAmbience));
  // The log runs on through the whole test, so later counts include this first start.
  EXPECT_EQ(menutest::Plays(f, kTheme), 1);

  // A room that leaves the theme playing: back in the menu it plays on.
  Visit(f, "rm_side");
  Visit(f, "rm_menu");
  // Still 1 although the menu was opened a second time: the flag was left set, so neither the
  // theme nor the ambience starts again.
  EXPECT_EQ(menutest::Plays(f, kTheme), 1);
  EXPECT_EQ(menutest::Plays(f, rm_menu::kAmbience), 1);

  // The extras room stops it and clears the flag: it starts from the beginning.
  Visit(f, "rm_side");
  // Leaves behind what a room with its own music does, silence and a cleared flag. On the next
  // opening the menu finds the flag false and starts the theme a second time.
  f.Run([&] {
    f.Hubs().cmn.StopAllMus();
    f.P().modules().Call("rm_menu", "playing_main_theme", Value::array({false}));
  });
  EXPECT_FALSE(Menu(f).playing_main_theme);
  Visit(f, "rm_menu");
  EXPECT_EQ(menutest::Plays(f, kTheme), 2);
  EXPECT_TRUE(Menu(f).playing_main_theme);
}

TEST(MainMenu, EveryOpeningUsesTheStoryProgressAgain) {
  Fixture f;
  OpenFromGame(f);
  AddSideRoom(f);
  Visit(f, "rm_side");
  // Stands for a value left by some other part of the game; any text but "std" would do. Opening
  // the menu must put "std" back, whichever room came before.
  f.H().Profile()["currentprogress"] = "secret";
  Visit(f, "rm_menu");
  EXPECT_EQ(f.H().Profile()["currentprogress"], "std");
}

// The bonus chapter's two dialogs: each once per profile, over two visits.
TEST(MainMenu, BonusDialogsShowOnceEach) {
  struct Case {
    bool std_won, ext_won;
    // An empty list means that no dialog may open.
    std::vector<std::string> first, second;  // the dialog texts of the two openings
  };
  const std::string open = "str_dialog_common_bonus_level", won = "str_dialog_common_bonus_level_win";
  // The four cases cover each combination of the two wins. With both won the message about the
  // second win replaces the first one, which must not turn up at the next opening either.
  for (const Case& c : {Case{false, false, {}, {}}, Case{true, false, {open}, {}},
                        // won before the menu first saw the story won: only the second
                        Case{true, true, {won}, {}}, Case{false, true, {won}, {}}}) {
    SCOPED_TRACE(testing::Message() << c.std_won << c.ext_won);
    Fixture f;
    OpenFromGame(f);
    // Set after the menu has already opened once, so the first return from the game is the first
    // opening that can see a win.
    game::progress::Common(f.P(), "std")["gamewin"] = c.std_won;
    game::progress::Common(f.P(), "ext")["gamewin"] = c.ext_won;
    for (const auto* expected : {&c.first, &c.second}) {
      ComeBackFromGame(f);
      SettleWindows(f);
      std::vector<std::string> shown;
      // With no window open the list stays empty and the dialog's text is not read.
      if (!menutest::Windows(f).empty()) shown.push_back(f.S().GetText("txt_dialog_common"));
      EXPECT_EQ(shown, *expected);
      // The dialog is closed before the second return, so a window found there would be a new one.
      if (!shown.empty()) {
        ASSERT_TRUE(f.H().Click("dialog_common_button_center"));
      }
      SettleWindows(f);
    }
  }
}

// The once-only message is marked in the stored profile as it shows: the
// main menu's quit saves nothing, and a later start must not show it again.
TEST(MainMenu, BonusDialogIsMarkedInTheStoredProfile) {
  for (const char* won : {"std", "ext"}) {
    SCOPED_TRACE(won);
    Fixture f;
    OpenFromGame(f);
    game::progress::Common(f.P(), won)["gamewin"] = true;
    ComeBackFromGame(f);
    SettleWindows(f);
    // The test itself asks for no save, so a flag found here was stored by the menu when the
    // dialog showed.
    const std::optional<plat::Value> stored = f.P().profiles().Stored();
    ASSERT_TRUE(stored.has_value());
    // Each win has its own flag: "std" is marked by gamewin_dialog, "ext" by gamewin_dialog_ext.
    const char* flag = std::string(won) == "std" ? "gamewin_dialog" : "gamewin_dialog_ext";
    EXPECT_EQ(plat::Member(*stored, flag), true);
  }
}

// Unlike the case with both wins from the start, the first dialog is seen and closed here before
// the second win, so both show in turn and both flags end up set.
TEST(MainMenu, BonusWonLaterShowsItsDialogThen) {
  Fixture f;
  OpenFromGame(f);
  game::progress::Common(f.P(), "std")["gamewin"] = true;
  ComeBackFromGame(f);
  SettleWindows(f);
  ASSERT_TRUE(f.H().Click("dialog_common_button_center"));
  game::progress::Common(f.P(), "ext")["gamewin"] = true;
  ComeBackFromGame(f);
  SettleWindows(f);
  EXPECT_EQ(f.S().GetText("txt_dialog_common"), "str_dialog_common_bonus_level_win");
  EXPECT_EQ(f.H().Profile()["gamewin_dialog"], true);
  EXPECT_EQ(f.H().Profile()["gamewin_dialog_ext"], true);
}

TEST(MainMenu, JapaneseSequelLabelIsSmaller) {
  for (const char* lang : {"ja", "en"}) {
    plat::Device d;
    d.platform = "ios";
    d.language = lang;
    Fixture f(menutest::Options{d});
    OpenFromGame(f);
    // Both axes take the same factor, 0.9 for Japanese and 1 otherwise, so the label keeps its
    // proportions.
    const double want = std::string(lang) == "ja" ? 0.9 : 1;
    EXPECT_DOUBLE_EQ(f.H().Get("txt_menu_but_sequel", plat::Prop::ScaleX), want) << lang;
    EXPECT_DOUBLE_EQ(f.H().Get("txt_menu_but_sequel", plat::Prop::ScaleY), want) << lang;
  }
}

// --- phones ---------------------------------------------------------------------------------

bool Shown(Fixture& f, std::string_view button) {
  // Stricter than Visible: a button still fading, or one that shows but takes no taps, does not
  // count as shown.
  return f.H().Visible(button) && f.H().Active(button) && f.H().Get(button, plat::Prop::Alpha) == 1 &&
         f.P().input().TakesInput(button);
}

TEST(MainMenu, DesktopHasNoPromotionOrSequelButtons) {
  Fixture f;
  OpenFromGame(f);
  EXPECT_FALSE(Shown(f, "menu_but_save50"));
  EXPECT_FALSE(Shown(f, "menu_but_sequel"));
  // The phone test below expects an event from opening the menu; on the desktop the same opening
  // must record none.
  EXPECT_TRUE(f.P().mobile().AnalyticsEvents().empty());
}

TEST(MainMenu, PhoneButtonsFollowTheConnectionWhileThePollsRun) {
  plat::Device d;
  d.platform = "android";
  Fixture f(menutest::Options{d});
  // Set before the menu opens, so both buttons have to start hidden.
  f.P().mobile().SetOnline(false);
  OpenFromGame(f);
  EXPECT_EQ(f.P().mobile().AnalyticsEvents().back(), (plat::AnalyticsEvent{2, ""}));
  EXPECT_FALSE(Shown(f, "menu_but_save50"));
  EXPECT_FALSE(Shown(f, "menu_but_sequel"));
  f.P().mobile().SetOnline(true);
  // The polls need some time to notice the connection, and 0.5 s must be enough for both buttons
  // to be fully shown.
  f.H().Advance(0.5);
  EXPECT_TRUE(Shown(f, "menu_but_save50"));
  EXPECT_TRUE(Shown(f, "menu_but_sequel"));

  // The polls go on in other rooms; the promotion's press and the rating end them.
  AddSideRoom(f);
  Visit(f, "rm_side");
  f.P().mobile().SetOnline(false);
  f.H().Advance(0.5);
  // Asks for visibility alone: Shown also needs the button to take input, which could be false
  // here just because another room is open.
  EXPECT_FALSE(f.H().Visible("menu_but_save50"));
  f.P().mobile().SetOnline(true);
  Visit(f, "rm_menu");
  ASSERT_TRUE(f.H().Press("menu_but_save50"));
  EXPECT_TRUE(f.P().mobile().PromotionPressed());
  // Each button has its own end: the press on the promotion retires menu_but_save50, the rating
  // retires menu_but_sequel. Once both have happened, neither timer may go on running.
  f.P().mobile().SetRated(true);
  f.H().Advance(0.5);
  EXPECT_FALSE(Shown(f, "menu_but_save50"));
  EXPECT_FALSE(Shown(f, "menu_but_sequel"));
  EXPECT_FALSE(f.S().TimerRunning(rm_menu::kSave50Timer));
  EXPECT_FALSE(f.S().TimerRunning(rm_menu::kSneakpeakTimer));
}

TEST(MainMenu, PressedPromotionAndRatedGameHideTheirButtonsWithoutPolls) {
  plat::Device d;
  d.platform = "ios";
  Fixture f(menutest::Options{d});
  // Both conditions hold before the menu opens, so the timers must not be running right after the
  // opening, with no time given for a poll to end itself.
  f.P().mobile().OpenPromotion();
  f.P().mobile().SetRated(true);
  OpenFromGame(f);
  EXPECT_FALSE(Shown(f, "menu_but_save50"));
  EXPECT_FALSE(Shown(f, "menu_but_sequel"));
  EXPECT_FALSE(f.S().TimerRunning(rm_menu::kSave50Timer));
  EXPECT_FALSE(f.S().TimerRunning(rm_menu::kSneakpeakTimer));
}

TEST(MainMenu, PhoneBackClosesTheSubmenuFirstThenAsksToQuit) {
  plat::Device d;
  d.platform = "android";
  Fixture f(menutest::Options{d});
  OpenFromGame(f);
  Menu(f).openGearSubMenu();
  f.H().Advance(0.6);
  ASSERT_TRUE(Menu(f).sub_menu_active);
  // The first press must be used up by the submenu; were it passed on as well, the quit dialog
  // would already be open at the window check below.
  f.Run([&] { f.P().BackButton(); });
  EXPECT_FALSE(Menu(f).sub_menu_active);
  EXPECT_FALSE(f.H().Visible(rm_menu::kSubMenu));
  EXPECT_TRUE(menutest::Windows(f).empty());
  f.Run([&] { f.P().BackButton(); });
  SettleWindows(f);
  EXPECT_EQ(menutest::Windows(f), std::vector<std::string>{"wnd_dialog_common"});
  // GetText gives the string id that was set, while Text gives the words shown, so the choice of
  // message and its translation are both checked.
  EXPECT_EQ(f.S().GetText("txt_dialog_common"), "str_dialog_common_quit");
  EXPECT_EQ(f.H().Text("txt_dialog_common"), "Do you really want to quit?");
  ASSERT_TRUE(f.H().Click("dialog_common_button_left"));
  // Accepts either way out, through the mobile side or the desktop side, since what matters is
  // that a confirmed quit is requested.
  EXPECT_TRUE(f.P().mobile().ExitRequested() || f.P().desktop().QuitRequested());
}

TEST(MainMenu, SequelButtonGoesToTheTeaser) {
  plat::Device d;
  d.platform = "android";
  Fixture f(menutest::Options{d});
  OpenFromGame(f);
  ASSERT_TRUE(f.H().Press("menu_but_sequel"));
  // The press only starts the move, so the test allows up to 3 s for the room to come on screen.
  EXPECT_GE(AdvanceUntil(f, [&] { return f.OnScreen() == "rm_sequel"; }, 3), 0);
}

}  // namespace
