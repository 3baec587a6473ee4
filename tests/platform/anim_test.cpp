// Key-frame animation: channels, end times, replacement, stop, zero-length
// and looping tracks, liveness, and end actions that wait in the due list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "platform/anim.h"
#include "platform/scene.h"

using plat::Action;
using plat::Animator;
using plat::Channel;
using plat::Key;
using plat::Kind;
using plat::Object;
using plat::Prop;

namespace {

// Binary fractions keep the sums exact: 8 frames make one second.
constexpr double kDt = 0.125;

// The channel's values in the order its keys list them, so a result compares directly with a key's
// vector: Pos gives x then y, Color gives r, g, b. Mesh is returned as stored, so an object
// without a mesh gives an empty vector, not 32 zeros.
std::vector<double> Read(const Object& o, Channel c) {
  switch (c) {
    case Channel::X: return {o.Get(Prop::X)};
    case Channel::Y: return {o.Get(Prop::Y)};
    case Channel::Pos: return {o.Get(Prop::X), o.Get(Prop::Y)};
    case Channel::ScaleX: return {o.Get(Prop::ScaleX)};
    case Channel::ScaleY: return {o.Get(Prop::ScaleY)};
    case Channel::Scale: return {o.Get(Prop::ScaleX), o.Get(Prop::ScaleY)};
    case Channel::Alpha: return {o.Get(Prop::Alpha)};
    case Channel::Color: return {o.Get(Prop::R), o.Get(Prop::G), o.Get(Prop::B)};
    case Channel::Angle: return {o.Get(Prop::Angle)};
    case Channel::Frame: return {o.Get(Prop::Frame)};
    case Channel::Mesh: return o.mesh;
  }
  return {};
}

// n values counting up from base: Iota(32, 100) is 100 to 131. Each mesh number gets its own
// value, so a mix-up between two of them would show.
std::vector<double> Iota(int n, double base) {
  std::vector<double> v(n);
  for (int i = 0; i < n; ++i) v[i] = base + i;
  return v;
}

class AnimTest : public ::testing::Test {
 protected:
  // An end action as the animator hands it over. `at` is in seconds from the start of the step,
  // not from the start of the track: a track of 0.35 s that ends in the step begun at 0.25 s
  // reports 0.1.
  struct Due {
    double at;
    std::uint64_t seq;
    Action action;
  };

  void SetUp() override { obj = scene.Create("spr_a", Kind::Sprite, "layer_room"); }

  // One frame; the due end actions are kept, not run.
  void Step(double dt = kDt) {
    // What an earlier step collected is dropped here, so a test that wants those actions run has
    // to call RunDue before the next Step.
    due.clear();
    anim.Step(dt, [this](double at, std::uint64_t seq, Action a) { due.push_back({at, seq, std::move(a)}); });
  }
  // Runs what Step collected, as the clock does: by time, ties in start order.
  void RunDue() {
    // The list is moved out before anything runs, so an action that touches the animator or the
    // fixture cannot disturb the loop. The clear after it is needed because a moved-from vector
    // has no guaranteed content.
    std::vector<Due> run = std::move(due);
    due.clear();
    std::stable_sort(run.begin(), run.end(),
                     [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& d : run) d.action();
  }
  // Steps and runs the end actions frame by frame, so a track begun by an end action already
  // advances in the next frame. At the default step, Frames(4) is half a second.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Step();
      RunDue();
    }
  }
  // An end action that counts its runs. It keeps a reference to n, so n must outlive every moment
  // at which the action could still run.
  Action Count(int& n) {
    return [&n] { ++n; };
  }

  plat::Scene scene;
  // Built on `scene`, which therefore has to be declared first: members are constructed in this
  // order and destroyed in reverse.
  Animator anim{scene};
  // Owned by the scene. The pointer is stale once spr_a is deleted, so a test that creates the
  // object anew must set it again.
  Object* obj = nullptr;
  std::vector<Due> due;
};

