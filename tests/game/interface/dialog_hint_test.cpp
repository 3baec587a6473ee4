// The teleport hint dialog in a small chapter of its own: the hall with a
// chest close-up, and a tower that the map has neither opened nor freed.
// The show with the room's picture, the travel (out of the close-up first),
// the hide with the core's mark cleared at the end of its fade, a show
// during that fade, and the close control.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/int_dialog_hint.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/module_base.h"
#include "game/shared/common.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"
#include "game/shared/subroom.h"
#include "game/testchapter/testchapter.h"
#include "platform/cursors.h"
#include "platform/sound.h"

namespace {

using plat::Value;

// The same name is used for the registered module, the asset paths and LevelLoad; they have to
// agree for the rooms to be found.
constexpr std::string_view kChapter = "hintdlgchapter";
// Names both the dialog's module, which SetUp looks for, and its root object in the scene.
const std::string kRoot = "int_dialog_hint";
const std::string kPicture = "spr_int_dialog_hint";
const std::string kTeleport = "obj_int_dialog_hint_teleport";
const std::string kClose = "obj_int_dialog_hint_close";
const std::string kCloseGlow = "spr_int_dialog_hint_close_focus";
const std::string kShowSound = "assets/levels/common/audio/aud_clk_teleport";
const std::string kTravelSound = "assets/levels/common/audio/aud_clk_teleport2";

// Shared by the rooms and the tests and kept for the life of the process, so SetUp clears it and
// each test sees only its own entries.
std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// One class serves both rooms, told apart by name. PreOpen is logged for either, while only the
// hall defines the close-up.
class Room : public game::RoomModule {
 public:
  Room(plat::Platform& p, std::string name) : RoomModule(p), name_(std::move(name)) {}
  void Init() override {
    if (name_ != "rm_hall") return;
    game::CloseUp& chest = plat_.modules().Get<game::subroom>("subroom")->Define("zz_chest");
    // Logged so that a test can compare the moment the close-up is left with the moment the next
    // room opens.
    chest.PreClose = [] { Log().push_back("zz_chest.PreClose"); };
  }
  void PreOpen() override { Log().push_back(name_ + ".PreOpen"); }

