// The phone back button through the platform's event: what is on top goes
// first (the window stack, then a close-up), then the room on screen decides,
// in a game chapter and in a menu-like chapter. The menu rooms are small
// stand-ins here that note the calls the button makes of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/int_window.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/testchapter/testchapter.h"
#include "harness/harness.h"
#include "platform/anim.h"

namespace {

using game::common_impl;
using plat::Value;

constexpr std::string_view kGamePath = "assets/levels/backtest/mod_backtest";
constexpr std::string_view kMenuChapterPath = "assets/levels/backmenu/mod_backmenu";
const std::vector<std::string> kGameRooms = {"rm_kitchen", "mg_key", "ho_debris"};
const std::vector<std::string> kMenuRooms = {"rm_achievements", "rm_collectable", "rm_credits", "rm_extra",
                                             "rm_moregames",    "rm_sequel",      "rm_secretroom", "rm_menu",
                                             "rm_intro"};

// The calls the button made of the stand-ins (the fixture's own log also notes saves).
std::vector<std::string>& Log() {
  static std::vector<std::string> calls;
  return calls;
}
bool& SubMenuActive() {
  static bool open = false;
  return open;
}

std::string RoomPath(const std::string& room) {
  return "assets/levels/backtest/" + room + "/mod_" + room.substr(room.find('_') + 1);
}

// The rooms; rm_menu and rm_credits answer what the button asks of them.
class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, const std::string& name) : RoomModule(p) {
    if (name == "rm_menu") {
      Op("sub_menu_active", [](const Value&) { return Value(SubMenuActive()); });
      Bind("closeGearSubMenu", [] {
        Log().push_back("rm_menu.closeGearSubMenu");
        SubMenuActive() = false;
      });
    }
    if (name == "rm_credits") Bind("Exit", [] { Log().push_back("rm_credits.Exit"); });
  }
  void Init() override {}
};

// A story chapter: its own rooms in room_names, the menu rooms it uses beside them.
class GameChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    if (auto* in = plat_.modules().Get<game::interface>("interface")) in->WidgetAdd(game::InterfaceWidget_Window);
    shell.InitLevelModules("backtest", &kMenuRooms);
    shell.game().room_names = kGameRooms;
    shell.LevelLoad("backtest", "std", "rm_kitchen");
  }
};

// As the menu chapter runs: no room list, no recorded room.
class MenuChapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  void Start(const Value& param) override {
    game::common& shell = testchapter::Shell(plat_);
    if (auto* in = plat_.modules().Get<game::interface>("interface")) in->WidgetAdd(game::InterfaceWidget_Window);
    shell.InitLevelModules("backtest", &kMenuRooms);
    shell.cmn().is_inmenunow = true;
    shell.GotoRoom(param.is_string() ? param.get<std::string>() : "rm_menu", 0);
  }
};

class BackButton : public ::testing::Test {
 protected:
  BackButton() : f_(Options()) {
    SubMenuActive() = false;
    plat::Modules& m = f_.P().modules();
    testchapter::Add<GameChapter>(m, kGamePath, "backtest");
    testchapter::Add<MenuChapter>(m, kMenuChapterPath, "backmenu");
    std::vector<std::string> all = kGameRooms;
    all.insert(all.end(), kMenuRooms.begin(), kMenuRooms.end());
    for (const std::string& room : all) {
      m.Register(RoomPath(room), room, [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      f_.H().WriteAsset(RoomPath(room).substr(7) + ".json",
                        Value{{"objects", Value::array({Value{{"name", room}, {"kind", "object"}}})}});
    }
  }
  static testchapter::Options Options() {
    testchapter::Options o;
    o.device.platform = "android";  // the shell takes the platform's back button there only
    return o;
  }

  void StartGame() {
    H().Start("backtest");
    H().Advance(1);
  }
  void StartMenu(const std::string& room) {
    H().Start("backmenu", room);
    H().Advance(1);
  }
  // A side trip that leaves the recorded room as it is.
  void Detour(const std::string& room) {
    f_.Run([&] { Shell().GotoRoom(room, 1, true); });
    H().Advance(1);
  }
  void Back() {
    Log().clear();
    H().ClearMessages();
    f_.Run([&] { f_.P().BackButton(); });
    H().Advance(1);
  }
  std::size_t MenuMessages() { return H().MessagesNamed("Event_ButtonMenu_Click").size(); }
  std::string OnScreen() { return game::GetCurrentRoom(f_.P()); }
  std::vector<std::string> Windows() {
    auto* w = f_.P().modules().Get<game::int_window>("int_window");
    return w ? w->Stack() : std::vector<std::string>{};
  }
  void ExpectNothingHappened(const std::string& room) {
    EXPECT_EQ(OnScreen(), room);
    EXPECT_EQ(MenuMessages(), 0u);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Windows().empty());
  }

  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.P().scene(); }
  game::common& Shell() { return f_.Common(); }
  common_impl& Core() { return *f_.P().modules().Get<common_impl>("common_impl"); }

