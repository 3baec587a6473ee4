// The flowerbed's pearls, played through the hit test in the garden: drops
// on and off the places with the state, the lights and the displaced pearl's
// own flight back, the shortest solution from the words, the reset, the
// skip, the achievement, a reload mid-game and saved states that do not fit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "flowerbed_driver.h"
#include "housegarden_driver.h"
#include "game/levels/level3/rm_housegarden/flowerbed_board.h"
#include "game/levels/level3/rm_housegarden/zz_flowerbed.h"
#include "platform/value.h"

namespace {

namespace fb = game::flowerbed_board;
using fb::Arrangement;
using fb::Spot;
using game::flowerbed_view;
using plat::Value;

// Places and pearls are numbered from 1 and arrays from 0, so place 1 is element 0. A place of 0
// would wrap to a huge index, so callers must pass 1 or more.
std::size_t Ix(int i) { return static_cast<std::size_t>(i - 1); }

// The fewest swaps (flowerbed_board_test finds them): pearl onto place.
const std::vector<std::pair<int, int>> kSolution = {{2, 2}, {5, 3}, {4, 4}, {6, 6}, {5, 5}};

// Googletest builds a new fixture, and so a new driver with its own game, for each TEST_F. Inside
// one test the driver is shared: tests that loop over cases call Enter again, which loads a new
// stored game into the same driver.
class Flowerbed : public ::testing::Test {
 protected:
  flowerbedtest::Driver d_;

