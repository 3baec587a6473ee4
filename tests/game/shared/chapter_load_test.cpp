// Chapter loading with saved flags and start points, its failures, and the
// shell's room and close-up entries around the switchers.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/testchapter/testchapter.h"
#include "platform/touch.h"

namespace {

using ::testing::ElementsAre;
using ::testing::Not;
using ::testing::Contains;
using testchapter::Log;

// A stored profile for "player": the given records in "std" and a saved room.
void StoreProfile(testchapter::Fixture& f, const plat::Value& records, std::optional<std::string> room) {
  plat::Value g{{"gamemode", 3}, {"currentprogress", "std"}, {"progress", {{"std", records}}}};
  g["progress"]["std"]["common"] = {{"chapter", "testchapter"}, {"gamestart", true}};
  if (room) g["progress"]["std"]["common"]["currentroom"] = *room;
  f.P().profile_global() = g;
  ASSERT_TRUE(f.P().profiles().Save());
  f.P().profile_global() = plat::Value();
  Log().clear();
}

plat::Value Rec(int done, int start) { return plat::Value{{"done", done}, {"start", start}}; }

TEST(ChapterLoad, ResumesInTheSavedRoomWithDoneAndStartedStepsQueued) {
  testchapter::Fixture f;
  StoreProfile(f, {{"get_key", Rec(0, 1)}, {"stray", Rec(1, 1)}}, "rm_attic");
  f.H().ClearMessages();
  f.H().Start("testchapter");
  // A started step is queued like a done one; the attic runs its part on entry.
  EXPECT_THAT(Log(), Contains("sub get_key attic"));
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_attic");
  // Game mode applied, type and chapter written, missing records made,
  // records the list does not hold left alone.
  EXPECT_EQ(f.H().MessagesNamed(plat::msg::kGameModeChanged).at(0), (plat::Value{{"mode", 3}}));
  EXPECT_EQ(f.H().Profile()["currentprogress"], "std");
  EXPECT_EQ(f.H().Progress("opn_chest"), Rec(0, 0));
  EXPECT_EQ(f.H().Progress("stray"), Rec(1, 1));
  EXPECT_EQ(f.H().Progress("get_key"), Rec(0, 1));
  // The hall's part waits for the hall.
  EXPECT_EQ(f.Common().cmn().event_queue.Size(), 1u);
}

TEST(ChapterLoad, StartPointsRebuildTheRecords) {
  struct Case {
    const char* key;
    plat::Value get_key, opn_chest, use_key;
    const char* room;
    std::size_t queued;  // subscribers queued and still waiting after the start room's scan
  };
  const plat::Value kOff = Rec(0, 0), kOn = Rec(1, 1);
  for (const Case& c : {
           // prg_elem "opn_chest", start room rm_attic: steps before it are done.
           Case{"8", kOn, kOff, kOff, "rm_attic", 1},
           // a prg_elem not on the list: every step done.
           Case{"9", kOn, kOn, kOn, "rm_hall", 2},
           // the core's chapter start (no prg_elem, no room): all afresh.
           Case{"1", kOff, kOff, kOff, "rm_hall", 0},
           // no start point under the key: taken as saved.
           Case{"5", kOn, kOff, kOff, "rm_attic", 1},
       }) {
    SCOPED_TRACE(c.key);
    testchapter::Fixture f;
    StoreProfile(f, {{"get_key", kOn}, {"opn_chest", kOff}, {"use_key", {{"done", 0}, {"start", 0}, {"own", 7}}}},
                 "rm_attic");
    f.H().Start("testchapter", c.key);
    EXPECT_EQ(f.H().Progress("get_key"), c.get_key);
    EXPECT_EQ(f.H().Progress("opn_chest"), c.opn_chest);
    if (std::string_view(c.key) != "5") {
      EXPECT_EQ(f.H().Progress("use_key"), c.use_key) << "own fields dropped";
    }
    EXPECT_EQ(game::GetCurrentRoom(f.P()), c.room);
    EXPECT_EQ(f.Common().cmn().event_queue.Size(), c.queued);
  }
}

TEST(ChapterLoad, ASavedRoomThatIsNotALoadedRoomOfTheChapterFallsBackToTheStartRoom) {
  for (const char* saved : {"rm_kitchen", "rm_cellar", ""}) {
    SCOPED_TRACE(saved);
    testchapter::Fixture f;
    StoreProfile(f, plat::Value::object(), std::string(saved));
    f.H().Start("testchapter");
    EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");
  }
}

TEST(ChapterLoad, AProfileThatDoesNotLoadWritesNothingAndGoesToTheMenu) {
  // The stand-in menu notes its start; the real one then sets the profile
  // anew, and the damaged file stays aside.
  for (bool stub_menu : {true, false}) {
    SCOPED_TRACE(stub_menu);
    testchapter::Fixture f({.with_menu = stub_menu});
    StoreProfile(f, {{"get_key", Rec(1, 1)}}, "rm_attic");
    // Damage the stored file.
    for (const auto& e : std::filesystem::directory_iterator(f.H().Profiles()))
      if (e.path().filename() != "profiles.json" && e.path().filename().string().rfind("p", 0) == 0 &&
          e.path().extension() == ".json")
        std::ofstream(e.path(), std::ios::trunc) << "{ not json";
    f.H().Start("testchapter");
    EXPECT_TRUE(f.H().TraceHas("FATAL ERROR!!! Save doesn't exist!"));
    EXPECT_THAT(Log(), Not(Contains("hall.PreOpen")));
    if (stub_menu) {
      EXPECT_THAT(Log(), Not(Contains("save")));
      EXPECT_EQ(Log().back(), "menu.Start -");
    } else {
      EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_intro");
      bool kept = false;
      for (const auto& e : std::filesystem::directory_iterator(f.H().Profiles()))
        kept = kept || e.path().filename().string().find(".damaged-") != std::string::npos;
      EXPECT_TRUE(kept);
    }
  }
}

TEST(ChapterLoad, AFreshProfileGetsTheDefaults) {
  testchapter::Fixture f;
  f.H().Start("testchapter");
  EXPECT_EQ(f.H().Profile()["gamemode"], 0);
  EXPECT_EQ(plat::Str(game::progress::Common(f.P(), "ext")["chapter"]), "level4");
  EXPECT_EQ(plat::Str(game::progress::Common(f.P(), "std")["chapter"]), "testchapter");
  EXPECT_EQ(f.H().Profile()["achiev"].size(), 26u);
}

TEST(ChapterLoad, LevelSwitchTriggers) {
  EXPECT_EQ(game::common::LevelTrigger("level2", "2"), "common.Start('level2','2');");
  EXPECT_EQ(game::common::LevelTrigger("menu", "game"), "common.Start('menu','game');");
  EXPECT_EQ(game::common::LevelTrigger("level1", std::nullopt), "common.Start('level1');");
  // A number from scene data arrives as its text.
  testchapter::Fixture f;
  f.H().Start("testaway");
  f.Run([&] { f.P().modules().Call("common", "LevelSwitch", plat::Value::array({"testaway", 2})); });
  EXPECT_EQ(Log().back(), "testaway.Start 2");
}

class RoomEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.H().Start("testchapter");
    f_.H().Advance(0.5);
    Log().clear();
  }
  game::common& C() { return f_.Common(); }
  testchapter::Fixture f_;
};

