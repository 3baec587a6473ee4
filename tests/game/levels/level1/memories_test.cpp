// The memories minigame on the real game: the pieces' values, the clouds'
// travel and the win tolerance, stage changes and re-entries, the reset, the
// skip's voiced lines, the first and the skipped win back to the street's
// clock, and replays from the extras room.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../menu/extras_fixture.h"
#include "game/interface/int_dialog_secretroom.h"
#include "game/interface/interface_impl.h"
#include "game/levels/common/common_impl.h"
#include "game/levels/level1/mg_memories/mg_memories.h"
#include "game/shared/hubs.h"
#include "game/shared/progress.h"
#include "level1_fixture.h"
#include "platform/input.h"
#include "platform/sound.h"

namespace {

using game::mg_memories;
using plat::Value;
namespace tab = game::mg_memories_tables;

constexpr std::string_view kRoom = "mg_memories";

std::string Cloud(int c) { return "spr_memories_cloud_" + std::to_string(c); }
std::string Thread(int c) { return "spr_memories_thread_" + std::to_string(c); }
std::string Voice(int line) {
  return "assets/levels/level1/mg_memories/audio/aud_memories_1_" + std::to_string(line) + "_voc";
}
Value Fr(double a, double b, double c) { return Value::array({a, b, c}); }
Value StateOf(Value f, int stage, Value started) { return Value::array({std::move(f), stage, std::move(started)}); }

// The real game with the street and a player's moves.
class Game {
 public:
  explicit Game(level1test::Options o = {}) : f_(o) {}
  level1test::Fixture f_;
  hoatest::Harness& H() { return f_.H(); }
  plat::Scene& S() { return f_.S(); }
  plat::Platform& P() { return f_.P(); }
  mg_memories& Room() { return *P().modules().Get<mg_memories>(kRoom); }
  game::common_impl& Core() { return *P().modules().Get<game::common_impl>("common_impl"); }
  Value& Rec() { return game::progress::RecordInUse(P(), "win_memories"); }
  Value& Global() { return P().profile_global(); }
  bool Locked() { return S().InputOn(game::interface_impl::kLock); }
  int Achiev(const std::string& name) {
    const Value& a = Global()["achiev"];
    return a.contains(name) ? plat::ToInt(a[name][0], 0) : 0;
  }