TEST(AnimChannel, NamesAndWidths) {
  const struct {
    Channel c;
    const char* name;
    int width;
  } cases[] = {{Channel::X, "x", 1},           {Channel::Y, "y", 1},         {Channel::Pos, "pos", 2},
               {Channel::ScaleX, "scale_x", 1}, {Channel::ScaleY, "scale_y", 1}, {Channel::Scale, "scale", 2},
               {Channel::Alpha, "alpha", 1},   {Channel::Color, "color", 3}, {Channel::Angle, "angle", 1},
               {Channel::Frame, "frame", 1},   {Channel::Mesh, "mesh", 32}};
  for (const auto& c : cases) {
    EXPECT_EQ(plat::ChannelName(c.c), c.name);
    EXPECT_EQ(plat::ChannelFromName(c.name), c.c);
    EXPECT_EQ(plat::ChannelWidth(c.c), c.width) << c.name;
  }
  // An unknown name gives an empty optional and not some default channel; the longer spelling of
  // "pos" is not accepted either.
  EXPECT_FALSE(plat::ChannelFromName("position").has_value());
}

// Every channel and every curve: the start value holds at t=0, the midpoint
// lies between the ends (exactly half way when linear), the end value is
// written and the end action runs in the frame where the track's time is up.
TEST_F(AnimTest, EveryChannelAndModeRunsFromStartToEndOnTime) {
  // Each from and to has as many numbers as its channel is wide, and no number is the same at both
  // ends, since the strict comparisons at the midpoint would fail on a value that does not move.
  const struct {
    Channel c;
    std::vector<double> from, to;
  } cases[] = {
      {Channel::X, {10}, {30}},
      {Channel::Y, {-4}, {12}},
      {Channel::Pos, {0, 100}, {50, -100}},
      {Channel::ScaleX, {1}, {3}},
      {Channel::ScaleY, {2}, {0}},
      {Channel::Scale, {0.5, 1}, {1.5, 3}},
      {Channel::Alpha, {0}, {1}},
      {Channel::Color, {1, 0, 0.5}, {0, 1, 0.25}},
      {Channel::Angle, {0}, {90}},
      {Channel::Frame, {0}, {10}},
      {Channel::Mesh, Iota(32, 0), Iota(32, 100)},
  };
  for (const auto& c : cases) {
    for (int mode = 0; mode <= 3; ++mode) {
      SCOPED_TRACE(std::string(plat::ChannelName(c.c)) + " mode " + std::to_string(mode));
      int ended = 0;
      // The curve is given in the key a segment ends at, so the mode goes into the second key; the
      // first key only holds the start value.
      const auto id = anim.Start("spr_a", c.c, {{0, 0, c.from}, {1.0, mode, c.to}}, Count(ended));
      ASSERT_NE(id, 0u);
      EXPECT_TRUE(anim.Running(id));
      Frames(4);  // half way
      const auto mid = Read(*obj, c.c);
      ASSERT_EQ(mid.size(), c.from.size());
      for (std::size_t i = 0; i < mid.size(); ++i) {
        const double lo = std::min(c.from[i], c.to[i]), hi = std::max(c.from[i], c.to[i]);
        // Only mode 0 has a known midpoint, for example 20 for X from 10 to 30. The curved modes
        // are just required to be strictly between the ends.
        if (mode == 0) {
          EXPECT_DOUBLE_EQ(mid[i], (c.from[i] + c.to[i]) / 2) << "value " << i;
        } else {
          EXPECT_GT(mid[i], lo) << "value " << i;
          EXPECT_LT(mid[i], hi) << "value " << i;
        }
      }
      // Seven frames make 0.875 s, one frame short of the end: the track must still run and its
      // end action must not have been called.
      Frames(3);
      EXPECT_EQ(ended, 0);
      EXPECT_TRUE(anim.Running("spr_a", c.c));
      Frames(1);  // t = 1.0
      // Compared exactly, without a tolerance: the last frame has to leave the end key's own
      // values, not an interpolation that comes close to them.
      EXPECT_EQ(Read(*obj, c.c), c.to);
      EXPECT_EQ(ended, 1);
      EXPECT_FALSE(anim.Running(id));
      EXPECT_EQ(anim.RunningCount(), 0u);
      // Another second passes, to show that a finished track does not call its end action again.
      Frames(8);
      EXPECT_EQ(ended, 1);
    }
  }
}

