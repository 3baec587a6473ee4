// The pumpkins: the saved counts against their flags, the fill of each
// kind's panel entry with the shadows and the two copies that move first,
// the countdown after a re-entry and a reload, damaged counts, the 21st find
// while flights still run, a won scene entered, the keyholder's star with
// and without the room's two shell parts, and two replays.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/int_dialog_ho_impl.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/levels/level4/ho_pumpkins/ho_pumpkins.h"
#include "game/levels/menu/extras_fixture.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/interface/int_itempanel.h"
#include "game/shared/interface/interface.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/trace.h"

namespace {

using game::ho_pumpkins;
using plat::Value;

constexpr std::string_view kScene = "ho_pumpkins";

struct CopyId {
  int kind, copy;
};

std::vector<CopyId> AllCopies() {
  std::vector<CopyId> out;
  for (int k = 1; k <= ho_pumpkins::kKinds; ++k)
    for (int c = 1; c <= ho_pumpkins::kCopies; ++c) out.push_back({k, c});
  return out;
}

// ---- the saved state, pure ----

TEST(PumpkinsState, TheCountsMustMatchTheFlags) {
  EXPECT_TRUE(ho_pumpkins::PartsMatch(ho_pumpkins::FreshParts(), ho_pumpkins::FreshState()));
  struct Case {
    const char* what;
    int kind;
    Value flags;
    Value pair;
    bool match;
  };
  const std::vector<Case> cases = {
      {"one found, counted", 2, Value::array({0, 1, 0}), Value::array({1, 3}), true},
      {"all three, counted", 7, Value::array({1, 1, 1}), Value::array({3, 3}), true},
      {"one found, counted twice", 2, Value::array({0, 1, 0}), Value::array({2, 3}), false},
      {"counted, no flag", 1, Value::array({0, 0, 0}), Value::array({1, 3}), false},
      {"of four", 1, Value::array({0, 0, 0}), Value::array({0, 4}), false},
      {"a flag of 2", 3, Value::array({2, 0, 0}), Value::array({2, 3}), false},
      {"a flag of text", 3, Value::array({"1", 0, 0}), Value::array({1, 3}), false},
      {"two flags", 4, Value::array({1, 0}), Value::array({1, 3}), false},
      {"a count of text", 4, Value::array({1, 0, 0}), Value::array({"1", 3}), false},
      {"a count alone", 5, Value::array({0, 0, 0}), Value::array({0}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value state = ho_pumpkins::FreshState();
    Value parts = ho_pumpkins::FreshParts();
    state[static_cast<std::size_t>(c.kind - 1)] = c.flags;
    parts[static_cast<std::size_t>(c.kind - 1)] = c.pair;
    EXPECT_EQ(ho_pumpkins::PartsMatch(parts, state), c.match);
  }
  Value six = ho_pumpkins::FreshParts();
  six.erase(6);
  EXPECT_FALSE(ho_pumpkins::PartsMatch(six, ho_pumpkins::FreshState()));
  EXPECT_FALSE(ho_pumpkins::PartsMatch(ho_pumpkins::FreshParts(), Value()));
}

// ---- the scene in the chapter ----

class PumpkinsScene : public ::testing::Test {
 protected:
  level4test::RoomDriver<ho_pumpkins> d_{{}, kScene, "", level4test::Story("win_pumpkins")};
  hoatest::Harness& H() { return d_.H(); }
  plat::Scene& S() { return d_.S(); }
  ho_pumpkins& M() { return d_.Room(); }
  Value Rec() { return H().Progress("win_pumpkins"); }
  double Alpha(std::string_view o) { return S().Get(o, plat::Prop::Alpha); }
  game::interface& Ui() { return *d_.P().modules().Get<game::interface>("interface"); }
  int Countdown() { return Ui().itempanel.countdown; }
  bool PanelShown() {
    auto* panel = dynamic_cast<game::int_itempanel*>(Ui().Widget(game::InterfaceWidget_ItemPanel));
    return panel && panel->IsShown();
  }
  bool Done(std::string_view step) { return d_.F().Hubs().cmn.IsEventDone(step); }

  void Enter(const std::vector<std::string>& done = {}) {
    d_.LoadWith(done);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  void Find(CopyId c, double wait = 1.5) {
    const std::string copy = ho_pumpkins::Copy(c.kind, c.copy);
    ASSERT_TRUE(S().InputOn(copy)) << copy;
    ASSERT_TRUE(H().Click(copy)) << copy;
    H().Advance(wait);
  }
  void Leave() {
    d_.F().Run([&] { d_.F().Common().GotoRoom("mg_trollrift"); });
    H().Advance(2);
  }
  void Back() {
    d_.F().Run([&] { d_.F().Common().GotoRoom(kScene); });
    H().Advance(2);
    ASSERT_EQ(d_.F().OnScreen(), kScene);
  }
  std::vector<std::string> View() {
    Value view;
    EXPECT_TRUE(d_.P().modules().Call(std::string(kScene), "ViewState", Value::array(), &view));
    std::vector<std::string> out;
    for (const Value& l : view) out.push_back(plat::Str(l));
    return out;
  }
};

// Each find loses its shadow at the click, before its flight; the entry
// fills one sprite per copy landed, and the third copy of a kind lowers the
// countdown by one. A second click on a copy counts once.
TEST_F(PumpkinsScene, EachKindFillsItsEntryCopyByCopy) {
  Enter();
  EXPECT_EQ(Rec()["item_parts"], ho_pumpkins::FreshParts());
  EXPECT_EQ(Countdown(), 7);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(d_.F().Hubs().game.hint.at("win_pumpkins").zz_gate, ho_pumpkins::kGate);
  for (int k = 1; k < ho_pumpkins::kKinds; ++k) {
    SCOPED_TRACE(ho_pumpkins::Name(k));
    for (int c = 1; c <= ho_pumpkins::kCopies; ++c) {
      SCOPED_TRACE(c);
      const std::string copy = ho_pumpkins::Copy(k, c);
      EXPECT_EQ(S().Exists(ho_pumpkins::Shadow(k, c)), ho_pumpkins::HasShadow(k, c));
      ASSERT_TRUE(H().Click(copy));
      EXPECT_FALSE(S().Exists(ho_pumpkins::Shadow(k, c)));
      EXPECT_FALSE(S().InputOn(copy));
      EXPECT_EQ(plat::ToInt(Rec()["state"][static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(c - 1)]), 1);
      EXPECT_EQ(plat::ToInt(Rec()["item_parts"][static_cast<std::size_t>(k - 1)][0]), c);
      EXPECT_EQ(Countdown(), c == 3 ? 7 - k : 8 - k);
      H().Advance(1.5);
      EXPECT_FALSE(S().Exists(copy)) << "gone at the end of its flight";
      for (int n = 1; n <= ho_pumpkins::kCopies; ++n)
        EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(k, n)), n <= c ? 1 : 0) << n;
    }
  }
  EXPECT_FALSE(game::progress::IsDone(Rec()));
  EXPECT_EQ(Rec()["found"].size(), 6u);
  EXPECT_EQ(plat::Str(Rec()["found"][0]["item"]), "itm_pumpkins_bat");
  // One trident found twice in a row by name: one count.
  d_.F().Run([&] {
    M().ItemFound(7, 2);
    M().ItemFound(7, 2);
  });
  EXPECT_EQ(plat::ToInt(Rec()["item_parts"][6][0]), 1);
  EXPECT_EQ(View(), (std::vector<std::string>{"pumpkins: 19 of 21 found, 1 of 7 kinds left",
                                              "found by kind: bat 3 of 3, candle 3 of 3, cat 3 of 3, cake 3 of 3, "
                                              "ghost 3 of 3, spider 3 of 3, trident 1 of 3"}));
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// The two copies that move first stand 171 further right at the click,
// at the same height; no other copy moves.
TEST_F(PumpkinsScene, TheBatsThirdAndTheGhostsSecondMoveRightFirst) {
  Enter();
  for (const CopyId c : AllCopies()) {
    SCOPED_TRACE(ho_pumpkins::Copy(c.kind, c.copy));
    const std::string copy = ho_pumpkins::Copy(c.kind, c.copy);
    const double x = S().Get(copy, plat::Prop::X), y = S().Get(copy, plat::Prop::Y);
    const bool shifts = (c.kind == 1 && c.copy == 3) || (c.kind == 5 && c.copy == 2);
    bool moved = false;
    d_.F().Run([&] {
      M().ItemFound(c.kind, c.copy);
      // Read before any frame: the flight has not begun to move it.
      moved = S().Get(copy, plat::Prop::X) != x;
      if (shifts) {
        EXPECT_DOUBLE_EQ(S().Get(copy, plat::Prop::X), x + 171);
      }
      EXPECT_DOUBLE_EQ(S().Get(copy, plat::Prop::Y), y);
    });
    EXPECT_EQ(moved, shifts);
    H().Advance(0.2);
  }
}

// Leaving and coming back, and a reload: the found copies and their shadows
// are gone, each entry shows the fill for its count, and the countdown
// counts only the kinds not complete. The hint still finds a copy.
TEST_F(PumpkinsScene, AReEntryShowsTheFillAndCountsOnlyIncompleteKinds) {
  Enter();
  for (const CopyId c : {CopyId{1, 1}, CopyId{1, 2}, CopyId{1, 3}, CopyId{2, 1}, CopyId{3, 1}, CopyId{3, 3},
                         CopyId{6, 2}, CopyId{6, 1}, CopyId{6, 3}})
    Find(c);
  ASSERT_EQ(Countdown(), 5);
  for (bool reload : {false, true}) {
    SCOPED_TRACE(reload ? "reload" : "re-entry");
    Leave();
    if (reload) {
      d_.Reload();
    } else {
      Back();
    }
    ASSERT_EQ(d_.F().OnScreen(), kScene);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Countdown(), 5);
    for (const std::string o : {"spr_pumpkins_candle_1", "spr_pumpkins_candle_1_sh", "spr_pumpkins_cat_3",
                                "spr_pumpkins_cat_3_sh", "spr_pumpkins_spider_2_sh", "spr_pumpkins_bat_3"})
      EXPECT_FALSE(S().Exists(o)) << o;
    for (const std::string o : {"spr_pumpkins_candle_3_sh", "spr_pumpkins_candle_2", "spr_pumpkins_trident_1_sh"})
      EXPECT_TRUE(S().Exists(o)) << o;
    EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(1, 3)), 1);
    EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(2, 1)), 1);
    EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(3, 2)), 1);
    EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(4, 1)), 0);
  }
  Find({3, 2});
  EXPECT_EQ(Countdown(), 4);
  // The hint points at a copy still hidden, and marks the record hinted.
  d_.F().Run([&] { d_.Core().ButtonHint_Click(true); });
  H().Advance(0.5);
  EXPECT_TRUE(S().Exists("obj_hint_place_ho_pumpkins"));
  H().Advance(4);
  EXPECT_EQ(plat::Num(Rec()["is_hint"]), 1);
  EXPECT_EQ(View()[0], "pumpkins: 10 of 21 found, 4 of 7 kinds left");
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// A find still flying to its entry when the scene is left and entered again
// lands on the list shown again: no missing object, the copy counted once,
// and the entry filled as the record has it.
TEST_F(PumpkinsScene, AFindLeftInItsFlightLandsOnTheListShownAgain) {
  Enter();
  Find({1, 1});
  Find({1, 2}, 0.05);
  Leave();
  Back();
  H().Advance(3);
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
  EXPECT_EQ(Countdown(), 7);
  EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(1, 2)), 1);
  EXPECT_DOUBLE_EQ(Alpha(ho_pumpkins::Fill(1, 3)), 0);
  Find({1, 3});
  EXPECT_EQ(Countdown(), 6);
  EXPECT_EQ(View()[0], "pumpkins: 3 of 21 found, 6 of 7 kinds left");
  EXPECT_EQ(d_.P().trace().Seams(), std::vector<std::string>{});
}