  // A saved game past the study's intro; the minigame entered from the street
  // with the state given (none: as the chapter load leaves it).
  void Enter(std::optional<Value> state = std::nullopt, bool opened = true) {
    f_.Start();
    H().Advance(1);
    f_.Run([&] {
      Core().SetEventDone("beg_level1");
      Core().SetEventDone("win_pursuit");
      Core().SetEventDone("opn_nearhome");
      // The first notice's tutorial was answered before: its bubble would
      // hold the win's notices.
      Core().SetEventDone("tutor_11");
      if (opened) Core().SetEventDone("opn_memories");
    });
    f_.Reload();
    H().Advance(1);
    if (state) f_.Run([&] { Rec()["state"] = *state; });
    GoIn();
  }
  void GoIn() {
    f_.Run([&] { f_.Common().GotoRoom(kRoom); });
    H().Advance(1.1);
    ASSERT_EQ(f_.OnScreen(), kRoom);
  }
  void Settle(double most = 30) {
    for (double t = 0; t < most && Locked(); t += 0.1) H().Advance(0.1);
    H().Advance(0.1);
  }
  // A player's drag of cloud c from where it hangs to field y.
  void DragTo(int c, double y) {
    f_.Run([&] {
      plat::Input& in = P().input();
      const plat::Point from = S().ToField(Cloud(c));
      in.PointerMove(from);
      in.PointerDown(from);
      in.PointerMove({from.x, (from.y + y) / 2});
      in.PointerMove({from.x, y});
      in.PointerUp({from.x, y});
    });
  }
  void SolveStage(int stage, int except = 0) {
    for (int c = 1; c <= 3; ++c)
      if (c != except) DragTo(c, mg_memories::CloudY(tab::kWinState[stage - 1][c - 1]));
  }
};

class Memories : public ::testing::Test, public Game {};

// The pieces at stage 1's start fractions, computed and on screen once the
// first opening has played.
TEST_F(Memories, PieceValuesAtTheStartOfStageOne) {
  struct Case {
    int pic;
    std::optional<double> y, x, alpha, scale;
    double dark;
  };
  const std::vector<Case> cases = {
      {1, 184, 528, 0.6, 0.6, 0.25},
      {3, std::nullopt, 763, 1, 1, 0.3},
      {6, 415, std::nullopt, std::nullopt, std::nullopt, 0.2},
      {8, 413, 787, 0, 0.2, 0.25},
  };
  Enter(std::nullopt, false);
  EXPECT_TRUE(Locked()) << "the first opening holds the input";
  Settle();
  EXPECT_TRUE(game::progress::IsDone(H().Progress("opn_memories")));
  const mg_memories::Fractions f{0.7, 0.2, 0.6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pic);
    const std::string piece = "obj_memories_picture_1_" + std::to_string(c.pic);
    // The place of the piece in each cloud's list.
    auto place = [&](int cloud) -> std::optional<std::size_t> {
      const auto& m = tab::Moves(1, cloud);
      for (std::size_t i = 0; i < m.size(); ++i)
        if (m[i].pic == c.pic) return i;
      return std::nullopt;
    };
    ASSERT_EQ(place(1).has_value(), c.y.has_value());
    ASSERT_EQ(place(2).has_value(), c.x.has_value());
    ASSERT_EQ(place(3).has_value(), c.alpha.has_value());
    if (c.y) {
      EXPECT_NEAR(mg_memories::ReturnNewPos(1, 1, *place(1), f[0]), *c.y, 1e-9);
      EXPECT_NEAR(S().Get(piece, plat::Prop::Y), *c.y, 1e-6);
    }
    if (c.x) {
      EXPECT_NEAR(mg_memories::ReturnNewPos(1, 2, *place(2), f[1]), *c.x, 1e-9);
      EXPECT_NEAR(S().Get(piece, plat::Prop::X), *c.x, 1e-6);
    }
    if (c.alpha) {
      EXPECT_NEAR(S().Get(piece, plat::Prop::Alpha), *c.alpha, 1e-6);
      EXPECT_NEAR(S().Get(piece, plat::Prop::ScaleX), *c.scale, 1e-6);
      EXPECT_NEAR(S().Get(piece, plat::Prop::ScaleY), *c.scale, 1e-6);
    }
    EXPECT_NEAR(mg_memories::Darkness(1, c.pic, f), c.dark, 1e-9);
    EXPECT_NEAR(S().Get("spr_memories_picture_1_" + std::to_string(c.pic) + "_black", plat::Prop::Alpha), c.dark, 1e-6);
  }
  // Pieces only cloud 3 drives are never dark.
  for (auto [stage, pic] : {std::pair{2, 8}, std::pair{3, 13}})
    EXPECT_EQ(mg_memories::Darkness(stage, pic, {0, 1, 0}), 0) << stage << " " << pic;
}

