// The town's two click minigames, the scroll before the police station and
// the safe inside it, on the real game: their moves by clicks, reset, skip,
// a saved state solved or unreadable at entry, the take after the win, the
// view in words, and two replays of each from the extras room.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level3/mg_onscroll/mg_onscroll.h"
#include "game/levels/level3/mg_safe/mg_safe.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "harness/minigame_cut_short.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/input.h"
#include "platform/strings.h"
#include "platform/trace.h"

namespace {

using game::DialMinigame;
using game::mg_onscroll;
using game::mg_safe;
using plat::Value;

struct Game {
  std::string room, record, take, take_obj, item, back;
  std::vector<int> start, goal;
  int positions;
  int card;  // its card in the extras room
  int held;  // entries of the item in the bar after the take (the page's one per piece)
};

const Game kScroll{"mg_onscroll", "win_onscroll", "get_redhatpage3", "spr_onscroll_redhatpage3", "inv_redhatpage",
                   "rm_nearpolicedepartment", {1, 2, 3, 1, 3, 2}, {0, 0, 0, 0, 0, 0}, 4, 7, 2};
const Game kSafe{"mg_safe", "win_safe", "get_wolffigurine", "spr_safe_wolffigurine", "inv_wolffigurine",
                 "rm_policedepartment", {0, 0, 0}, {4, 7, 2}, 10, 8, 1};

// The clicks on each part that turn `from` into `to`.
std::vector<int> ClicksFor(const Game& g, const std::vector<int>& from, const std::vector<int>& to) {
  std::vector<int> out;
  for (std::size_t i = 0; i < from.size(); ++i)
    for (int k = 0; k < (to[i] - from[i] + g.positions) % g.positions; ++k) out.push_back(static_cast<int>(i) + 1);
  return out;
}

std::string PartOf(const Game& g, int n) {
  return (g.room == "mg_onscroll" ? "spr_onscroll_piece_" : "spr_safe_dial_") + std::to_string(n);
}

class Town : public hoatest::RoomDriver<level3test::Fixture, DialMinigame> {
 public:
  explicit Town(const Game& g) : RoomDriver({}, g.room, "", {}), g_(g) {}
  Value& Rec() { return game::progress::RecordInUse(P(), g_.record); }
  // A saved game with the story before the minigame, `seed` on its record, then in.
  void Enter(const std::function<void(Value&)>& seed = nullptr) {
    F().LoadWith(level3test::Story(g_.record));
    H().Advance(1.5);
    if (seed) F().Run([&] { seed(Rec()); });
    Walk();
    H().Advance(1);
  }
  std::vector<int> Now() { return Room().Positions(); }
  void ClickPart(int n) {
    ASSERT_TRUE(H().Click(PartOf(g_, n))) << PartOf(g_, n);
    H().Advance(0.1);
  }
  bool Won() { return Done(g_.record); }
  bool NoSkip() { return plat::Member(P().profile_global(), "noskipgames").contains(g_.record); }
  void UntilWon() { ASSERT_GE(Until([&] { return Won(); }, 5), 0); }

