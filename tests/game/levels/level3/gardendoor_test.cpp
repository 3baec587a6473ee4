// The light rays on the garden door, played through the hit test in the real
// house: the shortest solution dragged to the points the words give, drops
// that find no free point, the reset, the skip, a reload mid-way, saved
// states that do not fit, a lit board saved without its win, and the board
// behind the door before the petals are in.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_witchhouse/gardendoor_board.h"
#include "game/levels/level3/rm_witchhouse/zz_gardendoor.h"
#include "platform/value.h"
#include "puzzles_driver.h"

namespace {

namespace gb = game::gardendoor_board;
using game::gardendoor_view;
using plat::Value;

constexpr std::string_view kZz = "zz_gardendoor";

// The fewest drags (gardendoor_board_test finds them).
struct Drag {
  int mirror;
  gb::Point to;
};
// The order matters. Mirror 10 starts on (5,6) and must leave before mirror 3 can land there, and
// mirror 2 must leave (6,1) before mirror 5 takes it. A drop on a taken point is refused.
const std::vector<Drag> kSolution = {{10, {1, 1}}, {1, {5, 1}}, {3, {5, 6}}, {2, {7, 6}}, {5, {6, 1}}};

class GardenDoor : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the driver's state never passes between
  // tests. Within one test it does: the loop over unreadable states calls Enter again on the same
  // driver.
  puzzlestest::Driver d_{"win_gardendoor"};

  void Enter(const std::function<void(Value&)>& record = nullptr, const std::vector<std::string>& undone = {}) {
    d_.Load(record, undone);
    d_.Open(kZz);
    d_.Settle();
  }
  // A state that Read refuses turns into a default Board instead of failing here, so it shows up
  // only in the comparison the caller makes next.
  gb::Board Now() { return gb::Read(plat::Member(d_.Record(), "state")).value_or(gb::Board{}); }
  // The field point the words give for a free grid point.
  std::optional<plat::Point> Said(gb::Point p) {
    const std::string look = d_.LookText();
    // The outer brackets are escaped and match literally; the two groups capture signed whole
    // numbers. For point (1,1), a text such as "(1,1) at -120,45" gives the field point -120, 45.
    const std::regex at("\\(" + std::to_string(p.col) + "," + std::to_string(p.row) + "\\) at (-?[0-9]+),(-?[0-9]+)");
    std::smatch m;
    // The free points' line: the last mention of the point.
    std::string::const_iterator from = look.begin();
    std::optional<plat::Point> found;
    while (std::regex_search(from, look.end(), m, at)) {
      found = plat::Point{std::stod(m[1]), std::stod(m[2])};
      // Continuing after the whole match lets the loop end, and a later mention overwrites an
      // earlier one. The iterators point into `look`, which is why the text is held in a local and
      // not searched as a temporary.
      from = m[0].second;
    }
    return found;
  }
  // An ASSERT leaves only this helper, not the test that called it, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop there. The target comes from the words, so a point they don't
  // list as text with coordinates fails here before any drag.
  void DragTo(int mirror, gb::Point p) {
    const std::optional<plat::Point> to = Said(p);
    ASSERT_TRUE(to) << "no point (" << p.col << "," << p.row << ") in the words:\n" << d_.LookText();
    ASSERT_NO_FATAL_FAILURE(d_.DragTo(gardendoor_view::Mirror(mirror), *to));
    d_.Settle();
  }
  // Computes the place from the grid instead of the words, so it also serves taken points and
  // points off the grid, such as (-1,4).
  plat::Point FieldOf(gb::Point p) {
    const gb::Spot s = gb::Where(p);
    return d_.S().ToField(gardendoor_view::kGame, {s.x, s.y});
  }
  // The bars count lit gems and don't tell which ones: with gems {1,0,1,0} lit is 2, so bars 1 and
  // 2 stand at -148 and bars 3 and 4 at -100.
  void ExpectBars(int lit) {
    for (int n = 1; n <= gb::kGems; ++n)
      EXPECT_EQ(d_.S().Get(gardendoor_view::Bar(n), plat::Prop::X), n <= lit ? -148 : -100) << "bar " << n;
  }
};

