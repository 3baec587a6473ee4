// The picture above the fireplace in Sophia's house, played in the room:
// the zoom into the panel, choosing and swapping tiles, the win that opens
// the birds' compartment, reset and skip, the hover, leaving with the panel
// open, and the arrangement kept in the profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/level4/rm_insophiashouse/fireplace_board.h"
#include "game/levels/level4/rm_insophiashouse/rm_insophiashouse.h"
#include "game/shared/hubs.h"
#include "game/shared/interface/interface.h"
#include "hospital_driver.h"
#include "platform/anim.h"
#include "platform/trace.h"

namespace {

namespace fb = game::fireplace_board;
using game::above_fireplace;

constexpr std::string_view kEagle = "use_eaglefeather", kCrow = "use_crowfeather";

class HouseDriver : public level4test::HospitalDriver<game::rm_insophiashouse> {
 public:
  HouseDriver() : HospitalDriver("assets/levels/level4/rm_insophiashouse/audio/", "opn_insophiashouse") {}
  // In the house after its first entry, with `done` done as well.
  void InRoom(const std::vector<std::string>& done) {
    std::vector<std::string> steps = level4test::Story("opn_insophiashouse", true);
    steps.insert(steps.end(), done.begin(), done.end());
    LoadWith(steps);
  }
  above_fireplace& Fire() { return Room().Fireplace(); }
};

class Fire : public ::testing::Test {
 protected:
  HouseDriver d;
  above_fireplace& F() { return d.Fire(); }
  // In the house with both feathers placed (or not), the close-up open.
  void Open(bool feathers = true) {
    d.InRoom(feathers ? std::vector<std::string>{std::string(kEagle), std::string(kCrow)}
                      : std::vector<std::string>{});
    d.Open("zz_abovefireplace");
    d.Settle();
  }
  // The gate inside the close-up opens the panel: zoom 1.5 s, fade 0.5 s.
  void Gate() {
    ASSERT_TRUE(d.Click(above_fireplace::kGate, 0));
    d.H().Advance(2.05);
  }
  void Pick(int part) { ASSERT_TRUE(d.Click(above_fireplace::Tile(part), 0)) << part; }
  // Two tiles picked and landed.
  void Swap(int a, int b) {
    Pick(a);
    Pick(b);
    d.H().Advance(0.55);
  }
  plat::Value Rec() { return d.H().Progress("win_abovefireplace"); }
  fb::Spot At(int part) {
    const plat::Point p = d.S().GetPos(above_fireplace::Tile(part));
    return {p.x, p.y};
  }
  void ExpectLaidOut(const fb::Tiles& t) {
    for (int i = 1; i <= fb::kPlaces; ++i) {
      const int part = t[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(At(part), fb::Pos(i).value()) << part << " at " << i;
      EXPECT_EQ(d.S().ParentName(above_fireplace::Tile(part)), above_fireplace::kGame) << part;
    }
  }
  bool Flying(int part) { return d.P().anim().Running(above_fireplace::Tile(part), plat::Channel::Pos); }
  double Glow(int part) { return d.Alpha(above_fireplace::Glow(part)); }
  double Scale(std::string_view o) { return d.S().Get(o, plat::Prop::ScaleX); }
  double SkipCharge() {
    double c = -1;
    d.F().Run([&] { c = game::interface::Of(d.P())->ButtonSkipGetTime(); });
    return c;
  }
  int Sounds() { return static_cast<int>(d.P().sound().Log().size()); }
};

TEST_F(Fire, PanelStaysHiddenBeforeBothFeathersButTheTilesAreLaid) {
  d.InRoom({std::string(kEagle)});
  d.Open("zz_abovefireplace");
  d.Settle();
  EXPECT_FALSE(F().Playable());
  EXPECT_FALSE(d.Shown(above_fireplace::kGame));
  EXPECT_FALSE(d.MinigameShown());
  ExpectLaidOut(fb::start);
  // Place 3 stands a unit lower than its row.
  EXPECT_EQ(At(fb::start[2]).y, -88);
  EXPECT_EQ(At(fb::start[1]).y, -89);
  // Nothing opens it yet, and a close leaves the buttons alone.
  d.F().Run([&] { F().OpenMg(2, ""); });
  EXPECT_FALSE(d.Locked());
  EXPECT_FALSE(F().Active());
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_TRUE(d.Look().empty() || d.LookText().find("picture above the fireplace") == std::string::npos);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, SecondFeatherZoomsInThenRunsItsEndAndStartsTheMinigame) {
  d.InRoom({std::string(kEagle)});
  d.Hold({"inv_crowfeather"});
  d.Open("zz_abovefireplace");
  d.Settle();
  int ended = 0;
  bool locked_then = true, shown_then = true;
  d.F().Run([&] {
    game::CmnOf(d.P())->AddSubscriber("use_crowfeather_end", [&] {
      ++ended;
      locked_then = d.Locked();
      shown_then = d.MinigameShown();
    });
  });
  d.ClearSounds();
  // The feather's animation, then the zoom, frame by frame.
  ASSERT_TRUE(d.Drop("inv_crowfeather", "obj_abovefireplace_use_crowfeather", 0));
  for (int frame = 0; frame < 300 && !d.Played(above_fireplace::kZoomSound); ++frame) d.H().Advance(1.0 / 60);
  EXPECT_TRUE(d.Done(kCrow));
  EXPECT_LT(d.FirstPlay("aud_use_feather4"), d.FirstPlay(above_fireplace::kZoomSound)) << "the feather's sound first";
  EXPECT_TRUE(d.Locked());
  EXPECT_TRUE(F().Active());
  EXPECT_EQ(d.Plays(above_fireplace::kZoomSound), 1);
  // The back holds for 0.3 s, then grows to 1.5 and moves to (107, 99) by 1.5 s.
  struct At {
    double t, scale, x, y, panel;
  };
  double now = 0;
  for (const At& a : {At{0.3, 1, 0, 0, 0}, At{0.9, 1.25, 53.5, 49.5, 0}, At{1.45, 1.479, 102.5, 94.9, 0}}) {
    d.H().Advance(a.t - now);
    now = a.t;
    EXPECT_NEAR(Scale(above_fireplace::kBack), a.scale, 0.01) << a.t;
    EXPECT_NEAR(d.S().GetPos(above_fireplace::kBack).x, a.x, 0.5) << a.t;
    EXPECT_NEAR(d.S().GetPos(above_fireplace::kBack).y, a.y, 0.5) << a.t;
    EXPECT_NEAR(d.Alpha(above_fireplace::kGame), a.panel, 1e-6) << a.t;
  }
  EXPECT_EQ(ended, 0);
  d.H().Advance(0.3);
  EXPECT_NEAR(d.Alpha(above_fireplace::kGame), 0.5, 0.06);
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(ended, 0);
  d.H().Advance(0.25);
  // Unlocked, the step's end, then the minigame.
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(locked_then);
  EXPECT_FALSE(shown_then);
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Shown(above_fireplace::kGame));
  EXPECT_TRUE(d.TakesInput(above_fireplace::Tile(22)));
  EXPECT_EQ(d.S().GetPos(above_fireplace::kBack), (plat::Point{0, 0}));
  EXPECT_EQ(Scale(above_fireplace::kBack), 1);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, ChoosingAgainLetsGoSilentlyAndAnyTwoTilesSwap) {
  Open();
  Gate();
  d.ClearSounds();
  Pick(22);
  EXPECT_EQ(d.Plays(above_fireplace::kSelectSound), 1);
  EXPECT_EQ(F().Chosen(), 22);
  EXPECT_FALSE(d.Locked());
  d.H().Advance(0.25);
  EXPECT_NEAR(Glow(22), 1, 1e-6);
  // Again on the same tile: let go, no sound.
  d.ClearSounds();
  Pick(22);
  EXPECT_EQ(F().Chosen(), 0);
  EXPECT_EQ(Sounds(), 0);
  d.H().Advance(0.25);
  EXPECT_NEAR(Glow(22), 0, 1e-6);
  // Opposite corners trade places; the arrangement is stored at once.
  Pick(22);
  d.H().Advance(0.25);
  d.ClearSounds();
  Pick(13);
  EXPECT_EQ(d.Plays(above_fireplace::kClickSound), 1);
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(F().Chosen(), 0);
  const fb::Tiles swapped = {13, 33, 21, 32, 11, 23, 31, 12, 22};
  EXPECT_EQ(fb::Read(Rec()["state"]), swapped);
  EXPECT_EQ(d.S().ParentName(above_fireplace::Tile(22)), above_fireplace::kFly);
  EXPECT_EQ(d.S().ParentName(above_fireplace::Tile(13)), above_fireplace::kFly);
  d.H().Advance(0.25);
  EXPECT_NEAR(At(22).x, (-67 + 183) / 2.0, 1);
  EXPECT_NEAR(At(13).y, (174 - 89) / 2.0, 1);
  EXPECT_EQ(d.Plays(above_fireplace::kLandSound), 0);
  d.H().Advance(0.3);
  EXPECT_EQ(d.Plays(above_fireplace::kLandSound), 1);
  EXPECT_FALSE(d.Locked());
  EXPECT_NEAR(Glow(22), 0, 1e-6);
  ExpectLaidOut(swapped);
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, SixSwapsCompleteThePictureAndOpenTheBirds) {
  Open();
  Gate();
  const auto way = fb::Solution(fb::start);
  ASSERT_EQ(way.size(), 6u);
  // The first brings two tiles home at once; each after one more.
  int left = 6;
  for (const auto& [a, b] : way) {
    ASSERT_FALSE(d.Done("win_abovefireplace"));
    d.ClearSounds();
    Swap(a, b);
    EXPECT_EQ(fb::SwapsLeft(F().Tiles()), --left);
  }
  EXPECT_EQ(fb::Differ(fb::start, F().Tiles()).size(), 9u);
  // The last landing tests the picture: won.
  EXPECT_EQ(d.Plays(above_fireplace::kLandSound), 1);
  EXPECT_EQ(d.Plays(above_fireplace::kWinSound), 1);
  EXPECT_TRUE(d.Locked());
  d.H().Advance(0.9);
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_NEAR(d.Alpha(above_fireplace::kGame), 1, 1e-6);
  d.H().Advance(0.45);
  EXPECT_EQ(d.Plays(above_fireplace::kOpenSound), 0);
  EXPECT_NEAR(d.Alpha(above_fireplace::kGame), 0.2, 0.1);
  // The compartment opens 1.5 s after the win sound.
  d.H().Advance(0.15);
  EXPECT_EQ(d.Plays(above_fireplace::kOpenSound), 1);
  EXPECT_NEAR(d.Alpha(above_fireplace::kBirdsInside), 1, 1e-6);
  EXPECT_FALSE(d.Done("win_abovefireplace"));
  d.H().Advance(0.55);
  EXPECT_TRUE(d.Done("win_abovefireplace"));
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.P().profile_global()["noskipgames"]["win_abovefireplace"], plat::Value(1));
  EXPECT_EQ(d.F().CloseUp(), "zz_abovefireplace");
  const auto opened = [&] {
    for (std::string_view o : {above_fireplace::kGame, above_fireplace::kGate, above_fireplace::kBirdsClosed,
                               above_fireplace::kRoomClockGame})
      EXPECT_TRUE(d.Gone(o)) << o;
    for (std::string_view o : {above_fireplace::kBirdsOpen, above_fireplace::kBirdsInside}) EXPECT_NEAR(d.Alpha(o), 1, 1e-6) << o;
    for (std::string_view o : {above_fireplace::kRoomPaw, above_fireplace::kRoomSign}) {
      ASSERT_TRUE(d.S().Exists(o)) << o;
      EXPECT_NEAR(d.Alpha(o), 1, 1e-6) << o;
    }
    EXPECT_TRUE(d.TakesInput(above_fireplace::kBirdsOpenArea));
  };
  opened();
  // A load opens the compartment again, and the close-up does nothing more.
  d.Reload();
  d.Open("zz_abovefireplace");
  d.Settle();
  opened();
  EXPECT_FALSE(d.MinigameShown());
  d.Close();
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, ResetDoesNothingAtTheStartAndKeepsTheChosenTile) {
  Open();
  Gate();
  d.ClearSounds();
  d.Buttons("ButtonReset_Click");
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(Sounds(), 0);
  EXPECT_EQ(F().Tiles(), fb::start);
  Swap(22, 11);
  Pick(33);
  d.H().Advance(0.25);
  d.F().Run([&] { d.P().profile_global()["progress"]["ext"]["win_abovefireplace"]["skip"] = 1; });
  d.ClearSounds();
  d.Buttons("ButtonReset_Click");
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays(above_fireplace::kClickSound), 1);
  EXPECT_EQ(F().Tiles(), fb::start);
  EXPECT_EQ(Rec()["skip"], plat::Value(0));
  // Only the two tiles swapped go back, on the panel itself.
  for (int part : fb::solved) EXPECT_EQ(Flying(part), part == 22 || part == 11) << part;
  EXPECT_EQ(d.S().ParentName(above_fireplace::Tile(22)), above_fireplace::kGame);
  EXPECT_EQ(F().Chosen(), 33);
  d.H().Advance(0.55);
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(d.Plays(above_fireplace::kLandSound), 1);
  ExpectLaidOut(fb::start);
  EXPECT_NEAR(Glow(33), 1, 1e-6);
  // The choice made before the reset swaps with the next tile.
  Pick(21);
  d.H().Advance(0.55);
  EXPECT_EQ(F().Tiles(), (fb::Tiles{22, 21, 33, 32, 11, 23, 31, 12, 13}));
}

