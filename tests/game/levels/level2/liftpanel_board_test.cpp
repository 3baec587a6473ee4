// The lift panel's circuit without its scene: the search against the net's
// own wiring and the lamps' closed form over every position set, the fewest
// turns from the start, single turns with their fades, the wrap of the
// picture, the reset, the skip and the saved record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "game/levels/level2/rm_corridor/liftpanel_board.h"
#include "platform/value.h"

namespace game::liftpanel_board {
// Readable failures.
void PrintTo(const Saved& s, std::ostream* os) {
  *os << "{";
  // gtest finds a PrintTo by the namespace of its argument, so both overloads have to sit in
  // game::liftpanel_board. Moved into the anonymous namespace below, they would no longer be
  // picked up for failure messages.
  for (int p : s.state) *os << p << " ";
  *os << "}" << (s.skip ? " skipped" : "");
}
void PrintTo(const Rotation& r, std::ostream* os) {
  *os << "switch " << r.num << " " << r.from_ang << " -> " << r.to_ang;
}
}  // namespace game::liftpanel_board

namespace {

namespace lp = game::liftpanel_board;
using lp::Positions;
using lp::Rotation;
using lp::Saved;
using lp::WiresOn;
using plat::Value;

// Feeds SCOPED_TRACE, so that a failure inside the loop over all sets names the set it came from.
std::string Show(const Positions& p) {
  std::string s = "{";
  for (std::size_t i = 0; i < p.size(); ++i) s += (i ? ", " : "") + std::to_string(p[i]);
  return s + "}";
}

// Every one of the 1,024 position sets.
std::vector<Positions> AllSets() {
  std::vector<Positions> all;
  for (int code = 0; code < 1024; ++code) {
    Positions p{};
    // Two bits of the code per switch, lowest bits first, give 0 to 3, and the added 1 makes that
    // a position from 1 to 4. Code 27 is 01 10 11 in binary and becomes {4, 3, 2, 1, 1}.
    for (int i = 0; i < lp::kSwitches; ++i) p[static_cast<std::size_t>(i)] = (code >> (2 * i) & 3) + 1;
    all.push_back(p);
  }
  return all;
}

// The panel as drawn: which wire ends on which switch point. A switch in a
// position joins its points, so current goes from a live wire on a joined
// point to the wires on the other joined points.
struct End {
  // Both count from 1, as the board's switch numbers and positions do, so every array access below
  // subtracts 1.
  int sw, point;
};
// Keyed by wire number. Only wires 4 and 9 end on two switches: 4 links switch 2 to switch 1, and
// 9 links switch 4 to switch 5. A point that is not listed carries no wire, such as points 2 and 4
// of switch 1.
const std::map<int, std::vector<End>> kNet = {
    {1, {{2, 4}}},         {2, {{3, 4}}},         {3, {{4, 3}}}, {4, {{2, 2}, {1, 3}}}, {5, {{1, 1}}},
    {6, {{2, 1}}},         {7, {{3, 1}}},         {8, {{4, 1}}}, {9, {{4, 4}, {5, 2}}}, {10, {{5, 1}}},
};
// The picture of position 1 turned a quarter per step, point k to k - 1.
const std::array<std::vector<int>, lp::kSwitches> kShapeAt1 = {{{2, 4}, {2, 3, 4}, {3, 4}, {2, 3, 4}, {3, 4}}};

// Tells whether a switch in position pos has the given point among those it joins. Switch 1 in
// position 2 turns its points 2 and 4 into 1 and 3, which joins wires 5 and 4.
bool Joins(int sw, int pos, int point) {
  for (int p : kShapeAt1[static_cast<std::size_t>(sw - 1)]) {
    // The 40 is a multiple of 4 that keeps the left side of % from going negative, since C++ would
    // then give a negative remainder. Point 2 in position 4 is (1 - 3 + 40) % 4 + 1 = 3.
    const int turned = (p - 1 - (pos - 1) + 40) % 4 + 1;
    if (turned == point) return true;
  }
  return false;
}

// Floods current through kNet without using CheckWires, so that the two can be held against each
// other.
WiresOn Reachable(const Positions& p) {
  WiresOn live{};
  // Wires 1 to 3 are the feeds and are live whatever the switches do. The other seven have to be
  // reached from them.
  live[0] = live[1] = live[2] = true;
  // Passes repeat until one adds nothing, because a wire found late can feed one already passed
  // over. It ends because wires are only ever switched on, and the result does not depend on the
  // order of the map.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [w, ends] : kNet) {
      if (!live[static_cast<std::size_t>(w - 1)]) continue;
      for (const End& e : ends) {
        const int pos = p[static_cast<std::size_t>(e.sw - 1)];
        if (!Joins(e.sw, pos, e.point)) continue;
        // Looks for wires on the same switch at another joined point. Current may pass in either
        // direction, so no end of a wire counts as its input.
        for (const auto& [w2, ends2] : kNet)
          for (const End& e2 : ends2)
            if (e2.sw == e.sw && e2.point != e.point && Joins(e.sw, pos, e2.point) &&
                !live[static_cast<std::size_t>(w2 - 1)]) {
              live[static_cast<std::size_t>(w2 - 1)] = true;
              grew = true;
            }
      }
    }
  }
  return live;
}

