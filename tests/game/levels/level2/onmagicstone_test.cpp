// The magic-stone minigame on the real game: swaps by dragging, the drop
// points, the runs of an unsolved and a solved ring, the reset, the skip,
// the win at the next entry, the rewards in either order, a damaged saved
// state, the view and two replays from the extras room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level2/mg_onmagicstone/mg_onmagicstone.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/int_inventory.h"
#include "game/shared/progress.h"
#include "level2_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"
#include "platform/trace.h"
#include "platform/video.h"

namespace {

using game::mg_onmagicstone;
using plat::Value;
namespace tab = game::mg_onmagicstone_tables;

constexpr std::string_view kRoom = "mg_onmagicstone";
const std::string kClick = "assets/levels/level2/mg_onmagicstone/audio/aud_xx_use_stone2";
const std::string kWin = "assets/levels/common/audio/aud_win_mg";
const std::string kPicture = "assets/levels/level2/mg_onmagicstone/stone_";
// The chapter up to the three shining stones placed in the thicket.
const std::vector<std::string> kBefore = {
    "tutor_21", "tutor_22", "tutor_23", "beg_level2", "use_lvl2hoclock", "use_lvl2hoscales", "use_lvl2hosnowflake",
    "use_lvl2hohammer", "use_lvl2hogear", "use_lvl2howeight", "use_lvl2horune", "use_lvl2hopickaxe", "win_incarriage",
    "opn_forestthicket", "get_rustyblade", "get_cloth", "get_scull", "use_gnomeshammerpath1", "get_bridgeplanks1",
    "get_bridgeplanks2", "get_shiningstone1", "use_scull", "get_acid", "use_cloth", "use_acid", "get_blade",
    "use_blade", "opn_atshore", "opn_shipwreck", "get_file", "get_shiningstone2", "use_file", "get_wolffaceemblem",
    "use_gnomeshammerpath2", "get_bridgeplanks3", "use_wolffaceemblem", "win_fencegates", "opn_foresthouse",
    "get_shiningstone3", "use_shiningstone"};

std::vector<int> Start() { return std::vector<int>(tab::kStart.begin(), tab::kStart.end()); }
std::vector<int> Ordered() {
  std::vector<int> v;
  for (int i = 1; i <= tab::kSlots; ++i) v.push_back(i);
  return v;
}
Value ToValue(const std::vector<int>& a) {
  Value v = Value::array();
  for (int n : a) v.push_back(n);
  return v;
}

class Ring : public ::testing::Test {
 protected:
  level2test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  mg_onmagicstone& Room() { return *P().modules().Get<mg_onmagicstone>(std::string(kRoom)); }
  Value& Rec() { return game::progress::RecordInUse(P(), "win_onmagicstone"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Plays(std::string_view path) {
    int n = 0;
    for (const std::string& l : P().sound().Log())
      if (l.starts_with("[sound] play " + std::string(path) + " ")) ++n;
    return n;
  }
  std::vector<int> Now() {
    std::vector<int> v;
    for (int s = 1; s <= tab::kSlots; ++s) v.push_back(Room().StoneOn(s));
    return v;
  }
  plat::Point StoneAt(int n) {
    return {S().Get(mg_onmagicstone::Stone(n), plat::Prop::X), S().Get(mg_onmagicstone::Stone(n), plat::Prop::Y)};
  }
  void ExpectDrawn(const std::vector<int>& a) {
    for (int s = 1; s <= tab::kSlots; ++s) {
      const int n = a[static_cast<std::size_t>(s - 1)];
      const plat::Point at = StoneAt(n);
      EXPECT_NEAR(at.x, tab::At(s).x, 1e-6) << "stone " << n << " on slot " << s;
      EXPECT_NEAR(at.y, tab::At(s).y, 1e-6) << "stone " << n << " on slot " << s;
    }
  }
  void Settle(double most = 12) {
    for (double t = 0; t < most && Locked(); t += 0.05) H().Advance(0.05);
    H().Advance(0.05);
  }
  // A saved game before the ring, its arrangement as given, in the minigame
  // (the core's switch takes us, as the thicket's stones do).
  void Enter(const std::vector<int>& state) {
    f_.LoadWith(kBefore);
    // The carriage's escape video plays at the load and leads to the thicket.
    for (double t = 0; t < 90 && P().video().IsPlaying("vid_fullscreen_video"); t += 0.5) H().Advance(0.5);
    H().Advance(1);
    f_.Run([&] { Rec()["state"] = ToValue(state); });
    f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  // A player's drag of stone n to a point in scene units: press on the
  // stone, move in steps, release.
  void DragTo(int n, plat::Point to) {
    const plat::Point from = S().ToField(mg_onmagicstone::Stone(n));
    const plat::Point end = S().ToField(mg_onmagicstone::kGame, to);
    f_.Run([&] {
      plat::Input& in = P().input();
      in.PointerMove(from);
      in.PointerDown(from);
      for (int i = 1; i <= 5; ++i)
        in.PointerMove({from.x + (end.x - from.x) * i / 5, from.y + (end.y - from.y) * i / 5});
      in.PointerUp(end);
    });
  }
  void WinByRun() {
    for (double t = 0; t < 12 && !Done("win_onmagicstone"); t += 0.1) H().Advance(0.1);
    ASSERT_TRUE(Done("win_onmagicstone"));
  }
};

// ---- drags and drop points ------------------------------------------------------------------

// Where a drop lands, by the pointer's place and the device: the overlap of
// slots 2 and 3 goes to 2; slot 1's place, the own slot, a box's edge and
// no slot glide back; phones and tablets raise the point first.
TEST_F(Ring, DropPointsByPlaceAndDevice) {
  struct Case {
    const char* what;
    int stone;
    plat::Point at;
    const char* platform;
    bool tablet;
    int slot;  // where the stone ends; 0 back on its own
  };
  const std::vector<Case> cases = {
      {"the overlap of slots 2 and 3", 12, {761, 160}, "pc", false, 2},
      {"inside slot 3 alone", 12, {810, 215}, "pc", false, 3},
      {"slot 1's place", 12, {510, 68}, "pc", false, 0},
      {"its own slot", 12, {840, 300}, "pc", false, 0},
      {"no slot", 12, {650, 321}, "pc", false, 0},
      {"on the edge of slot 2's box", 12, {774, 118}, "pc", false, 0},
      {"android, 100 up", 12, {724, 218}, "android", false, 2},
      {"an ios phone, 75 up", 12, {724, 193}, "ios", false, 2},
      {"an ios tablet, 50 up", 12, {724, 168}, "ios", true, 2},
      {"the tablet's point on a pc", 12, {724, 168}, "pc", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Enter(Start());
    P().device().platform = c.platform;
    P().device().tablet = c.tablet;
    P().sound().ClearLog();
    DragTo(c.stone, c.at);
    EXPECT_TRUE(Locked()) << "locked from the drop";
    Settle();
    std::vector<int> want = Start();
    const int from = 4;
    if (c.slot != 0) std::swap(want[from - 1], want[static_cast<std::size_t>(c.slot - 1)]);
    EXPECT_EQ(Now(), want);
    ExpectDrawn(want);
    EXPECT_EQ(Plays(kClick), c.slot == 0 ? 1 : 2);
    EXPECT_EQ(Plays("assets/levels/common/audio/aud_take_inventory"), c.slot == 0 ? 1 : 2);
    EXPECT_EQ(Room().Moving(), 0);
    P().device().platform = "pc";
    P().device().tablet = false;
  }
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// The swap: the dragged stone glides (0.002 s a unit) and clicks; the input
// stays locked for the 0.1 s until the displaced stone stands on the freed
// slot, so a drag tried in between takes nothing and the ring keeps its
// fourteen stones.
TEST_F(Ring, ADragStartedInTheWindowBeforeTheSecondStoneTakesNothing) {
  Enter(Start());
  P().sound().ClearLog();
  // Stone 12 (slot 4) dropped 30 and 30 units off slot 2's middle onto stone 3.
  DragTo(12, {754, 148});
  EXPECT_EQ(Now()[1], 12) << "the record swaps at the drop";
  EXPECT_EQ(Now()[3], 3);
  const double glide = 0.002 * std::hypot(30, 30);
  H().Advance(glide + 0.03);
  EXPECT_EQ(Plays(kClick), 1);
  EXPECT_TRUE(Locked()) << "still locked in the window";
  // A drag of stone 3 itself and of another stone in the window.
  DragTo(3, tab::At(6));
  DragTo(8, tab::At(10));
  EXPECT_EQ(Room().Moving(), 3) << "stone 3 waits to move";
  H().Advance(0.15);  // 0.1 s after the landing, and a frame
  EXPECT_EQ(Plays(kClick), 2);
  EXPECT_FALSE(Locked());
  std::vector<int> want = Start();
  std::swap(want[1], want[3]);
  EXPECT_EQ(Now(), want);
  ExpectDrawn(want);
  std::vector<int> sorted = Now();
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, Ordered());
  // A drop without its wait: the next swap plays at once.
  DragTo(8, {296, 116});
  Settle();
  std::swap(want[2], want[13]);
  EXPECT_EQ(Now(), want);
  ExpectDrawn(want);
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

TEST_F(Ring, StoneOneCannotBeDragged) {
  Enter(Start());
  DragTo(1, tab::At(5));
  Settle();
  EXPECT_EQ(Now(), Start());
  ExpectDrawn(Start());
}

// ---- runs ------------------------------------------------------------------------------------

// On an unsolved ring every stone turns once round counter-clockwise in
// 4.2 s and stops where it was; the pictures of slots 2 to 14 come up every
// 0.3 s over slot 1's and go at 3.9 s; the button pulses again.
TEST_F(Ring, ARunOnAnUnsolvedRingTurnsOnceAndGivesTheInputBack) {
  Enter(Start());
  ASSERT_TRUE(H().Click(std::string(mg_onmagicstone::kPlay)));
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Room().Running());
  for (int i = 1; i <= tab::kSlots; ++i)
    EXPECT_EQ(S().GetResource(mg_onmagicstone::Frame(i)), kPicture + std::to_string(15 - Start()[i - 1]));
  H().Advance(0.15);
  // Stone 3 from slot 2 half way to slot 1.
  EXPECT_NEAR(StoneAt(3).x, (tab::At(2).x + tab::At(1).x) / 2, 1);
  H().Advance(0.3);  // 0.45 s
  EXPECT_EQ(S().Get(mg_onmagicstone::Frame(2), plat::Prop::Alpha), 1);
  EXPECT_NEAR(S().Get(mg_onmagicstone::Frame(3), plat::Prop::Alpha), 0.5, 0.02);
  EXPECT_EQ(S().Get(mg_onmagicstone::Frame(4), plat::Prop::Alpha), 0);
  H().Advance(3.5);  // 3.95 s
  for (int i = 2; i <= 13; ++i) EXPECT_EQ(S().Get(mg_onmagicstone::Frame(i), plat::Prop::Alpha), 0) << i;
  EXPECT_GT(S().Get(mg_onmagicstone::Frame(14), plat::Prop::Alpha), 0.5);
  EXPECT_TRUE(Locked());
  H().Advance(0.2);  // 4.15 s
  EXPECT_TRUE(Locked());
  H().Advance(0.1);  // 4.25 s
  EXPECT_FALSE(Locked());
  EXPECT_FALSE(Room().Running());
  EXPECT_EQ(S().Get(mg_onmagicstone::Frame(14), plat::Prop::Alpha), 0);
  EXPECT_EQ(S().Get(mg_onmagicstone::Frame(1), plat::Prop::Alpha), 1);
  ExpectDrawn(Start());
  EXPECT_EQ(Now(), Start());
  EXPECT_TRUE(P().anim().Running(mg_onmagicstone::kGlow, plat::Channel::Alpha)) << "the button pulses again";
  EXPECT_FALSE(Done("win_onmagicstone"));
}

// The last swap by hand, then the run: at 3.9 s each stone stands one slot
// clockwise and the flip-book is whole; the win follows at 4.2 s, the stone
// opens and the rewards take input; no skip, so the no-skip entry is made.
TEST_F(Ring, ARunOnTheSolvedRingWins) {
  std::vector<int> near = Ordered();
  std::swap(near[1], near[2]);
  Enter(near);
  DragTo(3, tab::At(3));
  Settle();
  ASSERT_EQ(Now(), Ordered());
  ASSERT_TRUE(H().Click(std::string(mg_onmagicstone::kPlay)));
  H().Advance(3.95);
  for (int n = 1; n <= tab::kSlots; ++n) {
    const int slot = n == tab::kSlots ? 1 : n + 1;
    EXPECT_NEAR(StoneAt(n).x, tab::At(slot).x, 1e-6) << "stone " << n;
    EXPECT_NEAR(StoneAt(n).y, tab::At(slot).y, 1e-6) << "stone " << n;
  }
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(S().Get(mg_onmagicstone::Frame(i), plat::Prop::Alpha), 1) << i;
  EXPECT_EQ(Plays(kWin), 0);
  H().Advance(0.3);
  EXPECT_EQ(S().Get(mg_onmagicstone::Frame(14), plat::Prop::Alpha), 1);
  EXPECT_EQ(Plays(kWin), 1);
  EXPECT_FALSE(Done("win_onmagicstone")) << "the stone still opens";
  EXPECT_TRUE(Locked());
  WinByRun();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().Get(mg_onmagicstone::kOpen, plat::Prop::Frame), 700);
  EXPECT_FALSE(P().input().TakesInput(mg_onmagicstone::kGame));
  EXPECT_FALSE(P().input().TakesInput(mg_onmagicstone::kPlay));
  EXPECT_TRUE(P().input().TakesInput(mg_onmagicstone::kBellObj));
  EXPECT_TRUE(P().input().TakesInput(mg_onmagicstone::kCrowObj));
  EXPECT_EQ(plat::ToInt(P().profile_global()["noskipgames"]["win_onmagicstone"], 0), 1);
  EXPECT_EQ(plat::ToInt(P().profile_global()["playedgames"]["win_onmagicstone"], 0), 1);
  for (const std::string& seam : P().trace().Seams()) ADD_FAILURE() << seam;
}

// Solved by hand and left before the run: the next entry locks and runs by itself.
TEST_F(Ring, ARingSolvedAndLeftWinsAtTheNextEntry) {
  Enter(Ordered());
  EXPECT_TRUE(Locked());
  EXPECT_TRUE(Room().Running());
  WinByRun();
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 0), 0);
  f_.Reload();
  H().Advance(1);
  f_.Run([&] { f_.Common().GotoRoom(std::string(kRoom)); });
  H().Advance(2);
  P().sound().ClearLog();
  H().Advance(5);
  EXPECT_EQ(Plays(kWin), 0) << "one win";
  EXPECT_FALSE(Locked());
  EXPECT_EQ(S().Get(mg_onmagicstone::kOpen, plat::Prop::Frame), 700);
  EXPECT_TRUE(P().input().TakesInput(mg_onmagicstone::kBellObj));
}

// ---- reset and skip --------------------------------------------------------------------------

TEST_F(Ring, AResetAfterSwapsGlidesTheStonesBackAndOneAtTheStartDoesNothing) {
  Enter(Start());
  P().sound().ClearLog();
  f_.Run([&] { Room().Reset(); });
  EXPECT_FALSE(Locked()) << "nothing to reset";
  EXPECT_FALSE(P().anim().Running(mg_onmagicstone::Stone(3), plat::Channel::Pos));
  DragTo(12, tab::At(2));
  Settle();
  DragTo(8, tab::At(14));
  Settle();
  f_.Run([&] { Rec()["skip"] = 1; });
  ASSERT_NE(Now(), Start());
  f_.Run([&] { Room().Reset(); });
  EXPECT_EQ(Now(), Start()) << "the record starts over at once";
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 1), 0);
  EXPECT_TRUE(Locked());
  // The longest way: slot 14 back to 3.
  const double longest = 0.001 * std::hypot(tab::At(14).x - tab::At(3).x, tab::At(14).y - tab::At(3).y);
  H().Advance(longest - 0.03);
  EXPECT_TRUE(Locked());
  H().Advance(0.06);
  EXPECT_FALSE(Locked());
  ExpectDrawn(Start());
  EXPECT_EQ(S().ParentName(mg_onmagicstone::Stone(8)), mg_onmagicstone::kGame) << "back on the stone layer";
}

