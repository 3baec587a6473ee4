// The potion on the witch's table, played through the hit test in the real
// house: the ten moves in their order with the recipe's marks, moves out of
// turn, the reset, the skip, a reload mid-way, saved states that do not fit,
// a last move saved without its win, and a table still short of ingredients.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_witchhouse/zz_table.h"
#include "platform/value.h"
#include "puzzles_driver.h"

namespace {

using game::table_view;
using plat::Value;

constexpr std::string_view kZz = "zz_table";

// Each move as the player makes it: the thing dragged onto its place, the
// jar clicked (no place).
struct MoveCase {
  std::string_view thing;
  std::string_view place;
};
constexpr std::array<MoveCase, 10> kMoves = {{
    {"spr_table_flower", "anm_table_mill"},
    {"spr_table_pestle", "anm_table_mill"},
    {"anm_table_jar", ""},
    {"spr_table_tweezers", "spr_table_jar_open"},
    {"spr_table_bottle", "spr_table_saucepan"},
    {"spr_table_plate", "spr_table_flower_stem"},
    {"spr_table_tweezers_honey", "anm_table_mill"},
    {"spr_table_spoon", "spr_table_saucepan"},
    {"spr_table_funnel", "obj_table_use_funnel"},
    {"spr_table_saucepan", "spr_table_amulet_funnel"},
}};

Value Events(int made) {
  Value ev = Value::object();
  for (int k = 1; k <= 10; ++k) ev[std::string(table_view::kProgress[static_cast<std::size_t>(k - 1)])] = k <= made;
  return ev;
}

class Table : public ::testing::Test {
 protected:
  puzzlestest::Driver d_{"win_table"};

