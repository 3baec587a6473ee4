// The relic storage played through the hit test: the first entry, the guard
// (bow and quiver in either order, the watch, the key, the shoe, the two
// showcase items in either order), the drops refused, the mirror's shards,
// its jigsaw (the snap, the flights, the finger's offset, the hint, a reload
// with pieces in, the win) and the two clicks through the mended mirror.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level3/rm_relicstorage/mirror_board.h"
#include "game/levels/level3/rm_relicstorage/rm_relicstorage.h"
#include "game/levels/level3/rm_relicstorage/zz_magicmirror.h"
#include "game/shared/hubs.h"
#include "game/shared/profile_records.h"
#include "harness/hint_points.h"
#include "harness/room_driver.h"
#include "level3_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/trace.h"
#include "platform/value.h"

namespace {

namespace mb = game::mirror_board;
using game::mirror_view;
using plat::Value;

constexpr std::string_view kRoom = "rm_relicstorage";
constexpr std::string_view kAudio = "assets/levels/level3/rm_relicstorage/audio/";

// The chapter up to the storage's first entry, with the garden's and the
// hall's takes that the list keeps after it.
std::vector<std::string> Before() {
  std::vector<std::string> s = level3test::Story("opn_relicstorage");
  for (const char* more :
       {"get_quiverofgoldarrows", "get_fleurdelis", "use_fleurdelis", "get_mirrorshard1", "get_crystalkey"})
    s.push_back(more);
  return s;
}
std::vector<std::string> With(std::vector<std::string> base, const std::vector<std::string>& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}
// The guard played to its end, the storage entered before.
std::vector<std::string> GuardDone() {
  return With(Before(), {"opn_relicstorage", "use_quiverofgoldarrows", "use_magiconionguard", "get_pocketwatch",
                         "use_crystalkey", "use_lvl3crystalshoe", "get_pincenez", "get_mirrorshard2"});
}
// The three shards set in the frame: the jigsaw runs.
std::vector<std::string> Jigsaw() {
  return With(GuardDone(), {"opn_magicmirror", "get_basreliefpart2", "get_mirrorshard3", "use_mirrorshard"});
}

class Driver : public hoatest::RoomDriver<level3test::Fixture, game::rm_relicstorage> {
 public:
  explicit Driver(hoatest::GameOptions o = {}) : RoomDriver(o, kRoom, kAudio, {}) {}

