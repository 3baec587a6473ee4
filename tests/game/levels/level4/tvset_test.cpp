// The TV-set unit's figure puzzle driven through its view on the real game,
// with the close-up's own objects laid out as the corridor makes them: the
// drops and their flights, the displaced figure's pause with reset and skip
// refused, the shadows (none left lit after a reset), the win once in
// `noskipgames`, the skip, a figure left in the air and a bad saved state.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/story_steps.h"
#include "game/levels/level4/rm_lvl4corridor/tvset_board.h"
#include "game/levels/level4/rm_lvl4corridor/zz_tvsetunit.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "game/shared/subroom.h"
#include "level4_fixture.h"
#include "platform/modules.h"
#include "platform/scene_data.h"
#include "platform/sound.h"
#include "platform/trace.h"

namespace {

using game::tvset_unit;
namespace tb = game::tvset_board;
using plat::Value;
using tb::Kind;

// The close-up with the puzzle playable and shown, the figures as saved.
class Cup {
 public:
  Cup() {
    // In the rift, its arrival played: nothing covers the close-up.
    f_.LoadWith(level4test::Story("get_runestone1"), 1);
    f_.H().Advance(1.5);
    const std::string room = f_.OnScreen();
    f_.Run([&] {
      plat::Platform& p = f_.P();
      // The close-up's own part: its root, the cups, the holder, the contents.
      const Value doc = {{"objects",
                          Value::array({
                              {{"name", "zz_tvsetunit"}, {"kind", "object"}, {"parent", room}, {"x", 520}, {"y", 340}, {"z", 50}},
                              {{"name", "obj_tvsetunit_closed_cup2"}, {"kind", "object"}, {"parent", "zz_tvsetunit"}, {"input", false}},
                              {{"name", "spr_tvsetunit_opened_cup"}, {"kind", "object"}, {"parent", "zz_tvsetunit"}, {"input", false}, {"alpha", 0}},
                              {{"name", "obj_tvsetunit_casket_opn_items"}, {"kind", "object"}, {"parent", "zz_tvsetunit"}, {"visible", false}, {"input", false}},
                              {{"name", "obj_tvsetunit_figures"}, {"kind", "object"}, {"parent", "zz_tvsetunit"}, {"z", 2.5}},
                          })}};
      plat::LoadSceneDataValue(p.scene(), p.trace(), doc, "tvset fixture");
      plat::LoadSceneData(p.scene(), p.trace(), std::string(HOA_SOURCE_DIR) + "/assets/levels/level4/rm_lvl4corridor/zz_tvsetunit.json");
      if (auto* sr = p.modules().Get<game::subroom>("subroom")) sr->Define(tvset_unit::kTable);
      game::progress::RecordInUse(p, tvset_unit::kRecord);
      game::StorySteps steps(p, std::string(tvset_unit::kRoom));
      steps.SetDone(tvset_unit::kJacksHead);
      steps.SetDone(tvset_unit::kCatsHead);
      v_.emplace(p);
      v_->Init_Tvsetunit();
      v_->Load();
      v_->DrawScene();
      v_->CheckWin();
      v_->Opened();
    });
  }
  ~Cup() {
    f_.Run([&] { v_.reset(); });
  }
  Cup(const Cup&) = delete;
  Cup& operator=(const Cup&) = delete;

