// The car chase on the real game: the start screen, the traffic pairs with
// one lane always free, hits and lives, the reset, the win to the street
// before the home, the skip and the no-skip record.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_pursuit/mg_pursuit.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "level1_fixture.h"
#include "platform/anim.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace {

using game::mg_pursuit;
namespace tune = game::mg_pursuit_tuning;

constexpr std::string_view kRoom = "mg_pursuit";
constexpr std::string_view kGo = "txt_pursuit_start";

class Pursuit : public ::testing::Test {
 protected:
  level1test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  mg_pursuit& Room() { return *f_.P().modules().Get<mg_pursuit>(kRoom); }
  game::common_impl& Core() { return *f_.P().modules().Get<game::common_impl>("common_impl"); }
  bool Done(std::string_view step) { return game::progress::IsDone(H().Progress(step)); }
  plat::Value& Global() { return f_.P().profile_global(); }

  // The chase entered after its arrival video (already seen).
  void Enter() {
    f_.Start();
    H().Advance(1);
    f_.Run([&] { Core().SetEventDone("opn_pursuit"); });
    f_.Run([&] { f_.Common().GotoRoom(kRoom); });
    H().Advance(2);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  void Go() {
    ASSERT_TRUE(H().Click(kGo));
    H().Advance(tune::kTick / 2);
  }
  int FreeLane() {
    for (int l = 1; l <= 3; ++l)
      if (Room().lanes()[static_cast<std::size_t>(l)].kind == 0) return l;
    return 0;
  }
  int FreeLanes() {
    int n = 0;
    for (int l = 1; l <= 3; ++l) n += Room().lanes()[static_cast<std::size_t>(l)].kind == 0;
    return n;
  }
  // During a change from lane 2 to lane 1, a car put in `lane` reaches the player.
  void HitDuringChange(int lane) {
    Enter();
    Go();
    ASSERT_TRUE(H().Click("spr_pursuit_btn_left_1"));
    H().Advance(0.2);
    f_.Run([&] {
      for (int l = 1; l <= 3; ++l) Room().PlaceForTest(l, 0, 0);
      Room().PlaceForTest(lane, 1, mg_pursuit::kRoadSegments - 0.5);
    });
    H().Advance(tune::kTick);
    EXPECT_EQ(Room().life(), 2);
    EXPECT_EQ(Room().car_gone(), 0);
  }
  // One tick; with steer, a click towards the free lane whenever the controls take it.
  void Tick(bool steer) {
    if (steer) {
      const int free = FreeLane();
      if (free != 0 && free != Room().road_pos())
        H().Click(free < Room().road_pos() ? "spr_pursuit_btn_left_1" : "spr_pursuit_btn_right_1");
    }
    H().Advance(tune::kTick);
  }
};

TEST_F(Pursuit, TheStartScreenWaitsForGoWithTwoCarsPlacedAndHidden) {
  Enter();
  EXPECT_FALSE(Room().in_move());
  EXPECT_TRUE(S().InputOn(kGo));
  EXPECT_EQ(FreeLanes(), 1);
  for (int l = 1; l <= 3; ++l) {
    const auto& lane = Room().lanes()[static_cast<std::size_t>(l)];
    if (lane.kind == 0) continue;
    EXPECT_EQ(lane.pos, mg_pursuit::kCarStartSegment);
    EXPECT_EQ(S().Get("obj_pursuit_car_" + std::to_string(lane.kind), plat::Prop::Alpha), 0);
  }
  EXPECT_FALSE(S().TimerRunning(mg_pursuit::kMoveTimer));
  // The controls do nothing before Go: their faces take no input.
  EXPECT_FALSE(H().Click("spr_pursuit_btn_left_1"));
  Go();
  EXPECT_TRUE(Room().in_move());
  EXPECT_FALSE(S().InputOn(kGo));
  EXPECT_TRUE(S().TimerRunning(mg_pursuit::kMoveTimer));
  EXPECT_GT(Room().move_speed(), tune::kStartSpeed);
}

TEST_F(Pursuit, ExactlyOneLaneStaysFreeAndEachPairMovesInStep) {
  Enter();
  Go();
  int passes_seen = 0;
  for (int i = 0; i < 2500 && !Room().in_win(); ++i) {
    const int before = Room().car_gone();
    Tick(true);
    if (Room().in_reset() || Room().in_win()) break;
    ASSERT_EQ(FreeLanes(), 1) << "tick " << i;
    std::vector<double> pos;
    for (int l = 1; l <= 3; ++l)
      if (Room().lanes()[static_cast<std::size_t>(l)].kind != 0) pos.push_back(Room().lanes()[static_cast<std::size_t>(l)].pos);
    ASSERT_EQ(pos.size(), 2u);
    EXPECT_DOUBLE_EQ(pos[0], pos[1]) << "tick " << i;
    passes_seen += Room().car_gone() - before;
  }
  EXPECT_GE(passes_seen, 2);
}

TEST_F(Pursuit, ALaneChangeOutOfTheRoadIsIgnored) {
  Enter();
  Go();
  ASSERT_TRUE(H().Click("spr_pursuit_btn_left_1"));
  H().Advance(1.1);
  EXPECT_EQ(Room().road_pos(), 1);
  EXPECT_FALSE(S().InputOn("spr_pursuit_btn_left_1"));
  f_.Run([&] { Room().BtnClick(-1); });
  EXPECT_EQ(Room().road_pos(), 1);
  EXPECT_FALSE(f_.P().anim().Running("spr_pursuit_wheel", plat::Channel::Angle));
  // Not locked: the other control still takes the click.
  EXPECT_TRUE(H().Click("spr_pursuit_btn_right_1"));
}

TEST_F(Pursuit, ThreeHitsResetTheRunAndGoStartsItAgain) {
  Enter();
  Go();
  // Stay in a taken lane: every pair in the player's lane is a hit.
  int lives = 3;
  for (int i = 0; i < 4000 && !Room().in_reset(); ++i) {
    Tick(false);
    if (Room().life() < lives) {
      EXPECT_EQ(Room().life(), lives - 1);
      EXPECT_EQ(Room().in_crash(), 1);
      lives = Room().life();
    }
  }
  ASSERT_TRUE(Room().in_reset());
  for (int i = 0; i < 2000 && S().TimerRunning(mg_pursuit::kMoveTimer); ++i) H().Advance(tune::kTick);
  H().Advance(0.5);
  EXPECT_EQ(Room().life(), 3);
  EXPECT_EQ(Room().car_gone(), 0);
  EXPECT_EQ(Room().move_speed(), tune::kStartSpeed);
  EXPECT_EQ(plat::Num(H().Progress("win_pursuit")["skip"]), 0);
  EXPECT_TRUE(Room().in_move());
  EXPECT_EQ(FreeLanes(), 1);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(S().Get("spr_pursuit_life_" + std::to_string(n), plat::Prop::Alpha), 1);
  EXPECT_TRUE(S().InputOn(kGo));
  // The reset button is ignored while the start screen waits.
  f_.Run([&] { Room().Reset(); });
  EXPECT_TRUE(S().InputOn(kGo));
  Go();
  EXPECT_FALSE(Room().in_reset());
  EXPECT_TRUE(S().TimerRunning(mg_pursuit::kMoveTimer));
}

TEST_F(Pursuit, TheResetButtonDoesNothingBeforeTheFirstGo) {
  Enter();
  f_.Run([&] { Room().Reset(); });
  EXPECT_FALSE(Room().in_reset());
}

// Drives to the win: the steering player dodges every pair.
TEST_F(Pursuit, TwentyPassesWinOpenTheStreetAndRecordTheWinWithoutSkip) {
  Enter();
  Go();
  for (int i = 0; i < 6000 && Room().in_win() == 0; ++i) Tick(true);
  ASSERT_EQ(Room().car_gone(), 20);
  EXPECT_EQ(Room().life(), 3) << "a player steering into the free lane is never hit";
  for (int i = 0; i < 6000 && !Done("win_pursuit"); ++i) H().Advance(tune::kTick);
  ASSERT_TRUE(Done("win_pursuit"));
  EXPECT_EQ(Room().road_pos(), 1);
  EXPECT_EQ(plat::Num(Global()["noskipgames"]["win_pursuit"]), 1);
  H().Advance(3);
  auto& map = f_.Hubs().game.map_rooms;
  EXPECT_TRUE(map["rm_nearhome"].open);
  EXPECT_TRUE(map["rm_doctorstudy"].blocked);
  // The won chase leads into the street's first arrival.
  EXPECT_EQ(f_.OnScreen(), "rm_nearhome");
  EXPECT_TRUE(Done("opn_nearhome"));
  EXPECT_FALSE(S().TimerRunning(mg_pursuit::kMoveTimer));
  EXPECT_FALSE(S().InputOn(game::interface_impl::kLock));
  // A chapter load puts the map back as the win left it, in the street.
  const auto escapes = [&] {
    const std::string line = "[video] resource vid_fullscreen_video = assets/levels/level1/rm_doctorstudy/vid_runingaway";
    int n = 0;
    for (const std::string& l : H().TraceLines()) n += l == line;
    return n;
  };
  const int escapes_before = escapes();
  f_.Reload();
  H().Advance(2);
  auto& again = f_.Hubs().game.map_rooms;
  EXPECT_TRUE(again["rm_nearhome"].open);
  EXPECT_TRUE(again["rm_doctorstudy"].blocked);
  // Neither the study's escape nor the won chase runs again.
  H().Advance(15);
  EXPECT_EQ(escapes(), escapes_before);
  EXPECT_EQ(f_.OnScreen(), "rm_nearhome");
  EXPECT_FALSE(S().InputOn(game::interface_impl::kLock));
  EXPECT_FALSE(S().TimerRunning(mg_pursuit::kMoveTimer));
}

// The view's words are enough to win: each tick the steering reads only the
// lines a player is shown.
TEST_F(Pursuit, TheViewTellsWhereToSteerAndTheChaseIsWonByIt) {
  Enter();
  const std::vector<std::string> start = Room().ViewState();
  ASSERT_EQ(start.size(), 8u);
  EXPECT_EQ(start[0], "chase: waiting for Go");
  EXPECT_EQ(start[1], "car: middle lane");
  int free = 0;
  for (std::size_t i = 2; i < 5; ++i) free += start[i].ends_with(": free");
  EXPECT_EQ(free, 1);
  EXPECT_EQ(start[5], "lives: 3");
  EXPECT_EQ(start[6], "to pass: 20");
  EXPECT_EQ(start[7], "rules: Get away from the pursuers. Cars and obstacles come two abreast: use the left and right "
                      "controls to move into the free lane. Three crashes and the chase starts over.");
  Go();
  const std::vector<std::string_view> names = {"left", "middle", "right"};
  for (int i = 0; i < 6000 && Room().in_win() == 0; ++i) {
    const std::vector<std::string> v = Room().ViewState();
    int car = 0, open = 0;
    for (int l = 0; l < 3; ++l) {
      if (v[1].starts_with("car: " + std::string(names[static_cast<std::size_t>(l)]))) car = l + 1;
      if (v[static_cast<std::size_t>(2 + l)].ends_with(": free")) open = l + 1;
    }
    ASSERT_NE(car, 0) << v[1];
    if (open != 0 && open != car && v[1].find("changing") == std::string::npos)
      H().Click(open < car ? "spr_pursuit_btn_left_1" : "spr_pursuit_btn_right_1");
    H().Advance(tune::kTick);
  }
  EXPECT_EQ(Room().life(), 3);
  const std::vector<std::string> won = Room().ViewState();
  EXPECT_EQ(won[0], "chase: won, pulling over by the house");
  EXPECT_EQ(won[6], "to pass: 0");
  // The operation the front end asks for.
  plat::Value lines;
  f_.Run([&] { ASSERT_TRUE(f_.P().modules().CallIfDefined(kRoom, "ViewState", plat::Value::array(), &lines)); });
  ASSERT_TRUE(lines.is_array());
  EXPECT_EQ(lines.size(), 8u);
}

// Each caption of the chase, by the text the player reads.
TEST_F(Pursuit, EveryCaptionShowsItsText) {
  // From a saved game past the study's intro, so that only the chase speaks.
  f_.Start();
  H().Advance(1);
  f_.Run([&] {
    Core().SetEventDone("beg_level1");
    Core().SetEventDone("opn_pursuit");
  });
  f_.Reload();
  H().Advance(1);
  f_.Run([&] { f_.Common().GotoRoom(kRoom); });
  H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), kRoom);
  Go();
  const auto caption = [&] { return S().ShownText("txt_int_blackbartext"); };
  const auto hit = [&] {
    f_.Run([&] {
      for (int l = 1; l <= 3; ++l) Room().PlaceForTest(l, 0, 0);
      Room().PlaceForTest(Room().road_pos(), 1, mg_pursuit::kRoadSegments - 0.5);
    });
    H().Advance(tune::kTick);
  };
  const auto recover = [&] {
    for (int i = 0; i < 2000 && Room().in_crash() != 0; ++i) H().Advance(tune::kTick);
    ASSERT_EQ(Room().in_crash(), 0);
  };
  struct Case {
    int lives_after;
    const char* text;
  };
  for (const Case& c : {Case{2, "Careful! One more like that and we are done for."},
                        Case{1, "Careful! One more like that and we are done for."},
                        Case{0, "We crashed! Once more, from the start."}}) {
    hit();
    ASSERT_EQ(Room().life(), c.lives_after);
    H().Advance(1);  // a caption on screen fades out before the next one
    EXPECT_EQ(caption(), c.text) << c.lives_after;
    if (c.lives_after > 0) recover();
  }
  for (int i = 0; i < 2000 && S().TimerRunning(mg_pursuit::kMoveTimer); ++i) H().Advance(tune::kTick);
  H().Advance(4);
  Go();
  for (int i = 0; i < 6000 && Room().in_win() == 0; ++i) Tick(true);
  ASSERT_NE(Room().in_win(), 0);
  H().Advance(1);
  EXPECT_EQ(caption(), "We lost them! There is the house, let us stop here.");
  for (const std::string& l : H().TraceLines()) EXPECT_EQ(l.find("bbt_bbt_"), std::string::npos) << l;
}

