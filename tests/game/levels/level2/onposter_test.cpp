// The poster jigsaw on the real game: the tearing, drops through the hit
// test, turns by clicks, the lock-in and the win, the niche's things, the
// reset, the skip, a reload in the middle and two replays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/level2/mg_onposter/mg_onposter.h"
#include "game/levels/level2/mg_onposter/poster_board.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level2_fixture.h"
#include "platform/cursors.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::mg_onposter;
using plat::Point;
using plat::Value;
namespace pb = game::poster_board;

constexpr std::string_view kRoom = "mg_onposter";
const std::string kClick = "assets/levels/level1/rm_kitchen/audio/aud_xx_clk_button";
const std::string kLockIn = "assets/levels/level2/mg_invendingmachine/audio/aud_menter3";
const std::string kCrash = "assets/levels/level2/mg_onposter/audio/aud_crash_picture";
// A saved game in chapter 2 after the carriage; the poster's story steps
// are added per test.
const std::vector<std::string> kBefore = {"tutor_21", "tutor_22", "tutor_23", "beg_level2", "use_lvl2hoclock",
                                          "use_lvl2hoscales", "use_lvl2hosnowflake", "use_lvl2hohammer",
                                          "use_lvl2hogear", "use_lvl2howeight", "use_lvl2horune", "use_lvl2hopickaxe",
                                          "win_incarriage"};

std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

class Poster : public ::testing::Test {
 protected:
  level2test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  mg_onposter& Room() { return *P().modules().Get<mg_onposter>(std::string(kRoom)); }
  Value& Rec() { return game::progress::RecordInUse(P(), "win_onposter"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Plays(std::string_view path) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(path) + " ")) ++n;
    return n;
  }
  Point At(int n) { return {S().Get(mg_onposter::Piece(n), plat::Prop::X), S().Get(mg_onposter::Piece(n), plat::Prop::Y)}; }
  double Angle(int n) { return S().Get(mg_onposter::Piece(n), plat::Prop::Angle); }
  const Value& NoSkip() { return plat::Member(game::rec::Raw(P().profile_global(), game::rec::noskipgames), "win_onposter"); }
  bool Takes(int n) { return P().input().TakesInput(mg_onposter::Piece(n)); }
  void Settle(double most = 6) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
    H().Advance(0.05);
  }
  // In the minigame from a saved game with `done` added; a board, when
  // given, is saved before the switch.
  void Enter(std::vector<std::string> done = {}, const pb::State* board = nullptr) {
    std::vector<std::string> all = kBefore;
    all.insert(all.end(), done.begin(), done.end());
    f_.LoadWith(all);
    for (double t = 0; t < 90 && P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) H().Advance(0.5);
    H().Advance(1);
    if (board) f_.Run([&] { pb::Write(Rec(), *board); });
    f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
    for (double t = 0; t < 5 && f_.OnScreen() != kRoom; t += 0.1) H().Advance(0.1);
    ASSERT_EQ(f_.OnScreen(), kRoom);
    // Past the switch's fade: the room is open.
    for (double t = 0; t < 3 && !Done("opn_onposter"); t += 0.05) H().Advance(0.05);
  }
  // Torn and in play.
  void EnterTorn(const pb::State* board = nullptr) {
    Enter({"opn_onposter"}, board);
    H().Advance(1.5);
    Settle();
  }
  // A player's drag of piece n to a point in scene units.
  void DragTo(int n, Point to) {
    const Point from = S().ToField(mg_onposter::Piece(n));
    const Point end = S().ToField(mg_onposter::kGame, to);
    f_.Run([&] {
      plat::Input& in = P().input();
      in.PointerMove(from);
      in.PointerDown(from);
      for (int i = 1; i <= 5; ++i)
        in.PointerMove({from.x + (end.x - from.x) * i / 5, from.y + (end.y - from.y) * i / 5});
      in.PointerUp(end);
    });
  }
};

// ---- the tearing ----------------------------------------------------------------------------