TEST_F(AnimTest, SeveralSegmentsEachFollowTheirEndKey) {
  // Four keys make three segments: up from 0 to 10, level at 10, back down to 0. The level one has
  // mode 1, and a curve between equal values must stay flat.
  anim.Start("spr_a", Channel::X, {{0, 0, {0}}, {0.5, 0, {10}}, {1.0, 1, {10}}, {1.5, 0, {0}}});
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 5);
  Frames(4);  // t = 0.75: a flat segment
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 10);
  Frames(2);  // t = 1.0
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 10);
  Frames(2);  // t = 1.25, back half way down
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 5);
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 0);
  EXPECT_EQ(anim.RunningCount(), 0u);
}

TEST_F(AnimTest, FirstKeyWithoutValuesStartsFromThePresentValue) {
  scene.SetPos("spr_a", 7, 3);
  anim.Start("spr_a", Channel::Pos, {{0, 0, {}}, {1.0, 0, {17, 13}}});
  // From 7 to 17 and from 3 to 13, the midpoint is 12 and 8. Were the start read at the first step
  // instead, x would be half way between 100 and 17.
  scene.SetPos("spr_a", 100, 100);  // read at the start, not later
  Frames(4);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 12);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::Y), 8);

  obj->Set(Prop::Alpha, 0.5);
  // To takes the present value as its start: from 0.5 to 1 in half a second, two frames reach
  // 0.75.
  anim.To("spr_a", Channel::Alpha, {1}, 0.5);
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::Alpha), 0.75);
}

TEST_F(AnimTest, MeshTrackGivesAnObjectWithoutMeshItsPoints) {
  ASSERT_TRUE(obj->mesh.empty());
  // The targets run from 10 to 41. One frame is half of the 0.25 s, so the first number reads 5
  // and the last 20.5.
  anim.To("spr_a", Channel::Mesh, Iota(32, 10), 0.25);
  Frames(1);
  ASSERT_EQ(obj->mesh.size(), 32u);
  EXPECT_DOUBLE_EQ(obj->mesh[0], 5);  // from the zero the missing mesh reads as
  EXPECT_DOUBLE_EQ(obj->mesh[31], 20.5);
  Frames(1);
  EXPECT_EQ(obj->mesh, Iota(32, 10));
}

TEST_F(AnimTest, KeysAreCheckedAndSorted) {
  // Start returns id 0 when it refuses a track. Refused here are an unknown object, an empty key
  // list and a key before time zero, then keys whose number of values does not fit the channel.
  EXPECT_EQ(anim.Start("nobody", Channel::X, {{0, 0, {1}}}), 0u);
  EXPECT_EQ(anim.Start("spr_a", Channel::X, {}), 0u);
  EXPECT_EQ(anim.Start("spr_a", Channel::X, {{-0.5, 0, {1}}, {1, 0, {2}}}), 0u);
  EXPECT_EQ(anim.Start("spr_a", Channel::Pos, {{0, 0, {1}}, {1, 0, {2}}}), 0u);     // one value for two
  EXPECT_EQ(anim.Start("spr_a", Channel::X, {{0, 0, {1}}, {1, 0, {}}}), 0u);        // only the first may be empty
  // A refused start must leave nothing behind, not even a track without effect.
  EXPECT_EQ(anim.RunningCount(), 0u);

  // Out of order keys are sorted by time.
  anim.Start("spr_a", Channel::X, {{1.0, 0, {20}}, {0, 0, {0}}, {0.5, 0, {10}}});
  // At 0.25 s the sorted keys are 0 at 0 s and 10 at 0.5 s, which gives 5.
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 5);
  Frames(6);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 20);
}

