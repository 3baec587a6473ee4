// The street before the home: its first arrival, the drops with their
// refusals, the containers and their gates, the takes that bring a
// companion, the touches, the car going by and the house door.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_map_impl.h"
#include "game/levels/common/port.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "nearhome_driver.h"

namespace {

using plat::Value;

// Being both a gtest fixture and a Driver, the class lets a test body call LoadWith, H() or S() on
// itself. Tests that go through several saved games build a local nearhome::Driver for each case
// instead, so that no state passes from one case to the next.
class Street : public ::testing::Test, public nearhome::Driver {
 protected:
  // Reads the tasks still open, not those done: 3 on a fresh street, one less for each counted
  // take.
  int Tasks() { return F().Hubs().game.map_rooms["rm_nearhome"].task_count; }
};

// The window's steps: the coin, the window, the magnet key.
const std::vector<std::string> kWindowOpen = {"get_coin", "use_coin", "clk_coinciergewindow"};

// Loads through F() with its own step list, because kArrived already holds opn_nearhome and the
// arrival would then count as played.
TEST_F(Street, TheFirstArrivalSetsTheGoalOnce) {
  F().LoadWith({"beg_level1", "win_pursuit"}, 1);
  H().Advance(8);  // the study's goal sheet has gone back in
  Walk();
  H().Advance(2);
  EXPECT_TRUE(Done("opn_nearhome"));
  EXPECT_EQ(Caption(), "Home at last. But the door is shut, and the concierge is nowhere to be seen.");
  EXPECT_EQ(S().ShownText("txt_int_global_task_text"), "Get into the house.");
  // Field x 1024 is the dividing line here: a smaller x means the sheet is out, 1024 or more means
  // it is put away.
  EXPECT_LT(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet is out";
  // Comparing the whole list with "[1]" catches a doubled or an extra note as well as a missing
  // one.
  EXPECT_EQ(plat::DumpSafe(plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std")), "[1]");
  // Away and back: no second arrival.
  F().Run([&] { F().Common().GotoRoom("rm_doctorstudy"); });
  // The long wait lets the first goal sheet go back in; otherwise the check after the return could
  // take it for a second one.
  H().Advance(20);
  Walk();
  H().Advance(1);
  EXPECT_GE(S().ToField("txt_int_global_task_text").x, 1024) << "the goal sheet stays in";
  EXPECT_EQ(plat::DumpSafe(plat::Member(game::rec::Raw(P().profile_global(), game::rec::map_diary_notes), "std")), "[1]");
}

TEST_F(Street, TheSnowBallBeforeTheWindowIsOpenIsAWrongUse) {
  struct Case {
    std::vector<std::string> done;
    bool used;
  };
  // The two cases differ by clk_coinciergewindow alone: with the coin used but the window not yet
  // clicked the drop is refused, and that one click makes it count.
  for (const Case& c : {Case{{"get_coin", "use_coin"}, false}, Case{kWindowOpen, true}}) {
    SCOPED_TRACE(c.used);
    nearhome::Driver d;
    d.LoadWith(c.done, {"inv_snowball"});
    d.Open("zz_coinciergeroomwindow");
    d.ClearSounds();
    d.H().Drag("inv_snowball", "obj_coinciergeroomwindow_use_snowball");
    d.H().Advance(2);
    EXPECT_EQ(d.Done("use_snowball"), c.used);
    EXPECT_EQ(d.WrongUse(), !c.used);
    // The ball leaves the bar only when the drop counts; a refused one has to stay there for
    // another try.
    EXPECT_EQ(d.InBar("inv_snowball"), !c.used);
  }
}

// Each container's takes wait for what opens it; its gate goes with its last take.
TEST_F(Street, ContainersKeepTheirTakesUntilOpened) {
  struct Case {
    std::string zz;
    std::vector<std::string> takes;
    std::vector<std::string> before, after;
  };
  // The car stands here twice because it opens in two stages: use_pin is enough for the hanky and
  // the ring, while the antiseptic also needs clk_openfirstaidkit. Its second case therefore
  // starts with use_pin done and still expects a refusal.
  const std::vector<Case> cases = {
      {"zz_coinciergeroomwindow",
       {"spr_coinciergeroomwindow_silversnake", "spr_coinciergeroomwindow_pin"},
       kWindowOpen,
       {"get_coin", "use_coin", "clk_coinciergewindow", "use_snowball"}},
      {"zz_carinterior", {"spr_carinterior_cleanhanky", "spr_carinterior_woodenring"}, {}, {"use_pin"}},
      {"zz_carinterior", {"spr_carinterior_antiseptic"}, {"use_pin"}, {"use_pin", "clk_openfirstaidkit"}},
      {"zz_clockatentrace",
       {"spr_clockatentrace_magicpagepiece2", "spr_clockatentrace_unicornhorn"},
       {"clk_openglass", "use_clockhand", "win_clockatentrace", "get_wheel"},
       {"clk_openglass", "use_clockhand", "win_clockatentrace", "get_wheel", "use_number12", "win_memories",
        "opn_clockatentraceaftermg"}},
  };
  for (const Case& c : cases) {
    for (bool open : {false, true}) {
      SCOPED_TRACE(c.zz + (open ? " opened" : " closed"));
      nearhome::Driver d;
      d.LoadWith(open ? c.after : c.before);
      d.Open(c.zz);
      // Click tells whether the sprite took the click, so it must equal `open`. The order counts
      // at the clock: the unicorn horn takes the page piece along, so the piece has to be clicked
      // before it.
      for (const std::string& t : c.takes) EXPECT_EQ(d.H().Click(t), open) << t;
    }
  }
}

TEST_F(Street, AGateGoesWithItsLastTakeInAnyOrderLiveAndAfterAReload) {
  struct Case {
    std::string zz, gate;
    std::vector<std::string> done;
    std::vector<std::string> takes;  // sprites, in the order clicked
    bool gone;                        // deleted (else only switched off)
  };
  const std::vector<std::string> car = {"use_pin", "clk_openfirstaidkit"};
  // The window's done steps include get_magnetkey, which leaves the pin and the snake as its last
  // takes. The car runs in two orders, with the antiseptic in the middle and at the end. As the
  // antiseptic brings the sleeping pills along, three clicks are enough to empty it.
  const std::vector<Case> cases = {
      {"zz_coinciergeroomwindow", "gzz_nearhome_coinciergeroomwindow",
       {"get_coin", "use_coin", "clk_coinciergewindow", "get_magnetkey", "use_snowball"},
       {"spr_coinciergeroomwindow_pin", "spr_coinciergeroomwindow_silversnake"}, false},
      {"zz_carinterior", "gzz_nearhome_carinterior", car,
       {"spr_carinterior_woodenring", "spr_carinterior_antiseptic", "spr_carinterior_cleanhanky"}, true},
      {"zz_carinterior", "gzz_nearhome_carinterior", car,
       {"spr_carinterior_cleanhanky", "spr_carinterior_woodenring", "spr_carinterior_antiseptic"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.takes.front());
    nearhome::Driver d;
    d.LoadWith(c.done);
    d.Open(c.zz);
    for (std::size_t i = 0; i < c.takes.size(); ++i) {
      ASSERT_TRUE(d.H().Click(c.takes[i])) << c.takes[i];
      d.H().Advance(1.2);
      // With three takes the close-up must still be open after i = 0 and i = 1 and be shut after i
      // = 2, so closing too early fails as much as not closing.
      const bool last = i + 1 == c.takes.size();
      EXPECT_EQ(d.F().CloseUp().empty(), last) << "the close-up closes with its last take";
    }
    d.H().Advance(1);
    // Asked twice, live and after the reload, since the load has to work out the gate's state
    // again from the saved steps.
    auto gate_off = [&] { return c.gone ? !d.S().Exists(c.gate) : !d.S().InputOn(c.gate); };
    EXPECT_TRUE(gate_off());
    d.Reload();
    EXPECT_TRUE(gate_off()) << "after a reload";
  }
}

TEST_F(Street, TakesThatBringACompanionPlayOneSound) {
  struct Case {
    std::vector<std::string> done;
    std::string zz, click, companion, item;
    // The antiseptic and its pills are no map tasks, so the count stays at 3; the horn and the
    // page piece are both tasks, so one click brings it to 3 - 2 = 1.
    int tasks_left;
  };
  const std::vector<Case> cases = {
      {{"use_pin", "clk_openfirstaidkit"}, "zz_carinterior", "spr_carinterior_antiseptic", "get_sleepingpills",
       "inv_sleepingpills", 3},
      {{"clk_openglass", "use_clockhand", "win_clockatentrace", "get_wheel", "use_number12", "win_memories",
        "opn_clockatentraceaftermg"},
       "zz_clockatentrace", "spr_clockatentrace_unicornhorn", "get_magicpagepiece2", "inv_magicpagepiece", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.click);
    nearhome::Driver d;
    d.LoadWith(c.done);
    d.Open(c.zz);
    d.ClearSounds();
    ASSERT_TRUE(d.H().Click(c.click));
    d.H().Advance(1.5);
    EXPECT_TRUE(d.Done(c.companion));
    EXPECT_TRUE(d.InBar(c.item));
    // Two items reach the bar but the pick-up sound may play only once; the sounds are cleared
    // after the close-up opens so that only this take is counted.
    EXPECT_EQ(d.Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1);
    EXPECT_EQ(d.F().Hubs().game.map_rooms["rm_nearhome"].task_count, c.tasks_left);
  }
}

// The toy gun scares the crow off; the princess falls into the bar.
TEST_F(Street, TheToyGunOnTheCrowHandsOverThePrincess) {
  LoadWith({}, {"inv_toygun"});
  ASSERT_TRUE(H().Drag("inv_toygun", "obj_nearhome_use_toygun"));
  H().Advance(3);
  EXPECT_TRUE(Done("use_toygun"));
  EXPECT_TRUE(Done("get_easternprincess"));
  EXPECT_TRUE(InBar("inv_easternprincess"));
  EXPECT_FALSE(InBar("inv_toygun"));
  EXPECT_FALSE(S().Exists("anm_nearhome_crow"));
  EXPECT_EQ(Tasks(), 2);
}

// The same fixture is loaded three times, and each load must count afresh from 3: one take gives
// 2, all three give 0. A count carried over from the load before would end at 2 - 3 = -1.
TEST_F(Street, TheMapTasksCountDownAlsoAfterAReload) {
  LoadWith({});
  EXPECT_EQ(Tasks(), 3);
  LoadWith({"get_easternprincess"});
  EXPECT_EQ(Tasks(), 2);
  LoadWith({"get_easternprincess", "get_magicpagepiece2", "get_unicornhorn"});
  EXPECT_EQ(Tasks(), 0);
  EXPECT_EQ(F().Hubs().game.map_rooms["rm_nearhome"].tasks_done, 1);
}

TEST_F(Street, TouchesTellWhatTheyWaitFor) {
  struct Case {
    // An empty zz means the place lies in the street itself and no close-up is opened. The anim
    // only names the track in the failure message.
    std::string zz, place, caption, sound, anim;
    std::vector<std::string> done_by;  // the step that ends the touch
  };
  const std::vector<Case> cases = {
      {"zz_carinterior", "obj_carinterior_use_pin", "The glove compartment is locked. Something thin could pick the lock.",
       "aud_xx_compartment", "anm_carinterior_touch_lock", {"use_pin"}},
      {"zz_coinciergeroomwindow", "obj_coinciergeroomwindow_use_coin",
       "The grille is held by a screw with a wide slot. A coin would turn it.", "aud_xx_grill",
       "anm_coinciergeroomwindow_grid_touch", {"get_coin", "use_coin"}},
      {"zz_coinciergeroomwindow", "obj_coinciergeroomwindow_use_snowball", "The little box has a round hollow in its lid.",
       "aud_xx_small_box", "anm_coinciergeroomwindow_box_touch", {"get_coin", "use_coin", "clk_coinciergewindow",
                                                                   "use_snowball"}},
      {"zz_housedoor", "obj_housedoor_use_magnetkey", "The door has a magnetic lock. I need the key for it.",
       "aud_xx_intercom", "anm_housedoor_touch_lock", {"get_coin", "use_coin", "clk_coinciergewindow",
                                                        "get_magnetkey", "use_magnetkey"}},
      {"", "obj_nearhome_use_toygun", "The crow won't let go of the figurine. I need to scare it off.", "aud_xx_clk_crow",
       "anm_nearhome_crow_touch", {"use_toygun"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.place);
    {
      nearhome::Driver d;
      std::vector<std::string> before;
      // The box can be touched only once the window is open; the other places answer from the
      // start.
      if (c.place == "obj_coinciergeroomwindow_use_snowball") before = kWindowOpen;
      d.LoadWith(before);
      if (!c.zz.empty()) d.Open(c.zz);
      d.ClearSounds();
      ASSERT_TRUE(d.H().Click(c.place));
      // Sound and lock must come with the click itself, so they are checked before any time
      // passes; the caption and the unlocking are looked at a second later.
      EXPECT_TRUE(d.Played(c.sound));
      EXPECT_TRUE(d.Locked());
      d.H().Advance(1);
      EXPECT_EQ(d.Caption(), c.caption);
      EXPECT_FALSE(d.Locked()) << "unlocked at the end of " << c.anim;
    }
    nearhome::Driver d;
    d.LoadWith(c.done_by);
    // substr(3) drops "zz_", so "zz_carinterior" gives "gzz_nearhome_carinterior". The done steps
    // may have removed the gate or switched it off; then the close-up stays shut, and the place
    // must refuse the click all the same.
    if (!c.zz.empty() && d.S().Exists("gzz_nearhome_" + c.zz.substr(3)) &&
        d.S().InputOn("gzz_nearhome_" + c.zz.substr(3)))
      d.Open(c.zz);
    EXPECT_FALSE(d.H().Click(c.place)) << "no touch once its step is done";
  }
}

// The car goes by now on one side, now on the other, after 10 to 50 whole seconds.
TEST_F(Street, TheCarGoesByOnAlternateSidesAtSeededTimes) {
  LoadWith({});
  std::vector<int> sides;
  for (int turn = 0; turn < 6; ++turn) {
    ASSERT_TRUE(S().TimerRunning(game::rm_nearhome::kCarTimer));
    const double wait = S().TimerRemaining(game::rm_nearhome::kCarTimer);
    // Part of the wait has run by the time it is read, so the drawn length is what remains plus
    // what has elapsed: 15 left and 2 gone make 17.
    const double whole = wait + S().TimerElapsed(game::rm_nearhome::kCarTimer);
    EXPECT_NEAR(whole, std::round(whole), 1e-6) << "whole seconds";
    EXPECT_GE(whole, 10);
    EXPECT_LE(whole, 50);
    ClearSounds();
    // Read before the timer fires, while it still names the car about to come.
    const int side = Room().car_side();
    sides.push_back(side);
    // The extra 0.05 s carries the clock just past the timer's end; 2.1 s later the car must be
    // hidden again and, for the next turn, the timer running anew.
    H().Advance(wait + 0.05);
    EXPECT_TRUE(Played(side == 1 ? "aud_car_left" : "aud_car_right"));
    EXPECT_TRUE(S().Visible("anm_nearhome_car_" + std::to_string(side)));
    H().Advance(2.1);
    EXPECT_FALSE(S().Visible("anm_nearhome_car_" + std::to_string(side)));
  }
  EXPECT_EQ(sides, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  // The same seed, the same waits.
  auto waits = [](std::uint64_t seed) {
    std::vector<int> out;
    nearhome::Driver d;
    // The seed has to be set before the load, because the first wait is already running when
    // LoadWith returns.
    d.P().random().Seed(seed);
    d.LoadWith({});
    for (int i = 0; i < 4; ++i) {
      const double w = d.S().TimerRemaining(game::rm_nearhome::kCarTimer);
      // Rounded before the cast, which would otherwise cut a sum such as 16.9999999 down to 16.
      out.push_back(static_cast<int>(std::round(w + d.S().TimerElapsed(game::rm_nearhome::kCarTimer))));
      d.H().Advance(w + 2.2);
    }
    return out;
  };
  EXPECT_EQ(waits(7), waits(7));
}

TEST_F(Street, TheConciergeNameIsSmallerInSomeLanguages) {
  struct Case {
    std::string platform, language;
    double size;
  };
  // Neither platform nor language decides alone: Japanese gives 16 on ios but 20 on pc, and ios
  // gives 16 for German but 20 for French.
  for (const Case& c : {Case{"ios", "ja", 16}, Case{"android", "ru", 16}, Case{"ios", "de", 16},
                        Case{"ios", "fr", 20}, Case{"pc", "ja", 20}}) {
    SCOPED_TRACE(c.platform + " " + c.language);
    level1test::Options o;
    o.device.platform = c.platform;
    o.device.language = c.language;
    // The device options go in through the constructor, so they must be filled in before the
    // driver is made.
    nearhome::Driver d(o);
    d.LoadWith({});
    EXPECT_EQ(d.S().Get(game::rm_nearhome::kConciergeName, plat::Prop::FontSize), c.size);
  }
}

// The open house door: its gate lit and taking input; without the living
// room in this build no lock is left waiting for its first visit.
TEST_F(Street, TheOpenDoorLeadsOnWithoutADeadLock) {
  LoadWith({"get_coin", "use_coin", "clk_coinciergewindow", "get_magnetkey", "use_magnetkey"});
  EXPECT_TRUE(S().InputOn("grm_nearhome_apartmentlivingroom"));
  EXPECT_TRUE(P().anim().Running("grm_nearhome_apartmentlivingroom_focus", plat::Channel::Alpha));
  ASSERT_TRUE(H().Click("grm_nearhome_apartmentlivingroom"));
  // The living room's first visit holds the lock over its ten-second view.
  H().Advance(13);
  EXPECT_EQ(F().OnScreen(), "rm_apartmentlivingroom");
  EXPECT_FALSE(Locked());
}

// The street's three finds, as its map record counts them.
TEST_F(Street, ThreeFindsCountForTheStreetOnTheMap) {
  LoadWith({});
  for (const char* find : {"spr_bonus_2", "spr_bonus_3", "spr_bonus_5"}) {
    SCOPED_TRACE(find);
    ASSERT_TRUE(H().Click(find));
    H().Advance(2);
  }
  // The profile's own count is held against the map record, and the record then against 3, so the
  // two cannot agree on a wrong number.
  EXPECT_EQ(plat::ToInt(plat::Member(plat::Member(P().profile_global(), "collect_found"), "rm_nearhome")),
            F().Hubs().game.map_rooms["rm_nearhome"].collectables);
  EXPECT_EQ(F().Hubs().game.map_rooms["rm_nearhome"].collectables, 3);
  Reload();
  for (const char* find : {"spr_bonus_2", "spr_bonus_3", "spr_bonus_5"}) EXPECT_FALSE(S().Exists(find)) << find;
}

}  // namespace