  void Enter(const std::function<void(Value&)>& record = nullptr) {
    d_.Load(record);
    d_.Open(kZz);
    d_.Settle();
  }
  void Make(int k) {
    const MoveCase& m = kMoves[static_cast<std::size_t>(k - 1)];
    if (m.place.empty()) ASSERT_NO_FATAL_FAILURE(d_.Tap(m.thing)) << "move " << k;
    else ASSERT_NO_FATAL_FAILURE(d_.DragOnto(m.thing, m.place)) << "move " << k;
    d_.Settle();
  }
  // The flags in the saved record, as made so far.
  int Made() {
    const Value record = d_.Record();
    const Value& ev = plat::Member(plat::Member(record, "state"), "events");
    int n = 0;
    for (std::string_view f : table_view::kProgress) {
      if (!plat::Flag(plat::Member(ev, f))) break;
      ++n;
    }
    return n;
  }
  // What a fresh draw of `made` moves shows: each move's thing gone once made.
  void ExpectDrawn(int made) {
    for (int k = 1; k <= 10; ++k) {
      const std::string_view thing = kMoves[static_cast<std::size_t>(k - 1)].thing;
      // The tweezers with honeycomb come with move 4 and go with move 7.
      const bool there = k == 7 ? made >= 4 && made < 7 : k > made;
      EXPECT_EQ(d_.Alpha(thing), there ? 1 : 0) << thing << " after " << made << " moves";
    }
  }
};

TEST_F(Table, TenMovesInTurnMarkTheRecipeAndWin) {
  Enter();
  ASSERT_TRUE(d_.MinigameShown());
  for (int k = 1; k <= 10; ++k) {
    ASSERT_NO_FATAL_FAILURE(Make(k));
    ASSERT_EQ(Made(), k) << "move " << k;
    if (k < 10) {
      // The recipe's line n is ticked once both its moves are made.
      for (int line = 1; line <= 5; ++line)
        EXPECT_EQ(d_.Alpha(table_view::Line(line)), 2 * line <= k ? 1 : 0) << "line " << line << " after move " << k;
      EXPECT_EQ(d_.Room().Table().GetHoney(), k >= 4 && k < 7) << "move " << k;
      ExpectDrawn(k);
      EXPECT_EQ(d_.Alpha("spr_witchhouse_table_mill_open"), k >= 1 && k < 7 ? 1 : 0) << k;
    }
  }
  EXPECT_TRUE(d_.Done("win_table"));
  d_.H().Advance(1);
  EXPECT_EQ(d_.F().CloseUp(), kZz) << "the win leaves the table open on the amulet";
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_TRUE(d_.S().InputOn("obj_table_amulet"));
  EXPECT_FALSE(d_.H().Exists("spr_witchhouse_table_mix_2"));
  EXPECT_EQ(d_.Alpha("spr_witchhouse_table_amulet_cover"), 1);
  EXPECT_EQ(plat::ToInt(d_.NoSkip()), 1);
  d_.ExpectNoSeam();
}

TEST_F(Table, AMoveOutOfTurnIsAWrongUseAndChangesNothing) {
  struct Case {
    int made;         // moves made first
    int tried;        // the move whose thing is dragged
    std::string_view onto;  // "" its own place
  };
  const std::vector<Case> cases = {
      {0, 2, ""},                  // the pestle before the flower
      {0, 10, ""},                 // the saucepan at once
      {0, 3, ""},                  // the jar clicked too early
      {3, 5, ""},                  // the bottle before the tweezers
      {0, 1, "spr_table_saucepan"},  // the flower onto the wrong place
  };
  for (const Case& c : cases) {
    Enter([&](Value& r) { r["state"]["events"] = Events(c.made); });
    d_.ClearSounds();
    const MoveCase& m = kMoves[static_cast<std::size_t>(c.tried - 1)];
    const plat::Point home = d_.S().GetPos(m.thing);
    if (m.place.empty()) ASSERT_NO_FATAL_FAILURE(d_.Tap(m.thing));
    else ASSERT_NO_FATAL_FAILURE(d_.DragOnto(m.thing, c.onto.empty() ? m.place : c.onto));
    d_.Settle();
    EXPECT_TRUE(d_.WrongUse()) << "move " << c.tried << " after " << c.made;
    EXPECT_EQ(Made(), c.made) << "move " << c.tried;
    EXPECT_EQ(d_.S().GetPos(m.thing).x, home.x) << m.thing << " is back where it lay";
    EXPECT_EQ(d_.S().GetPos(m.thing).y, home.y) << m.thing;
    EXPECT_FALSE(d_.Locked());
  }
}

TEST_F(Table, ResetStartsOverAndSkipWinsWithoutTheAchievement) {
  Enter([](Value& r) { r["state"]["events"] = Events(5); });
  ExpectDrawn(5);
  d_.Buttons("ButtonReset_Click");
  d_.Settle();
  EXPECT_EQ(Made(), 0);
  ExpectDrawn(0);
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(d_.Alpha(table_view::Line(line)), 0);

  d_.Buttons("MinigameSkip");
  EXPECT_EQ(Made(), 10) << "solved in the record at once";
  EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 1);
  d_.H().Advance(0.5);
  EXPECT_FALSE(d_.Done("win_table")) << "the win comes 0.6 s after the skip";
  d_.H().Advance(0.2);
  EXPECT_TRUE(d_.Done("win_table"));
  EXPECT_TRUE(d_.NoSkip().is_null());
  d_.ExpectNoSeam();
}

TEST_F(Table, AReloadMidWayKeepsTheMovesAndTheLook) {
  Enter();
  for (int k = 1; k <= 4; ++k) ASSERT_NO_FATAL_FAILURE(Make(k));
  d_.Close();
  d_.Reload();
  EXPECT_EQ(Made(), 4);
  // The room's view follows the flags before the table opens again.
  EXPECT_EQ(d_.Alpha("spr_witchhouse_table_honey_jar_open"), 1);
  EXPECT_EQ(d_.Alpha("spr_witchhouse_table_honey"), 0);
  d_.Open(kZz);
  d_.Settle();
  ExpectDrawn(4);
  EXPECT_EQ(d_.Alpha(table_view::Line(2)), 1);
  EXPECT_TRUE(d_.Room().Table().GetHoney());
  ASSERT_NO_FATAL_FAILURE(Make(5));
  EXPECT_EQ(Made(), 5);
  d_.ExpectNoSeam();
}