TEST_F(AnimTest, StartingReplacesTracksOnTheSameAndOverlappingChannels) {
  // Overlap counts in both directions: Pos covers X and Y, Scale covers ScaleX and ScaleY. The
  // pairs marked false share no property and must run side by side.
  const struct {
    Channel first, second;
    bool replaced;
  } cases[] = {
      {Channel::X, Channel::X, true},           {Channel::Pos, Channel::X, true},
      {Channel::X, Channel::Pos, true},         {Channel::Y, Channel::Pos, true},
      {Channel::Scale, Channel::ScaleY, true},  {Channel::ScaleX, Channel::Scale, true},
      {Channel::X, Channel::Y, false},          {Channel::ScaleX, Channel::ScaleY, false},
      {Channel::Alpha, Channel::X, false},      {Channel::Color, Channel::Alpha, false},
      {Channel::Frame, Channel::Mesh, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(plat::ChannelName(c.first)) + " then " + std::string(plat::ChannelName(c.second)));
    int first_ended = 0, second_ended = 0;
    // The key vectors are sized by each channel's width, as Start refuses any other size.
    const int w1 = plat::ChannelWidth(c.first), w2 = plat::ChannelWidth(c.second);
    const auto first = anim.Start("spr_a", c.first, {{0, 0, std::vector<double>(w1, 0)}, {1, 0, std::vector<double>(w1, 8)}},
                                  Count(first_ended));
    Frames(2);
    const auto second = anim.Start("spr_a", c.second,
                                   {{0, 0, std::vector<double>(w2, 0)}, {0.5, 0, std::vector<double>(w2, 4)}},
                                   Count(second_ended));
    EXPECT_EQ(anim.Running(first), !c.replaced);
    EXPECT_TRUE(anim.Running(second));
    // 1.25 s is longer than what is left of either track, so a first track that was not replaced
    // ends too. A replaced one must never call its end action.
    Frames(10);
    EXPECT_EQ(first_ended, c.replaced ? 0 : 1);
    EXPECT_EQ(second_ended, 1);
    // The second track ends at 4 and the first aims for 8, so a replaced track that went on
    // writing would show here.
    EXPECT_EQ(Read(*obj, c.second), std::vector<double>(w2, 4));
    anim.Clear();
  }
}

TEST_F(AnimTest, PosReplacedByXLeavesYWhereItWas) {
  anim.Start("spr_a", Channel::Pos, {{0, 0, {0, 0}}, {1, 0, {8, 8}}});
  Frames(4);
  // At 0.5 s both values are 4. The X track removes the whole Pos track, not only its x half, so y
  // stays at 4 and does not go on to 8.
  anim.To("spr_a", Channel::X, {0}, 0.5);
  Frames(8);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 0);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::Y), 4);
}