 private:
  std::string name_;
};

class Chapter : public game::ChapterModule {
 public:
  using ChapterModule::ChapterModule;
  // The shell's tables are filled and the dialog is added before LevelLoad, which brings up the
  // hall.
  void Start(const Value&) override {
    game::common& shell = testchapter::Shell(plat_);
    game::GameHub& g = shell.game();
    g.room_names = {"rm_hall", "rm_tower"};
    g.zz_end_pos["zz_chest"] = {512, 384};
    g.map_rooms["rm_hall"] = {.open = true};
    // Closed and blocked at once, so a journey that asked the map would not reach the tower.
    g.map_rooms["rm_tower"] = {.open = false, .blocked = true};
    plat_.modules().Call("interface_impl", "DialogHintAdd");
    shell.LevelLoad(std::string(kChapter), "std", "rm_hall");
  }
};

class DialogHint : public ::testing::Test {
 public:
  // Modules and room assets are registered before the start, because the chapter loads the hall
  // straight away. The log is cleared after the start, which may already have written to it.
  void SetUp() override {
    hoatest::Harness& h = f_.H();
    plat::Modules& mods = P().modules();
    testchapter::Add<Chapter>(mods, "assets/levels/hintdlgchapter/mod_hintdlgchapter", "hintdlgchapter");
    for (const std::string room : {"rm_hall", "rm_tower"}) {
      // substr(3) drops "rm_", so "rm_hall" gives "levels/hintdlgchapter/rm_hall/mod_hall".
      const std::string path = "levels/hintdlgchapter/" + room + "/mod_" + room.substr(3);
      // The name is captured by copy: the factory may be called after this pass of the loop, when
      // the loop's own string is gone.
      mods.Register("assets/" + path, room, [room](plat::Platform& p) { return std::make_unique<Room>(p, room); });
      Value objects = Value::array({Value{{"name", room}, {"kind", "object"}}});
      if (room == "rm_hall")
        objects.push_back(Value{{"name", "zz_chest"}, {"kind", "sprite"}, {"width", 400}, {"height", 300}});
      h.WriteAsset(path + ".json", Value{{"objects", objects}});
    }
    h.Start(std::string(kChapter));
    h.Advance(2);
    ASSERT_EQ(game::GetCurrentRoom(P()), "rm_hall");
    ASSERT_TRUE(P().modules().Find(kRoot));
    Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  game::common_impl& C() { return *P().modules().Get<game::common_impl>("common_impl"); }
  game::interface_impl& Impl() { return *P().modules().Get<game::interface_impl>("interface_impl"); }
  game::common& Shell() { return testchapter::Shell(P()); }
  template <class F>
  void Run(F&& f) {
    f_.Run(std::forward<F>(f));
  }
  void Advance(double s) { f_.H().Advance(s); }
  // As the hint selection asks for the dialog: the mark first.
  void Show(const std::string& room, const char* step = "get_tower_key") {
    Run([&] {
      C().show_hint.dialog = step;
      Impl().DialogHintShow(room);
    });
  }
  void Hide() {
    Run([&] { Impl().DialogHintHide(); });
  }
  double Alpha(const std::string& o) { return S().Get(o, plat::Prop::Alpha); }
  bool Up() { return S().Active(kRoot) && S().Visible(kRoot) && S().InputOn(kRoot); }
  // More than the opposite of Up: while the dialog fades out its input is off but it is still
  // visible, and then neither of the two holds.
  bool Gone() { return !S().Active(kRoot) && !S().Visible(kRoot) && !S().InputOn(kRoot); }
  // Counts only sounds on the effects channel that are playing right now; the same file on another
  // channel would not do.
  bool Heard(const std::string& path) {
    for (const plat::SoundInfo* s : P().sound().Playing())
      if (s->path == path && s->channel == plat::SoundChannel::Effects) return true;
    return false;
  }

  testchapter::Fixture f_;
};

TEST_F(DialogHint, ShowFadesInTheTargetRoomsPicture) {
  ASSERT_TRUE(Gone());
  Show("rm_tower");
  EXPECT_TRUE(Up()) << "clickable from the start of its fade";
  EXPECT_TRUE(Heard(kShowSound));
  EXPECT_TRUE(S().Visible(kPicture) && S().InputOn(kPicture));
  EXPECT_EQ(S().GetResource(kPicture), "assets/levels/hintdlgchapter/rm_tower/miniback_hint");
  Advance(0.15);
  // 0.15 s of a fade of 0.3 s.
  EXPECT_NEAR(Alpha(kRoot), 0.5, 1e-9);
  Advance(0.2);
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 1);
  EXPECT_TRUE(Up());
  EXPECT_EQ(C().show_hint.dialog, "get_tower_key");
}

// The dialog says where it leads, in the places' names for running text,
// not their labels; a place not named yet is only "another place", never a
// string id.
TEST_F(DialogHint, SaysWhereTheTravelLeads) {
  P().strings().Set("lbl_rm_tower", "inside the tower");
  P().strings().Set("lbl_zz_chest", "the chest, close up");
  // The cellar gets a label but no name, so a dialog that fell back on labels would be caught by
  // the last case.
  P().strings().Set("lbl_rm_cellar", "down in the cellar");
  P().strings().Set("name_rm_tower", "the tower");
  P().strings().Set("name_zz_chest", "the chest");
  struct Case {
    const char* room;
    std::optional<std::string_view> closeup;
    std::string text;
  };
  // An unnamed room becomes "another place", while an unnamed close-up is simply left out and the
  // sentence ends with the room.
  for (const Case& c : {Case{"rm_tower", std::nullopt, "Your next step waits in the tower. Go there?"},
                        Case{"rm_tower", "zz_chest", "Your next step waits in the tower, at the chest. Go there?"},
                        Case{"rm_tower", "zz_unlabelled", "Your next step waits in the tower. Go there?"},
                        Case{"rm_cellar", std::nullopt, "Your next step waits in another place. Go there?"}}) {
    SCOPED_TRACE(std::string(c.room) + " " + std::string(c.closeup.value_or("")));
    Run([&] {
      C().show_hint.dialog = "get_tower_key";
      Impl().DialogHintShow(c.room, c.closeup);
    });
    EXPECT_EQ(S().ShownText("txt_int_dialog_hint"), c.text);
    EXPECT_EQ(S().ShownText("txt_int_dialog_hint_teleport"), "Go there");
    Hide();
    // Longer than the fade-out of 1 s, so the next case starts with the dialog fully down.
    Advance(1.1);
  }
  EXPECT_EQ(P().trace().Seams(), std::vector<std::string>{});
}

// Neither the picture nor the teleport control asks the map: the tower is
// reached although it is closed and blocked there.
TEST_F(DialogHint, TravelLeavesAnOpenCloseUpFirstThenHides) {
  struct Case {
    std::string control;
    bool from_closeup;
  };
  for (const Case& c : {Case{kPicture, true}, Case{kTeleport, false}}) {
    SCOPED_TRACE(c.control);
    // The first round ends in the tower, so the second has to be brought back to the hall before
    // it can travel again.
    Run([&] { Shell().GotoRoom("rm_hall"); });
    Advance(2);
    if (c.from_closeup) {
      Run([&] { Shell().GotoSubRoom("zz_chest"); });
      Advance(1.7);
      ASSERT_EQ(Shell().GetCurrentSubRoom(), "zz_chest");
    }
    Show("rm_tower");
    Advance(0.4);
    // Drops what the way back to the hall and into the close-up logged, leaving only the journey
    // that the press sets off.
    Log().clear();

    ASSERT_TRUE(f_.H().Press(c.control));
    EXPECT_TRUE(Heard(kTravelSound));
    // Input goes off at the press itself, so a second press during the fade cannot start another
    // journey.
    EXPECT_FALSE(S().InputOn(kRoot)) << "the dialog hides";
    Advance(2.5);
    EXPECT_EQ(game::GetCurrentRoom(P()), "rm_tower");
    EXPECT_EQ(Shell().GetCurrentSubRoom(), "");
    std::vector<std::string> expected{"rm_tower.PreOpen"};
    // The close-up's PreClose must come before the tower's PreOpen. Since the whole list is
    // compared, a wrong order or a second call fails too.
    if (c.from_closeup) expected.insert(expected.begin(), "zz_chest.PreClose");
    EXPECT_EQ(Log(), expected);
    EXPECT_TRUE(S().Active("rm_tower") && S().InputOn("rm_tower"));
    EXPECT_FALSE(S().IsAttached(S().IndexOf("rm_hall"))) << "the hall is off screen";
    EXPECT_TRUE(Gone());
    EXPECT_FALSE(C().show_hint.dialog.has_value());
  }
}

// The map's opening hides the dialog this way too.
TEST_F(DialogHint, HideClearsTheMarkOneSecondLaterAndTheNextShowOpensAgain) {
  Show("rm_tower");
  Advance(0.4);
  Hide();
  EXPECT_FALSE(S().InputOn(kRoot));
  Advance(0.95);
  // 0.95 s after the hide the mark is still there, and 0.1 s later it is gone: it is cleared with
  // the end of the fade and not with the hide.
  EXPECT_EQ(C().show_hint.dialog, "get_tower_key") << "set while it fades out";
  EXPECT_TRUE(S().Visible(kRoot));
  Advance(0.1);
  EXPECT_FALSE(C().show_hint.dialog.has_value());
  EXPECT_TRUE(Gone());

  // A hide with the dialog down changes nothing on screen.
  Hide();
  // Waits out the second hide in full, so that nothing it may have left running can touch the show
  // that follows.
  Advance(1.1);
  EXPECT_TRUE(Gone());

  // Another step than before, so the mark checked at the end can only come from this show.
  Show("rm_tower", "use_tower_key");
  Advance(0.4);
  EXPECT_TRUE(Up());
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 1);
  EXPECT_EQ(C().show_hint.dialog, "use_tower_key");
}

