// The broken alarm clock and the broken dog case: the clock's two products
// by click and by close, once, with one sound each way; its touch; the
// case's parts in each order the places allow, with the bolt lying loose
// or screwed in, the wrench only once the four are in, the name before or
// after the wrench, the cage by click and by close; wrong drops; the case's
// star light; each view rebuilt after a reload; the views in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "harness/labels.h"
#include "inventory4_fixture.h"

namespace {

using inv4test::kGetSound;
using inv4test::kWrongSound;

constexpr std::string_view kCaseStar = "inv_brokendogcase_star_light";
const std::string kHands = "spr_complex_brokenalarmclock_lvl4clockhands";
const std::string kBolt1 = "spr_complex_brokenalarmclock_lvl4bolt1";
const std::string kBody = "obj_complex_brokenalarmclock_alarmclock";
const std::string kAlarm = "assets/levels/level4/inv_complex/inv_brokenalarmclock/audio/aud_xx_clk_alarm";
const std::string kStick = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_stick";
const std::string kDoorSound = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_stick2";
const std::string kNut = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_nut4";
const std::string kSnowball = "assets/levels/level3/mg_darkroom/audio/aud_snowball1";
const std::string kCloth = "assets/levels/level1/inv_complex/inv_purse/audio/aud_xx_clk_cloth";
const std::string kWrenchSound = "assets/levels/level4/inv_complex/inv_brokendogcase/audio/aud_use_wrench2";
const std::string kPaper = "assets/levels/level1/rm_doctorstudy/audio/aud_use_small_paper";

std::string Place(std::string_view part) { return "obj_complex_brokendogcase_use_" + std::string(part); }

// What a drop step of the case needs: its step, the item, its place, and the
// sprite that shows it in.
struct CaseStep {
  std::string step, item, place, shows;
};
const std::map<std::string, CaseStep>& Steps() {
  static const std::map<std::string, CaseStep> steps = {
      {"rod", {"use_longrod", "inv_longrod", Place("longrod"), "spr_complex_brokendogcase_rod_1"}},
      {"pullover", {"use_sophiaspullover", "inv_sophiaspullover", Place("sophiaspullover"),
                    "spr_complex_brokendogcase_clothes"}},
      {"bone", {"use_bone", "inv_bone", Place("bone"), "obj_complex_brokendogcase_bone"}},
      {"bolt", {"use_lvl4bolt", "inv_lvl4bolt", Place("lvl4bolt"), "spr_complex_brokendogcase_bolt_1_1"}},
      {"wrench", {"use_wrenchdogcase", "inv_wrench", Place("wrench"), "anm_complex_brokendogcase_use_wrench"}},
      {"name", {"use_dogname", "inv_dogname", Place("dogname"), "spr_complex_brokendogcase_name"}},
  };
  return steps;
}

class Inv4Clock : public inv4test::Fixture {
 protected:
  // The case in the bar with every part picked up as the rooms hand them
  // out (bolt piece 1 from the clock's take, piece 2 from the ward's clock).
  void CaseWithParts(std::vector<std::string> done = {}) {
    for (const char* s : {"get_brokendogcase", "get_lvl4bolt1", "use_wrenchclock", "get_lvl4bolt2"})
      done.push_back(s);
    Fresh(done);
    Give("brokendogcase");
    GiveBolt();
    for (const auto& [take, item] : std::vector<std::pair<std::string, std::string>>{
             {"get_longrod", "inv_longrod"},
             {"get_sophiaspullover", "inv_sophiaspullover"},
             {"get_bone", "inv_bone"},
             {"get_wrench", "inv_wrench"},
             {"get_dogname", "inv_dogname"}}) {
      if (Done(take)) continue;
      GiveItem(item, take);
      Light(kCaseStar);
    }
  }
  // The two bolt pieces as their takes add them, with the pieces' view.
  void GiveBolt() {
    for (int k = 1; k <= 2; ++k) {
      MarkDone("get_lvl4bolt" + std::to_string(k));
      F().Run([&] {
        Ui().InventoryItemAdd("inv_lvl4bolt", "", [this] { game::HubsOf(P())->cmn.GetMultyObject("lvl4bolt", 2); });
      });
    }
    H().Advance(1);
    Light(kCaseStar);
  }
  // A part of the case dropped on its place, its animation played out.
  void Put(const std::string& part, double wait = 4) {
    const CaseStep& s = Steps().at(part);
    Drop(s.item, s.place, wait);
    EXPECT_TRUE(Done(s.step)) << part;
  }
  // The objects the case's steps change, as they stand.
  std::map<std::string, std::string> CaseLook() {
    std::map<std::string, std::string> out;
    for (const char* o :
         {"spr_complex_brokendogcase_door_1", "anm_complex_brokendogcase_use_wrench", "spr_complex_brokendogcase_rod_1",
          "spr_complex_brokendogcase_clothes", "obj_complex_brokendogcase_bone", "obj_complex_brokendogcase_bolts_1",
          "spr_complex_brokendogcase_bolt_1_1", "spr_complex_brokendogcase_bolt_1_2",
          "spr_complex_brokendogcase_bolt_2_1", "spr_complex_brokendogcase_name", "spr_complex_brokendogcase_name_1",
          "spr_complex_brokendogcase_dogcage", "gfx_complex_brokendogcase_dogcage",
          "obj_complex_brokendogcase_use_longrod", "obj_complex_brokendogcase_use_sophiaspullover",
          "obj_complex_brokendogcase_use_bone", "obj_complex_brokendogcase_use_lvl4bolt",
          "obj_complex_brokendogcase_use_wrench", "obj_complex_brokendogcase_use_dogname"}) {
      if (!S().Exists(o)) {
        out[o] = "gone";
        continue;
      }
      const plat::Point at = S().GetPos(o);
      out[o] = "alpha " + std::to_string(Alpha(o)) + " input " + std::to_string(S().InputOn(o)) + " frame " +
               std::to_string(Frame(o)) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
    }
    return out;
  }
};

// ---- the broken alarm clock -----------------------------------------------------

// Both products come out whichever way: each click leaves the view open
// until the other is taken, the close hands out what is left with one sound,
// and the clock leaves the bar with the second.
TEST_F(Inv4Clock, TheClocksTwoProductsByClickAndByClose) {
  struct Case {
    std::string name;
    std::vector<std::string> clicks;
    bool closes;  // the view closed by its button after the clicks
  };
  const std::vector<Case> cases = {
      {"closed at once", {}, true},
      {"hands clicked, then closed", {kHands}, true},
      {"bolt clicked, then closed", {kBolt1}, true},
      {"hands, then bolt", {kHands, kBolt1}, false},
      {"bolt, then hands", {kBolt1, kHands}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({"win_dogarea"});
    Give("brokenalarmclock");
    Open("brokenalarmclock");
    ClearSounds();
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
      Click(c.clicks[i], 1);
      const bool last = i + 1 == 2;
      EXPECT_EQ(Shown().empty(), last) << c.clicks[i];
      EXPECT_EQ(Holds("inv_brokenalarmclock"), !last) << c.clicks[i];
    }
    if (c.closes) Close();
    H().Advance(2);
    EXPECT_TRUE(Done("get_lvl4clockhands"));
    EXPECT_TRUE(Done("get_lvl4bolt1"));
    EXPECT_TRUE(Holds("inv_lvl4clockhands"));
    EXPECT_EQ(Count("inv_lvl4bolt"), 1);
    EXPECT_FALSE(Holds("inv_brokenalarmclock"));
    EXPECT_EQ(Played(kGetSound), static_cast<int>(c.clicks.size()) + (c.clicks.size() < 2 ? 1 : 0));
    ExpectReopenedViewGivesNothing("brokenalarmclock");
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// Only the click turns the hands as they come off; the close hands them out as they hang.
TEST_F(Inv4Clock, OnlyTheClickTurnsTheHands) {
  for (bool click : {true, false}) {
    SCOPED_TRACE(click ? "clicked" : "closed");
    Fresh({"win_dogarea"});
    Give("brokenalarmclock");
    Open("brokenalarmclock");
    if (click) {
      ASSERT_TRUE(H().Click(kHands));
    } else {
      ASSERT_TRUE(H().Press("btn_int_complex_inv_impl_close"));
    }
    H().Advance(0.05);
    ASSERT_TRUE(S().Exists(kHands));
    EXPECT_NEAR(S().Get(kHands, plat::Prop::Angle), click ? -0.6981 : 0, 1e-6);
    EXPECT_NEAR(S().Get("spr_complex_brokenalarmclock_hour_arrow1", plat::Prop::Angle), click ? -0.7478 : 0, 1e-6);
    EXPECT_EQ(S().ParentName("spr_complex_brokenalarmclock_hour_arrow1"), kHands) << "the hour hand flies with them";
    H().Advance(2);
  }
}

// Bolt piece 1 lights the dog case's star only once piece 2 is in the bar.
TEST_F(Inv4Clock, BoltPieceOneLightsTheCaseWithPieceTwoTaken) {
  for (bool second : {true, false}) {
    SCOPED_TRACE(second ? "piece 2 taken" : "piece 2 not taken");
    Fresh({"win_dogarea", "get_brokendogcase"});
    Give("brokendogcase");
    if (second) GiveItem("inv_lvl4bolt", "get_lvl4bolt2");
    Give("brokenalarmclock");
    Open("brokenalarmclock");
    Click(kBolt1, 1);
    EXPECT_EQ(Alpha(kCaseStar), second ? 1 : 0);
    EXPECT_EQ(Shown(), "inv_complex_brokenalarmclock");
  }
}

// One product taken and the game reloaded: the clock opens without it, the
// other still takes its click, and the close hands that one out alone.
TEST_F(Inv4Clock, TheClockHalfTakenIsRebuiltAfterAReload) {
  struct Case {
    std::string taken, left, gone_sprite, left_sprite;
  };
  for (const Case& c : std::vector<Case>{{"get_lvl4clockhands", "get_lvl4bolt1", kHands, kBolt1},
                                         {"get_lvl4bolt1", "get_lvl4clockhands", kBolt1, kHands}}) {
    SCOPED_TRACE(c.taken);
    Fresh({"win_dogarea", c.taken});
    Give("brokenalarmclock");
    Open("brokenalarmclock");
    EXPECT_FALSE(S().Exists(c.gone_sprite));
    EXPECT_TRUE(S().InputOn(c.left_sprite));
    ClearSounds();
    Close();
    H().Advance(2);
    EXPECT_TRUE(Done(c.left));
    EXPECT_EQ(Played(kGetSound), 1);
    EXPECT_TRUE(Holds("inv_lvl4clockhands"));
    EXPECT_TRUE(Holds("inv_lvl4bolt"));
    EXPECT_FALSE(Holds("inv_brokenalarmclock"));
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The records the hint reads for the two views; the wrench's is the ward's.
TEST_F(Inv4Clock, HintRecords) {
  Fresh({});
  for (const HintRow& r : std::vector<HintRow>{
           {"get_lvl4clockhands", "brokenalarmclock", "get", kHands, ""},
           {"get_lvl4bolt1", "brokenalarmclock", "get", kBolt1, ""},
           {"use_longrod", "brokendogcase", "use", Place("longrod"), "inv_longrod"},
           {"use_sophiaspullover", "brokendogcase", "use", Place("sophiaspullover"), "inv_sophiaspullover"},
           {"use_bone", "brokendogcase", "use", Place("bone"), "inv_bone"},
           {"use_lvl4bolt", "brokendogcase", "use", Place("lvl4bolt"), "inv_lvl4bolt"},
           {"use_dogname", "brokendogcase", "use", Place("dogname"), "inv_dogname"},
           {"get_dogcage", "brokendogcase", "get", "spr_complex_brokendogcase_dogcage", ""},
           // The wrench's, written by the ward, whose drop handler it is.
           {"use_wrenchdogcase", "brokendogcase", "use", Place("wrench"), "inv_wrench"},
       })
    ExpectHintRecord(r);
}

// A click on the body rings it under the input lock and changes no flag.
TEST_F(Inv4Clock, TheTouchRingsAndKeepsNothing) {
  Fresh({"win_dogarea"});
  Give("brokenalarmclock");
  Open("brokenalarmclock");
  ClearSounds();
  F().Run([&] { S().Set("anm_complex_brokenalarmclock_bolt", plat::Prop::Frame, 7); });
  ASSERT_TRUE(H().Click(kBody));
  H().Advance(0.1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Alpha(kBody), 0);
  EXPECT_EQ(Alpha("anm_complex_brokenalarmclock_alarmclock_touch"), 1);
  H().Advance(2);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Alpha(kBody), 1);
  EXPECT_EQ(Alpha("anm_complex_brokenalarmclock_alarmclock_touch"), 0);
  EXPECT_EQ(Frame("anm_complex_brokenalarmclock_bolt"), 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{kAlarm});
  EXPECT_FALSE(Done("get_lvl4clockhands"));
  EXPECT_FALSE(Done("get_lvl4bolt1"));
  EXPECT_EQ(Shown(), "inv_complex_brokenalarmclock");
}

// ---- the broken dog case --------------------------------------------------------

// Each order the places allow gives the same case: after every step the look
// a reload rebuilds at the next opening is the one the live run left, and
// the cage comes out by click or by close, once, with one sound.
TEST_F(Inv4Clock, TheCaseInEachOrder) {
  struct Case {
    std::string name;
    std::vector<std::string> order;
    bool by_click;
  };
  const std::vector<Case> cases = {
      {"rod, pullover, bone, bolt, wrench, name", {"rod", "pullover", "bone", "bolt", "wrench", "name"}, true},
      {"bolt first, lying until the door", {"bolt", "bone", "rod", "pullover", "wrench", "name"}, false},
      {"name first, then the rest", {"name", "pullover", "bolt", "rod", "bone", "wrench"}, true},
      {"bone, pullover, rod, name, bolt, wrench", {"bone", "pullover", "rod", "name", "bolt", "wrench"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseWithParts();
    Open("brokendogcase");
    std::vector<std::string> done = {"get_brokendogcase", "get_lvl4bolt1", "use_wrenchclock", "get_lvl4bolt2",
                                     "get_longrod", "get_sophiaspullover", "get_bone", "get_wrench", "get_dogname"};
    for (const std::string& part : c.order) {
      SCOPED_TRACE(part);
      Put(part);
      EXPECT_FALSE(Locked());
      EXPECT_FALSE(Holds(Steps().at(part).item));
      // The bolt lies loose while the door is shut.
      const bool lying = part == "bolt" && S().Exists("spr_complex_brokendogcase_door_1");
      EXPECT_EQ(Alpha(lying ? "obj_complex_brokendogcase_bolts_1" : Steps().at(part).shows), 1);
      done.push_back(Steps().at(part).step);
    }
    EXPECT_FALSE(S().Exists("spr_complex_brokendogcase_door_1"));
    EXPECT_EQ(Frame("anm_complex_brokendogcase_use_wrench"), 300);
    EXPECT_FALSE(S().Exists("obj_complex_brokendogcase_bolts_1"));
    for (const char* b : {"spr_complex_brokendogcase_bolt_1_1", "spr_complex_brokendogcase_bolt_1_2",
                          "spr_complex_brokendogcase_bolt_2_1", "spr_complex_brokendogcase_name_1"})
      EXPECT_EQ(Alpha(b), 1) << b;
    EXPECT_TRUE(S().InputOn("spr_complex_brokendogcase_dogcage"));
    EXPECT_EQ(Alpha("gfx_complex_brokendogcase_dogcage"), 1);
    const auto live = CaseLook();
    ClearSounds();
    TakeProducts("brokendogcase", {{"get_dogcage", "inv_dogcage", "spr_complex_brokendogcase_dogcage"}}, c.by_click);
    EXPECT_EQ(Played(kGetSound), 1);
    EXPECT_TRUE(Holds("inv_dogcage"));
    ExpectReopenedViewGivesNothing("brokendogcase");
    // The same steps from a saved game, the case reopened before its cage is taken.
    Fresh(done);
    Give("brokendogcase");
    Open("brokendogcase");
    EXPECT_EQ(CaseLook(), live);
  }
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The bolt before the door lies loose; the third part then opens the door
// and screws it in under one lock: the part's sound, the door's, the bolts'.
TEST_F(Inv4Clock, TheThirdPartOpensTheDoorAndScrewsTheLyingBolt) {
  CaseWithParts();
  Open("brokendogcase");
  ClearSounds();
  Put("bolt");
  EXPECT_EQ(Sounds(), std::vector<std::string>{kSnowball});
  EXPECT_EQ(Alpha("obj_complex_brokendogcase_bolts_1"), 1);
  EXPECT_EQ(Alpha("spr_complex_brokendogcase_bolt_1_1"), 0);
  Put("pullover");
  Put("bone");
  ClearSounds();
  ASSERT_TRUE(H().Drag("inv_longrod", Place("longrod")));
  double t = 0;
  bool unlocked = false;
  for (; t < 4 && !Done("use_longrod"); t += 0.05) {
    H().Advance(0.05);
    if (!Locked() && !Done("use_longrod")) unlocked = true;
  }
  EXPECT_FALSE(unlocked) << "one lock from the drop to the bolts";
  EXPECT_NEAR(t, 0.6 + 0.5 + 0.3, 0.15);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{kStick, kDoorSound, kNut}));
  H().Advance(0.1);
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(S().Exists("obj_complex_brokendogcase_bolts_1"));
  EXPECT_EQ(Alpha("spr_complex_brokendogcase_bolt_1_2"), 1);
  EXPECT_TRUE(S().InputOn(Place("wrench")));
  // The name's place moves onto the open door.
  const plat::Point at = S().GetPos(Place("dogname"));
  EXPECT_EQ(at.x, -150);
  EXPECT_EQ(at.y, -36);
}

// Drops the case refuses: the wrong sound, nothing marked, the item back in the bar.
TEST_F(Inv4Clock, WrongDropsAsATable) {
  struct Case {
    std::string name;
    std::vector<std::string> before;  // parts put in first
    std::string item, place;
    bool one_bolt_piece = false;
  };
  const std::vector<Case> cases = {
      {"the rod on the bone's place", {}, "inv_longrod", Place("bone")},
      {"the bone on the pullover's place", {}, "inv_bone", Place("sophiaspullover")},
      {"the bolt with one piece", {}, "inv_lvl4bolt", Place("lvl4bolt"), true},
      {"the wrench before anything", {}, "inv_wrench", Place("wrench")},
      {"the wrench with the door open, no bolt", {"rod", "pullover", "bone"}, "inv_wrench", Place("wrench")},
      {"the wrench with the bolt, the door shut", {"bolt", "rod", "pullover"}, "inv_wrench", Place("wrench")},
      {"the name on the rod's place", {}, "inv_dogname", Place("longrod")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.one_bolt_piece) {
      Fresh({"get_brokendogcase"});
      Give("brokendogcase");
      GiveItem("inv_lvl4bolt", "get_lvl4bolt1");
    } else {
      CaseWithParts();
    }
    Open("brokendogcase");
    for (const std::string& part : c.before) Put(part);
    const auto look = CaseLook();
    ClearSounds();
    Drop(c.item, c.place, 1);
    EXPECT_EQ(Played(kWrongSound), 1);
    EXPECT_TRUE(Holds(c.item));
    EXPECT_EQ(CaseLook(), look);
    for (const auto& [part, s] : Steps())
      if (std::find(c.before.begin(), c.before.end(), part) == c.before.end()) {
        EXPECT_FALSE(Done(s.step)) << s.step;
      }
  }
  // A part dropped while its view is shut, and on the other view of the group.
  CaseWithParts({"win_dogarea"});
  ClearSounds();
  Drop("inv_longrod", "inv_brokendogcase", 1);
  EXPECT_EQ(Played(kWrongSound), 1);
  Give("brokenalarmclock");
  Open("brokenalarmclock");
  ClearSounds();
  Drop("inv_longrod", kBody, 1);
  EXPECT_EQ(Played(kWrongSound), 1);
  EXPECT_FALSE(Done("use_longrod"));
  EXPECT_TRUE(Holds("inv_longrod"));
}

// The name before the wrench: the cage waits for the wrench, whose end makes
// it takeable; the name's place takes the drop from the start.
TEST_F(Inv4Clock, TheCageWaitsForBothTheWrenchAndTheName) {
  CaseWithParts();
  Open("brokendogcase");
  Put("name");
  EXPECT_FALSE(S().InputOn("spr_complex_brokendogcase_dogcage"));
  for (const char* p : {"rod", "pullover", "bone", "bolt"}) Put(p);
  EXPECT_FALSE(S().InputOn("spr_complex_brokendogcase_dogcage"));
  H().Click("spr_complex_brokendogcase_dogcage");
  H().Advance(0.5);
  EXPECT_FALSE(Done("get_dogcage"));
  ClearSounds();
  Close();
  EXPECT_FALSE(Done("get_dogcage")) << "nothing to hand out before the wrench";
  EXPECT_EQ(Played(kGetSound), 0);
  Open("brokendogcase");
  ClearSounds();
  Put("wrench");
  EXPECT_EQ(Sounds(), std::vector<std::string>{kWrenchSound});
  EXPECT_TRUE(S().InputOn("spr_complex_brokendogcase_dogcage"));
}

// The case's star light after each step: a part still held keeps it on, so
// do both bolt pieces picked up (even with the bolt in); the bolt's own step
// looks only at the wrench, the wrench's at the name.
TEST_F(Inv4Clock, TheCasesStarLight) {
  struct Case {
    std::string name;
    std::vector<std::string> held;  // the parts' takes done before
    bool both_pieces;
    std::vector<std::string> before;  // parts put in first (all held)
    std::string part;
    bool lit;
  };
  const std::vector<Case> cases = {
      {"rod in, the bone held", {"get_longrod", "get_bone"}, false, {}, "rod", true},
      {"rod in, nothing else held", {"get_longrod"}, false, {}, "rod", false},
      {"rod in, both bolt pieces taken", {"get_longrod"}, true, {}, "rod", true},
      {"rod in after the bolt, both pieces taken", {"get_longrod"}, true, {"bolt"}, "rod", true},
      {"bolt in, the wrench not taken", {"get_longrod"}, true, {}, "bolt", false},
      {"bolt in, the wrench taken", {"get_wrench"}, true, {}, "bolt", true},
      {"name in, the wrench taken", {"get_dogname", "get_wrench"}, false, {}, "name", true},
      {"name in, the rod held", {"get_dogname", "get_longrod"}, false, {}, "name", true},
      {"name in, nothing held", {"get_dogname"}, false, {}, "name", false},
      {"wrench turned, the name taken",
       {"get_longrod", "get_sophiaspullover", "get_bone", "get_wrench", "get_dogname"}, true,
       {"rod", "pullover", "bone", "bolt"}, "wrench", true},
      {"wrench turned, the name not taken",
       {"get_longrod", "get_sophiaspullover", "get_bone", "get_wrench"}, true,
       {"rod", "pullover", "bone", "bolt"}, "wrench", false},
  };
  const std::map<std::string, std::string> items = {{"get_longrod", "inv_longrod"},
                                                    {"get_sophiaspullover", "inv_sophiaspullover"},
                                                    {"get_bone", "inv_bone"},
                                                    {"get_wrench", "inv_wrench"},
                                                    {"get_dogname", "inv_dogname"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({"get_brokendogcase"});
    Give("brokendogcase");
    for (const std::string& take : c.held) {
      GiveItem(items.at(take), take);
      Light(kCaseStar);
    }
    if (c.both_pieces) GiveBolt();
    Open("brokendogcase");
    for (const std::string& part : c.before) Put(part);
    Light(kCaseStar);
    Put(c.part);
    EXPECT_EQ(Alpha(kCaseStar), c.lit ? 1 : 0);
  }
}

// The wrench leaves the bar with the case's step only once the ward's clock has had it too.
TEST_F(Inv4Clock, TheWrenchLeavesAfterBothUses) {
  for (bool clock : {true, false}) {
    SCOPED_TRACE(clock ? "the ward's clock done" : "the ward's clock not done");
    Fresh({"get_brokendogcase"});
    Give("brokendogcase");
    if (clock) MarkDone("use_wrenchclock");
    GiveBolt();
    for (const auto& [item, take] : std::vector<std::pair<std::string, std::string>>{
             {"inv_longrod", "get_longrod"}, {"inv_sophiaspullover", "get_sophiaspullover"},
             {"inv_bone", "get_bone"}, {"inv_wrench", "get_wrench"}})
      GiveItem(item, take);
    Open("brokendogcase");
    for (const char* p : {"rod", "pullover", "bone", "bolt", "wrench"}) Put(p);
    EXPECT_EQ(Holds("inv_wrench"), !clock);
  }
}

// Half done and reloaded: the door open with the bolt lying first, the
// parts in place, the wrench's place taking the drop; in words too.
TEST_F(Inv4Clock, TheOpenDoorIsRebuiltAfterAReload) {
  LoadWith({"get_brokendogcase", "get_lvl4bolt1", "get_lvl4bolt2", "get_longrod", "get_sophiaspullover", "get_bone",
            "use_lvl4bolt", "use_longrod", "use_sophiaspullover", "use_bone"});
  Give("brokendogcase");
  Open("brokendogcase");
  for (const char* o : {"spr_complex_brokendogcase_rod_1", "spr_complex_brokendogcase_clothes",
                        "obj_complex_brokendogcase_bone", "spr_complex_brokendogcase_bolt_1_2",
                        "anm_complex_brokendogcase_use_wrench"})
    EXPECT_EQ(Alpha(o), 1) << o;
  for (const char* o : {"spr_complex_brokendogcase_door_1", "obj_complex_brokendogcase_bolts_1"})
    EXPECT_FALSE(S().Exists(o)) << o;
  EXPECT_TRUE(S().InputOn(Place("wrench")));
  EXPECT_FALSE(S().InputOn("spr_complex_brokendogcase_dogcage"));
  const std::vector<std::string> words = Inv().ViewItemState("inv_complex_brokendogcase");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0],
            "broken dog case: door open, in: the long rod, Sophia's pullover, the bone, the bolt, screwed in");
  EXPECT_TRUE(words[1].starts_with("it still takes: the wrench at ")) << words[1];
  EXPECT_NE(words[1].find("; the dog's name at "), std::string::npos) << words[1];
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The views in words: what can be taken and where, what the case still takes.
TEST_F(Inv4Clock, TheViewsInWords) {
  Fresh({"win_dogarea"});
  Give("brokenalarmclock");
  Open("brokenalarmclock");
  std::vector<std::string> words = Inv().ViewItemState("inv_complex_brokenalarmclock");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_TRUE(words[0].starts_with("broken alarm clock: its hands at ")) << words[0];
  EXPECT_NE(words[0].find(" and a bolt piece at "), std::string::npos) << words[0];
  Click(kBolt1, 1);
  words = Inv().ViewItemState("inv_complex_brokenalarmclock");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0].find("bolt"), std::string::npos) << words[0];

  CaseWithParts();
  Open("brokendogcase");
  words = Inv().ViewItemState("inv_complex_brokendogcase");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0], "broken dog case: door closed, in: nothing yet");
  for (const char* wants : {"the long rod at ", "Sophia's pullover at ", "the bone at ", "the bolt, both pieces at ",
                            "the wrench, once the bolt, the rod, the pullover and the bone are in",
                            "the dog's name at "})
    EXPECT_NE(words[1].find(wants), std::string::npos) << wants << " in " << words[1];
  for (const char* p : {"rod", "pullover", "bone", "bolt", "wrench", "name"}) Put(p);
  words = Inv().ViewItemState("inv_complex_brokendogcase");
  ASSERT_EQ(words.size(), 2u);
  EXPECT_TRUE(words[1].starts_with("the dog cage is ready and can be taken at ")) << words[1];
}

// Everything of the two views a player can click or drop on has a label.
TEST(Inv4ClockLabels, EveryThingThatAnswersHasOne) {
  const hoatest::Labels labels;
  for (const char* file : {"inv_complex_brokenalarmclock.json", "inv_complex_brokendogcase.json"}) {
    std::ifstream in(hoatest::RepoAssets() / "levels" / "level4" / file);
    const plat::Value data = plat::Value::parse(in);
    for (const plat::Value& o : plat::Member(data, "objects")) {
      const std::string name = plat::Str(plat::Member(o, "name"));
      // The bar's items are named by their own texts.
      if (plat::Str(plat::Member(o, "parent")) == "inventory4_hub") continue;
      const bool answers = o.contains("events") || name.find("_use_") != std::string::npos ||
                           name.starts_with("inv_complex_");
      if (answers) {
        EXPECT_FALSE(labels.Of(name).empty()) << file << ": " << name;
      }
    }
  }
}

}  // namespace