  testchapter::Fixture f_;
};

// --- by room ---------------------------------------------------------------------------

struct RoomCase {
  bool menu_chapter;
  std::string room;
  std::string expect_room;  // on screen after the press
  bool menu_message;        // "Event_ButtonMenu_Click" sent (the options open over the game)
  std::vector<std::string> calls;
  std::vector<std::string> windows;
  bool sub_menu = false;
};

void PrintTo(const RoomCase& c, std::ostream* os) { *os << (c.menu_chapter ? "menu " : "game ") << c.room; }

class BackButtonRoom : public BackButton, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(BackButtonRoom, TheRoomOnScreenDecides) {
  const RoomCase& c = GetParam();
  SubMenuActive() = c.sub_menu;
  if (c.menu_chapter) {
    StartMenu(c.room);
  } else {
    StartGame();
    if (c.room != "rm_kitchen") Detour(c.room);
  }
  ASSERT_EQ(OnScreen(), c.room);
  Back();
  EXPECT_EQ(OnScreen(), c.expect_room);
  EXPECT_EQ(MenuMessages(), c.menu_message ? 1u : 0u);
  EXPECT_EQ(Log(), c.calls);
  EXPECT_EQ(Windows(), c.windows);
}

const std::vector<std::string> kNone;
const std::vector<std::string> kOptions = {"wnd_dialog_options"};

INSTANTIATE_TEST_SUITE_P(
    Rooms, BackButtonRoom,
    ::testing::Values(
        // A room of the chapter's list, a minigame, a scene: the in-game menu.
        RoomCase{false, "rm_kitchen", "rm_kitchen", true, kNone, kOptions},
        RoomCase{false, "mg_key", "mg_key", true, kNone, kOptions},
        RoomCase{false, "ho_debris", "ho_debris", true, kNone, kOptions},
        // Detours go back to the game room they were entered from.
        RoomCase{false, "rm_achievements", "rm_kitchen", false, kNone, kNone},
        RoomCase{false, "rm_collectable", "rm_kitchen", false, kNone, kNone},
        RoomCase{false, "rm_credits", "rm_credits", false, {"rm_credits.Exit"}, kNone},
        // Neither named nor listed: nothing.
        RoomCase{false, "rm_intro", "rm_intro", false, kNone, kNone},
        // In the menu chapter no room is recorded and there is no room list.
        RoomCase{true, "rm_achievements", "rm_extra", false, kNone, kNone},
        RoomCase{true, "rm_collectable", "rm_extra", false, kNone, kNone},
        RoomCase{true, "rm_credits", "rm_credits", false, {"rm_credits.Exit"}, kNone},
        RoomCase{true, "rm_extra", "rm_menu", false, kNone, kNone},
        RoomCase{true, "rm_moregames", "rm_menu", false, kNone, kNone},
        RoomCase{true, "rm_sequel", "rm_menu", false, kNone, kNone},
        RoomCase{true, "rm_secretroom", "rm_menu", false, kNone, kNone},
        RoomCase{true, "rm_menu", "rm_menu", false, kNone, {"wnd_dialog_common"}},  // the quit question
        RoomCase{true, "rm_menu", "rm_menu", false, {"rm_menu.closeGearSubMenu"}, kNone, true},
        RoomCase{true, "rm_intro", "rm_intro", false, kNone, kNone}));

// --- what is on top goes first ---------------------------------------------------------------

TEST_F(BackButton, AWindowGoesFirstThenTheCloseUpThenTheRoomsTurn) {
  StartGame();
  f_.Run([&] { Shell().GotoSubRoom("zz_none", plat::Point{300, 300}); });
  H().Advance(1);
  f_.Run([&] { Shell().DialogWindowShow("common", "quit"); });
  H().Advance(1);
  ASSERT_EQ(Windows(), std::vector<std::string>{"wnd_dialog_common"});

  Back();
  EXPECT_TRUE(Windows().empty());
  EXPECT_TRUE(Shell().IsInSubRoom());
  EXPECT_EQ(MenuMessages(), 0u);

  // With no window up the close-up closes and the room stays.
  Back();
  EXPECT_FALSE(Shell().IsInSubRoom());
  EXPECT_EQ(OnScreen(), "rm_kitchen");
  EXPECT_EQ(MenuMessages(), 0u);
  EXPECT_TRUE(Windows().empty());

  Back();
  EXPECT_EQ(MenuMessages(), 1u);
  EXPECT_EQ(Windows(), kOptions);
}

TEST_F(BackButton, ATakenLockOverlayIsFreedButTheGamesOwnCoverIsNot) {
  StartGame();
  ASSERT_TRUE(S().Exists("obj_int_top_lock"));
  S().Create("obj_int_lock", plat::Kind::Object, "layer_interface");
  S().SetInput("obj_int_lock", true);
  S().SetInput("obj_int_top_lock", true);
  Back();
  EXPECT_FALSE(S().InputOn("obj_int_lock"));
  EXPECT_TRUE(S().InputOn("obj_int_top_lock"));
  // The dispatch goes on after it, but brings up no menu under the game's
  // own cover: it would open out of reach, with the level paused.
  EXPECT_EQ(MenuMessages(), 0u);
  EXPECT_EQ(Windows(), std::vector<std::string>{});
  S().SetInput("obj_int_lock", true);
  S().SetInput("obj_int_top_lock", false);
  Back();
  EXPECT_FALSE(S().InputOn("obj_int_lock"));
  EXPECT_EQ(MenuMessages(), 1u);
}