  // A stored game with `done` done (and the jigsaw's record when given), in
  // the storage.
  void LoadIn(const std::vector<std::string>& done, const Value& records = Value::object()) {
    F().StartStored(kRoom, done, records);
    H().Advance(1.5);
    Walk();
  }
  // A step another module plays, as it plays it: marked, its subscribers raised.
  void Raise(std::string_view step) {
    F().Run([&] {
      Core().SetEventDone(step);
      F().Common().CallEventHandler(step);
    });
    H().Advance(1);
  }
  bool Shown(std::string_view o) { return S().Exists(o) && S().Visible(o) && S().Get(o, plat::Prop::Alpha) > 0.99; }
  bool Gone(std::string_view o) { return !S().Exists(o); }
  bool TakesInput(std::string_view o) { return P().input().TakesInput(o); }
  int GlobalTask() { return game::rec::Get(P().profile_global(), game::rec::global_task_first); }
  Value Record() { return H().Progress("win_magicmirror"); }
  mb::State Pieces() { return mb::Read(plat::Member(Record(), "state")).value_or(mb::State{9, 9, 9, 9, 9}); }
  // A point of the mirror close-up's own frame in the field.
  plat::Point Field(mb::Spot s) { return S().ToField(mirror_view::kTable, {s.x, s.y}); }
  // Pressed where the pointer reaches it, carried to the field point `to`
  // and let go there.
  void DragTo(std::string_view o, plat::Point to) {
    const plat::Reach at = P().input().VisiblePoint(o);
    ASSERT_TRUE(at.ok()) << at.Why(o);
    F().Run([&] { P().input().PointerMove(at.at); });
    F().Run([&] { P().input().PointerDown(at.at); });
    F().Run([&] { P().input().PointerMove({(at.at.x + to.x) / 2, (at.at.y + to.y) / 2}); });
    F().Run([&] { P().input().PointerMove(to); });
    F().Run([&] { P().input().PointerUp(to); });
  }
  void Place(int piece) {
    ASSERT_NO_FATAL_FAILURE(DragTo(mirror_view::Piece(piece), Field(mb::FramePlace(piece))));
    Settle();
  }
  std::string HintItem() {
    const auto& hints = F().Hubs().game.hint;
    const auto it = hints.find("win_magicmirror");
    return it == hints.end() || !it->second.inv_obj ? "" : *it->second.inv_obj;
  }
  std::string HintPlace() {
    const auto& hints = F().Hubs().game.hint;
    const auto it = hints.find("win_magicmirror");
    return it == hints.end() || !it->second.use_place ? "" : *it->second.use_place;
  }
  std::vector<std::string> Seams() { return P().trace().Seams(); }
};

class Storage : public ::testing::Test, public Driver {};

// ---- the first entry
// ------------------------------------------------------------------

TEST_F(Storage, TheFirstEntryOpensTheRoomAndSetsGlobalTask20Once) {
  LoadIn(Before());
  EXPECT_TRUE(Done("opn_relicstorage"));
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_relicstorage").open);
  EXPECT_EQ(GlobalTask(), 20);
  EXPECT_EQ(Caption(), "So many relics... and a broken mirror. Perhaps it leads on.");
  EXPECT_EQ(Seams(), std::vector<std::string>{});
  H().Advance(8);
  Reload();
  EXPECT_EQ(Caption(), "");
  EXPECT_EQ(GlobalTask(), 20);
  EXPECT_TRUE(F().Hubs().game.map_rooms.at("rm_relicstorage").open);
}

// ---- the guard
// ------------------------------------------------------------------------

// Whichever of bow and quiver comes second makes the archer draw: in both
// orders the room shows the drawn string and the drawing stands at its last
// frame taking clicks (the watch hangs from it).
TEST_F(Storage, BowAndQuiverInEitherOrderLeaveTheArcherDrawn) {
  const auto expect_drawn = [&](const std::string& what) {
    EXPECT_TRUE(Shown("spr_relicstorage_guard_bowstring_2")) << what;
    EXPECT_TRUE(Gone("spr_relicstorage_guard_bowstring_1")) << what;
    EXPECT_TRUE(Gone("anm_guard_archer_touch")) << what;
    EXPECT_TRUE(Shown("anm_guard_archer_use")) << what;
    EXPECT_EQ(S().Get("anm_guard_archer_use", plat::Prop::Frame), 400) << what;
    EXPECT_TRUE(S().InputOn("anm_guard_archer_use")) << what;
    EXPECT_TRUE(S().InputOn("spr_guard_pocketwatch")) << what;
    EXPECT_TRUE(Shown("spr_relicstorage_guard_quiver")) << what;
  };
  // The bow first (the castle hall's step), then the quiver here: he draws live.
  LoadIn(With(Before(), {"opn_relicstorage", "use_magiconionguard"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_guard"));
  ClearSounds();
  ASSERT_TRUE(Drop("inv_quiverofgoldarrows", "obj_guard_use_quiverofgoldarrows", 0.1));
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_TRUE(Done("use_quiverofgoldarrows"));
  EXPECT_FALSE(InBar("inv_quiverofgoldarrows"));
  EXPECT_TRUE(Played("aud_use_bow"));
  EXPECT_TRUE(Played("aud_use_quiver"));
  expect_drawn("bow, then quiver");
  Reload();
  expect_drawn("bow, then quiver, reloaded");

  // The quiver first: it waits by the still archer; the bow then makes him draw.
  Driver other;
  other.LoadIn(With(Before(), {"opn_relicstorage"}));
  ASSERT_NO_FATAL_FAILURE(other.Open("zz_guard"));
  other.ClearSounds();
  ASSERT_TRUE(other.Drop("inv_quiverofgoldarrows", "obj_guard_use_quiverofgoldarrows", 0.15));
  EXPECT_TRUE(other.S().Visible("spr_guard_quiver"));
  EXPECT_GT(other.S().Get("spr_guard_quiver", plat::Prop::Alpha), 0);
  EXPECT_LT(other.S().Get("spr_guard_quiver", plat::Prop::Alpha), 1);
  other.Settle();
  EXPECT_TRUE(other.Shown("spr_guard_quiver"));
  EXPECT_TRUE(other.Shown("anm_guard_archer_touch"));
  EXPECT_FALSE(other.Shown("anm_guard_archer_use"));
  EXPECT_FALSE(other.Played("aud_use_quiver"));
  // The hall's bow step, done; a load rebuilds the look from both flags.
  other.Raise("use_magiconionguard");
  other.Reload();
  EXPECT_TRUE(other.Shown("spr_relicstorage_guard_bowstring_2"));
  EXPECT_EQ(other.S().Get("anm_guard_archer_use", plat::Prop::Frame), 400);
  EXPECT_TRUE(other.S().InputOn("anm_guard_archer_use"));
  EXPECT_EQ(other.Seams(), std::vector<std::string>{});
}

TEST_F(Storage, TheWatchMovesArcherAndShowcaseAsideAndOpensTheKeyhole) {
  LoadIn(With(Before(), {"opn_relicstorage", "use_quiverofgoldarrows", "use_magiconionguard"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_guard"));
  EXPECT_FALSE(TakesInput("obj_guard_use_crystalkey"));
  ASSERT_TRUE(Click("spr_guard_pocketwatch", 0.1));
  // Marked before its sequence plays.
  EXPECT_TRUE(Done("get_pocketwatch"));
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_TRUE(InBar("inv_pocketwatch"));
  EXPECT_TRUE(Gone("anm_guard_archer_use"));
  EXPECT_TRUE(Shown("anm_guard_archer_move"));
  EXPECT_EQ(S().Get("anm_guard_table_move", plat::Prop::Z), 7);
  EXPECT_TRUE(TakesInput("obj_guard_use_crystalkey"));
  EXPECT_TRUE(Shown("spr_relicstorage_guard_2"));
  EXPECT_TRUE(Gone("spr_relicstorage_guard_1"));
  EXPECT_EQ(F().CloseUp(), "zz_guard");
  Reload();
  EXPECT_EQ(S().Get("anm_guard_archer_move", plat::Prop::Frame), 400);
  EXPECT_EQ(S().Get("anm_guard_table_move", plat::Prop::Frame), 400);
  EXPECT_TRUE(S().InputOn("obj_guard_use_crystalkey"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The key opens the dome, the shoe set in the showcase opens it: only then
// do the pince-nez and the shard take clicks.
TEST_F(Storage, TheKeyAndTheShoeOpenTheShowcase) {
  LoadIn(With(Before(), {"opn_relicstorage", "use_quiverofgoldarrows", "use_magiconionguard", "get_pocketwatch"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_guard"));
  EXPECT_FALSE(TakesInput("spr_guard_pincenez"));
  ASSERT_TRUE(Drop("inv_crystalkey", "obj_guard_use_crystalkey", 0.1));
  Settle();
  EXPECT_TRUE(Done("use_crystalkey"));
  EXPECT_FALSE(InBar("inv_crystalkey"));
  EXPECT_TRUE(Gone("spr_relicstorage_guard_cover"));
  EXPECT_TRUE(Shown("spr_relicstorage_guard_key"));
  EXPECT_TRUE(TakesInput("obj_guard_use_lvl3crystalshoe"));
  EXPECT_FALSE(TakesInput("spr_guard_pincenez"));
  ASSERT_TRUE(Drop("inv_lvl3crystalshoe", "obj_guard_use_lvl3crystalshoe", 0.15));
  // The shoe fades in where it is seen.
  EXPECT_TRUE(S().Visible("spr_guard_table_shoe"));
  EXPECT_GT(S().Get("spr_guard_table_shoe", plat::Prop::Alpha), 0);
  Settle();
  EXPECT_TRUE(Done("use_lvl3crystalshoe"));
  EXPECT_TRUE(Shown("spr_relicstorage_guard_shoe_open"));
  EXPECT_TRUE(TakesInput("spr_guard_pincenez"));
  EXPECT_TRUE(TakesInput("spr_guard_mirrorshard2"));
  Reload();
  EXPECT_EQ(S().Get("anm_guard_table_use_shoe", plat::Prop::Frame), 400);
  EXPECT_TRUE(S().InputOn("anm_guard_table_use_shoe"));
  EXPECT_TRUE(Shown("spr_guard_table_shoe"));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The drops the storage turns down: each leaves its item in the bar with the
// wrong-use reaction; a drop on a gate opens the close-up instead.
TEST_F(Storage, RefusedDropsKeepTheirItem) {
  struct Case {
    const char* what;
    std::vector<std::string> done;
    const char* zz;
    const char* item;
    const char* place;
    const char* step;  // the use that must not be done
    bool opens;        // the drop opens the close-up of that gate
  };
  const std::vector<std::string> two_shards = With(GuardDone(), {});
  const std::vector<std::string> three_shards = With(GuardDone(), {"get_mirrorshard3"});
  const std::vector<Case> cases = {
      {"the key before the watch", With(Before(), {"opn_relicstorage"}), "zz_guard", "inv_crystalkey",
       "obj_guard_use_crystalkey", "use_crystalkey", false},
      {"the shoe before the key",
       With(Before(), {"opn_relicstorage", "use_quiverofgoldarrows", "use_magiconionguard", "get_pocketwatch"}),
       "zz_guard", "inv_lvl3crystalshoe", "obj_guard_use_lvl3crystalshoe", "use_lvl3crystalshoe", false},
      {"two shards on the frame", two_shards, "zz_magicmirror", "inv_mirrorshard", "obj_magicmirror_use_mirrorshard",
       "use_mirrorshard", false},
      {"the watch on the mirror", three_shards, "zz_magicmirror", "inv_pocketwatch", "obj_magicmirror_use_mirrorshard",
       "use_mirrorshard", false},
      {"three shards on the mirror's gate", three_shards, "", "inv_mirrorshard", "gzz_relicstorage_magicmirror",
       "use_mirrorshard", true},
  };
  for (const Case& c : cases) {
    Driver d;
    d.LoadIn(c.done);
    if (*c.zz) {
      ASSERT_NO_FATAL_FAILURE(d.Open(c.zz));
    }
    // The places that wait take no input: the drop is tested where they lie.
    d.ClearSounds();
    d.InView(c.item);
    d.H().Drag(c.item, c.place);
    d.H().Advance(1);
    d.Settle();
    EXPECT_TRUE(d.InBar(c.item)) << c.what;
    EXPECT_EQ(d.WrongUse(), !c.opens) << c.what;
    if (c.opens) {
      EXPECT_EQ(d.F().CloseUp(), "zz_magicmirror") << c.what;
    }
    EXPECT_FALSE(d.Done(c.step)) << c.what;
    EXPECT_EQ(d.Seams(), std::vector<std::string>{}) << c.what;
  }
}

// The last of watch, pince-nez and shard closes the close-up and takes its
// gate for good, in either order of the showcase's two things.
TEST_F(Storage, TheLastShowcaseThingClosesTheGuardForGood) {
  for (const std::vector<std::string>& order :
       {std::vector<std::string>{"get_pincenez", "get_mirrorshard2"}, {"get_mirrorshard2", "get_pincenez"}}) {
    Driver d;
    d.LoadIn(With(Before(), {"opn_relicstorage", "use_quiverofgoldarrows", "use_magiconionguard", "get_pocketwatch",
                             "use_crystalkey", "use_lvl3crystalshoe"}));
    ASSERT_NO_FATAL_FAILURE(d.Open("zz_guard"));
    const std::string first = order[0] == "get_pincenez" ? "spr_guard_pincenez" : "spr_guard_mirrorshard2";
    const std::string second = order[1] == "get_pincenez" ? "spr_guard_pincenez" : "spr_guard_mirrorshard2";
    ASSERT_TRUE(d.Click(first, 1.5)) << first;
    EXPECT_TRUE(d.Done(order[0]));
    EXPECT_EQ(d.F().CloseUp(), "zz_guard") << order[0];
    EXPECT_TRUE(d.S().Exists("gzz_relicstorage_guard")) << order[0];
    ASSERT_TRUE(d.Click(second, 1.5)) << second;
    EXPECT_TRUE(d.Done(order[1]));
    EXPECT_EQ(d.F().CloseUp(), "") << order[1];
    EXPECT_TRUE(d.Gone("gzz_relicstorage_guard")) << order[1];
    EXPECT_TRUE(d.InBar("inv_pincenez"));
    EXPECT_TRUE(d.InBar("inv_mirrorshard"));
    d.Reload();
    EXPECT_TRUE(d.Gone("gzz_relicstorage_guard"));
    EXPECT_EQ(d.Seams(), std::vector<std::string>{});
  }
}

// ---- the jigsaw
// -----------------------------------------------------------------------

class Mirror : public Storage {
 protected:
  void Enter(const Value& records = Value::object()) {
    LoadIn(Jigsaw(), records);
    ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
    Settle();
  }
  static Value Saved(const mb::State& s) {
    Value r = Value::object();
    r["win_magicmirror"] = Value{{"done", 0}, {"start", 0}, {"state", mb::Write(s)}};
    return r;
  }
};

TEST_F(Storage, TheShardsOnTheFrameOpenTheJigsaw) {
  LoadIn(With(GuardDone(), {"get_mirrorshard3"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
  Settle();
  // The first opening: the narrator's line.
  EXPECT_TRUE(Done("opn_magicmirror"));
  EXPECT_EQ(Caption(), "This is the magic mirror. Mend it, and it will show you the way.");
  EXPECT_FALSE(TakesInput(mirror_view::Piece(1)));
  ASSERT_TRUE(Drop("inv_mirrorshard", "obj_magicmirror_use_mirrorshard", 0.1));
  Settle();
  EXPECT_TRUE(Done("use_mirrorshard"));
  EXPECT_FALSE(InBar("inv_mirrorshard"));
  EXPECT_TRUE(Gone("anm_magicmirror_mirror_touch"));
  for (int n = 1; n <= mb::kPieces; ++n) EXPECT_TRUE(TakesInput(mirror_view::Piece(n))) << n;
  EXPECT_EQ(Pieces(), (mb::State{0, 0, 0, 0, 0}));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The snap radius counts its edge: 30 units off the place snaps in, 31 flies back.
TEST_F(Mirror, APieceSnapsAt30AndFliesBackFrom31) {
  Enter();
  const mb::Spot p = mb::FramePlace(2);
  ASSERT_NO_FATAL_FAILURE(DragTo(mirror_view::Piece(2), Field({p.x + 31, p.y})));
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_EQ(Pieces(), (mb::State{0, 0, 0, 0, 0}));
  EXPECT_EQ(S().ParentName(mirror_view::Piece(2)), mirror_view::kTray);
  EXPECT_TRUE(WrongUse());
  EXPECT_EQ(Caption(), "");
  EXPECT_TRUE(TakesInput(mirror_view::Piece(2)));
  ASSERT_NO_FATAL_FAILURE(DragTo(mirror_view::Piece(2), Field({p.x + 18, p.y - 24})));
  // In the record before the flight ends.
  EXPECT_EQ(Pieces(), (mb::State{0, 1, 0, 0, 0}));
  Settle();
  EXPECT_EQ(S().ParentName(mirror_view::Piece(2)), mirror_view::kFrame);
  const plat::Point at = S().ToField(mirror_view::Piece(2)), want = Field(p);
  EXPECT_NEAR(at.x, want.x, 0.01);
  EXPECT_NEAR(at.y, want.y, 0.01);
  EXPECT_FALSE(TakesInput(mirror_view::Piece(2)));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// The flights: 0.005 s a unit into the frame, 0.002 s back, within 0.1 to
// 0.4 s; a point beyond 250 units is held at 250 on that axis.
TEST(MirrorBoard, FlightTimesAndTheClamp) {
  struct Case {
    mb::Spot from, to;
    double per_unit, seconds;
  } cases[] = {
      {{0, 0}, {10, 0}, mb::kIntoFrame, 0.1},     {{0, 0}, {30, 40}, mb::kIntoFrame, 0.25},
      {{0, 0}, {300, 0}, mb::kIntoFrame, 0.4},    {{0, 0}, {30, 40}, mb::kBackToTray, 0.1},
      {{0, 0}, {120, 160}, mb::kBackToTray, 0.4}, {{0, 0}, {90, 120}, mb::kBackToTray, 0.3},
  };
  for (const Case& c : cases) EXPECT_NEAR(mb::FlightTime(c.from, c.to, c.per_unit), c.seconds, 1e-9);
  EXPECT_EQ(mb::Clamp({400.7, -260.2}), (mb::Spot{250, -250}));
  EXPECT_EQ(mb::Clamp({-3.5, 12.9}), (mb::Spot{-4, 12}));
  EXPECT_TRUE(mb::Hits({-73, 17 + 30}, 1));
  EXPECT_FALSE(mb::Hits({-73, 17 + 31}, 1));
  EXPECT_FALSE(mb::Hits(mb::FramePlace(2), 1));
}

TEST_F(Mirror, APieceCarriedFarOutIsHeldWithin250AndFliesBackFromThere) {
  Enter();
  const std::string piece = mirror_view::Piece(4);
  const plat::Reach at = P().input().VisiblePoint(piece);
  ASSERT_TRUE(at.ok());
  const plat::Point far = Field({400, -300});
  F().Run([&] { P().input().PointerMove(at.at); });
  F().Run([&] { P().input().PointerDown(at.at); });
  F().Run([&] { P().input().PointerMove(far); });
  const plat::Point held = S().FromField(mirror_view::kTable, S().ToField(piece));
  EXPECT_EQ(held.x, 250);
  EXPECT_EQ(held.y, -250);
  F().Run([&] { P().input().PointerUp(far); });
  // The flight back starts from the held point: 0.002 s a unit.
  const mb::Spot tray = mb::TrayPlace(4);
  const double t = mb::FlightTime({250, -250}, tray, mb::kBackToTray);
  H().Advance(t - 0.05);
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().ParentName(piece), mirror_view::kTray);
  EXPECT_EQ(Pieces(), (mb::State{0, 0, 0, 0, 0}));
}

// Touch screens test the release higher than the finger; the carried piece
// follows the finger itself.
TEST(MirrorTouch, TheReleaseIsTestedAboveTheFingerOnTouchPlatforms) {
  struct Case {
    const char* platform;
    bool tablet;
    double lift;
  } cases[] = {{"android", false, 100}, {"ios", false, 75}, {"ios", true, 50}, {"pc", false, 0}};
  for (const Case& c : cases) {
    hoatest::GameOptions o;
    o.device.platform = c.platform;
    o.device.tablet = c.tablet;
    Driver d(o);
    d.LoadIn(Jigsaw());
    ASSERT_NO_FATAL_FAILURE(d.Open("zz_magicmirror"));
    d.Settle();
    const mb::Spot p = mb::FramePlace(3);
    const std::string piece = mirror_view::Piece(3);
    const plat::Reach at = d.P().input().VisiblePoint(piece);
    ASSERT_TRUE(at.ok()) << c.platform;
    const plat::Point to = d.Field({p.x, p.y + c.lift});
    d.F().Run([&] { d.P().input().PointerMove(at.at); });
    d.F().Run([&] { d.P().input().PointerDown(at.at); });
    d.F().Run([&] { d.P().input().PointerMove(to); });
    const plat::Point carried = d.S().FromField(mirror_view::kTable, d.S().ToField(piece));
    EXPECT_NEAR(carried.y, std::floor(p.y + c.lift), 1) << c.platform;
    d.F().Run([&] { d.P().input().PointerUp(to); });
    d.Settle();
    EXPECT_EQ(d.Pieces(), (mb::State{0, 0, 1, 0, 0})) << c.platform;
  }
}

// The hint points at the first missing piece and its outline.
TEST_F(Mirror, TheHintFollowsTheFirstMissingPiece) {
  Enter();
  EXPECT_EQ(HintItem(), mirror_view::Piece(1));
  struct Step {
    int piece, hinted;
  };
  for (const Step& s : {Step{3, 1}, Step{1, 2}, Step{2, 4}}) {
    ASSERT_NO_FATAL_FAILURE(Place(s.piece));
    EXPECT_EQ(HintItem(), mirror_view::Piece(s.hinted)) << "after " << s.piece;
    EXPECT_EQ(HintPlace(), mirror_view::Outline(s.hinted)) << "after " << s.piece;
  }
  // The hint button points at the loose piece's outline, with no seam.
  H().Advance(65);
  ASSERT_TRUE(H().Click("obj_int_button_hint_button"));
  H().Advance(0.5);
  EXPECT_TRUE(hoatest::HintPointsAt(S(), mirror_view::kTable, mirror_view::Outline(4)));
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

TEST_F(Mirror, AReloadWithTwoPiecesInShowsThemInTheFrame) {
  Enter();
  ASSERT_NO_FATAL_FAILURE(Place(2));
  ASSERT_NO_FATAL_FAILURE(Place(5));
  Reload();
  ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
  Settle();
  EXPECT_EQ(Pieces(), (mb::State{0, 1, 0, 0, 1}));
  for (int n = 1; n <= mb::kPieces; ++n) {
    const bool in = n == 2 || n == 5;
    EXPECT_EQ(S().ParentName(mirror_view::Piece(n)), in ? mirror_view::kFrame : mirror_view::kTray) << n;
    const plat::Point at = S().ToField(mirror_view::Piece(n)), want = Field(in ? mb::FramePlace(n) : mb::TrayPlace(n));
    EXPECT_NEAR(at.x, want.x, 0.01) << n;
    EXPECT_NEAR(at.y, want.y, 0.01) << n;
    EXPECT_EQ(TakesInput(mirror_view::Piece(n)), !in) << n;
  }
  EXPECT_EQ(HintItem(), mirror_view::Piece(1));
  const std::string look = LookText();
  EXPECT_NE(look.find("2 of 5 pieces in the frame"), std::string::npos) << look;
}

// Solved from the words alone: each piece dragged to the point its line gives;
// the head counts the tray's loose pieces down, to none under the shimmer.
TEST_F(Mirror, TheWordsSolveItAndTheWinMendsTheMirrorWithTask21) {
  Enter();
  constexpr const char* kHeads[] = {"five loose pieces lie in the tray beside the empty frame; drag each",
                                    "four loose pieces lie in the tray beside the frame; drag each",
                                    "three loose pieces lie in the tray beside the frame; drag each",
                                    "two loose pieces lie in the tray beside the frame; drag each",
                                    "one loose piece lies in the tray beside the frame; drag it"};
  for (int n = 1; n <= mb::kPieces; ++n) {
    const std::string look = LookText();
    EXPECT_NE(look.find(std::string("magic mirror: ") + kHeads[n - 1]), std::string::npos) << look;
    const std::regex at("(^|[:;] )" + std::to_string(n) +
                        " in the tray at -?[0-9]+,-?[0-9]+, its place in the frame at (-?[0-9]+),(-?[0-9]+)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(look, m, at)) << look;
    ASSERT_NO_FATAL_FAILURE(DragTo(mirror_view::Piece(n), {std::stod(m[2]), std::stod(m[3])}));
    if (n < mb::kPieces) Settle();
  }
  // The fifth piece: the lock holds through the shimmer, then the caption and the goal.
  H().Advance(0.5);
  EXPECT_TRUE(Locked());
  EXPECT_FALSE(Done("win_magicmirror"));
  {
    const std::string look = LookText();
    EXPECT_NE(look.find("magic mirror: all five pieces are in the frame\n"), std::string::npos) << look;
    EXPECT_EQ(look.find("loose"), std::string::npos) << look;
  }
  Settle();
  EXPECT_TRUE(Done("win_magicmirror"));
  EXPECT_EQ(GlobalTask(), 21);
  H().Advance(0.5);
  EXPECT_EQ(Caption(), "The mirror is whole again! Something stirs behind the glass.");
  EXPECT_TRUE(Played("aud_mirror"));
  EXPECT_TRUE(Gone(mirror_view::kTray));
  EXPECT_TRUE(Gone(mirror_view::kFrame));
  EXPECT_TRUE(TakesInput("spr_magicmirror_mirror_fixed"));
  EXPECT_TRUE(Shown("spr_relicstorage_mirror_whole"));
  EXPECT_EQ(LookText(), "");
  Reload();
  EXPECT_TRUE(Shown("spr_relicstorage_mirror_1"));
  EXPECT_EQ(GlobalTask(), 21);
  EXPECT_EQ(Seams(), std::vector<std::string>{});
}

// A profile saved with the five pieces in but no win plays the win at the opening.
TEST_F(Mirror, FivePiecesSavedWithoutTheWinWinAtTheOpening) {
  Enter(Saved({1, 1, 1, 1, 1}));
  EXPECT_TRUE(Done("win_magicmirror"));
  EXPECT_EQ(GlobalTask(), 21);
}

TEST_F(Mirror, AStateThatDoesNotFitStartsOverWithOneLogLine) {
  Value r = Value::object();
  r["win_magicmirror"] = Value{{"done", 0}, {"start", 0}, {"state", Value::array({1, 2, 0})}};
  Enter(r);
  EXPECT_EQ(Pieces(), (mb::State{0, 0, 0, 0, 0}));
  int lines = 0;
  for (const std::string& l : P().trace().Lines())
    lines += l.find("[magicmirror] unreadable state") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

// ---- through the mirror
// ---------------------------------------------------------------

TEST_F(Storage, TheTwoClicksLeadThroughTheMirrorAlsoAcrossAReload) {
  LoadIn(With(Jigsaw(), {"win_magicmirror"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
  Settle();
  ASSERT_TRUE(Click("spr_magicmirror_mirror_fixed", 0.1));
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_TRUE(Done("clk_mirrorchange1"));
  EXPECT_TRUE(Shown("spr_magicmirror_loc_2"));
  EXPECT_TRUE(Shown("spr_relicstorage_mirror_2"));
  EXPECT_EQ(Caption(), "The mirror shows another place now.");
  // Reloaded between the clicks: the first click does the second step.
  Reload();
  ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
  Settle();
  ASSERT_TRUE(Click("spr_magicmirror_mirror_fixed", 0.1));
  // The shimmer, then 0.5 s: the close-up closes behind the video.
  ASSERT_GE(Until([&] { return F().CloseUp().empty(); }, 5), 1);
  EXPECT_TRUE(Played("aud_troughmirror"));
  EXPECT_FALSE(Done("clk_mirrorchange2"));
  ASSERT_GE(Until([&] { return Done("clk_mirrorchange2"); }, 15), 0);
  EXPECT_TRUE(Gone("gzz_relicstorage_magicmirror"));
  EXPECT_TRUE(S().Visible("grm_relicstorage_darkroom"));
  EXPECT_GE(Until([&] { return F().OnScreen() == "mg_darkroom"; }, 3), 0);
}

TEST_F(Storage, SkippingTheVideoThroughTheMirrorStillLeadsOn) {
  LoadIn(With(Jigsaw(), {"win_magicmirror", "clk_mirrorchange1"}));
  ASSERT_NO_FATAL_FAILURE(Open("zz_magicmirror"));
  Settle();
  ASSERT_TRUE(Click("spr_magicmirror_mirror_fixed", 0.1));
  ASSERT_GE(Until([&] { return F().CloseUp().empty(); }, 5), 1);
  ASSERT_GE(Until([&] { return TakesInput("obj_int_dialog_video_skip"); }, 5), 0);
  ASSERT_TRUE(H().Click("obj_int_dialog_video_skip"));
  // The video is 8 s long: the closing part comes with the skip's fade, long before.
  ASSERT_GE(Until([&] { return Done("clk_mirrorchange2"); }, 1.5), 0);
  EXPECT_GE(Until([&] { return F().OnScreen() == "mg_darkroom"; }, 3), 0);
}

// The phone's back button during the win's shimmer, under the lock, leaves
// the close-up open: the win plays to its end, and the next press closes it.
TEST(MirrorBack, AWinUnderTheLockIsLeftToFinish) {
  hoatest::GameOptions o;
  o.device.platform = "android";
  Driver d(o);
  Value r = Value::object();
  r["win_magicmirror"] = Value{{"done", 0}, {"start", 0}, {"state", mb::Write({1, 1, 1, 1, 0})}};
  d.LoadIn(Jigsaw(), r);
  ASSERT_NO_FATAL_FAILURE(d.Open("zz_magicmirror"));
  d.Settle();
  // Let go 100 below its place: the phone tests the release above the finger.
  const mb::Spot p = mb::FramePlace(5);
  ASSERT_NO_FATAL_FAILURE(d.DragTo(mirror_view::Piece(5), d.Field({p.x, p.y + 100})));
  d.H().Advance(0.3);
  ASSERT_TRUE(d.Locked());
  ASSERT_FALSE(d.Done("win_magicmirror"));
  d.F().Run([&] { d.P().BackButton(); });
  EXPECT_EQ(d.F().CloseUp(), "zz_magicmirror");
  ASSERT_GE(d.Until([&] { return d.Done("win_magicmirror") && !d.Locked(); }, 10), 0);
  EXPECT_EQ(d.GlobalTask(), 21);
  EXPECT_EQ(d.Caption(), "The mirror is whole again! Something stirs behind the glass.");
  EXPECT_TRUE(d.Shown("spr_relicstorage_mirror_whole"));
  d.F().Run([&] { d.P().BackButton(); });
  d.H().Advance(1);
  EXPECT_EQ(d.F().CloseUp(), "");
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

// The same during the mended mirror's clicks: the first goes on to its
// second view, the second through the mirror.
TEST(MirrorBack, ClicksUnderTheLockAreLeftToGoOn) {
  hoatest::GameOptions o;
  o.device.platform = "android";
  Driver d(o);
  d.LoadIn(With(Jigsaw(), {"win_magicmirror"}));
  for (int num = 1; num <= 2; ++num) {
    ASSERT_NO_FATAL_FAILURE(d.Open("zz_magicmirror"));
    d.Settle();
    ASSERT_TRUE(d.Click("spr_magicmirror_mirror_fixed", 0.3)) << num;
    ASSERT_TRUE(d.Locked()) << num;
    d.F().Run([&] { d.P().BackButton(); });
    if (num == 1) {
      EXPECT_EQ(d.F().CloseUp(), "zz_magicmirror");
      ASSERT_GE(d.Until([&] { return d.Done("clk_mirrorchange1") && !d.Locked(); }, 10), 0);
      EXPECT_EQ(d.Caption(), "The mirror shows another place now.");
      d.Close();
    } else {
      EXPECT_GE(d.Until([&] { return d.Done("clk_mirrorchange2"); }, 12), 0);
      EXPECT_TRUE(d.Played("aud_troughmirror"));
      EXPECT_GE(d.Until([&] { return d.F().OnScreen() == "mg_darkroom"; }, 3), 0);
    }
  }
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

}  // namespace