TEST_F(RoomEntries, ASideTripKeepsTheRecordedRoomsTheSavedRoomAndTheQueue) {
  C().AddSubscriber("use_x", [] { Log().push_back("sub use_x"); }, "rm_attic");
  C().AddSubscribersToQueue("use_x");
  f_.Run([&] { C().GotoRoom("rm_attic", 0, true); });
  f_.H().Advance(1.0);
  EXPECT_EQ(game::GetCurrentRoom(f_.P()), "rm_attic");
  EXPECT_EQ(C().GetCurrentRoom(), std::optional<std::string>("rm_hall"));
  EXPECT_EQ(game::progress::SavedRoom(f_.P()), "rm_hall");
  EXPECT_EQ(C().cmn().event_queue.Size(), 1u);
  // Back to the recorded room.
  f_.Run([&] { C().GotoRoom(*C().GetCurrentRoom()); });
  EXPECT_EQ(C().GetPrevRoom(), std::optional<std::string>("rm_attic"));
}

TEST_F(RoomEntries, WhileTheMenuRunsNothingIsRecordedOrScanned) {
  C().cmn().is_inmenunow = true;
  C().AddSubscriber("use_x", [] { Log().push_back("sub use_x"); }, "rm_attic");
  C().AddSubscribersToQueue("use_x");
  f_.Run([&] { C().GotoRoom("rm_attic"); });
  f_.H().Advance(1.0);
  EXPECT_EQ(game::GetCurrentRoom(f_.P()), "rm_attic");
  EXPECT_EQ(C().GetCurrentRoom(), std::optional<std::string>("rm_hall"));
  EXPECT_THAT(Log(), Not(Contains("sub use_x")));
}

