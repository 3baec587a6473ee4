// The clock over the street's entrance: the hands' win test, the tick and
// the drop rule, the minigame buttons, the one-minute achievement counted
// while the close-up is open, the hands going on, and the clock's opening
// after the memories.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include "game/shared/above.h"
#include "game/shared/profile_records.h"
#include "nearhome_driver.h"
#include "platform/input.h"

namespace {

using game::rm_nearhome;
using plat::Value;

constexpr double kPi = std::numbers::pi;
// The same name opens the close-up, gives its position in the field and is what CloseUp() reports
// while it is open.
constexpr std::string_view kClock = "zz_clockatentrace";
constexpr std::string_view kTick = "aud_move_arrows";
// The key of the achievement's record in the global profile; element 0 of that record is how often
// it was earned.
constexpr std::string_view kAchiev = "one_mg_less_one_min";
// The hands on, the puzzle playable.
const std::vector<std::string> kHandsOn = {"clk_openglass", "get_clockhand1", "get_clockhand2", "get_clockhand3",
                                           "use_clockhand"};

// The distance is taken modulo a full turn: w + 2π - 0.25 is only 0.25 away and right. An offset
// of 0.29 still passes and 0.31 does not, so the limit lies between them.
TEST(ClockRules, HandsRightWithinTheToleranceAcrossATurn) {
  const double w = rm_nearhome::kClockWin[0];
  struct Case {
    double s;
    bool right;
  };
  for (const Case& c : {Case{w + 2 * kPi - 0.25, true}, Case{w - 0.29, true}, Case{w + 0.31, false},
                        Case{w - 2 * kPi + 0.2, true}, Case{w + 0.5, false}}) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(rm_nearhome::HandRight(c.s, w), c.right);
  }
}

TEST(ClockRules, TheDropRuleAndTheTick) {
  EXPECT_DOUBLE_EQ(rm_nearhome::StoredAngle(-6.5), -6.5 + 4 * kPi);
  EXPECT_DOUBLE_EQ(rm_nearhome::StoredAngle(6.5), 6.5 - 2 * kPi);
  EXPECT_DOUBLE_EQ(rm_nearhome::StoredAngle(-2 * kPi), 2 * kPi);
  EXPECT_DOUBLE_EQ(rm_nearhome::StoredAngle(-1), -1);
  // The floored modulo: -0.39 leaves 0.002625 (a tick), -0.05 leaves 0.342625.
  EXPECT_TRUE(rm_nearhome::TickAt(-0.39));
  EXPECT_FALSE(rm_nearhome::TickAt(-0.05));
  // On the positive side 0.395 has just passed the step of 0.392625 and leaves 0.002375, a tick;
  // 0.2 is its own remainder and too large for one.
  EXPECT_TRUE(rm_nearhome::TickAt(0.395));
  EXPECT_FALSE(rm_nearhome::TickAt(0.2));
}