// The skip from the start: the misplaced stones glide home (the longest
// 639 units, about 0.64 s), the winning run follows, `skip` is 1 and the
// no-skip entry is not made.
TEST_F(Ring, ASkipFromTheStartGlidesHomeAndWinsWithoutTheNoSkipEntry) {
  Enter(Start());
  f_.Run([&] { Room().Skip(); });
  EXPECT_EQ(plat::ToInt(Rec()["skip"], 0), 1);
  EXPECT_EQ(Now(), Ordered());
  double longest = 0;
  for (int s = 1; s <= tab::kSlots; ++s) {
    const plat::Point a = tab::At(s), b = tab::At(Start()[static_cast<std::size_t>(s - 1)]);
    longest = std::max(longest, 0.001 * std::hypot(a.x - b.x, a.y - b.y));
  }
  EXPECT_NEAR(longest, 0.639, 0.002);
  H().Advance(longest - 0.03);
  EXPECT_FALSE(Room().Running());
  H().Advance(0.06);
  EXPECT_TRUE(Room().Running()) << "the run follows";
  WinByRun();
  EXPECT_FALSE(P().profile_global().contains("noskipgames") &&
               P().profile_global()["noskipgames"].contains("win_onmagicstone"));
  EXPECT_EQ(plat::ToInt(P().profile_global()["playedgames"]["win_onmagicstone"], 0), 1);
}

