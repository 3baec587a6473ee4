// The flower counter in the test chapter's hall: flowers taken, their
// flight and counts, the digit strips rolling with carry and wrap, the slide
// in, the wait and the slide out, the pointer's hold, the flower
// achievements and the first-time flower tutorial.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/interface/int_bonus.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/shared/hubs.h"
#include "game/testchapter/testchapter.h"
#include "game/menu_stub/menu_stub.h"

namespace {

using game::int_bonus;
using plat::Value;

constexpr const char* kPanel = "spr_int_bonus";
// Positions are doubles reached by animation, so they are compared with this slack and not for
// equality.
constexpr double kEps = 1e-6;

// 0.3 (1 + 1/2 + ... + 1/n)
double RollTime(int n) {
  double t = 0;
  // One step takes 0.3 s, two take 0.3 + 0.15 = 0.45 s and twelve about 0.93 s, so a long roll
  // runs faster per step. Shared evenly, two steps get 0.225 s each, which is the SLIDE_ANIM_TIME
  // the joining test expects.
  for (int k = 1; k <= n; ++k) t += 0.3 / k;
  return t;
}

class Flowers : public ::testing::Test {
 protected:
  void SetUp() override {
    f_.Run([&] { f_.H().Start("testchapter"); });
    f_.H().Advance(2);
    // With this flag set, the first flower brings up no tutorial, which would hold the counter
    // open and upset the timed tests. The tutorial test overwrites the flag for each of its cases.
    G()["lvl1_tutor_skip"] = true;
    // A recorder takes the place of the map module and logs its AddRoomCollectible calls, so a
    // test can read back which room a find was reported for.
    menu_stub::LoadRecorder(P(), "assets/test/int_map_impl", "int_map_impl", {"AddRoomCollectible"});
    f_.Run([&] { Impl().BonusAdd(); });
    // The tests dereference W() without a check, so a counter that failed to load has to stop them
    // here.
    ASSERT_NE(W(), nullptr);
    // Calls logged while the chapter started are dropped, which leaves the log to the test's own
    // actions.
    testchapter::Log().clear();
  }

  plat::Platform& P() { return f_.P(); }
  plat::Scene& S() { return P().scene(); }
  Value& G() { return P().profile_global(); }
  int_bonus* W() { return P().modules().Get<int_bonus>("int_bonus"); }
  game::interface_impl& Impl() { return *P().modules().Get<game::interface_impl>("interface_impl"); }
  void Advance(double s) { f_.H().Advance(s); }
  int Num(const char* key) { return static_cast<int>(plat::Num(plat::Member(G(), key))); }

  // A profile holding `n` flowers, the counter at rest.
  void Hold(int n) {
    // A roll runs from bonus_count_current to bonus_count_counter, so equal values leave nothing
    // to roll. The strips are not touched here; they show the new count once a pick or SetDigits
    // lays them.
    for (const char* k : {"bonus_count", "bonus_count_counter", "bonus_count_current", "bonus_count_total"}) G()[k] = n;
  }
  void Place(int num) {
    const std::string name = "spr_bonus_" + std::to_string(num);
    S().Create(name, plat::Kind::Sprite, "rm_hall");
    S().SetPos(name, 300 + num, 400);
  }
  void Pick(int num, int count = 1) {
    Place(num);
    // Flower numbers start at 1, while the profile's "bonus" list starts at 0: flower 7 is entry
    // 6. The count is what the flower is worth, not how many sprites are taken.
    f_.Run([&] { Impl().GetBonus(num, count); });
  }
  double PanelX() { return S().Get(kPanel, plat::Prop::X); }

  // The digit a strip shows: the one of its pair that stands in the window.
  int Digit(int n) {
    // The value stays -1 when neither column rests on a digit, as in the middle of a step.
    int shown = -1;
    for (const std::string& o : {int_bonus::Strip(n), int_bonus::Twin(n)}) {
      const double y = S().Get(o, plat::Prop::Y);
      // Digits stand 50 apart on a column, so one resting at y = -150 shows 3 and one at -450
      // shows 9. The whole-number test below rejects a column caught between two digits.
      const double d = -y / 50;
      if (y <= kEps && y >= -450 - kEps && std::abs(d - std::round(d)) < kEps) {
        EXPECT_EQ(shown, -1) << "both columns of strip " << n << " in the window";
        shown = static_cast<int>(std::round(d));
      }
    }
    // The columns must stay one column height, 10 * 50 = 500, apart, whichever of them is ahead.
    // That keeps one ready to follow the other when a digit wraps between 9 and 0.
    const double gap = S().Get(int_bonus::Strip(n), plat::Prop::Y) - S().Get(int_bonus::Twin(n), plat::Prop::Y);
    EXPECT_NEAR(std::abs(gap), 500, kEps) << "strip " << n;
    return shown;
  }
  // Strip 1 holds the hundreds and strip 3 the units. The sum is a real count only at rest, since
  // a strip in mid step adds -1 in its place.
  int Shown() { return Digit(1) * 100 + Digit(2) * 10 + Digit(3); }