class Clock : public ::testing::Test, public nearhome::Driver {
 protected:
  // The pivot of the hands, offset from the close-up's position in the field. It must agree with
  // the pivot the room turns them about, or the angles the drags produce miss the 1e-9 tolerance
  // below.
  plat::Point Centre() {
    const plat::Point zz = S().ToField(kClock);
    return {zz.x - 6, zz.y - 40};
  }
  // The minus turns screen coordinates, where y grows downwards, into angles that grow
  // counterclockwise: a point straight above the centre gives π/2.
  double AngleAt(plat::Point p) {
    const plat::Point c = Centre();
    return -std::atan2(p.y - c.y, p.x - c.x);
  }
  // The inverse of AngleAt on a circle of radius 120: π/2 gives the point 120 above the centre.
  // Only the direction matters to the drag.
  plat::Point PointAt(double a) {
    const plat::Point c = Centre();
    return {c.x + 120 * std::cos(a), c.y - 120 * std::sin(a)};
  }
  // Hands are numbered from 1 in the object names, while ClockState, kClockWin and the stored
  // state count from 0, hence the i - 1 in the helpers.
  std::string Hand(int i) { return "spr_clockatentrace_clock_hand_" + std::to_string(i); }
  // Hand i grabbed where the pointer reaches it and turned to n (a turn
  // more or less when the cursor's angle wraps); `drop` lets go.
  void Turn(int i, double n, bool drop = true) {
    const plat::Reach at = P().input().VisiblePoint(Hand(i));
    // A failed assertion here leaves Turn only; the calling test carries on with the hand unmoved.
    ASSERT_TRUE(at.ok()) << at.Why(Hand(i));
    // The hand keeps its offset to the pointer while dragged, so the offset is added to the
    // target. Grabbed at 1.2 with the hand at 0.5 the offset is 0.7, and turning to -1 means
    // moving the pointer to -0.3.
    const double grab = AngleAt(at.at) - Room().ClockState()[static_cast<std::size_t>(i - 1)];
    double c = n + grab;
    while (c > kPi) c -= 2 * kPi;
    while (c <= -kPi) c += 2 * kPi;
    // Press, move and release go in as separate steps. Without the drop the button stays down, and
    // the caller has to release it before the next drag.
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerMove(PointAt(c)); });
    if (drop) F().Run([&] { P().input().PointerUp(PointAt(c)); });
    H().Advance(0.05);
  }
  // Needs the hands on and the close-up open. The win is not recorded by the time this returns, so
  // callers advance about three seconds before they look for it.
  void Solve() {
    for (int i = 1; i <= 3; ++i) Turn(i, rm_nearhome::kClockWin[static_cast<std::size_t>(i - 1)]);
  }
  double Stored(int i) { return plat::Num(H().Progress("win_clockatentrace")["state"][i - 1]); }
  int Count() {
    return plat::ToInt(plat::At(plat::Member(game::rec::Raw(P().profile_global(), game::rec::achiev), kAchiev), 0));
  }
  // A game won without a skip leaves a number under its name; a missing entry is not a number and
  // reads as false.
  bool NoSkipRecorded() {
    return plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), "win_clockatentrace").is_number();
  }
};

TEST_F(Clock, ADragTicksAtTheSixteenthsAndADropStoresTheAngle) {
  LoadWith(kHandsOn);
  Open(kClock);
  struct Case {
    double n;
    bool tick;
  };
  for (const Case& c : {Case{-0.39, true}, Case{-0.05, false}}) {
    SCOPED_TRACE(c.n);
    ClearSounds();
    // The button is kept down, so the tick and the sprite's angle are those of the drag itself and
    // not of the drop.
    Turn(1, c.n, false);
    EXPECT_EQ(Played(kTick), c.tick);
    EXPECT_NEAR(S().Get(Hand(1), plat::Prop::Angle), c.n, 1e-9);
    // Released where the pointer already is, so the drop adds no movement and must store the
    // dragged angle.
    F().Run([&] { P().input().PointerUp(P().input().Pointer()); });
    H().Advance(0.05);
    EXPECT_NEAR(Stored(1), c.n, 1e-9) << "the drop stores where the hand was let go";
  }
  // An unsolved clock lists three entries; once solved, the list shrinks to the single line
  // "clock: solved".
  EXPECT_EQ(Room().ViewState().size(), 3u);
  EXPECT_FALSE(Done("win_clockatentrace"));
}

TEST_F(Clock, ResetMovesOnlyAMovedClockBackUnderAShortLock) {
  LoadWith(kHandsOn);
  Open(kClock);
  F().Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked()) << "at the start angles nothing happens";
  Turn(2, -1.0);
  // Guards the second reset: with the hand still at its start angle Reset would do nothing, and
  // the checks after it would say nothing about the way back.
  ASSERT_NE(Stored(2), rm_nearhome::kClockStart[1]);
  F().Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  // The stored angle is back at once, while the sprite is compared only after the lock ends. The
  // lock must still hold at 0.45 seconds and be gone at 0.55.
  EXPECT_DOUBLE_EQ(Stored(2), rm_nearhome::kClockStart[1]);
  H().Advance(0.45);
  EXPECT_TRUE(Locked());
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_NEAR(S().Get(Hand(2), plat::Prop::Angle), rm_nearhome::kClockStart[1], 1e-9);
}

TEST_F(Clock, SkipWinsWithoutTheNoSkipEntryOrTheTimedAchievement) {
  LoadWith(kHandsOn);
  Open(kClock);
  F().Run([&] { Room().Skip(); });
  // The skip mark is in the record at once, but the win itself only follows as time passes.
  EXPECT_EQ(plat::Num(H().Progress("win_clockatentrace")["skip"]), 1);
  H().Advance(3);
  EXPECT_TRUE(Done("win_clockatentrace"));
  EXPECT_FALSE(NoSkipRecorded());
  EXPECT_EQ(Count(), 0) << "a skip within the minute earns nothing";
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(S().InputOn("spr_clockatentrace_wheel"));
}