  // Without `record` the puzzle has no stored record and the board opens on its start arrangement.
  // `undone` names story steps to leave out. The Settle lets the opening finish before a test
  // touches a pearl.
  void Enter(const std::function<void(Value&)>& record = nullptr, const std::vector<std::string>& undone = {}) {
    d_.Load(record, undone);
    d_.OpenBed();
    d_.Settle();
  }
  // Loads a game whose record already holds `a`; the driver's own Saved() goes the other way and
  // reads the arrangement back. Passing the solved board makes the puzzle win at opening.
  void Saved(const Arrangement& a) {
    Enter([&](Value& r) { r["state"] = fb::Write(a); });
  }
  // A missing or unreadable state becomes an empty arrangement, which equals no real board, so the
  // comparisons in the tests fail instead of passing by chance.
  Arrangement Now() { return d_.Saved().value_or(Arrangement{}); }
  // The field point the words give for a place.
  std::optional<plat::Point> Said(int place) {
    // The match results point into this string, so it has to be a named local that outlives them.
    const std::string look = d_.LookText();
    // The prefix ties the place number to the start of the text or of an entry, so "3 at" is not
    // picked out of the tail of a longer number. It is also group 1, which is why the coordinates
    // are groups 2 and 3. Only whole numbers are matched.
    const std::regex at("(^|[:;] )" + std::to_string(place) + " at (-?[0-9]+),(-?[0-9]+) holds");
    std::smatch m;
    if (!std::regex_search(look, m, at)) return std::nullopt;
    return plat::Point{std::stod(m[2]), std::stod(m[3])};
  }
  // Plays a move as someone reading the words would: the target comes from the text and not from
  // PlaceAt. A fatal assertion only leaves this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The Settle at the end also waits out a displaced
  // pearl's flight.
  void Move(int pearl, int place) {
    const std::optional<plat::Point> to = Said(place);
    ASSERT_TRUE(to) << "no place " << place << " in the words:\n" << d_.LookText();
    ASSERT_NO_FATAL_FAILURE(d_.DragTo(flowerbed_view::Pearl(pearl), *to));
    d_.Settle();
  }
  // Does not settle, unlike Move, so a test can look at the lock and the flights right after the
  // release.
  void DropAt(int pearl, Spot local) {
    ASSERT_NO_FATAL_FAILURE(d_.DragTo(flowerbed_view::Pearl(pearl), d_.Field(local)));
  }
  // Every pearl resting on its place's branch with its shadow, every light
  // as the arrangement says.
  void ExpectDrawn(const Arrangement& a, const std::string& what) {
    // `i` is a place and `p` the pearl lying on it. Parent and position are both checked, since a
    // pearl could hang on the right branch and still be drawn elsewhere.
    for (int i = 1; i <= fb::kPlaces; ++i) {
      const int p = a[Ix(i)];
      EXPECT_EQ(d_.S().ParentName(flowerbed_view::Pearl(p)), flowerbed_view::Branch(i)) << what << ": pearl " << p;
      const plat::Point at = d_.S().ToField(flowerbed_view::Pearl(p)), want = d_.Field(fb::PlaceAt(i));
      EXPECT_NEAR(at.x, want.x, 0.01) << what << ": pearl " << p;
      EXPECT_NEAR(at.y, want.y, 0.01) << what << ": pearl " << p;
      // The shadow's offset depends on the pearl as well as on the place, hence both arguments.
      const plat::Point sh = d_.S().ToField(flowerbed_view::Shadow(p)), want_sh = d_.Field(fb::ShadowAt(i, p));
      EXPECT_NEAR(sh.x, want_sh.x, 0.01) << what << ": shadow " << p;
      EXPECT_NEAR(sh.y, want_sh.y, 0.01) << what << ": shadow " << p;
      EXPECT_EQ(d_.Alpha(flowerbed_view::Shadow(p)), 1) << what << ": shadow " << p;
      // The alpha must be exact, so a light that is still fading fails here. After a move that
      // brings a pearl home, the caller has to let the 0.2 s fade pass first.
      EXPECT_EQ(d_.Alpha(flowerbed_view::Marker(i)), p == i ? 1 : 0) << what << ": light of place " << i;
    }
  }
};

TEST_F(Flowerbed, DropsOnAndOffThePlaces) {
  const Arrangement one_home = {5, 2, 4, 6, 3, 1};  // pearl 2 on its own place
  const Spot p2 = fb::PlaceAt(2);
  // `before` is loaded, `pearl` is let go at `at` in the close-up's own units, and `after` is the
  // board expected. In the last row pearl 5 goes from place 1 onto place 2 and sends the correct
  // pearl 2 back to place 1, which gives the start arrangement again.
  struct Case {
    const char* what;
    Arrangement before;
    int pearl;
    Spot at;
    Arrangement after;
  } cases[] = {
      {"just inside place 2", fb::start_state, 2, {p2.x + 29, p2.y - 29}, one_home},
      {"exactly 30 off place 2", fb::start_state, 2, {p2.x + 30, p2.y}, fb::start_state},
      {"off every place", fb::start_state, 2, {0, 0}, fb::start_state},
      {"far out, clamped", fb::start_state, 4, {400, 400}, fb::start_state},
      {"back on its own place", fb::start_state, 2, fb::PlaceAt(1), fb::start_state},
      {"a correct pearl off and back", one_home, 2, {0, 0}, one_home},
      {"onto a correct pearl's place", one_home, 5, p2, fb::start_state},
  };
  for (const Case& c : cases) {
    // Each case loads its own board, so no case depends on how the one before it ended.
    Saved(c.before);
    ExpectDrawn(c.before, std::string(c.what) + ", before");
    ASSERT_NO_FATAL_FAILURE(DropAt(c.pearl, c.at));
    // The lock is expected even for a drop that changes nothing, because the pearl still has to
    // fly back.
    EXPECT_TRUE(d_.Locked()) << c.what << ": locked from the release";
    d_.Settle();
    EXPECT_FALSE(d_.Locked()) << c.what;
    // A light comes on in 0.2 s from the landing.
    d_.H().Advance(0.2);
    EXPECT_EQ(Now(), c.after) << c.what;
    ExpectDrawn(c.after, c.what);
    EXPECT_FALSE(d_.Done("win_flowerbed")) << c.what;
  }
  d_.ExpectNoSeam();
}

TEST_F(Flowerbed, TheDisplacedPearlFliesBackFromTheMiddleUnderTheLock) {
  // Times from the release: pearl 2 lands at 0.1 s, pearl 5 waits 0.25 s until about 0.35 s, then
  // flies 0.4 s until about 0.75 s. The checks fall at 0.12, 0.32, 0.42, 0.72 and 0.87 s, so each
  // lies on a known side of a change. Altering one step shifts all the later ones.
  Enter();
  // Pearl 2 from place 1 onto place 2, where pearl 5 lies.
  ASSERT_NO_FATAL_FAILURE(DropAt(2, fb::PlaceAt(2)));
  ASSERT_EQ(Now(), (Arrangement{5, 2, 4, 6, 3, 1})) << "the swap is saved at the release";
  d_.H().Advance(0.12);
  EXPECT_EQ(d_.S().ParentName(flowerbed_view::Pearl(2)), flowerbed_view::Branch(2)) << "landed after 0.1 s";
  EXPECT_EQ(d_.S().ParentName(flowerbed_view::Pearl(5)), flowerbed_view::kFly) << "taken up at the landing";
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.2);
  EXPECT_EQ(d_.S().ParentName(flowerbed_view::Pearl(5)), flowerbed_view::kFly);
  EXPECT_TRUE(d_.Locked()) << "still waiting its 0.25 s";
  // It flies from the close-up's middle to place 1: 0.4 s.
  d_.H().Advance(0.1);
  const plat::Point mid = d_.S().ToField(flowerbed_view::Pearl(5)), origin = d_.Field({0, 0});
  // At 0.42 s the pearl is about 0.07 s into a flight of some 200 units in 0.4 s, roughly 35 units
  // at an even speed, so 60 leaves room.
  EXPECT_LT(std::hypot(mid.x - origin.x, mid.y - origin.y), 60) << "near the middle early in its flight";
  EXPECT_TRUE(d_.Locked());
  d_.H().Advance(0.3);
  EXPECT_TRUE(d_.Locked()) << "until the second landing";
  d_.H().Advance(0.15);
  EXPECT_FALSE(d_.Locked());
  ExpectDrawn({5, 2, 4, 6, 3, 1}, "after the second move");
}