  testchapter::Fixture f_;
};

// A roll from one count to another, upwards and downwards, across every
// kind of carry and wrap; the strips are laid for `from` first.
TEST_F(Flowers, TheStripsRollWithCarryAndWrap) {
  struct Case {
    // The field shows differs from to only where the count outgrows three digits: 1000 reads as
    // 000.
    int from, to, shows;
  };
  const Case cases[] = {
      {0, 1, 1},     {8, 9, 9},       {9, 10, 10},    {19, 20, 20},  {99, 100, 100}, {109, 110, 110},
      {199, 200, 200}, {95, 105, 105}, {0, 12, 12},   {7, 23, 23},   {998, 1000, 0},  // no strip above the hundreds
      {10, 9, 9},    {100, 99, 99},   {1, 0, 0},      {105, 95, 95}, {23, 7, 7},      {9, 12, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    f_.Run([&] {
      // SetDigits places the strips without a roll. The profile must agree with them, because the
      // roll takes its length and direction from the gap between the current count and the
      // counter.
      W()->SetDigits(c.from);
      G()["bonus_count_current"] = c.from;
      G()["bonus_count_counter"] = c.to;
      G()["bonus_count"] = c.to;
    });
    ASSERT_EQ(Shown(), c.from % 1000);
    // The same "increase" argument serves the downward cases too, so the direction comes from the
    // counts and not from the word.
    f_.Run([&] { W()->CountTotal("increase"); });
    const int steps = std::abs(c.to - c.from);
    // Stops 0.05 s short of the ideal total. For 9 to 12 that is 0.55 - 0.05 = 0.5 s into the
    // roll, when state must still be 1.
    Advance(RollTime(steps) - 0.05);
    EXPECT_EQ(W()->state, 1) << "still rolling";
    // Each step ends on a frame, the next one starts with the frame after.
    Advance(0.05 + steps * P().FrameTime() + 0.02);
    EXPECT_EQ(W()->state, 0);
    EXPECT_EQ(Shown(), c.shows);
    EXPECT_EQ(Num("bonus_count_current"), c.to);
  }
}

TEST_F(Flowers, TheFirstFlowerSlidesInRollsAndSlidesOut) {
  Hold(12);
  // Times below count from this pick: the panel is out at 1 s, the flower lands at 2 s, its single
  // step ends at 2.3 s, the rest ends at 4.3 s and the panel is home at 5.3 s.
  Pick(7);
  EXPECT_EQ(Shown(), 12) << "the count before this flower, at once";
  EXPECT_EQ(Num("bonus_count"), 13);
  EXPECT_EQ(Num("bonus_count_total"), 13);
  EXPECT_EQ(plat::Num(G()["bonus"][6]), 1);
  // A taken flower loses its input at once, so it cannot be clicked again in flight, and it moves
  // under the counter's own object.
  EXPECT_FALSE(S().InputOn("spr_bonus_7"));
  EXPECT_EQ(S().ParentName("spr_bonus_7"), "int_bonus");
  EXPECT_TRUE(S().Exists("fx_spr_bonus_7"));
  EXPECT_EQ(W()->show_bonus, 1);
  Advance(1.01);
  EXPECT_NEAR(PanelX(), -192, kEps);
  Advance(0.98);
  EXPECT_EQ(Shown(), 12) << "the flower is still in the air";
  Advance(0.02 + 0.31);
  EXPECT_EQ(Shown(), 13);
  EXPECT_FALSE(S().Exists("spr_bonus_7"));
  Advance(0.32);
  EXPECT_FALSE(S().Exists("fx_spr_bonus_7"));
  // 2 s of rest after the roll, then 1 s out.
  Advance(4.25 - 2.63);
  EXPECT_NEAR(PanelX(), -192, kEps);
  EXPECT_EQ(W()->show_bonus, 1);
  Advance(0.1);
  EXPECT_EQ(W()->show_bonus, 0);
  Advance(1.0);
  EXPECT_NEAR(PanelX(), -29, kEps);
}

// Each landing rolls one step, whether the second flower was taken while the
// first flew or while its roll ran.
TEST_F(Flowers, EachLandingRollsOnToItsFlower) {
  // Flight takes 2 s and one step 0.3 s. A gap of 0.1 s takes the second flower while the first is
  // flying; 2.1 s takes it during the first roll, which runs from 2.0 to 2.3 s.
  for (double gap : {0.1, 2.1}) {
    SCOPED_TRACE(gap);
    Hold(12);
    Advance(5);
    ASSERT_EQ(W()->show_bonus, 0);
    Pick(1);
    Advance(gap);
    Pick(2);
    EXPECT_EQ(Num("bonus_count"), 14);
    // Brings the clock to 2.35 s after the first pick for either gap. With the short gap the
    // second flower landed at 2.1 s and its step may be under way, so 13 is checked only for the
    // long one.
    Advance(2.0 - gap + 0.35);
    if (gap > 1) {
      EXPECT_EQ(Shown(), 13) << "the first roll is over";
    }
    Advance(gap + 0.3);
    EXPECT_EQ(Shown(), 14);
    Advance(5);
    EXPECT_EQ(Shown(), 14);
    EXPECT_EQ(W()->show_bonus, 0);
    // Both rounds place flowers 1 and 2, so the names are freed for the next round.
    for (int i = 1; i <= 2; ++i) S().Delete("spr_bonus_" + std::to_string(i));
  }
}

// The steps not yet begun and the new ones make one roll, timed afresh.
TEST_F(Flowers, ALandingDuringARollJoinsIt) {
  Hold(12);
  // This flower is worth two and lands at 2.0 s; the next is worth one and lands at 2.1 s, inside
  // the first step, which lasts until 2.225 s.
  Pick(1, 2);
  Advance(0.1);
  Pick(2, 1);
  Advance(1.95);
  ASSERT_EQ(W()->state, 1);
  EXPECT_NEAR(W()->SLIDE_ANIM_TIME, 0.225, 1e-9) << "the first landing: two steps";
  Advance(0.1);
  ASSERT_EQ(W()->state, 1);
  EXPECT_NEAR(W()->SLIDE_ANIM_TIME, 0.225, 1e-9) << "the second: the step not begun and its own";
  // The current count reaches the target as soon as the landing is taken into the roll, ahead of
  // the strips. It therefore cannot tell whether the roll has ended; state does.
  EXPECT_EQ(Num("bonus_count_current"), 15);
  // The clock stands at 2.45 s, when two steps would be done. Three of 0.225 s end near 2.68 s,
  // and the check after the next 0.4 s falls beyond that.
  Advance(0.3);
  EXPECT_EQ(W()->state, 1) << "three steps in all";
  Advance(0.4);
  EXPECT_EQ(W()->state, 0);
  EXPECT_EQ(Shown(), 15);
}

TEST_F(Flowers, ThePointerHoldsTheCounter) {
  Hold(3);
  ASSERT_TRUE(f_.H().Enter(kPanel));
  EXPECT_TRUE(W()->hovered);
  Advance(1.01);
  EXPECT_NEAR(PanelX(), -192, kEps);
  EXPECT_EQ(W()->show_bonus, 0) << "the hover does not count as showing";
  Pick(4);
  Advance(2.4);
  EXPECT_EQ(Shown(), 4);
  // Well over the 2 s of rest and 1 s of slide that would bring a free counter home.
  Advance(5);
  EXPECT_NEAR(PanelX(), -192, kEps) << "no hide follows a roll under the pointer";
  ASSERT_TRUE(f_.H().Leave(kPanel));
  // Leaving starts the same 2 s wait, so the panel has not moved at 1.95 s and is home by 3.05 s.
  Advance(1.95);
  EXPECT_NEAR(PanelX(), -192, kEps);
  Advance(1.1);
  EXPECT_NEAR(PanelX(), -29, kEps);
}

TEST_F(Flowers, TheMenuChapterIgnoresThePointerAndTheClick) {
  game::HubsOf(P())->cmn.is_inmenunow = true;
  // The results of Enter and Click are not checked; what counts is that neither leaves a trace in
  // the counter or in the achievements flag.
  f_.H().Enter(kPanel);
  f_.H().Click(kPanel);
  Advance(1.1);
  EXPECT_FALSE(W()->hovered);
  EXPECT_NEAR(PanelX(), -29, kEps);
  EXPECT_FALSE(P().modules().Get<game::common_impl>("common_impl")->go_acievements);
}

TEST_F(Flowers, AchievementsCompleteAsTheTotalPassesTheirLimits) {
  struct Limit {
    const char* name;
    int limit;
  };
  // An achievement is earned once the total exceeds its limit, so 4 stands for the fifth flower: a
  // total of 4 does not earn it and 5 does. The last limit is 142, whatever the name says, so the
  // 143rd flower earns it.
  const Limit limits[] = {{"collect_1_flower", 0},    {"collect_5_flowers", 4},    {"collect_15_flowers", 14},
                          {"collect_30_flowers", 29}, {"collect_100_flowers", 99}, {"collect_200_flowers", 142}};
  struct Case {
    int before, worth;
  };
  // The pair of 0 and 5 passes two limits with one flower, and 143 + 1 checks that achievements
  // earned before stay earned.
  for (const Case c : {Case{0, 1}, Case{3, 1}, Case{4, 1}, Case{14, 1}, Case{29, 1}, Case{98, 1}, Case{99, 1},
                       Case{141, 1}, Case{142, 1}, Case{0, 5}, Case{143, 1}}) {
    SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.worth));
    Hold(c.before);
    // What the flowers before earned already.
    for (const Limit& l : limits) G()["achiev"][l.name][0] = c.before > l.limit ? 1 : 0;
    Pick(c.before + 1, c.worth);
    // No time passes after the pick, so achievements follow the taking of a flower and not its
    // landing.
    for (const Limit& l : limits)
      EXPECT_EQ(plat::Num(G()["achiev"][l.name][0]), c.before + c.worth > l.limit ? 1 : 0) << l.name;
    S().Delete("spr_bonus_" + std::to_string(c.before + 1));
  }
}