TEST_F(Memories, ACloudStopsAtTheEndsOfItsTravel) {
  Enter(StateOf(Fr(0.7, 0.2, 0.6), 1, Fr(1, 0, 0)));
  Settle();
  struct Case {
    double to, y, thread, fraction;
  };
  for (const Case& c : {Case{-200, 45, 1, 0}, Case{900, 505, 7, 1}}) {
    SCOPED_TRACE(c.to);
    // Held beyond the end, then let go there.
    f_.Run([&] {
      plat::Input& in = P().input();
      const plat::Point from = S().ToField(Cloud(1));
      in.PointerMove(from);
      in.PointerDown(from);
      in.PointerMove({from.x, c.to});
    });
    EXPECT_EQ(S().Get(Cloud(1), plat::Prop::Y), c.y);
    EXPECT_EQ(S().Get(Thread(1), plat::Prop::ScaleY), c.thread);
    EXPECT_EQ(Room().StoredFractions()[0], 0.7) << "the stored fraction waits for the release";
    f_.Run([&] { P().input().PointerUp({S().ToField(Cloud(1)).x, c.to}); });
    EXPECT_EQ(Room().StoredFractions()[0], c.fraction);
    EXPECT_EQ(S().Get(Cloud(1), plat::Prop::Y), c.y);
    EXPECT_EQ(S().Get(Thread(1), plat::Prop::ScaleY), c.thread);
    DragTo(1, mg_memories::CloudY(0.7));
  }
  // Every cloud is within a pointer's reach at both ends of its travel.
  for (int c = 1; c <= 3; ++c)
    for (double y : {45.0, 505.0}) {
      DragTo(c, y);
      EXPECT_TRUE(P().input().VisiblePoint(Cloud(c)).ok()) << c << " at " << y;
    }
}

// Clouds 2 and 3 in place; stage 1 is solved by cloud 1 within 27.6 units of
// y 459, both ends included, released by a player or stored at the entry.
TEST(MemoriesCases, TheToleranceHoldsAtBothEnds) {
  struct Case {
    std::optional<double> release_y;  // else: stored fraction at the entry
    double fraction;
    bool solved;
  };
  const std::vector<Case> cases = {
      {432, 0, true},    {486, 0, true},    {431, 0, false},   {487, 0, false},
      {std::nullopt, 0.84, true}, {std::nullopt, 0.96, true}, {std::nullopt, 0.839, false},
      {std::nullopt, 0.961, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.release_y ? "released at " + std::to_string(*c.release_y) : "stored " + std::to_string(c.fraction));
    Game g;
    g.Enter(StateOf(Fr(c.release_y ? 0.7 : c.fraction, 0.5, 0.2), 1, Fr(1, 0, 0)));
    if (c.release_y) {
      g.Settle();
      EXPECT_EQ(g.Room().Stage(), 1);
      g.DragTo(1, *c.release_y);
    }
    EXPECT_EQ(g.Room().Stage(), c.solved ? 2 : 1);
    EXPECT_EQ(g.Locked(), c.solved);
  }
}

TEST_F(Memories, APressAndReleaseWithoutMovementRunsTheWinTest) {
  Enter(StateOf(Fr(0.9, 0.5, 0.6), 1, Fr(1, 0, 0)));
  Settle();
  // Cloud 3 off its place: nothing on the entry; then a state that meets the
  // test without having been tested (as a save mid-drag would leave it).
  ASSERT_EQ(Room().Stage(), 1);
  f_.Run([&] { Rec()["state"][0][2] = 0.2; });
  f_.Run([&] {
    plat::Input& in = P().input();
    const plat::Point at = S().ToField(Cloud(3));
    in.PointerMove(at);
    in.PointerDown(at);
    in.PointerUp(at);
  });
  EXPECT_NEAR(Room().StoredFractions()[2], 0.2, 1e-9);
  EXPECT_EQ(Room().Stage(), 2);
}