TEST_F(Flowerbed, AHeldPearlStaysWithin230OfTheMiddle) {
  Enter();
  const plat::Reach at = d_.P().input().VisiblePoint(flowerbed_view::Pearl(4));
  ASSERT_TRUE(at.ok()) << at.Why(flowerbed_view::Pearl(4));
  const plat::Point far = d_.Field({400, -300});
  d_.F().Run([&] { d_.P().input().PointerMove(at.at); });
  d_.F().Run([&] { d_.P().input().PointerDown(at.at); });
  d_.F().Run([&] { d_.P().input().PointerMove(far); });
  // Turned back into the close-up's frame, where the limit applies. Each axis is limited on its
  // own: (400, -300) becomes (230, -230), not a point on the line to the middle.
  const plat::Point held = d_.S().FromField(flowerbedtest::kZz, d_.S().ToField(flowerbed_view::Pearl(4)));
  EXPECT_EQ(held.x, 230);
  EXPECT_EQ(held.y, -230);
  d_.F().Run([&] { d_.P().input().PointerUp(far); });
  d_.Settle();
  EXPECT_EQ(Now(), fb::start_state);
  ExpectDrawn(fb::start_state, "let go far out");
}

// Touch screens take the release up, so the pearl lands above the finger;
// the drag itself follows the finger.
TEST(FlowerbedTouch, TheReleaseIsLiftedOnTouchPlatforms) {
  struct Case {
    const char* platform;
    bool tablet;
    double lift;
  } cases[] = {{"android", false, 100}, {"ios", false, 75}, {"ios", true, 50}, {"pc", false, 0}};
  for (const Case& c : cases) {
    // The platform is part of the options the driver is built with, so each case needs a new
    // driver.
    hoatest::GameOptions o;
    o.device.platform = c.platform;
    o.device.tablet = c.tablet;
    flowerbedtest::Driver d(o);
    d.Load();
    ASSERT_NO_FATAL_FAILURE(d.OpenBed());
    d.Settle();
    // Pearl 2 let go `lift` below place 2: it lands on place 2.
    const Spot p2 = fb::PlaceAt(2);
    // The drop is below the place by exactly the lift expected, so the two cancel. With no lift,
    // 100, 75 or 50 units off would miss the 30-unit catch and pearl 2 would go back to place 1.
    ASSERT_NO_FATAL_FAILURE(d.DragTo(flowerbed_view::Pearl(2), d.Field({p2.x, p2.y + c.lift})));
    d.Settle();
    EXPECT_EQ(fb::Read(plat::Member(d.Record(), "state")), (Arrangement{5, 2, 4, 6, 3, 1})) << c.platform;
  }
}