TEST_F(Flowers, TheFirstFlowerOfACasualProfileShowsTheTutorialWithTheCounterHeld) {
  struct Case {
    int mode;
    int custom_tutorial;
    bool skipped;
    bool shows;
  };
  // Modes 0 and 3 can show the tutorial, mode 3 only with the custom switch on. Mode 1 shows none
  // even with the switch on, and the skip flag rules it out in mode 0.
  for (const Case c : {Case{0, 1, false, true}, Case{3, 1, false, true}, Case{3, 0, false, false},
                       Case{1, 1, false, false}, Case{0, 1, true, false}}) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    Hold(0);
    // Lets the counter released at the end of the case before wait 2 s and slide home, so each
    // case starts from rest.
    Advance(5);
    G()["gamemode"] = c.mode;
    G()["custom_gamemode"]["tutorial"] = c.custom_tutorial;
    G()["lvl1_tutor_skip"] = c.skipped;
    G()["bonus_tutors_shown"]["bonus"] = 0;
    W()->hovered = false;
    Pick(1);
    EXPECT_EQ(plat::Num(G()["bonus_tutors_shown"]["bonus"]), c.shows ? 1 : 0);
    EXPECT_EQ(W()->hovered, c.shows);
    EXPECT_EQ(plat::Num(G()["achiev"]["collect_1_flower"][0]), 1);
    // An unheld counter is home after about 5.3 s, so at 6 s the panel's place tells the two
    // outcomes apart.
    Advance(6);
    EXPECT_NEAR(PanelX(), c.shows ? -192 : -29, kEps) << "held beside the tutorial";
    if (c.shows) W()->BonusMouseLeave();
    G()["achiev"]["collect_1_flower"][0] = 0;
    S().Delete("spr_bonus_1");
  }
}