// A close-up's own sequence running under the input lock (a drop's
// animation, a puzzle's win): a closed close-up is detached and freezes its
// tracks, so the sequence would never end and the lock never come off. The
// button leaves the close-up to it; once the sequence is over it closes the
// close-up as ever.
TEST_F(BackButton, UnderTheLockACloseUpIsLeftToFinishItsSequence) {
  StartGame();
  S().Create("zz_pantry", plat::Kind::Object);
  S().Create("spr_pantry_jar", plat::Kind::Sprite, "zz_pantry");
  f_.Run([&] { Shell().GotoSubRoom("zz_pantry", plat::Point{300, 300}); });
  H().Advance(1);
  ASSERT_TRUE(Shell().IsInSubRoom());
  bool ended = false;
  f_.Run([&] {
    Core().Lock(1);
    f_.P().anim().Start("spr_pantry_jar", plat::Channel::Alpha, {{0, 0, {1}}, {3, 0, {0}}}, [&] {
      ended = true;
      Core().Lock(0);
    });
  });
  H().Advance(0.2);
  ASSERT_TRUE(S().InputOn("obj_int_top_lock"));

  Back();
  EXPECT_TRUE(Shell().IsInSubRoom());
  EXPECT_EQ(MenuMessages(), 0u);
  H().Advance(3);
  EXPECT_TRUE(ended) << "the sequence ends as it would";
  EXPECT_FALSE(S().InputOn("obj_int_top_lock"));

  Back();
  EXPECT_FALSE(Shell().IsInSubRoom());
  EXPECT_EQ(OnScreen(), "rm_kitchen");
  EXPECT_EQ(MenuMessages(), 0u);
}

// --- when it does nothing ---------------------------------------------------------------------

TEST_F(BackButton, TheSwitchTurnsItOffUntilTurnedOnOrTheNextStart) {
  StartGame();
  S().Create("obj_int_lock", plat::Kind::Object, "layer_interface");
  ASSERT_TRUE(Core().Call("EnableAndroidBackButton", Value::array({false})));
  Back();
  ExpectNothingHappened("rm_kitchen");
  EXPECT_TRUE(S().InputOn("obj_int_lock"));

  Core().back.EnableAndroidBackButton(true);
  Back();
  EXPECT_EQ(MenuMessages(), 1u);

  Core().back.EnableAndroidBackButton(false);
  f_.Run([&] { Shell().LevelSwitch("backtest"); });
  H().Advance(1);
  Back();
  EXPECT_EQ(MenuMessages(), 1u);
}

TEST_F(BackButton, WithoutProfilesNothingHappens) {
  StartGame();
  f_.P().profiles().Delete("player");
  ASSERT_EQ(f_.P().profiles().Current(), plat::ProfileStore::kNoProfiles);
  Back();
  ExpectNothingHappened("rm_kitchen");
}

TEST_F(BackButton, ADamagedProfileListStopsItInTheMainMenuOnly) {
  StartMenu("rm_menu");
  std::ofstream(H().Profiles() / "profiles.json") << "{ not a list";
  ASSERT_EQ(f_.P().profiles().Current(), plat::ProfileStore::kCorruptList);
  Back();
  ExpectNothingHappened("rm_menu");

  f_.Run([&] { Shell().GotoRoom("rm_extra"); });
  H().Advance(1);
  Back();
  EXPECT_EQ(OnScreen(), "rm_menu");
}

TEST(BackButtonPlatform, OffAndroidTheShellDoesNotPassThePressOn) {
  testchapter::Fixture f;
  f.H().Start("testchapter");
  f.H().Advance(1);
  f.H().ClearMessages();
  f.Run([&] { f.P().BackButton(); });
  f.H().Advance(1);
  EXPECT_TRUE(f.H().MessagesNamed("Event_ButtonMenu_Click").empty());
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");
}

// --- the list search ----------------------------------------------------------------------------

TEST(BackButtonFindIndex, CountsFromOneAndAnswersZeroForNone) {
  const std::vector<std::string> list = {"rm_a", "rm_b", "rm_a"};
  EXPECT_EQ(game::BackButton::FindIndex({}, "rm_a"), 0u);
  EXPECT_EQ(game::BackButton::FindIndex(list, "rm_a"), 1u);
  EXPECT_EQ(game::BackButton::FindIndex(list, "rm_b"), 2u);
  EXPECT_EQ(game::BackButton::FindIndex(list, "rm_c"), 0u);
  EXPECT_EQ(game::BackButton::FindIndex(list, ""), 0u);
}

}  // namespace