TEST_F(Flowerbed, TheShortestSolutionPlayedFromTheWordsWinsAndCountsOnce) {
  Enter();
  ASSERT_TRUE(d_.MinigameShown());
  EXPECT_NE(d_.LookText().find("0 of 6 pearls on their own branches"), std::string::npos) << d_.LookText();
  // The board goes from 2 5 4 6 3 1 to 5 2 4 6 3 1, 4 2 5 6 3 1, 6 2 5 4 3 1, 1 2 5 4 3 6 and 1 2
  // 3 4 5 6. The order matters, as each move uses the place the last displaced pearl went to.
  for (const auto& [pearl, place] : kSolution) {
    ASSERT_FALSE(d_.Done("win_flowerbed"));
    ASSERT_NO_FATAL_FAILURE(Move(pearl, place));
    EXPECT_EQ(Now()[Ix(place)], pearl);
  }
  EXPECT_EQ(Now(), fb::solved_state);
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_flowerbed"));
  EXPECT_EQ(d_.F().CloseUp(), flowerbedtest::kZz) << "the close-up stays open for what the win frees";
  EXPECT_FALSE(d_.H().Exists(flowerbed_view::kGame));
  EXPECT_FALSE(d_.H().Exists(flowerbed_view::kPicture));
  EXPECT_TRUE(d_.S().InputOn("spr_flowerbed_fernflower"));
  EXPECT_TRUE(d_.S().InputOn("spr_flowerbed_pearl"));
  EXPECT_TRUE(d_.S().InputOn("obj_flowerbed_use_runescoop"));
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_FALSE(d_.Locked());
  EXPECT_EQ(plat::ToInt(d_.NoSkip()), 1);
  d_.ExpectNoSeam();
}

TEST_F(Flowerbed, AWinByPlayCountsTheAchievementOnlyTheFirstTime) {
  // One swap from solved: pearl 5 lies on place 6, and dropping it on place 5 sends pearl 6 home
  // too.
  Enter([](Value& r) { r["state"] = fb::Write({1, 2, 3, 4, 6, 5}); });
  // An entry already there (an earlier game's win) stays as it was.
  d_.NoSkipGames()["win_flowerbed"] = 7;
  ASSERT_NO_FATAL_FAILURE(Move(5, 5));
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_flowerbed"));
  // 7 tells the outcomes apart: writing the entry again would leave 1, and adding to it would
  // leave 8.
  EXPECT_EQ(plat::ToInt(d_.NoSkip()), 7);
}

TEST_F(Flowerbed, ResetAtTheStartDoesNothingAndLaterPutsTheStartBack) {
  Enter([](Value& r) { r["skip"] = 1; });
  // Empties the sound log, so that what it holds afterwards comes from the reset alone.
  d_.ClearSounds();
  d_.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d_.Locked()) << "no lock";
  EXPECT_TRUE(d_.P().sound().Log().empty()) << "no sound";
  EXPECT_EQ(Now(), fb::start_state);
  EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 0);

  // These two moves leave 4 2 5 6 3 1, so the reset has pearls 2, 4 and 5 to bring back.
  ASSERT_NO_FATAL_FAILURE(Move(2, 2));
  ASSERT_NO_FATAL_FAILURE(Move(5, 3));
  d_.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d_.Locked());
  EXPECT_EQ(Now(), fb::start_state) << "written at once";
  d_.H().Advance(0.35);
  EXPECT_TRUE(d_.Locked()) << "0.1 s after the redraw";
  d_.Settle();
  EXPECT_FALSE(d_.Locked());
  ExpectDrawn(fb::start_state, "after the reset");
  EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 0);
  d_.ExpectNoSeam();
}

TEST_F(Flowerbed, SkipWinsWithoutTheAchievement) {
  Enter();
  ASSERT_NO_FATAL_FAILURE(Move(2, 2));
  d_.Buttons("MinigameSkip");
  // The record is solved before the pearls have flown, so it runs ahead of the picture here; the
  // win itself is only checked after the settling.
  EXPECT_EQ(Now(), fb::solved_state) << "solved in the record at once";
  EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 1);
  d_.Settle(4);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_flowerbed"));
  EXPECT_FALSE(d_.H().Exists(flowerbed_view::kGame));
  EXPECT_TRUE(d_.NoSkip().is_null());
  d_.ExpectNoSeam();
}

TEST_F(Flowerbed, ABoardSavedInOrderWinsAtOpening) {
  Saved(fb::solved_state);
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_TRUE(d_.Done("win_flowerbed"));
  EXPECT_FALSE(d_.H().Exists(flowerbed_view::kGame));
}

TEST_F(Flowerbed, AReloadMidGameKeepsTheArrangement) {
  Enter();
  ASSERT_NO_FATAL_FAILURE(Move(2, 2));
  ASSERT_NO_FATAL_FAILURE(Move(5, 3));
  const Arrangement kept = Now();
  // Guards the comparison after the reload, which would prove nothing if the moves had left the
  // start arrangement.
  ASSERT_NE(kept, fb::start_state);
  d_.Close();
  d_.Reload();
  d_.OpenBed();
  d_.Settle();
  EXPECT_EQ(Now(), kept);
  ExpectDrawn(kept, "after the reload");
  ASSERT_NO_FATAL_FAILURE(Move(4, 4));
  // Index 3 is place 4. Pearl 4 had been displaced to place 1 before the reload, so this also
  // shows that the reloaded board can be played on.
  EXPECT_EQ(Now()[3], 4);
  d_.ExpectNoSeam();
}