// Stage 1 solved by dragging: stage 2 opens without the narration; a
// re-entry floats stage 2 at once; the reset replays stage 2's opening and
// keeps stage 1 solved.
TEST_F(Memories, StageChangeReentryAndResetKeepTheSolvedStages) {
  Enter();
  Settle();
  ASSERT_EQ(Room().Stage(), 1);
  SolveStage(1);
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Room().Stage(), 2);
  H().Advance(1.2);
  EXPECT_TRUE(P().sound().IsPlaying(Voice(2)));
  EXPECT_EQ(S().ShownText("txt_int_blackbartext"), "There it is: the first memory. Two more, and the clock will remember too.");
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Room().Started(1) && Room().Started(2) && !Room().Started(3));
  for (int c = 1; c <= 3; ++c)
    EXPECT_NEAR(S().Get(Cloud(c), plat::Prop::Y), mg_memories::CloudY(tab::kStartState[1][c - 1]), 1e-6) << c;
  EXPECT_EQ(S().Get("obj_memories_stage_2", plat::Prop::Alpha), 1);
  EXPECT_EQ(S().Get("obj_memories_stage_1", plat::Prop::Alpha), 0);

  // Out through the exit and back.
  ASSERT_TRUE(H().Press("grm_memories_nearhome"));
  ASSERT_TRUE(H().Release("grm_memories_nearhome"));
  H().Advance(1.2);
  ASSERT_EQ(f_.OnScreen(), "rm_nearhome");
  f_.Run([&] { P().sound().StopAll(); });
  GoIn();
  EXPECT_FALSE(Locked()) << "no opening on a re-entry";
  EXPECT_EQ(S().Get("spr_memories_stage_2_start", plat::Prop::Alpha), 0);
  EXPECT_TRUE(P().anim().Running("spr_memories_picture_2_1", plat::Channel::Y)) << "floating";
  EXPECT_FALSE(P().sound().IsPlaying(Voice(1)));

  // The reset in stage 2.
  DragTo(2, 300);
  f_.Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  EXPECT_EQ(Room().Stage(), 2);
  EXPECT_FALSE(Room().Started(2));
  H().Advance(0.7);
  EXPECT_TRUE(Room().Started(2)) << "the opening plays again";
  Settle();
  EXPECT_FALSE(P().sound().IsPlaying(Voice(1))) << "no narration after a reset";
  EXPECT_EQ(Room().Stage(), 2);
  EXPECT_TRUE(Room().Started(1));
  const mg_memories::Fractions f = Room().StoredFractions();
  for (int c = 1; c <= 3; ++c) EXPECT_NEAR(f[c - 1], tab::kStartState[1][c - 1], 1e-9) << c;
  EXPECT_NEAR(S().Get(Cloud(2), plat::Prop::Y), mg_memories::CloudY(0.1), 1e-6);
}

// The game closed during the narration after a stage: the next stage
// stands at its start, ready to play, with no opening to wait for.
TEST_F(Memories, AQuitDuringTheNarrationBetweenStagesReloadsTheNextStageReady) {
  Enter(StateOf(Fr(0.9, 0.5, 0.6), 1, Fr(1, 0, 0)));
  Settle();
  DragTo(3, mg_memories::CloudY(tab::kWinState[0][2]));
  H().Advance(3);
  ASSERT_TRUE(P().sound().IsPlaying(Voice(2)));
  EXPECT_EQ(Room().ViewState()[0], "memories: stage 2 of 3 (opening)");
  f_.Reload();
  H().Advance(1);
  f_.Run([&] { P().sound().StopAll(); });
  GoIn();
  H().Advance(0.5);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Room().ViewState()[0], "memories: stage 2 of 3");
  EXPECT_EQ(S().Get("obj_memories_stage_2", plat::Prop::Alpha), 1);
  EXPECT_EQ(S().Get("obj_memories_stage_1", plat::Prop::Alpha), 0);
  for (int c = 1; c <= 3; ++c)
    EXPECT_NEAR(S().Get(Cloud(c), plat::Prop::Y), mg_memories::CloudY(tab::kStartState[1][c - 1]), 1e-6) << c;
  SolveStage(2);
  EXPECT_EQ(Room().Stage(), 3);
}

TEST_F(Memories, AResetAtTheStartPositionsStillReplaysTheOpening) {
  Enter(StateOf(Fr(0.7, 0.1, 0.2), 2, Fr(1, 1, 0)));
  Settle();
  ASSERT_TRUE(Room().Started(2));
  f_.Run([&] { Room().Reset(); });
  EXPECT_TRUE(Locked());
  Settle();
  EXPECT_FALSE(Locked());
  EXPECT_TRUE(Room().Started(2));
}

