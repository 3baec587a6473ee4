// The loops' rules without the scene: one turn of each button from the
// start, sixteen turns back, the shared places kept alike, the statues, the
// recolouring, the stored win and the saved state's reading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level4/mg_angels/angels_board.h"

namespace {

namespace ab = game::angels_board;
using ab::Board;
using ab::Entry;

// A loop written as figure and c or i, place 1 first.
std::string Row(const Board& b, int loop) {
  std::string out;
  for (int p = 1; p <= ab::kPlaces; ++p) {
    const Entry& e = ab::At(b, loop, p);
    if (!out.empty()) out += ' ';
    out += std::to_string(e.figure) + (e.colour == ab::kCupid ? 'c' : 'i');
  }
  return out;
}

void ExpectSharedAlike(const Board& b) {
  for (const auto& [one, two] : ab::shared) EXPECT_EQ(ab::At(b, 1, one), ab::At(b, 2, two)) << one << "/" << two;
}

TEST(AngelsBoard, TheStartIsTheStartPatternWithTheSharedPlacesAlike) {
  const Board& b = ab::Initial();
  for (int l = 1; l <= 2; ++l)
    for (int p = 1; p <= ab::kPlaces; ++p)
      EXPECT_EQ(ab::At(b, l, p).colour, ab::start_map[static_cast<std::size_t>(p - 1)]) << l << "/" << p;
  ExpectSharedAlike(b);
  EXPECT_FALSE(ab::CheckWin(b));
  EXPECT_TRUE(ab::Read(ab::Write(b), nullptr).has_value());
}

TEST(AngelsBoard, OnePressOfEachButtonFromTheStart) {
  struct Case {
    int loop;
    const char* one;
    const char* two;
  } cases[] = {
      {1, "2i 1i 14c 13c 12c 11c 24i 23i 22i 21i 8c 7c 6c 5c 4i 3i",
       "28i 1i 15c 16c 6c 17i 18i 19i 20i 21i 9c 10c 12c 25i 26i 27i"},
      {2, "1i 28i 13c 12c 10c 24i 23i 22i 21i 20i 7c 6c 16c 4i 3i 2i",
       "27i 28i 14c 15c 16c 5c 17i 18i 19i 20i 8c 9c 10c 11c 25i 26i"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loop);
    Board b = ab::Initial();
    ab::Rotate(b, c.loop);
    EXPECT_EQ(Row(b, 1), c.one);
    EXPECT_EQ(Row(b, 2), c.two);
    ExpectSharedAlike(b);
  }
}

// Sixteen presses bring a loop back, from the start and from a mixed
// arrangement; the shared places stay alike after every move.
TEST(AngelsBoard, SixteenPressesRestoreAndTheSharedPlacesStayAlike) {
  Board mixed = ab::Initial();
  for (int loop : {1, 2, 2, 1, 2}) ab::Rotate(mixed, loop);
  ab::Statue(mixed, 1);
  for (const Board& from : {ab::Initial(), mixed})
    for (int loop = 1; loop <= 2; ++loop) {
      SCOPED_TRACE(loop);
      Board b = from;
      for (int i = 1; i <= 16; ++i) {
        ab::Rotate(b, loop);
        ExpectSharedAlike(b);
        if (i < 16) {
          EXPECT_NE(b, from) << "after " << i;
        }
      }
      EXPECT_EQ(b, from);
    }
  // Every figure is still there once.
  Board b = ab::Initial();
  for (int i = 0; i < 40; ++i) ab::Rotate(b, i % 3 == 0 ? 2 : 1);
  std::string why;
  EXPECT_TRUE(ab::Read(ab::Write(b), &why).has_value()) << why;
}

TEST(AngelsBoard, AStatueRecoloursItsFourPlacesAndKeepsWhatIsItsOwn) {
  Board b = ab::Initial();
  const std::vector<ab::Change> first = ab::Statue(b, 1);
  EXPECT_EQ(first, (std::vector<ab::Change>{
                       {24, ab::kToCupid}, {23, ab::kToCupid}, {22, ab::kToCupid}, {21, ab::kToCupid}}));
  for (int p = 6; p <= 9; ++p) EXPECT_EQ(ab::At(b, 1, p).colour, ab::kCupid);
  EXPECT_EQ(Row(b, 2), Row(ab::Initial(), 2)) << "no place 6 to 9 is shared";
  // Again: its own colour already, the keep look and nothing changed.
  const Board before = b;
  EXPECT_EQ(ab::Statue(b, 1), (std::vector<ab::Change>{
                                  {24, ab::kCupidStays}, {23, ab::kCupidStays}, {22, ab::kCupidStays},
                                  {21, ab::kCupidStays}}));
  EXPECT_EQ(b, before);
  // The imp statue on the start's imps of loop 2.
  b = ab::Initial();
  EXPECT_EQ(ab::Statue(b, 2), (std::vector<ab::Change>{
                                  {17, ab::kImpStays}, {18, ab::kImpStays}, {19, ab::kImpStays},
                                  {20, ab::kImpStays}}));
  EXPECT_EQ(b, ab::Initial());
}

// Recolouring changes colours only, lists a shared figure from both loops,
// and lists nothing when the colours are already there.
TEST(AngelsBoard, RecolouringKeepsEveryFigureOnItsPlace) {
  Board b = ab::Initial();
  ab::Rotate(b, 1);
  ab::Statue(b, 1);
  const Board moved = b;
  const std::vector<ab::Change> changed = ab::Recolour(b, ab::start_map);
  for (int l = 1; l <= 2; ++l)
    for (int p = 1; p <= ab::kPlaces; ++p) {
      EXPECT_EQ(ab::At(b, l, p).figure, ab::At(moved, l, p).figure);
      EXPECT_EQ(ab::At(b, l, p).colour, ab::start_map[static_cast<std::size_t>(p - 1)]);
    }
  int figure1 = 0;
  for (const ab::Change& c : changed) figure1 += c.figure == 1 ? 1 : 0;
  EXPECT_EQ(figure1, 2) << "figure 1 stands on a shared place and changes colour in both loops";
  EXPECT_TRUE(ab::Recolour(b, ab::start_map).empty());
  Board w = ab::Initial();
  ab::Recolour(w, ab::win_map);
  EXPECT_TRUE(ab::CheckWin(w));
}

TEST(AngelsBoard, TheStoredSixteenMoveWin) {
  // 'a' a press of button 1, 'b' of button 2, 's' the cupid statue.
  const std::string moves = "aasaaaaaabaabbbs";
  ASSERT_EQ(moves.size(), 16u);
  Board b = ab::Initial();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    EXPECT_FALSE(ab::CheckWin(b)) << "before move " << i + 1;
    if (moves[i] == 's')
      ab::Statue(b, 1);
    else
      ab::Rotate(b, moves[i] == 'a' ? 1 : 2);
  }
  EXPECT_TRUE(ab::CheckWin(b));
  ExpectSharedAlike(b);
}