TEST_F(Poster, TheFirstEntryShowsTheWholePosterThenTearsIt) {
  Enter();
  EXPECT_TRUE(Done("opn_onposter"));
  EXPECT_TRUE(Locked());
  for (int i = 1; i <= pb::kPieces; ++i) {
    EXPECT_EQ(At(i), pb::Centre(i)) << i;
    EXPECT_EQ(Angle(i), 0) << i;
  }
  // Open marked the tearing; the pieces wait 1 s and fly and turn for
  // 0.5 s, the input locked until they land.
  H().Advance(0.9);
  EXPECT_EQ(At(1), pb::Centre(1));
  EXPECT_EQ(Plays(kCrash), 0);
  H().Advance(0.35);
  EXPECT_NE(At(1), pb::Centre(1));
  EXPECT_NE(At(1), pb::Start(1));
  EXPECT_LT(Angle(1), 0);
  EXPECT_GT(Angle(1), -0.785);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Takes(1));
  H().Advance(0.35);
  EXPECT_EQ(At(1), pb::Start(1));
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kCrash), 1);
  for (int i = 1; i <= pb::kPieces; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(At(i), pb::Start(i));
    EXPECT_NEAR(Angle(i), -0.785 * pb::start_state[Ix(i)], 1e-9);
    EXPECT_TRUE(Takes(i));
  }
  // The tearing happens once.
  f_.Reload();
  H().Advance(1);
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  for (double t = 0; t < 5 && f_.OnScreen() != kRoom; t += 0.1) H().Advance(0.1);
  Settle();
  EXPECT_EQ(Plays(kCrash), 1);
  EXPECT_EQ(At(1), pb::Start(1));
}

// ---- drops and turns ------------------------------------------------------------------------

