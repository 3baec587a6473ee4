// Game mode, the interface timers kept at application close, and the
// start-up checks that the main menu's first opening runs: forced full
// screen, sound device, profile test and the frame-rate timer, chained
// through the closing of their dialogs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/menu_stub/menu_stub.h"
#include "game/shared/interface/interface.h"
#include "game/shared/progress.h"
#include "platform/sound.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using plat::Value;
using testchapter::Log;

struct Launch {
  bool forced_full_screen = false;
  bool sound_device = true;
  bool profile = true;  // "player", stored with game mode 2
};

class StartUpChecks : public ::testing::Test {
 protected:
  // The menu stub and the stored profile have to be in place before H().Boot() launches the game.
  // On return the intro is the current room and no check has run yet; a test goes on with
  // EnterMenu to reach them.
  void Boot(Launch l) {
    plat::Device d;
    d.full_screen = l.forced_full_screen;
    d.sound_device = l.sound_device;
    f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d, .with_profile = l.profile});
    menu_stub::Install(*f_);
    if (l.profile) StorePlayer(2);
    f_->H().Boot();
    f_->H().Advance(1);
  }
  // Needs a fixture that has a current profile, since Save writes the table to that one. The mode
  // is a parameter so that a test can tell a stored mode from the default 0.
  void StorePlayer(int mode) {
    Value& g = f_->P().profile_global();
    g = Value{{"gamemode", mode}, {"currentprogress", "std"}, {"player_mark", 1}};
    ASSERT_TRUE(f_->P().profiles().Save());
    // Emptying the table in memory is what gives "player_mark" its value as evidence: the game's
    // defaults do not hold it, so finding it later proves that the stored record was loaded.
    g = Value();
  }
  // The intro hands over to the main menu.
  void EnterMenu() {
    f_->Run([&] { f_->P().modules().Call("rm_intro", "clk_skip"); });
    f_->H().Advance(1);
  }
  // The half second lets the pressed dialog close. The following check hangs on that closing, so
  // without the wait Windows() could still show the old dialog.
  void Answer(std::string_view dlg, std::string_view button) {
    f_->Run([&] { C().dialog.ButtonMouseDown(dlg, button); });
    f_->H().Advance(0.5);
  }
  std::vector<std::string> Windows() { return menu_stub::Windows(f_->P()); }
  game::common& C() { return f_->Common(); }
  Value& G() { return f_->P().profile_global(); }
  plat::Scene& S() { return f_->P().scene(); }
  std::unique_ptr<testchapter::Fixture> f_;
};

// Both dialog-raising conditions are set at once, to show that the dialogs queue up. Full screen
// asks first, its closing raises the no-audio message, and the closing of that one starts the
// profile test.
TEST_F(StartUpChecks, ForcedFullScreenThenNoAudioThenTheProfileTest) {
  Boot({.forced_full_screen = true, .sound_device = false});
  EXPECT_EQ(game::GetCurrentRoom(f_->P()), "rm_intro");
  EXPECT_THAT(Windows(), IsEmpty()) << "nothing before the main menu";
  EXPECT_TRUE(C().cmn().is_inmenunow);

  Log().clear();
  EnterMenu();
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_togglescreen"));
  // The checks come before the main menu's own opening.
  EXPECT_THAT(Log(), Contains("menu.Open under wnd_dialog_togglescreen"));
  // The timer object already hangs in the timers group while the first dialog is still unanswered,
  // although its check finishes much later, at the end of the chain.
  EXPECT_EQ(S().ParentName(game::common::kFpsTimer), game::common::kTimers);

  Answer("togglescreen", "center");
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_common"));
  EXPECT_EQ(C().dialog.message.current, "noaudio");
  EXPECT_FALSE(C().IsShowWindowEnabled()) << "no screen-mode dialog over the no-audio message";
  // StorePlayer stored mode 2 together with the mark. Mode 0 and no mark therefore show that the
  // profile test is still waiting for the no-audio message to close.
  EXPECT_EQ(G()["gamemode"], 0) << "fresh defaults in hand, not yet the stored profile";
  EXPECT_FALSE(G().contains("player_mark"));

  // The message list is cleared so that the exact match below proves that loading the profile
  // announced its mode 2 once, with no second message before or after it.
  f_->H().ClearMessages();
  Answer("common", "center");
  EXPECT_THAT(Windows(), IsEmpty());
  EXPECT_TRUE(C().IsShowWindowEnabled());
  EXPECT_EQ(G()["player_mark"], 1) << "the profile test loaded the stored record";
  EXPECT_THAT(f_->H().MessagesNamed(plat::msg::kGameModeChanged), ElementsAre(Value{{"mode", 2}}));

  // The frame-rate timer of the test ends the chain.
  EXPECT_TRUE(S().TimerRunning(game::common::kFpsTimer));
  // At least two simulated seconds have passed since the intro was skipped (1 + 0.5 + 0.5), yet
  // the one-second check is not done. Its second is thus counted from the profile test and not
  // from the opening of the menu, and 1.1 s more is enough to end it.
  EXPECT_FALSE(C().fps().is_checkdone);
  f_->H().Advance(1.1);
  EXPECT_TRUE(C().fps().is_checkdone);
  EXPECT_FALSE(S().Exists(game::common::kFpsTimer));
}

