// The bell chest's memory puzzle in the forest house, played through the
// hit test: each sequence rings, the bells are clicked back, repeated bells
// one click at a time, wrong bells, reset, leaving and reloading, skip, and
// a solved chest that was left before it opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "foresthouse_driver.h"
#include "seen_place.h"
#include "game/shared/profile_records.h"

namespace {

using plat::Value;

constexpr std::string_view kRecord = "win_chest";
const std::vector<int> kStage1 = {1, 5, 3};
const std::vector<int> kStage2 = {2, 4, 4, 1};
const std::vector<int> kStage3 = {1, 1, 5, 4, 3};

std::string Bell(int n) { return "anm_chest_bell_" + std::to_string(n); }

class Chest : public house::Driver {
 public:
  // The three bells hung; the record as given (none: a fresh puzzle).
  void Ready(const Value& record = Value()) {
    LoadWith(house::kBells);
    if (!record.is_null()) {
      game::progress::Table(P(), "std")[std::string(kRecord)] = record;
      Reload();
    }
  }
  // Into the chest and through the sequence it rings.
  std::vector<int> Enter() {
    ClearSounds();
    Open("zz_chest");
    EXPECT_TRUE(Settle());
    return Rung();
  }
  // One bell clicked back through the hit test, and its ring over.
  void Ring(int bell) {
    ASSERT_TRUE(H().Click(Bell(bell))) << "bell " << bell;
    Settle();
  }
  void RingAll(const std::vector<int>& bells) {
    for (int b : bells) Ring(b);
  }
  game::chest_bells::State State() { return Room().ChestState(); }
  Value Saved() { return plat::Member(H().Progress(kRecord), "state"); }
  int Skipped() { return plat::ToInt(plat::Member(H().Progress(kRecord), "skip")); }
  const Value& NoSkip() { return plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), kRecord); }
};

using St = game::chest_bells::State;

TEST(BellChest, TheStagesRingAndAreClickedBackToTheOpenChest) {
  Chest c;
  c.Ready();
  EXPECT_EQ(c.Enter(), kStage1);
  EXPECT_EQ(c.State(), (St{1, 0}));
  c.ClearSounds();
  c.RingAll(kStage1);
  // The stage's last bell: the chest growls and rings stage 2 at once.
  EXPECT_TRUE(c.Played("aud_xx_growl2"));
  std::vector<int> heard = c.Rung();
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(std::vector<int>(heard.begin() + 3, heard.end()), kStage2);
  EXPECT_EQ(c.State(), (St{2, 0}));
  EXPECT_EQ(c.Saved(), Value::array({2, 0}));
  c.RingAll(kStage2);
  EXPECT_EQ(c.State(), (St{3, 0}));
  c.ClearSounds();
  c.RingAll(kStage3);
  EXPECT_TRUE(c.Played("assets/levels/common/audio/aud_win_mmg"));
  EXPECT_TRUE(c.Played("aud_xx_opn_chest"));
  EXPECT_TRUE(c.Done(kRecord));
  EXPECT_FALSE(c.Locked());
  EXPECT_EQ(c.Saved(), Value::array({4, 0}));
  EXPECT_EQ(c.Skipped(), 0);
  EXPECT_EQ(plat::ToInt(c.NoSkip()), 1);
  EXPECT_EQ(c.Alpha("spr_chest_chest_open"), 1);
  EXPECT_FALSE(c.S().Exists("anm_chest_chest_touch"));
  EXPECT_FALSE(c.S().Exists("anm_foresthouse_chest"));
  EXPECT_FALSE(c.S().InputOn("obj_chest_game"));
  EXPECT_TRUE(c.TakesClick("spr_chest_spade"));
  EXPECT_EQ(c.Alpha("spr_foresthouse_chest_open"), 1);
  // Bells clicked now change nothing.
  c.H().Click(Bell(1));
  EXPECT_EQ(c.Saved(), Value::array({4, 0}));
  EXPECT_TRUE(c.P().trace().Seams().empty()) << c.P().trace().Seams().front();
}

// 4, 4 in stage 2 and 1, 1 in stage 3: each click against its own place.
TEST(BellChest, RepeatedBellsAreJudgedOneClickAtATime) {
  Chest c;
  c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({2, 0})}});
  EXPECT_EQ(c.Enter(), kStage2);
  c.Ring(2);
  c.Ring(4);
  EXPECT_EQ(c.State(), (St{2, 2}));
  c.Ring(4);
  EXPECT_EQ(c.State(), (St{2, 3})) << "the second 4 is the third bell";
  c.Ring(1);
  EXPECT_EQ(c.State(), (St{3, 0}));
  c.Ring(1);
  EXPECT_EQ(c.State(), (St{3, 1}));
  c.Ring(1);
  EXPECT_EQ(c.State(), (St{3, 2}));
  // A third 1 is wrong: the sequence from its start again.
  c.ClearSounds();
  c.Ring(1);
  EXPECT_TRUE(c.Played(house::kWrongSound));
  EXPECT_EQ(c.Rung(), kStage3);
  EXPECT_EQ(c.State(), (St{3, 0}));
}