// A profile saved during the first opening: the stage is started, the
// narration never ran. The entry plays it, and its end frees the input.
TEST_F(Memories, AnEntryWithTheStageStartedAndNoNarrationPlaysItAndUnlocks) {
  Enter(StateOf(Fr(0.7, 0.2, 0.6), 1, Fr(1, 0, 0)), false);
  EXPECT_TRUE(game::progress::IsDone(H().Progress("opn_memories")));
  EXPECT_TRUE(P().sound().IsPlaying(Voice(1)));
  EXPECT_EQ(S().ShownText("txt_int_blackbartext"),
            "Memories drift like clouds. Pull the right ones into place, and the picture will come back to you.");
  H().Advance(2.2);
  EXPECT_FALSE(Locked());
}

// The voiced lines a skip plays, each after the wait of the stage before it.
TEST(MemoriesCases, SkipPlaysTheLaterLinesWithTheirWaits) {
  struct Case {
    int stage;
    std::vector<std::pair<int, double>> lines;  // line, seconds after the skip
    double win;
  };
  const std::vector<Case> cases = {
      {1, {{2, 0.5}, {3, 11.6}, {4, 18.6}}, 27.7},
      {3, {{4, 0.5}}, 9.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    Game g;
    g.Enter(StateOf(Fr(0.7, 0.2, 0.3), c.stage, c.stage == 1 ? Fr(1, 0, 0) : Fr(1, 1, 1)));
    g.Settle();
    g.f_.Run([&] { g.Room().Skip(); });
    EXPECT_EQ(plat::ToInt(g.Rec()["skip"], 0), 1);
    // Stage 3 solved at once: a skip cut short is won by the next entry.
    EXPECT_EQ(g.Rec()["state"], StateOf(Fr(0.3, 0.6, 0.8), 3, Fr(1, 1, 1)));
    std::map<int, double> heard;
    double won = -1;
    for (double t = 0; t < 40 && won < 0; t += 0.05) {
      for (int line = 1; line <= 4; ++line)
        if (!heard.contains(line) && g.P().sound().IsPlaying(Voice(line))) heard[line] = t;
      if (game::progress::IsDone(g.H().Progress("win_memories"))) won = t;
      g.H().Advance(0.05);
    }
    ASSERT_EQ(heard.size(), c.lines.size());
    for (auto [line, at] : c.lines) {
      ASSERT_TRUE(heard.contains(line)) << line;
      EXPECT_NEAR(heard[line], at, 0.1) << line;
    }
    EXPECT_NEAR(won, c.win, 0.1);
  }
}

TEST_F(Memories, ASkipCutShortIsWonByTheNextEntry) {
  Enter(StateOf(Fr(0.7, 0.2, 0.6), 1, Fr(1, 0, 0)));
  Settle();
  f_.Run([&] { Room().Skip(); });
  H().Advance(2);
  f_.Reload();  // the game closed during the skip's lines
  H().Advance(1);
  EXPECT_FALSE(game::progress::IsDone(H().Progress("win_memories")));
  GoIn();
  H().Advance(11);
  EXPECT_TRUE(game::progress::IsDone(H().Progress("win_memories")));
  EXPECT_FALSE(Global().contains("noskipgames") && Global()["noskipgames"].contains("win_memories"));
}

// The first win, played or skipped, late or after leaving once: what each
// leaves in the profile, and the way back to the street with the clock
// close-up open over it.
TEST(MemoriesCases, TheFirstWinAndASkippedWin) {
  struct Case {
    const char* name;
    bool skip, leave;
    double wait;
    bool noskip, in_a_minute;
  };
  const std::vector<Case> cases = {
      {"played", false, false, 0, true, true},
      {"skipped", true, false, 0, false, false},
      {"played after leaving once", false, true, 0, true, false},
      {"played after 61 s", false, false, 61, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.Enter(StateOf(Fr(0.3, 0.6, 0.5), 3, Fr(1, 1, 1)));
    g.f_.Run([&] { g.Global()["playedgames"] = Value::object(); });
    g.Settle();
    if (c.leave) {
      ASSERT_TRUE(g.H().Press("grm_memories_nearhome"));
      ASSERT_TRUE(g.H().Release("grm_memories_nearhome"));
      g.H().Advance(1.2);
      g.GoIn();
    }
    g.H().Advance(c.wait);
    if (c.skip)
      g.f_.Run([&] { g.Room().Skip(); });
    else
      g.DragTo(3, mg_memories::CloudY(0.8));
    EXPECT_TRUE(g.Locked());
    for (double t = 0; t < 15 && !game::progress::IsDone(g.H().Progress("win_memories")); t += 1.0 / 60)
      g.H().Advance(1.0 / 60);
    ASSERT_TRUE(game::progress::IsDone(g.H().Progress("win_memories")));
    // The close-up's zoom has just left the clock's point on the street.
    g.H().Advance(1.0 / 60);
    const plat::Point zoom = g.S().ToField(mg_memories::kClock);
    EXPECT_NEAR(zoom.x, mg_memories::kClockFrom.x, 5);
    EXPECT_NEAR(zoom.y, mg_memories::kClockFrom.y, 5);
    EXPECT_FALSE(g.S().InputOn("obj_memories_control"));
    EXPECT_TRUE(g.Global()["playedgames"].contains("win_memories"));
    EXPECT_EQ(g.Global().contains("noskipgames") && g.Global()["noskipgames"].contains("win_memories"), c.noskip);
    EXPECT_EQ(g.Achiev("one_mg_without_skip"), c.noskip ? 1 : 0);
    EXPECT_EQ(g.Achiev("one_mg_less_one_min"), c.in_a_minute ? 1 : 0);
    // Back on the street with the clock close-up open from the clock.
    EXPECT_EQ(g.f_.CloseUp(), mg_memories::kClock);
    g.H().Advance(1.5);
    EXPECT_EQ(g.f_.OnScreen(), "rm_nearhome");
    EXPECT_EQ(g.f_.CloseUp(), mg_memories::kClock);
    EXPECT_EQ(g.S().ShownText("txt_int_blackbartext"), "The clock is moving again.");
    for (const char* gone : {"gmg_nearhome_memories", "spr_nearhome_clock_memories", "spr_clockatentrace_number12",
                             "obj_clockatentrace_clock"})
      EXPECT_FALSE(g.S().Exists(gone)) << gone;
    EXPECT_EQ(g.S().Get("anm_clockatentrace_win_mg", plat::Prop::Alpha), 1);
    EXPECT_EQ(g.S().Get("obj_clockatentrace_after_win", plat::Prop::Alpha), 1);
    EXPECT_TRUE(g.S().InputOn("gzz_nearhome_clockatentrace"));
    // The close-up opened during the switch: the street under it stays still
    // until it closes.
    EXPECT_FALSE(g.P().input().TakesInput("gzz_nearhome_clockatentrace"));
    EXPECT_FALSE(g.S().Active("rm_nearhome"));
    g.f_.Run([&] { g.f_.Common().CloseSubRoom(); });
    g.H().Advance(0.7);
    EXPECT_TRUE(g.P().input().TakesInput("gzz_nearhome_clockatentrace"));
    for (const std::string& l : g.H().TraceLines()) EXPECT_EQ(l.find("seam:"), std::string::npos) << l;
  }
}

// The win played live, the clock's after-win animation ended, and the same
// street rebuilt by a chapter load from the save.
TEST_F(Memories, TheStreetAfterTheWinLooksTheSameRebuilt) {
  const std::vector<std::string> objects = {
      "gmg_nearhome_memories",       "spr_nearhome_clock_memories", "spr_nearhome_clock_gears",
      "spr_nearhome_clock_hands",    "gzz_nearhome_clockatentrace", "anm_clockatentrace_win_mg",
      "obj_clockatentrace_after_win", "spr_clockatentrace_number12", "obj_clockatentrace_clock"};
  auto look = [&] {
    std::vector<std::string> out;
    for (const std::string& o : objects) {
      if (!S().Exists(o)) {
        out.push_back(o + " gone");
        continue;
      }
      out.push_back(o + " alpha " + std::to_string(S().Get(o, plat::Prop::Alpha)) + " frame " +
                    std::to_string(S().Get(o, plat::Prop::Frame)) + " visible " + std::to_string(S().Visible(o)) +
                    " input " + std::to_string(S().InputOn(o)));
    }
    return out;
  };
  Enter(StateOf(Fr(0.3, 0.6, 0.5), 3, Fr(1, 1, 1)));
  Settle();
  DragTo(3, mg_memories::CloudY(0.8));
  for (double t = 0; t < 15 && !game::progress::IsDone(H().Progress("win_memories")); t += 0.1) H().Advance(0.1);
  H().Advance(2);
  ASSERT_EQ(f_.OnScreen(), "rm_nearhome");
  // What the clock close-up calls when its after-win animation ends.
  f_.Run([&] { f_.Hubs().cmn.CallEventHandler("win_memories_end"); });
  const std::vector<std::string> live = look();
  EXPECT_EQ(S().Get("anm_clockatentrace_win_mg", plat::Prop::Frame), 400);
  EXPECT_TRUE(S().InputOn("obj_clockatentrace_after_win"));
  f_.Reload();
  H().Advance(1.5);
  ASSERT_EQ(f_.OnScreen(), "rm_nearhome");
  EXPECT_EQ(look(), live);
}

// A touch platform lifts the released point above the finger; the press and
// the moves take the pointer as it is.
TEST(MemoriesCases, TheReleaseTakesTheTouchCorrection) {
  struct Case {
    const char* platform;
    bool tablet;
    int lift;
  };
  for (const Case& c : {Case{"pc", false, 0}, Case{"mac", false, 0}, Case{"android", false, 100},
                        Case{"ios", false, 75}, Case{"ios", true, 50}}) {
    SCOPED_TRACE(std::string(c.platform) + (c.tablet ? " tablet" : ""));
    level1test::Options o;
    o.device.platform = c.platform;
    o.device.tablet = c.tablet;
    Game g(o);
    g.Enter(StateOf(Fr(0.7, 0.2, 0.6), 1, Fr(1, 0, 0)));
    g.Settle();
    g.f_.Run([&] {
      plat::Input& in = g.P().input();
      const plat::Point at = g.S().ToField(Cloud(1));
      in.PointerMove(at);
      in.PointerDown(at);
      in.PointerMove({at.x, at.y + 40});
      EXPECT_NEAR(g.S().Get(Cloud(1), plat::Prop::Y), mg_memories::CloudY(0.7) + 40, 1e-9) << "no lift while held";
      in.PointerUp({at.x, at.y + 40});
    });
    EXPECT_NEAR(g.S().Get(Cloud(1), plat::Prop::Y), mg_memories::CloudY(0.7) + 40 - c.lift, 1e-9);
  }
}

// The view's words are enough to solve a stage: each cloud is moved until
// the view says its pieces are in place.
TEST_F(Memories, TheViewTellsTheStageAndEachCloudsHeight) {
  Enter(StateOf(Fr(0.7, 0.2, 0.6), 1, Fr(1, 0, 0)));
  Settle();
  std::vector<std::string> v = Room().ViewState();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], "memories: stage 1 of 3");
  EXPECT_EQ(v[1], "cloud 1 (slides pieces up and down): at y 367 of 45 to 505, its pieces out of place");
  for (int c = 1; c <= 3; ++c) {
    bool fits = false;
    for (int y = 45; y <= 505 && !fits && Room().Stage() == 1; y += 10) {
      DragTo(c, y);
      v = Room().ViewState();
      fits = v[static_cast<std::size_t>(c)].ends_with("in place");
    }
    EXPECT_TRUE(fits || Room().Stage() == 2) << c;
  }
  EXPECT_EQ(Room().Stage(), 2);
  EXPECT_EQ(Room().ViewState()[0], "memories: stage 2 of 3 (opening)");
  // The operation the front end asks for.
  Value lines;
  f_.Run([&] { ASSERT_TRUE(P().modules().CallIfDefined(kRoom, "ViewState", Value::array(), &lines)); });
  EXPECT_EQ(lines.size(), 4u);
}