TEST_F(GardenDoor, TheShortestSolutionPlayedFromTheWordsOpensTheWayIntoTheGarden) {
  Enter();
  ASSERT_TRUE(d_.MinigameShown());
  EXPECT_NE(d_.LookText().find("the light enters row 2 from the left"), std::string::npos) << d_.LookText();
  for (std::size_t k = 0; k < kSolution.size(); ++k) {
    ASSERT_NO_FATAL_FAILURE(DragTo(kSolution[k].mirror, kSolution[k].to));
    // The last drag wins and the close-up goes away, so the checks on a board still in play stop
    // one drag earlier.
    if (k + 1 == kSolution.size()) break;
    const gb::Board b = Now();
    EXPECT_EQ(b.mirrors[static_cast<std::size_t>(kSolution[k].mirror - 1)], kSolution[k].to) << "drag " << k + 1;
    // The saved gems must agree with a ray traced afresh through the saved mirrors, so the record
    // can't lag a drag behind.
    EXPECT_EQ(b.gems, gb::LitGems(b.mirrors)) << "drag " << k + 1;
    int lit = 0;
    for (int g : b.gems) lit += g;
    ExpectBars(lit);
    for (int g = 1; g <= gb::kGems; ++g)
      EXPECT_EQ(d_.Alpha(gardendoor_view::GemLight(g)), b.gems[static_cast<std::size_t>(g - 1)]) << "gem " << g;
  }
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_gardendoor"));
  EXPECT_EQ(d_.F().CloseUp(), "") << "the win closes the door's close-up";
  EXPECT_FALSE(d_.H().Exists(gardendoor_view::kGame));
  EXPECT_FALSE(d_.H().Exists(gardendoor_view::kGate));
  EXPECT_TRUE(d_.S().InputOn("grm_witchhouse_housegarden"));
  EXPECT_EQ(d_.Alpha("spr_witchhouse_door_open"), 1);
  EXPECT_EQ(plat::ToInt(d_.NoSkip()), 1);
  d_.ExpectNoSeam();
}

TEST_F(GardenDoor, ADropThatFindsNoFreePointPutsTheMirrorBack) {
  struct Case {
    const char* what;
    gb::Point to;  // where it is let go, off the grid too
  };
  const std::vector<Case> cases = {
      {"onto mirror 2's point", {6, 1}}, {"onto gem 1", {7, 4}},          {"left of the grid", {-1, 4}},
      {"below the grid", {4, 8}},        {"back onto its own point", {5, 6}},
  };
  Enter();
  // Taken once before the loop: every case is a refused drop, so the board is still at its start
  // for the next one and needs no new load.
  const plat::Point home = d_.S().GetPos(gardendoor_view::Mirror(10));
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(d_.DragTo(gardendoor_view::Mirror(10), FieldOf(c.to)));
    d_.Settle();
    EXPECT_EQ(Now().mirrors, gb::start_mirrors) << c.what;
    EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(10)).x, home.x) << c.what;
    EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(10)).y, home.y) << c.what;
    EXPECT_FALSE(d_.Locked()) << c.what;
  }
  // Within half a cell of a free point it goes there.
  const plat::Point near = FieldOf({4, 4});
  // The offset is 0.4 of a cell to the right and 0.4 up, under the half cell at which the nearest
  // point changes. The position checks below then prove that the mirror was pulled onto the point
  // and not left where it was let go.
  ASSERT_NO_FATAL_FAILURE(
      d_.DragTo(gardendoor_view::Mirror(10), {near.x + gb::kCell * 0.4, near.y - gb::kCell * 0.4}));
  d_.Settle();
  EXPECT_EQ(Now().mirrors[9], (gb::Point{4, 4}));
  const gb::Spot at = gb::Where({4, 4});
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(10)).x, at.x);
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(10)).y, at.y);
}

TEST_F(GardenDoor, ResetStartsOverAndSkipWinsWithoutTheAchievement) {
  Enter();
  ASSERT_NO_FATAL_FAILURE(DragTo(10, {1, 1}));
  // Without this the reset check could pass on a board that never changed.
  ASSERT_NE(Now().mirrors, gb::start_mirrors);
  d_.Buttons("ButtonReset_Click");
  d_.Settle();
  EXPECT_EQ(Now().mirrors, gb::start_mirrors);
  const gb::Spot start = gb::Where(gb::start_mirrors[9]);
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(10)).x, start.x);

  d_.Buttons("MinigameSkip");
  // Read before any Settle, so the solved board has to be in the record as soon as the button is
  // handled, not after the win has played.
  EXPECT_EQ(Now(), gb::Solved()) << "solved in the record at once";
  EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 1);
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_gardendoor"));
  // The counterpart of the played win, which leaves 1 here; a skipped one must leave nothing.
  EXPECT_TRUE(d_.NoSkip().is_null());
  d_.ExpectNoSeam();
}