TEST_F(Flowers, TheFindIsRecordedForTheMapRoom) {
  Pick(9);
  std::vector<std::string> finds;
  // Other recorders may write to the same log, so only the map module's lines are kept. Comparing
  // the whole list also rules out a second report of the same find.
  for (const std::string& l : testchapter::Log())
    if (l.rfind("int_map_impl.", 0) == 0) finds.push_back(l);
  EXPECT_EQ(finds, (std::vector<std::string>{"int_map_impl.AddRoomCollectible [\"rm_hall\"]"}));
}

TEST_F(Flowers, TheAchievementsRoomShowsTheHeldCount) {
  Hold(0);
  // The held count is moved away from the other three, so 42 on the strips shows that ShowBonus
  // brings the counter up to bonus_count without a roll.
  G()["bonus_count"] = 42;
  f_.Run([&] { Impl().ShowBonus(); });
  EXPECT_EQ(Shown(), 42);
  EXPECT_EQ(Num("bonus_count_counter"), 42);
  EXPECT_EQ(W()->show_bonus, 1);
  // With the achievements room open the counter does not time out: it is still out after 6 s and
  // goes only when HideBonus is called.
  P().modules().Get<game::common_impl>("common_impl")->go_acievements = true;
  Advance(6);
  EXPECT_NEAR(PanelX(), -192, kEps);
  f_.Run([&] { Impl().HideBonus(); });
  EXPECT_EQ(W()->show_bonus, 0);
  Advance(1.01);
  EXPECT_NEAR(PanelX(), -29, kEps);
}

