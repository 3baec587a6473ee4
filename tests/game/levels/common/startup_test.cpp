// The core's start-up: the hub, the chapter table, the developer F-keys, the
// phone adjustments; the secret-room load; progress types and menu records;
// the cursor and flower queries; the room-change hook and the log-only hooks.
#include <filesystem>
#include <fstream>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/levels/common/common_impl.h"
#include "game/shared/interface/int_button_hint.h"
#include "game/shared/interface/interface.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using plat::Value;
using testchapter::Log;

// The result belongs to the running logic: after a level switch it has to be asked for again.
game::common_impl& Core(testchapter::Fixture& f) { return *f.P().modules().Get<game::common_impl>("common_impl"); }

// --- start-up ------------------------------------------------------------------------------

TEST(CoreStartup, FillsTheHubAndMakesTheChapterTableAnew) {
  testchapter::Fixture f;
  f.H().Start("testchapter");
  game::common_impl& core = Core(f);
  EXPECT_EQ(f.Common().cmn().core, &core);
  EXPECT_FALSE(f.Common().game().room_names.empty());
  // Spoils three values of the core, so the defaults found after the switch must come from a new
  // start. The reference core itself is not used past the switch.
  core.is_in_map = 1;
  core.animtime = 1;
  core.achiev["stopwatch"] = Value::array({2.5});

  // A level switch starts the logic again: the shell widens its three modes.
  f.Run([&] { f.Common().LevelSwitch("testaway"); });
  game::common_impl& fresh = Core(f);
  game::common& shell = f.Common();
  EXPECT_THAT(shell.cmn().gamemode_types, ElementsAre("casual", "advanced", "hardcore", "custom"));
  EXPECT_EQ(shell.cmn().core, &fresh);
  EXPECT_TRUE(shell.game().room_names.empty());
  EXPECT_TRUE(shell.game().hint.empty());
  EXPECT_EQ(fresh.is_in_map, 0);
  EXPECT_EQ(fresh.animtime, 0.3);
  EXPECT_EQ(fresh.achiev, Value::object());
  // Addresses, not contents: the hub must hand out the table of the core now running, not a copy
  // or the old one's.
  EXPECT_EQ(shell.cmn().achiev(), &fresh.achiev);
  EXPECT_TRUE(shell.cmn().IsSubscribersIncluded());
  // The dialog hooks.
  EXPECT_EQ(shell.dialog.options.slider_width, 210);
  EXPECT_NE(shell.dialog.Find("custom"), nullptr);
  EXPECT_NE(shell.dialog.Find("help"), nullptr);
  // The shell's operations through the hub.
  EXPECT_EQ(shell.cmn().GetObjectName("ho_debris"), "debris");
  f.Run([&] { shell.cmn().DialogWindowShow("common", "quit"); });
  f.H().Advance(1);
  EXPECT_TRUE(f.H().Visible("wnd_dialog_common"));
}

TEST(CoreStartup, OnlyF1ToF4SwitchChapters) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  for (int n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    // Asks by key name: F1 gives level1, F4 gives level4. The last two checks hold the start point
    // to a bare chapter, with no progress element or room of its own.
    const game::common::StartPoint* sp = f.Common().FindStartPoint("F" + std::to_string(n));
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->level, "level" + std::to_string(n));
    EXPECT_FALSE(sp->prg_elem);
    EXPECT_FALSE(sp->startroom);
  }
  for (int n = 5; n <= 12; ++n) EXPECT_EQ(f.Common().FindStartPoint("F" + std::to_string(n)), nullptr) << n;
  // F5 (key code 116) reaches the core's keys but switches nothing.
  f.P().profile_global()["bonus_count"] = 0;
  // Key codes run on from 112 for F1, so 116 is F5. It is sent first because a switch pending from
  // F1 would hide whether F5 had asked for one, and the pending switch is read inside the same
  // Run().
  f.Run([&] {
    f.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 116}});
    EXPECT_FALSE(f.P().LevelSwitchPending());
    f.P().bus().Send(plat::msg::kDeveloperKey, Value{{"key", 112}});
    EXPECT_TRUE(f.P().LevelSwitchPending());
  });
}