// The count runs while the close-up is open: the room under it is frozen.
TEST_F(Clock, TheOneMinuteAchievementCountsFromTheOpening) {
  struct Case {
    double wait;
    int count_before;
    int count_after;
  };
  // The drags below advance no time, so the wait decides: 59 seconds earns it, 61 does not. In the
  // last case it is already earned, and a fast win leaves the count at 1 instead of raising it to
  // 2.
  for (const Case& c : {Case{59, 0, 1}, Case{61, 0, 0}, Case{10, 1, 1}}) {
    SCOPED_TRACE(c.wait);
    nearhome::Driver d;
    d.LoadWith(kHandsOn);
    if (c.count_before > 0)
      d.P().profile_global()["achiev"][std::string(kAchiev)] = Value::array({c.count_before, 1, 1});
    d.Open(kClock);
    d.H().Advance(c.wait);
    // Solved by the same drags, in the other driver.
    for (int i = 1; i <= 3; ++i) {
      const std::string hand = "spr_clockatentrace_clock_hand_" + std::to_string(i);
      const plat::Reach at = d.P().input().VisiblePoint(hand);
      ASSERT_TRUE(at.ok()) << at.Why(hand);
      const plat::Point zz = d.S().ToField(kClock);
      const plat::Point centre{zz.x - 6, zz.y - 40};
      // The formulas of AngleAt and PointAt are repeated because those helpers read the fixture's
      // own driver, not this case's fresh one.
      auto angle = [&](plat::Point p) { return -std::atan2(p.y - centre.y, p.x - centre.x); };
      const double grab = angle(at.at) - d.Room().ClockState()[static_cast<std::size_t>(i - 1)];
      const double to = rm_nearhome::kClockWin[static_cast<std::size_t>(i - 1)] + grab;
      const plat::Point p{centre.x + 120 * std::cos(to), centre.y - 120 * std::sin(to)};
      d.F().Run([&] { d.P().input().PointerDown(at.at); });
      d.F().Run([&] { d.P().input().PointerMove(p); });
      d.F().Run([&] { d.P().input().PointerUp(p); });
    }
    d.H().Advance(3);
    ASSERT_TRUE(d.Done("win_clockatentrace"));
    const Value& rec = plat::Member(game::rec::Raw(d.P().profile_global(), game::rec::achiev), kAchiev);
    EXPECT_EQ(plat::ToInt(plat::At(rec, 0)), c.count_after);
    // Expected in the slow case too: this entry depends on winning without a skip, not on the time
    // taken.
    EXPECT_TRUE(plat::Member(game::rec::Raw(d.P().profile_global(), game::rec::noskipgames), "win_clockatentrace")
                    .is_number());
  }
}

TEST_F(Clock, TheCountDoesNotRunWhileTheClockIsClosed) {
  LoadWith(kHandsOn);
  Open(kClock);
  H().Advance(30);
  Close();
  H().Advance(120);
  Open(kClock);
  // The clock was open for 30 + 50 = 80 seconds in all, over the minute even without the closed
  // time. Only a count that restarts at this opening can still earn the achievement.
  H().Advance(50);
  Solve();
  H().Advance(3);
  ASSERT_TRUE(Done("win_clockatentrace"));
  EXPECT_EQ(Count(), 1) << "the count starts again at the last opening";
  // The solved clock after a reload: the wheel free, the hands gone.
  Reload();
  Open(kClock);
  EXPECT_TRUE(S().InputOn("spr_clockatentrace_wheel"));
  EXPECT_FALSE(S().Exists("obj_clockatentrace_clock_hands"));
  EXPECT_EQ(Room().ViewState(), std::vector<std::string>{"clock: solved"});
}