TEST_F(Flowers, SpendingNeedsEnoughFlowers) {
  struct Case {
    int held, spend, left;
  };
  // Spending the exact amount held is allowed and leaves 0. Asking for 3 with 2 held takes
  // nothing, not even a part.
  for (const Case c : {Case{5, 3, 2}, Case{3, 3, 0}, Case{2, 3, 2}}) {
    Hold(c.held);
    f_.Run([&] { Impl().SpendBonus(c.spend); });
    EXPECT_EQ(Num("bonus_count"), c.left);
    EXPECT_EQ(Num("bonus_count_counter"), c.left);
    EXPECT_EQ(Num("bonus_count_total"), c.held) << "never lowered";
  }
}

TEST_F(Flowers, TakenFlowersLeaveTheRooms) {
  for (int i : {3, 5, 7}) Place(i);
  // Like-named objects that are no flowers of their own.
  S().Create("spr_bonus_7_glow", plat::Kind::Sprite, "spr_bonus_7");
  S().Create("spr_bonus_x", plat::Kind::Sprite, "rm_hall");
  // Entries are one below the flower numbers: 2, 6, 8 and 149 mean flowers 3, 7, 9 and 150. Flower
  // 5 is placed but not marked, so it must stay.
  G()["bonus"][2] = 1;
  G()["bonus"][6] = 1;
  G()["bonus"][8] = 1;    // another chapter's flower: in none of the places
  G()["bonus"][149] = 1;  // not in a loaded room
  // Counted after the objects are made, so that any new entry in the trace would come from
  // RemoveFlowersTotal.
  const std::size_t seams = P().trace().Seams().size();
  f_.Run([&] { Impl().RemoveFlowersTotal({"rm_hall", "rm_nowhere"}); });
  EXPECT_FALSE(S().Exists("spr_bonus_3"));
  EXPECT_TRUE(S().Exists("spr_bonus_5"));
  EXPECT_FALSE(S().Exists("spr_bonus_7"));
  EXPECT_TRUE(S().Exists("spr_bonus_x"));
  EXPECT_EQ(P().trace().Seams().size(), seams) << "nothing looked for that the places do not hold";
}

TEST_F(Flowers, AFlowerOutsideThePlacesStays) {
  Place(4);
  S().Create("spr_bonus_6", plat::Kind::Sprite, "rm_attic");
  // Both flowers 4 and 6 are marked as taken, so only the list of places decides which one goes.
  G()["bonus"][3] = 1;
  G()["bonus"][5] = 1;
  f_.Run([&] { Impl().RemoveFlowersTotal({"rm_attic"}); });
  EXPECT_TRUE(S().Exists("spr_bonus_4")) << "the hall is not one of the places";
  EXPECT_FALSE(S().Exists("spr_bonus_6"));
}

TEST_F(Flowers, TheCounterKeepsToTheRightEdge) {
  EXPECT_NEAR(S().Get("int_bonus", plat::Prop::X), 1125, kEps);
  P().device().wide_screen = true;
  // The screen is read again in this call; the counter then stands at 1125 + 171 = 1296.
  W()->CheckScreen();
  EXPECT_NEAR(S().Get("int_bonus", plat::Prop::X), 1125 + 171, kEps);
}

}  // namespace