TEST(CoreStartup, PhonesAndTabletsLoseTheWindowRowsAndRaiseTheNameDialog) {
  struct Case {
    const char* platform;
    bool rows;
    double picture_y;
  };
  // Desktops keep the three rows and the picture at y 0; ios moves it to -200 and android to -120,
  // up the screen since y grows downward.
  for (const Case& c : {Case{"pc", true, 0}, Case{"mac", true, 0}, Case{"ios", false, -200},
                        Case{"android", false, -120}}) {
    SCOPED_TRACE(c.platform);
    // The platform is read from the device the fixture is built with, so each row needs a fixture
    // of its own.
    plat::Device d;
    d.platform = c.platform;
    testchapter::Fixture f({.device = d});
    f.H().Start("testaway");
    for (const char* row : {"dialog_options_fullscreen", "dialog_options_widescreen", "dialog_options_cursor"}) {
      EXPECT_EQ(f.H().Visible(row), c.rows) << row;
      EXPECT_EQ(f.H().Active(row), c.rows) << row;
    }
    EXPECT_TRUE(f.H().Active("dialog_options_perfmode"));
    EXPECT_EQ(f.H().Get("spr_dialog_addprofile", plat::Prop::Y), c.picture_y);
  }
}

// --- the secret-room load --------------------------------------------------------------------

constexpr std::string_view kSecretPath = "assets/levels/secretroom/mod_secretroom";
// The folder matches the number paired with the room in secret_room_names: 0 is the secret room's
// own folder, so rm_vault is here, and 1 is level1, where rm_porch is.
constexpr std::string_view kVaultPath = "assets/levels/secretroom/rm_vault/mod_vault";
constexpr std::string_view kPorchPath = "assets/levels/level1/rm_porch/mod_porch";

// Subscribes to three of the four progress names, leaving out win_new. Each subscriber writes its
// name to the log, so the log shows which ones the load ran and when.
class Vault : public testchapter::Room {
 public:
  explicit Vault(plat::Platform& p) : Room(p, "vault") {}
  void Init() override {
    Room::Init();
    game::common& shell = testchapter::Shell(plat_);
    for (const char* name : {"win_debris", "win_key", "win_safe"})
      shell.AddSubscriber(name, [this, name] { testchapter::Note(plat_, std::string("sub ") + name); });
  }
};

class Porch : public testchapter::Room {
 public:
  explicit Porch(plat::Platform& p) : Room(p, "porch") {}
};

// The secret-room chapter: rooms of its own folder and of chapter 1, and a
// room whose module this build lacks.
class SecretChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // Static, because the level switch builds the chapter and the test has no object to set it on;
  // the test that sets it must put it back.
  static inline bool console_first = false;  // the developer console is up before the load
  void Start(const plat::Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    if (console_first) plat_.LoadModule(game::common::kCheaterPath);
    game::GameHub& g = shell.game();
    // rm_later is listed but has no module registered, and win_new is listed below but has no
    // stored record: the load has to cope with both.
    g.secret_room_names = {{0, "rm_vault"}, {1, "rm_porch"}, {0, "rm_later"}};
    g.secret_progress_names = {"win_debris", "win_key", "win_safe", "win_new"};
    g.relations.emplace();
    auto* in = plat_.modules().Get<game::interface>("interface");
    in->WidgetAdd(game::InterfaceWidget_BtnHint, 4);
    // As the menu leaves it: shown and clickable.
    plat_.scene().SetVisible("int_button_hint", true);
    // Without this the checks that the load hides the button would pass for a button that had not
    // been shown at all.
    plat_.scene().SetInput("int_button_hint", true);
    plat_.scene().Set("int_button_hint", plat::Prop::Alpha, 1);
    // The two log lines enclose the load, so whatever is logged between them ran inside
    // SecretLevelLoad() and not on a later frame.
    Log().push_back("secretroom.Start");
    shell.cmn().core->SecretLevelLoad("secretroom", "secret", "rm_vault");
    Log().push_back("secretroom.Start end");
  }
};