// A wrong bell at each place of stage 2 rings stage 2 again from its first
// bell; the stage stays.
TEST(BellChest, AWrongBellAtEachPlaceOfStage2RingsItAgain) {
  struct Case {
    int right;  // right bells clicked first
    int wrong;
  };
  for (const Case k : {Case{0, 1}, Case{1, 2}, Case{2, 5}, Case{3, 4}}) {
    SCOPED_TRACE("wrong bell " + std::to_string(k.wrong) + " after " + std::to_string(k.right));
    Chest c;
    c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({2, 0})}});
    c.Enter();
    c.RingAll(std::vector<int>(kStage2.begin(), kStage2.begin() + k.right));
    ASSERT_EQ(c.State(), (St{2, k.right}));
    c.ClearSounds();
    ASSERT_TRUE(c.H().Click(Bell(k.wrong)));
    EXPECT_TRUE(c.Locked());
    EXPECT_EQ(c.State(), (St{2, 0}));
    EXPECT_TRUE(c.Settle());
    EXPECT_TRUE(c.Played(house::kWrongSound));
    EXPECT_EQ(c.Rung(), kStage2) << "the wrong bell rings without its own sound";
    EXPECT_EQ(c.Saved(), Value::array({2, 0}));
    c.RingAll(kStage2);
    EXPECT_EQ(c.State(), (St{3, 0})) << "judged afresh after the ring";
  }
}

TEST(BellChest, ResetInStage3RingsStage3Again) {
  Chest c;
  c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({3, 0})}});
  EXPECT_EQ(c.Enter(), kStage3);
  c.RingAll({1, 1});
  c.ClearSounds();
  c.F().Run([&] { c.P().modules().Call("common_impl", "ButtonReset_Click"); });
  EXPECT_TRUE(c.Settle());
  EXPECT_EQ(c.Rung(), kStage3);
  EXPECT_EQ(c.State(), (St{3, 0}));
  c.RingAll(kStage3);
  EXPECT_TRUE(c.Done(kRecord));
}

// Left and entered again, nothing rings and the next click is judged where
// it was left; after a reload the stage rings from its start.
TEST(BellChest, LeavingKeepsTheClicksAndAReloadRingsTheStageFromItsStart) {
  Chest c;
  c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({3, 0})}});
  c.Enter();
  c.RingAll({1, 1});
  c.Close();
  EXPECT_EQ(c.Enter(), std::vector<int>{});
  EXPECT_FALSE(c.Locked());
  EXPECT_EQ(c.State(), (St{3, 2}));
  c.Ring(5);
  EXPECT_EQ(c.State(), (St{3, 3})) << "the third bell of stage 3";
  c.Close();
  c.Reload();
  EXPECT_EQ(c.State(), (St{3, 0}));
  EXPECT_EQ(c.Saved(), Value::array({3, 0}));
  EXPECT_EQ(c.Enter(), kStage3);
  c.RingAll(kStage3);
  EXPECT_TRUE(c.Done(kRecord));
}

// The skip rings the rest of stage 2 from the bell after the last right
// click, then opens the chest; stage 3 is never played.
TEST(BellChest, SkipAfterTwoRightClicksInStage2RingsBells4And1ThenOpens) {
  Chest c;
  c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({2, 0})}});
  c.Enter();
  c.RingAll({2, 4});
  c.ClearSounds();
  c.F().Run([&] { c.P().modules().Call("common_impl", "MinigameSkip"); });
  EXPECT_TRUE(c.Locked());
  EXPECT_EQ(c.Skipped(), 1);
  EXPECT_EQ(c.Saved(), Value::array({4, 0}));
  EXPECT_TRUE(c.Settle());
  EXPECT_EQ(c.Rung(), (std::vector<int>{4, 1}));
  EXPECT_TRUE(c.Done(kRecord));
  EXPECT_TRUE(c.NoSkip().is_null()) << "a skipped chest counts for no achievement";
  EXPECT_EQ(c.Alpha("spr_chest_chest_open"), 1);
}