TEST(AngelsBoard, ASavedStateIsReadOnlyWhole) {
  const plat::Value good = ab::Write(ab::Initial());
  auto with = [&](int loop, int place, plat::Value cell) {
    plat::Value v = good;
    v[static_cast<std::size_t>(loop - 1)][static_cast<std::size_t>(place - 1)] = std::move(cell);
    return v;
  };
  plat::Value short_loop = good;
  short_loop[1].erase(short_loop[1].begin());
  struct Case {
    const char* what;
    plat::Value state;
    const char* why;
  } cases[] = {
      {"nothing", plat::Value(), "not two loops"},
      {"one loop", plat::Value::array({good[0]}), "not two loops"},
      {"15 places", short_loop, "loop 2 has not 16 places"},
      {"no pair", with(1, 3, 13), "place 3 of loop 1 holds no figure"},
      {"figure 0", with(1, 3, plat::Value::array({0, 1})), "no figure [0,1]"},
      {"figure 29", with(2, 3, plat::Value::array({29, 1})), "no figure [29,1]"},
      {"colour 3", with(1, 1, plat::Value::array({1, 3})), "no figure [1,3]"},
      {"colour as text", with(1, 1, plat::Value::array({1, "2"})), "no figure [1,\"2\"]"},
      {"a shared place apart", with(2, 13, plat::Value::array({11, 2})), "shared places 5 and 13 differ"},
      {"a figure twice", with(1, 3, plat::Value::array({12, 1})), "figure 12 twice"},
      {"a figure twice across", with(2, 3, plat::Value::array({1, 1})), "figure 1 twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string why;
    EXPECT_FALSE(ab::Read(c.state, &why).has_value());
    EXPECT_EQ(why, c.why);
  }
  Board turned = ab::Initial();
  ab::Rotate(turned, 2);
  ab::Statue(turned, 2);
  EXPECT_EQ(ab::Read(ab::Write(turned), nullptr), turned);
}

}  // namespace