// The panel is solved when all five lamps are dark. Switch 2 must drop wire 1, or pass it only to
// wire 4 while switch 1 blocks it. Switch 3 must not join wires 2 and 7, which only position 4
// does. Switch 4 must drop wire 3, or pass it only to wire 9 while switch 5 is out of position 3,
// the one that feeds wire 10.
bool ClosedForm(const Positions& p) {
  const int s1 = p[0], s2 = p[1], s3 = p[2], s4 = p[3], s5 = p[4];
  return (s2 == 2 || (s2 == 1 && (s1 == 1 || s1 == 3))) && s3 != 4 && (s4 == 3 || (s4 == 1 && s5 != 3));
}

// Takes a record through its text form, so Read sees numbers as the parser delivers them. The
// check is an EXPECT because gtest's ASSERT macros need a function that returns void.
Value SavedAndRead(const Value& record) {
  Value back;
  EXPECT_TRUE(plat::ParseValue(plat::DumpSafe(record), back));
  return back;
}

TEST(LiftpanelBoard, TheStartLightsEverythingAndShowsNoProgressLight) {
  const Saved fresh = lp::StartConditions();
  EXPECT_EQ(fresh, (Saved{{2, 3, 4, 4, 3}, false}));
  const WiresOn wires = lp::CheckWires(fresh.state);
  for (int w = 1; w <= lp::kWires; ++w) EXPECT_TRUE(wires[static_cast<std::size_t>(w - 1)]) << "wire " << w;
  for (int lamp = 1; lamp <= lp::kLamps; ++lamp) EXPECT_TRUE(lp::CheckLamp(wires, lamp)) << "lamp " << lamp;
  EXPECT_EQ(lp::DarkLamps(wires), 0);
  EXPECT_FALSE(lp::CheckWin(fresh.state));
  // The scene data's first look must show these angles, as nothing redraws it.
  std::vector<double> angles;
  // The vectors are compared exactly, with no tolerance, so Angle has to return these very
  // doubles.
  for (int pos : fresh.state) angles.push_back(lp::Angle(pos));
  EXPECT_EQ(angles, (std::vector<double>{1.57, 3.14, 4.71, 4.71, 3.14}));
}

TEST(LiftpanelBoard, EverySetLightsWhatTheWiringReachesAndIsSolvedByTheClosedForm) {
  int solved = 0;
  for (const Positions& p : AllSets()) {
    SCOPED_TRACE(Show(p));
    const WiresOn wires = lp::CheckWires(p);
    // Two separate derivations must agree for each wire, so a change to the board's wiring has to
    // be made in kNet or kShapeAt1 as well.
    EXPECT_EQ(wires, Reachable(p));
    for (int lamp = 1; lamp <= lp::kLamps; ++lamp)
      EXPECT_EQ(lp::CheckLamp(wires, lamp), wires[static_cast<std::size_t>(lp::lamps_connect[lamp - 1] - 1)]);
    EXPECT_EQ(lp::CheckWin(p), ClosedForm(p));
    solved += lp::CheckWin(p);
  }
  // Follows from the closed form: 6 pairs for switches 1 and 2, 3 positions for switch 3 and 7
  // pairs for switches 4 and 5 give 6 * 3 * 7 = 126.
  EXPECT_EQ(solved, 126);
  // All wires are live at the start, so false here can only come from the lamp number being
  // outside 1 to 5, not from a dark wire.
  EXPECT_FALSE(lp::CheckLamp(lp::CheckWires(lp::start_switches), 0));
  EXPECT_FALSE(lp::CheckLamp(lp::CheckWires(lp::start_switches), 6));
}

