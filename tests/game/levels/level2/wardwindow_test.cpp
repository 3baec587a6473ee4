// The ward window's nuts in the mermaid's ward, played by drags through the
// hit test: the scene data's first look, drops onto the leaves and off them
// with their flights, nine nuts placed, fair sharings that win, the unfair
// one with the angry squirrels, the reset, the skip, and a half layout kept
// over closing and a reload; a complete layout judged at the opening.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/shared/profile_records.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "wardwindow_driver.h"

namespace {

namespace wn = game::wardwindow_nuts;
using game::wardwindow_view;
using plat::Value;
using wardwindowtest::kRecord;
using wardwindowtest::kZz;

constexpr std::string_view kTake = "assets/levels/common/audio/aud_take_inventory";
constexpr std::string_view kAngry = "aud_angry_squirrel";
constexpr std::string_view kEat = "aud_eat_squirrel";

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

class WardWindow : public ::testing::Test {
 protected:
  wardwindowtest::Driver d_;

  // The nuts on the sill (or the record's layout), the close-up open.
  void Enter(const std::optional<wn::Layout>& layout = std::nullopt) {
    if (layout)
      d_.LoadWith({}, [&](Value& r) { wn::Write(r, {*layout, false}); });
    else
      d_.LoadWith();
    d_.Open(kZz);
    d_.Settle();
  }
  void ExpectDrawn(const wn::Layout& s) {
    for (const auto& [k, n] : wn::AllNuts()) {
      const int place = wn::PlaceOf(s, k, n);
      EXPECT_EQ(d_.PlaceShown(k, n), place) << "nut " << k << " " << n;
      EXPECT_EQ(d_.At(k, n), wn::EndPoint(k, n, place)) << "nut " << k << " " << n;
      EXPECT_DOUBLE_EQ(d_.Alpha(wardwindow_view::Shadow(k, n)), place == 0 ? 1 : 0) << "shadow " << k << " " << n;
    }
  }
  const Value& NoSkip() {
    return plat::Member(game::rec::Raw(d_.P().profile_global(), game::rec::noskipgames), kRecord);
  }
  bool Won() { return d_.Done(kRecord); }
};

TEST_F(WardWindow, TheSceneDataLaysEveryNutAtHome) {
  // Before the nuts are used the close-up is never drawn by the view.
  wardwindowtest::Driver before("use_nuts");
  before.LoadWith();
  before.Open(kZz);
  for (const auto& [k, n] : wn::AllNuts()) {
    EXPECT_EQ(before.PlaceShown(k, n), 0);
    EXPECT_EQ(before.At(k, n), wn::EndPoint(k, n, 0)) << "nut " << k << " " << n;
  }
  EXPECT_FALSE(before.P().input().VisiblePoint(wardwindow_view::Nut(1, 1)).ok());
  Enter();
  ExpectDrawn(wn::start_state);
  EXPECT_TRUE(d_.MinigameShown());
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, HoverGrowsANutAndTheInfoTellsThePuzzle) {
  Enter();
  const std::string nut = wardwindow_view::Nut(3, 1);
  const plat::Reach at = d_.P().input().VisiblePoint(nut);
  ASSERT_TRUE(at.ok()) << at.Why(nut);
  d_.ClearSounds();
  d_.F().Run([&] { d_.P().input().PointerMove(at.at); });
  d_.H().Advance(0.15);
  EXPECT_GT(d_.S().Get(nut, plat::Prop::ScaleX), 1.0);
  d_.H().Advance(0.2);
  EXPECT_DOUBLE_EQ(d_.S().Get(nut, plat::Prop::ScaleX), 1.2);
  EXPECT_TRUE(d_.Played("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"));
  EXPECT_EQ(d_.Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  // Off and on again at once: the short way back up is silent.
  const plat::Point away{at.at.x + 300, at.at.y - 300};
  d_.F().Run([&] { d_.P().input().PointerMove(away); });
  d_.H().Advance(0.05);
  EXPECT_LT(d_.S().Get(nut, plat::Prop::ScaleX), 1.2);
  d_.F().Run([&] { d_.P().input().PointerMove(at.at); });
  d_.H().Advance(0.35);
  EXPECT_DOUBLE_EQ(d_.S().Get(nut, plat::Prop::ScaleX), 1.2);
  EXPECT_EQ(d_.Plays("assets/levels/level1/rm_doctorstudy/audio/aud_menter1"), 1);
  d_.F().Run([&] { d_.P().input().PointerMove(away); });
  d_.H().Advance(0.35);
  EXPECT_DOUBLE_EQ(d_.S().Get(nut, plat::Prop::ScaleX), 1.0);

  d_.Buttons("ButtonInfo_Click");
  d_.H().Advance(0.5);
  EXPECT_TRUE(d_.H().Text("txt_int_dialog").starts_with("Share the nuts fairly")) << d_.H().Text("txt_int_dialog");
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, ADropOnALeafFliesToItsSpotAndOffTheLeavesBackHome) {
  Enter();
  d_.ClearSounds();
  d_.OntoLeaf(2, 1, 3);
  EXPECT_EQ(d_.PlaceShown(2, 1), 3);
  EXPECT_EQ(d_.At(2, 1), wn::EndPoint(2, 1, 3));
  EXPECT_DOUBLE_EQ(d_.Alpha(wardwindow_view::Shadow(2, 1)), 0);
  EXPECT_EQ(d_.Layout()[1][0], 3);
  EXPECT_TRUE(d_.Played(kTake));
  EXPECT_TRUE(d_.Played("assets/levels/common/audio/aud_menter_ho"));
  EXPECT_FALSE(d_.Locked());

  // Let go right on its spot of leaf 1: it lies there at once.
  d_.DragTo(1, 4, d_.Field(wn::EndPoint(1, 4, 1)));
  EXPECT_EQ(d_.PlaceShown(1, 4), 1);
  EXPECT_FALSE(d_.Locked());

  // Let go 300 units right of its home, off every leaf: 0.4 s home, not 0.6.
  const wn::Point home = wn::EndPoint(3, 2, 0);
  d_.DragTo(3, 2, d_.Field({home.x + 300, home.y}));
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.35);
  EXPECT_EQ(d_.PlaceShown(3, 2), -1) << "still flying";
  EXPECT_LT(d_.Alpha(wardwindow_view::Shadow(3, 2)), 1);
  d_.H().Advance(0.1);
  EXPECT_EQ(d_.PlaceShown(3, 2), 0);
  EXPECT_EQ(d_.At(3, 2), home);
  EXPECT_DOUBLE_EQ(d_.Alpha(wardwindow_view::Shadow(3, 2)), 1);
  EXPECT_FALSE(d_.Locked());

  // A nut on a leaf goes to another leaf, and back home off them.
  d_.OntoLeaf(2, 1, 2);
  EXPECT_EQ(d_.PlaceShown(2, 1), 2);
  d_.DragTo(2, 1, d_.Field({200, 100}));
  d_.Settle();
  EXPECT_EQ(d_.PlaceShown(2, 1), 0);
  EXPECT_EQ(d_.Layout()[1][0], 0);
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, NineNutsOnLeavesWaitForTheTenth) {
  wn::Layout nine = wn::win_state;
  nine[2][2] = 0;
  Enter(nine);
  ExpectDrawn(nine);
  EXPECT_FALSE(d_.Locked());
  EXPECT_FALSE(d_.Played(kAngry));
  // The tenth, from the sill, wins.
  d_.OntoLeaf(3, 3, 3);
  EXPECT_TRUE(d_.Until([&] { return Won(); }, 10) >= 0);
  d_.ExpectNoSeam();
}

// Fair sharings played out by drags: each wins, counted without the skip.
TEST_F(WardWindow, FairSharingsWinByPlay) {
  const std::vector<std::array<std::vector<int>, 3>> splits = {
      {{{3, 3}, {3, 2, 1}, {2, 1, 1, 1, 1}}},
      {{{2, 2, 1, 1}, {3, 1, 1, 1}, {3, 3}}},
      {{{3, 2, 1}, {3, 1, 1, 1}, {3, 2, 1}}},
  };
  for (const auto& split : splits) {
    wardwindowtest::Driver d;
    wn::Layout s{};
    std::array<int, 3> next{};
    for (int leaf = 1; leaf <= 3; ++leaf)
      for (int k : split[Ix(leaf)]) s[Ix(k)][static_cast<std::size_t>(next[Ix(k)]++)] = leaf;
    d.LoadWith();
    d.Open(kZz);
    d.Settle();
    for (const auto& [k, n] : wn::AllNuts()) ASSERT_NO_FATAL_FAILURE(d.OntoLeaf(k, n, wn::PlaceOf(s, k, n)));
    ASSERT_GE(d.Until([&] { return d.Done(kRecord); }, 10), 0);
    EXPECT_TRUE(d.Played(kEat));
    EXPECT_FALSE(d.MinigameShown());
    EXPECT_EQ(d.Record()["skip"], 0);
    EXPECT_TRUE(plat::Flag(plat::Member(
        game::rec::Raw(d.P().profile_global(), game::rec::noskipgames), kRecord)));
    d.Settle();
    EXPECT_FALSE(d.Locked());
    d.ExpectNoSeam();
  }
}

TEST_F(WardWindow, AnUnfairSharingAngersTheSquirrelsAndThrowsEveryNutHome) {
  // 7, 5, 6; the last nut's drop completes it.
  wn::Layout s = {{{1, 2, 3, 3, 3}, {2, 2}, {1, 1, 0}}};
  Enter(s);
  d_.ClearSounds();
  const std::optional<plat::Rect> leaf = d_.S().FieldRect(wardwindow_view::Leaf(3));
  d_.DragTo(3, 3, {leaf->x + leaf->w / 2, leaf->y + leaf->h / 2});
  ASSERT_GE(d_.Until([&] { return d_.Played(kAngry); }, 1), 0);
  const wn::Layout unfair = {{{1, 2, 3, 3, 3}, {2, 2}, {1, 1, 3}}};
  EXPECT_EQ(wn::Totals(unfair), (std::array<int, 3>{7, 5, 6}));
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.25);
  EXPECT_FALSE(d_.S().Visible(wardwindow_view::Squirrel(2, "angry")));
  d_.H().Advance(0.1);  // 0.3 s
  EXPECT_TRUE(d_.S().Visible(wardwindow_view::Squirrel(2, "angry")));
  EXPECT_FALSE(d_.S().Visible(wardwindow_view::Squirrel(2)));
  EXPECT_FALSE(d_.S().Visible(wardwindow_view::Squirrel(1, "angry")));
  d_.H().Advance(0.14);  // 0.44 s
  EXPECT_TRUE(d_.S().Visible(wardwindow_view::Squirrel(1, "angry")));
  EXPECT_FALSE(d_.S().Visible(wardwindow_view::Squirrel(1, "hand")));
  d_.Settle();
  ExpectDrawn(wn::start_state);
  EXPECT_EQ(d_.Layout(), wn::start_state);
  EXPECT_EQ(d_.Record()["skip"], 0);
  EXPECT_FALSE(Won());
  EXPECT_FALSE(d_.Locked());
  d_.H().Advance(5);
  EXPECT_TRUE(d_.S().Visible(wardwindow_view::Squirrel(1)));
  EXPECT_TRUE(d_.S().Visible(wardwindow_view::Squirrel(2)));
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, ResetThrowsBackOnlyWhatLiesOnLeaves) {
  Enter();
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d_.Locked());
  EXPECT_FALSE(d_.Played(kTake));

  d_.OntoLeaf(1, 2, 1);
  d_.OntoLeaf(3, 1, 2);
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked());
  EXPECT_TRUE(d_.Played(kTake));
  EXPECT_EQ(d_.PlaceShown(1, 2), -1);
  EXPECT_EQ(d_.PlaceShown(1, 1), 0) << "a sill nut does not fly";
  EXPECT_EQ(d_.Layout(), wn::start_state);
  d_.H().Advance(0.45);
  EXPECT_TRUE(d_.Locked());
  d_.Settle();
  ExpectDrawn(wn::start_state);
  EXPECT_FALSE(d_.Locked());
}