  tvset_unit& V() { return *v_; }
  plat::Scene& S() { return f_.S(); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  tb::Board Saved() { return tb::Read(f_.H().Progress(tvset_unit::kRecord)["state"]).value_or(tb::Board{}); }
  // A figure taken and let go at `at` (holder units), as the drag service does.
  void Drop(Kind k, int num, tb::Spot at) {
    const std::string kind(tb::Name(k));
    f_.Run([&] {
      V().StartDragFig(num, kind);
      const std::string o = tvset_unit::Figure(k, num);
      const plat::Point field = S().ToField(tvset_unit::kFigures, {at.x, at.y});
      const plat::Point local = S().FromField(S().ParentName(o), field);
      S().SetPos(o, local.x, local.y);
      V().DropDragFig(num, kind);
    });
  }
  // How long input stays locked, in steps of 0.01 s.
  double LockedFor() {
    double t = 0;
    for (; t < 3 && Locked(); t += 0.01) f_.H().Advance(0.01);
    return t;
  }
  bool Lit(int n) { return S().Visible(tvset_unit::Shadow(n)); }
  tb::Spot At(Kind k, int num) {
    const plat::Point p = S().GetPos(tvset_unit::Figure(k, num));
    return {p.x, p.y};
  }
  void Reset() {
    f_.Run([&] { V().ResetButton(); });
  }
  void Skip() {
    f_.Run([&] { V().Skip(); });
  }

  level4test::Fixture f_;
  std::optional<tvset_unit> v_;
};

class TvSetUnit : public ::testing::Test, public Cup {};

TEST(TvSetUnitDrops, LandWhereTheBoardSaysInTheirFlightTime) {
  struct Case {
    const char* what;
    Kind kind;
    int num;
    tb::Spot at;
    tb::Board after;
    double locked_at_least, locked_at_most;
  };
  const tb::Spot t2 = tb::Target(2);
  const std::vector<Case> cases = {
      {"body 3 back onto its own slot, no pause", Kind::body, 3, tb::BodyPos(3, 1), tb::start, 0, 0.02},
      {"over empty space: back home at most 0.3 s", Kind::head, 3, {200, 200}, tb::start, 0.29, 0.32},
      {"body 3 on body 1: landing, 0.1 s, 0.3 s", Kind::body, 3, {t2.x + 34, t2.y}, {{1, 3, 2}, {2, 3, 1}}, 0.1 + 0.3, 0.1 + 0.3 + 0.3 + 0.03},
  };
  for (const Case& c : cases) {
    Cup cup;
    cup.Drop(c.kind, c.num, c.at);
    EXPECT_EQ(cup.Locked(), c.locked_at_least > 0) << c.what;
    const double t = cup.LockedFor();
    EXPECT_GE(t, c.locked_at_least) << c.what;
    EXPECT_LE(t, c.locked_at_most) << c.what;
    EXPECT_EQ(cup.Saved(), c.after) << c.what;
    for (int s = 1; s <= tb::kSlots; ++s)
      for (Kind k : {Kind::body, Kind::head}) {
        const int n = tb::At(c.after, k, s);
        EXPECT_EQ(cup.At(k, n), tb::Place(c.after, k, n, s)) << c.what << ": " << tb::Name(k) << " " << n;
      }
  }
}

TEST_F(TvSetUnit, ResetAndSkipAreRefusedFromADropToTheEndOfItsMove) {
  // Body 3 onto body 1's slot: a flight of 0.06 s, the pause to 0.16 s, the
  // displaced flight to 0.46 s; a click in each.
  Drop(Kind::body, 3, {tb::Target(2).x + 30, tb::Target(2).y});
  for (double wait : {0.03, 0.06, 0.1, 0.2}) {
    f_.H().Advance(wait);
    ASSERT_TRUE(V().Busy()) << wait;
    ASSERT_TRUE(Locked()) << "the cover over the buttons";
    Reset();
    Skip();
  }
  LockedFor();
  EXPECT_FALSE(V().Busy());
  EXPECT_EQ(Saved(), (tb::Board{{1, 3, 2}, {2, 3, 1}}));
  EXPECT_EQ(f_.H().Progress(tvset_unit::kRecord)["skip"], 0);
  // After the move the reset takes again.
  Reset();
  LockedFor();
  EXPECT_EQ(Saved(), tb::start);
}

TEST_F(TvSetUnit, ShadowsFollowWholeFiguresAndNoneStaysLitAfterAReset) {
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Lit(n)) << n;
  // Head 1 onto body 1 in slot 2: figure 1 whole, head 3 pushed to slot 3.
  Drop(Kind::head, 1, tb::Target(2));
  LockedFor();
  ASSERT_EQ(Saved(), (tb::Board{{3, 1, 2}, {2, 1, 3}}));
  EXPECT_TRUE(Lit(1));
  // Taking its head hides it; putting it back lights it again.
  f_.Run([&] { V().StartDragFig(1, "head"); });
  EXPECT_FALSE(Lit(1));
  f_.Run([&] {
    S().SetPos(tvset_unit::Figure(Kind::head, 1), 1000, 1000);
    V().DropDragFig(1, "head");
  });
  LockedFor();
  EXPECT_TRUE(Lit(1));
  // The reset from a whole figure 1 leaves no shadow over the start.
  Reset();
  LockedFor();
  EXPECT_EQ(Saved(), tb::start);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Lit(n)) << n;
  // A body pushed out from under its own head takes the shadow with it.
  Drop(Kind::head, 1, tb::Target(2));
  LockedFor();
  ASSERT_TRUE(Lit(1));
  Drop(Kind::body, 3, tb::Target(2));
  LockedFor();
  EXPECT_EQ(Saved(), (tb::Board{{1, 3, 2}, {2, 1, 3}}));
  EXPECT_FALSE(Lit(1));
  EXPECT_FALSE(Lit(3));
}

