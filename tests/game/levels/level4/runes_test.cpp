// The rune puzzle in the troll statue's close-up, played on the real rift:
// drops by the pointer (piece, place, platform -> slot filled, or the flight
// home and its time), the clamp of the dragged piece, one slot and two, the
// reset, the skip, the win with the rift's niche, a closing and reopening,
// and a saved state that cannot be read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/levels/level4/mg_trollrift/mg_trollrift.h"
#include "game/levels/level4/mg_trollrift/rune_board.h"
#include "game/levels/level4/mg_trollrift/zz_trollstatue_runes.h"
#include "game/shared/profile_records.h"
#include "game/shared/progress.h"
#include "level4_fixture.h"
#include "platform/input.h"
#include "platform/trace.h"

namespace {

using game::mg_trollrift;
using game::trollstatue_runes;
namespace rb = game::rune_board;
using plat::Value;

constexpr std::string_view kStatue = "zz_trollstatue";

level4test::Options On(const char* platform, bool tablet = false) {
  level4test::Options o;
  o.device.platform = platform;
  o.device.tablet = tablet;
  return o;
}

class Statue : public level4test::RoomDriver<mg_trollrift> {
 public:
  explicit Statue(level4test::Options o = {}) : RoomDriver(o, "mg_trollrift", "assets/levels/level4/mg_trollrift/audio/") {}
  // The rune stone set, the close-up open with the puzzle on.
  void Ready() {
    LoadWith(level4test::Story("win_trollstatue"));
    H().Advance(1);
    Open(kStatue);
    H().Advance(0.5);
  }
  rb::Slots Slots() {
    const std::optional<rb::Slots> st = rb::Read(H().Progress("win_trollstatue")["state"]);
    return st.value_or(rb::Slots{});
  }
  // A close-up point (around its centre) in field units.
  plat::Point At(double x, double y) { return S().ToField(kStatue, {x, y}); }
  // Piece n pressed where the pointer reaches it, dragged and let go at `to`.
  bool DragTo(int n, plat::Point to) {
    plat::Input& in = P().input();
    const plat::Reach r = in.VisiblePoint(trollstatue_runes::Piece(n));
    if (!r.ok()) {
      ADD_FAILURE() << r.Why(trollstatue_runes::Piece(n));
      return false;
    }
    F().Run([&] {
      in.PointerMove(r.at);
      in.PointerDown(r.at);
      in.PointerMove({(r.at.x + to.x) / 2, (r.at.y + to.y) / 2});
      in.PointerMove(to);
      in.PointerUp(to);
    });
    return true;
  }
  // The centre of rune r's drop area, in close-up units.
  rb::Spot Rune(int r) {
    const plat::Point p = S().FromField(kStatue, S().ToField(trollstatue_runes::Area(r)));
    return {p.x, p.y};
  }
  // How long the input stays locked after a drop (the flight home).
  double LockedFor() {
    double t = 0;
    for (; t < 2 && Locked(); t += 0.01) H().Advance(0.01);
    return t;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
  bool Call(std::string_view op) { return P().modules().Call("mg_trollrift", std::string(op), Value::array()); }
};

// Drops as a player makes them: which piece, let go where (relative to a
// rune's drop area centre, as the pointer stands), on which platform.
TEST(RunesDrops, ADropFillsItsSlotOrFliesHome) {
  struct Case {
    const char* what;
    const char* platform;
    bool tablet;
    int piece;
    int rune;       // the area the pointer aims at
    double dy;      // the pointer below the area's centre by this
    rb::Place filled;
  };
  const std::vector<Case> cases = {
      {"13 on rune 1", "pc", false, 13, 1, 0, {1, 2}},
      {"13 near rune 1's edge", "pc", false, 13, 1, -45, {1, 2}},
      {"13 on rune 2", "pc", false, 13, 2, 0, {}},
      {"a decoy on rune 1", "pc", false, 3, 1, 0, {}},
      {"android: 100 above the finger", "android", false, 14, 1, 100, {1, 1}},
      {"pc: no lift, 100 below is off", "pc", false, 14, 1, 100, {}},
      {"ios phone: 75 above", "ios", false, 11, 2, 75, {2, 1}},
      {"ios tablet: 50 above", "ios", true, 16, 3, 50, {3, 2}},
      {"ios tablet: 150 below is off", "ios", true, 16, 3, 150, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Statue s(On(c.platform, c.tablet));
    s.Ready();
    ASSERT_TRUE(s.MinigameShown());
    const rb::Spot area = s.Rune(c.rune);
    s.ClearSounds();
    ASSERT_TRUE(s.DragTo(c.piece, s.At(area.x, area.y + c.dy)));
    s.H().Advance(1);
    rb::Slots want = rb::empty;
    if (c.filled.rune != 0) want[static_cast<std::size_t>(c.filled.rune - 1)][static_cast<std::size_t>(c.filled.slot - 1)] = true;
    EXPECT_EQ(s.Slots(), want);
    const std::string piece = trollstatue_runes::Piece(c.piece);
    if (c.filled.rune != 0) {
      EXPECT_EQ(s.Alpha(piece), 0);
      EXPECT_FALSE(s.S().InputOn(piece));
      EXPECT_EQ(s.Alpha(trollstatue_runes::SlotOn(c.filled.rune, c.filled.slot)), 1);
    } else {
      EXPECT_TRUE(s.WrongUse());
      EXPECT_EQ(s.S().ParentName(piece), trollstatue_runes::kBoard);
      EXPECT_TRUE(s.S().InputOn(piece));
    }
    EXPECT_FALSE(s.Locked());
    EXPECT_EQ(s.Seams(), std::vector<std::string>{});
  }
}

// The flight home: 50 units take 0.1 s, 250 take 0.25 s, 400 take 0.3 s
// (decoy 4 let go to the right of its home, clear of every rune).
TEST(RunesDrops, TheFlightHomeTakesItsTime) {
  struct Case {
    double dx, seconds;
  };
  for (const Case c : {Case{50, 0.1}, Case{250, 0.25}, Case{400, 0.3}}) {
    SCOPED_TRACE(c.dx);
    Statue s;
    s.Ready();
    const rb::Spot home = rb::Home(4);
    ASSERT_TRUE(s.DragTo(4, s.At(home.x + c.dx, home.y)));
    EXPECT_NEAR(s.LockedFor(), c.seconds, 0.02);
    EXPECT_NEAR(s.S().Get(trollstatue_runes::Piece(4), plat::Prop::X), home.x, 8);
  }
}

// The dragged piece never leaves the square of 250 around the centre.
TEST(RunesDrops, TheDraggedPieceStaysInsideTheSquare) {
  Statue s;
  s.Ready();
  plat::Input& in = s.P().input();
  const plat::Reach r = in.VisiblePoint(trollstatue_runes::Piece(2));
  ASSERT_TRUE(r.ok());
  s.F().Run([&] {
    in.PointerMove(r.at);
    in.PointerDown(r.at);
    in.PointerMove(s.At(600, -700));
  });
  const plat::Point p = s.S().FromField(kStatue, s.S().ToField(trollstatue_runes::Piece(2)));
  EXPECT_DOUBLE_EQ(p.x, 250);
  EXPECT_DOUBLE_EQ(p.y, -250);
  s.F().Run([&] { in.PointerUp(s.At(600, -700)); });
  s.H().Advance(1);
  EXPECT_FALSE(s.Locked());
}

// One slot of a rune leaves its area open, the second closes it; closing the
// close-up and opening it again shows the filled slots with their pieces gone.
TEST(RunesPlay, TheSecondSlotClosesTheRuneAndTheSlotsStay) {
  Statue s;
  s.Ready();
  ASSERT_TRUE(s.DragTo(14, s.At(s.Rune(1).x, s.Rune(1).y)));
  s.H().Advance(1);
  EXPECT_TRUE(s.S().InputOn(trollstatue_runes::Area(1)));
  ASSERT_TRUE(s.DragTo(13, s.At(s.Rune(1).x, s.Rune(1).y)));
  s.H().Advance(1);
  EXPECT_FALSE(s.S().InputOn(trollstatue_runes::Area(1)));
  s.Close();
  s.Open(kStatue);
  s.H().Advance(0.5);
  for (int n : {13, 14}) {
    EXPECT_EQ(s.Alpha(trollstatue_runes::Piece(n)), 0) << n;
    EXPECT_FALSE(s.S().InputOn(trollstatue_runes::Piece(n))) << n;
  }
  EXPECT_EQ(s.Alpha(trollstatue_runes::SlotOn(1, 1)), 1);
  EXPECT_FALSE(s.S().InputOn(trollstatue_runes::Area(1)));
  EXPECT_TRUE(s.MinigameShown());
}

// All six by drags: the board fades, the stone shows, the niche opens, the
// record is won with its no-skip mark, and the rift's handler leaves the
// niche open without the board.
TEST(RunesPlay, SixPiecesWinAndOpenTheNiche) {
  Statue s;
  s.Ready();
  for (int r = 1; r <= 3; ++r)
    for (int k = 1; k <= 2; ++k) {
      ASSERT_TRUE(s.DragTo(rb::PieceOf(r, k), s.At(s.Rune(r).x, s.Rune(r).y)));
      s.H().Advance(0.8);
    }
  s.H().Advance(4);
  EXPECT_TRUE(s.Done("win_trollstatue"));
  EXPECT_FALSE(s.S().Exists(trollstatue_runes::kBoard));
  EXPECT_TRUE(s.S().Visible(trollstatue_runes::kNicheOpen));
  EXPECT_EQ(s.Alpha(trollstatue_runes::kNicheOpen), 1);
  EXPECT_TRUE(s.Played("assets/levels/common/audio/aud_win_mmg"));
  EXPECT_FALSE(s.MinigameShown());
  EXPECT_FALSE(s.Locked());
  const Value& noskip = s.P().profile_global()["noskipgames"];
  EXPECT_TRUE(noskip.is_object() && noskip.contains("win_trollstatue"));
  EXPECT_EQ(s.Seams(), std::vector<std::string>{});
}

// The reset: nothing at all with no slot filled; with slots filled their
// pieces come home and the record starts over. The skip fills the rest and
// wins after its wait, without the no-skip mark.
TEST(RunesPlay, ResetAndSkip) {
  Statue s;
  s.Ready();
  s.ClearSounds();
  ASSERT_TRUE(s.Call("zz_trollstatue.Reset"));
  EXPECT_FALSE(s.Locked());
  EXPECT_EQ(s.Slots(), rb::empty);
  ASSERT_TRUE(s.DragTo(12, s.At(s.Rune(2).x, s.Rune(2).y)));
  s.H().Advance(1);
  ASSERT_TRUE(s.Call("zz_trollstatue.Reset"));
  EXPECT_TRUE(s.Locked());
  EXPECT_EQ(s.Slots(), rb::empty);
  s.H().Advance(0.6);
  EXPECT_FALSE(s.Locked());
  EXPECT_EQ(s.Alpha(trollstatue_runes::Piece(12)), 1);
  EXPECT_TRUE(s.S().InputOn(trollstatue_runes::Piece(12)));
  EXPECT_EQ(s.Alpha(trollstatue_runes::SlotOn(2, 2)), 0);
  ASSERT_TRUE(s.DragTo(11, s.At(s.Rune(2).x, s.Rune(2).y)));
  s.H().Advance(1);
  ASSERT_TRUE(s.Call("zz_trollstatue.Skip"));
  EXPECT_EQ(s.Slots(), rb::solved);
  EXPECT_EQ(plat::Num(s.H().Progress("win_trollstatue")["skip"]), 1);
  s.H().Advance(5);
  EXPECT_TRUE(s.Done("win_trollstatue"));
  const Value& noskip = s.P().profile_global()["noskipgames"];
  EXPECT_FALSE(noskip.is_object() && noskip.contains("win_trollstatue"));
}

// A saved state the puzzle cannot read starts it over with one log line at
// the load; one that fits is kept, and a solved one wins at the next opening.
TEST(RunesPlay, ADamagedStateStartsThePuzzleOver) {
  struct Case {
    const char* what;
    Value state;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"one slot filled", Value::array({Value::array({0, 1}), Value::array({0, 0}), Value::array({0, 0})}), true},
      {"a 2", Value::array({Value::array({0, 2}), Value::array({0, 0}), Value::array({0, 0})}), false},
      {"two runes", Value::array({Value::array({0, 0}), Value::array({0, 0})}), false},
      {"not a list", Value("full"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Statue s;
    s.Ready();
    s.Close();
    s.F().Run([&] { game::progress::RecordInUse(s.P(), "win_trollstatue")["state"] = c.state; });
    const std::size_t before = s.P().trace().Lines().size();
    s.Reload();
    std::size_t logged = 0;
    for (std::size_t i = before; i < s.P().trace().Lines().size(); ++i)
      logged += s.P().trace().Lines()[i].find("[trollstatue] unreadable state") != std::string::npos ? 1 : 0;
    EXPECT_EQ(logged, c.kept ? 0u : 1u);
    EXPECT_EQ(s.H().Progress("win_trollstatue")["state"], c.kept ? c.state : rb::Write(rb::empty));
  }
  // A skip cut short: the solved state wins at the next opening.
  Statue s;
  s.Ready();
  s.Close();
  s.F().Run([&] { game::progress::RecordInUse(s.P(), "win_trollstatue")["state"] = rb::Write(rb::solved); });
  s.Open(kStatue);
  s.H().Advance(5);
  EXPECT_TRUE(s.Done("win_trollstatue"));
}

// What a player reads: the runes with their missing symbols and where the
// floating pieces are.
TEST(RunesPlay, TheViewTellsTheRunesAndThePieces) {
  Statue s;
  s.Ready();
  const std::vector<std::string> lines = s.Room().Runes().ViewState();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_NE(lines[1].find("1 at "), std::string::npos);
  EXPECT_NE(lines[1].find(", missing 2 symbols"), std::string::npos);
  // Each piece says which rune its strokes belong to, the decoys none.
  for (const auto& [piece, shape] : std::vector<std::pair<int, std::string>>{
           {14, "drawn like rune 1"}, {13, "drawn like rune 1"}, {11, "drawn like rune 2"}, {12, "drawn like rune 2"},
           {15, "drawn like rune 3"}, {16, "drawn like rune 3"}, {1, "like none of the runes"},
           {10, "like none of the runes"}})
    EXPECT_NE(lines[2].find(" " + std::to_string(piece) + ", " + shape + " at "), std::string::npos) << piece;
  EXPECT_EQ(lines[3], "0 of 6 symbols set; the niche opens with all six");
}

}  // namespace