// ---- the rewards -----------------------------------------------------------------------------

// Either reward first: it goes into the bar and the player stays; the
// second leads to the thicket, where the ring's pictures and its gate are
// gone.
class Rewards : public Ring, public ::testing::WithParamInterface<bool> {};

TEST_P(Rewards, EitherFirstAndTheSecondLeadsToTheThicket) {
  const bool bell_first = GetParam();
  Enter(Ordered());
  WinByRun();
  const std::string first(bell_first ? mg_onmagicstone::kBellObj : mg_onmagicstone::kCrowObj);
  const std::string second(bell_first ? mg_onmagicstone::kCrowObj : mg_onmagicstone::kBellObj);
  const std::string first_step = bell_first ? "get_bell2" : "get_crowfigurine";
  const std::string second_step = bell_first ? "get_crowfigurine" : "get_bell2";
  ASSERT_TRUE(H().Click(first));
  H().Advance(2);
  EXPECT_TRUE(Done(first_step));
  EXPECT_FALSE(Done(second_step));
  EXPECT_EQ(f_.OnScreen(), kRoom) << "the first reward leaves the player here";
  auto* bar = P().modules().Get<game::int_inventory>("int_inventory");
  EXPECT_EQ(bar->Count(bell_first ? "inv_bell2" : "inv_crowfigurine"), 1);
  EXPECT_FALSE(S().Exists(bell_first ? "gfx_onmagicstone_bell2" : "gfx_onmagicstone_crowfigurine"));
  EXPECT_EQ(Plays("assets/levels/common/audio/aud_get_inv_sfx"), 1);
  ASSERT_TRUE(H().Click(second));
  H().Advance(2);
  EXPECT_TRUE(Done(second_step));
  EXPECT_EQ(bar->Count("inv_bell2"), 1);
  EXPECT_EQ(bar->Count("inv_crowfigurine"), 1);
  H().Advance(1);
  EXPECT_EQ(f_.OnScreen(), "rm_forestthicket") << "the second leads to the thicket";
  for (const char* o : {"spr_forestthicket_mg_onmagicstone_bell", "spr_forestthicket_mg_onmagicstone_bird",
                        "spr_forestthicket_mg_onmagicstone2", "gmg_forestthicket_onmagicstone"})
    EXPECT_FALSE(S().Exists(o)) << o;
}