TEST_F(AnimTest, StopLeavesTheValueAndRunsNothing) {
  const struct {
    const char* how;
    std::function<void(Animator&, plat::TrackId)> stop;
  } cases[] = {
      {"by channel", [](Animator& a, plat::TrackId) { a.Stop("spr_a", Channel::X); }},
      {"by overlapping channel", [](Animator& a, plat::TrackId) { a.Stop("spr_a", Channel::Pos); }},
      {"by id", [](Animator& a, plat::TrackId id) { a.Stop(id); }},
      {"all of the object", [](Animator& a, plat::TrackId) { a.StopAll("spr_a"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    int ended = 0;
    // The Alpha track of the case before may have run down to 0. Since To starts from the present
    // value, alpha is set back to 1 to give the track a way to go.
    obj->Set(Prop::Alpha, 1);
    const auto id = anim.Start("spr_a", Channel::X, {{0, 0, {0}}, {1, 0, {80}}}, Count(ended));
    const auto other = anim.To("spr_a", Channel::Alpha, {0}, 1);
    Frames(4);
    c.stop(anim, id);
    EXPECT_FALSE(anim.Running(id));
    // The std::string makes this a comparison of text; two plain char pointers would compare
    // addresses. Only StopAll may take the Alpha track along.
    EXPECT_EQ(anim.Running(other), c.how != std::string("all of the object"));
    Frames(10);
    // Stopped at 0.5 s of 1 s on the way to 80, x is 40. It must neither jump to the end value nor
    // return to the start.
    EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 40);
    EXPECT_EQ(ended, 0);
    // Clears what is left before the next case, whose tracks use the same object and whose counter
    // is a new variable.
    anim.Clear();
  }
}

TEST_F(AnimTest, ZeroLengthTracksEndOnTheNextStep) {
  const struct {
    const char* what;
    std::vector<Key> keys;
  } cases[] = {
      {"one key", {{0, 0, {5}}}},
      {"last key at zero", {{0, 0, {}}, {0, 2, {5}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left x at 5, which would hide a track that never writes its value.
    obj->Set(Prop::X, 0);
    int ended = 0;
    anim.Start("spr_a", Channel::X, c.keys, Count(ended));
    // Even with no time to play, Start itself neither writes the value nor calls the end action;
    // both wait for the next step.
    EXPECT_EQ(ended, 0);
    EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 0);
    // Step is used here and not Frames, so that the collected entry can be looked at before it
    // runs. Its time is 0, the very start of the frame.
    Step();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_DOUBLE_EQ(due[0].at, 0);
    RunDue();
    EXPECT_EQ(ended, 1);
    EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 5);
    EXPECT_EQ(anim.RunningCount(), 0u);
  }
  int ended = 0;
  anim.To("spr_a", Channel::Alpha, {0.25}, 0, 0, Count(ended));
  Frames(1);
  EXPECT_EQ(ended, 1);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::Alpha), 0.25);
}

TEST_F(AnimTest, LoopsRestartFromTheFirstKeyAndNeverEnd) {
  int ended = 0;
  // The first key comes after a delay; the loop restarts at that key, not at zero.
  const auto id = anim.Start("spr_a", Channel::X, {{0.5, 0, {0}}, {1.5, 0, {8}}}, Count(ended), true);
  // At 0.5 s the track has just reached its first key, so x is still 0.
  Frames(4);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 0);
  Frames(4);  // t = 1.0
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 4);
  // One pass lasts 1 s, from 0.5 to 1.5. At 1.75 s the loop is 0.25 s past its first key, a
  // quarter of the way to 8. A restart from zero would still be in the delay.
  Frames(6);  // t = 1.75: 0.25 into the second pass
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 2);
  Frames(80);
  EXPECT_TRUE(anim.Running(id));
  EXPECT_EQ(ended, 0);

  // A loop of no length would spin: it ends like any zero-length track.
  int zero_ended = 0;
  anim.Start("spr_a", Channel::Y, {{0, 0, {3}}}, Count(zero_ended), true);
  Frames(1);
  EXPECT_EQ(zero_ended, 1);
  EXPECT_FALSE(anim.Running("spr_a", Channel::Y));
}