// Drops through the hit test, each from the start: the own place locks an
// upright piece in at once; overlapping circles; a swap; a free drop held
// inside the area.
TEST_F(Poster, DropsThroughTheHitTest) {
  EnterTorn();
  const int clicks0 = Plays(kClick);
  // Piece 5 starts upright: onto its place it locks in, with no click.
  DragTo(5, {pb::Centre(5).x + 20, pb::Centre(5).y - 20});
  Settle();
  EXPECT_EQ(At(5), pb::Centre(5));
  EXPECT_EQ(Plays(kLockIn), 1);
  EXPECT_EQ(Plays(kClick), clicks0);
  EXPECT_FALSE(Takes(5));
  EXPECT_EQ(Rec()["state"][0][4], 5);
  // Near place 7's centre but within place 6's circle: piece 1 goes to 6.
  DragTo(1, {375, 290});
  Settle();
  EXPECT_EQ(At(1), pb::Centre(6));
  EXPECT_EQ(Rec()["state"][0][5], 1);
  EXPECT_EQ(Plays(kClick), clicks0 + 1);
  // Piece 6 onto its own place pushes piece 1 back to where 6 lay.
  DragTo(6, {375, 290});
  Settle();
  EXPECT_EQ(At(6), pb::Centre(6));
  EXPECT_EQ(At(1), pb::Start(6));
  EXPECT_EQ(Rec()["state"][0][5], 6);
  EXPECT_TRUE(Takes(1));
  // Onto piece 5's place: 5 is locked in, so piece 3 comes back at once.
  DragTo(3, pb::Centre(5));
  H().Advance(0.05);
  EXPECT_EQ(At(3), pb::Start(3));
  EXPECT_EQ(pb::PlaceOf(Room().Board(), 3), 0);
  // Beside every place, at (20, 700): held at (50, 576).
  DragTo(13, {20, 700});
  H().Advance(0.05);
  EXPECT_EQ(At(13), (Point{50, 576}));
  EXPECT_EQ(Rec()["state_pos"][12], Value::array({50, 576}));
  EXPECT_FALSE(Locked());
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// A piece's highlight fades in under the pointer with the take cursor and
// the hover sound, and out when it leaves.
TEST_F(Poster, HoverFadesTheHighlight) {
  EnterTorn();
  const std::string focus = mg_onposter::Focus(1);
  const Point at = S().ToField(mg_onposter::Piece(1));
  f_.Run([&] { P().input().PointerMove(at); });
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_GET");
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_menter_ho"), 1);
  H().Advance(0.35);
  EXPECT_DOUBLE_EQ(S().Get(focus, plat::Prop::Alpha), 1);
  f_.Run([&] { P().input().PointerMove(S().ToField(mg_onposter::kGame, {512, 300})); });
  EXPECT_EQ(P().cursors().CurrentName(), "CURSOR_DEFAULT");
  H().Advance(0.35);
  EXPECT_DOUBLE_EQ(S().Get(focus, plat::Prop::Alpha), 0);
}

TEST_F(Poster, EightClicksComeBackAndATurnUprightOnItsPlaceLocksIn) {
  EnterTorn();
  const std::string p3 = mg_onposter::Piece(3);
  for (int k = 1; k <= 8; ++k) {
    ASSERT_TRUE(H().Click(p3)) << k;
    Settle();
    if (k == 2) {
      EXPECT_NEAR(Angle(3), -6.28, 1e-9) << "from step 7 the turn goes on to a full turn";
    }
  }
  EXPECT_EQ(Rec()["state"][1][2], 6);
  EXPECT_NEAR(Angle(3), -0.785 * 6, 1e-9);
  EXPECT_EQ(Plays(kLockIn), 0);
  // On its place at step 6, two clicks make it right.
  DragTo(3, pb::Centre(3));
  Settle();
  EXPECT_TRUE(Takes(3));
  ASSERT_TRUE(H().Click(p3));
  Settle();
  EXPECT_TRUE(Takes(3));
  ASSERT_TRUE(H().Click(p3));
  Settle();
  EXPECT_EQ(Plays(kLockIn), 1);
  EXPECT_FALSE(Takes(3));
  EXPECT_TRUE(pb::LockedIn(Room().Board(), 3));
}

// ---- the win and the niche ------------------------------------------------------------------

TEST_F(Poster, TheLastPieceWinsAndThePageTakesTheOtherTwoAlong) {
  pb::State almost = pb::Solved();
  almost.skip = false;
  almost.places[Ix(14)] = 0;
  almost.pos[Ix(14)] = pb::Start(14);
  EnterTorn(&almost);
  EXPECT_TRUE(S().Exists(std::string(mg_onposter::kGame)));
  DragTo(14, pb::Centre(14));
  for (double t = 0; t < 5 && !Done("win_onposter"); t += 0.1) H().Advance(0.1);
  ASSERT_TRUE(Done("win_onposter"));
  H().Advance(0.5);
  EXPECT_FALSE(S().Exists(std::string(mg_onposter::kGame)));
  EXPECT_EQ(NoSkip(), 1);
  ASSERT_TRUE(H().Click("spr_onposter_bearfigurine"));
  H().Advance(1);
  EXPECT_TRUE(Done("get_bearfigurine"));
  EXPECT_EQ(f_.OnScreen(), kRoom);
  ASSERT_TRUE(H().Click("spr_onposter_magicpage6"));
  H().Advance(1);
  EXPECT_TRUE(Done("get_magicpage6"));
  EXPECT_TRUE(Done("get_stetoscope"));
  EXPECT_EQ(f_.OnScreen(), "rm_mermaidsward");
  auto* bar = P().modules().Get<game::int_inventory>("int_inventory");
  H().Advance(2);
  EXPECT_EQ(bar->Count("inv_bearfigurine"), 1);
  EXPECT_EQ(bar->Count("inv_stetoscope"), 1);
  EXPECT_EQ(bar->Count("inv_magicpage"), 1);
}

// A game saved in the jigsaw queues the win's ward step at its load, and
// the win queues it again: the ward's poster moves once, without a line
// about the hole gone already.
TEST_F(Poster, AWinAfterALoadInTheGameMovesTheWardsPosterOnce) {
  pb::State almost = pb::Solved();
  almost.skip = false;
  almost.places[Ix(14)] = 0;
  almost.pos[Ix(14)] = pb::Start(14);
  EnterTorn(&almost);
  f_.Reload();
  for (double t = 0; t < 5 && f_.OnScreen() != kRoom; t += 0.1) H().Advance(0.1);
  ASSERT_EQ(f_.OnScreen(), kRoom);
  H().Advance(1.5);
  Settle();
  const std::size_t seams = P().trace().Seams().size();
  DragTo(14, pb::Centre(14));
  for (double t = 0; t < 5 && !Done("win_onposter"); t += 0.1) H().Advance(0.1);
  ASSERT_TRUE(Done("win_onposter"));
  H().Advance(0.5);
  ASSERT_TRUE(H().Click("spr_onposter_magicpage6"));
  H().Advance(2);
  EXPECT_EQ(f_.OnScreen(), "rm_mermaidsward");
  EXPECT_FALSE(S().Exists("spr_mermaidsward_zz_ecoposter_poster_hole"));
  EXPECT_EQ(S().Get("spr_mermaidsward_zz_ecoposter_poster", plat::Prop::Y), 130);
  EXPECT_FALSE(S().Exists("spr_mermaidsward_mg_onposter_magicpage6"));
  const std::vector<std::string>& now = P().trace().Seams();
  EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(seams), now.end()), std::vector<std::string>{});
}