TEST_F(Pursuit, ACarInTheLaneBeingLeftIsAHit) { HitDuringChange(2); }
TEST_F(Pursuit, ACarInTheLaneBeingEnteredIsAHit) { HitDuringChange(1); }

TEST_F(Pursuit, TwoHitsInOneTickCostTwoLivesWithOneCrashSoundAndRecoverToTheFirstSpeed) {
  Enter();
  Go();
  H().Advance(2);
  ASSERT_TRUE(H().Click("spr_pursuit_btn_left_1"));
  H().Advance(0.2);  // the change from 2 to 1 is under way: both lanes hit
  const double speed = Room().move_speed();
  f_.Run([&] {
    for (int l = 1; l <= 3; ++l) Room().PlaceForTest(l, 0, 0);
    Room().PlaceForTest(1, 1, mg_pursuit::kRoadSegments - 0.1);
    Room().PlaceForTest(2, 2, mg_pursuit::kRoadSegments - 0.1);
  });
  int crash_sounds = 0;
  H().Advance(tune::kTick);
  for (const plat::SoundInfo* snd : f_.P().sound().OnChannel(plat::SoundChannel::Effects))
    crash_sounds += snd->path == "assets/levels/level1/mg_pursuit/audio/aud_crash3";
  EXPECT_EQ(Room().life(), 1);
  EXPECT_EQ(crash_sounds, 1);
  EXPECT_EQ(Room().in_crash(), 1);
  // Braking to the crash speed, then back up to exactly the stored speed.
  bool braked = false;
  for (int i = 0; i < 3000 && Room().in_crash() != 0; ++i) {
    H().Advance(tune::kTick);
    braked = braked || Room().move_speed() <= tune::kCrashSpeed;
  }
  EXPECT_TRUE(braked);
  EXPECT_EQ(Room().in_crash(), 0);
  EXPECT_GE(Room().move_speed(), speed);
  EXPECT_LE(Room().move_speed(), speed * (1 + tune::kSpeedInc) * 1.0001);
}