// The default Launch has windowed mode, a sound device and a stored profile, so each check passes
// without asking. The loaded mark and mode 2 show that the profile test ran all the same.
TEST_F(StartUpChecks, APlainLaunchShowsNoDialogAndLoadsTheProfile) {
  Boot({});
  EnterMenu();
  EXPECT_THAT(Windows(), IsEmpty());
  EXPECT_TRUE(C().IsSoundDeviceChecked());
  EXPECT_EQ(G()["player_mark"], 1);
  EXPECT_EQ(G()["gamemode"], 2);
  // The frame-rate timer runs 1 s from the main menu's opening.
  f_->H().Advance(1.1);
  EXPECT_TRUE(C().fps().is_checkdone);

  // A second opening of the main menu is plain.
  f_->Run([&] { C().MenuCredits(); });
  f_->H().Advance(1);
  // Cleared after the credits have opened, so that the lines checked below belong to the return to
  // the menu and not to its first opening.
  Log().clear();
  f_->Run([&] { C().GotoRoom("rm_menu"); });
  f_->H().Advance(1);
  EXPECT_THAT(Log(), Contains("menu.Open *"));
  EXPECT_THAT(Windows(), IsEmpty());

  // Choosing a profile after the frame-rate check asks for no timer.
  f_->Run([&] { C().ProfileSet("player", false); });
  EXPECT_THAT(f_->P().trace().Seams(), IsEmpty());
  // The finished check removed the timer object. If choosing a profile asked for the check again,
  // the object would be back here.
  EXPECT_FALSE(S().Exists(game::common::kFpsTimer));
}

// Without any profile there is nothing for the profile test to load, so it ends in the dialog that
// makes a new one. The launch must not write a save either, as no profile could receive it.
TEST_F(StartUpChecks, NoProfileOpensTheNewProfileDialogWhenTheMenuFirstOpens) {
  Boot({.profile = false});
  EXPECT_THAT(Log(), ::testing::Not(Contains("save"))) << "nothing reset before the intro";
  EXPECT_THAT(Windows(), IsEmpty());
  Log().clear();
  EnterMenu();
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_addprofile"));
  EXPECT_THAT(Log(), Contains("rm_menu.SetProfileText [\"\"]"));
}