TEST_F(TvSetUnit, SolvedByHandWinsOnceIntoNoSkipGames) {
  Drop(Kind::body, 1, tb::Target(1));
  LockedFor();
  Drop(Kind::body, 2, tb::Target(2));
  LockedFor();
  Drop(Kind::head, 1, tb::Target(1));
  LockedFor();
  f_.P().sound().ClearLog();
  Drop(Kind::head, 2, tb::Target(2));
  // The flight (0.08 s), the pause, head 3's flight home: the win starts at
  // about 0.48 s and holds the cups until 1 s into it, done at 1.5 s.
  f_.H().Advance(1.4);
  game::StorySteps steps(f_.P(), std::string(tvset_unit::kRoom));
  EXPECT_FALSE(steps.Done(tvset_unit::kRecord));
  EXPECT_LT(S().Get(tvset_unit::kOpenCup, plat::Prop::Alpha), 0.05);
  EXPECT_GT(S().Get(tvset_unit::kClosedCup, plat::Prop::Alpha), 0.95);
  EXPECT_TRUE(Locked());
  f_.H().Advance(0.6);
  EXPECT_TRUE(steps.Done(tvset_unit::kRecord));
  EXPECT_FALSE(Locked());
  ASSERT_EQ(Saved(), tb::solved);
  // The two win sounds together, after the last landing's drop sound.
  std::vector<std::string> played;
  for (const std::string& l : f_.P().sound().Log())
    if (l.starts_with("[sound] play ")) played.push_back(l.substr(13, l.find(' ', 13) - 13));
  const std::vector<std::string> want = {"assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button",
                                         "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button",
                                         "assets/levels/common/audio/aud_win_mmg",
                                         "assets/levels/level2/ho_medical/audio/aud_opn_box"};
  ASSERT_GE(played.size(), want.size() + 1);
  // (an achievement's sound may follow)
  EXPECT_EQ(std::vector<std::string>(played.begin() + 1, played.begin() + 1 + static_cast<long>(want.size())), want)
      << "after the take";
  EXPECT_EQ(f_.H().Profile()["noskipgames"][std::string(tvset_unit::kRecord)], 1);
  EXPECT_TRUE(S().Visible(tvset_unit::kItems));
  // Nothing moves any more; a drawing does nothing.
  f_.Run([&] {
    V().DrawScene();
    V().StartDragFig(1, "body");
  });
  EXPECT_FALSE(V().Busy());
  EXPECT_EQ(Saved(), tb::solved);
}

TEST_F(TvSetUnit, TheSkipSolvesWithinSixTenthsAndLeavesNoSkipGamesAlone) {
  Skip();
  EXPECT_EQ(Saved(), tb::solved) << "in the record at once";
  EXPECT_EQ(f_.H().Progress(tvset_unit::kRecord)["skip"], 1);
  f_.H().Advance(0.65);
  LockedFor();
  game::StorySteps steps(f_.P(), std::string(tvset_unit::kRoom));
  EXPECT_TRUE(steps.Done(tvset_unit::kRecord));
  EXPECT_TRUE(f_.H().Profile()["noskipgames"].is_null() ||
              !f_.H().Profile()["noskipgames"].contains(std::string(tvset_unit::kRecord)));
}