INSTANTIATE_TEST_SUITE_P(Ring, Rewards, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "BellFirst" : "CrowFirst"; });

// ---- the saved state -------------------------------------------------------------------------

TEST_F(Ring, ADamagedStateStartsThePuzzleOver) {
  std::vector<int> twice = Start();
  twice[5] = 3;
  std::vector<int> moved_one = Start();
  std::swap(moved_one[0], moved_one[1]);
  for (const Value& bad : {ToValue({1, 2, 3}), ToValue(twice), ToValue(moved_one), Value("x"),
                           ToValue({1, 3, 8, 12, 7, 2, 10, 4, 14, 9, 6, 11, 5, 15})}) {
    SCOPED_TRACE(bad.dump());
    Enter(Start());
    f_.Run([&] { Rec()["state"] = bad; });
    EXPECT_EQ(Now(), Start());
    EXPECT_TRUE(H().TraceHas("[mg_onmagicstone] unreadable state"));
  }
}

// The view names the stone on each slot, what is held and the run.
TEST_F(Ring, TheViewTellsTheRing) {
  Enter(Start());
  Value lines;
  f_.Run([&] { ASSERT_TRUE(P().modules().CallIfDefined(kRoom, "ViewState", Value::array(), &lines)); });
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "magic stone: the ring out of order");
  EXPECT_EQ(lines[1], "slots 1 to 14 hold stones 1, 3, 8, 12, 7, 2, 10, 4, 14, 9, 6, 11, 5, 13");
  // The rules and the play button, so the ring is playable from the words alone.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[2].get<std::string>().find("the play button runs the ring"), std::string::npos) << lines[2].get<std::string>();
}