TEST_F(DialogHint, ShowDuringTheFadeOutEndsShownWithTheMarkSet) {
  Show("rm_tower");
  Advance(0.4);
  Hide();
  Advance(0.5);
  Show("rm_tower");
  // 2 s after the hide, well past the point at 1 s where it would have cleared the mark and taken
  // the dialog down. Both must survive, so the new show has to put an end to the old fade's last
  // step.
  Advance(1.5);
  EXPECT_TRUE(Up());
  EXPECT_DOUBLE_EQ(Alpha(kRoot), 1);
  EXPECT_EQ(C().show_hint.dialog, "get_tower_key");
}

// A show without a room has nowhere to send the player: the press only
// hides the dialog, and the hall stays on screen.
TEST_F(DialogHint, PressWithoutARoomOnlyHides) {
  Run([&] {
    C().show_hint.dialog = "get_tower_key";
    // Sent on the bus with an empty object, since DialogHintShow takes a room. The picture's path
    // is still put together, with nothing between its two slashes.
    P().bus().Send(game::Command_DialogHint_Show, Value::object());
  });
  Advance(0.4);
  EXPECT_EQ(S().GetResource(kPicture), "assets/levels/hintdlgchapter//miniback_hint");
  ASSERT_TRUE(f_.H().Press(kPicture));
  Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_hall");
  // The hall must also still take input: a journey begun and broken off could leave it on screen
  // but dead.
  EXPECT_TRUE(S().Active("rm_hall") && S().InputOn("rm_hall"));
  EXPECT_TRUE(Gone());
  EXPECT_FALSE(C().show_hint.dialog.has_value());
}

TEST_F(DialogHint, CloseControlGlowsOnHoverAndHides) {
  Show("rm_tower");
  Advance(0.4);
  ASSERT_TRUE(f_.H().Enter(kClose));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_HAND");
  Advance(0.15);
  EXPECT_NEAR(Alpha(kCloseGlow), 0.5, 1e-9);
  ASSERT_TRUE(f_.H().Leave(kClose));
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
  Advance(0.05);
  // A full fade takes 0.3 s, so 0.05 s takes off a sixth: 0.5 falls to about 0.333, and the 0.1 s
  // that follow bring it to 0.
  EXPECT_NEAR(Alpha(kCloseGlow), 0.5 - 0.05 / 0.3, 1e-9) << "from where it stood, at the full fade's pace";
  Advance(0.1);
  EXPECT_DOUBLE_EQ(Alpha(kCloseGlow), 0);
  EXPECT_FALSE(Heard("assets/levels/common/audio/aud_menu_clk"));

  ASSERT_TRUE(f_.H().Press(kClose));
  Advance(1.05);
  EXPECT_TRUE(Gone());
  // Closing hides the dialog as a journey does, but the player stays in the hall.
  EXPECT_EQ(game::GetCurrentRoom(P()), "rm_hall");
}

}  // namespace