// The checks wrap the main menu's first Open: the intro has left and the
// menu's PreOpen has run, the checks come next, then the menu's own Open;
// the wrapper is gone after that one opening.
TEST_F(StartUpChecks, TheChecksRunOnceBetweenTheMainMenusPreOpenAndItsOwnOpen) {
  Boot({.profile = false});
  auto* menu = f_->P().modules().Get<game::RoomModule>("rm_menu");
  ASSERT_NE(menu, nullptr);
  // The wrapper is already in place while the intro plays, so whatever way leads to the menu's
  // first opening runs into the checks.
  EXPECT_TRUE(menu->IsOpenWrapped());
  EXPECT_FALSE(S().Exists(game::common::kFpsTimer)) << "no frame-rate timer during the intro";
  Log().clear();
  EnterMenu();
  std::vector<std::string> order;
  // rfind with position 0 matches at the start of the line and nowhere else, so it works as a
  // prefix test. Filtering leaves the room steps and the profile text, and the exact order can
  // then be compared without other log lines getting in between.
  for (const std::string& line : Log())
    if (line.rfind("intro.", 0) == 0 || line.rfind("menu.", 0) == 0 || line == "rm_menu.SetProfileText [\"\"]")
      order.push_back(line);
  // (" *": inside the room switch)
  EXPECT_THAT(order, ElementsAre("intro.PreClose", "intro.Close *", "menu.PreOpen *", "rm_menu.SetProfileText [\"\"]",
                                 "menu.Open *", "menu.Open under wnd_dialog_addprofile"));
  // The wrapper has to be gone by now, because one left in place would repeat the whole chain on
  // the next visit to the menu.
  EXPECT_FALSE(menu->IsOpenWrapped());
  EXPECT_TRUE(C().IsSoundDeviceChecked());

  // Leaving and coming back opens the menu plainly: no check, no dialog again.
  f_->Run([&] { C().MenuCredits(); });
  f_->H().Advance(1);
  Log().clear();
  f_->Run([&] { C().GotoRoom("rm_menu"); });
  f_->H().Advance(1);
  EXPECT_THAT(Log(), Contains("menu.Open *"));
  EXPECT_THAT(Log(), ::testing::Not(Contains("rm_menu.SetProfileText [\"\"]")));
}

// With no profile in the folder the damaged list cannot be rebuilt. The store then reports a
// marker in place of a profile name, and the player is told first and led to the new-profile
// dialog by the OK button.
TEST_F(StartUpChecks, ADamagedListOpensCorruptAndItsOkLeadsToANewProfile) {
  plat::Device d;
  f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d, .with_profile = false});
  menu_stub::Install(*f_);
  {
    // Written after the fixture has made the folder and before the launch reads it. The stream is
    // a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(f_->H().Profiles() / "profiles.json") << "{ damaged";
  }
  f_->H().Boot();
  f_->H().Advance(1);
  ASSERT_EQ(f_->P().profiles().Current(), plat::ProfileStore::kCorruptList);
  EnterMenu();
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_common"));
  EXPECT_EQ(C().dialog.message.current, "corrupt");
  Answer("common", "center");
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_addprofile"));
}

// Unlike the case with an empty folder, two profile files survive here, and the list can be built
// anew from them. They are given different contents (mode 2 with the mark, mode 1 without it), so
// that a mix-up between them would show.
TEST_F(StartUpChecks, ADamagedListIsRebuiltFromTheProfilesAndToldOnce) {
  plat::Device d;
  f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d});
  menu_stub::Install(*f_);
  StorePlayer(2);
  plat::ProfileStore& store = f_->P().profiles();
  ASSERT_NE(store.Add("Kay"), 0);
  ASSERT_TRUE(store.Choose("Kay"));
  G() = Value{{"gamemode", 1}};
  ASSERT_TRUE(store.Save());
  // "player" is made current again before the damage, and the table is emptied after it, so that
  // neither profile's data is left in memory to pass for a loaded one.
  ASSERT_TRUE(store.Choose("player"));
  G() = Value();
  // The list breaks off inside the first name, so neither name can be read from it. Both names
  // expected below must come from the profile files themselves.
  std::ofstream(f_->H().Profiles() / "profiles.json") << R"({"format":1,"profiles":[{"name":"pla)";
  f_->H().Boot();
  f_->H().Advance(1);
  EnterMenu();
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_common"));
  EXPECT_EQ(f_->H().Text("txt_dialog_common"),
            "The list of profiles was damaged. It has been repaired from the profiles found.");
  Answer("common", "center");
  EXPECT_THAT(Windows(), IsEmpty()) << "told once";
  EXPECT_THAT(f_->P().profiles().List(), ElementsAre("player", "Kay"));
  EXPECT_EQ(G()["player_mark"], 1) << "the first profile plays on as it was stored";
  // Choosing alone does not bring in the record; Load fills the table, and mode 1 shows that the
  // second profile kept its own contents.
  ASSERT_TRUE(f_->P().profiles().Choose("Kay"));
  ASSERT_TRUE(f_->P().profiles().Load());
  EXPECT_EQ(G()["gamemode"], 1);
}