TEST_F(Fire, SkipFliesOnlyTheMisplacedTilesThenWinsUncounted) {
  Open();
  Gate();
  Swap(22, 11);
  d.ClearSounds();
  d.Buttons("MinigameSkip");
  EXPECT_TRUE(d.Locked());
  EXPECT_EQ(d.Plays(above_fireplace::kClickSound), 1);
  EXPECT_EQ(Rec()["skip"], plat::Value(1));
  EXPECT_EQ(F().Tiles(), fb::solved);
  for (int part : fb::solved) EXPECT_EQ(Flying(part), part != 22 && part != 11) << part;
  d.H().Advance(0.55);
  EXPECT_EQ(d.Plays(above_fireplace::kLandSound), 1);
  EXPECT_EQ(d.Plays(above_fireplace::kWinSound), 1);
  ExpectLaidOut(fb::solved);
  d.H().Advance(2.1);
  EXPECT_TRUE(d.Done("win_abovefireplace"));
  EXPECT_FALSE(d.Locked());
  EXPECT_EQ(Rec()["skip"], plat::Value(1));
  EXPECT_FALSE(d.P().profile_global()["noskipgames"].contains("win_abovefireplace"));
}

TEST_F(Fire, LeavingWithThePanelOpenAndReopeningByTheGate) {
  Open();
  Gate();
  Swap(22, 13);
  d.H().Advance(3);
  const double charge = SkipCharge();
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_FALSE(F().Active());
  EXPECT_NEAR(plat::Num(Rec()["skiptimer"]), charge, 0.02);
  // Back: the tiles as saved, the panel hidden until the gate.
  d.Open("zz_abovefireplace");
  d.Settle();
  const fb::Tiles swapped = {13, 33, 21, 32, 11, 23, 31, 12, 22};
  ExpectLaidOut(swapped);
  EXPECT_FALSE(d.Shown(above_fireplace::kGame));
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_FALSE(d.Click(above_fireplace::Tile(22), 0));
  Gate();
  EXPECT_TRUE(d.MinigameShown());
  EXPECT_FALSE(d.Locked());
  EXPECT_TRUE(d.Shown(above_fireplace::kGame));
  EXPECT_NEAR(SkipCharge(), charge, 0.05);
  EXPECT_EQ(F().Tiles(), swapped);
  // Leaving before the panel opens leaves the buttons alone.
  d.Close();
  d.Open("zz_abovefireplace");
  d.Settle();
  d.Close();
  EXPECT_FALSE(d.MinigameShown());
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, HoverGrowsTheTileAndSoundsOnlyForALongChange) {
  Open();
  Gate();
  const std::string tile = above_fireplace::Tile(32);
  d.ClearSounds();
  ASSERT_TRUE(d.H().Enter(tile));
  EXPECT_EQ(d.Plays(above_fireplace::kHoverSound), 1);
  d.H().Advance(0.15);
  EXPECT_GT(Scale(tile), 1.01);
  EXPECT_LT(Scale(tile), 1.04);
  d.H().Advance(0.2);
  EXPECT_NEAR(Scale(tile), 1.05, 1e-6);
  ASSERT_TRUE(d.H().Leave(tile));
  d.H().Advance(0.35);
  EXPECT_NEAR(Scale(tile), 1, 1e-6);
  // From 1.03 the rest takes 0.12 s: quiet.
  d.S().SetScale(tile, 1.03, 1.03);
  d.ClearSounds();
  d.F().Run([&] { F().FocusPart(32, 1); });
  EXPECT_EQ(d.Plays(above_fireplace::kHoverSound), 0);
  d.H().Advance(0.2);
  EXPECT_NEAR(Scale(tile), 1.05, 1e-6);
}