// ---- reset, skip and reload -----------------------------------------------------------------

TEST_F(Poster, ResetDoesNothingAtTheStartAndReturnsEveryPieceAfterMoves) {
  EnterTorn();
  const int clicks0 = Plays(kClick);
  f_.Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Plays(kClick), clicks0);
  DragTo(5, pb::Centre(5));
  Settle();
  DragTo(13, {20, 700});
  ASSERT_TRUE(H().Click(mg_onposter::Piece(12)));
  Settle();
  f_.Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_EQ(Room().Board(), pb::StartConditions());
  for (int i = 1; i <= pb::kPieces; ++i) {
    EXPECT_EQ(At(i), pb::Start(i)) << i;
    EXPECT_TRUE(Takes(i)) << i;
  }
}

TEST_F(Poster, SkipSolvesAndWins) {
  EnterTorn();
  f_.Run([&] { Room().Skip(); });
  EXPECT_TRUE(Locked());
  for (double t = 0; t < 5 && !Done("win_onposter"); t += 0.1) H().Advance(0.1);
  ASSERT_TRUE(Done("win_onposter"));
  EXPECT_EQ(Rec()["skip"], 1);
  EXPECT_TRUE(NoSkip().is_null());
}

TEST_F(Poster, AReloadInTheMiddleKeepsTheBoard) {
  EnterTorn();
  DragTo(5, pb::Centre(5));
  Settle();
  DragTo(1, {375, 290});
  Settle();
  DragTo(13, {20, 700});
  ASSERT_TRUE(H().Click(mg_onposter::Piece(12)));
  Settle();
  const pb::State before = Room().Board();
  f_.Reload();
  H().Advance(1);
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  for (double t = 0; t < 5 && f_.OnScreen() != kRoom; t += 0.1) H().Advance(0.1);
  H().Advance(1.5);
  Settle();
  EXPECT_EQ(Room().Board(), before);
  EXPECT_EQ(At(1), pb::Centre(6));
  EXPECT_EQ(At(13), (Point{50, 576}));
  EXPECT_FALSE(Takes(5));
  EXPECT_TRUE(Takes(1));
  EXPECT_NEAR(Angle(12), -0.785 * 3, 1e-9);
}