TEST(LiftpanelBoard, SixTurnsFromTheStartAreTheFewestThatSolveIt) {
  // Serves as both the distance table and the set of positions already seen.
  std::map<Positions, int> turns = {{lp::start_switches, 0}};
  std::queue<Positions> next;
  next.push(lp::start_switches);
  int fewest = -1;
  while (!next.empty()) {
    const Positions p = next.front();
    next.pop();
    // A breadth-first search takes sets from the queue in order of distance, so the first solved
    // one has the fewest turns. The search still runs on, because the size check below needs every
    // set reached.
    if (fewest < 0 && lp::CheckWin(p)) fewest = turns[p];
    for (int num = 1; num <= lp::kSwitches; ++num) {
      Positions q = p;
      ASSERT_TRUE(lp::ClickSwitch(q, num));
      if (turns.emplace(q, turns[p] + 1).second) next.push(q);
    }
  }
  EXPECT_EQ(turns.size(), 1024u);
  // Switch 3 needs one turn, and switches 4 and 5 one each. Switches 1 and 2 need three together:
  // either one and two, or none and three. That gives the two six-turn solutions checked below.
  EXPECT_EQ(fewest, 6);
  EXPECT_EQ(turns[(Positions{3, 1, 1, 1, 4})], 6);
  EXPECT_EQ(turns[(Positions{2, 2, 1, 1, 4})], 6);
  EXPECT_TRUE(lp::CheckWin({3, 1, 1, 1, 4}));
  EXPECT_TRUE(lp::CheckWin({2, 2, 1, 1, 4}));

  // Switch 1 once, switch 2 twice, switches 3 to 5 once each.
  Positions played = lp::start_switches;
  for (int num : {1, 2, 2, 3, 4, 5}) {
    EXPECT_FALSE(lp::CheckWin(played)) << "solved before switch " << num;
    ASSERT_TRUE(lp::ClickSwitch(played, num));
  }
  EXPECT_EQ(played, (Positions{3, 1, 1, 1, 4}));
  EXPECT_TRUE(lp::CheckWin(played));
}