class SecretLoad : public ::testing::Test {
 protected:
  explicit SecretLoad(testchapter::Options o = {}) : f_(o) {
    testchapter::Add<SecretChapter>(f_.P().modules(), kSecretPath, "secretroom");
    testchapter::Add<Vault>(f_.P().modules(), kVaultPath, "rm_vault");
    testchapter::Add<Porch>(f_.P().modules(), kPorchPath, "rm_porch");
  }
  // A stored profile: the player came from "ext"; "secret" holds some records.
  void Store(std::optional<std::string> saved_room) {
    // One record for each state: win_debris done, win_key started but not done, win_safe neither.
    // win_new is left out so the load has to make it.
    Value secret{{"common", {{"chapter", "level"}, {"hinttimer", 0.5}}},
                 {"win_debris", {{"done", 1}, {"start", 1}}},
                 {"win_key", {{"done", 0}, {"start", 1}}},
                 {"win_safe", {{"done", 0}, {"start", 0}}}};
    if (saved_room) secret["common"]["currentroom"] = *saved_room;
    // Written to disk and then dropped from memory, so what a test finds afterwards was read back
    // from the file. The type in use is "ext", which the load must remember.
    f_.P().profile_global() = Value{{"gamemode", 2}, {"currentprogress", "ext"}, {"progress", {{"secret", secret}}}};
    ASSERT_TRUE(f_.P().profiles().Save());
    f_.P().profile_global() = Value();
    Log().clear();
  }
  // Overwrites the stored profile files and spares profiles.json, so the list of profiles still
  // reads and just the profile itself fails to parse. rfind("p", 0) == 0 tests for a name
  // beginning with "p". Call it after Store() and before Start().
  void DamageStoredProfile() {
    for (const auto& e : std::filesystem::directory_iterator(f_.H().Profiles()))
      if (e.path().filename() != "profiles.json" && e.path().filename().string().rfind("p", 0) == 0 &&
          e.path().extension() == ".json")
        std::ofstream(e.path(), std::ios::trunc) << "{ not json";
  }
  Value& G() { return f_.P().profile_global(); }
  Value& Secret() { return G()["progress"]["secret"]; }
  testchapter::Fixture f_;
};