TEST_F(AnimTest, TracksFreezeWhileTheObjectIsNotLive) {
  // spr_in sits in a holder so that it can be frozen through its parent, while spr_ui is on the
  // interface layer, which the level pause does not stop.
  scene.Create("obj_holder", Kind::Object, "layer_room");
  scene.Create("spr_in", Kind::Sprite, "obj_holder");
  scene.Create("spr_ui", Kind::Sprite, "layer_interface");
  const struct {
    const char* what;
    const char* object;
    // Called with true to apply the state and with false to undo it; the undoing also leaves the
    // scene ready for the next case.
    std::function<void(plat::Scene&, bool)> freeze;
    bool frozen;
  } cases[] = {
      {"inactive", "spr_in", [](plat::Scene& s, bool on) { s.SetActive("spr_in", !on); }, true},
      {"inactive ancestor", "spr_in", [](plat::Scene& s, bool on) { s.SetActive("obj_holder", !on); }, true},
      {"detached", "spr_in",
       [](plat::Scene& s, bool on) { on ? s.Detach("obj_holder") : s.Attach("obj_holder", "layer_room"); }, true},
      {"level pause", "spr_in", [](plat::Scene& s, bool on) { s.SetLevelPause(on); }, true},
      {"level pause, interface object", "spr_ui", [](plat::Scene& s, bool on) { s.SetLevelPause(on); }, false},
      {"invisible", "spr_in", [](plat::Scene& s, bool on) { s.SetVisible("spr_in", !on); }, false},
      {"input off", "spr_in", [](plat::Scene& s, bool on) { s.SetInput("spr_in", !on); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ended = 0;
    anim.Start(c.object, Channel::X, {{0, 0, {0}}, {1, 0, {8}}}, Count(ended));
    Frames(2);
    c.freeze(scene, true);
    Frames(4);
    // x moves 1 a frame. After two frames it is 2; four more frames leave it there when frozen and
    // bring it to 6 when not.
    EXPECT_DOUBLE_EQ(scene.Get(c.object, Prop::X), c.frozen ? 2 : 6);
    c.freeze(scene, false);
    Frames(2);
    // A frozen track goes on from where it stood, 2 to 4, and does not make up for the lost time.
    // The one that never froze is at its end, 8.
    EXPECT_DOUBLE_EQ(scene.Get(c.object, Prop::X), c.frozen ? 4 : 8);
    Frames(4);
    EXPECT_EQ(ended, 1);
    EXPECT_DOUBLE_EQ(scene.Get(c.object, Prop::X), 8);
  }
}

TEST_F(AnimTest, EndActionMayStartANewTrackOnTheSameProperty) {
  int second_ended = 0;
  // The new track starts from the present value, so the 10 must be written before the end action
  // runs. The finished track must also be out of the way, or its removal would take the new one
  // with it.
  anim.To("spr_a", Channel::X, {10}, 0.25, 0, [&] {
    anim.To("spr_a", Channel::X, {0}, 0.5, 0, Count(second_ended));
  });
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 10);
  EXPECT_TRUE(anim.Running("spr_a", Channel::X));
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 5);
  Frames(2);
  EXPECT_DOUBLE_EQ(obj->Get(Prop::X), 0);
  EXPECT_EQ(second_ended, 1);
}