TEST_F(Fire, ArrangementKeptOverLoadsAndAnUnreadableOneStartsOver) {
  Open();
  Gate();
  Swap(31, 12);
  const fb::Tiles swapped = {22, 33, 21, 32, 11, 23, 12, 31, 13};
  ASSERT_EQ(F().Tiles(), swapped);
  d.Reload();
  EXPECT_EQ(F().Tiles(), swapped);
  EXPECT_EQ(F().Chosen(), 0);
  EXPECT_FALSE(F().Active());
  d.Open("zz_abovefireplace");
  ExpectLaidOut(swapped);
  d.Close();
  for (const char* bad : {"[22,33,21,32,11,23,12,31,31]", "[22,33,21,32,11,23,12,31]", "[22,33,21,32,11,23,12,31,14]",
                          "\"mixed\""}) {
    d.F().Run([&] { d.P().profile_global()["progress"]["ext"]["win_abovefireplace"]["state"] = plat::Value::parse(bad); });
    const int before = d.TraceCount("[abovefireplace]");
    d.Reload();
    EXPECT_EQ(F().Tiles(), fb::start) << bad;
    EXPECT_EQ(fb::Read(Rec()["state"]), fb::start) << bad;
    EXPECT_EQ(d.TraceCount("[abovefireplace]"), before + 1) << bad;
  }
}