 private:
  const Game& g_;
};

// Each part steps one position on per click, the last wrapping to the
// first; a part stepped leaves the others alone and the record follows.
TEST(TownMinigames, ClicksStepOnePartAndWrap) {
  struct Row {
    const Game* g;
    std::vector<int> clicks;
    std::vector<int> want;
  };
  const std::vector<Row> rows = {
      {&kScroll, {1}, {2, 2, 3, 1, 3, 2}},
      {&kScroll, {3}, {1, 2, 0, 1, 3, 2}},        // a quarter left turns upright
      {&kScroll, {1, 1, 1}, {0, 2, 3, 1, 3, 2}},  // round to upright
      {&kScroll, {6, 6, 6, 6}, {1, 2, 3, 1, 3, 2}},
      {&kSafe, {1}, {1, 0, 0}},
      {&kSafe, {2, 2, 3}, {0, 2, 1}},
      {&kSafe, {3, 3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 9}},
      {&kSafe, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {0, 0, 0}},  // 9 goes round to 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.g->room + " " + ::testing::PrintToString(r.clicks));
    Town t(*r.g);
    t.Enter();
    ASSERT_EQ(t.Now(), r.g->start) << "none upright / all dials at 0 at the start";
    for (int n : r.clicks) t.ClickPart(n);
    EXPECT_EQ(t.Now(), r.want);
    Value saved = Value::array();
    for (int x : r.want) saved.push_back(x);
    EXPECT_EQ(t.Rec()["state"], saved);
    EXPECT_FALSE(t.Won());
  }
}

// Solved by clicks read off the view: the win with its no-skip mark and its
// played mark, the revealed thing taken into the bar, and the way back.
TEST(TownMinigames, SolvedByClicksTheTakeLeadsBack) {
  for (const Game* g : {&kScroll, &kSafe}) {
    SCOPED_TRACE(g->room);
    Town t(*g);
    t.Enter();
    EXPECT_FALSE(t.P().input().TakesInput(g->take_obj));
    for (int n : ClicksFor(*g, g->start, g->goal)) t.ClickPart(n);
    t.UntilWon();
    t.Settle();
    EXPECT_TRUE(t.NoSkip());
    EXPECT_TRUE(plat::Member(t.P().profile_global(), "playedgames").contains(g->record));
    for (int n = 1; n <= static_cast<int>(g->start.size()); ++n) EXPECT_FALSE(t.P().input().TakesInput(PartOf(*g, n)));
    EXPECT_TRUE(t.LookText().find("to take") != std::string::npos) << t.LookText();
    ASSERT_TRUE(t.Click(g->take_obj, 2));
    EXPECT_TRUE(t.Done(g->take));
    EXPECT_EQ(t.Bar().Count(g->item), g->held);
    EXPECT_NE(t.F().OnScreen(), g->room) << "the take leads back";
  }
}

// Page 3 joins the page's pieces: the first piece from the garden and this
// one shown, the counter at two.
TEST(TownMinigames, PageThreeCountsUp) {
  Town t(kScroll);
  t.Enter([](Value& r) { r["state"] = Value::array({0, 0, 0, 0, 0, 1}); });
  for (int k = 0; k < 3; ++k) t.ClickPart(6);
  t.UntilWon();
  t.Settle();
  ASSERT_TRUE(t.Click(mg_onscroll::kPage, 2));
  EXPECT_DOUBLE_EQ(t.Alpha("inv_redhatpage1"), 1);
  EXPECT_DOUBLE_EQ(t.Alpha("inv_redhatpage3"), 1);
  EXPECT_DOUBLE_EQ(t.Alpha("inv_redhatpage2"), 0);
  EXPECT_DOUBLE_EQ(t.Alpha("inv_redhatpage_num2"), 1);
  EXPECT_DOUBLE_EQ(t.Alpha("inv_redhatpage_num1"), 0);
}

// The reset at the start changes nothing and keeps the input; after clicks
// it brings the start back and clears a skip mark.
TEST(TownMinigames, ResetDoesNothingAtTheStartElseStartsOver) {
  for (const Game* g : {&kScroll, &kSafe}) {
    SCOPED_TRACE(g->room);
    Town t(*g);
    t.Enter();
    t.ClearSounds();
    t.F().Run([&] { t.Room().Reset(); });
    EXPECT_EQ(t.Now(), g->start);
    EXPECT_FALSE(t.Locked());
    EXPECT_EQ(t.P().sound().Log().size(), 0u) << "no click sound";
    t.ClickPart(1);
    t.ClickPart(2);
    t.F().Run([&] { t.Room().Reset(); });
    EXPECT_EQ(t.Now(), g->start);
    EXPECT_EQ(plat::ToInt(t.Rec()["skip"], 1), 0);
    EXPECT_TRUE(t.P().input().TakesInput(PartOf(*g, 1)));
  }
}

// The skip solves at once and wins without the no-skip mark.
TEST(TownMinigames, SkipWinsWithoutTheNoSkipMark) {
  for (const Game* g : {&kScroll, &kSafe}) {
    SCOPED_TRACE(g->room);
    Town t(*g);
    t.Enter();
    t.ClickPart(1);
    t.F().Run([&] { t.Room().Skip(); });
    EXPECT_EQ(t.Now(), g->goal);
    EXPECT_EQ(plat::ToInt(t.Rec()["skip"], 0), 1);
    t.UntilWon();
    t.Settle();
    EXPECT_FALSE(t.NoSkip());
    EXPECT_TRUE(t.P().input().TakesInput(g->take_obj));
  }
}

// A solved state saved without its win (a win cut short) wins at entry.
TEST(TownMinigames, ASavedSolvedStateWinsAtEntry) {
  for (const Game* g : {&kScroll, &kSafe}) {
    SCOPED_TRACE(g->room);
    Town t(*g);
    t.Enter([&](Value& r) {
      Value v = Value::array();
      for (int x : g->goal) v.push_back(x);
      r["state"] = v;
      r["start"] = 1;
    });
    t.UntilWon();
    t.Settle();
    EXPECT_TRUE(t.NoSkip());
    EXPECT_TRUE(t.P().input().TakesInput(g->take_obj));
  }
}

// The in-game menu and the main menu in the middle of the win; the next
// entry wins at once (harness/minigame_cut_short.h).
TEST(TownMinigames, AWinCutShortWinsAtTheNextEntry) {
  using Fixture = level3test::Fixture;
  const std::vector<hoatest::CutShortCase<Fixture>> cases = {
      {"mg_onscroll", "win_onscroll", level3test::Story("win_onscroll"),
       [](Fixture& f) {
         game::progress::RecordInUse(f.P(), "win_onscroll")["state"] = Value::array({0, 0, 0, 0, 0, 3});
       },
       [](Fixture& f) { ASSERT_TRUE(f.H().Click("spr_onscroll_piece_6")); }},
      {"mg_safe", "win_safe", level3test::Story("win_safe"),
       [](Fixture& f) { game::progress::RecordInUse(f.P(), "win_safe")["state"] = Value::array({4, 7, 1}); },
       [](Fixture& f) { ASSERT_TRUE(f.H().Click("spr_safe_dial_3")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.room);
    Fixture f;
    hoatest::WinCutShortThenEnterAgain(f, c);
  }
}

// A saved state the game cannot read starts the puzzle over from its start
// with one log line, and the puzzle plays on.
TEST(TownMinigames, AnUnreadableStateStartsOver) {
  struct Row {
    const Game* g;
    Value state;
  };
  const std::vector<Row> rows = {
      {&kScroll, Value::array({0, 0, 0})},
      {&kScroll, Value::array({0, 0, 0, 0, 0, 4})},
      {&kScroll, Value::array({0, 0, 0, 0, -1, 0})},
      {&kScroll, Value("upright")},
      {&kSafe, Value::array({4, 7, 10})},
      {&kSafe, Value::array({4, "7", 2})},
      {&kSafe, Value::array({4, 7.5, 2})},
      {&kSafe, Value::object()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.g->room + " " + plat::DumpSafe(r.state));
    Town t(*r.g);
    t.Enter([&](Value& rec) { rec["state"] = r.state; });
    EXPECT_EQ(t.Now(), r.g->start);
    int lines = 0;
    for (const std::string& l : t.P().trace().Lines())
      if (l.find("[" + r.g->room + "] unreadable state") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_FALSE(t.Won());
    t.ClickPart(1);
    EXPECT_EQ(t.Now()[0], (r.g->start[0] + 1) % r.g->positions);
  }
}

// The view tells every part's position in words, and every part has a label.
TEST(TownMinigames, TheViewSaysWhereEachPartStands) {
  {
    Town t(kScroll);
    t.Enter();
    t.ClickPart(2);
    const std::vector<std::string> look = t.Look();
    ASSERT_FALSE(look.empty());
    EXPECT_EQ(look[0],
              "Scroll pieces: 1 turned a quarter right, 2 turned a quarter left, 3 turned a quarter left, 4 turned a "
              "quarter right, 5 turned a quarter left, 6 upside down");
    for (int n = 1; n <= 6; ++n)
      EXPECT_TRUE(t.P().strings().Has("lbl_spr_onscroll_piece_" + std::to_string(n))) << n;
  }
  {
    Town t(kSafe);
    t.Enter();
    t.ClickPart(1);
    t.ClickPart(3);
    t.ClickPart(3);
    const std::vector<std::string> look = t.Look();
    ASSERT_FALSE(look.empty());
    EXPECT_EQ(look[0], "Dials: 1 0 2");
    EXPECT_EQ(t.S().ShownText("txt_safe_dial_3"), "2");
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(t.P().strings().Has("lbl_spr_safe_dial_" + std::to_string(n))) << n;
  }
}

// Two replays of each minigame in one menu run: each starts over with
// nothing revealed, is solved by clicks and ends in the results window;
// nothing is taken and the story's records stay as they were.
TEST(TownMinigamesReplay, TwoReplaysEachStartOverAndTakeNothing) {
  for (const Game* g : {&kScroll, &kSafe}) {
    SCOPED_TRACE(g->room);
    extratest::Room r;
    r.Enter();
    r.Profile()["playedgames"][g->record] = 1;
    const Value story = plat::Member(r.Profile()["progress"]["std"], g->record);
    r.Visit("rm_menu");
    r.Visit("rm_extra");
    plat::Scene& s = r.S();
    const std::string window = "int_dialog_secretroom";
    auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE(run);
      ASSERT_TRUE(r.PlayMinigame(g->card));
      r.H().Advance(2);
      ASSERT_EQ(r.F().OnScreen(), g->room);
      auto& room = *r.P().modules().Get<DialMinigame>(g->room);
      EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
      EXPECT_EQ(room.Positions(), g->start);
      EXPECT_FALSE(r.P().input().TakesInput(g->take_obj));
      for (int n : ClicksFor(*g, g->start, g->goal)) {
        ASSERT_TRUE(r.H().Click(PartOf(*g, n)));
        r.H().Advance(0.1);
      }
      for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
      ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
      EXPECT_FALSE(locked());
      EXPECT_FALSE(r.P().input().TakesInput(g->take_obj)) << "nothing to take in a replay";
      r.F().Run([&] { room.TakeReward(); });
      const Value& secret = r.Profile()["progress"]["secret"];
      EXPECT_FALSE(secret.contains(g->take));
      EXPECT_TRUE(r.Profile()["replay_time"].contains(g->record));
      ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
      r.H().Advance(2);
      ASSERT_EQ(r.F().OnScreen(), "rm_extra");
    }
    EXPECT_EQ(plat::Member(r.Profile()["progress"]["std"], g->record), story);
    EXPECT_FALSE(plat::Member(r.Profile()["progress"]["std"], g->take).is_object() &&
                 plat::Num(plat::Member(plat::Member(r.Profile()["progress"]["std"], g->take), "done")) == 1);
    for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
  }
}

}  // namespace