// A finished track's end action waits in the due list; whatever happens to
// the track or its object before it runs can still cancel it.
TEST_F(AnimTest, PendingEndIsCancelledBeforeItRuns) {
  const struct {
    const char* what;
    // Called after the end action has been collected and before it is run.
    std::function<void(plat::Scene&, Animator&, plat::TrackId)> meddle;
    bool runs;
  } cases[] = {
      {"nothing", [](plat::Scene&, Animator&, plat::TrackId) {}, true},
      {"object deleted", [](plat::Scene& s, Animator&, plat::TrackId) { s.Delete("spr_a"); }, false},
      {"parent deleted", [](plat::Scene& s, Animator&, plat::TrackId) { s.Delete("obj_box"); }, false},
      {"stopped by id", [](plat::Scene&, Animator& a, plat::TrackId id) { a.Stop(id); }, false},
      {"stopped by channel", [](plat::Scene&, Animator& a, plat::TrackId) { a.Stop("spr_a", Channel::Alpha); }, false},
      {"all stopped", [](plat::Scene&, Animator& a, plat::TrackId) { a.StopAll("spr_a"); }, false},
      {"replaced", [](plat::Scene&, Animator& a, plat::TrackId) { a.To("spr_a", Channel::Alpha, {1}, 1); }, false},
      {"other channel started", [](plat::Scene&, Animator& a, plat::TrackId) { a.To("spr_a", Channel::X, {1}, 1); }, true},
      {"cleared", [](plat::Scene&, Animator& a, plat::TrackId) { a.Clear(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from new objects, as some cases delete them. On the first pass there is no
    // obj_box yet, so Delete is also called for a name the scene does not hold.
    anim.Clear();
    scene.Delete("spr_a");
    scene.Delete("obj_box");
    scene.Create("obj_box", Kind::Object, "layer_room");
    obj = scene.Create("spr_a", Kind::Sprite, "obj_box");
    int ended = 0;
    const auto id = anim.To("spr_a", Channel::Alpha, {0}, 0.25, 0, Count(ended));
    Step();
    // The track is over after this second step, and RunDue is left out on purpose: the end action
    // is now in `due` but has not run.
    Step();
    ASSERT_EQ(due.size(), 1u);
    c.meddle(scene, anim, id);
    // The fixture calls every collected action, cancelled or not, so the action itself has to find
    // out that its track is no longer valid and do nothing.
    RunDue();
    EXPECT_EQ(ended, c.runs ? 1 : 0);
  }
}

TEST_F(AnimTest, DeletingTheObjectDropsItsTracks) {
  int ended = 0;
  anim.To("spr_a", Channel::X, {10}, 1, 0, Count(ended));
  anim.To("spr_a", Channel::Alpha, {0}, 1, 0, Count(ended));
  scene.Create("spr_b", Kind::Sprite, "layer_room");
  anim.To("spr_b", Channel::X, {10}, 1);
  Frames(2);
  scene.Delete("spr_a");
  // The tracks go with the object at once, without a step in between; only the one of spr_b is
  // left.
  EXPECT_EQ(anim.RunningCount(), 1u);
  // A new object may take the freed slot; the old tracks must not reach it.
  Object* reborn = scene.Create("spr_c", Kind::Sprite, "layer_room");
  // With the two frames before, this is 1.5 s, enough for both deleted tracks to have ended had
  // they lived on. The new object must keep its initial x of 0 and alpha of 1.
  Frames(10);
  EXPECT_EQ(ended, 0);
  EXPECT_DOUBLE_EQ(reborn->Get(Prop::X), 0);
  EXPECT_DOUBLE_EQ(reborn->Get(Prop::Alpha), 1);
  EXPECT_DOUBLE_EQ(scene.Get("spr_b", Prop::X), 10);
}

TEST_F(AnimTest, TracksEndingInOneFrameReportTheirTimesAndStartOrder) {
  std::uint64_t counter = 100;
  // The source is asked once for each track, when it starts, so the four tracks get 101 to 104 in
  // start order, whatever their end times.
  anim.SetSeqSource([&] { return ++counter; });
  scene.Create("spr_b", Kind::Sprite, "layer_room");
  std::vector<std::string> order;
  // All four end in the third frame (0.25 < t <= 0.375).
  anim.To("spr_a", Channel::X, {1}, 0.35, 0, [&] { order.push_back("a 0.35"); });
  anim.To("spr_b", Channel::X, {1}, 0.3, 0, [&] { order.push_back("b 0.3"); });
  anim.To("spr_a", Channel::Y, {1}, 0.375, 0, [&] { order.push_back("a 0.375"); });
  anim.To("spr_b", Channel::Y, {1}, 0.375, 0, [&] { order.push_back("b 0.375"); });
  Step();
  Step();
  EXPECT_TRUE(due.empty());
  Step();
  ASSERT_EQ(due.size(), 4u);
  // The entries come in start order, not by time: 0.1 stands before 0.05, which is why RunDue has
  // to sort. The tolerance is there because 0.35 and 0.3 are not exact in binary.
  EXPECT_NEAR(due[0].at, 0.1, 1e-12);
  EXPECT_NEAR(due[1].at, 0.05, 1e-12);
  EXPECT_DOUBLE_EQ(due[2].at, kDt);
  EXPECT_DOUBLE_EQ(due[3].at, kDt);
  EXPECT_EQ(due[0].seq, 101u);
  EXPECT_EQ(due[1].seq, 102u);
  EXPECT_EQ(due[2].seq, 103u);
  EXPECT_EQ(due[3].seq, 104u);
  RunDue();
  // Times decide first, so b at 0.3 overtakes a at 0.35. The two at 0.375 tie and keep their start
  // order, 103 before 104.
  EXPECT_EQ(order, (std::vector<std::string>{"b 0.3", "a 0.35", "a 0.375", "b 0.375"}));
}

TEST_F(AnimTest, ClipsPlayEachFrameForItsShareOfTime) {
  // Frames 2 to 5 at 4 a second: four frames of 0.25 s, two steps each, 1 s in all. "back" counts
  // the same frames down, and "spin" goes round 0 to 3 at 8 a second.
  obj->clips["walk"] = plat::Clip{2, 5, 4, false};
  obj->clips["back"] = plat::Clip{5, 2, 4, false};
  obj->clips["spin"] = plat::Clip{0, 3, 8, true};
  EXPECT_EQ(anim.PlayClip("spr_a", "jump"), 0u);
  EXPECT_EQ(anim.PlayClip("nobody", "walk"), 0u);

  const struct {
    const char* clip;
    // The first step is still inside the first frame's 0.25 s and the second reaches the next
    // frame, hence 2, 3, 3. At 1 s the clip ends and stays on its last frame.
    std::vector<double> frames;  // after each step of 1/8 s
  } cases[] = {
      {"walk", {2, 3, 3, 4, 4, 5, 5, 5}},
      {"back", {5, 4, 4, 3, 3, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip);
    int ended = 0;
    ASSERT_NE(anim.PlayClip("spr_a", c.clip, Count(ended)), 0u);
    std::vector<double> seen;
    for (int i = 0; i < 8; ++i) {
      Frames(1);
      seen.push_back(obj->Get(Prop::Frame));
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(ended, 1);
  }

  int spin_ended = 0;
  anim.PlayClip("spr_a", "spin", Count(spin_ended));
  std::vector<double> seen;
  for (int i = 0; i < 9; ++i) {
    Frames(1);
    seen.push_back(obj->Get(Prop::Frame));
  }
  // One frame a step: the first step already shows 1, and the fourth, at 0.5 s, is back at 0 for
  // the next pass.
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(spin_ended, 0);
  EXPECT_TRUE(anim.Running("spr_a", Channel::Frame));
}

// Through the platform's clock: end actions of tracks run in the frame, in order.
TEST(AnimClock, EndActionsRunInTheFrameTheyFallDue) {
  hoatest::Harness h;
  auto& s = h.S();
  s.Create("spr_a", Kind::Sprite, "layer_room");
  std::vector<std::string> order;
  // Started first but ending last, so an order taken from the start instead of the end times would
  // fail.
  h.P().anim().To("spr_a", Channel::X, {60}, 0.5, 0, [&] { order.push_back("x"); });
  h.P().anim().To("spr_a", Channel::Alpha, {0}, 0.25, 3, [&] { order.push_back("alpha"); });
  // Nothing here runs a due list by hand: Advance alone must bring the end action about, within
  // the frame in which the time is up.
  h.Advance(0.25);
  EXPECT_EQ(order, std::vector<std::string>{"alpha"});
  EXPECT_NEAR(s.Get("spr_a", Prop::X), 30, 1e-9);
  h.Advance(0.25);
  EXPECT_EQ(order, (std::vector<std::string>{"alpha", "x"}));
  EXPECT_DOUBLE_EQ(s.Get("spr_a", Prop::X), 60);
}

}  // namespace