TEST_F(SecretLoad, LoadsTheModulesTheProfileAndTheSavedRoom) {
  Store("rm_porch");
  f_.H().ClearMessages();
  f_.H().Start("secretroom");
  // Modules in list order, the missing one left out; Init before the
  // profile, Load after it; the done and started names' subscribers run
  // when the first room is entered.
  EXPECT_THAT(Log(), ElementsAre("secretroom.Start", "vault.Init", "porch.Init", "vault.Load", "porch.Load",
                                 "sub win_debris", "sub win_key", "save", "porch.PreOpen", "secretroom.Start end"));
  EXPECT_TRUE(f_.H().TraceHas("no module at assets/levels/secretroom/rm_later/mod_later"));
  game::common& shell = f_.Common();
  EXPECT_TRUE(shell.game().relations->contains("rm_vault"));
  EXPECT_TRUE(shell.game().relations->contains("rm_porch"));
  EXPECT_FALSE(shell.game().relations->contains("rm_later"));

  EXPECT_EQ(f_.H().MessagesNamed(plat::msg::kGameModeChanged).at(0), (Value{{"mode", 2}}));
  // The type the player came from is kept aside before "secret" replaces it as the type in use.
  EXPECT_EQ(Core(f_).progress_to_secretroom, "ext");
  EXPECT_EQ(G()["currentprogress"], "secret");
  EXPECT_EQ(shell.prg().current, "secret");
  EXPECT_EQ(Secret()["common"]["chapter"], "secretroom");
  // The missing record is made with zeros, while win_key keeps its "start" of 1.
  EXPECT_EQ(Secret()["win_new"], (Value{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(Secret()["win_key"], (Value{{"done", 0}, {"start", 1}}));

  // The hint charge goes on from the saved fraction, the button hidden at once.
  EXPECT_TRUE(f_.P().modules().Get<game::int_button_hint>("int_button_hint")->IsCharging());
  EXPECT_FALSE(f_.H().Visible("int_button_hint"));
  EXPECT_EQ(f_.H().Get("int_button_hint", plat::Prop::Alpha), 0);
  EXPECT_FALSE(f_.P().scene().InputOn("int_button_hint"));

  EXPECT_EQ(f_.P().cursors().CurrentName(), "CURSOR_DEFAULT");
  EXPECT_TRUE(f_.P().modules().Get<game::room>("room")->IsAutosave());
  EXPECT_EQ(shell.GetCurrentRoom(), "rm_porch");
}

// Three ways to have no usable saved room: none stored, one in the list whose module is missing,
// and one that is not in the list.
TEST_F(SecretLoad, GoesToTheStartRoomWithoutASavedRoomOfItsOwn) {
  for (std::optional<std::string> saved : {std::optional<std::string>(), std::optional<std::string>("rm_later"),
                                           std::optional<std::string>("rm_hall")}) {
    SCOPED_TRACE(saved.value_or("none"));
    Store(saved);
    f_.H().Start("secretroom");
    EXPECT_EQ(f_.Common().GetCurrentRoom(), "rm_vault");
  }
}

TEST_F(SecretLoad, AFailedProfileLoadIsLoggedAndWritesNothing) {
  Store("rm_porch");
  DamageStoredProfile();
  f_.H().Start("secretroom");
  EXPECT_TRUE(f_.H().TraceHas("FATAL ERROR!!! Save doesn't exist!"));
  // Everything else goes on: no record, no subscriber, the start room.
  EXPECT_THAT(Log(), ElementsAre("secretroom.Start", "vault.Init", "porch.Init", "vault.Load", "porch.Load",
                                 "vault.PreOpen", "secretroom.Start end"));
  EXPECT_FALSE(G()["progress"].contains("secret"));
  EXPECT_EQ(f_.Common().prg().current, "secret");
  EXPECT_EQ(f_.Common().GetCurrentRoom(), "rm_vault");
  EXPECT_TRUE(f_.Common().cmn().event_queue.Empty());
  // The defaults in hand never reach the player's file.
  f_.Run([&] { f_.Common().GotoRoom("rm_porch"); });
  // Gives the room change time to finish. The current room is checked first, so the absent "save"
  // cannot come from a change that did not happen.
  f_.H().Advance(5);
  EXPECT_EQ(game::GetCurrentRoom(f_.P()), "rm_porch");
  EXPECT_THAT(Log(), Not(Contains("save")));
}

class SecretLoadDeveloper : public SecretLoad {
 protected:
  // Static because it runs to build the base class's argument, before this object exists.
  static testchapter::Options Developer() {
    testchapter::Options o;
    o.device.developer = true;
    return o;
  }
  SecretLoadDeveloper() : SecretLoad(Developer()) {}
};

// A console that does nothing but log its Init and Destroy, so their order against the room
// opening can be read.
class Console : public plat::Module {
 public:
  explicit Console(plat::Platform& p) : Module(p) {
    Bind("Init", [] { Log().push_back("cheater.Init"); });
    Bind("Destroy", [] { Log().push_back("cheater.Destroy"); });
  }
};

TEST_F(SecretLoadDeveloper, TheConsoleIsBuiltAgainLast) {
  testchapter::Add<Console>(f_.P().modules(), game::common::kCheaterPath, "cheater");
  Store(std::nullopt);
  f_.H().Start("secretroom");
  EXPECT_THAT(Log(), ElementsAre("secretroom.Start", "vault.Init", "porch.Init", "vault.Load", "porch.Load",
                                 "sub win_debris", "sub win_key", "save", "vault.PreOpen", "cheater.Init",
                                 "secretroom.Start end"));

  // This time a console is there before the load. At the end it is destroyed before the new one
  // gets its Init, which keeps it last and leaves one console.
  SecretChapter::console_first = true;
  Log().clear();
  f_.Run([&] { f_.Common().LevelSwitch("secretroom"); });
  // Put back at once: the flag outlives this test.
  SecretChapter::console_first = false;
  // The level switch saves first.
  EXPECT_THAT(Log(), ElementsAre("save", "secretroom.Start", "vault.Init", "porch.Init", "vault.Load", "porch.Load",
                                 "sub win_debris", "sub win_key", "save", "vault.PreOpen", "cheater.Destroy",
                                 "cheater.Init", "secretroom.Start end"));
}

// --- progress types and menu records -----------------------------------------------------------

TEST(CoreProgress, SetCurrentProgressLeavesTheProfileAlone) {
  testchapter::Fixture f;
  f.H().Start("testchapter");
  Core(f).SetCurrentProgress("secret");
  EXPECT_EQ(f.Common().prg().current, "secret");
  EXPECT_EQ(f.P().profile_global()["currentprogress"], "std");
}

TEST(CoreProgress, CreateMenuProgressMakesOnlyMissingRecords) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  game::common_impl& core = Core(f);
  Value& g = f.P().profile_global();
  // No list: nothing, not even a table.
  core.CreateMenuProgress("secret");
  EXPECT_FALSE(plat::Member(g, "progress").contains("secret"));

  f.Common().game().progress_names = {"win_debris", "win_key"};
  // A record with progress and an extra field, to show that an existing one is left whole and not
  // just its "done" flag.
  g["progress"]["secret"]["win_key"] = {{"done", 1}, {"start", 0}, {"found", {"itm_a"}}};
  core.CreateMenuProgress("secret");
  const Value once = g["progress"]["secret"];
  EXPECT_EQ(once["win_debris"], (Value{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(once["win_key"], (Value{{"done", 1}, {"start", 0}, {"found", {"itm_a"}}}));
  core.CreateMenuProgress("secret");
  EXPECT_EQ(g["progress"]["secret"], once);
  EXPECT_FALSE(g["progress"].contains("std") && g["progress"]["std"].contains("win_debris"));
}

// --- cursor, flowers ----------------------------------------------------------------------------

TEST(CoreQueries, ShowCursorKeepsTheDefaultInHardcoreAndInCustomWithoutIcons) {
  struct Case {
    int mode;
    Value icon;  // null: no custom settings stored
    const char* shown;
  };
  testchapter::Fixture f;
  f.H().Start("testaway");
  Value& g = f.P().profile_global();
  // Modes 0 and 1 show the cursor asked for, and mode 2 the default even with "icon" at 1. Mode 3
  // looks at "icon": 1 shows the cursor, 0 gives the default, and with no custom settings stored
  // the cursor is shown.
  for (const Case& c : {Case{0, 0, "CURSOR_HAND"}, Case{1, Value(), "CURSOR_HAND"}, Case{2, 1, "CURSOR_DEFAULT"},
                        Case{3, 1, "CURSOR_HAND"}, Case{3, 0, "CURSOR_DEFAULT"}, Case{3, Value(), "CURSOR_HAND"}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.icon.dump());
    g["gamemode"] = c.mode;
    if (c.icon.is_null())
      g.erase("custom_gamemode");
    else
      g["custom_gamemode"] = {{"icon", c.icon}};
    // Neither of the two possible results, so the name read back was set by the call under test.
    f.P().cursors().SetCurrent("CURSOR_GET");
    f.Common().cmn().ShowCursor("CURSOR_HAND");
    EXPECT_EQ(f.P().cursors().CurrentName(), c.shown);
  }
  // By name in scene data, or by the number a cursor was registered under.
  g["gamemode"] = 0;
  ASSERT_TRUE(Core(f).Call("ShowCursor", Value::array({"CURSOR_LOUPE"})));
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_LOUPE");
  ASSERT_TRUE(Core(f).Call("ShowCursor", Value::array({f.P().cursors().Number("CURSOR_USE")})));
  EXPECT_EQ(f.P().cursors().CurrentName(), "CURSOR_USE");
}

TEST(CoreQueries, IsFlowersTakenCountsSlotsFromOne) {
  testchapter::Fixture f;
  f.H().Start("testaway");
  Value& g = f.P().profile_global();
  game::CmnHub& cmn = f.Common().cmn();
  // Asked before the list exists, where the answer must be false and not an error.
  EXPECT_FALSE(cmn.IsFlowersTaken(1)) << "no flower slots";
  g["bonus"] = Value::array();
  for (int i = 0; i < 150; ++i) g["bonus"].push_back(0);
  // Slot n is element n - 1: slot 1 is element 0, slot 150 is element 149. Slot 6 holds 2, and
  // just a 1 counts as taken.
  g["bonus"][0] = 1;
  g["bonus"][149] = 1;
  g["bonus"][5] = 2;
  EXPECT_TRUE(cmn.IsFlowersTaken(1));
  EXPECT_TRUE(cmn.IsFlowersTaken(150));
  EXPECT_FALSE(cmn.IsFlowersTaken(2));
  EXPECT_FALSE(cmn.IsFlowersTaken(6));
  // The edges on both sides. The smallest int is there because n - 1 would overflow on it, so the
  // range has to be checked before subtracting.
  for (int outside : {0, -1, 151, std::numeric_limits<int>::min()}) EXPECT_FALSE(cmn.IsFlowersTaken(outside));
  Value answer;
  ASSERT_TRUE(Core(f).Call("IsFlowersTaken", Value::array({150}), &answer));
  EXPECT_EQ(answer, true);
}

// --- hooks --------------------------------------------------------------------------------------

class MapImpl : public plat::Module {
 public:
  explicit MapImpl(plat::Platform& p) : Module(p) {
    Bind("CloseLd", [this] {
      testchapter::Note(plat_, "map.CloseLd");
      if (auto* core = plat_.modules().Get<game::common_impl>("common_impl")) core->is_in_map = 0;
    });
  }
};

TEST(CoreHooks, ARoomChangeClosesAnOpenMapFirst) {
  testchapter::Fixture f;
  testchapter::Add<MapImpl>(f.P().modules(), "assets/interface/int_map_impl", "int_map_impl");
  f.H().Start("testchapter");
  f.H().Advance(3);
  f.P().LoadModule("assets/interface/int_map_impl");
  Log().clear();
  // With no map open the room change must leave CloseLd alone. The 3 s below let the change
  // finish, so that the attic is the room being left in the second part.
  f.Run([&] { f.Common().GotoRoom("rm_attic"); });
  EXPECT_THAT(Log(), Not(Contains("map.CloseLd")));
  f.H().Advance(3);

  Core(f).is_in_map = 1;
  Log().clear();
  f.Run([&] { f.Common().GotoRoom("rm_hall"); });
  // Before the old room starts to close.
  EXPECT_THAT(Log(), ElementsAre("map.CloseLd", "attic.PreClose"));
}

TEST(CoreHooks, APanelNotificationClickIsOnlyLogged) {
  plat::Device d;
  d.developer = true;
  d.editor = true;
  testchapter::Fixture f({.device = d});
  f.H().Start("testaway");
  // A copy taken before the message; comparing the whole profile shows that the click changed no
  // field.
  const Value before = f.P().profile_global();
  f.Run([&] {
    f.P().bus().Send("Event_PanelNotification_Click", Value{{"notification_type", "coin"}});
  });
  EXPECT_TRUE(f.H().TraceHas("Notification Panel Clicked. Notification type: coin"));
  EXPECT_EQ(f.P().profile_global(), before);
}

}  // namespace