// Two replays from the extras room in one visit.
TEST(MemoriesReplay, TwoReplaysEndInTheResultsWindowAndLeaveTheStoryAlone) {
  extratest::Room r;
  r.Enter();
  r.Profile()["playedgames"]["win_memories"] = 1;
  const Value story = r.Profile()["progress"]["std"].value("win_memories", Value());
  r.Visit("rm_menu");
  r.Visit("rm_extra");
  plat::Scene& s = r.S();
  const std::string window = "int_dialog_secretroom";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_TRUE(r.PlayMinigame(2));
    r.H().Advance(1.2);
    ASSERT_EQ(r.F().OnScreen(), "mg_memories");
    EXPECT_EQ(game::HubsOf(r.P())->prg.current, "secret");
    auto& room = *r.P().modules().Get<mg_memories>("mg_memories");
    EXPECT_EQ(room.Stage(), 1);
    EXPECT_FALSE(s.Exists("int_button_skip") && s.Visible("int_button_skip") && s.Active("int_button_skip"))
        << "no skip button";
    EXPECT_TRUE(s.Visible("int_button_reset") && s.Active("int_button_reset"));
    bool narration = false;
    for (double t = 0; t < 10 && s.InputOn(game::interface_impl::kLock); t += 0.1) {
      narration = narration || r.P().sound().IsPlaying(Voice(1));
      r.H().Advance(0.1);
    }
    EXPECT_TRUE(narration);
    auto drag = [&](int c, double y) {
      r.F().Run([&] {
        plat::Input& in = r.P().input();
        const plat::Point from = s.ToField(Cloud(c));
        in.PointerMove(from);
        in.PointerDown(from);
        in.PointerMove({from.x, y});
        in.PointerUp({from.x, y});
      });
    };
    for (int stage = 1; stage <= 3; ++stage) {
      for (int c = 1; c <= 3; ++c) drag(c, mg_memories::CloudY(tab::kWinState[stage - 1][c - 1]));
      for (double t = 0; t < 30 && s.InputOn(game::interface_impl::kLock) && !(s.Visible(window) && s.InputOn(window));
           t += 0.1)
        r.H().Advance(0.1);
      r.H().Advance(0.2);
    }
    for (double t = 0; t < 5 && !(s.Visible(window) && s.InputOn(window)); t += 0.1) r.H().Advance(0.1);
    ASSERT_TRUE(s.Visible(window) && s.InputOn(window));
    EXPECT_TRUE(r.Profile()["replay_time"].contains("win_memories"));
    ASSERT_TRUE(r.H().Release(std::string(game::int_dialog_secretroom::kButton)));
    r.H().Advance(2);
    ASSERT_EQ(r.F().OnScreen(), "rm_extra");
  }
  EXPECT_EQ(r.Profile()["progress"]["std"].value("win_memories", Value()), story);
  EXPECT_FALSE(r.Profile().contains("noskipgames") && r.Profile()["noskipgames"].contains("win_memories"));
}

}  // namespace