TEST_F(Clock, TheHandsNeedAllThreePiecesAndOpenAClosedGlassFirst) {
  struct Case {
    std::vector<std::string> done;
    bool placed;
  };
  const std::vector<Case> cases = {
      {{"get_clockhand1", "get_clockhand2"}, false},
      {{"get_clockhand1", "get_clockhand2", "get_clockhand3"}, true},
      {{"clk_openglass", "get_clockhand1", "get_clockhand2", "get_clockhand3"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.done.size());
    nearhome::Driver d;
    d.LoadWith(c.done, {"inv_clockhand"});
    d.Open(kClock);
    // Read before the drop, because afterwards clk_openglass is done in both of the placed cases.
    const bool glass = d.Done("clk_openglass");
    d.ClearSounds();
    // With the glass shut the hands are dropped on the glass's own click place, and that drop must
    // open it and go on to place them.
    ASSERT_TRUE(d.H().Drag("inv_clockhand",
                           glass ? "obj_clockatentrace_use_clockhand" : "obj_clockatentrace_clk_openglass"));
    if (!c.placed) {
      EXPECT_TRUE(d.WrongUse());
      EXPECT_TRUE(d.InBar("inv_clockhand"));
      continue;
    }
    EXPECT_FALSE(d.InBar("inv_clockhand"));
    // One lock from the drop to the hands' end.
    for (int i = 0; i < 180 && !d.Done("use_clockhand"); ++i) {
      // Checked at 60 steps a second for at most three seconds, so a single unlocked frame between
      // the glass opening and the hands' end fails the test.
      ASSERT_TRUE(d.Locked()) << "frame " << i;
      d.H().Advance(1.0 / 60);
    }
    ASSERT_TRUE(d.Done("use_clockhand"));
    EXPECT_TRUE(d.Done("clk_openglass"));
    EXPECT_EQ(d.Played("aud_opn_clock"), !glass);
    EXPECT_TRUE(d.Played("aud_use_arrows"));
    d.H().Advance(0.1);
    EXPECT_FALSE(d.Locked());
    EXPECT_TRUE(d.S().InputOn("spr_clockatentrace_clock_hand_1"));
    // The hands went on with the close-up already open, so the timer has to start here as well and
    // not only at an opening.
    EXPECT_TRUE(d.S().TimerRunning(game::rm_nearhome::kAchievTimer));
  }
}

// After the number the clock waits for the memories; their win opens it once.
TEST_F(Clock, TheNumberShutsTheClockUntilTheMemoriesAreWon) {
  const std::vector<std::string> number = {"clk_openglass", "get_clockhand1", "get_clockhand2", "get_clockhand3",
                                           "use_clockhand", "win_clockatentrace", "get_wheel", "use_number12"};
  LoadWith(number);
  // The way into the clock is shut by the placed number, and the entry to the memories takes input
  // in its place.
  EXPECT_FALSE(H().Click("gzz_nearhome_clockatentrace"));
  EXPECT_TRUE(S().InputOn("gmg_nearhome_memories"));

  std::vector<std::string> won = number;
  won.push_back("win_memories");
  LoadWith(won);
  EXPECT_FALSE(S().Exists("gmg_nearhome_memories"));
  ClearSounds();
  Open(kClock);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(S().Exists("obj_clockatentrace_clock"));
  H().Advance(2.5);
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Done("opn_clockatentraceaftermg"));
  EXPECT_EQ(Plays("aud_opn_clock1"), 1);
  EXPECT_TRUE(S().InputOn("spr_clockatentrace_unicornhorn"));
  // The sounds are not cleared before this second opening, so a repeat would raise the count to 2.
  Close();
  Open(kClock);
  H().Advance(2.5);
  EXPECT_EQ(Plays("aud_opn_clock1"), 1) << "the opening plays once";
}

// The memories' win comes back to the street and opens the clock at once:
// the close-up stays over a still street, and its opening waits for the black.
TEST_F(Clock, TheWayBackFromTheMemoriesEndsInTheOpenClock) {
  const std::vector<std::string> won = {"beg_level1", "win_pursuit", "opn_nearhome", "clk_openglass",
                                        "get_clockhand1", "get_clockhand2", "get_clockhand3", "use_clockhand",
                                        "win_clockatentrace", "get_wheel", "use_number12", "win_memories"};
  F().LoadWith(won, 1);
  H().Advance(1.5);
  // The load puts the player in the study, so the change to the street below is a real journey
  // with its fade.
  ASSERT_EQ(F().OnScreen(), "rm_doctorstudy");
  ClearSounds();
  // Both requests go in the same step, so the close-up is asked for before the room change has had
  // time to run.
  F().Run([&] {
    F().Common().GotoRoom("rm_nearhome");
    F().Common().GotoSubRoom(kClock, plat::Point{906, 163});
  });
  bool under_black = false;
  int plays = 0;
  for (int i = 0; i < 300; ++i) {
    H().Advance(1.0 / 60);
    const int now = Plays("aud_opn_clock1");
    // Sampled frame by frame, since only the frame in which the play count rises tells whether the
    // black was still up when the sound began.
    if (now > plays && S().Visible(game::RoomFade::BLACK_NAME) && S().Active(game::RoomFade::BLACK_NAME))
      under_black = true;
    plays = now;
  }
  // Also gives the next check its meaning: had the sound never played, under_black would be false
  // for nothing.
  EXPECT_EQ(plays, 1);
  EXPECT_FALSE(under_black);
  EXPECT_EQ(F().OnScreen(), "rm_nearhome");
  EXPECT_EQ(F().CloseUp(), kClock);
  EXPECT_FALSE(S().InputOn("rm_nearhome")) << "the street under the close-up takes no input";
  EXPECT_FALSE(Locked());
  Close();
  EXPECT_TRUE(S().InputOn("rm_nearhome"));
}