// Counts that do not match their flags are made again from the flags, a
// kind the record lists as complete keeping all three, with one log line.
TEST_F(PumpkinsScene, CountsThatDoNotMatchAreMadeAgainFromTheFlags) {
  Enter();
  for (const CopyId c : {CopyId{1, 1}, CopyId{4, 1}, CopyId{4, 2}, CopyId{4, 3}}) Find(c);
  Leave();
  struct Case {
    const char* what;
    int kind;
    Value flags;
    Value pair;
    Value bat_flags;
    int bat_count;
  };
  const Value one = Value::array({1, 0, 0});
  const std::vector<Case> cases = {
      {"the bat counted three times", 1, one, Value::array({3, 3}), one, 1},
      {"the bat's count of four", 1, one, Value::array({1, 4}), one, 1},
      {"the cake's flags lost", 4, Value::array({0, 0, 0}), Value::array({3, 3}), one, 1},
      {"no flags at all", 0, Value("x"), Value(), Value::array({0, 0, 0}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d_.F().Run([&] {
      Value& r = game::progress::RecordInUse(d_.P(), "win_pumpkins");
      if (c.kind == 0) {
        r["state"] = c.flags;
      } else {
        r["state"][static_cast<std::size_t>(c.kind - 1)] = c.flags;
        r["item_parts"][static_cast<std::size_t>(c.kind - 1)] = c.pair;
      }
    });
    const int before = d_.TraceCount("[pumpkins] counts");
    d_.Reload();
    EXPECT_EQ(d_.TraceCount("[pumpkins] counts"), before + 1);
    EXPECT_TRUE(ho_pumpkins::PartsMatch(Rec()["item_parts"], Rec()["state"]));
    EXPECT_EQ(Rec()["state"][0], c.bat_flags);
    EXPECT_EQ(plat::ToInt(Rec()["item_parts"][0][0]), c.bat_count);
    EXPECT_EQ(Rec()["state"][3], Value::array({1, 1, 1}));
    EXPECT_EQ(S().Exists("spr_pumpkins_bat_1"), c.bat_count == 0);
    EXPECT_EQ(Countdown(), 6);
    Leave();
  }
}

// The 21st find completes the scene while earlier flights still run: the
// record won and the shell's third part marked at once, the cover lifting;
// the dialog waits for the last landing, the shell part flies in only when
// it closes, the gate before the house goes and the way leads back there.
TEST_F(PumpkinsScene, TheLastFindCompletesWhileFlightsStillRun) {
  Enter();
  // The shell is in the bar already when the room before the house gave its other parts.
  const bool held = d_.InBar(ho_pumpkins::kReward);
  d_.F().Run([&] {
    S().Create(ho_pumpkins::kGate, plat::Kind::Object, "app");
    S().Create(ho_pumpkins::kGateSprite, plat::Kind::Object, "app");
  });
  const std::vector<CopyId> all = AllCopies();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_FALSE(game::progress::IsDone(Rec())) << i;
    ASSERT_TRUE(H().Click(ho_pumpkins::Copy(all[i].kind, all[i].copy)));
    H().Advance(0.05);
  }
  EXPECT_TRUE(game::progress::IsDone(Rec()));
  EXPECT_TRUE(Done(ho_pumpkins::kPiece));
  EXPECT_TRUE(S().Exists(ho_pumpkins::Copy(7, 3))) << "still in flight";
  EXPECT_EQ(Countdown(), 0);
  EXPECT_FALSE(S().Seen(game::int_dialog_ho_impl::kButton));
  EXPECT_EQ(d_.InBar(ho_pumpkins::kReward), held);
  H().Advance(1);
  EXPECT_DOUBLE_EQ(S().Get(ho_pumpkins::kCover, plat::Prop::X), 671);
  EXPECT_DOUBLE_EQ(S().Get(ho_pumpkins::kCover, plat::Prop::Y), 611);
  EXPECT_DOUBLE_EQ(S().Get(ho_pumpkins::kCover, plat::Prop::Angle), 0.33);
  H().Advance(3);
  ASSERT_TRUE(S().Seen(game::int_dialog_ho_impl::kButton));
  EXPECT_EQ(d_.InBar(ho_pumpkins::kReward), held);
  EXPECT_EQ(plat::ToInt(plat::Member(d_.P().profile_global()["playedhops"], "win_pumpkins")), 1);
  ASSERT_TRUE(H().Click(game::int_dialog_ho_impl::kButton));
  H().Advance(3);
  EXPECT_TRUE(d_.InBar(ho_pumpkins::kReward));
  EXPECT_FALSE(S().Exists(ho_pumpkins::kGate));
  EXPECT_FALSE(S().Exists(ho_pumpkins::kGateSprite));
  EXPECT_EQ(plat::Str(d_.P().profile_global()["progress"]["ext"]["common"]["currentroom"]), ho_pumpkins::kExitRoom);
}

// A won scene entered (left before its dialog closed, or a profile that
// holds the win alone): the dialog at once, no item panel, the shell's third
// part marked; leaving marks it too.
TEST_F(PumpkinsScene, AWonSceneEnteredShowsTheDialogAndMarksThePart) {
  Enter({"win_pumpkins"});
  H().Advance(1);
  EXPECT_TRUE(S().Seen(game::int_dialog_ho_impl::kButton));
  EXPECT_FALSE(PanelShown());
  EXPECT_TRUE(Done(ho_pumpkins::kPiece));
  // The window shows the reward's picture; the words name it.
  EXPECT_EQ(View(), std::vector<std::string>{
                        "pumpkins: all 21 found; the search's reward: the third piece of the shell, hidden among the pumpkins"});
  d_.F().Run([&] { game::progress::RecordInUse(d_.P(), std::string(ho_pumpkins::kPiece))["done"] = 0; });
  ASSERT_FALSE(Done(ho_pumpkins::kPiece));
  Leave();
  EXPECT_TRUE(Done(ho_pumpkins::kPiece));
}

// The reward lights the keyholder's star only when the room's two shell
// parts are taken too.
TEST(PumpkinsStar, TheStarLightsOnlyWithTheRoomsTwoParts) {
  struct Case {
    std::vector<std::string> parts;
    bool lit;
  };
  for (const Case& c : {Case{{}, false}, Case{{"get_shellpart1"}, false}, Case{{"get_shellpart2"}, false},
                        Case{{"get_shellpart1", "get_shellpart2"}, true}}) {
    SCOPED_TRACE(c.parts.size());
    std::vector<std::string> base = level4test::Story("get_shellpart1");
    std::vector<std::string> done = c.parts;
    done.push_back("win_pumpkins");
    level4test::RoomDriver<ho_pumpkins> d{{}, kScene, ""};
    d.LoadWith(done, {}, base);
    ASSERT_TRUE(d.S().Seen(game::int_dialog_ho_impl::kButton));
    ASSERT_TRUE(d.H().Click(game::int_dialog_ho_impl::kButton));
    d.H().Advance(3);
    EXPECT_TRUE(d.InBar(ho_pumpkins::kReward));
    EXPECT_DOUBLE_EQ(d.S().Get(ho_pumpkins::kStar, plat::Prop::Alpha), c.lit ? 1 : 0);
  }
}

// Two replays in one extras visit: each starts with all 21 copies, the six
// shadows and empty entries; the chapter's record stays as it was and no
// shell part comes.
TEST(PumpkinsReplay, TwoReplaysStartOverAndLeaveTheChapterAlone) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedhops"]["win_pumpkins"] = 1;
  const Value ext_before = r.Profile()["progress"]["ext"]["win_pumpkins"];
  hoatest::Harness& h = r.H();
  plat::Scene& s = r.S();
  auto rec = [&] { return r.Profile()["progress"]["secret"]["win_pumpkins"]; };
  auto play_to_win = [&] {
    ASSERT_TRUE(r.PlayHop(13));
    ASSERT_EQ(r.F().OnScreen(), kScene);
    EXPECT_EQ(rec()["item_parts"], ho_pumpkins::FreshParts());
    EXPECT_EQ(rec()["state"], ho_pumpkins::FreshState());
    int shadows = 0;
    for (const CopyId c : AllCopies()) {
      ASSERT_TRUE(s.Exists(ho_pumpkins::Copy(c.kind, c.copy))) << ho_pumpkins::Copy(c.kind, c.copy);
      EXPECT_TRUE(s.InputOn(ho_pumpkins::Copy(c.kind, c.copy)));
      shadows += s.Exists(ho_pumpkins::Shadow(c.kind, c.copy)) ? 1 : 0;
      EXPECT_DOUBLE_EQ(s.Get(ho_pumpkins::Fill(c.kind, c.copy), plat::Prop::Alpha), 0);
    }
    EXPECT_EQ(shadows, 6);
    EXPECT_DOUBLE_EQ(s.Get("spr_pumpkins_bat_3", plat::Prop::X), 80);
    for (const CopyId c : AllCopies()) {
      ASSERT_TRUE(h.Click(ho_pumpkins::Copy(c.kind, c.copy)));
      h.Advance(0.3);
    }
    h.Advance(3);
    EXPECT_TRUE(s.Visible("int_dialog_secretroom") && s.InputOn("int_dialog_secretroom"));
    EXPECT_FALSE(s.InputOn(ho_pumpkins::kExit));
    ASSERT_TRUE(h.Release(std::string(game::int_dialog_secretroom::kButton)));
    h.Advance(2);
    EXPECT_EQ(r.F().OnScreen(), "rm_extra");
  };
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  play_to_win();
  play_to_win();
  EXPECT_EQ(r.Profile()["progress"]["ext"]["win_pumpkins"], ext_before);
  EXPECT_EQ(r.P().trace().Seams(), std::vector<std::string>{});
  auto* bar = r.P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_TRUE(!bar || bar->Count(std::string(ho_pumpkins::kReward)) == 0);
}

}  // namespace