// Pieces 1 and 2 upright on each other's places: 2 dropped on its own
// place pushes 1 onto its own. The board counts 1 in at once, but the piece
// is locked in only when the poster is drawn again, at the next entry.
TEST_F(Poster, APiecePushedOntoItsOwnPlaceLocksInAtTheNextDrawing) {
  pb::State board = pb::StartConditions();
  board.places[Ix(1)] = 2;
  board.places[Ix(2)] = 1;
  board.pos[Ix(2)] = pb::Centre(1);
  board.pos[Ix(1)] = pb::Centre(2);
  board.steps[Ix(1)] = 0;
  board.steps[Ix(2)] = 0;
  // The loose pieces lying over place 1 go aside, so the drag takes piece 2.
  board.pos[Ix(5)] = {50, 576};
  board.pos[Ix(10)] = {50, 576};
  EnterTorn(&board);
  DragTo(2, pb::Centre(2));
  Settle();
  EXPECT_EQ(At(1), pb::Centre(1));
  EXPECT_TRUE(pb::LockedIn(Room().Board(), 1));
  EXPECT_FALSE(Takes(2));
  EXPECT_TRUE(Takes(1));

  f_.Run([&] { f_.Common().GotoRoom("rm_mermaidsward"); });
  H().Advance(2);
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  for (double t = 0; t < 5 && f_.OnScreen() != kRoom; t += 0.1) H().Advance(0.1);
  H().Advance(1.5);
  Settle();
  EXPECT_FALSE(Takes(1));
}

TEST_F(Poster, ADamagedBoardStartsThePuzzleOverWithALogLine) {
  EnterTorn();
  DragTo(5, pb::Centre(5));
  Settle();
  f_.Run([&] { Rec()["state"][1][3] = 9; });
  f_.Reload();
  H().Advance(1);
  EXPECT_TRUE(H().TraceHas("[mg_onposter] the saved poster cannot be read (piece 4 has no step of 0 to 7)"));
  EXPECT_EQ(Room().Board(), pb::StartConditions());
}

// ---- replay ---------------------------------------------------------------------------------

// Two replays: each tears the whole poster again, also when it has torn in
// the story, is won by dropping and turning every piece and ends in the
// results window; the story's records stay as they were.
TEST(PosterReplay, TwoReplaysTearTheWholePosterAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_onposter"] = 1;
  r.Profile()["progress"]["std"]["opn_onposter"] = {{"done", 1}, {"start", 1}};
  r.Profile()["progress"]["std"]["win_onposter"] = {{"done", 1}, {"start", 1}};
  const Value story = r.Profile()["progress"]["std"];
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(6));
    r.H().Advance(0.6);
    ASSERT_EQ(r.F().OnScreen(), "mg_onposter");
    auto& room = *r.P().modules().Get<mg_onposter>("mg_onposter");
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    EXPECT_TRUE(locked());
    EXPECT_EQ(s.Get(mg_onposter::Piece(1), plat::Prop::X), pb::Centre(1).x) << "whole";
    for (double t = 0; t < 5 && locked(); t += 0.05) r.H().Advance(0.05);
    ASSERT_FALSE(locked());
    EXPECT_EQ(room.Board(), pb::StartConditions());
    // Every piece onto its place, then turned upright.
    for (int i = 1; i <= pb::kPieces; ++i) {
      // Where the piece shows under the pointer: neighbours and the
      // buttons may cover its middle.
      Point from = s.ToField(mg_onposter::Piece(i));
      bool found = false;
      for (int dy = -50; dy <= 50 && !found; dy += 10)
        for (int dx = -50; dx <= 50 && !found; dx += 10) {
          const Point at = {from.x + dx, from.y + dy};
          if (r.P().input().HitTest(at) == mg_onposter::Piece(i)) {
            from = at;
            found = true;
          }
        }
      ASSERT_TRUE(found) << "piece " << i;
      const Point to = s.ToField(mg_onposter::kGame, pb::Centre(i));
      r.F().Run([&] {
        plat::Input& in = r.P().input();
        in.PointerMove(from);
        in.PointerDown(from);
        in.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        in.PointerMove(to);
        in.PointerUp(to);
      });
      for (double t = 0; t < 3 && locked(); t += 0.05) r.H().Advance(0.05);
      r.H().Advance(0.6);
      while (room.Board().steps[Ix(i)] != 0) {
        ASSERT_TRUE(r.H().Click(mg_onposter::Piece(i)));
        for (double t = 0; t < 3 && locked(); t += 0.05) r.H().Advance(0.05);
        r.H().Advance(0.05);
      }
    }
    for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_onposter"));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["std"], story);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