TEST_F(Table, ASavedStateThatDoesNotFitStartsOverWithOneLogLine) {
  struct Case {
    const char* what;
    std::function<void(Value&)> spoil;
  };
  const std::vector<Case> cases = {
      {"nine flags", [](Value& st) { st["events"].erase(std::string(table_view::kProgress[9])); }},
      {"a flag of 2", [](Value& st) { st["events"]["use_table_flower"] = 2; }},
      {"a flag as text", [](Value& st) { st["events"]["use_table_flower"] = "yes"; }},
      {"a move made before the one ahead", [](Value& st) { st["events"]["use_table_bottle"] = true; }},
      {"the state as text", [](Value& st) { st = "events"; }},
  };
  for (const Case& c : cases) {
    const int lines = d_.LogLines("[table] unreadable state");
    Enter([&](Value& r) {
      Value st = Value::object();
      st["events"] = Events(2);
      c.spoil(st);
      r["state"] = st;
      r["skip"] = 1;
    });
    EXPECT_EQ(d_.LogLines("[table] unreadable state") - lines, 1) << c.what;
    EXPECT_EQ(Made(), 0) << c.what;
    EXPECT_EQ(plat::Member(plat::Member(d_.Record(), "state"), "events"), Events(0)) << c.what;
    EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 0) << c.what;
    // And it plays from the start.
    ASSERT_NO_FATAL_FAILURE(Make(1));
    EXPECT_EQ(Made(), 1) << c.what;
  }
}

TEST_F(Table, TheLastMoveSavedWithoutItsWinWinsOnOpening) {
  Enter([](Value& r) { r["state"]["events"] = Events(10); });
  EXPECT_TRUE(d_.Done("win_table"));
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_TRUE(d_.S().InputOn("obj_table_amulet"));
  // No timed entry for a game won on entry: nothing was measured.
  d_.ExpectNoSeam();
}

TEST_F(Table, ThreeIngredientsShowNoPuzzle) {
  d_.Load(nullptr, {"use_fernflower"});
  d_.Open(kZz);
  d_.Settle();
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_TRUE(d_.Look().empty());
  EXPECT_FALSE(d_.S().InputOn("spr_table_pestle"));
  // The fourth goes in with the close-up open: the puzzle begins at once.
  d_.Give({"inv_fernflower"});
  ASSERT_TRUE(d_.Drop("inv_fernflower", "obj_table_use_fernflower", 1.5));
  d_.Settle();
  EXPECT_TRUE(d_.MinigameShown());
  EXPECT_TRUE(d_.S().InputOn("spr_table_pestle"));
  EXPECT_NE(d_.LookText().find("next: the fern flower into the mill"), std::string::npos) << d_.LookText();
  ASSERT_NO_FATAL_FAILURE(Make(1));
  EXPECT_EQ(Made(), 1);
  d_.Close();
  EXPECT_FALSE(d_.MinigameShown());
}

}  // namespace

namespace {

TEST_F(Table, TheRecipeShowsItsTicksAndClosesWithTheTable) {
  Enter([](Value& r) { r["state"]["events"] = Events(5); });
  ASSERT_NO_FATAL_FAILURE(d_.Tap(table_view::kPaper));
  d_.H().Advance(1);
  EXPECT_EQ(d_.Alpha(table_view::kNote), 1);
  EXPECT_NE(d_.Caption().find("Potion for the teleport amulet"), std::string::npos) << d_.Caption();
  for (int line = 1; line <= 5; ++line) EXPECT_EQ(d_.Alpha(table_view::Line(line)), line <= 2 ? 1 : 0) << line;
  d_.Close();
  EXPECT_EQ(d_.Alpha(table_view::kNote), 0) << "the closing hides the note at once";
  d_.ExpectNoSeam();
}

TEST(TablePuzzles, BothPuzzlesHaveTheirWinHints) {
  puzzlestest::Driver d{"win_table"};
  d.Load();
  struct Case {
    std::string_view record, zz, gate;
  };
  for (const Case& c : {Case{"win_table", "zz_table", "gzz_witchhouse_table"},
                        Case{"win_gardendoor", "zz_gardendoor", "gzz_witchhouse_gardendoor"}}) {
    const auto& hints = d.F().Hubs().game.hint;
    auto it = hints.find(c.record);
    ASSERT_NE(it, hints.end()) << c.record;
    EXPECT_EQ(it->second.type, "win") << c.record;
    EXPECT_EQ(it->second.room, "rm_witchhouse") << c.record;
    EXPECT_EQ(it->second.zz, std::string(c.zz)) << c.record;
    EXPECT_EQ(it->second.zz_gate, std::string(c.gate)) << c.record;
  }
}

}  // namespace