TEST_F(Flowerbed, ASavedStateThatDoesNotFitStartsOverWithOneLogLine) {
  struct Case {
    const char* what;
    Value state;
  } cases[] = {
      {"five pearls", Value::array({2, 5, 4, 6, 3})},
      {"a pearl 7", Value::array({2, 5, 4, 6, 3, 7})},
      {"a pearl twice", Value::array({2, 2, 4, 6, 3, 1})},
      {"a pearl as text", Value::array({2, 5, 4, 6, 3, "1"})},
      {"half a pearl", Value::array({2, 5, 4, 6, 3, 1.5})},
      {"a text", Value("254631")},
  };
  for (const Case& c : cases) {
    // One driver serves all the cases, so the lines are counted before and after and only the
    // difference is checked.
    const int lines = d_.LogLines("[flowerbed] unreadable state");
    Enter([&](Value& r) {
      r["state"] = c.state;
      // Set to 1 so that the 0 expected below shows the skip mark starts over along with the
      // board.
      r["skip"] = 1;
    });
    EXPECT_EQ(d_.LogLines("[flowerbed] unreadable state") - lines, 1) << c.what;
    EXPECT_EQ(Now(), fb::start_state) << c.what;
    EXPECT_EQ(plat::ToInt(plat::Member(d_.Record(), "skip")), 0) << c.what;
    EXPECT_TRUE(d_.MinigameShown()) << c.what;
    ExpectDrawn(fb::start_state, c.what);
  }
}

TEST_F(Flowerbed, BeforeThePrunersTheBoardIsDrawnButNotPlayed) {
  // A solved board would win at opening, as ABoardSavedInOrderWinsAtOpening shows, so it is the
  // missing pruners step alone that holds the win back here.
  Enter([](Value& r) { r["state"] = fb::Write(fb::solved_state); }, {"use_pruners"});
  d_.Settle(3);
  d_.H().Advance(1);
  EXPECT_FALSE(d_.MinigameShown());
  EXPECT_FALSE(d_.Done("win_flowerbed")) << "no win test before the bush is cut";
  EXPECT_TRUE(d_.Look().empty());
  EXPECT_FALSE(d_.S().InputOn(flowerbed_view::kGame));
  ExpectDrawn(fb::solved_state, "behind the bush");
}

TEST_F(Flowerbed, TheHighlightFadesItsShareOfATenthsThree) {
  Enter();
  const std::string glow = flowerbed_view::Glow(3);
  // Called on the view directly, without the pointer. A full fade takes 0.3 s, so 0.15 s reaches
  // about half.
  d_.F().Run([&] { d_.Room().Flowerbed().FocusPearl(3, 1); });
  d_.H().Advance(0.15);
  EXPECT_NEAR(d_.Alpha(glow), 0.5, 0.06);
  d_.F().Run([&] { d_.Room().Flowerbed().FocusPearl(3, 0); });
  // From 0.5 down takes 0.15 s.
  d_.H().Advance(0.1);
  // The fade down starts from the alpha reached, not from 1: 0.1 s of the 0.15 s leaves about
  // 0.17, and the next 0.07 s ends it.
  EXPECT_GT(d_.Alpha(glow), 0);
  d_.H().Advance(0.07);
  EXPECT_EQ(d_.Alpha(glow), 0);
}

// A game saved elsewhere with the bed won and both its finds taken: the
// garden's first entry frees nothing that is gone and writes no seam.
TEST(FlowerbedLoad, TheFindsTakenAreNotMissedAtTheGardensFirstEntry) {
  housegardentest::Driver d;
  // The game is stored in another room, so the garden is entered through GotoRoom and not as the
  // room the game was saved in.
  d.F().StartStored("rm_witchhouse", housegardentest::Through("get_pearl"), plat::Value::object(), 1);
  d.F().Run([&] { d.F().Hubs().cmn.GotoRoom("rm_housegarden"); });
  d.H().Advance(2);
  ASSERT_EQ(d.F().OnScreen(), "rm_housegarden");
  EXPECT_FALSE(d.S().Exists("spr_flowerbed_fernflower"));
  EXPECT_FALSE(d.S().Exists("spr_flowerbed_pearl"));
  for (const std::string& seam : d.Seams()) ADD_FAILURE() << seam;
}

}  // namespace