// A skip cut short by leaving the game wins as the gate opens the panel.
TEST_F(Fire, SolvedSaveWinsWhenTheGateOpensThePanel) {
  d.InRoom({std::string(kEagle), std::string(kCrow)});
  d.F().Run([&] {
    plat::Value& r = d.P().profile_global()["progress"]["ext"]["win_abovefireplace"];
    r["state"] = fb::Write(fb::solved);
    r["skip"] = 1;
  });
  d.Reload();
  d.Open("zz_abovefireplace");
  d.Settle();
  EXPECT_FALSE(d.Done("win_abovefireplace"));
  Gate();
  EXPECT_TRUE(d.Locked());
  d.H().Advance(2.1);
  EXPECT_TRUE(d.Done("win_abovefireplace"));
  EXPECT_FALSE(d.P().profile_global()["noskipgames"].contains("win_abovefireplace"));
}

// Each piece's words say where it lies now and what it shows, as the state
// lines do; a swap, a reset and a reload carry them along.
TEST_F(Fire, EachPieceIsNamedByItsPlaceAndFollowsTheSwaps) {
  Open();
  Gate();
  const auto words = [&](int part) { return d.S().ShownText(above_fireplace::Tile(part)); };
  EXPECT_EQ(words(22), "the piece at row 1, column 1, showing row 2, column 2");
  EXPECT_EQ(words(13), "the piece at row 3, column 3, showing row 3, column 1");
  Pick(22);
  Pick(13);
  // Named by the place each flies to, from the swap on.
  EXPECT_EQ(words(22), "the piece at row 3, column 3, showing row 2, column 2");
  EXPECT_EQ(words(13), "the piece at row 1, column 1, showing row 3, column 1");
  d.H().Advance(0.55);
  EXPECT_EQ(words(33), "the piece at row 1, column 2, showing row 3, column 3");
  d.Reload();
  d.Open("zz_abovefireplace");
  d.Settle();
  EXPECT_EQ(words(13), "the piece at row 1, column 1, showing row 3, column 1");
  Gate();
  d.F().Run([&] { F().Reset(); });
  EXPECT_EQ(words(22), "the piece at row 1, column 1, showing row 2, column 2");
  EXPECT_EQ(d.Seams(), std::vector<std::string>{});
}

TEST_F(Fire, ViewTellsEachPlaceAndTheChoice) {
  Open();
  EXPECT_EQ(d.LookText().find("picture above the fireplace"), std::string::npos);
  Gate();
  Swap(22, 11);
  Pick(33);
  const std::vector<std::string> look = d.Look();
  ASSERT_EQ(look.size(), 10u);
  EXPECT_NE(look[0].find("picture above the fireplace"), std::string::npos);
  EXPECT_NE(look[1].find("row 1, column 1 at "), std::string::npos) << look[1];
  EXPECT_NE(look[1].find(": the piece of row 1, column 1, in its place"), std::string::npos) << look[1];
  EXPECT_NE(look[2].find(": the piece of row 3, column 3, chosen"), std::string::npos) << look[2];
  EXPECT_NE(look[3].find(": the piece of row 1, column 2"), std::string::npos) << look[3];
  EXPECT_EQ(look[3].find("in its place"), std::string::npos) << look[3];
  // A number that is no tile is logged and changes nothing.
  d.F().Run([&] { F().ChoosePart(44); });
  EXPECT_EQ(F().Chosen(), 33);
  EXPECT_EQ(d.TraceCount("[abovefireplace] no tile 44"), 1);
}

}  // namespace