TEST_F(WardWindow, SkipMovesOnlyTheNutsNotOnTheirLeafAndWinsWithoutTheCount) {
  wn::Layout s{};
  s[0] = {1, 2, 0, 0, 1};  // 1 1 and 1 2 in place, 1 5 on the wrong leaf
  Enter(s);
  d_.Buttons("MinigameSkip");
  d_.H().Advance(0.2);
  EXPECT_EQ(d_.PlaceShown(1, 1), 1);
  EXPECT_EQ(d_.PlaceShown(1, 2), 2);
  EXPECT_EQ(d_.PlaceShown(1, 5), -1);
  EXPECT_EQ(d_.PlaceShown(2, 2), -1);
  EXPECT_EQ(d_.Record()["skip"], 1);
  EXPECT_EQ(d_.Layout(), wn::win_state);
  ASSERT_GE(d_.Until([&] { return Won(); }, 10), 0);
  EXPECT_TRUE(NoSkip().is_null());
  d_.Settle();
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, AHalfLayoutIsKeptOverClosingAndAReload) {
  Enter();
  d_.OntoLeaf(1, 1, 2);
  d_.OntoLeaf(3, 2, 1);
  wn::Layout half{};
  half[0][0] = 2;
  half[2][1] = 1;
  d_.Close();
  EXPECT_FALSE(d_.MinigameShown());
  d_.Open(kZz);
  d_.Settle();
  ExpectDrawn(half);
  EXPECT_TRUE(d_.MinigameShown());
  d_.Close();
  d_.Reload();
  d_.Open(kZz);
  d_.Settle();
  ExpectDrawn(half);
  EXPECT_EQ(d_.Layout(), half);
  EXPECT_FALSE(d_.Locked());
  // What `look` tells a player of the sharing.
  Value lines;
  d_.F().Run([&] { d_.P().modules().Call("rm_mermaidsward", "ViewState", Value::array(), &lines); });
  ASSERT_TRUE(lines.is_array());
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1], "nuts on leaf 1 at 148,364: 1 big nut: spr_wardwindow_nut_3_2 (worth 3)");
  EXPECT_EQ(lines[2], "nuts on leaf 2 at 233,269: 1 small nut: spr_wardwindow_nut_1_1 (worth 1)");
  EXPECT_EQ(lines[3], "nuts on leaf 3 at 334,226: none (worth 0)");
  // The sill's nuts by size, each size with the names a player drags by.
  const std::string sill = lines[0].get<std::string>();
  EXPECT_EQ(sill.rfind("nuts on the sill: 4 small nuts: spr_wardwindow_nut_1_2 ", 0), 0u) << sill;
  EXPECT_NE(sill.find("; 2 big nuts: spr_wardwindow_nut_3_1 spr_wardwindow_nut_3_3"), std::string::npos) << sill;
  // While a drop's flight holds the input, the leaves are out of reach: the
  // lines say so in words, naming no cover.
  const std::optional<plat::Rect> leaf3 = d_.S().FieldRect(game::wardwindow_view::Leaf(3));
  ASSERT_TRUE(leaf3);
  d_.DragTo(2, 1, {leaf3->x + leaf3->w / 2, leaf3->y + leaf3->h / 2});
  ASSERT_TRUE(d_.Locked());
  lines = Value();
  d_.F().Run([&] { d_.P().modules().Call("rm_mermaidsward", "ViewState", Value::array(), &lines); });
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], "nuts on leaf 3, out of reach now: 1 middle-sized nut: spr_wardwindow_nut_2_1 (worth 2)");
  d_.Settle();
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, ACompleteFairLayoutWinsAtTheOpening) {
  const wn::Layout fair = {{{2, 2, 2, 3, 3}, {3, 3}, {1, 1, 2}}};
  ASSERT_EQ(wn::Judge(fair), wn::Sharing::kFair);
  d_.LoadWith({}, [&](Value& r) { wn::Write(r, {fair, false}); });
  EXPECT_FALSE(Won());
  d_.Open(kZz);
  ASSERT_GE(d_.Until([&] { return Won(); }, 10), 0);
  d_.Settle();
  EXPECT_FALSE(d_.Locked());
  d_.ExpectNoSeam();
}