TEST_F(TvSetUnit, AFigureLeftInTheAirGoesBackToItsPlace) {
  f_.Run([&] { V().StartDragFig(2, "head"); });
  EXPECT_EQ(Saved(), (tb::Board{{3, 1, 2}, {0, 3, 1}})) << "the taken figure's place is empty in the profile";
  f_.Run([&] { V().Closing(); });
  EXPECT_EQ(Saved(), tb::start);
  EXPECT_EQ(At(Kind::head, 2), tb::Place(tb::start, Kind::head, 2, 1));
  EXPECT_EQ(S().ParentName(tvset_unit::Figure(Kind::head, 2)), tvset_unit::kFigures);
  // The game left during a displaced body's pause: the pushed-out body is
  // the one missing, and it stands in the empty place at the next opening.
  f_.Run([&] {
    game::progress::RecordInUse(f_.P(), tvset_unit::kRecord)["state"] = tb::Write({{0, 3, 2}, {2, 3, 1}});
    V().Load();
    V().DrawScene();
  });
  const tb::Board back = {{1, 3, 2}, {2, 3, 1}};
  EXPECT_EQ(Saved(), back);
  EXPECT_EQ(At(Kind::body, 1), tb::Place(back, Kind::body, 1, 1));
  EXPECT_TRUE(Lit(3)) << "figure 3 stands whole in slot 2";
}

TEST_F(TvSetUnit, TheViewTellsEachSlotsFiguresWithTheirPoints) {
  // As the shell records the open close-up.
  f_.Run([&] { game::HubsOf(f_.P())->cmn.current_zz = std::string(tvset_unit::kTable); });
  Drop(Kind::head, 1, tb::Target(2));
  LockedFor();
  const std::vector<std::string> lines = V().ViewState();
  ASSERT_EQ(lines.size(), 4u);
  const std::vector<std::string> starts = {"state: slot 1 (drop at ", "state: slot 2 (drop at ", "state: slot 3 (drop at "};
  const std::vector<std::string> holds = {"body of figure 3 at ", "body of figure 1 at ", "body of figure 2 at "};
  const std::vector<std::string> heads = {"head of figure 2 at ", "head of figure 1 at ", "head of figure 3 at "};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string& l = lines[i + 1];
    EXPECT_TRUE(l.starts_with(starts[i])) << l;
    EXPECT_NE(l.find(holds[i]), std::string::npos) << l;
    EXPECT_NE(l.find(heads[i]), std::string::npos) << l;
    EXPECT_EQ(l.find("_"), std::string::npos) << "no raw name: " << l;
  }
  EXPECT_NE(lines[2].find("a whole figure"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[1].find("a whole figure"), std::string::npos) << lines[1];
  // The drop point is where the state line says: slot 2's point on screen.
  const plat::Point at = S().FieldToScreen(S().ToField(tvset_unit::kFigures, {tb::Target(2).x, tb::Target(2).y}));
  const std::string point = std::to_string(static_cast<int>(std::lround(at.x))) + "," + std::to_string(static_cast<int>(std::lround(at.y)));
  EXPECT_TRUE(lines[2].starts_with("state: slot 2 (drop at " + point + ")")) << lines[2];
}

TEST_F(TvSetUnit, ABadSavedStateStartsOverWithOneLogLine) {
  f_.Run([&] {
    game::progress::RecordInUse(f_.P(), tvset_unit::kRecord)["state"] = Value::parse(R"({"body": [1, 1, 2], "head": [2, 3, 1]})");
    V().Load();
  });
  EXPECT_EQ(V().Board(), tb::start);
  int lines = 0;
  for (const std::string& l : f_.H().TraceLines())
    if (l.find("tvsetunit") != std::string::npos && l.find("starts over") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