// ---- replay ----------------------------------------------------------------------------------

// Two replays in one visit: each starts from the start arrangement with the
// stone shut, is solved by swaps and ends in the results window; the
// story's record stays untouched.
TEST(RingReplay, TwoReplaysStartOverAndEndInTheResultsWindow) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_onmagicstone"] = 1;
  r.Profile()["progress"]["std"]["win_onmagicstone"]["state"] = ToValue(Ordered());
  const Value story = r.Profile()["progress"]["std"]["win_onmagicstone"];
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  auto locked = [&] { return s.InputOn(game::interface_impl::kLock); };
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(4));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), "mg_onmagicstone");
    auto& room = *r.P().modules().Get<mg_onmagicstone>("mg_onmagicstone");
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    for (int slot = 1; slot <= tab::kSlots; ++slot) EXPECT_EQ(room.StoneOn(slot), Start()[slot - 1]);
    EXPECT_EQ(s.Get(mg_onmagicstone::kOpen, plat::Prop::Frame), 0);
    EXPECT_EQ(s.Get(mg_onmagicstone::Frame(5), plat::Prop::Alpha), 0);
    EXPECT_TRUE(r.P().input().TakesInput(mg_onmagicstone::kGame));
    // Each slot from 2 on gets its stone by one swap.
    for (int slot = 2; slot <= tab::kSlots; ++slot) {
      if (room.StoneOn(slot) == slot) continue;
      const plat::Point from = s.ToField(mg_onmagicstone::Stone(slot));
      const plat::Point to = s.ToField(mg_onmagicstone::kGame, tab::At(slot));
      r.F().Run([&] {
        plat::Input& in = r.P().input();
        in.PointerMove(from);
        in.PointerDown(from);
        in.PointerMove({(from.x + to.x) / 2, (from.y + to.y) / 2});
        in.PointerMove(to);
        in.PointerUp(to);
      });
      for (double t = 0; t < 3 && locked(); t += 0.05) r.H().Advance(0.05);
      ASSERT_EQ(room.StoneOn(slot), slot);
    }
    ASSERT_TRUE(r.H().Click(std::string(mg_onmagicstone::kPlay)));
    for (double t = 0; t < 12 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_onmagicstone"));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["std"]["win_onmagicstone"], story);
  for (const std::string& seam : r.P().trace().Seams()) ADD_FAILURE() << seam;
}

}  // namespace