TEST_F(StartUpChecks, SettingsResetFromDamageAreToldOnceTheMenuIsUp) {
  plat::Device d;
  f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d});
  menu_stub::Install(*f_);
  StorePlayer(2);
  // The text stops right after a key, which makes the whole file unreadable as JSON, even though
  // the value for "sfx" is complete.
  std::ofstream(f_->H().Profiles() / "settings.json") << R"({"sfx": 0.5, "gamma": )";
  // Read again as the platform's set-up reads it.
  f_->P().settings().Load();
  f_->H().Boot();
  f_->H().Advance(1);
  EXPECT_THAT(Windows(), IsEmpty()) << "nothing over the intro";
  EnterMenu();
  // This message comes after the menu has opened, later than the checks that wrap the opening, so
  // a further second is allowed for it.
  f_->H().Advance(1);
  EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_common"));
  EXPECT_EQ(f_->H().Text("txt_dialog_common"), "The settings were damaged and have been reset.");
  Answer("common", "center");
  EXPECT_THAT(Windows(), IsEmpty());
  EXPECT_EQ(G()["gamemode"], 2) << "the profile test ran beneath it";
  // A later start of the menu says nothing again.
  f_->H().Start("menu");
  f_->H().Advance(1);
  EnterMenu();
  f_->H().Advance(1);
  EXPECT_THAT(Windows(), IsEmpty());
}

// Both ways into the damage must end alike: the intro plays undisturbed on defaults that are
// already stored, and the message waits for the menu. Starting the chapter therefore lands in
// rm_intro as well.
TEST_F(StartUpChecks, ADamagedProfileIsResetBeforeTheIntroAndToldWhenTheMenuFirstOpens) {
  // Found by the menu's own load at launch, or by a chapter's load that
  // then goes to the menu.
  for (const bool from_chapter : {false, true}) {
    SCOPED_TRACE(from_chapter ? "found by the chapter" : "found by the menu");
    plat::Device d;
    // The new fixture is built before the assignment destroys the one from the previous round, so
    // for a moment both exist.
    f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d});
    menu_stub::Install(*f_);
    StorePlayer(2);
    namespace fs = std::filesystem;
    int damaged = 0;
    // The profile's file name is not assumed. Any JSON file besides the list and the settings is
    // taken for a profile, and the count of 1 asserted below guards against damaging none or too
    // many.
    for (const auto& e : fs::directory_iterator(f_->H().Profiles())) {
      const std::string name = e.path().filename().string();
      if (name != "profiles.json" && name != "settings.json" && e.path().extension() == ".json") {
        std::ofstream(e.path()) << "{ not json";
        ++damaged;
      }
    }
    ASSERT_EQ(damaged, 1);
    // Cleared after StorePlayer, so that the "save" expected below can come from nothing but the
    // launch that stores the defaults.
    Log().clear();
    if (from_chapter)
      f_->H().Start("testchapter");
    else
      f_->H().Boot();
    f_->H().Advance(1);
    EXPECT_EQ(game::GetCurrentRoom(f_->P()), "rm_intro");
    EXPECT_THAT(Log(), Contains("save")) << "the defaults are stored at once";
    EXPECT_THAT(Windows(), IsEmpty()) << "nothing over the intro";
    EXPECT_EQ(G()["gamemode"], 0);

    // The profile test on the main menu's opening tells the player.
    EnterMenu();
    EXPECT_THAT(Windows(), ElementsAre("wnd_dialog_common"));
    EXPECT_EQ(f_->H().Text("txt_dialog_common"), "The profile is damaged and cannot be loaded.");
    Answer("common", "center");
    EXPECT_THAT(Windows(), IsEmpty()) << "told once; the stored defaults now load";
    EXPECT_EQ(G()["progress"]["std"]["common"]["chapter"], "level1");
    bool kept = false;
    // The unreadable file is kept under a changed name, and the test looks for the marker inside
    // the name because the rest of it is not fixed here.
    for (const auto& e : fs::directory_iterator(f_->H().Profiles()))
      kept = kept || e.path().filename().string().find(".damaged-") != std::string::npos;
    EXPECT_TRUE(kept) << "what the player had stays aside";
  }
}

