// The chapter map: the rooms' records as the story opens, blocks and counts
// them, their marks in each game mode, the finds marker, the here marker,
// travel by a click and the hover of a room.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "game/mapchapter/mapchapter.h"
#include "game/shared/interface/interface.h"
#include "game/shared/room.h"

namespace {

using mapchapter::Fixture;
using plat::Value;

// Marker checks compare whole resource paths, so each expected name is put behind this folder.
const std::string kRes = "assets/interface/resources/map/";

// --- marks by game mode ---------------------------------------------------------------

struct ModeCase {
  // One mode with the answer expected in it: marks tells whether task marks show. A null
  // custom_tasks leaves the profile as the fixture made it, which differs from an explicit 0.
  const char* name;
  int gamemode;
  Value custom_tasks;  // null: the default
  bool marks;
};

class MapMarksByMode : public ::testing::TestWithParam<ModeCase> {};

// The garden opened with its one task done, the tower opened with its step
// held back (no rope yet), the attic blocked before it was ever opened, the
// hall with its bell to ring.
TEST_P(MapMarksByMode, ShowTasksOnlyWhereTheModeDoes) {
  const ModeCase& c = GetParam();
  Fixture f(c.gamemode);
  // Written before the map opens, so that the opening already finds the player's own setting.
  if (!c.custom_tasks.is_null()) f.H().Profile()["custom_gamemode"]["tasks"] = c.custom_tasks;
  f.Steps({"opn_garden", "clk_well", "opn_tower", "blk_attic"});
  f.OpenMap();
  ASSERT_TRUE(f.MapOpen());

  EXPECT_EQ(f.Alpha("spr_int_map_all_task_fulfilled"), c.marks ? 1 : 0);
  EXPECT_EQ(f.Alpha("spr_int_map_task_to_fulfill"), c.marks ? 1 : 0);
  EXPECT_EQ(f.Alpha("spr_int_map_collectibles"), 1) << "the finds legend shows in every mode";

  EXPECT_EQ(f.Marker("rm_hall"), kRes + "task");
  EXPECT_EQ(f.MarkerShown("rm_hall"), c.marks) << "the bell is a step the hint finds";
  EXPECT_EQ(f.MarkerShown("rm_garden"), c.marks);
  // The check mark depends on the mode as well as on the task: the garden's task is done in every
  // case, but without marks the marker keeps its plain task picture.
  EXPECT_EQ(f.Marker("rm_garden"), kRes + (c.marks ? "task_check" : "task"));
  EXPECT_FALSE(f.MarkerShown("rm_tower")) << "the rope is not in hand";
  EXPECT_EQ(f.CollectShown("rm_garden"), c.marks) << "two finds, none made";
  EXPECT_FALSE(f.CollectShown("rm_attic")) << "not open, and nothing to find";

  // Unexplored, though blocked: the clouds and the unknown marker in every mode.
  EXPECT_TRUE(f.MarkerShown("rm_attic"));
  EXPECT_EQ(f.Marker("rm_attic"), kRes + "unknown");
  // An unexplored room shows all three clouds and runs them; an opened one has them at opacity 0
  // and stopped, so hidden clouds do not go on animating.
  for (int i = 1; i <= 3; ++i) {
    const std::string cloud = "anm_int_map_rm_attic_cloud_" + std::to_string(i);
    EXPECT_EQ(f.Alpha(cloud), 1);
    EXPECT_TRUE(f.P().anim().Running(cloud, plat::Channel::Frame));
    const std::string gone = "anm_int_map_rm_garden_cloud_" + std::to_string(i);
    EXPECT_EQ(f.Alpha(gone), 0);
    EXPECT_FALSE(f.P().anim().Running(gone, plat::Channel::Frame));
  }
}

// Modes 0 to 2 have a fixed answer, and mode 3 asks the profile: 1 shows the marks, 0 hides them,
// no entry shows them. The lambda turns the name field into the test's suffix, so names must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Modes, MapMarksByMode,
                         ::testing::Values(ModeCase{"casual", 0, Value(), true},
                                           ModeCase{"advanced", 1, Value(), false},
                                           ModeCase{"hardcore", 2, Value(), false},
                                           ModeCase{"custom_tasks_on", 3, 1, true},
                                           ModeCase{"custom_tasks_off", 3, 0, false},
                                           ModeCase{"custom_default", 3, Value(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the room records ------------------------------------------------------------------

TEST(MapRooms, OpenAndBlockFollowTheStoryAndComeBackAtAChapterStart) {
  Fixture f;
  EXPECT_TRUE(f.Room("rm_hall").open);
  EXPECT_FALSE(f.Room("rm_garden").open);
  // The well is the garden's one task, so this single step takes its count from 1 to 0 and marks
  // it done.
  f.Steps({"opn_garden", "opn_attic", "blk_attic", "clk_well"});
  EXPECT_TRUE(f.Room("rm_garden").open);
  EXPECT_EQ(f.Room("rm_garden").tasks_done, 1);
  EXPECT_TRUE(f.Room("rm_attic").open) << "a block leaves the room open";
  EXPECT_TRUE(f.Room("rm_attic").blocked);
  EXPECT_EQ(f.Alpha("spr_int_map_rm_garden"), 1);
  EXPECT_EQ(f.Alpha("spr_int_map_rm_garden_icon"), 1);

  // Nothing of the map is saved: the start's table and the done steps rebuild it.
  f.Restart();
  EXPECT_TRUE(f.Room("rm_garden").open);
  // The restart sets the count back to 1 and the replayed well step takes it to 0 again. Had the
  // old 0 been kept, the replay would give -1 and the room would not come out as done.
  EXPECT_EQ(f.Room("rm_garden").task_count, 0);
  EXPECT_EQ(f.Room("rm_garden").tasks_done, 1);
  EXPECT_TRUE(f.Room("rm_attic").blocked);
  EXPECT_FALSE(f.Room("rm_tower").open);

  // An open step after the block opens the room again.
  f.Run([&] { f.Map().OpenRoom("rm_attic"); });
  EXPECT_FALSE(f.Room("rm_attic").blocked);
}

TEST(MapRooms, ARoomOffTheTableGetsNoRecord) {
  Fixture f;
  // All three calls must leave a room without a record alone; a careless lookup by name could
  // create one, and the later opening would then meet a room with no objects.
  f.Run([&] {
    f.Map().OpenRoom("rm_nowhere");
    f.Map().BlockRoom("rm_nowhere");
    f.Map().DecreaseRoomTasks("rm_nowhere");
  });
  EXPECT_FALSE(f.G().map_rooms.contains("rm_nowhere"));
  f.OpenMap();
  EXPECT_TRUE(f.MapOpen());
}

// A starting count, how often it is decreased, and the tasks_done value expected at the end.
struct TaskCase {
  int count;
  int decrements;
  int done;
};

class MapRoomTasks : public ::testing::TestWithParam<TaskCase> {};

// Done only when the count comes to exactly 0.
TEST_P(MapRoomTasks, DoneAtExactlyZero) {
  const TaskCase& c = GetParam();
  Fixture f;
  // Overwrites the count of the start's table, so the case does not depend on what the chapter
  // gives the attic.
  f.Room("rm_attic").task_count = c.count;
  f.Run([&] {
    for (int i = 0; i < c.decrements; ++i) f.Map().DecreaseRoomTasks("rm_attic");
  });
  EXPECT_EQ(f.Room("rm_attic").task_count, c.count - c.decrements);
  EXPECT_EQ(f.Room("rm_attic").tasks_done, c.done);
}

// {2, 3, 1} passes 2, 1, 0, -1: done is set at 0 and stays set below it. {0, 1, 0} goes from 0 to
// -1 without coming to 0, so it stays undone; {99, 5, 0} stops at 94.
INSTANTIATE_TEST_SUITE_P(Counts, MapRoomTasks,
                         ::testing::Values(TaskCase{1, 1, 1}, TaskCase{2, 1, 0}, TaskCase{2, 3, 1},
                                           TaskCase{0, 1, 0}, TaskCase{99, 5, 0}));

TEST(MapRooms, ARoomOf99TasksNeverChecksAndFollowsTheHint) {
  Fixture f;
  f.Steps({"opn_tower"});
  // 99 - 1 = 98, far from 0, so the marker keeps the task picture. Whether it shows is then up to
  // the hint: hidden while the tower's step waits for the rope.
  f.Run([&] { f.Map().DecreaseRoomTasks("rm_tower"); });
  f.OpenMap();
  EXPECT_EQ(f.Marker("rm_tower"), kRes + "task");
  EXPECT_FALSE(f.MarkerShown("rm_tower"));
  // Closed and opened again around each step, so that every check looks at marks worked out for a
  // fresh opening.
  f.CloseMap();

  f.Steps({"get_rope"});
  f.OpenMap();
  EXPECT_EQ(f.Marker("rm_tower"), kRes + "task");
  EXPECT_TRUE(f.MarkerShown("rm_tower")) << "with the rope in hand the hook is a step";
  f.CloseMap();

  f.Steps({"use_rope"});
  f.OpenMap();
  // The hook was the tower's last step to offer, so the marker goes although the count is nowhere
  // near 0.
  EXPECT_FALSE(f.MarkerShown("rm_tower"));
}

// Opened, then blocked: the blocked marker and the grey look whatever the
// mode; its popup still shows, and a click is refused with its caption.
TEST(MapRooms, ABlockedOpenedRoomIsGreyAndRefusesTravel) {
  // One mode with task marks and one without, to show that the blocked look does not depend on
  // them.
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    // Built anew inside the loop, so the second mode does not inherit the first one's opened and
    // blocked records.
    Fixture f(mode);
    f.Steps({"opn_attic", "blk_attic"});
    f.OpenMap();
    EXPECT_TRUE(f.MarkerShown("rm_attic"));
    EXPECT_EQ(f.Marker("rm_attic"), kRes + "blocked");
    EXPECT_EQ(f.S().Get("spr_int_map_rm_attic", plat::Prop::R), 0.4);
    EXPECT_EQ(f.S().Get("spr_int_map_rm_attic", plat::Prop::B), 0.4);

    EXPECT_TRUE(f.H().Enter("spr_int_map_rm_attic"));
    f.H().Advance(0.5);
    EXPECT_EQ(f.S().GetText("txt_int_popup"), "pop_attic");
    // The hover ends before the click, so the caption checked below comes from the refusal.
    f.H().Leave("spr_int_map_rm_attic");

    f.H().Click("spr_int_map_rm_attic");
    f.H().Advance(0.1);
    EXPECT_EQ(f.Caption(), "bbt_blocked_map_clk");
    EXPECT_TRUE(f.MapOpen());
    EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");

    // Opened again: the colour comes back at the next opening.
    f.CloseMap();
    f.Run([&] { f.Map().OpenRoom("rm_attic"); });
    f.OpenMap();
    EXPECT_EQ(f.S().Get("spr_int_map_rm_attic", plat::Prop::R), 1);
  }
}

// The two refusals differ by cause: the garden is merely not open yet, the attic is blocked by the
// story, and each has its own caption.
TEST(MapRooms, RoomsNotYetOpenRefuseWithTheirCaption) {
  Fixture f;
  f.Steps({"blk_attic"});
  f.OpenMap();
  f.H().Click("spr_int_map_rm_garden");
  // As long as the travel tests wait for a journey to finish, so a map still open after it means
  // that none began.
  f.H().Advance(2);
  EXPECT_EQ(f.Caption(), "bbt_wrong_map_clk");
  EXPECT_TRUE(f.MapOpen());

  // Blocked before it was ever opened: still unexplored, no popup on hover.
  f.H().Enter("spr_int_map_rm_attic");
  f.H().Advance(0.5);
  EXPECT_NE(f.S().GetText("txt_int_popup"), "pop_attic");
  EXPECT_EQ(f.Marker("rm_attic"), kRes + "unknown");
  f.H().Click("spr_int_map_rm_attic");
  f.H().Advance(2);
  // For a room both unexplored and blocked the two answers part ways: the marker says unknown, but
  // the click gets the blocked caption.
  EXPECT_EQ(f.Caption(), "bbt_blocked_map_clk");
  EXPECT_TRUE(f.MapOpen());
}

// --- the finds marker --------------------------------------------------------------------

struct FindCase {
  // The number of finds recorded before the map opens. At -1 the loop below makes no call at all,
  // so the room has no entry in the profile.
  int found;  // -1: no count recorded
  bool shown;
};

class MapFinds : public ::testing::TestWithParam<FindCase> {};

// The garden hides two finds; the marker shows while fewer were made.
TEST_P(MapFinds, MarkerShowsWhileTheRoomHidesSomething) {
  const FindCase& c = GetParam();
  Fixture f;
  f.Steps({"opn_garden"});
  f.Run([&] {
    for (int i = 0; i < c.found; ++i)
      f.P().modules().Call("int_map_impl", "AddRoomCollectible", Value::array({"rm_garden"}));
  });
  // Skipped for -1, where there is no entry to read; indexing the profile could itself add one and
  // change what the map sees.
  if (c.found > 0) {
    EXPECT_EQ(f.H().Profile()["collect_found"]["rm_garden"], c.found);
  }
  f.OpenMap();
  EXPECT_EQ(f.CollectShown("rm_garden"), c.shown);
}

// The garden hides 2. No entry counts as none found, so the marker shows; 3 is more than there is
// and must hide it just as 2 does.
INSTANTIATE_TEST_SUITE_P(Counts, MapFinds,
                         ::testing::Values(FindCase{-1, true}, FindCase{1, true}, FindCase{2, false},
                                           FindCase{3, false}));

TEST(MapFindsRecorded, AFlowerAndACollectableTakenInTheRoomClearItsMarker) {
  Fixture f;
  f.Steps({"opn_garden"});
  // The finds are booked to the room the player is in, so the player has to stand in the garden
  // before taking them.
  f.GoTo("rm_garden");
  f.Run([&] { f.P().modules().Call("interface_impl", "GetBonus", Value::array({4, 1})); });
  f.H().Advance(3);
  f.OpenMap();
  EXPECT_TRUE(f.CollectShown("rm_garden")) << "one of two found";
  f.CloseMap();

  // The second find comes by another route than the first, through common_impl, and must add to
  // the same count: 1 + 1 = 2 hides the marker.
  f.Run([&] { f.P().modules().Call("common_impl", "GetCollectable", Value::array({3})); });
  f.H().Advance(3);
  EXPECT_EQ(f.H().Profile()["collect_found"]["rm_garden"], 2);
  f.OpenMap();
  EXPECT_FALSE(f.CollectShown("rm_garden"));
}

TEST(MapFindsRecorded, NothingIsRecordedWithoutTheProfilesTable) {
  Fixture f;
  f.Steps({"opn_garden"});
  // Removes the whole table, not just the garden's entry. The recorder must not create it again,
  // and without it the marker stays hidden, whereas a table that merely lacks the room shows the
  // marker.
  f.H().Profile().erase("collect_found");
  f.Run([&] { f.Map().AddRoomCollectible("rm_garden"); });
  EXPECT_FALSE(f.H().Profile().contains("collect_found"));
  f.OpenMap();
  EXPECT_FALSE(f.CollectShown("rm_garden"));
}

// --- opening, closing, here marker, travel ------------------------------------------------------

TEST(MapShow, OpeningPausesTheLevelAndHidesTheTeleportDialog) {
  Fixture f;
  // Drops the start's messages, so the single hide message counted below is the one from opening
  // the map.
  f.H().ClearMessages();
  f.OpenMap();
  EXPECT_TRUE(f.P().LevelPaused());
  EXPECT_EQ(f.Core().is_in_map, 1);
  // A reference to the live list, not a copy: after the close the same name shows that the map was
  // taken off it.
  const auto& shown = f.P().modules().Get<game::interface>("interface")->IntShownList();
  // An assert, because calling back() on an empty list would be undefined.
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "int_map");
  EXPECT_EQ(f.H().MessagesNamed(game::Command_DialogHint_Hide).size(), 1u);
  EXPECT_EQ(f.Alpha("int_map"), 1);
  EXPECT_TRUE(f.S().InputOn("obj_int_map_impl_close"));
  // The here marker is attached to the object of the player's room, so its parent tells which room
  // it points at.
  EXPECT_EQ(f.S().ParentName("spr_int_map_here"), "obj_int_map_rm_hall");
  EXPECT_EQ(f.S().GetResource("spr_int_map_here"), kRes + "cindy");

  f.H().Click("obj_int_map_impl_close");
  f.H().Advance(0.5);
  EXPECT_FALSE(f.P().LevelPaused());
  EXPECT_EQ(f.Core().is_in_map, 0);
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(f.S().Active("int_map"));
}

TEST(MapTravel, AClickOnAnOpenRoomGoesThere) {
  Fixture f;
  f.Steps({"opn_garden"});
  f.OpenMap();
  EXPECT_TRUE(f.H().Click("spr_int_map_rm_garden"));
  f.H().Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
  EXPECT_FALSE(f.MapOpen());

  f.OpenMap();
  EXPECT_EQ(f.S().ParentName("spr_int_map_here"), "obj_int_map_rm_garden");
  // The room the player is in only closes the map.
  f.H().Click("spr_int_map_rm_garden");
  f.H().Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
  EXPECT_FALSE(f.MapOpen());

  // A click that comes when the map is not open does nothing.
  f.Run([&] { f.Map().ClkMapRoom("rm_hall"); });
  f.H().Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
}

TEST(MapTravel, FromACloseUp) {
  Fixture f;
  f.Steps({"opn_garden"});
  // A close-up of the hall. The map goes by the hall and not by the close-up, which is why a click
  // on the hall counts as the player's own room.
  f.Run([&] { mapchapter::Shell(f.P()).GotoSubRoom("zz_box"); });
  f.H().Advance(1.7);
  ASSERT_TRUE(mapchapter::Shell(f.P()).IsInSubRoom());

  // Its own room: the map closes, the close-up stays.
  f.OpenMap();
  f.H().Click("spr_int_map_rm_hall");
  f.H().Advance(2);
  EXPECT_TRUE(mapchapter::Shell(f.P()).IsInSubRoom());
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_hall");

  f.OpenMap();
  f.H().Click("spr_int_map_rm_garden");
  f.H().Advance(2);
  // Travel to another room has to leave the close-up as well; otherwise the player would be in the
  // garden with the hall's close-up still on.
  EXPECT_FALSE(mapchapter::Shell(f.P()).IsInSubRoom());
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
}

TEST(MapTravel, InsideASceneOffTheMapTheRoomItWasEnteredFromLeadsBack) {
  Fixture f;
  f.Steps({"opn_garden"});
  f.GoTo("ho_study");
  ASSERT_EQ(game::GetCurrentRoom(f.P()), "ho_study");
  f.OpenMap();
  // The study has no place on the map, so the marker stands at the hall, from which it was
  // entered. The hall therefore counts as the player's room: clicking it closes the map and leaves
  // the player in the study.
  EXPECT_EQ(f.S().ParentName("spr_int_map_here"), "obj_int_map_rm_hall");
  f.H().Click("spr_int_map_rm_hall");
  f.H().Advance(2);
  EXPECT_FALSE(f.MapOpen());
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "ho_study");

  f.OpenMap();
  f.H().Click("spr_int_map_rm_garden");
  f.H().Advance(2);
  EXPECT_EQ(game::GetCurrentRoom(f.P()), "rm_garden");
}

TEST(MapTravel, ARoomSwitchWhileTheMapIsOpenClosesIt) {
  Fixture f;
  f.Steps({"opn_garden"});
  f.OpenMap();
  f.GoTo("rm_garden");
  EXPECT_FALSE(f.MapOpen());
  // The room switch has to undo the pause along with the map, or the new room would stand still.
  EXPECT_FALSE(f.P().LevelPaused());
}

// --- hover ---------------------------------------------------------------------------------

TEST(MapHover, GlowAndScaleTurnBackFromWhereTheyStand) {
  Fixture f;
  f.Steps({"opn_garden"});
  f.OpenMap();
  const std::string glow = "spr_int_map_rm_garden_focus", room = "obj_int_map_rm_garden";
  f.H().Enter("spr_int_map_rm_garden");
  f.H().Advance(0.5);
  EXPECT_NEAR(f.Alpha(glow), 1, 1e-9);
  EXPECT_NEAR(f.S().Get(room, plat::Prop::ScaleX), 1.1, 1e-9);
  EXPECT_EQ(f.S().GetText("txt_int_popup"), "pop_garden");

  f.H().Leave("spr_int_map_rm_garden");
  f.H().Advance(0.15);
  // A full fade takes 0.3 s, so 0.15 s leaves about 1 - 0.15 / 0.3 = 0.5. The wide tolerance
  // allows for the time falling between frames.
  EXPECT_NEAR(f.Alpha(glow), 0.5, 0.05);
  // Half-way back: the new enter takes half the time.
  f.H().Enter("spr_int_map_rm_garden");
  // From 0.5 there is 0.5 x 0.3 = 0.15 s to go, and 0.16 s covers it. A fade that began again from
  // 0 or took the full 0.3 s would not have reached 1 yet.
  f.H().Advance(0.16);
  EXPECT_NEAR(f.Alpha(glow), 1, 1e-9);
  EXPECT_NEAR(f.S().Get(room, plat::Prop::ScaleX), 1.1, 1e-9);
}

}  // namespace