TEST_F(Pursuit, ATreePairPastTheEndRestartsAtTheFarEndHidden) {
  Enter();
  Go();
  const auto& trees = Room().trees();
  for (int i = 0; i < 200 && trees[1] > mg_pursuit::kStartSegment + 50; ++i) H().Advance(tune::kTick);
  EXPECT_GE(trees[1], mg_pursuit::kStartSegment);
  EXPECT_LT(trees[1], mg_pursuit::kStartSegment + 10);
  EXPECT_EQ(S().Get("obj_pursuit_tree_11", plat::Prop::Alpha), 0);
}

TEST_F(Pursuit, ASkipWinsWithoutTheNoSkipRecord) {
  Enter();
  Go();
  H().Advance(1);
  f_.Run([&] { Room().Skip(); });
  EXPECT_EQ(Room().in_win(), 1);
  EXPECT_EQ(plat::Num(H().Progress("win_pursuit")["skip"]), 1);
  for (int i = 0; i < 6000 && !Done("win_pursuit"); ++i) H().Advance(tune::kTick);
  ASSERT_TRUE(Done("win_pursuit"));
  EXPECT_FALSE(Global()["noskipgames"].is_object() && Global()["noskipgames"].contains("win_pursuit"));
}

// Lost three times over, then skipped at the start screen of the reset: the
// car starts again and drives into the win; seven left trees around the
// winning house lose their picture, the right ones stay.
TEST_F(Pursuit, ASkipAtTheResetsStartScreenDrivesIntoTheWin) {
  Enter();
  Go();
  for (int i = 0; i < 4000 && !Room().in_reset(); ++i) Tick(false);
  for (int i = 0; i < 2000 && S().TimerRunning(mg_pursuit::kMoveTimer); ++i) H().Advance(tune::kTick);
  ASSERT_TRUE(S().InputOn(kGo));
  f_.Run([&] { Room().Skip(); });
  EXPECT_FALSE(Room().in_reset());
  EXPECT_TRUE(S().TimerRunning(mg_pursuit::kMoveTimer));
  EXPECT_EQ(Room().in_win(), 1);
  for (int i = 0; i < 6000 && !Done("win_pursuit"); ++i) H().Advance(tune::kTick);
  ASSERT_TRUE(Done("win_pursuit"));
  int left_hidden = 0;
  for (int i = 1; i <= mg_pursuit::kTrees; ++i) {
    left_hidden += !S().Visible("spr_pursuit_tree_1" + std::to_string(i));
    EXPECT_TRUE(S().Visible("spr_pursuit_tree_2" + std::to_string(i))) << i;
  }
  EXPECT_EQ(left_hidden, 7);
  bool win_house = false;
  for (const auto& h : Room().houses(1)) win_house = win_house || h.kind == mg_pursuit::kWinHouse;
  EXPECT_TRUE(win_house) << "the car stands before the winning house";
}