// Full screen and a missing sound device would each raise a dialog on a fresh launch. Starting the
// menu with "game" enters rm_menu directly, without the intro, and must skip them while still
// loading the profile.
TEST_F(StartUpChecks, ComingBackFromAChapterRunsNoCheck) {
  plat::Device d;
  d.full_screen = true;
  d.sound_device = false;
  f_ = std::make_unique<testchapter::Fixture>(testchapter::Options{.device = d});
  menu_stub::Install(*f_);
  StorePlayer(1);
  f_->H().Start("menu", "game");
  f_->H().Advance(1);
  EXPECT_EQ(game::GetCurrentRoom(f_->P()), "rm_menu");
  EXPECT_TRUE(C().IsFromGame());
  EXPECT_TRUE(C().cmn().is_inmenunow);
  EXPECT_THAT(Windows(), IsEmpty());
  // The flag staying false tells a check that was skipped from one that ran and found nothing to
  // report.
  EXPECT_FALSE(C().IsSoundDeviceChecked());
  EXPECT_EQ(G()["player_mark"], 1);
}

// --- game mode ---------------------------------------------------------------------------

TEST_F(StartUpChecks, GameModeIsReadWithADefaultAndAppliedByMessage) {
  Boot({});
  G().erase("gamemode");
  EXPECT_EQ(C().GetGameMode(), 0);
  G()["gamemode"] = 3;
  EXPECT_EQ(C().GetGameMode(), 3);
  f_->H().ClearMessages();
  // The applied mode 1 differs from the stored 3 on purpose: the message must carry the argument,
  // and the table must keep its own value.
  C().UpdateGameMode(1);
  EXPECT_EQ(G()["gamemode"], 3) << "applying does not store";
  EXPECT_THAT(f_->H().MessagesNamed(plat::msg::kGameModeChanged), ElementsAre(Value{{"mode", 1}}));
}

// --- interface timers ----------------------------------------------------------------------

class InterfaceTimers : public ::testing::Test {
 protected:
  // The stub goes in before the chapter starts. The hint and skip widgets are added before any
  // test reloads them, and the closing second lets them settle.
  void SetUp() override {
    menu_stub::Install(f_);
    f_.H().Start("testchapter");
    f_.H().Advance(1);
    f_.P().profile_global()["gamemode"] = 1;  // full charge times
    in_ = f_.P().modules().Get<game::interface>("interface");
    in_->WidgetAdd(game::InterfaceWidget_BtnHint);
    in_->WidgetAdd(game::InterfaceWidget_BtnSkip);
    f_.H().Advance(1);
  }
  // Dropping the first three characters of the room name gives the record's key, so "mg_safe"
  // becomes "win_safe" and "rm_attic" becomes "win_attic". A name shorter than three characters
  // would make substr throw. The record is written first, so that it is there when the room is
  // entered.
  void EnterMinigame(std::string_view room, const Value& record) {
    game::progress::CurrentTable(f_.P())["win_" + std::string(room.substr(3))] = record;
    f_.Run([&] { f_.Common().GotoRoom(room); });
    f_.H().Advance(1);
  }
  Value& Table() { return game::progress::CurrentTable(f_.P()); }
  testchapter::Fixture f_;
  game::interface* in_ = nullptr;
};