// The win leaves piece 4 on the sill with the game and the squirrels deaf;
// a reload before its take lays it there again, and its take is piece 4.
TEST_F(WardWindow, TheWinLeavesPieceFourToTake) {
  const wn::Layout fair = {{{2, 2, 2, 3, 3}, {3, 3}, {1, 1, 2}}};
  d_.LoadWith({}, [&](Value& r) { wn::Write(r, {fair, false}); });
  d_.Open(kZz);
  ASSERT_GE(d_.Until([&] { return Won(); }, 10), 0);
  d_.Settle();
  auto laid = [&] {
    EXPECT_TRUE(d_.S().Visible("spr_wardwindow_puzzlepiece4"));
    EXPECT_TRUE(d_.S().InputOn("spr_wardwindow_puzzlepiece4"));
    EXPECT_DOUBLE_EQ(d_.Alpha("spr_mermaidsward_zz_wardwindow_puzzle_4"), 1);
    EXPECT_FALSE(d_.S().InputOn("obj_wardwindow_game"));
    EXPECT_FALSE(d_.S().InputOn("obj_wardwindow_squirrels"));
    EXPECT_FALSE(d_.S().Exists("anm_wardwindow_squirrel_1_angry"));
  };
  laid();
  d_.Close();
  d_.Reload();
  laid();
  d_.Open(kZz);
  d_.Settle();
  ASSERT_TRUE(d_.Click("spr_wardwindow_puzzlepiece4", 2));
  EXPECT_TRUE(d_.Done("get_puzzlepiece4"));
  EXPECT_TRUE(d_.InBar("inv_puzzlepiece4"));
  EXPECT_FALSE(d_.S().Exists("spr_mermaidsward_zz_wardwindow_puzzle_4"));
  d_.ExpectNoSeam();
}

TEST_F(WardWindow, AnUnreadableLayoutStartsOnTheSillWithALogLine) {
  d_.LoadWith({}, [](Value& r) { r["state"] = Value::parse("[[0,0,0,0,0],[0,7],[0,0,0]]"); r["skip"] = 0; });
  EXPECT_TRUE(d_.H().TraceHas("[wardwindow] the saved nuts cannot be read"));
  EXPECT_EQ(d_.Layout(), wn::start_state);
  d_.Open(kZz);
  d_.Settle();
  ExpectDrawn(wn::start_state);
}

TEST_F(WardWindow, ACompleteUnfairLayoutAngersTheSquirrelsAtTheOpening) {
  const wn::Layout unfair = {{{1, 2, 3, 3, 3}, {2, 2}, {1, 1, 3}}};
  d_.LoadWith({}, [&](Value& r) { wn::Write(r, {unfair, false}); });
  d_.Open(kZz);
  ASSERT_GE(d_.Until([&] { return d_.Played(kAngry); }, 1), 0);
  d_.Settle();
  ExpectDrawn(wn::start_state);
  EXPECT_EQ(d_.Layout(), wn::start_state);
  EXPECT_FALSE(Won());
  d_.ExpectNoSeam();
}

}  // namespace