// The solved clock looks the same live and rebuilt by a chapter load.
TEST_F(Clock, TheWinLooksTheSameLiveAndAfterAReload) {
  LoadWith(kHandsOn);
  Open(kClock);
  Solve();
  H().Advance(3);
  ASSERT_TRUE(Done("win_clockatentrace"));
  // Takes a snapshot as text, with missing objects marked "gone" so that they differ from hidden
  // ones. Alpha is rounded to two places and angles to four, which hides tiny differences between
  // an animated value and a rebuilt one.
  auto look = [&] {
    std::map<std::string, std::string> out;
    std::vector<std::string> names = {"spr_clockatentrace_wheel", "spr_nearhome_clock_wheel",
                                      "anm_clockatentrace_clock_hands_end", "anm_clockatentrace_gear_fall",
                                      "obj_clockatentrace_clock_hands", "spr_clockatentrace_clock_wheel_1",
                                      "obj_clockatentrace_clock", "spr_nearhome_clock_hands"};
    for (int i = 1; i <= 7; ++i) names.push_back("spr_clockatentrace_clock_gear_" + std::to_string(i));
    for (const std::string& o : names) {
      if (!S().Exists(o)) {
        out[o] = "gone";
        continue;
      }
      char buf[96];
      std::snprintf(buf, sizeof buf, "v%d i%d alpha %.2f angle %.4f", S().Visible(o) ? 1 : 0, S().InputOn(o) ? 1 : 0,
                    S().Get(o, plat::Prop::Alpha), S().Get(o, plat::Prop::Angle));
      out[o] = buf;
    }
    return out;
  };
  const auto live = look();
  // Shows that the fall of the gears is over; a snapshot taken in the middle of it could not match
  // the rebuilt clock.
  EXPECT_EQ(live.at("anm_clockatentrace_gear_fall"), "gone");
  Close();
  Reload();
  Open(kClock);
  EXPECT_EQ(look(), live);
}

// The number goes on only once the wheel is out of the solved clock: it
// shuts the clock until the memories are won.
TEST_F(Clock, TheNumberWaitsForTheWheel) {
  const std::vector<std::string> solved = {"clk_openglass", "get_clockhand1", "get_clockhand2", "get_clockhand3",
                                           "use_clockhand", "win_clockatentrace"};
  // The same drag is made with and without the wheel taken; only the record "get_wheel" differs,
  // so it alone decides between a refusal and a use.
  for (bool wheel : {false, true}) {
    SCOPED_TRACE(wheel);
    nearhome::Driver d;
    std::vector<std::string> done = solved;
    if (wheel) done.push_back("get_wheel");
    d.LoadWith(done, {"inv_number12"});
    d.Open(kClock);
    d.ClearSounds();
    d.H().Drag("inv_number12", "obj_clockatentrace_use_number12");
    d.H().Advance(2);
    EXPECT_EQ(d.Done("use_number12"), wheel);
    EXPECT_EQ(d.WrongUse(), !wheel);
    EXPECT_EQ(d.InBar("inv_number12"), !wheel);
    if (!wheel) continue;
    // The accepted number closes the close-up by itself and swaps the entries in the street: the
    // memories open, the clock shuts.
    EXPECT_EQ(d.F().CloseUp(), "");
    EXPECT_TRUE(d.S().InputOn("gmg_nearhome_memories"));
    EXPECT_FALSE(d.S().InputOn("gzz_nearhome_clockatentrace"));
  }
}

}  // namespace