TEST_F(RoomEntries, CloseUpOpenPoints) {
  struct Case {
    const char* zz;
    std::optional<plat::Point> given;
    plat::Point end;
  };
  f_.P().modules().Get<game::subroom>("subroom")->Define("zz_other");
  for (const Case& c : {Case{"zz_box", plat::Point{100, 100}, {480, 320}},  // the chapter's point wins
                        Case{"zz_other", plat::Point{200, 250}, {200, 250}},
                        Case{"zz_other", std::nullopt, {512, 384}}}) {
    SCOPED_TRACE(c.zz);
    if (!f_.P().scene().Exists(c.zz)) f_.P().scene().Create(c.zz, plat::Kind::Object);
    f_.Run([&] { C().GotoSubRoom(c.zz, plat::Point{10, 20}, c.given); });
    EXPECT_TRUE(C().IsInSubRoom());
    EXPECT_EQ(C().GetCurrentSubRoom(), c.zz);
    f_.H().Advance(0.5);
    EXPECT_EQ(f_.P().scene().GetPos(c.zz), c.end);
    f_.Run([&] { C().CloseSubRoom(); });
    EXPECT_FALSE(C().IsInSubRoom()) << "false from the call on, while it still zooms out";
    f_.H().Advance(0.5);
    EXPECT_EQ(f_.P().scene().GetPos(c.zz), (plat::Point{10, 20}));
  }
}

TEST_F(RoomEntries, ACloseUpOpenedWithoutAStartPointGrowsFromThePointer) {
  f_.P().input().PointerMove({700, 600});
  f_.Run([&] { C().GotoSubRoom("zz_box"); });
  f_.H().Advance(1.0 / 60);
  EXPECT_NEAR(f_.P().scene().GetPos("zz_box").x, 700, 3);
  EXPECT_NEAR(f_.P().scene().GetPos("zz_box").y, 600, 3);
}

TEST_F(RoomEntries, ApplyObjTestsWithinTheOpenCloseUp) {
  plat::Scene& s = f_.P().scene();
  s.Create("inv_probe", plat::Kind::Object, "layer_interface");
  s.SetInputRect("inv_probe", plat::Rect{-10, -10, 20, 20});
  s.SetPos("inv_probe", 900, 400);  // over the hall's door
  EXPECT_TRUE(C().ApplyObj("inv_probe", "grm_hall_attic"));
  f_.Run([&] { C().GotoSubRoom("zz_box", plat::Point{300, 200}); });
  f_.H().Advance(0.5);
  EXPECT_FALSE(C().ApplyObj("inv_probe", "grm_hall_attic")) << "the room behind the close-up";
  const plat::Point close = s.ToField("obj_box_close");
  s.SetPos("inv_probe", close.x, close.y);
  EXPECT_TRUE(C().ApplyObj("inv_probe", "obj_box_close"));
}

}  // namespace