TEST_F(GardenDoor, AReloadMidWayKeepsTheMirrors) {
  Enter();
  ASSERT_NO_FATAL_FAILURE(DragTo(10, {1, 1}));
  ASSERT_NO_FATAL_FAILURE(DragTo(1, {5, 1}));
  const gb::Board kept = Now();
  d_.Close();
  d_.Reload();
  d_.Open(kZz);
  d_.Settle();
  EXPECT_EQ(Now(), kept);
  const gb::Spot at = gb::Where({5, 1});
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(1)).x, at.x);
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(1)).y, at.y);
  // Point (5,6) is free only because mirror 10 left it before the reload, so this drag also shows
  // that the restored board is the one being played.
  ASSERT_NO_FATAL_FAILURE(DragTo(3, {5, 6}));
  EXPECT_EQ(Now().mirrors[2], (gb::Point{5, 6}));
  d_.ExpectNoSeam();
}

TEST_F(GardenDoor, ASavedStateThatDoesNotFitStartsOverWithOneLogLine) {
  struct Case {
    const char* what;
    std::function<void(Value&)> spoil;
  };
  // The states break different rules: erase(8) leaves nine mirrors, column 9 lies beyond the
  // grid's seven columns, and a gem must be a number.
  const std::vector<Case> cases = {
      {"nine mirrors", [](Value& st) { st["mirrors"].erase(8); }},
      {"a column of 9", [](Value& st) { st["mirrors"][3][0] = 9; }},
      {"a gem as text", [](Value& st) { st["gems"][0] = "1"; }},
  };
  for (const Case& c : cases) {
    // Log lines pile up over the cases, so the count before Enter is subtracted to get this case's
    // own.
    const int lines = d_.LogLines("[gardendoor] unreadable state");
    Enter([&](Value& r) {
      gb::Board b = gb::StartConditions();
      // Mirror 10 is moved off its start and skip is set to 1, so finding the start layout and a
      // skip of 0 proves a real restart and not leftovers of the saved record.
      b.mirrors[9] = {1, 1};
      Value st = gb::Write(b);
      c.spoil(st);
      r["state"] = st;
      r["skip"] = 1;
    });
    EXPECT_EQ(d_.LogLines("[gardendoor] unreadable state") - lines, 1) << c.what;
    EXPECT_EQ(Now().mirrors, gb::start_mirrors) << c.what;
    EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 0) << c.what;
    EXPECT_TRUE(d_.MinigameShown()) << c.what;
  }
}

TEST_F(GardenDoor, FourGemsSavedWithoutTheWinWinOnOpening) {
  // No drag is made here, so the win can only come from the check on opening.
  Enter([](Value& r) { r["state"] = gb::Write(gb::Solved()); });
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_gardendoor"));
  EXPECT_EQ(d_.F().CloseUp(), "");
  EXPECT_TRUE(d_.S().InputOn("grm_witchhouse_housegarden"));
}

TEST_F(GardenDoor, BeforeThePetalsTheBoardIsDrawnButNotPlayed) {
  // The same solved record as in the test above, but with the petal step undone; that step alone
  // must hold the win back.
  Enter([](Value& r) { r["state"] = gb::Write(gb::Solved()); }, {"use_petal"});
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_FALSE(d_.Done("win_gardendoor")) << "no win test before the door slides away";
  EXPECT_EQ(d_.F().CloseUp(), kZz);
  EXPECT_TRUE(d_.Look().empty());
  // Drawn from the saved state behind the door.
  const gb::Spot at = gb::Where(gb::win_mirrors[0]);
  EXPECT_EQ(d_.S().GetPos(gardendoor_view::Mirror(1)).x, at.x);
  EXPECT_EQ(d_.Alpha(gardendoor_view::GemLight(1)), 1);
  for (int i = 1; i <= gb::kMirrors; ++i) EXPECT_FALSE(d_.S().InputOn(gardendoor_view::Mirror(i))) << i;
}

TEST_F(GardenDoor, ThePetalsInsideTheOpenCloseUpStartTheBoard) {
  // The close-up stays open from here on, so the board has to start in place, without being opened
  // again.
  Enter(nullptr, {"use_petal"});
  ASSERT_FALSE(d_.MinigameShown());
  ASSERT_TRUE(d_.Drop("inv_petal", "obj_gardendoor_use_petal", 0.1));
  d_.Settle(6);
  d_.H().Advance(0.5);
  EXPECT_TRUE(d_.Done("use_petal"));
  EXPECT_TRUE(d_.MinigameShown());
  EXPECT_FALSE(d_.Locked());
  // A real drag shows that the mirrors now take input, which the shown minigame alone would not
  // prove.
  ASSERT_NO_FATAL_FAILURE(DragTo(10, {1, 1}));
  EXPECT_EQ(Now().mirrors[9], (gb::Point{1, 1}));
}

}  // namespace