// Solved and saved before the chest opened (the game left during the win):
// the next entry shows the third stage's look and opens it at once.
TEST(BellChest, AStage4SavedWhileNotWonWinsAtEntry) {
  Chest c;
  c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", Value::array({4, 0})}});
  c.ClearSounds();
  c.Open("zz_chest");
  EXPECT_TRUE(c.Locked());
  EXPECT_TRUE(c.Played("assets/levels/common/audio/aud_win_mmg"));
  EXPECT_TRUE(c.Settle());
  EXPECT_EQ(c.Rung(), std::vector<int>{});
  EXPECT_TRUE(c.Done(kRecord));
  EXPECT_EQ(plat::ToInt(c.NoSkip()), 1);
  EXPECT_TRUE(c.TakesClick("spr_chest_spade"));
}

// A saved state play cannot reach starts the puzzle over, with one line.
TEST(BellChest, AnUnreadableSavedStateStartsOver) {
  for (const Value& state : {Value::array({2, 4}), Value::array({5, 0}), Value("x"), Value::array({1.5, 0})}) {
    SCOPED_TRACE(plat::DumpSafe(state));
    Chest c;
    c.Ready(Value{{"done", 0}, {"start", 1}, {"skip", 0}, {"state", state}});
    EXPECT_TRUE(c.H().TraceHas("[chest] the saved bells cannot be read; the puzzle starts over"));
    EXPECT_EQ(c.Saved(), Value::array({1, 0}));
    EXPECT_EQ(c.Enter(), kStage1);
  }
}

// A bell the scene data lacks writes one seam line naming it; the chest
// rings the rest of the sequence and lets go of input.
TEST(BellChest, AMissingBellIsASeamLineAndTheSequenceGoesOn) {
  Chest c;
  const std::string file = "levels/level2/rm_foresthouse/zz_chest.json";
  std::ifstream in(c.H().Assets() / file);
  Value doc = Value::parse(in);
  Value& objects = doc["objects"];
  const auto before = objects.size();
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const Value& o) { return plat::Str(plat::Member(o, "name")) == "anm_chest_bell_5"; }),
                objects.end());
  ASSERT_EQ(objects.size() + 1, before);
  c.H().WriteAsset(file, doc);
  c.Ready();
  EXPECT_EQ(c.Enter(), kStage1) << "its sound still rings";
  EXPECT_FALSE(c.Locked());
  const auto& seams = c.P().trace().Seams();
  EXPECT_EQ(std::count(seams.begin(), seams.end(), "no scene object anm_chest_bell_5"), 1);
}

// Before the third bell the bells are the chest's touch: all five ring at
// once, nothing is judged.
TEST(BellChest, BeforeTheThirdBellTheBellsOnlyTouch) {
  Chest c;
  c.LoadWith({"use_bell1"});
  c.Open("zz_chest");
  EXPECT_FALSE(c.Locked());
  // The chest itself growls.
  ASSERT_TRUE(c.H().Click("obj_chest_chest_touch"));
  EXPECT_TRUE(c.Played("aud_xx_growl"));
  EXPECT_EQ(c.Caption(), "The chest growls at me! It will not open by force.");
  EXPECT_EQ(c.Alpha("anm_chest_chest"), 0);
  EXPECT_TRUE(c.Settle());
  EXPECT_EQ(c.Alpha("anm_chest_chest_touch"), 0);
  EXPECT_TRUE(c.P().anim().Running("anm_chest_chest", plat::Channel::Frame));
  c.ClearSounds();
  ASSERT_TRUE(c.H().Click("obj_chest_use_bell1"));
  EXPECT_TRUE(c.Locked());
  c.H().Advance(0.1);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(c.P().anim().Running(Bell(n), plat::Channel::Frame)) << n;
  c.H().Advance(0.5);
  EXPECT_EQ(c.Caption(), "Some of the hooks on the lid have no bell on them.") << "after the last one fades";
  EXPECT_TRUE(c.Played("aud_xx_clk_bell"));
  EXPECT_EQ(c.Alpha(Bell(4)), 0) << "a bell not hung rings unseen";
  EXPECT_TRUE(c.Settle());
  EXPECT_EQ(c.State(), (St{1, 0}));
}

}  // namespace

namespace {

// The bells hung are seen; the state's counts agree with their number.
TEST(BellChest, TheViewCountsInWordsThatAgree) {
  Chest c;
  c.Ready();
  c.Enter();
  // The three bells hung are seen, each with its words.
  for (int bell : {2, 4, 5}) EXPECT_TRUE(level2test::SeenAndLabelled(c.P(), Bell(bell)));
  std::vector<std::string> lines = c.Room().ViewState();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "chest: stage 1 of 3, 0 bells clicked back");
  c.Ring(kStage1[0]);
  lines = c.Room().ViewState();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "chest: stage 1 of 3, 1 bell clicked back");
  c.Ring(kStage1[1]);
  EXPECT_EQ(c.Room().ViewState()[0], "chest: stage 1 of 3, 2 bells clicked back");
}

}  // namespace
