// Advance jumping over quiet frames leaves the very state stepping them one
// by one leaves: tracks that loop, end or stand still, timers counting down
// and up, sounds and videos, and the end actions at the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/anim.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/video.h"

using plat::Channel;
using plat::Key;
using plat::Kind;
using plat::Prop;

namespace {

std::string Exact(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// One small world, built the same on either platform; `events` records
// every end action with the frame and the clock it ran at.
struct World {
  explicit World(bool jump) {
    h.WriteAsset("media.json", plat::Value{{"assets/loop", 0.7},
                                           {"assets/once", 2.3},
                                           {"assets/film", {{"seconds", 1.9}, {"frames", 57}}},
                                           {"assets/talk",
                                            {{"seconds", 4.1},
                                             {"frames", 100},
                                             {"subtitles", {{1.3, "s_a", true}, {2.9, "s_a", false}}}}}});
    plat::Platform& p = h.P();
    p.SetSkipQuietFrames(jump);
    plat::Scene& s = h.S();
    for (const char* name : {"obj_spin", "obj_move", "obj_frozen"}) s.Create(name, Kind::Sprite, "layer_room");
    s.SetActive("obj_frozen", false);
    // A loop of three keys with curves: its value depends on every frame's sum.
    p.anim().Start("obj_spin", Channel::Angle, {Key{0, 0, {0}}, Key{0.45, 3, {90}}, Key{1.3, 1, {-20}}}, nullptr,
                   true);
    p.anim().Start("obj_frozen", Channel::X, {Key{0, 0, {0}}, Key{0.5, 0, {10}}}, Mark("frozen"));
    Move();
    s.CreateTimer("tmr_tick", "layer_level_internal");
    s.CreateTimer("tmr_count", "layer_level_internal");
    s.TimerStartCountUp("tmr_count");
    Tick();
    p.sound().Play(plat::SoundChannel::Effects, "assets/loop", true);
    p.sound().PlayStream("assets/once", Mark("once"));
    s.Create("vid_film", Kind::Video, "layer_room");
    s.SetResource("vid_film", "assets/film");
    p.video().Loop("vid_film");
    s.Create("vid_talk", Kind::Video, "layer_room");
    s.SetResource("vid_talk", "assets/talk");
    p.video().Play("vid_talk", Mark("talk"));
    p.bus().Subscribe(plat::msg::kSubtitle, [this](const plat::Value& v) {
      Note("subtitle " + plat::Str(v["id"]) + (plat::Flag(v["show"]) ? "+" : "-"));
    });
  }
  // A track that starts itself again from its end action, each time longer.
  void Move() {
    ++moves;
    h.P().anim().To("obj_move", Channel::Pos, {100.0 * moves, 7.0}, 0.61 * moves, 2, [this] {
      Note("move");
      if (moves < 4) Move();
    });
  }
  // A timer re-armed in its own end action.
  void Tick() {
    h.S().TimerStart("tmr_tick", 1.37, [this] {
      Note("tick");
      Tick();
    });
  }
  plat::Action Mark(std::string what) {
    return [this, what] { Note(what); };
  }
  void Note(const std::string& what) {
    events.push_back(what + " at frame " + std::to_string(h.P().FrameCount()) + " " + Exact(h.P().Now()));
  }
  // Everything the clock moves, exactly.
  std::vector<std::string> State() {
    plat::Platform& p = h.P();
    plat::Scene& s = h.S();
    std::vector<std::string> out = {std::to_string(p.FrameCount()), Exact(p.Now())};
    for (const char* name : {"obj_spin", "obj_move", "obj_frozen", "vid_film", "vid_talk"})
      for (Prop q : {Prop::X, Prop::Y, Prop::Angle, Prop::Frame}) out.push_back(Exact(s.Get(name, q)));
    for (const char* name : {"tmr_tick", "tmr_count"})
      out.insert(out.end(), {Exact(s.TimerRemaining(name)), Exact(s.TimerElapsed(name))});
    for (const plat::SoundInfo* i : p.sound().Playing()) out.push_back(i->path + " " + Exact(i->elapsed));
    for (const char* name : {"vid_film", "vid_talk"}) {
      const plat::VideoInfo* v = p.video().Info(name);
      out.push_back(v ? Exact(v->position) + " " + v->subtitle : "-");
    }
    return out;
  }
  hoatest::Harness h;
  int moves = 0;
  std::vector<std::string> events;
};

TEST(QuietFrames, JumpingLeavesTheStateSteppingLeaves) {
  World stepped(false), jumped(true);
  // Odd lengths, so that jumps start and end inside calls of every kind.
  const std::vector<double> calls = {0.01, 1.0 / 60, 0.37, 2.5, 0.2, 5.55, 1e-4, 11.3, 0.5, 3};
  for (double seconds : calls) {
    stepped.h.Advance(seconds);
    jumped.h.Advance(seconds);
    ASSERT_EQ(stepped.State(), jumped.State()) << "after Advance(" << seconds << ")";
  }
  EXPECT_EQ(stepped.events, jumped.events);
  EXPECT_EQ(stepped.h.TraceLines(), jumped.h.TraceLines());
  // The world has quiet stretches: the test is worth nothing if none is jumped.
  EXPECT_EQ(stepped.h.P().FramesJumped(), 0u);
  EXPECT_GT(jumped.h.P().FramesJumped(), stepped.h.P().FrameCount() / 3);
  // Every kind of end action ran, and the track not live never ended.
  for (const char* what : {"move at", "tick at", "once at", "talk at", "subtitle s_a+", "subtitle s_a-"})
    EXPECT_TRUE(std::any_of(jumped.events.begin(), jumped.events.end(),
                            [&](const std::string& e) { return e.rfind(what, 0) == 0; }))
        << what;
  EXPECT_FALSE(std::any_of(jumped.events.begin(), jumped.events.end(),
                           [](const std::string& e) { return e.rfind("frozen", 0) == 0; }));
}

// What is waiting for the next frame is never jumped over.
TEST(QuietFrames, AScreenshotOrAQueuedMessageIsServedByTheNextFrame) {
  hoatest::Harness h;
  std::vector<std::uint64_t> at;
  h.P().bus().Subscribe("test_posted", [&](const plat::Value&) { at.push_back(h.P().FrameCount()); });
  h.P().bus().Subscribe(plat::msg::kScreenshotSaved, [&](const plat::Value&) { at.push_back(h.P().FrameCount()); });
  h.P().bus().Post("test_posted");
  h.Advance(2);
  h.P().RequestScreenshot();
  h.Advance(2);
  EXPECT_EQ(at, (std::vector<std::uint64_t>{1, 120}));
  EXPECT_GT(h.P().FramesJumped(), 0u);
}

}  // namespace