// What is stored is the share still to wait. Both charges start at 1, and after 15 of 60 seconds 1
// - 15/60 = 0.75 is left. The close arrives as a message on the bus here, which also proves that
// the core listens for it.
TEST_F(InterfaceTimers, ClosingInAnUnfinishedMinigameKeepsTheSkipShareAndTheHintShare) {
  EnterMinigame("mg_safe", Value{{"done", 0}, {"start", 1}, {"skiptimer", 1}});
  in_->ButtonSkipReload(1);
  in_->ButtonHintReload(1);
  f_.H().Advance(15);  // a quarter of the 60 s charges
  ASSERT_GT(in_->ButtonSkipGetTime(), 0);
  f_.P().Run([&] { f_.P().bus().Send(plat::msg::kAppClosing); });
  EXPECT_NEAR(plat::Num(Table()["win_safe"]["skiptimer"]), 0.75, 0.01);
  EXPECT_NEAR(plat::Num(Table()["common"]["hinttimer"]), 0.75, 0.01);
  EXPECT_THAT(Log(), Contains("core.SaveInterfaceTimers"));
}

// The record's preset skip share of 1 must stay untouched in these cases, whereas a stored one
// would read 0.5 after 30 of 60 seconds. The hint share has no such condition and does become 0.5.
TEST_F(InterfaceTimers, OnlyTheHintShareOutsideAnUnfinishedMinigameRoom) {
  struct Case {
    const char* room;
    Value record;
  };
  // A minigame that is finished or not started, and one played in a
  // close-up of a plain room.
  for (const Case& c : {Case{"mg_safe", Value{{"done", 1}, {"start", 1}, {"skiptimer", 1}}},
                        Case{"mg_safe", Value{{"done", 0}, {"start", 0}, {"skiptimer", 1}}},
                        Case{"rm_attic", Value{{"done", 0}, {"start", 1}, {"skiptimer", 1}}}}) {
    SCOPED_TRACE(std::string(c.room) + " " + c.record.dump());
    EnterMinigame(c.room, c.record);
    in_->ButtonSkipReload(1);
    in_->ButtonHintReload(1);
    f_.H().Advance(30);
    f_.Common().ApplicationClose();
    EXPECT_EQ(Table()["win_" + std::string(c.room).substr(3)]["skiptimer"], 1);
    EXPECT_NEAR(plat::Num(Table()["common"]["hinttimer"]), 0.5, 0.01);
  }
}

// Both settings are tried in turn, since a single one might agree with a value that was there
// already.
TEST_F(InterfaceTimers, TheBarsAutoHideIsKeptAtClose) {
  in_->WidgetAdd(game::InterfaceWidget_Inventory);
  in_->InventoryAutoHideSet(true, true);
  f_.Common().ApplicationClose();
  EXPECT_EQ(f_.P().profile_global()["inventory_autohide"], true);
  in_->InventoryAutoHideSet(false, true);
  f_.Common().ApplicationClose();
  EXPECT_EQ(f_.P().profile_global()["inventory_autohide"], false);
}

TEST(PlaySfxTrack, StreamsOnTheEffectsChannelWithItsLoopAndFade) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  struct Case {
    const char* path;
    bool loop;
    double fade;
  };
  const Case cases[] = {{"assets/levels/common/audio/track", false, 0},
                        {"assets/levels/common/audio/loop", true, 0},
                        {"assets/levels/common/audio/faded", false, 1.5},
                        {"assets/levels/common/audio/loop_faded", true, 2},
                        {"assets/levels/common/audio/bad_fade", false, -3}};
  for (const Case& c : cases) game::PlaySfxTrack(f.P(), c.path, c.loop, c.fade);
  const auto playing = f.P().sound().OnChannel(plat::SoundChannel::Effects);
  // Asserted and not merely expected, because the loop below indexes the playing list by the
  // position of the case.
  ASSERT_EQ(playing.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path);
    EXPECT_EQ(playing[i]->path, cases[i].path);
    EXPECT_TRUE(playing[i]->streamed);
    EXPECT_EQ(playing[i]->loop, cases[i].loop);
    // A fade that is not above zero counts as no fade: 1.5 is kept, while -3 must come out as 0.
    EXPECT_DOUBLE_EQ(playing[i]->fade_in, cases[i].fade > 0 ? cases[i].fade : 0);
  }
}

}  // namespace