// A replay from the extras room under "secret", won twice in one start of the game.
TEST(PursuitReplay, EndsInTheResultsWindowAndASecondReplayStartsAfresh) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_pursuit"] = 1;
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    r.Section("minigame");
    ASSERT_TRUE(r.Play());
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "mg_pursuit");
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    auto& room = *r.P().modules().Get<mg_pursuit>("mg_pursuit");
    EXPECT_FALSE(room.in_move());
    EXPECT_EQ(room.car_gone(), 0);
    EXPECT_EQ(room.road_pos(), 2);
    EXPECT_TRUE(s.Visible("grm_pursuit_doctorstudy") && s.InputOn("grm_pursuit_doctorstudy"));
    ASSERT_TRUE(r.H().Click("txt_pursuit_start"));
    for (int i = 0; i < 8000 && !(s.Visible(window) && s.InputOn(window)); ++i) {
      int free = 0;
      for (int l = 1; l <= 3; ++l)
        if (room.lanes()[static_cast<std::size_t>(l)].kind == 0) free = l;
      if (room.in_win() == 0 && free != 0 && free != room.road_pos())
        r.H().Click(free < room.road_pos() ? "spr_pursuit_btn_left_1" : "spr_pursuit_btn_right_1");
      r.H().Advance(tune::kTick);
    }
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_FALSE(r.G().map_rooms["rm_nearhome"].open) << "a replay leaves the map alone";
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
}

}  // namespace

// The skip button refused says why in words: still charging in the casual
// mode, no skips at all in the hard one.
TEST_F(Pursuit, ARefusedSkipSaysWhyInWords) {
  struct Case {
    int mode;
    const char* text;
  };
  for (const Case& c : {Case{0, "The skip is not ready yet."}, Case{2, "There are no skips in this game mode."}}) {
    SCOPED_TRACE(c.mode);
    level1test::Fixture f;
    f.Start();
    f.H().Advance(1);
    f.Run([&] {
      f.P().modules().Get<game::common_impl>("common_impl")->SetEventDone("opn_pursuit");
      f.P().profile_global()["gamemode"] = c.mode;
      f.Common().UpdateGameMode(c.mode);
      f.Common().GotoRoom(kRoom);
    });
    f.H().Advance(2);
    ASSERT_TRUE(f.H().Click(kGo));
    f.H().Advance(0.5);
    ASSERT_TRUE(f.H().Click("obj_int_button_skip_button"));
    f.H().Advance(0.5);
    EXPECT_EQ(f.H().Text("txt_int_dialog"), c.text);
    EXPECT_FALSE(f.H().TraceHas("seam:"));
  }
}