TEST(LiftpanelBoard, ATurnTellsWhatDiesWhatComesAliveAndTheProgressLights) {
  struct Case {
    const char* what;
    Positions before;
    int num;
    Positions after;
    // A turn out of position 4 ends at 6.28 and not at 0, so the picture keeps going forward. The
    // next turn then starts at 0, which looks the same.
    double from_ang, to_ang;
    // Wire numbers in ascending order. Turning switch 2 from 4 to 1 drops point 1 with wire 6 and
    // gains point 2 with wire 4, which brings wire 5 back through switch 1.
    std::vector<int> died, came_alive;
    // Counts of dark lamps before and after the turn, which are the progress lights shown. They
    // can be equal although wires changed, when one lamp goes out as another comes on.
    int old_dark, new_dark;
  };
  const std::vector<Case> cases = {
      {"switch 1 from the start darkens lamp 1 only", {2, 3, 4, 4, 3}, 1, {3, 3, 4, 4, 3}, 1.57, 3.14, {5}, {}, 0, 1},
      {"switch 1 once more lights it again", {3, 3, 4, 4, 3}, 1, {4, 3, 4, 4, 3}, 3.14, 4.71, {}, {5}, 1, 0},
      {"switch 2 from 3 to 4 kills the link to switch 1 and lamp 1 behind it; lamp 2 stays",
       {2, 3, 4, 4, 3}, 2, {2, 4, 4, 4, 3}, 3.14, 4.71, {4, 5}, {}, 0, 1},
      {"one turn both kills and lights: both sounds, no progress light changes",
       {2, 4, 4, 4, 3}, 2, {2, 1, 4, 4, 3}, 4.71, 6.28, {6}, {4, 5}, 1, 1},
      {"switch 3 from position 4 turns on to 6.28", {2, 3, 4, 4, 3}, 3, {2, 3, 1, 4, 3}, 4.71, 6.28, {7}, {}, 0, 1},
      {"its next turn starts from 0 and changes no wire", {2, 3, 1, 4, 3}, 3, {2, 3, 2, 4, 3}, 0, 1.57, {}, {}, 1, 1},
      {"switch 4 to position 1 puts out lamp 4 and still feeds switch 5", {2, 3, 4, 4, 3}, 4, {2, 3, 4, 1, 3},
       4.71, 6.28, {8}, {}, 0, 1},
      {"the last turn of the six puts out the fifth lamp", {3, 1, 1, 1, 3}, 5, {3, 1, 1, 1, 4}, 3.14, 4.71,
       {10}, {}, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Positions state = c.before;
    const std::optional<lp::Turn> t = lp::ClickSwitch(state, c.num);
    ASSERT_TRUE(t);
    EXPECT_EQ(state, c.after);
    EXPECT_EQ(t->num, c.num);
    EXPECT_EQ(t->from, c.before[static_cast<std::size_t>(c.num - 1)]);
    EXPECT_EQ(t->to, c.after[static_cast<std::size_t>(c.num - 1)]);
    EXPECT_DOUBLE_EQ(t->from_ang, c.from_ang);
    EXPECT_DOUBLE_EQ(t->to_ang, c.to_ang);
    EXPECT_EQ(t->died, c.died);
    EXPECT_EQ(t->came_alive, c.came_alive);
    EXPECT_EQ(t->Changed(), !c.died.empty() || !c.came_alive.empty());
    EXPECT_EQ(t->old_dark, c.old_dark);
    EXPECT_EQ(t->new_dark, c.new_dark);
  }
}

TEST(LiftpanelBoard, EveryTurnGoesAQuarterTheSameWayAndFourComeBack) {
  for (int num = 1; num <= lp::kSwitches; ++num) {
    Positions state = lp::start_switches;
    for (int k = 0; k < 4; ++k) {
      const std::optional<lp::Turn> t = lp::ClickSwitch(state, num);
      ASSERT_TRUE(t);
      // A tolerance is needed here, as a difference such as 6.28 - 4.71 need not be exactly 1.57
      // in floating point.
      EXPECT_NEAR(t->to_ang - t->from_ang, 1.57, 1e-9) << "switch " << num << " from " << t->from;
    }
    EXPECT_EQ(state, lp::start_switches) << "switch " << num;
  }
  // No such switch, or a position that is not there: nothing turns.
  for (const auto& [state, num] : std::vector<std::pair<Positions, int>>{
           {lp::start_switches, 0}, {lp::start_switches, 6}, {{2, 3, 0, 4, 3}, 3}, {{2, 3, 4, 5, 3}, 4}}) {
    Positions s = state;
    EXPECT_FALSE(lp::ClickSwitch(s, num)) << Show(state) << " switch " << num;
    // A refused click must leave the set untouched as well as return nothing.
    EXPECT_EQ(s, state);
  }
}

TEST(LiftpanelBoard, ResetTurnsMovedSwitchesStraightBackAndRelightsWhatWasDark) {
  struct Case {
    const char* what;
    Saved before;
    bool acts;
    // Each switch goes straight from its present angle to its start angle, in one sweep and in
    // either direction. Position 1 counts as 0 here, not 6.28.
    std::vector<Rotation> turned;
    std::vector<int> wires, lamps;
    int dark_before;
  };
  const std::vector<Case> cases = {
      {"at the start: nothing at all", {{2, 3, 4, 4, 3}, true}, false, {}, {}, {}, 0},
      {"switch 1 moved by two shows the same picture: nothing", {{4, 3, 4, 4, 3}, true}, false, {}, {}, {}, 0},
      {"switch 1 moved by three turns back", {{1, 3, 4, 4, 3}, false}, true, {{1, 0, 1.57}}, {5}, {1}, 1},
      {"switch 1 by two stays, the others turn back, backwards too", {{4, 1, 1, 4, 3}, true}, true,
       {{2, 0, 3.14}, {3, 0, 4.71}}, {6, 7}, {2, 3}, 2},
      {"from the skip's positions", {{1, 2, 2, 3, 3}, true}, true,
       {{1, 0, 1.57}, {2, 1.57, 3.14}, {3, 1.57, 4.71}, {4, 3.14, 4.71}}, {4, 5, 6, 7, 8, 9, 10},
       {1, 2, 3, 4, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saved saved = c.before;
    const std::optional<lp::Sweep> s = lp::Reset(saved);
    ASSERT_EQ(s.has_value(), c.acts);
    if (!s) {
      // Switch 1 joins two opposite points, so positions 2 and 4 look and conduct alike. With
      // nothing to show, Reset leaves even the moved position and the skip flag in the record.
      EXPECT_EQ(saved, c.before) << "the record was rewritten";
      continue;
    }
    // Once any switch has to turn, the whole record goes back to the start and the skip flag is
    // cleared. That includes a switch 1 that was two steps off and gets no rotation.
    EXPECT_EQ(saved, lp::StartConditions());
    EXPECT_EQ(s->turned, c.turned);
    EXPECT_EQ(s->wires, c.wires);
    EXPECT_EQ(s->lamps, c.lamps);
    EXPECT_EQ(s->dark_before, c.dark_before);
    EXPECT_EQ(lp::DarkLamps(lp::CheckWires(saved.state)), 0);
  }
}

TEST(LiftpanelBoard, SkipTurnsSwitchesOneToFourLeavesFiveAndSolvesIt) {
  struct Case {
    const char* what;
    Positions before;
    std::vector<Rotation> turned;
    // Here the lists hold what goes out, while for Reset they hold what comes back on. Wires and
    // lamps already dark are left out: in the second case lamps 1, 2 and 5 are, so only 3 and 4
    // are listed.
    std::vector<int> wires, lamps;
    int dark_before;
  };
  const std::vector<Case> cases = {
      {"from the start: every wire and lamp goes out, all five lights come on",
       {2, 3, 4, 4, 3},
       {{1, 1.57, 0}, {2, 3.14, 1.57}, {3, 4.71, 1.57}, {4, 4.71, 3.14}},
       {4, 5, 6, 7, 8, 9, 10},
       {1, 2, 3, 4, 5},
       0},
      {"switches already there stay, and switch 5 is never turned", {1, 2, 4, 4, 1},
       {{3, 4.71, 1.57}, {4, 4.71, 3.14}}, {7, 8, 9}, {3, 4}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Saved saved{c.before, false};
    const lp::Sweep s = lp::Skip(saved);
    // The record gets 3 for switch 5 even in the second case, where it stood at 1 and no rotation
    // is listed for it.
    EXPECT_EQ(saved, (Saved{{1, 2, 2, 3, 3}, true}));
    EXPECT_TRUE(lp::CheckWin(saved.state));
    EXPECT_EQ(s.turned, c.turned);
    EXPECT_EQ(s.wires, c.wires);
    EXPECT_EQ(s.lamps, c.lamps);
    EXPECT_EQ(s.dark_before, c.dark_before);
  }
  // Switch 4 in position 3 cuts switch 5 off, wherever the skip leaves it.
  for (int five = 1; five <= 4; ++five) EXPECT_TRUE(lp::CheckWin({1, 2, 2, 3, five})) << "switch 5 at " << five;
}

TEST(LiftpanelBoard, TheRecordKeepsPositionsAndSkipAndLeavesTheRestAlone) {
  Value record = {{"done", false}, {"start", true}, {"skiptimer", 0.5}, {"state", {2, 3, 4, 4, 3}}, {"skip", 0}};
  lp::Write(record, {{3, 1, 1, 1, 4}, true});
  // The skip flag is stored as the number 1 and not as true. The neighbouring fields have to come
  // through Write unchanged.
  EXPECT_EQ(record, (Value{{"done", false}, {"start", true}, {"skiptimer", 0.5}, {"state", {3, 1, 1, 1, 4}}, {"skip", 1}}));
  // Filled beforehand to prove that a successful Read empties the reason and does not just leave
  // it alone.
  std::string why = "left over";
  EXPECT_EQ(lp::Read(SavedAndRead(record), &why), (Saved{{3, 1, 1, 1, 4}, true}));
  EXPECT_TRUE(why.empty());

  // A new record has no state: nothing to read, and nothing to log.
  for (const char* fresh : {R"({"done": false, "start": false})", "null"}) {
    SCOPED_TRACE(fresh);
    Value r;
    ASSERT_TRUE(plat::ParseValue(fresh, r));
    why = "left over";
    EXPECT_FALSE(lp::Read(r, &why));
    EXPECT_TRUE(why.empty());
  }

  // In order: a state that is no array, a wrong length, positions outside 1 to 4, entries that are
  // not whole numbers, and a skip that is missing or not the number 0 or 1. The 1e300 entry is a
  // whole number too large for an int, so the range has to be checked before any conversion.
  const std::vector<std::string> refused = {
      R"({"state": 2, "skip": 0})",
      R"({"state": {"1": 2}, "skip": 0})",
      R"({"state": [2, 3, 4, 4], "skip": 0})",
      R"({"state": [2, 3, 4, 4, 3, 1], "skip": 0})",
      R"({"state": [2, 3, 0, 4, 3], "skip": 0})",
      R"({"state": [2, 3, 4, 5, 3], "skip": 0})",
      R"({"state": [2, 3, 4, 4, -1], "skip": 0})",
      R"({"state": [2.5, 3, 4, 4, 3], "skip": 0})",
      R"({"state": ["2", 3, 4, 4, 3], "skip": 0})",
      R"({"state": [true, 3, 4, 4, 3], "skip": 0})",
      R"({"state": [2, 3, null, 4, 3], "skip": 0})",
      R"({"state": [2, 3, 4, 4, 1e300], "skip": 0})",
      R"({"state": [2, 3, 4, 4, 3]})",
      R"({"state": [2, 3, 4, 4, 3], "skip": 2})",
      R"({"state": [2, 3, 4, 4, 3], "skip": "0"})",
      R"({"state": [2, 3, 4, 4, 3], "skip": false})",
  };
  for (const std::string& text : refused) {
    SCOPED_TRACE(text);
    Value r;
    ASSERT_TRUE(plat::ParseValue(text, r));
    // Emptied for each text, so a reason found afterwards must come from this Read.
    why.clear();
    EXPECT_FALSE(lp::Read(r, &why));
    EXPECT_FALSE(why.empty());
  }

  // Whole numbers saved as 2.0 still fit, and a solved set not yet won is
  // read as it is, so the next opening wins at once.
  Value solved;
  ASSERT_TRUE(plat::ParseValue(R"({"state": [2.0, 2, 1, 3, 3], "skip": 0.0, "done": false})", solved));
  const std::optional<Saved> read = lp::Read(solved);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (Saved{{2, 2, 1, 3, 3}, false}));
  EXPECT_TRUE(lp::CheckWin(read->state));
}

}  // namespace

namespace lb = game::liftpanel_board;

// What `look` says a switch joins: the wires on its present position's
// points, from the start and after turns; nothing for what is not there.
TEST(LiftpanelBoard, ASwitchJoinsTheWiresOnItsPresentPoints) {
  lb::Positions s = lb::start_switches;
  const std::vector<std::vector<int>> at_start = {{4, 5}, {1, 4, 6}, {2, 7}, {3, 8, 9}, {9, 10}};
  // The lists are in ascending wire order, not point order. Switch 4 in position 4 joins points 3,
  // 4 and 1, which carry wires 3, 9 and 8, and the expected list is 3, 8, 9.
  for (int n = 1; n <= lb::kSwitches; ++n) EXPECT_EQ(lb::JoinedWires(s, n), at_start[n - 1]) << n;
  lb::ClickSwitch(s, 1);  // position 3: points 2 and 4 carry no wire
  EXPECT_TRUE(lb::JoinedWires(s, 1).empty());
  lb::ClickSwitch(s, 3);  // position 1: points 3 and 4, wire 2 alone
  EXPECT_EQ(lb::JoinedWires(s, 3), std::vector<int>{2});
  EXPECT_TRUE(lb::JoinedWires(s, 0).empty());
  EXPECT_TRUE(lb::JoinedWires(s, 6).empty());
  // Index 1 is switch 2. Position 0 lies outside 1 to 4, so the result has to be empty although
  // the switch number is valid.
  s[1] = 0;
  EXPECT_TRUE(lb::JoinedWires(s, 2).empty());
}
